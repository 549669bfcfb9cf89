// SPDX-License-Identifier: GPL-3.0-or-later
// The command line all three authoring tools read: what becomes an input, an
// option or its value, and which usage error an author gets for what. The
// tools' own tests run each tool's common paths; these are the corners every
// tool now shares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/common/command_line.h"

namespace {

// A tool like the real ones: one command of one input with an output that
// may be replaced later on the line, one of many inputs with a number and a
// flag, and one whose output name is refused at once when empty.
const tool_syntax demo = {
    "demo",
    "Usage: demo ...\n",
    "help text\n",
    {{"one", false, "-"}, {"many", true, "-"}, {"strict", false, "."}},
    {
        {"--output", "-o", "one", option_kind::output_file_last, 0, 0, true},
        {"--output", "-o", "strict", option_kind::output_file, 0, 0, false},
        {"--level", nullptr, "many", option_kind::whole_number, 1, 16, false},
        {"--quiet", nullptr, "many", option_kind::flag, 0, 0, false},
    },
};

struct scanned {
    int status;
    std::string out, err;
    tool_args args;
};

scanned scan(std::vector<std::string> words) {
    words.insert(words.begin(), "demo");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    scanned s;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    s.status = scan_command_line(demo, static_cast<int>(argv.size()), argv.data(), s.args);
    s.out = testing::internal::GetCapturedStdout();
    s.err = testing::internal::GetCapturedStderr();
    return s;
}

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

TEST(ToolCommandLine, UsageErrorsNameWhatIsWrong) {
    struct {
        std::vector<std::string> words;
        const char* message;
    } cases[] = {
        {{}, "no command given"},
        {{"-o", "x", "one"}, "unknown command '-o'"},
        {{"one", "-o"}, "-o needs a file name"},
        {{"one", "a", "--output"}, "--output needs a file name"},
        {{"many", "--level"}, "--level needs a number"},
        {{"many", "--level", "0"}, "--level takes a whole number from 1 to 16"},
        {{"many", "--level", "17"}, "--level takes a whole number from 1 to 16"},
        {{"many", "--level", "3x"}, "--level takes a whole number from 1 to 16"},
        {{"many", "--level", ""}, "--level takes a whole number from 1 to 16"},
        {{"many", "--level=3"}, "unknown option '--level=3' for many"},
        {{"many", "-o", "x"}, "unknown option '-o' for many"},  // another command's option
        {{"one", "--quiet"}, "unknown option '--quiet' for one"},
        {{"one", "--outputx"}, "unknown option '--outputx' for one"},
        {{"strict", "--output=x"}, "unknown option '--output=x' for strict"},
        {{"one", "a", "b"}, "one takes one input"},
        {{"one", "-o", "", "a"}, "the output file name is empty"},
        {{"one", "--output=", "a"}, "the output file name is empty"},
        {{"one", "-o", "x", "-o", ""}, "the output file name is empty"},
        {{"strict", "-o", "", "-o", "x"}, "the output file name is empty"},
        // An output that may be replaced later gives way to a later error.
        {{"one", "-o", "", "--frob"}, "unknown option '--frob' for one"},
        {{"strict", "-o", "", "--frob"}, "the output file name is empty"},
    };
    for (const auto& c : cases) {
        const scanned s = scan(c.words);
        std::string line;
        for (const std::string& w : c.words) line += " '" + w + "'";
        EXPECT_EQ(s.status, exit_usage) << line;
        EXPECT_EQ(s.err,
                  std::string("demo: ") + c.message + "\nUsage: demo ...\nTry 'demo --help' for more.\n")
            << line;
        EXPECT_EQ(s.out, "") << line;
    }
}

TEST(ToolCommandLine, InputsOptionsAndOutputAsAnAuthorMeansThem) {
    struct {
        std::vector<std::string> words;
        std::vector<std::string> inputs;
        const char* output;
        long level;  // 0: not given
    } cases[] = {
        {{"one"}, {"-"}, "", 0},
        {{"strict"}, {"."}, "", 0},
        {{"many", "a", "-", "", "b"}, {"a", "-", "", "b"}, "", 0},
        {{"many", "--", "-o", "--level", "--"}, {"-o", "--level", "--"}, "", 0},
        {{"one", "-o", "x", "-o", "y", "a"}, {"a"}, "y", 0},
        {{"one", "-o", "", "-o", "y"}, {"-"}, "y", 0},
        {{"one", "--output=x=y", "a"}, {"a"}, "x=y", 0},
        {{"one", "-o", "-", "a"}, {"a"}, "-", 0},
        {{"one", "-o", "--", "a"}, {"a"}, "--", 0},  // a value, not the end of the options
        {{"many", "--level", "1", "--level", "16", "--quiet", "a"}, {"a"}, "", 16},
    };
    for (const auto& c : cases) {
        const scanned s = scan(c.words);
        std::string line;
        for (const std::string& w : c.words) line += " '" + w + "'";
        ASSERT_EQ(s.status, scan_go_on) << line << ": " << first_line(s.err);
        EXPECT_EQ(s.args.command, c.words[0]) << line;
        EXPECT_EQ(s.args.inputs, c.inputs) << line;
        EXPECT_EQ(s.args.output, c.output) << line;
        const given_option* level = last_given(s.args, "--level");
        EXPECT_EQ(level ? level->number : 0, c.level) << line;
        EXPECT_EQ(s.err, "") << line;
    }
}

TEST(ToolCommandLine, HelpWinsWhereverItStands) {
    const std::vector<std::vector<std::string>> lines = {
        {"--help"}, {"frob", "-h"}, {"one", "-o", "--help"}, {"many", "--", "-h"},
        {"many", "--level", "99", "-h"}};
    for (const std::vector<std::string>& words : lines) {
        const scanned s = scan(words);
        EXPECT_EQ(s.status, exit_ok) << words.back();
        EXPECT_EQ(s.out, "Usage: demo ...\n\nhelp text\n");
        EXPECT_EQ(s.err, "");
    }
}
