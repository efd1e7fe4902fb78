#include "app/core/ServiceExports.h"

#include <algorithm>
#include <tuple>

namespace nuv {
namespace {

// What a parameter or result is in the ABI, as far as NUV needs to know.
enum class Type {
    Word,        // int, long, unsigned int, unsigned long
    Wide,        // __int64, unsigned __int64
    Bool,        // bool
    Void,        // void (a result only)
    Window,      // HWND or a plain pointer, to a const or non-const object
    WordPointer, // a pointer or reference to a non-const 32-bit integer
    Other,       // anything NUV does not pass
};

// The parameters NUV passes to each member, in order.
struct Signature {
    std::vector<Type> parameters;
};

const Signature& SignatureOf(ServiceMember member) {
    static const Signature none{};
    static const Signature window{{Type::Window}};
    static const Signature query{{Type::Wide, Type::WordPointer}};
    static const Signature wide{{Type::Wide}};
    switch (member) {
    case ServiceMember::SetMainHandle:
        return window;
    case ServiceMember::ExecMethod:
        return query;
    case ServiceMember::WriteMethod:
        return wide;
    default:
        return none;
    }
}

constexpr std::array<std::string_view, kServiceMemberCount> kMemberNames = {
    "CNUVAPI",   "~CNUVAPI",      "SetMainHandle", "InitAPI",          "InitAudio",
    "InitWMI",   "ExecMethod",    "WriteMethod",   "StartNUVAPIEvent", "StopNUVAPIEvent",
    "GetVolume", "GetBrightness", "GetMute",
};

constexpr std::string_view kClassScope = "CNUVAPI@@";
// The constructor, the compiler's closure of a constructor whose parameters all have
// defaults (it takes none and returns nothing), and the destructor.
constexpr std::string_view kConstructorName = "??0";
constexpr std::string_view kClosureName = "??_F";
constexpr std::string_view kDestructorName = "??1";
// A class with virtual bases exports its virtual-base table and a destructor that
// destroys them too; its constructor takes a hidden "most derived" flag.
constexpr std::string_view kVirtualBaseTable = "??_8CNUVAPI@@7B";
constexpr std::string_view kVirtualBaseDestructor = "??_DCNUVAPI@@";

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// A reading position in a decoration; every step fails by returning false.
class Reader {
public:
    Reader(std::string_view text, ServiceAbi abi) : m_text(text), m_abi(abi) {}

    bool AtEnd() const { return m_text.empty(); }
    char Peek() const { return m_text.empty() ? '\0' : m_text.front(); }
    bool Take(char c) {
        if (Peek() != c || m_text.empty()) {
            return false;
        }
        m_text.remove_prefix(1);
        return true;
    }
    bool Take(std::string_view s) {
        if (!StartsWith(m_text, s)) {
            return false;
        }
        m_text.remove_prefix(s.size());
        return true;
    }
    std::optional<char> Next() {
        if (m_text.empty()) {
            return std::nullopt;
        }
        const char c = m_text.front();
        m_text.remove_prefix(1);
        return c;
    }
    std::size_t Position(std::string_view whole) const { return whole.size() - m_text.size(); }
    // x64 marks every pointer, reference and `this` as 64-bit (E).
    bool TakePointerSize() { return m_abi == ServiceAbi::X86 || Take('E'); }

private:
    std::string_view m_text;
    ServiceAbi m_abi;
};

bool IsWordCode(char c) {
    return c == 'H' || c == 'I' || c == 'J' || c == 'K';
}

// The pointee of a pointer or reference, after its cv-qualifier (A none, B const,
// C volatile, D const volatile).
Type ReadPointee(Reader& r, bool reference) {
    const auto cv = r.Next();
    if (!cv || *cv < 'A' || *cv > 'D') {
        return Type::Other;
    }
    const bool isConst = *cv == 'B' || *cv == 'D';
    const auto code = r.Next();
    if (!code) {
        return Type::Other;
    }
    if (IsWordCode(*code)) {
        return isConst ? Type::Other : Type::WordPointer;
    }
    if (reference || *cv == 'C' || *cv == 'D') {
        return Type::Other;
    }
    if (*code == 'X' || (*code == 'U' && r.Take("HWND__@@"))) {
        return Type::Window;
    }
    return Type::Other;
}

// One type of a parameter list or a result; nothing when it cannot be read at all.
std::optional<Type> ReadType(Reader& r) {
    const auto code = r.Next();
    if (!code) {
        return std::nullopt;
    }
    if (IsWordCode(*code)) {
        return Type::Word;
    }
    switch (*code) {
    case 'X':
        return Type::Void;
    case '_': {
        const auto extended = r.Next();
        if (extended == 'J' || extended == 'K') {
            return Type::Wide;
        }
        if (extended == 'N') {
            return Type::Bool;
        }
        return std::nullopt;
    }
    case 'P': // pointer, `* const`, `* volatile`, `* const volatile`: all one pointer
    case 'Q':
    case 'R':
    case 'S':
        return r.TakePointerSize() ? ReadPointee(r, false) : Type::Other;
    case 'A': // reference: passed as a pointer
        return r.TakePointerSize() ? ReadPointee(r, true) : Type::Other;
    default:
        return std::nullopt;
    }
}

// The parameters after the result: X for none, else types up to @ (a back-reference digit
// repeats one of the first ten types written with more than one letter). Then the throw
// list Z (none) closes the decoration. Varargs (a list ending in Z) are not read.
std::optional<std::vector<Type>> ReadParameters(Reader& r, std::string_view whole) {
    std::vector<Type> parameters;
    if (r.Take('X')) {
        return r.Take('Z') && r.AtEnd() ? std::optional(parameters) : std::nullopt;
    }
    std::vector<Type> remembered;
    while (!r.Take('@')) {
        const char c = r.Peek();
        if (c >= '0' && c <= '9') {
            r.Next();
            const auto index = static_cast<std::size_t>(c - '0');
            if (index >= remembered.size()) {
                return std::nullopt;
            }
            parameters.push_back(remembered[index]);
            continue;
        }
        const std::size_t start = r.Position(whole);
        const auto type = ReadType(r);
        if (!type || *type == Type::Void) {
            return std::nullopt;
        }
        if (r.Position(whole) - start > 1 && remembered.size() < 10) {
            remembered.push_back(*type);
        }
        parameters.push_back(*type);
    }
    return r.Take('Z') && r.AtEnd() ? std::optional(parameters) : std::nullopt;
}

// The access code of a non-static member function: private, protected or public, each
// plain or virtual (the "far" twins are the same in 32 and 64 bits). Static members (no
// `this`), thunks and data have other codes.
std::optional<bool> ReadAccessIsPublic(Reader& r) {
    const auto code = r.Next();
    if (!code || std::string_view("ABEFIJMNQRUV").find(*code) == std::string_view::npos) {
        return std::nullopt;
    }
    return *code >= 'Q';
}

// `this`: on x64 its pointer size, then an optional ref-qualifier (G &, H &&), then its
// cv-qualifier. Returns whether it is plain (non-const, non-volatile, no ref-qualifier).
std::optional<bool> ReadThisIsPlain(Reader& r) {
    if (!r.TakePointerSize()) {
        return std::nullopt;
    }
    const bool refQualified = r.Take('G') || r.Take('H');
    const auto cv = r.Next();
    if (!cv || *cv < 'A' || *cv > 'D') {
        return std::nullopt;
    }
    return !refQualified && *cv == 'A';
}

std::optional<MemberConvention> ReadConvention(Reader& r, ServiceAbi abi) {
    const auto code = r.Next();
    if (abi == ServiceAbi::X64) {
        return code == 'A' ? std::optional(MemberConvention::ThisCall) : std::nullopt;
    }
    switch (code.value_or('\0')) {
    case 'E':
        return MemberConvention::ThisCall;
    case 'G':
        return MemberConvention::StdCall;
    case 'A':
        return MemberConvention::Cdecl;
    default:
        return std::nullopt; // __fastcall, __vectorcall, __pascal and the rest
    }
}

// The name part each member's exports begin with: a special name before the class for
// the constructor, closure and destructor, the member's name and its class otherwise.
std::vector<std::string> NamePrefixes(ServiceMember member) {
    switch (member) {
    case ServiceMember::Constructor:
        return {std::string(kConstructorName) + std::string(kClassScope),
                std::string(kClosureName) + std::string(kClassScope)};
    case ServiceMember::Destructor:
        return {std::string(kDestructorName) + std::string(kClassScope)};
    default:
        return {"?" + std::string(kMemberNames[static_cast<std::size_t>(member)]) + "@" +
                std::string(kClassScope)};
    }
}

// A callable export as the member, with its rank among others naming the same member
// (lower is preferred).
struct Candidate {
    BoundMember bound;
    std::tuple<int, int, int> rank;
};

std::optional<Candidate> ReadCandidate(std::string_view exportName, ServiceMember member,
                                       ServiceAbi abi) {
    const std::vector<std::string> prefixes = NamePrefixes(member);
    const auto prefix = std::find_if(prefixes.begin(), prefixes.end(), [&](const std::string& p) {
        return StartsWith(exportName, p);
    });
    if (prefix == prefixes.end()) {
        return std::nullopt;
    }
    const bool isClosure = StartsWith(exportName, kClosureName);
    Reader r(exportName.substr(prefix->size()), abi);
    const auto isPublic = ReadAccessIsPublic(r);
    const auto plainThis = isPublic ? ReadThisIsPlain(r) : std::nullopt;
    const auto convention = plainThis ? ReadConvention(r, abi) : std::nullopt;
    if (!convention) {
        return std::nullopt;
    }

    ResultReading result = ResultReading::None;
    const bool structural =
        member == ServiceMember::Constructor || member == ServiceMember::Destructor;
    if (structural && !isClosure) {
        if (!r.Take('@')) {
            return std::nullopt;
        }
    } else {
        const auto type = ReadType(r);
        if (isClosure) {
            if (type != Type::Void) {
                return std::nullopt;
            }
        } else if (type == Type::Word) {
            result = ResultReading::Accumulator;
        } else if (type == Type::Bool) {
            result = ResultReading::LowByte;
        } else {
            return std::nullopt;
        }
    }
    const auto parameters = ReadParameters(r, exportName);
    if (!parameters || *parameters != SignatureOf(member).parameters) {
        return std::nullopt;
    }
    return Candidate{{std::string(exportName), *convention, result},
                     {isClosure ? 1 : 0, *isPublic ? 0 : 1, *plainThis ? 0 : 1}};
}

} // namespace

std::string MemberDisplayName(ServiceMember member) {
    return "CNUVAPI::" + std::string(MemberName(member));
}

std::string_view MemberName(ServiceMember member) {
    return kMemberNames[static_cast<std::size_t>(member)];
}

std::optional<std::string> VirtualBaseMark(const std::vector<std::string>& exports) {
    for (const std::string& name : exports) {
        if (StartsWith(name, kVirtualBaseTable) || StartsWith(name, kVirtualBaseDestructor)) {
            return name;
        }
    }
    return std::nullopt;
}

bool NamesMember(std::string_view exportName, ServiceMember member) {
    for (const std::string& prefix : NamePrefixes(member)) {
        if (StartsWith(exportName, prefix)) {
            return true;
        }
    }
    return false;
}

std::optional<BoundMember> BindAsMember(std::string_view exportName, ServiceMember member,
                                        ServiceAbi abi) {
    if (auto candidate = ReadCandidate(exportName, member, abi)) {
        return std::move(candidate->bound);
    }
    return std::nullopt;
}

ServiceExportChoice ChooseServiceExports(const std::vector<std::string>& exports, ServiceAbi abi) {
    ServiceExportChoice choice;
    for (std::size_t i = 0; i < kServiceMemberCount; ++i) {
        const auto member = static_cast<ServiceMember>(i);
        std::vector<std::string> naming;
        std::vector<Candidate> callable;
        for (const std::string& name : exports) {
            if (!NamesMember(name, member)) {
                continue;
            }
            naming.push_back(name);
            if (auto candidate = ReadCandidate(name, member, abi)) {
                callable.push_back(std::move(*candidate));
            }
        }
        auto fail = [&](ExportProblem problem) {
            choice.problem = problem;
            choice.member = member;
            choice.candidates = std::move(naming);
            return choice;
        };
        if (naming.empty()) {
            return fail(ExportProblem::Missing);
        }
        if (callable.empty()) {
            return fail(ExportProblem::Uncallable);
        }
        const auto best = std::min_element(
            callable.begin(), callable.end(),
            [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
        const auto tied = std::count_if(callable.begin(), callable.end(),
                                        [&](const Candidate& c) { return c.rank == best->rank; });
        if (tied > 1) {
            return fail(ExportProblem::Ambiguous);
        }
        choice.members[i] = std::move(best->bound);
    }
    return choice;
}

int ReadResult(ResultReading reading, std::uint32_t accumulator) {
    switch (reading) {
    case ResultReading::Accumulator:
        return static_cast<int>(accumulator);
    case ResultReading::LowByte:
        return (accumulator & 0xFFu) != 0 ? 1 : 0;
    case ResultReading::None:
        break;
    }
    return 0;
}

} // namespace nuv
