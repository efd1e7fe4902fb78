#include "kelvkb/core/ProfileRunner.h"

#include "kelvkb/core/CommandDefinition.h"
#include "kelvkb/core/CommandRunner.h"
#include "kelvkb/core/ExitCode.h"
#include "kelvkb/core/PrintableText.h"
#include "kelvkb/core/Profile.h"
#include "kelvkb/core/UserFiles.h"

#include <filesystem>
#include <sstream>

namespace kelvkb {

namespace {

namespace fs = std::filesystem;

const char kRecordName[] = "last.profile";

bool runsUntilStopped(const Invocation& call) {
    return definitionOf(*call.command).runs == Runs::UntilStopped;
}

class ProfileRun {
public:
    ProfileRun(const Invocation& call, const ToolContext& tool) : m_call(call), m_tool(tool) {}

    int run();

private:
    int usage(const std::string& message) {
        m_tool.err << "kelvkb: " << message << "\n";
        return kExitUsage;
    }
    // The text of the profile and its name in messages; or the exit code.
    int load(std::string& text, std::string& name);
    int apply(const std::vector<ProfileLine>& lines, const std::string& text);
    bool recordApplied(const std::string& text);

    const Invocation& m_call;
    const ToolContext& m_tool;
    StateDirectory m_state;
};

bool ProfileRun::recordApplied(const std::string& text) {
    if (m_call.emulate && !m_state.path) {
        m_tool.err << "kelvkb: apply: not recorded: " << m_state.error << "\n";
        return true;
    }
    const std::string error =
        m_state.path ? writeRecordFile(*m_state.path, kRecordName, text) : m_state.error;
    if (error.empty()) {
        return true;
    }
    m_tool.err << "kelvkb: apply: applied, but not recorded for kelvkb restore: " << error << "\n";
    return false;
}

int ProfileRun::load(std::string& text, std::string& name) {
    m_state = chooseStateDirectory(m_tool.state, m_call.emulate);
    if (m_call.command == Command::Apply) {
        name = printableText(m_call.profile);
        const UserFileText file = readUserFile(m_call.profile);
        if (!file.text) {
            return usage("apply: " + name + " " + file.fault);
        }
        text = *file.text;
        return kExitDone;
    }
    if (!m_state.path) {
        return usage("restore: no profile recorded, " + m_state.error);
    }
    name = printableText((fs::path(*m_state.path) / kRecordName).string());
    const UserFileText file = readRecordFile(*m_state.path, kRecordName);
    if (file.missing) {
        return usage("restore: no profile recorded in " + printableText(*m_state.path) +
                     " (kelvkb apply FILE records one)");
    }
    if (!file.text) {
        return usage("restore: " + name + " " + file.fault);
    }
    text = *file.text;
    return kExitDone;
}

int ProfileRun::run() {
    std::string text;
    std::string name;
    const int loaded = load(text, name);
    if (loaded != kExitDone) {
        return loaded;
    }
    const ParsedProfile profile = parseProfile(text, name);
    if (!profile.lines) {
        return usage(profile.error);
    }
    return apply(*profile.lines, text);
}

int ProfileRun::apply(const std::vector<ProfileLine>& lines, const std::string& text) {
    std::string error;
    const std::unique_ptr<LightingClient> client =
        m_tool.makeClient(m_call.emulate, m_tool.out, error);
    if (!client) {
        m_tool.err << "kelvkb: " << error << "\n";
        return kExitDeviceFailed;
    }
    for (const ProfileLine& line : lines) {
        std::ostringstream refusal;
        if (clientRefuses(line.call, *client, refusal)) {
            m_tool.err << "kelvkb: line " << line.number << ": " << refusal.str().substr(8);
            return kExitUsage;
        }
    }
    const int found = findKeyboard({lines.front().call, *client, m_tool});
    if (found != kExitDone) {
        return found;
    }
    const bool records = m_call.command == Command::Apply;
    for (const ProfileLine& line : lines) {
        // An effect or react runs until stopped: what came before it is the profile applied.
        if (records && runsUntilStopped(line.call) && !recordApplied(text)) {
            return kExitDeviceFailed;
        }
        const int code = runOnKeyboard({line.call, *client, m_tool});
        if (code != kExitDone) {
            return code;
        }
    }
    if (records && !runsUntilStopped(lines.back().call) && !recordApplied(text)) {
        return kExitDeviceFailed;
    }
    return kExitDone;
}

} // namespace

bool runsProfile(Command command) {
    return command == Command::Apply || command == Command::Restore;
}

int runProfileCommand(const Invocation& call, const ToolContext& tool) {
    return ProfileRun(call, tool).run();
}

} // namespace kelvkb
