// SPDX-License-Identifier: GPL-3.0-or-later
// tarnwick-qse: the question file tool for quiz authors. Enciphers a plain
// question file into the "qse" the game reads, deciphers one back, checks
// either form for everything a player would meet as a fault, brings
// questions in from spreadsheets, Moodle and Open Trivia DB and takes them
// out to a spreadsheet, and draws every question as the player will see it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "import/format_by_content.h"
#include "import/question_check.h"
#include "import/question_import.h"
#include "import/question_text.h"
#include "import/source_encoding.h"
#include "import/tool_io.h"
#include "import/workbook.h"
#include "platform/headless.h"
#include "tools/common/command_line.h"
#include "tools/qse/qse_commands.h"
#include "tools/qse/question_export.h"
#include "tools/qse/question_preview.h"
#include "tools/qse/quiz_install.h"

namespace {

// import's formats are those of its table (import/import_formats.h).
const std::string usage_text =
    "Usage: tarnwick-qse encode [-o OUTPUT] [INPUT]\n"
    "       tarnwick-qse decode [-o OUTPUT] [INPUT]\n"
    "       tarnwick-qse check [--plain | --enciphered] [FILE...]\n"
    "       tarnwick-qse import [" +
    import_format_list(nullptr, "|", "|") +
    "] [FILE]\n"
    "                    [-o OUTPUT]"
    " [--stage N] [--separator C] [--encoding NAME] [--sheet NAME]\n"
    "                    [--columns LIST] [--against EXPORTED] [--quiet]\n"
    "       tarnwick-qse export csv|ods|xlsx [--plain | --enciphered] [FILE] [-o OUTPUT]\n"
    "       tarnwick-qse preview [--plain | --enciphered] [FILE] -o SHEET.png [--stage N]\n"
    "       tarnwick-qse install FILE [--name NAME] [--format FORMAT]\n"
    "       tarnwick-qse list\n"
    "       tarnwick-qse remove NAME\n";

const char* const import_help_before =
    "import reads one of these formats and writes the plain question format;\n"
    "without FORMAT it is found from what FILE holds, and said:\n";

// After each format's own paragraph (its row's help).
const char* const import_help_after =
    "The wrong answers keep their order. --stage N puts every question into\n"
    "stage N; otherwise the source's stages are taken (stage 1 where it has\n"
    "none), in order, with no empty stage between them. A stage holds at most\n"
    "199 questions (with a 200th the game would read its end as a stage of its\n"
    "own); questions past that are skipped with their lines. Characters the\n"
    "game cannot show become their plain forms (an accented letter its letter,\n"
    "a sharp s ss, curly quotes straight ones, dashes -); invisible formatting\n"
    "(direction marks, zero-width characters, soft hyphens) goes, a\n"
    "non-breaking space becomes a blank, and Spanish inverted marks go, all\n"
    "with a note. A character with no plain form refuses its question, which\n"
    "is reported with its line. Every text changed is listed with its line,\n"
    "before and after (--quiet leaves the list out); then a summary (questions\n"
    "read, each stage, what was skipped and why, characters changed) and the\n"
    "check of the result go to standard error. When no question is imported,\n"
    "nothing is written and OUTPUT stays as it was.\n";

const char* const import_options_help =
    "\n"
    "Options:\n"
    "  -o, --output FILE   write to FILE instead of standard output\n"
    "      --stage N       put every question into stage N, from 1 to 4\n"
    "      --separator C   (csv) the separator: , ; tab or another character\n"
    "      --encoding NAME (text formats) utf-8, utf-16, utf-16le, utf-16be or\n"
    "                      windows-1252\n"
    "      --sheet NAME    (ods, xlsx, kahoot) the sheet to read\n"
    "      --columns LIST  (csv, tsv, ods, xlsx) the columns left to right, named as\n"
    "                      a first row names them (question,a,b,c,d,answer; - for\n"
    "                      one left out): every row is a question, a first row of\n"
    "                      names passed over\n"
    "      --against FILE  (csv, tsv, ods, xlsx) the export the file was made from\n"
    "  -q, --quiet         leave out the list of texts changed\n"
    "  -h, --help          show this help\n";

const char* const help_before_import =
    "The question file tool for Tarnwick quiz authors.\n"
    "\n"
    "  encode   encipher a plain question file into the form the game reads\n"
    "           (the file \"qse\" beside the game)\n"
    "  decode   decipher a question file back into plain text\n"
    "  check    report every problem a player would meet, as FILE:LINE: message\n"
    "  import   bring questions in from another program's format, written out as\n"
    "           a plain question file (then checked, as check does)\n"
    "  export   write a plain or enciphered question file as CSV, for a spreadsheet\n"
    "  preview  draw every question as the player will see it, on one PNG sheet\n"
    "\n"
    "A question file is a list of stages. A stage is any number of question\n"
    "groups followed by a line that begins \"----\". A group is five lines: the\n"
    "question, the right answer, then three wrong ones. The game is made for\n"
    "four stages, and asks 15 questions of each.\n"
    "\n"
    "INPUT is a file, or standard input when it is missing or \"-\"; the result\n"
    "goes to standard output, or to OUTPUT with -o (written whole or not at all;\n"
    "an OUTPUT that is an input is refused, a link is kept and the file it points\n"
    "at written, and a pipe or a device is written where it is).\n"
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
    "15 questions or of 200 groups or more, a stage count other than four,\n"
    "characters the font has no glyph for, bytes that are not UTF-8, the same\n"
    "question twice in the file, the same answer twice in a group, and lines\n"
    "longer than a quiz's 4096. Blank lines at the very end of a file are no\n"
    "part of it: the game passes over them, and so does the check. Anywhere\n"
    "else a blank line is a line: an empty question or answer. The cipher\n"
    "carries letters, digits, the blank and . , ? ! ' - : ; and leaves the\n"
    "other printable characters (\" ( ) & / % and the like) and the accented\n"
    "letters and symbols of UTF-8 text (é, ñ, ß, €) as they are: the game\n"
    "shows them all right, so they are no problem, and a note names each\n"
    "with the line it is first on.\n"
    "\n"
    "It notes, too, with their lines, what would let a player who does not\n"
    "know an answer still pick it, and what another quiz of the game asks\n"
    "already; notes are never problems. Of the questions whose four answers\n"
    "are numbers, each place of the right one (the smallest, the second\n"
    "smallest, the second largest, the largest), and the right one nearest\n"
    "the four's mean, should each hold 15% to 35%; the\n"
    "right answer should be longer than each wrong one in at most a quarter\n"
    "of the questions (both judged on 12 questions or more); a gloss (\", or\",\n"
    "a bracket), or the plural the question asks for, only on the right\n"
    "answer is noted at its line; and a question with the right answer and\n"
    "half or more (two at least) of the words of one in another quiz the game\n"
    "offers.\n"
    "\n"
    "The build makes the game's own question file with check and encode, so a\n"
    "file that passes the check here is read by the game exactly as checked.\n"
    "\n"
    "";

const char* const help_after_import =
    "\n"
    "export writes the questions as the game reads them, one row each, with the\n"
    "columns import reads, so that a quiz can be edited in a spreadsheet and\n"
    "brought back unchanged: as CSV (open it with its quoted fields as text, or\n"
    "a spreadsheet changes 007, 1,000, 1/2 and the like), or as a LibreOffice\n"
    "or Excel workbook whose every cell is text, which comes back exactly.\n"
    "\n"
    "preview draws each question with the game's own windows, font and word\n"
    "wrap at their real sizes and colours, four across, each under its stage\n"
    "and line number, the answers in the file's order (the right one first,\n"
    "marked). A window whose text is cut off or too wide is outlined in red.\n"
    "--stage N draws the questions of stage N only.\n"
    "\n"
    "install puts a quiz where the game finds it: the player's own quiz folder,\n"
    "$XDG_DATA_HOME/tarnwick/quizzes/ (by default ~/.local/share/tarnwick/quizzes/),\n"
    "as NAME.qse, enciphered. FILE may be a plain or enciphered question file or\n"
    "anything import reads, known by what it holds whatever its name (Moodle's\n"
    "questions.gift.txt is GIFT), or as --format says. It is checked first: a\n"
    "file that is no quiz (not one whole question group, a zero byte, larger\n"
    "than 4 MB, a picture, an old .xls) is not installed; what else the check\n"
    "finds is reported and the quiz installed all the same (exit status 1, and\n"
    "1 too when the import skipped questions). NAME is the file's name without its extension unless --name gives\n"
    "one; the game shows it with hyphens and underscores as blanks and its first\n"
    "letter a capital (young-ones is \"Young ones\"). When the game has more than\n"
    "its own quiz, Start shows a quiz screen to choose from, and each quiz keeps\n"
    "its own high-score table.\n"
    "list names every quiz the game offers, in the quiz screen's order, with its\n"
    "stages, their questions, its size and its file.\n"
    "remove takes one of the player's own quizzes out of the folder, by its file\n"
    "name or the name the game shows; its high-score table is kept.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE   write to FILE instead of standard output\n"
    "      --plain         (check, export, preview) the files are plain text\n"
    "      --enciphered    (check, export, preview) the files are enciphered\n"
    "      --stage N       (import, preview) stage N, from 1 to 4\n"
    "  -q, --quiet         (import) leave out the list of texts changed\n"
    "      --name NAME     (install) the quiz's name\n"
    "      --format FORMAT (install) qse or any format import reads\n"
    "  -h, --help          show this help\n"
    "\n"
    "Exit status: 0 all is well; 1 check found problems, import or export left\n"
    "something out, or preview outlined a window; 2 wrong usage or a file that\n"
    "cannot be read or written (or, for import, is not in its format at all).\n";

// The whole help has import's own in it.
const std::string import_help = import_help_before + import_formats_help() + import_help_after;
const std::string help_text = help_before_import + import_help + help_after_import;
const std::string import_help_text = import_help + import_options_help;

const tool_syntax syntax = {
    "tarnwick-qse",
    usage_text.c_str(),
    help_text.c_str(),
    {{"encode", false, "-"},
     {"decode", false, "-"},
     {"check", true, "-"},
     {"import", true, "", import_help_text.c_str()},
     {"export", true, ""},
     {"preview", false, "-"},
     {"install", false, ""},
     {"list", false, ""},
     {"remove", false, ""}},
    {
        {"--output", "-o", "encode decode import export preview", option_kind::output_file_last, 0, 0, true},
        {"--plain", nullptr, "check export preview", option_kind::flag, 0, 0, false},
        {"--enciphered", nullptr, "check export preview", option_kind::flag, 0, 0, false},
        {"--stage", nullptr, "import preview", option_kind::whole_number, 1, 4, true},
        {"--quiet", "-q", "import", option_kind::flag, 0, 0, false},
        {"--separator", nullptr, "import", option_kind::text, 0, 0, true},
        {"--encoding", nullptr, "import", option_kind::text, 0, 0, true},
        {"--sheet", nullptr, "import", option_kind::text, 0, 0, true},
        {"--columns", nullptr, "import", option_kind::text, 0, 0, true},
        {"--against", nullptr, "import", option_kind::text, 0, 0, true},
        {"--name", nullptr, "install", option_kind::text, 0, 0, true},
        {"--format", nullptr, "install", option_kind::text, 0, 0, true},
    },
};

void note(const std::string& label, const std::string& text) { qse_note(label, text); }

question_form form_given(const tool_args& args) {
    question_form form = question_form::detect;
    for (const given_option& o : args.options) {
        if (o.name == "--plain") form = question_form::plain;
        if (o.name == "--enciphered") form = question_form::enciphered;
    }
    return form;
}

int stage_given(const tool_args& args) {
    const given_option* stage = last_given(args, "--stage");
    return stage ? static_cast<int>(stage->number) : 0;
}

std::string output_label(const std::string& output) { return output.empty() || output == "-" ? "<stdout>" : output; }

// Each step of import gives scan_go_on to go on, or the exit code to end with.

// The format and the input the command line names: "import FORMAT [FILE]",
// or "import FILE" with the format found from what it holds.
int import_format_and_input(const tool_args& args, import_format& format, bool& named, std::string& input) {
    if (args.inputs[0].empty())
        return usage_error(
            syntax, std::string("import needs a format (") + import_format_names + ") or a file to find it from");
    named = import_format_named(args.inputs[0], format);
    if (!named && (args.inputs.size() > 1 || ::access(args.inputs[0].c_str(), F_OK) != 0))
        return usage_error(syntax, "unknown format '" + args.inputs[0] + "': import reads " + import_format_names);
    if (args.inputs.size() > (named ? 2u : 1u)) return usage_error(syntax, "import takes a format and one input");
    input = !named ? args.inputs[0] : args.inputs.size() > 1 ? args.inputs[1] : "-";
    return scan_go_on;
}

// A file that is no text is refused; without a format named, the one its
// content fits is taken, and said.
int import_format_of(const std::string& label, const std::string& data, const std::string& input, bool named,
                     import_format& format) {
    const std::string binary = binary_kind(data);
    if (!binary.empty())
        return tool_fail(syntax, label + ": this is " + binary + ", not questions to import", exit_usage);
    if (named) return scan_go_on;
    const content_guess guess = guess_format(data, input);
    if (guess.format.empty() || guess.format == "qse")
        return tool_fail(syntax,
                         label + ": this is " +
                             (guess.format.empty() ? guess.looks_like
                              : guess.looks_like.compare(0, 5, "text ") == 0
                                  ? std::string("text in none of the formats import reads")
                                  : guess.looks_like + ", which needs no import: check or install takes it"),
                         exit_usage);
    import_format_named(guess.format, format);
    std::fprintf(stderr, "%s: read as %s, by what it holds\n", label.c_str(), guess.looks_like.c_str());
    return scan_go_on;
}

// --columns: the sheet's columns left to right, each named as a first row
// names it ("-" for one left out).
int import_columns_of(const given_option& columns, const import_format_row& row, import_options& options) {
    if (row.read_rows != questions_by_columns)
        return usage_error(syntax, "--columns is for sheets: import csv, tsv, ods or xlsx");
    std::string name;
    for (size_t at = 0; at <= columns.text.size(); ++at) {
        if (at < columns.text.size() && columns.text[at] != ',') {
            name += columns.text[at];
            continue;
        }
        const size_t a = name.find_first_not_of(' ');
        name = a == std::string::npos ? "" : name.substr(a, name.find_last_not_of(' ') - a + 1);
        if (!name.empty() && name != "-" && !known_column_name(name))
            return usage_error(syntax, "--columns: \"" + name +
                                           "\" is no column import knows (question, right, wrong1 to wrong3, A to "
                                           "D, answer, options, stage; - for a column left out)");
        options.columns.push_back(name);
        name.clear();
    }
    return scan_go_on;
}

// The options, each refused where the format's row takes none of it.
int import_options_of(const tool_args& args, const import_format_row& row, import_options& options) {
    options.stage = stage_given(args);
    const given_option* separator = last_given(args, "--separator");
    const given_option* encoding = last_given(args, "--encoding");
    const given_option* sheet = last_given(args, "--sheet");
    const given_option* columns = last_given(args, "--columns");
    const given_option* against = last_given(args, "--against");
    char c;
    if (separator && !separator_named(separator->text, c))
        return usage_error(syntax, "--separator takes one character (a quote or a line end cannot be one), or tab");
    if (separator) options.separator = separator->text;
    if (encoding && !known_source_encoding(encoding->text))
        return usage_error(syntax, "unknown encoding '" + encoding->text + "': --encoding takes " + source_encoding_names);
    if (encoding) options.encoding = encoding->text;
    if (columns) {
        const int named = import_columns_of(*columns, row, options);
        if (named != scan_go_on) return named;
    }
    if (sheet && !import_takes_sheet(row))
        return usage_error(syntax, "--sheet is for workbooks: import " + import_format_list(import_takes_sheet));
    if (against && !import_takes_against(row))
        return usage_error(syntax, "--against is for spreadsheets: import " + import_format_list(import_takes_against));
    if (separator && !import_takes_separator(row))
        return usage_error(syntax, "--separator is for text separated into cells: import " +
                                       import_format_list(import_takes_separator));
    if (sheet) options.sheet = sheet->text;
    return scan_go_on;
}

// --against's export, read and known as text or a workbook of either kind.
int import_against(const tool_args& args, std::string& exported, import_options& options) {
    const given_option* against = last_given(args, "--against");
    if (!against) return scan_go_on;
    std::string error;
    if (!read_input(against->text, exported, error)) return tool_fail(syntax, error, exit_usage);
    options.exported = &exported;
    options.exported_format = !looks_like_zip(exported)                               ? import_format::csv
                              : exported.find("xl/workbook.xml") != std::string::npos ? import_format::xlsx
                                                                                      : import_format::ods;
    return scan_go_on;
}

// What import found, on standard error: the questions it could not take,
// its notes, the texts it changed (unless --quiet) and its summary.
void report_import(const std::string& label, const import_result& result, bool quiet) {
    for (const import_problem& p : result.source.problems)
        std::fprintf(stderr, "%s:%s: %s\n", label.c_str(), p.where.c_str(), p.message.c_str());
    for (const std::string& n : result.source.notes) note(label, n);
    if (!quiet)
        for (const std::string& line : import_changes(result))
            std::fprintf(stderr, "%s:%s\n", label.c_str(), line.c_str());
    for (const std::string& line : import_summary(result, quiet))
        std::fprintf(stderr, "%s: %s\n", label.c_str(), line.c_str());
}

// The questions written, and the check of what was written on standard
// error beside the summary (the questions themselves may be on standard
// output). A quiz with no questions is no quiz: what -o names stays as it was.
int write_imported(const tool_args& args, const std::string& label, const import_result& result) {
    if (result.imported == 0) {
        std::fprintf(stderr, "%s: no question imported: %s\n", label.c_str(),
                     args.output.empty() || args.output == "-" ? "nothing written"
                                                               : (args.output + " is left as it was").c_str());
        return exit_problems;
    }
    std::string error;
    if (!write_output(args.output, result.text, error)) return tool_fail(syntax, error, exit_usage);
    qse_check_result check;
    const std::string written = output_label(args.output);
    if (check_question_file(result.text, question_form::plain, check)) {
        for (const std::string& n : check.notes) note(written, n);
        for (const qse_problem& p : check.problems)
            std::fprintf(stderr, "%s:%d: %s\n", written.c_str(), p.line, p.message.c_str());
        if (check.problems.empty()) std::fprintf(stderr, "%s: the check finds nothing to report\n", written.c_str());
    }
    return import_left_something_out(result) ? exit_problems : exit_ok;
}

int import_command(const tool_args& args) {
    import_format format;
    bool named = false;
    std::string input;
    int step = import_format_and_input(args, format, named, input);
    if (step != scan_go_on) return step;
    std::string data, error;
    const given_option* against = last_given(args, "--against");
    std::vector<std::string> inputs = {input};
    if (against) inputs.push_back(against->text);
    if (!output_clear_of_inputs(args.output, inputs, error)) return usage_error(syntax, error);
    if (!read_input(input, data, error)) return tool_fail(syntax, error, exit_usage);
    const std::string label = input_label(input);
    import_options options;
    std::string exported;
    if ((step = import_format_of(label, data, input, named, format)) != scan_go_on ||
        (step = import_options_of(args, import_row(format), options)) != scan_go_on ||
        (step = import_against(args, exported, options)) != scan_go_on)
        return step;
    const import_result result = import_questions(format, data, options);
    if (!result.source.readable) return tool_fail(syntax, label + ":" + result.source.unreadable, exit_usage);
    report_import(label, result, last_given(args, "--quiet") != nullptr);
    return write_imported(args, label, result);
}

int export_command(const tool_args& args) {
    export_format format;
    if (!export_format_named(args.inputs[0], format))
        return usage_error(syntax, args.inputs[0].empty() ? "export needs a format: csv, ods or xlsx"
                                                          : "unknown format '" + args.inputs[0] +
                                                                "': export writes csv, ods or xlsx");
    if (format != export_format::csv && (args.output.empty() || args.output == "-") && isatty(STDOUT_FILENO))
        return usage_error(syntax, "a workbook is no text for a terminal: name the file to write with -o");
    if (args.inputs.size() > 2) return usage_error(syntax, "export takes a format and one input");
    const std::string input = args.inputs.size() > 1 ? args.inputs[1] : "-";
    std::string data, error;
    if (!output_clear_of_inputs(args.output, {input}, error)) return usage_error(syntax, error);
    if (!read_input(input, data, error)) return tool_fail(syntax, error, exit_usage);
    const std::string label = input_label(input);
    const export_result result = export_questions(data, form_given(args), format);
    for (const std::string& n : result.notes) note(label, n);
    for (const qse_problem& p : result.left_out)
        std::fprintf(stderr, "%s:%d: %s: not exported\n", label.c_str(), p.line, p.message.c_str());
    for (const qse_problem& p : result.shown_otherwise)
        std::fprintf(stderr, "%s:%d: %s; exported as the game shows it\n", label.c_str(), p.line, p.message.c_str());
    // A workbook libzip could not make (memory ran out) is no file at all:
    // nothing is written and nothing said to be exported.
    if (format != export_format::csv && result.csv.empty()) return exit_usage;
    if (!write_output(args.output, result.csv, error)) return tool_fail(syntax, error, exit_usage);
    std::fprintf(stderr, "%s: %d question%s of %d stage%s exported\n", label.c_str(), result.questions,
                 result.questions == 1 ? "" : "s", result.stages, result.stages == 1 ? "" : "s");
    return result.left_out.empty() && result.shown_otherwise.empty() ? exit_ok : exit_problems;
}

int preview_command(const tool_args& args) {
    if (args.output.empty()) return usage_error(syntax, "preview needs the sheet to write: -o SHEET.png");
    std::string data, error;
    if (!output_clear_of_inputs(args.output, args.inputs, error)) return usage_error(syntax, error);
    if (!read_input(args.inputs[0], data, error)) return tool_fail(syntax, error, exit_usage);
    const std::string label = input_label(args.inputs[0]);
    preview_result result;
    if (!preview_sheet(data, form_given(args), stage_given(args), result, error))
        return tool_fail(syntax, error, exit_usage);
    for (const std::string& n : result.notes) note(label, n);
    if (result.questions == 0) {
        std::fprintf(stderr, "%s: no questions to draw%s: no sheet written\n", label.c_str(),
                     stage_given(args) ? " in that stage" : "");
        return exit_problems;
    }
    if (!write_output(args.output, result.png, error)) return tool_fail(syntax, error, exit_usage);
    for (const qse_problem& p : result.outlined)
        std::fprintf(stderr, "%s:%d: %s: outlined in red\n", label.c_str(), p.line, p.message.c_str());
    std::fprintf(stderr, "%s: %d question%s drawn on %s, %d x %d pixels; %zu window%s outlined in red\n",
                 label.c_str(), result.questions, result.questions == 1 ? "" : "s", args.output.c_str(),
                 result.width, result.height, result.outlined.size(), result.outlined.size() == 1 ? "" : "s");
    // Some image viewers open nothing taller than 16384 pixels.
    if (result.height > 16384 && stage_given(args) == 0)
        note(label, "a sheet this tall is more than some image viewers open: --stage N draws one stage a sheet");
    return result.outlined.empty() ? exit_ok : exit_problems;
}

// The player's quiz folder is found from the environment, which the tools'
// host tells as it is.
int quiz_folder_command(const tool_args& args) {
    if (args.command == "list") {
        if (!args.inputs[0].empty()) return usage_error(syntax, "list takes no input");
        return qse_list(syntax, tool_game_directory());
    }
    if (args.command == "remove") return qse_remove(syntax, tool_game_directory(), args.inputs[0]);
    if (args.inputs[0].empty()) return usage_error(syntax, "install needs the quiz file to install");
    const given_option* name = last_given(args, "--name");
    const given_option* format = last_given(args, "--format");
    return qse_install(syntax, args.inputs[0], name ? name->text : "", format ? format->text : "");
}

}  // namespace

int main(int argc, char** argv) {
    end_when_memory_runs_out("tarnwick-qse");
    tool_args args;
    const int scanned = scan_command_line(syntax, argc, argv, args);
    if (scanned != scan_go_on) return scanned;
    if (args.command == "check")
        return qse_check(syntax, args.inputs, form_given(args), installed_quizzes(tool_game_directory()));
    if (args.command == "import") return import_command(args);
    if (args.command == "export") return export_command(args);
    if (args.command == "preview") return preview_command(args);
    if (args.command == "install" || args.command == "list" || args.command == "remove") return quiz_folder_command(args);
    return qse_convert(syntax, args.command == "encode", args.inputs[0], args.output);
}
