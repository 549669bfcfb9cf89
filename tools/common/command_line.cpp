// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/common/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "import/tool_io.h"

namespace {

// Whether the blank-separated list holds word.
bool lists(const char* list, const std::string& word) {
    const char* p = list;
    while (*p) {
        while (*p == ' ') ++p;
        const char* end = p;
        while (*end && *end != ' ') ++end;
        if (end > p && word.compare(0, std::string::npos, p, static_cast<size_t>(end - p)) == 0) return true;
        p = end;
    }
    return false;
}

bool for_command(const tool_option& o, const std::string& command) {
    return !o.commands || lists(o.commands, command);
}

bool is_output_file(option_kind kind) {
    return kind == option_kind::output_file || kind == option_kind::output_file_last;
}

// Fills in the value of o given as written; on a bad one returns false with
// the message.
bool take_value(const tool_option& o, const std::string& text, given_option& given, std::string& error) {
    given.text = text;
    if (o.kind == option_kind::output_file && text.empty()) {
        error = "the output file name is empty";
        return false;
    }
    if (o.kind == option_kind::whole_number) {
        char* end = nullptr;
        const long n = std::strtol(text.c_str(), &end, 10);
        if (*end != '\0' || n < o.min || n > o.max) {
            error = std::string(o.name) + " takes a whole number from " + std::to_string(o.min) + " to " +
                    std::to_string(o.max);
            return false;
        }
        given.number = n;
    }
    return true;
}

}  // namespace

int usage_error(const tool_syntax& syntax, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n%sTry '%s --help' for more.\n", syntax.program, message.c_str(),
                 syntax.usage, syntax.program);
    return exit_usage;
}

int tool_fail(const tool_syntax& syntax, const std::string& message, int status) {
    std::fprintf(stderr, "%s: %s\n", syntax.program, message.c_str());
    return status;
}

void report_problem(const std::string& label, int line, const std::string& message) {
    std::printf("%s:%d: %s\n", label.c_str(), line, message.c_str());
}

const given_option* last_given(const tool_args& args, const char* name) {
    const given_option* last = nullptr;
    for (const given_option& g : args.options)
        if (g.name == name) last = &g;
    return last;
}

namespace {

// -h or --help anywhere, even where a value was due: the usage and the help
// (after a command that has its own, that command's alone). Whether it was asked.
bool help_asked(const tool_syntax& syntax, const std::vector<std::string>& words) {
    for (const std::string& w : words)
        if (w == "-h" || w == "--help") {
            const char* help = syntax.help;
            for (const tool_command& c : syntax.commands)
                if (!words.empty() && words[0] == c.name && c.help) help = c.help;
            std::fputs(syntax.usage, stdout);
            std::fputs("\n", stdout);
            std::fputs(help, stdout);
            return true;
        }
    return false;
}

// The option word names for the command ("--rate", "-r", "--rate=5" where it
// may be joined), or nullptr; a joined value in value.
const tool_option* option_named(const tool_syntax& syntax, const std::string& command, const std::string& word,
                                bool& joined, std::string& value) {
    joined = false;
    for (const tool_option& o : syntax.options) {
        if (!for_command(o, command)) continue;
        if (word == o.name || (o.short_name && word == o.short_name)) return &o;
        const size_t n = std::strlen(o.name);
        if (o.joined && word.size() > n && word.compare(0, n, o.name) == 0 && word[n] == '=') {
            joined = true;
            value = word.substr(n + 1);
            return &o;
        }
    }
    return nullptr;
}

// One option at words[i] with its value (the next word, which i then
// passes, unless joined); gives scan_go_on or the usage exit code.
int scan_option(const tool_syntax& syntax, const std::vector<std::string>& words, size_t& i, tool_args& args,
                bool& empty_output_pending) {
    const std::string& w = words[i];
    bool joined;
    std::string joined_value;
    const tool_option* option = option_named(syntax, args.command, w, joined, joined_value);
    if (!option) return usage_error(syntax, "unknown option '" + w + "' for " + args.command);
    given_option given = {option->name, "", 0};
    if (option->kind != option_kind::flag) {
        if (!joined && i + 1 >= words.size()) {
            const char* wanted = is_output_file(option->kind)        ? " needs a file name"
                                 : option->kind == option_kind::text ? " needs a value"
                                                                     : " needs a number";
            return usage_error(syntax, w + wanted);
        }
        std::string error;
        if (!take_value(*option, joined ? joined_value : words[++i], given, error)) return usage_error(syntax, error);
    }
    if (is_output_file(option->kind)) {
        args.output = given.text;
        empty_output_pending = option->kind == option_kind::output_file_last;
    }
    args.options.push_back(given);
    return scan_go_on;
}

}  // namespace

int scan_command_line(const tool_syntax& syntax, int argc, char** argv, tool_args& args) {
    args = tool_args();
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (help_asked(syntax, words)) return exit_ok;
    if (words.empty()) return usage_error(syntax, "no command given");
    const tool_command* command = nullptr;
    for (const tool_command& c : syntax.commands)
        if (words[0] == c.name) command = &c;
    if (!command) return usage_error(syntax, "unknown command '" + words[0] + "'");
    args.command = command->name;

    bool options_done = false;
    bool empty_output_pending = false;  // the last output given may be empty until the end
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (options_done || w == "-" || w.empty() || w[0] != '-') {
            args.inputs.push_back(w);
        } else if (w == "--") {
            options_done = true;
        } else {
            const int scanned = scan_option(syntax, words, i, args, empty_output_pending);
            if (scanned != scan_go_on) return scanned;
        }
    }
    if (empty_output_pending && args.output.empty())
        return usage_error(syntax, "the output file name is empty");
    if (!command->many_inputs && args.inputs.size() > 1)
        return usage_error(syntax, args.command + " takes one input");
    if (args.inputs.empty()) args.inputs.push_back(command->default_input);
    return scan_go_on;
}
