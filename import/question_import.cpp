// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/question_import.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "base/utf8.h"
#include "graphics/glyphs.h"
#include "import/plain_text.h"
#include "import/question_sheet.h"
#include "import/source_encoding.h"
#include "import/workbook.h"
#include "quiz/question_file.h"

// Filled while the program starts. A static initialiser in another source file cannot count on it,
// since C++ leaves the order between files open.
const std::string import_format_names = import_format_list();

// Leaves format as it was when the name is unknown, so a caller may set a default beforehand.
bool import_format_named(const std::string& name, import_format& format) {
    const import_format_row* row = import_row_named(name);
    if (row) format = row->format;
    return row != nullptr;
}

namespace {

// In the order of source_question's texts: place 0 is the question and place 1 the right answer.
// The messages in import_questions pick the name by the same index.
const char* const text_names[5] = {"the question", "the right answer", "the first wrong answer",
                                   "the second wrong answer", "the third wrong answer"};

std::string plural(int n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

bool separator_named(const std::string& name, char& separator) {
    // Accepts the word tab or the two characters backslash and t, since a real tab is awkward to
    // type in a command. Any other single character stands for itself, except the quote and the
    // line breaks, which have a meaning of their own in separated text. On false, separator is
    // left untouched.
    if (name == "tab" || name == "\\t") separator = '\t';
    else if (name == "comma")
        separator = ',';
    else if (name == "semicolon")
        separator = ';';
    else if (name.size() == 1 && name[0] != '"' && name[0] != '\n' && name[0] != '\r')
        separator = name[0];
    else
        return false;
    return true;
}

namespace {

const char* separator_said(char d) {
    switch (d) {
        case ',': return "commas";
        case ';': return "semicolons";
        case '\t': return "tabs";
        // No word for this one: rows_of then shows the character itself in quotes.
        default: return nullptr;
    }
}

// A spreadsheet's rows however it came: a workbook, or text with its
// separator found out or given. False with why when it cannot be read. A
// workbook's rows go to feed, where one is given, as they are read.
bool rows_of(const import_format_row& f, const std::string& data, const import_options& o, sheet& rows,
             std::string& read_as, std::vector<std::string>& notes, std::string& why, sheet_feed* feed = nullptr) {
    const bool zip = looks_like_zip(data);
    // A format that takes only workbooks comes here whatever the bytes are, so read_workbook gives
    // the reason if they are none. A format that takes both comes here only for a zip archive and
    // is read as separated text otherwise.
    if (f.books != import_books::none && (f.cells == '\0' || zip)) {
        workbook_kind kind = f.books == import_books::ods ? workbook_kind::ods : workbook_kind::xlsx;
        // The names of a zip archive's members stand uncompressed in it, so a search of the raw
        // bytes tells the two kinds apart without unpacking. Where both names or neither are
        // found, the kind stays xlsx.
        if (f.books == import_books::either && data.find("content.xml") != std::string::npos &&
            data.find("xl/workbook.xml") == std::string::npos)
            kind = workbook_kind::ods;
        workbook_reading book = read_workbook(data, kind, o.sheet, feed);
        if (!book.ok) {
            why = book.why;
            return false;
        }
        rows = std::move(book.rows);
        read_as = "the sheet \"" + book.sheet_name + "\"" +
                  (book.names.size() > 1 ? " (of " + std::to_string(book.names.size()) + "; --sheet NAME reads another)" : "");
        notes.insert(notes.end(), book.notes.begin(), book.notes.end());
        return true;
    }
    // Reached with a zip archive only by formats that take no workbooks, as the others have
    // returned above.
    if (zip) {
        why = "this is a zip archive, as a LibreOffice or Excel workbook is, not text: import ods or import xlsx "
              "reads a workbook";
        return false;
    }
    const decoded_source text = decode_source(data, o.encoding);
    if (!text.ok) {
        why = text.why;
        return false;
    }
    // A format's '?' has the separator found from the text; any other value is the separator
    // itself. One given by the user goes over both, and d stays as it is if separator_named does
    // not know the name.
    char d = f.cells == '?' ? csv_separator(text.utf8) : f.cells;
    if (!o.separator.empty()) separator_named(o.separator, d);
    rows = csv_sheet(text.utf8, d);
    const char* said = separator_said(d);
    read_as = text.encoding + ", separated by " + (said ? said : std::string("'") + d + "'");
    return true;
}

source_reading unreadable(const std::string& why) {
    source_reading source;
    source.readable = false;
    source.unreadable = "1: " + why;
    return source;
}

// --columns: the names given stand in the place of the sheet's first row,
// which is passed over where it names columns itself and is otherwise a
// question like the rows after it.
void named_by_hand(sheet& rows, const std::vector<std::string>& names, std::vector<std::string>& notes) {
    std::vector<std::string> header;
    // A lone "-" leaves the column in that place without a name.
    for (const std::string& n : names) header.push_back(n == "-" ? "" : n);
    size_t first = 0;
    // Bad rows and rows of nothing but blanks are passed over. A row with no cells counts as blank
    // too, since all_of is true of an empty range.
    while (first < rows.rows.size() &&
           (!rows.rows[first].bad.empty() ||
            std::all_of(rows.rows[first].cells.begin(), rows.rows[first].cells.end(),
                        [](const std::string& c) { return c.find_first_not_of(" \t") == std::string::npos; })))
        ++first;
    if (first < rows.rows.size() && names_columns(rows.rows[first].cells)) {
        notes.push_back("row " + std::to_string(rows.rows[first].line) +
                        " names the columns itself: passed over, the columns named by --columns");
        // Only the cells are replaced; the row keeps its line number and its place, so the rows
        // after it do not move.
        rows.rows[first].cells = header;
        return;
    }
    const long line = first < rows.rows.size() ? rows.rows[first].line : 1;
    rows.rows.insert(rows.rows.begin() + static_cast<long>(first), sheet_row{line, header, ""});
}

// A sheet format: its rows read by the format's layout, and held against
// the export they were made from.
source_reading read_sheet(const import_format_row& f, const std::string& data, const import_options& o,
                          std::string& read_as) {
    sheet rows;
    std::vector<std::string> notes;
    std::string why;
    // A workbook's rows, which may be many, are made questions as they are
    // read unless they are wanted whole afterwards (to name columns by hand
    // or to be held against an export).
    sheet_feed feed;
    // Streaming needs every one of these: the reader that goes by column names, a format that may
    // be a workbook, no names given by hand and no export to compare with. The last two work on
    // rows, which stays empty when the rows go to the feed.
    const bool fed = f.read_rows == questions_by_columns && f.books != import_books::none && o.columns.empty() &&
                     !(f.against && o.exported);
    if (!rows_of(f, data, o, rows, read_as, notes, why, fed ? &feed : nullptr)) return unreadable(why);
    // Must come before the reader, which takes the column names from the rows.
    if (!o.columns.empty()) named_by_hand(rows, o.columns, notes);
    // A format that takes both kinds may have been given separated text. Its rows then stand in
    // rows although a feed was offered, so the ordinary reader takes them.
    source_reading source = fed && rows.rows.empty() ? fed_questions(feed) : f.read_rows(rows);
    // Notes on how the file was read go ahead of those the reader made about its questions.
    source.notes.insert(source.notes.begin(), notes.begin(), notes.end());
    if (!source.readable || !f.against) return source;
    sheet before;
    std::string before_read_as, before_why;
    std::vector<std::string> before_notes;
    // The export is read with default options and by its own format's row, so an encoding,
    // separator or sheet chosen for the edited file does not apply to it. An export that cannot be
    // read costs a note, and the import goes on.
    const bool against = o.exported && rows_of(import_row(o.exported_format), *o.exported, import_options(), before,
                                               before_read_as, before_notes, before_why);
    if (o.exported && !against)
        source.notes.push_back("the export to hold the rows against cannot be read: " + before_why);
    // A workbook's date cells are noted as such already.
    const bool text = f.books == import_books::none;
    // Separated text is looked over even without an export, with a null in its place. After
    // streaming both conditions are false, so the empty rows are never passed on here.
    if (text || against) note_spreadsheet_conversions(rows, against ? &before : nullptr, source);
    return source;
}

// A text format: its bytes decoded, a workbook refused.
source_reading read_text(const import_format_row& f, const std::string& data, const import_options& o,
                         std::string& read_as) {
    if (looks_like_zip(data))
        return unreadable("this is a zip archive, as a LibreOffice or Excel workbook is, not text: import " +
                          import_format_list(import_takes_sheet) + " reads a workbook");
    // Text readers receive UTF-8 whatever the file was saved in; the encoding that was used is
    // kept for the summary.
    const decoded_source text = decode_source(data, o.encoding);
    if (!text.ok) return unreadable(text.why);
    read_as = text.encoding;
    return f.read(text.utf8);
}

source_reading read_source(const import_format_row& f, const std::string& data, const import_options& o,
                           std::string& read_as) {
    switch (f.kind) {
        case import_kind::sheet: return read_sheet(f, data, o, read_as);
        case import_kind::text: return read_text(f, data, o, read_as);
        // The bytes go to the reader undecoded, because an XML document names its own encoding and
        // decoding it here first could contradict that.
        case import_kind::markup: read_as = "XML in the encoding it declares"; return f.read(data);
    }
    return unreadable("no reader for the format");
}

// A note or a problem said of many rows alike (every row past a stage's
// 199, the same cell in every row) would bury the summary: past the first
// few it is said once more, with how many more there are and where.
constexpr size_t said_in_full = 3;

// A note's text with its numbers left out, so that the same note of two
// lines is known as the same.
std::string shape_of(const std::string& text) {
    // Each run of digits becomes one '#', so "row 7, cell 2" and "row 120, cell 15" both give "row
    // #, cell #".
    std::string out;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            out += c;
        else if (out.empty() || out.back() != '#')
            out += '#';
    return out;
}

// Expects the problems sorted by their place in the source, because the last of a group is named
// as the last. Problems are alike when their messages are equal; notes carry their numbers in the
// text and are compared by shape.
void said_once(std::vector<import_problem>& problems, std::vector<std::string>& notes) {
    std::map<std::string, std::vector<size_t>> alike;
    for (size_t i = 0; i < problems.size(); ++i) alike[problems[i].message].push_back(i);
    std::vector<bool> dropped(problems.size(), false);
    std::map<size_t, import_problem> instead;  // said in the place of the first left out
    for (const auto& [message, at] : alike) {
        // Four alike are still said in full, as a line saying "1 more" in place of the fourth
        // would save nothing. Ten alike give three in full and one line for the other 7.
        if (at.size() <= said_in_full + 1) continue;
        for (size_t k = said_in_full; k < at.size(); ++k) dropped[at[k]] = true;
        const size_t more = at.size() - said_in_full;
        const std::string& last = problems[at.back()].where;
        // A place made only of digits is a line number; others, such as "result 12", already say
        // what they are.
        const bool a_line = last.find_first_not_of("0123456789") == std::string::npos;
        instead[at[said_in_full]] = {problems[at[said_in_full]].where,
                                     "the same for " + std::to_string(more) + " more, the last " +
                                         (a_line ? "on line " : "at ") + last + ": " + message};
    }
    std::vector<import_problem> kept;
    for (size_t i = 0; i < problems.size(); ++i) {
        // Asked before dropped, because the first problem left out is in both: it is dropped
        // itself, and its place holds the line that speaks for the rest.
        if (instead.count(i))
            kept.push_back(instead[i]);
        else if (!dropped[i])
            kept.push_back(problems[i]);
    }
    problems = std::move(kept);
    std::map<std::string, size_t> seen;
    std::vector<std::string> kept_notes;
    std::map<std::string, size_t> more_at;  // the shape's "and more" note, by its place in kept_notes
    for (const std::string& n : notes) {
        const std::string shape = shape_of(n);
        const size_t count = ++seen[shape];
        if (count <= said_in_full) {
            kept_notes.push_back(n);
            continue;
        }
        if (!more_at.count(shape)) {
            // A place is kept for the closing note where the fourth of its kind stood. It is
            // remembered by index, which stays right while the vector grows.
            more_at[shape] = kept_notes.size();
            kept_notes.push_back("");
        }
        // Written anew for each further note, so in the end it holds the full count and the last
        // text: with 8 alike it says "and 5 more".
        kept_notes[more_at[shape]] = "and " + std::to_string(count - said_in_full) + " more like it, the last: " + n;
    }
    notes = std::move(kept_notes);
}

}  // namespace

import_result import_questions(import_format format, const std::string& data, int stage) {
    import_options o;
    o.stage = stage;
    return import_questions(format, data, o);
}

import_result import_questions(import_format format, const std::string& data, const import_options& o) {
    import_result r;
    const int stage = o.stage;
    r.source = read_source(import_row(format), data, o, r.read_as);
    // An unreadable source returns with no text and its reason in r.source.unreadable.
    if (!r.source.readable) return r;

    // Each question's texts in the game's characters, or the question refused.
    std::vector<std::string> by_stage[5];
    for (const source_question& q : r.source.questions) {
        std::string texts[5];
        int changed = 0, invisible = 0;
        bool taken = true;
        // Stops at the first text that is refused, so a question is skipped for one reason and
        // counted once.
        for (int i = 0; i < 5 && taken; ++i) {
            const plain_text_result plain = to_plain_text(q.texts[i]);
            if (!plain.ok) {
                r.source.skip(q.where, "with a character that has no plain form", text_names[i] + (": " + plain.why));
                taken = false;
            } else if (is_blank_text(plain.text.c_str())) {
                r.source.skip(q.where, "with an empty text", text_names[i] + std::string(" is empty"));
                taken = false;
            } else if (plain.text.size() > static_cast<size_t>(max_line_length)) {
                // The game would read the rest of the line as a line of its own.
                r.source.skip(q.where, "longer than a quiz's line",
                              text_names[i] + (" is " + std::to_string(plain.text.size()) +
                                               " characters long: a line of a quiz holds no more than " +
                                               std::to_string(max_line_length) + " of a line"));
                taken = false;
            }
            texts[i] = plain.text;
            changed += plain.changed;
            invisible += plain.invisible;
        }
        // Only the question is tested, since the game takes such a line as an answer when it
        // stands in an answer's place.
        if (taken && is_stage_terminator(texts[0].c_str())) {
            r.source.skip(q.where, "beginning with \"----\"",
                          "the question begins with \"----\", which the game would read as the end of a stage");
            taken = false;
        }
        if (!taken) continue;
        // A stage chosen by the user goes over the one the source gives, and with neither the
        // question goes to stage 1. The number must lie within 1 to 4, as it is used as an index
        // without a test.
        const int s = stage > 0 ? stage : (q.stage > 0 ? q.stage : 1);
        // Asked only after the texts have passed, so a refused question uses up no place. The
        // limit leaves room for the terminator: a stage with all its places filled would have its
        // "----" read as another stage.
        if (r.per_stage[s] == import_stage_limit) {
            r.source.skip(q.where, "past the " + std::to_string(import_stage_limit) + " a stage holds",
                          "stage " + std::to_string(s) + " holds " + std::to_string(import_stage_limit) +
                              " questions already, as many as the game plays as one stage");
            continue;
        }
        // Compared before the texts are moved away below. A text can be listed here without adding
        // to the count of changed characters: a letter and its combining mark joined into one
        // letter alter the bytes but count as no plain form.
        for (int i = 0; i < 5; ++i)
            if (texts[i] != q.texts[i]) r.changes.push_back({q.where, text_names[i], q.texts[i], texts[i]});
        for (std::string& text : texts) by_stage[s].push_back(std::move(text));
        ++r.per_stage[s];
        ++r.imported;
        // Counted here and not in the loop above, so characters of skipped questions do not enter
        // the totals.
        r.changed += changed;
        r.invisible += invisible;
    }
    // Reported in the order of the source: "12" and "result 12" by their number.
    auto place = [](const import_problem& p) {
        // Reads the first number in the place: "12" and "result 12" both give 12, and a place
        // without digits gives 0 and comes first. The sort is stable, so problems of one place
        // keep their order.
        const size_t digits = p.where.find_first_of("0123456789");
        return digits == std::string::npos ? 0L : std::atol(p.where.c_str() + digits);
    };
    std::stable_sort(r.source.problems.begin(), r.source.problems.end(),
                     [&](const import_problem& a, const import_problem& b) { return place(a) < place(b); });
    said_once(r.source.problems, r.source.notes);
    // Added after said_once, so this total is neither folded into other notes nor counted among
    // them.
    if (r.invisible > 0)
        r.source.notes.push_back(
            plural(r.invisible, "invisible formatting character", "invisible formatting characters") +
            " (direction marks, zero-width characters, soft hyphens, spaces of other widths) " +
            (r.invisible == 1 ? "was" : "were") + " taken out or made blanks: the game shows none of them");
    // The stages in their order, none invented where the source has none.
    for (int s = 1; s <= 4; ++s) {
        // An empty stage writes no terminator either. With questions only for stages 1 and 3, the
        // text holds two stages and those of stage 3 form the second.
        if (by_stage[s].empty()) continue;
        for (const std::string& line : by_stage[s]) r.text += line + "\n";
        r.text += "----\n";
    }
    return r;
}

namespace {

// A text for the list of changes: invisible characters named, so that a
// change made only by removing one can be seen.
std::string shown(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const char* name = nullptr;
        size_t length = 1;
        if (c == '\t') name = "<tab>";
        else if (c == '\n') name = "<line break>";
        else if (c == '\r') name = utf8.compare(i, 2, "\r\n") == 0 ? (length = 2, "<line break>") : "<line break>";
        else if (utf8.compare(i, 2, "\xC2\xA0") == 0) name = "<no-break space>", length = 2;
        else if (utf8.compare(i, 2, "\xC2\xAD") == 0) name = "<soft hyphen>", length = 2;
        else if (utf8.compare(i, 3, "\xE2\x80\x8E") == 0) name = "<LRM>", length = 3;
        else if (utf8.compare(i, 3, "\xE2\x80\x8F") == 0) name = "<RLM>", length = 3;
        else if (utf8.compare(i, 3, "\xE2\x80\x8B") == 0) name = "<zero width space>", length = 3;
        else if (utf8.compare(i, 3, "\xEF\xBB\xBF") == 0) name = "<zero width no-break space>", length = 3;
        if (name) {
            out += name;
            // The loop adds 1 itself, so only the rest of the character's bytes are passed over
            // here.
            i += length - 1;
        } else {
            out += utf8[i];
        }
    }
    return out;
}

// " (the game has no glyph for 'ŵ', 'ŷ')": the visible characters of a text
// that were given plain forms because the game cannot draw them; empty when
// there are none.
std::string undrawn(const std::string& utf8) {
    std::string names;
    const char* end = utf8.data() + utf8.size();
    for (const char* p = utf8.data(); p < end;) {
        const char* at = p;
        const char32_t c = next_code_point(p, end);
        // These are blanks, controls and formatting characters, which were changed for being
        // invisible and not for want of a glyph. The gap from U+2010 to U+2027 is left out on
        // purpose of the test, as dashes, curly quotes and the ellipsis lie there and can be seen.
        const bool unseen = c < 0xA0 || c == 0xAD || (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
                            (c >= 0x205F && c <= 0x206F) || c == 0xFEFF || c == 0x3000;
        if (unseen || font_draws(c)) continue;
        const std::string one = "'" + std::string(at, p) + "'";
        // The quotes are part of what is searched for, so each character is listed once however
        // often it occurs.
        if (names.find(one) == std::string::npos) names += (names.empty() ? "" : ", ") + one;
    }
    return names.empty() ? "" : " (the game has no glyph for " + names + ")";
}

}  // namespace

std::vector<std::string> import_summary(const import_result& r, bool quiet) {
    std::vector<std::string> lines;
    if (!r.read_as.empty()) lines.push_back("read as " + r.read_as);
    std::string read = plural(r.source.found, "question", "questions") + " read, " + std::to_string(r.imported) +
                       " imported";
    std::string stages;
    for (int s = 1; s <= 4; ++s)
        if (r.per_stage[s] > 0)
            stages += (stages.empty() ? "" : ", ") + std::string("stage ") + std::to_string(s) + ": " +
                      std::to_string(r.per_stage[s]);
    if (!stages.empty()) read += " (" + stages + ")";
    lines.push_back(read);
    int skipped = 0;
    std::string reasons;
    // skipped holds a count for each reason, so the total is added up while the reasons are
    // listed.
    for (const auto& [reason, n] : r.source.skipped) {
        skipped += n;
        reasons += (reasons.empty() ? "" : ", ") + std::to_string(n) + " " + reason;
    }
    if (skipped > 0) lines.push_back("skipped: " + std::to_string(skipped) + " (" + reasons + ")");
    else
        lines.push_back("skipped: none");
    // Two different counts: r.changed is of characters, r.changes of texts. The flag quiet alters
    // only the wording here; the list itself comes from import_changes.
    lines.push_back("characters changed to their plain forms: " + std::to_string(r.changed) +
                    (r.changes.empty() ? ""
                                       : " in " + plural(static_cast<int>(r.changes.size()), "text", "texts") +
                                             (quiet ? " (--quiet leaves out which)" : ", each listed above")));
    return lines;
}

std::vector<std::string> import_changes(const import_result& r) {
    std::vector<std::string> lines;
    // Only the text before the change goes through shown, since the one after it holds just
    // characters the game can draw.
    for (const text_change& c : r.changes)
        lines.push_back(c.where + ": " + c.which + " changed: \"" + shown(c.before) + "\" -> \"" + c.after + "\"" +
                        undrawn(c.before));
    return lines;
}

bool import_left_something_out(const import_result& r) {
    // Characters changed to plain forms do not count as left out; only skipped questions or an
    // unreadable source do.
    return !r.source.readable || !r.source.skipped.empty();
}
