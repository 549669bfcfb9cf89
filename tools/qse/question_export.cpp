// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/qse/question_export.h"

#include <csv.h>

#include "import/workbook.h"
#include "tools/qse/question_groups.h"

namespace {

// Every text in quotes (libcsv's writer always quotes), so that blanks at
// either end, commas and quotes come back as they were.
std::string field(const std::string& text) {
    std::string out(text.size() * 2 + 2, '\0');
    out.resize(csv_write(&out[0], out.size(), text.data(), text.size()));
    return out;
}

const char* const row_end = "\r\n";  // as RFC 4180 has it; import takes LF too

const char* const column_names[6] = {"question", "right", "wrong1", "wrong2", "wrong3", "stage"};

}  // namespace

bool export_format_named(const std::string& name, export_format& format) {
    if (name == "csv") format = export_format::csv;
    else if (name == "ods")
        format = export_format::ods;
    else if (name == "xlsx")
        format = export_format::xlsx;
    else
        return false;
    return true;
}

export_result export_questions(const std::string& data, question_form form, export_format format) {
    export_result r;
    const file_groups file = read_groups(data, form);
    r.notes = file.notes;
    r.left_out = file.not_played;
    r.shown_otherwise = file.shown_otherwise;
    r.stages = static_cast<int>(file.stage_sizes.size());
    std::vector<std::vector<std::string>> rows = {std::vector<std::string>(column_names, column_names + 6)};
    std::vector<int> lines = {0};
    for (const question_group& q : file.groups) {
        rows.push_back(std::vector<std::string>(q.texts, q.texts + 5));
        rows.back().push_back(std::to_string(q.stage));
        lines.push_back(q.line);
        ++r.questions;
    }
    if (format == export_format::csv) {
        for (size_t i = 0; i < rows.size(); ++i) {
            // The names and the stage numbers as they stand, the texts quoted.
            for (size_t c = 0; c < rows[i].size(); ++c)
                r.csv += (c ? "," : "") + (i == 0 || c == 5 ? rows[i][c] : field(rows[i][c]));
            r.csv += row_end;
        }
        // Spreadsheets read numbers, dates and formulas into quoted fields too.
        r.notes.push_back("spreadsheets change texts such as 007, 1,000, 1/2 or =1+1 as they open a CSV file: in "
                          "LibreOffice tick \"Format quoted field as text\" when it asks how to read it (in Excel, "
                          "Data, From Text/CSV, each column as Text), or export ods or xlsx, whose cells stay text");
    } else {
        const workbook_kind kind = format == export_format::ods ? workbook_kind::ods : workbook_kind::xlsx;
        std::vector<workbook_cell_problem> problems;
        r.csv = write_workbook(kind, "Questions", rows, problems);
        for (const workbook_cell_problem& p : problems)
            r.left_out.push_back({lines[p.row] + static_cast<int>(p.column), p.message});
        if (r.csv.empty()) r.left_out.push_back({1, "the workbook could not be made (libzip failed)"});
    }
    // What a spreadsheet of these rows cannot bring back.
    for (size_t s = 0; s < file.stage_sizes.size(); ++s) {
        const std::string stage = "stage " + std::to_string(s + 1);
        if (file.stage_sizes[s] == 0)
            r.left_out.push_back({file.stage_lines[s], stage + " has no questions, so no row holds it: it does not come back"});
        else if (s + 1 > 4)
            r.left_out.push_back({file.stage_lines[s], stage + " is written with its number, but import takes stages 1 to 4"});
    }
    return r;
}

export_result export_csv(const std::string& data, question_form form) {
    return export_questions(data, form, export_format::csv);
}
