// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz authors' import, from any bytes in any of its formats: it never
// crashes, every stage it writes is one the game plays as one stage, as
// many as it reports, and what it writes comes back unchanged through a
// spreadsheet (export as CSV, ods and xlsx, then import again).
//
// The first byte chooses the format (the row of the import's table by its
// place: each seed's first byte is its format's) and --stage; the second how many times
// the source's questions are said over (mostly once, now and then up to
// 256 times), so that stages run past what the game holds. For ods and
// xlsx, bytes that are no zip archive are the cells of a workbook (rows by
// line, cells by comma) written by export's own writer.
#include <string>
#include <vector>

#include "import/question_import.h"
#include "import/workbook.h"
#include "quiz/question_file.h"
#include "tools/qse/question_export.h"
#include "tools/qse/question_groups.h"

namespace {

std::vector<std::vector<std::string>> cells_of(const std::string& text) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    for (char c : text) {
        if (c == '\n') rows.emplace_back(1);
        else if (c == ',')
            rows.back().emplace_back();
        else
            rows.back().back() += c;
    }
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const import_format_row& row = import_formats[data[0] % import_format_count];
    const import_format format = row.format;
    const int stage = data[0] / import_format_count % 5;
    const int times = data[1] % 4 == 0 ? 1 + data[1] : 1;
    std::string source(reinterpret_cast<const char*>(data + 2), size - 2);
    // A workbook alone: ods or xlsx.
    const bool workbook = row.books != import_books::none && row.cells == '\0';
    if (workbook && !looks_like_zip(source)) {
        std::vector<workbook_cell_problem> problems;
        source = write_workbook(row.books == import_books::ods ? workbook_kind::ods : workbook_kind::xlsx, "Questions",
                                cells_of(source), problems);
    } else if (!workbook &&
               (row.kind == import_kind::sheet || format == import_format::aiken || format == import_format::gift) &&
               times > 1 && !looks_like_zip(source)) {
        // A table keeps its first row, the names, once.
        const bool table = row.kind == import_kind::sheet;
        const size_t names = table ? source.find('\n') : 0;
        if (names == std::string::npos) return 0;
        const std::string head = source.substr(0, table ? names + 1 : 0), body = source.substr(head.size());
        source = head;
        for (int i = 0; i < times; ++i) source += body + "\n";
    }
    const import_result first = import_questions(format, source, stage);
    if (first.text.empty()) return 0;

    // The stages as reported, and as the game reads them.
    std::vector<int> reported;
    for (int s = 1; s <= 4; ++s) {
        if (first.per_stage[s] > import_stage_limit) __builtin_trap();
        if (first.per_stage[s] > 0) reported.push_back(first.per_stage[s]);
    }
    const file_groups played = read_groups(first.text, question_form::plain);
    if (played.stage_sizes != reported || !played.not_played.empty()) __builtin_trap();

    for (const auto& [e, i] : {std::pair{export_format::csv, import_format::csv}, std::pair{export_format::ods, import_format::ods},
                               std::pair{export_format::xlsx, import_format::xlsx}}) {
        const export_result sheet = export_questions(first.text, question_form::plain, e);
        if (!sheet.left_out.empty() || sheet.questions != first.imported) __builtin_trap();
        const import_result again = import_questions(i, sheet.csv, 0);
        if (again.text != first.text || import_left_something_out(again)) __builtin_trap();
    }
    return 0;
}
