// The members of class CNUVAPI are written down in places that cannot share a header:
// NUV's binding (built by MinGW), the decorated names it binds them by, the stand-in's
// service behind its C interface (MinGW) and the stand-in's NUVAPI.dll, which exports
// the class under Microsoft's ABI (clang in Microsoft mode). This test reads the sources
// and checks that every list names the same members.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadSource(const std::string& relativePath) {
    std::ifstream in(std::string(NUV_SOURCE_DIR) + "/" + relativePath);
    EXPECT_TRUE(in) << relativePath;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text from the first occurrence of start to the first of end after it.
std::string Between(const std::string& text, const std::string& start, const std::string& end) {
    const auto from = text.find(start);
    if (from == std::string::npos) {
        ADD_FAILURE() << "no " << start;
        return {};
    }
    const auto to = text.find(end, from + start.size());
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// The first group of every match, in order.
std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it) {
        found.push_back((*it)[1].str());
    }
    return found;
}

std::set<std::string> AsSet(const std::vector<std::string>& names) {
    return {names.begin(), names.end()};
}

// The members a class declaration's public part names: "CNUVAPI" and "~CNUVAPI" for the
// constructor and the destructor, then every member function returning int.
std::vector<std::string> PublicMembers(const std::string& source) {
    const std::string publicPart = Between(source, "class", "private:");
    std::vector<std::string> members;
    for (const std::string& special : Matches(publicPart, R"(\n\s*(~?CNUVAPI)\(\))")) {
        members.push_back(special);
    }
    for (const std::string& name : Matches(publicPart, R"(\n\s*int (\w+)\()")) {
        members.push_back(name);
    }
    return members;
}

// The stand-in's service names its constructor Create and its destructor Destroy.
std::string AsMember(const std::string& standinName) {
    if (standinName == "Create") {
        return "CNUVAPI";
    }
    if (standinName == "Destroy") {
        return "~CNUVAPI";
    }
    return standinName;
}

std::vector<std::string> AsMembers(const std::vector<std::string>& standinNames) {
    std::vector<std::string> members;
    std::transform(standinNames.begin(), standinNames.end(), std::back_inserter(members), AsMember);
    return members;
}

// What NUV binds: the decorated names' member parts (??0 the constructor, ??1 the
// destructor), in the order of the ServiceMember enumeration they are indexed by.
std::vector<std::string> BoundNames() {
    const std::string prefixes =
        Between(ReadSource("app/core/ServiceExports.cpp"), "kNamePrefixes", "};");
    std::vector<std::string> names;
    for (const std::string& member : Matches(prefixes, R"(\"(\?\?[01]|\?\w+@)CNUVAPI@@\")")) {
        if (member == "??0") {
            names.push_back("CNUVAPI");
        } else if (member == "??1") {
            names.push_back("~CNUVAPI");
        } else {
            names.push_back(member.substr(1, member.size() - 2));
        }
    }
    return names;
}

std::vector<std::string> EnumeratedMembers() {
    const std::string enumeration =
        Between(ReadSource("app/core/ServiceExports.h"), "enum class ServiceMember", "};");
    std::vector<std::string> names;
    for (const std::string& member : Matches(enumeration, R"(\n\s*(\w+),)")) {
        names.push_back(member == "Constructor"  ? "CNUVAPI"
                        : member == "Destructor" ? "~CNUVAPI"
                                                 : member);
    }
    return names;
}

TEST(ServiceMemberLists, NuvBindsEveryMemberItsClassDeclaresInTheEnumerationsOrder) {
    const std::vector<std::string> bound = BoundNames();
    ASSERT_FALSE(bound.empty());
    EXPECT_EQ(bound, EnumeratedMembers());
    EXPECT_EQ(AsSet(bound), AsSet(PublicMembers(ReadSource("app/NUVAPI.h"))));

    const std::string count =
        Between(ReadSource("app/core/ServiceExports.h"), "kServiceMemberCount =", ";");
    EXPECT_EQ(count, "kServiceMemberCount = " + std::to_string(bound.size()));
}

TEST(ServiceMemberLists, TheStandinsServiceAnswersEveryMemberNuvBinds) {
    const std::set<std::string> bound = AsSet(BoundNames());
    EXPECT_EQ(AsSet(AsMembers(Matches(ReadSource("standins/nuvapi/StandinExports.h"),
                                      R"(\bNuvStandin(\w+)\()"))),
              bound);
    EXPECT_EQ(AsSet(AsMembers(Matches(ReadSource("standins/nuvapi/StandinExports.cpp"),
                                      R"(__declspec\(dllexport\)[^(]*\bNuvStandin(\w+)\()"))),
              bound);
}

TEST(ServiceMemberLists, TheMicrosoftAbiLibraryExportsAndForwardsEveryMemberNuvBinds) {
    const std::set<std::string> bound = AsSet(BoundNames());
    const std::string shim = ReadSource("standins/nuvapi/msabi/NUVAPI.cpp");
    EXPECT_EQ(AsSet(PublicMembers(Between(shim, "class __declspec(dllexport) CNUVAPI", "};"))),
              bound);
    EXPECT_EQ(AsSet(Matches(shim, R"(\n(?:[\w ]+ )?CNUVAPI::(~?\w+)\()")), bound);
    EXPECT_EQ(AsSet(AsMembers(Matches(shim, R"(Resolve\(module, \"NuvStandin(\w+)\")"))), bound);
}

} // namespace
