// Open Trivia DB's answer to a request for questions, as JSON: a list
// "results" of questions with "type", "difficulty", "question",
// "correct_answer" and "incorrect_answers", their texts HTML-encoded. The
// difficulties easy, medium and hard are stages 1, 2 and 3; true/false
// ("boolean") questions are skipped and counted. A question is known by its
// place in the list ("result 12"), since such files are usually one line.
#include <nlohmann/json.hpp>

#include "tools/qse/plain_text.h"
#include "tools/qse/question_import.h"

namespace {

using nlohmann::json;

// Only to learn where a file stops being JSON: nlohmann's reader tells its
// place to such a handler (it is called, not thrown).
struct error_place {
    size_t at = 0;
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(std::string&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        at = position;
        return false;
    }
};

const json* member(const json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// A text of the file, its HTML references decoded and its ends trimmed.
std::string decoded(const std::string& html) {
    const std::string text = decode_html_entities(html);
    const size_t a = text.find_first_not_of(" \t\r\n");
    return a == std::string::npos ? "" : text.substr(a, text.find_last_not_of(" \t\r\n") - a + 1);
}

bool text_member(const json& object, const char* name, std::string& text) {
    const json* m = member(object, name);
    if (!m || !m->is_string()) return false;
    text = decoded(m->get_ref<const std::string&>());
    return true;
}

}  // namespace

source_reading read_opentdb(const std::string& data) {
    source_reading out;
    const json doc = json::parse(data, nullptr, false);
    if (doc.is_discarded()) {
        error_place place;
        json::sax_parse(data, &place);
        // The line of the place, for an editor.
        long line = 1;
        for (size_t i = 0; i < place.at && i < data.size(); ++i)
            if (data[i] == '\n') ++line;
        out.readable = false;
        out.unreadable = std::to_string(line) + ": this is not JSON from byte " + std::to_string(place.at) + " on";
        return out;
    }
    const json* results = member(doc, "results");
    if (!results || !results->is_array()) {
        out.readable = false;
        out.unreadable = "1: no list \"results\" of questions, as Open Trivia DB gives them";
        return out;
    }
    const json* code = member(doc, "response_code");
    if (code && code->is_number_integer() && code->get<long>() != 0)
        out.notes.push_back("the response_code is " + std::to_string(code->get<long>()) +
                            ", Open Trivia DB's sign that the request found no questions or was refused");
    int unknown_difficulty = 0;
    for (size_t n = 0; n < results->size(); ++n) {
        const json& r = (*results)[n];
        const std::string where = "result " + std::to_string(n + 1);
        ++out.found;
        std::string type, difficulty;
        text_member(r, "type", type);
        if (type == "boolean") {
            out.skip(where, "true/false questions", "a true/false question: the game asks only multiple-choice questions");
            continue;
        }
        source_question q;
        q.where = where;
        const json* wrong = member(r, "incorrect_answers");
        if (!text_member(r, "question", q.texts[0]) || !text_member(r, "correct_answer", q.texts[1]) || !wrong ||
            !wrong->is_array()) {
            out.skip(where, "not in Open Trivia DB's form",
                     "this is not a question as Open Trivia DB gives them (\"question\", \"correct_answer\", "
                     "\"incorrect_answers\")");
            continue;
        }
        if (wrong->size() != 3) {
            out.skip(where, "without four answers",
                     "this question has " + std::to_string(wrong->size()) + " incorrect answer" +
                         (wrong->size() == 1 ? "" : "s") + "; the game needs three");
            continue;
        }
        bool texts = true;
        for (size_t i = 0; i < 3 && texts; ++i) {
            const json& w = (*wrong)[i];
            if (w.is_string()) {
                q.texts[2 + i] = decoded(w.get_ref<const std::string&>());
            } else if (w.is_number()) {
                q.texts[2 + i] = w.dump();
            } else {
                texts = false;
            }
        }
        if (!texts) {
            out.skip(where, "not in Open Trivia DB's form", "an incorrect answer is not a text");
            continue;
        }
        text_member(r, "difficulty", difficulty);
        if (difficulty == "easy") q.stage = 1;
        else if (difficulty == "medium") q.stage = 2;
        else if (difficulty == "hard") q.stage = 3;
        else
            ++unknown_difficulty;
        out.questions.push_back(q);
    }
    if (unknown_difficulty > 0)
        out.notes.push_back(std::to_string(unknown_difficulty) + " question" + (unknown_difficulty == 1 ? " has" : "s have") +
                            " no difficulty easy, medium or hard: put into stage 1 (or --stage)");
    return out;
}
