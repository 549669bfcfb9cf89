// SPDX-License-Identifier: GPL-3.0-or-later
// The command line every authoring tool reads: TOOL COMMAND [OPTION...]
// [INPUT...], with -h/--help anywhere, "--" ending the options, "-" for
// standard input, and a usage message with exit code 2 for anything else.
// A tool describes its commands and options in a tool_syntax; the scanner
// does the rest and the tool gives the option values their meaning.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "import/tool_io.h"

enum class option_kind {
    flag,            // no value
    output_file,       // the next argument, a file to write; an empty name is
                       // refused at once
    output_file_last,  // the same, but an empty name is refused only once the
                       // whole line is read, so a later one may replace it
    whole_number,    // the next argument, a whole number from min to max
    text,            // the next argument, as it stands (a name, a character, a file to read)
};

struct tool_option {
    const char* name;        // the long form, "--rate"
    const char* short_name;  // "-o", or nullptr
    const char* commands;    // the commands that take it, separated by blanks; nullptr: every command
    option_kind kind;
    long min, max;           // whole_number: the numbers it takes
    bool joined;             // "--output=FILE" is taken as well as "--output FILE"
};

struct tool_command {
    const char* name;
    bool many_inputs;           // any number of inputs; otherwise one at most
    const char* default_input;  // the input when none is given: "-" for standard input
    const char* help = nullptr; // what "COMMAND --help" shows after the usage; nullptr: the whole help
};

struct tool_syntax {
    const char* program;  // "tarnwick-tune", the name messages begin with
    const char* usage;    // the usage lines, shown with --help and every usage error
    const char* help;     // the rest of --help
    std::vector<tool_command> commands;
    std::vector<tool_option> options;
};

// One option as it was given; an option given twice is here twice, in order.
struct given_option {
    std::string name;  // the option's long form, however it was written
    std::string text;  // its value as written ("" for a flag)
    long number;       // whole_number: the value
};

struct tool_args {
    std::string command;
    std::vector<std::string> inputs;  // as given, "-" or "" included; the command's default when none
    std::string output;               // the last output file given, "" for standard output
    std::vector<given_option> options;
};

// Where the scanner found nothing wrong and no help was asked for.
const int scan_go_on = -1;

// Reads argv into args. Returns scan_go_on when the tool is to go on, or the
// exit code to end with: 0 once --help has been shown, 2 once a usage error
// has been reported on standard error.
int scan_command_line(const tool_syntax& syntax, int argc, char** argv, tool_args& args);

// The last value given for the option named (its long form), or nullptr.
const given_option* last_given(const tool_args& args, const char* name);

// Reports "program: message", the usage lines and where to find help on
// standard error; gives the usage exit code.
int usage_error(const tool_syntax& syntax, const std::string& message);

// Reports "program: message" on standard error; gives status back.
int tool_fail(const tool_syntax& syntax, const std::string& message, int status);

// Prints one problem of an input as "label:line: message" on standard output.
void report_problem(const std::string& label, int line, const std::string& message);

// Checks every input in turn with check_one(label, data), which reports what
// it finds and returns exit_ok or exit_problems, or exit_usage when the tool
// cannot go on at all. An input that cannot be read is reported and the
// others are still checked. Gives the tool's exit code: exit_usage if any
// input could not be read, else exit_problems if any had problems.
template <typename Check>
int check_inputs(const tool_syntax& syntax, const std::vector<std::string>& inputs, Check check_one) {
    int status = exit_ok;
    for (const std::string& input : inputs) {
        std::string data, error;
        if (!read_input(input, data, error)) {
            status = tool_fail(syntax, error, exit_usage);
            continue;
        }
        const int checked = check_one(input_label(input), data);
        if (checked == exit_usage) return exit_usage;
        if (checked == exit_problems && status == exit_ok) status = exit_problems;
    }
    std::fflush(stdout);
    return status;
}
