#include "app/core/IndicatorPlan.h"

namespace nuv {

void IndicatorPlan::Add(int id, PlannedIndicator indicator) {
    m_planned.emplace(id, std::move(indicator));
}

void IndicatorPlan::Remove(int id) {
    m_planned.erase(id);
}

IndicatorSync IndicatorPlan::TakeSync() {
    IndicatorSync sync;
    for (const auto& [id, shown] : m_onBar) {
        auto planned = m_planned.find(id);
        // An icon removed and added again with another picture or tooltip is a new one.
        if (planned == m_planned.end() || !(planned->second == shown)) {
            sync.remove.push_back(id);
        }
    }
    for (const auto& [id, planned] : m_planned) {
        auto shown = m_onBar.find(id);
        if (shown == m_onBar.end() || !(shown->second == planned)) {
            sync.add.emplace_back(id, planned);
        }
    }
    m_onBar = m_planned;
    return sync;
}

} // namespace nuv
