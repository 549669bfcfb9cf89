// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/install.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "base/quiz_list.h"
#include "import/format_by_content.h"
#include "import/question_check.h"
#include "import/question_import.h"
#include "import/tool_io.h"
#include "quiz/question_file.h"
#include "quiz/quiz_load.h"
#include "records/table_place.h"

namespace {

// The quiz's file name in the folder: NAME.qse. A name that would be no
// file name of the folder's own (a slash, a leading dot, a control
// character), one of nothing but blanks, hyphens and underscores, and the
// name of the game's own quiz are refused with why.
bool quiz_file_name(const std::string& name, std::string& file, std::string& why) {
    std::string stem = name;
    if (extension_of(stem) == "qse") stem.erase(stem.size() - 4);
    if (stem.empty()) {
        why = "a quiz needs a name";
        return false;
    }
    if (quiz_name_key(stem).empty()) {
        why = "'" + name + "' cannot be a quiz's name: it needs a letter or a digit";
        return false;
    }
    if (stem[0] == '.' || stem.find('/') != std::string::npos) {
        why = "'" + name + "' cannot be a quiz's name: it may neither begin with a dot nor hold a slash";
        return false;
    }
    for (char c : stem)
        if (static_cast<unsigned char>(c) < 32 || c == 127) {
            why = "a quiz's name holds no control characters";
            return false;
        }
    file = stem + quiz_extension;
    if (quiz_name_key(quiz_name_from_file(file)) == quiz_name_key(own_quiz_name)) {
        why = "'" + name + "' cannot be a quiz's name: \"" + own_quiz_name + "\" is the game's own quiz";
        return false;
    }
    return true;
}

// Whether two quiz files go by one name (quiz_name_key).
bool named_alike(const std::string& file_a, const std::string& file_b) {
    return quiz_name_key(quiz_name_from_file(file_a)) == quiz_name_key(quiz_name_from_file(file_b));
}

// The same name with what the folder could not hold as its own left out (a
// slash, a control character, leading dots and blanks); "quiz" when nothing
// is left.
std::string mended_name(const std::string& name) {
    std::string safe;
    for (char c : name)
        if (c != '/' && static_cast<unsigned char>(c) >= 32) safe += c;
    const size_t first = safe.find_first_not_of(". ");
    safe = first == std::string::npos ? "" : safe.substr(first);
    return safe.empty() ? "quiz" : safe;
}

// Without a name given, the file's own without its extension, and without
// the format's before it as Moodle names its files (questions.gift.txt).
std::string default_name(const std::string& file_name) {
    std::string name = file_name_of(file_name);
    if (!extension_of(name).empty() && name.rfind('.') > 0) name.erase(name.rfind('.'));
    for (const char* inner : {"gift", "aiken", "json", "xml", "csv", "tsv"})
        if (extension_of(name) == inner && name.rfind('.') > 0) name.erase(name.rfind('.'));
    return name;
}

// How many question groups each stage of an enciphered quiz has, as the
// game reads it.
std::vector<int> stage_sizes(const std::string& enciphered) {
    std::vector<int> sizes;
    std::istringstream in(enciphered);
    question_reader reader(in);
    reader.read_first_line();
    while (!in.fail()) {
        sizes.push_back(reader.read_stage().qs_in_stage);
    }
    return sizes;
}

install_report refusal(install_report r, const std::string& why, bool usage = false) {
    r.status = 2;
    r.refused = why;
    r.usage = usage;
    r.not_installed = !usage;
    return r;
}

// The format to read data in: the one asked for, else the one its content
// fits. false with the report's refusal when there is none.
bool format_to_read(const std::string& data, const install_request& q, std::string& format, install_report& r) {
    format = q.format;
    import_format f;
    if (!format.empty() && format != "qse" && !import_format_named(format, f)) {
        r = refusal(r, "unknown format '" + format + "': install reads qse, " + import_format_names, true);
        return false;
    }
    const std::string binary = binary_kind(data);
    if (!binary.empty()) {
        r = refusal(r, q.label + ": this is " + binary + ", not a quiz");
        return false;
    }
    if (!format.empty()) return true;
    const content_guess guess = guess_format(data, q.file_name);
    if (guess.format.empty()) {
        r = refusal(r, q.label + ": this is " + guess.looks_like + ", not a quiz");
        return false;
    }
    format = guess.format;
    if (format != "qse" || guess.looks_like.compare(0, 5, "text ") != 0)
        r.lines.push_back({install_said::read_as, q.label + ": read as " + guess.looks_like + ", by what it holds"});
    return true;
}

// data as a question file: imported, or as it stands. false with the
// report's refusal when it cannot be read.
bool question_file_of(const std::string& data, const install_request& q, const std::string& format,
                      std::string& questions, bool& left_out, install_report& r) {
    questions = data;
    left_out = false;
    if (format == "qse") return true;
    import_format f;
    import_format_named(format, f);
    const import_result imported = import_questions(f, data, 0);
    left_out = import_left_something_out(imported);
    if (!imported.source.readable) {
        r = refusal(r, q.label + ":" + imported.source.unreadable);
        return false;
    }
    for (const import_problem& p : imported.source.problems)
        r.lines.push_back({install_said::problem, q.label + ":" + p.where + ": " + p.message});
    for (const std::string& n : imported.source.notes)
        r.lines.push_back({install_said::note, q.label + ": note: " + n});
    for (const std::string& line : import_changes(imported))
        r.lines.push_back({install_said::change, q.label + ":" + line});
    for (const std::string& line : import_summary(imported))
        r.lines.push_back({install_said::summary, q.label + ": " + line});
    questions = imported.text;
    return true;
}

}  // namespace

std::string quiz_stages_text(const std::string& enciphered) {
    const std::vector<int> sizes = stage_sizes(enciphered);
    std::string out = std::to_string(sizes.size()) + (sizes.size() == 1 ? " stage" : " stages") + " (";
    for (size_t i = 0; i < sizes.size(); ++i) out += (i ? ", " : "") + std::to_string(sizes[i]);
    return out + (sizes.size() == 1 && sizes[0] == 1 ? " question)" : " questions)");
}

install_report install_quiz(const std::string& data, const install_request& q) {
    install_report r;
    std::string format, questions;
    bool left_out = false;
    if (!format_to_read(data, q, format, r) || !question_file_of(data, q, format, questions, left_out, r)) return r;

    std::string enciphered;
    quiz_problem problem;
    if (!quiz_from_bytes(questions, enciphered, problem))
        return refusal(r,
                       q.label + (problem.line > 0 ? ":" + std::to_string(problem.line) : "") + ": " + problem.message);
    std::string why;
    const std::string name = q.name.empty() ? default_name(q.file_name) : q.name;
    if (!quiz_file_name(q.safe_name ? mended_name(name) : name, r.file, why)) return refusal(r, why, true);
    const std::string folder = players_quiz_folder();
    if (folder.empty()) {
        r = refusal(r, "no home directory (HOME) to keep the player's quizzes in");
        r.not_installed = false;
        return r;
    }
    r.path = folder + "/" + r.file;

    // What the check finds is said, and the quiz installed all the same: a
    // short stage or a long word is no reason to keep a quiz from a class.
    // The lines are those of the quiz as installed, which for an import are
    // not the source's.
    qse_check_result check;
    const bool checked = q.check && check_question_file(questions, question_form::detect, check);
    const std::string check_label = questions == data ? q.label : r.path;
    if (checked)
        for (const qse_problem& p : check.problems)
            r.lines.push_back({install_said::check, check_label + ":" + std::to_string(p.line) + ": " + p.message});
    std::string error;
    // The folder is made as the game makes the player's directories: never
    // a home that is gone.
    if (!make_directories_for(r.path, players_data_root())) {
        const int error_number = errno;
        r = refusal(r, folder + ": cannot make the folder: " + std::strerror(error_number));
        r.not_installed = false;
        return r;
    }
    // A quiz of the player's that goes by the same name under another file
    // name would stand beside this one as a second quiz of one name. (A game
    // directory that does not exist has no quizzes of its own.)
    for (const quiz_file& other : find_quizzes(q.game_dir.empty() ? "/nonexistent" : q.game_dir))
        if (other.from == quiz_file::players && file_name_of(other.path) != r.file &&
            named_alike(file_name_of(other.path), r.file)) {
            const std::string other_file = file_name_of(other.path);
            r = refusal(r, q.label + ": not installed: the quiz \"" + other.name + "\" (" + other.path +
                               ") goes by that name; remove it first, or install with --name '" +
                               other_file.substr(0, other_file.size() - 4) + "' to replace it");
            r.not_installed = false;
            return r;
        }
    r.replaced = is_file(r.path);
    if (!write_output(r.path, enciphered, error)) {
        r = refusal(r, error);
        r.not_installed = false;
        return r;
    }
    r.shown_name = quiz_name_from_file(r.file);
    r.lines.push_back({install_said::installed, q.label + ": installed as \"" + r.shown_name + "\", " +
                                                    quiz_stages_text(enciphered) + ", in " + r.path +
                                                    (r.replaced ? " (the quiz there before is replaced)" : "")});
    // As import: questions skipped on the way in are something left out.
    r.status = left_out || (checked && !check.problems.empty()) ? 1 : 0;
    return r;
}

bool is_file(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string extension_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

std::string file_name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
