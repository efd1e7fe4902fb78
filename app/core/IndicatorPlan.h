// The indicators the bar is to hold, as the events leave them, and what brings the
// bar's buttons there. Events change the plan at once; the bar's button windows follow
// when the screen is pushed, so a burst that adds and removes an icon again and again
// creates and destroys no window for it. The resulting buttons are those that adding
// and removing each time would leave: one per planned id, with the picture and tooltip
// of its latest addition.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace nuv {

struct PlannedIndicator {
    std::wstring picturePath;
    std::wstring tooltip;
    bool operator==(const PlannedIndicator& other) const {
        return picturePath == other.picturePath && tooltip == other.tooltip;
    }
};

struct IndicatorSync {
    std::vector<int> remove;                           // first, in ascending id
    std::vector<std::pair<int, PlannedIndicator>> add; // then, in ascending id
};

class IndicatorPlan {
public:
    // As the bar's AddIndicator: an id already planned keeps its picture and tooltip.
    void Add(int id, PlannedIndicator indicator);
    void Remove(int id);
    bool Has(int id) const { return m_planned.count(id) != 0; }
    int Count() const { return static_cast<int>(m_planned.size()); }
    bool InSync() const { return m_planned == m_onBar; }

    // The removals and additions that bring the bar, as the last sync left it, to the
    // plan; the bar is then taken to hold the plan.
    IndicatorSync TakeSync();

private:
    std::map<int, PlannedIndicator> m_planned;
    std::map<int, PlannedIndicator> m_onBar;
};

} // namespace nuv
