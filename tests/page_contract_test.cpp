// SPDX-License-Identifier: GPL-3.0-or-later
// The page's contract held together: platform/web/page_contract.h declares
// what the program asks of the page and what the page calls in it, and the
// kinds the two pass; page_contract.js gives each ask and the same kinds by
// the same names and numbers; the page's scripts call only what the header
// lists, and every call it lists is kept for them in the program. The web
// build is not made here, so a drift shows in the native suite.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string source(const std::string& path) {
    std::ifstream in(std::string(TARNWICK_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string camel(const std::string& snake) {
    std::string out;
    bool up = false;
    for (char c : snake) {
        if (c == '_') {
            up = true;
            continue;
        }
        out += up ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        up = false;
    }
    return out;
}

std::set<std::string> matches(const std::string& text, const std::string& pattern) {
    std::set<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1]);
    return found;
}

// Between the header's two section titles.
std::string section(const std::string& header, const std::string& title, const std::string& next) {
    const size_t a = header.find(title), b = next.empty() ? std::string::npos : header.find(next);
    EXPECT_NE(a, std::string::npos) << title;
    return header.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

// The program's files on the page's side: the web host's, and the page's
// own in app/web (its import's stand-ins, app/web/import/, are the import's).
std::vector<std::string> program_files() {
    std::vector<std::string> files;
    for (const char* dir : {"platform/web", "app/web"})
        for (const auto& f : std::filesystem::directory_iterator(std::string(TARNWICK_SOURCE_DIR) + "/" + dir))
            if (f.path().extension() == ".cpp") files.push_back(std::string(dir) + "/" + f.path().filename().string());
    return files;
}

const std::string header = source("platform/web/page_contract.h");
const std::string library = source("platform/web/page_contract.js");
const std::string page_scripts = source("platform/web/page/page.js") + source("platform/web/page/quizzes.js");

TEST(page_contract, kinds_have_the_same_names_and_numbers_on_both_sides) {
    std::map<std::string, int> declared, given;
    const std::regex enum_re(R"(enum class page_(\w+) : int \{([^}]*)\};)");
    const std::regex member_re(R"((\w+) = (\d+),)");
    for (auto e = std::sregex_iterator(header.begin(), header.end(), enum_re); e != std::sregex_iterator(); ++e) {
        const std::string body = (*e)[2];
        for (auto m = std::sregex_iterator(body.begin(), body.end(), member_re); m != std::sregex_iterator(); ++m)
            declared[camel((*e)[1]) + "." + camel((*m)[1])] = std::stoi((*m)[2]);
    }
    const size_t kinds = library.find("$pageKinds: {");
    ASSERT_NE(kinds, std::string::npos);
    const size_t first = kinds + std::string("$pageKinds: {").size();
    const std::string table = library.substr(first, library.find("\n  },", first) - first);
    const std::regex group_re(R"((\w+): \{([^}]*)\})");
    const std::regex value_re(R"((\w+): (\d+))");
    for (auto g = std::sregex_iterator(table.begin(), table.end(), group_re); g != std::sregex_iterator(); ++g) {
        const std::string body = (*g)[2];
        for (auto v = std::sregex_iterator(body.begin(), body.end(), value_re); v != std::sregex_iterator(); ++v)
            given[std::string((*g)[1]) + "." + std::string((*v)[1])] = std::stoi((*v)[2]);
    }
    EXPECT_GE(declared.size(), 10u);
    EXPECT_EQ(declared, given);
}

TEST(page_contract, every_ask_of_the_page_is_given_by_its_library_and_no_other) {
    const std::set<std::string> asked =
        matches(section(header, "What the program asks of the page", "What the page calls"), R"(\b(page_\w+)\()");
    const std::set<std::string> given = matches(library, R"(\n  (page_\w+): function)");
    EXPECT_GE(asked.size(), 10u);
    EXPECT_EQ(asked, given);
}

TEST(page_contract, the_page_calls_only_what_the_program_keeps_for_it) {
    const std::set<std::string> listed = matches(section(header, "What the page calls", ""), R"(\b(web_\w+)\()");
    const std::set<std::string> called = matches(page_scripts, R"(Module\._(\w+)\()");
    std::set<std::string> kept;
    for (const std::string& file : program_files())
        for (const std::string& name : matches(source(file), R"(EMSCRIPTEN_KEEPALIVE[^(]*\b(web_\w+)\()"))
            kept.insert(name);
    std::set<std::string> called_web;
    for (const std::string& name : called)
        if (name != "malloc" && name != "free") called_web.insert(name);
    EXPECT_EQ(called_web, listed);
    EXPECT_EQ(kept, listed);
    // The program's own files reach the page only through the contract.
    const std::vector<std::string> files = program_files();
    EXPECT_GE(files.size(), 6u);
    for (const std::string& file : files) {
        const std::string text = source(file);
        EXPECT_EQ(text.find("EM_JS"), std::string::npos) << file;
        EXPECT_EQ(text.find("EM_ASM"), std::string::npos) << file;
    }
}

}  // namespace
