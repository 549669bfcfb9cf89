// tarnwick-qse: the question file tool for quiz authors. Enciphers a plain
// question file into the "qse" the game reads, deciphers one back, and checks
// either form for everything a player would meet as a fault.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/common/command_line.h"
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
    "both. A UTF-8 byte-order mark at the start is dropped, and a DOS end-of-file\n"
    "mark (Ctrl+Z) ends the file, as it does for the game: it and whatever\n"
    "follows it are left out, with a note. So decode gives back exactly what\n"
    "encode was given, apart from those two.\n"
    "\n"
    "check reads plain and enciphered files alike. It decides which a file is by\n"
    "its stage terminators (the lines that begin \"----\" as they stand or once\n"
    "deciphered) and otherwise by the blanks between words, and says so on\n"
    "standard error; --plain or --enciphered decides it for every FILE instead.\n"
    "It measures every question and answer with the game's own font and word\n"
    "wrap, in the question window (610 x 100 pixels) and the answer windows\n"
    "(470 x 50). It reports text cut off at the bottom of its window, words\n"
    "too wide for it, groups cut short by the end of the file, a missing last\n"
    "terminator, lines at the end that make no whole group (the game plays no\n"
    "stage of them), text after an end-of-file mark, blank questions and\n"
    "answers, answers that begin \"----\", stages of fewer than\n"
    "15 questions or more than 200 groups, a stage count other than four,\n"
    "characters outside the cipher alphabet (stored unenciphered) or outside\n"
    "printable ASCII (no glyph in the font), the same question twice in the\n"
    "file, the same answer twice in a group, and lines longer than the game\n"
    "reads. Blank lines at the very end of a file are no part of it: the game\n"
    "passes over them, and so does the check. Anywhere else a blank line is a\n"
    "line: an empty question or answer.\n"
    "\n"
    "The build makes the game's own question file with check and encode, so a\n"
    "file that passes the check here is read by the game exactly as checked.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE   write to FILE instead of standard output\n"
    "      --plain         (check) the files are plain text\n"
    "      --enciphered    (check) the files are enciphered\n"
    "  -h, --help          show this help\n"
    "\n"
    "Exit status: 0 all is well, 1 check found problems, 2 wrong usage or a\n"
    "file that cannot be read or written.\n";

const tool_syntax syntax = {
    "tarnwick-qse",
    usage_text,
    help_text,
    {{"encode", false, "-"}, {"decode", false, "-"}, {"check", true, "-"}},
    {
        {"--output", "-o", "encode decode", option_kind::output_file_last, 0, 0, true},
        {"--plain", nullptr, "check", option_kind::flag, 0, 0, false},
        {"--enciphered", nullptr, "check", option_kind::flag, 0, 0, false},
    },
};

void note(const std::string& label, const std::string& text) {
    std::fprintf(stderr, "%s: note: %s\n", label.c_str(), text.c_str());
}

int convert(bool encode, const std::string& input, const std::string& output) {
    std::string data, error;
    if (!read_input(input, data, error)) {
        return tool_fail(syntax, error, exit_usage);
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
        return tool_fail(syntax, error, exit_usage);
    }
    return exit_ok;
}

int check(const std::vector<std::string>& inputs, question_form form) {
    return check_inputs(syntax, inputs, [form](const std::string& label, const std::string& data) -> int {
        qse_check_result result;
        if (!check_question_file(data, form, result))
            return tool_fail(syntax, "cannot measure text: the game's graphics did not start", exit_usage);
        for (const std::string& n : result.notes) note(label, n);
        for (const qse_problem& p : result.problems) report_problem(label, p.line, p.message);
        return result.problems.empty() ? exit_ok : exit_problems;
    });
}

}  // namespace

int main(int argc, char** argv) {
    tool_args args;
    const int scanned = scan_command_line(syntax, argc, argv, args);
    if (scanned != scan_go_on) return scanned;
    if (args.command == "check") {
        question_form form = question_form::detect;
        for (const given_option& o : args.options) {
            if (o.name == "--plain") form = question_form::plain;
            if (o.name == "--enciphered") form = question_form::enciphered;
        }
        return check(args.inputs, form);
    }
    return convert(args.command == "encode", args.inputs[0], args.output);
}
