#include "tests/kelvkb/vm/controller/UhidKeyboard.h"

#include <cerrno>

namespace kblight::test {

namespace {

// usbhid's polling interval for a full-speed interrupt endpoint, about.
constexpr std::chrono::milliseconds kPollInterval{10};

// A feature reply as usbhid hands an unnumbered report to hidraw: the ID byte 0, then the
// report's eight bytes.
constexpr std::size_t kFeatureReplyLength = 9;

} // namespace

bool UhidKeyboard::handle(const uhid_event& event) {
    switch (event.type) {
    case UHID_START:
        m_started = true;
        break;
    case UHID_STOP:
        m_started = false;
        break;
    case UHID_OPEN:
        m_open = true;
        m_record.note("open");
        pollSoon();
        break;
    case UHID_CLOSE:
        m_open = false;
        m_inputDue.reset();
        m_record.note("close");
        break;
    case UHID_SET_REPORT:
        takeSetReport(event.u.set_report);
        break;
    case UHID_GET_REPORT:
        takeGetReport(event.u.get_report);
        break;
    case UHID_OUTPUT:
        return takeOutput(event.u.output);
    default:
        break;
    }
    return true;
}

void UhidKeyboard::takeSetReport(const uhid_set_report_req& request) {
    m_record.taken(request.data, request.size);
    if (!m_controller || m_faults.refuseReports || request.rtype != UHID_FEATURE_REPORT) {
        m_record.note("refused");
        m_device.answerSetReport(request.id, EIO);
        return;
    }
    m_model.takeFeature(request.data, request.size);
    m_device.answerSetReport(request.id, 0);
}

void UhidKeyboard::takeGetReport(const uhid_get_report_req& request) {
    if (!m_controller || request.rtype != UHID_FEATURE_REPORT) {
        m_record.note("refused a read");
        m_device.refuseGetReport(request.id, EIO);
        return;
    }
    std::uint8_t reply[kFeatureReplyLength] = {request.rnum};
    const EmulatedReply& bytes = m_model.reply();
    std::copy(bytes.begin(), bytes.end(), reply + 1);
    m_record.answered(reply, sizeof reply);
    m_device.answerGetReport(request.id, reply, sizeof reply);
    // The announcement of input blocks has been read: the device sends them now.
    if (m_model.inputPending() && !m_inputReady) {
        m_inputReady = true;
        pollSoon();
    }
}

bool UhidKeyboard::takeOutput(const uhid_output_req& request) {
    m_record.taken(request.data, request.size);
    if (m_controller) {
        m_model.takeOutput(request.data, request.size);
    }
    ++m_outputs;
    if (m_faults.removeAfterOutputs && m_outputs >= *m_faults.removeAfterOutputs) {
        m_device.destroy();
        m_record.note("removed");
        return false;
    }
    return true;
}

void UhidKeyboard::pollSoon() {
    if (m_open && m_inputReady && !m_faults.silent) {
        m_inputDue = Clock::now() + kPollInterval;
    }
}

bool UhidKeyboard::sendDueInput() {
    m_inputDue.reset();
    EmulatedBlock block{};
    while (m_model.nextInputBlock(block)) {
        m_record.answered(block.data(), block.size());
        if (!m_device.sendInput(block.data(), block.size())) {
            return false;
        }
    }
    m_inputReady = false;
    return true;
}

} // namespace kblight::test
