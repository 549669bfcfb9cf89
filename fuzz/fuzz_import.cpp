// The quiz authors' import, from any bytes in any of its formats (the first
// byte chooses which): it never crashes, and what it writes comes back
// unchanged through a spreadsheet (export, then import again).
#include <string>

#include "tools/qse/question_export.h"
#include "tools/qse/question_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const import_format formats[] = {import_format::csv, import_format::tsv, import_format::aiken,
                                            import_format::gift, import_format::opentdb};
    const import_format format = formats[data[0] % 5];
    const std::string source(reinterpret_cast<const char*>(data + 1), size - 1);
    const import_result first = import_questions(format, source, data[0] / 5 % 5);
    if (first.text.empty()) return 0;
    const export_result sheet = export_csv(first.text, question_form::plain);
    if (!sheet.left_out.empty() || sheet.questions != first.imported) __builtin_trap();
    const import_result again = import_questions(import_format::csv, sheet.csv, 0);
    if (again.text != first.text || import_left_something_out(again)) __builtin_trap();
    return 0;
}
