// tarnwick-qse: the question file tool for quiz authors. Enciphers a plain
// question file into the "qse" the game reads, deciphers one back, and checks
// either form for everything a player would meet as a fault.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/common/tool_io.h"
#include "tools/qse/question_check.h"
#include "tools/qse/question_text.h"

namespace {

const char* const usage_text =
    "Usage: tarnwick-qse encode [-o OUTPUT] [INPUT]\n"
    "       tarnwick-qse decode [-o OUTPUT] [INPUT]\n"
    "       tarnwick-qse check [--plain | --enciphered] [FILE...]\n";

const char* const help_text =
    "The question file tool for Tarnwick quiz authors.\n"
    "\n"
    "  encode   encipher a plain question file into the form the game reads\n"
    "           (the file \"qse\" beside the game)\n"
    "  decode   decipher a question file back into plain text\n"
    "  check    report every problem a player would meet, as FILE:LINE: message\n"
    "\n"
    "A question file is a list of stages. A stage is any number of question\n"
    "groups followed by a line that begins \"----\". A group is five lines: the\n"
    "question, the right answer, then three wrong ones. The game is made for\n"
    "four stages, and asks 15 questions of each.\n"
    "\n"
    "INPUT is a file, or standard input when it is missing or \"-\"; the result\n"
    "goes to standard output, or to OUTPUT with -o (written whole or not at all).\n"
    "Line ends may be LF or CR LF: each line keeps its own, and the game reads\n"
    "both. A UTF-8 byte-order mark at the start is dropped. So decode gives back\n"
    "exactly what encode was given, apart from a byte-order mark.\n"
    "\n"
    "check reads plain and enciphered files alike. It decides which a file is by\n"
    "its stage terminators (the lines that begin \"----\" as they stand or once\n"
    "deciphered) and otherwise by the blanks between words, and says so on\n"
    "standard error; --plain or --enciphered decides it for every FILE instead.\n"
    "It measures every question and answer with the game's own font and word\n"
    "wrap, in the question window (610 x 100 pixels) and the answer windows\n"
    "(470 x 50). It reports text cut off at the bottom of its window, words\n"
    "too wide for it, groups cut short by the end of the file, a missing last\n"
    "terminator, blank lines, answers that begin \"----\", stages of fewer than\n"
    "15 questions or more than 200 groups, a stage count other than four,\n"
    "characters outside the cipher alphabet (stored unenciphered) or outside\n"
    "printable ASCII (no glyph in the font), the same question twice in the\n"
    "file, the same answer twice in a group, and lines longer than the game\n"
    "reads.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE   write to FILE instead of standard output\n"
    "      --plain         (check) the files are plain text\n"
    "      --enciphered    (check) the files are enciphered\n"
    "  -h, --help          show this help\n"
    "\n"
    "Exit status: 0 all is well, 1 check found problems, 2 wrong usage or a\n"
    "file that cannot be read or written.\n";

int usage_error(const std::string& message) {
    std::fprintf(stderr, "tarnwick-qse: %s\n%sTry 'tarnwick-qse --help' for more.\n", message.c_str(),
                 usage_text);
    return exit_usage;
}

void note(const std::string& label, const std::string& text) {
    std::fprintf(stderr, "%s: note: %s\n", label.c_str(), text.c_str());
}

int convert(bool encode, const std::string& input, const std::string& output) {
    std::string data, error;
    if (!read_input(input, data, error)) {
        std::fprintf(stderr, "tarnwick-qse: %s\n", error.c_str());
        return exit_usage;
    }
    const question_text text = split_lines(data);
    for (const std::string& n : line_end_notes(text, true)) note(input_label(input), n);
    // Enciphering twice is an easy slip, and the result is unreadable.
    std::string why;
    const question_form form = text.lines.empty() ? question_form::detect : detect_form(text, why);
    if (encode && form == question_form::enciphered)
        note(input_label(input), "this looks enciphered already (" + why + "); encoded again, the game cannot read it");
    if (!encode && form == question_form::plain)
        note(input_label(input), "this looks like plain text (" + why + "); decoding it gives nonsense");
    const question_text result = encode ? encipher_text(text) : decipher_text(text);
    if (!write_output(output, join_lines(result), error)) {
        std::fprintf(stderr, "tarnwick-qse: %s\n", error.c_str());
        return exit_usage;
    }
    return exit_ok;
}

int check(const std::vector<std::string>& inputs, question_form form) {
    int status = exit_ok;
    for (const std::string& input : inputs) {
        std::string data, error;
        if (!read_input(input, data, error)) {
            std::fprintf(stderr, "tarnwick-qse: %s\n", error.c_str());
            status = exit_usage;
            continue;
        }
        const std::string label = input_label(input);
        qse_check_result result;
        if (!check_question_file(data, form, result)) {
            std::fprintf(stderr, "tarnwick-qse: cannot measure text: the game's graphics did not start\n");
            return exit_usage;
        }
        for (const std::string& n : result.notes) note(label, n);
        for (const qse_problem& p : result.problems)
            std::printf("%s:%d: %s\n", label.c_str(), p.line, p.message.c_str());
        if (!result.problems.empty() && status == exit_ok) status = exit_problems;
    }
    std::fflush(stdout);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args)
        if (a == "-h" || a == "--help") {
            std::fputs(usage_text, stdout);
            std::fputs("\n", stdout);
            std::fputs(help_text, stdout);
            return exit_ok;
        }
    if (args.empty()) return usage_error("no command given");
    const std::string command = args[0];
    if (command != "encode" && command != "decode" && command != "check")
        return usage_error("unknown command '" + command + "'");

    std::string output;
    bool output_given = false;
    question_form form = question_form::detect;
    std::vector<std::string> inputs;
    bool options_done = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (options_done || a == "-" || a.empty() || a[0] != '-') {
            inputs.push_back(a);
        } else if (a == "--") {
            options_done = true;
        } else if ((a == "-o" || a == "--output") && command != "check") {
            if (i + 1 >= args.size()) return usage_error(a + " needs a file name");
            output = args[++i];
            output_given = true;
        } else if (a.compare(0, 9, "--output=") == 0 && command != "check") {
            output = a.substr(9);
            output_given = true;
        } else if (a == "--plain" && command == "check") {
            form = question_form::plain;
        } else if (a == "--enciphered" && command == "check") {
            form = question_form::enciphered;
        } else {
            return usage_error("unknown option '" + a + "' for " + command);
        }
    }
    if (output_given && output.empty()) return usage_error("the output file name is empty");

    if (command == "check") {
        if (inputs.empty()) inputs.push_back("-");
        return check(inputs, form);
    }
    if (inputs.size() > 1) return usage_error(command + " takes one input");
    return convert(command == "encode", inputs.empty() ? "-" : inputs[0], output);
}
