// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/qse/qse_commands.h"

#include <cstdio>

#include "import/question_check.h"
#include "import/tool_io.h"

void qse_note(const std::string& label, const std::string& text) {
    std::fprintf(stderr, "%s: note: %s\n", label.c_str(), text.c_str());
}

int qse_convert(const tool_syntax& syntax, bool encode, const std::string& input, const std::string& output) {
    std::string data, error;
    if (!output_clear_of_inputs(output, {input}, error)) return usage_error(syntax, error);
    if (!read_input(input, data, error)) {
        return tool_fail(syntax, error, exit_usage);
    }
    const question_text text = split_lines(data);
    for (const std::string& n : line_end_notes(text, true)) qse_note(input_label(input), n);
    // Enciphering twice is an easy slip, and the result is unreadable.
    std::string why;
    const question_form form = text.lines.empty() ? question_form::detect : detect_form(text, why);
    if (encode && form == question_form::enciphered)
        qse_note(input_label(input), "this looks enciphered already (" + why + "); encoded again, the game cannot read it");
    if (!encode && form == question_form::plain)
        qse_note(input_label(input), "this looks like plain text (" + why + "); decoding it gives nonsense");
    const question_text result = encode ? encipher_text(text) : decipher_text(text);
    if (!write_output(output, join_lines(result), error)) {
        return tool_fail(syntax, error, exit_usage);
    }
    return exit_ok;
}

int qse_check(const tool_syntax& syntax, const std::vector<std::string>& inputs, question_form form,
              const std::vector<other_quiz>& others) {
    return check_inputs(syntax, inputs, [&](const std::string& label, const std::string& data) -> int {
        qse_check_result result;
        if (!check_question_file(data, form, result))
            return tool_fail(syntax, "cannot measure text: the game's graphics did not start", exit_usage);
        for (const std::string& n : result.notes) qse_note(label, n);
        for (const qse_problem& p : result.problems) report_problem(label, p.line, p.message);
        if (result.stages > 0) {
            const std::vector<question_group> groups = read_groups(data, result.form).groups;
            // A quiz is not compared with itself where it is one of the others.
            std::vector<other_quiz> compared;
            for (const other_quiz& o : others)
                if (!same_questions(o.groups, groups)) compared.push_back(o);
            for (const qse_problem& n : answer_pattern_notes(groups, compared))
                qse_note(label + ":" + std::to_string(n.line), n.message);
        }
        return result.problems.empty() ? exit_ok : exit_problems;
    });
}
