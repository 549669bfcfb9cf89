#include "tools/qse/question_export.h"

#include <csv.h>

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

}  // namespace

export_result export_csv(const std::string& data, question_form form) {
    export_result r;
    const file_groups file = read_groups(data, form);
    r.notes = file.notes;
    r.left_out = file.not_played;
    r.stages = static_cast<int>(file.stage_sizes.size());
    r.csv = std::string("question,right,wrong1,wrong2,wrong3,stage") + row_end;
    for (const question_group& q : file.groups) {
        for (const std::string& t : q.texts) r.csv += field(t) + ",";
        r.csv += std::to_string(q.stage) + row_end;
        ++r.questions;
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
