// SPDX-License-Identifier: GPL-3.0-or-later
// Open Trivia DB's answer to a request for questions, as JSON: a list
// "results" of questions with "type", "difficulty", "question",
// "correct_answer" and "incorrect_answers", their texts HTML-encoded. The
// difficulties easy, medium and hard are stages 1, 2 and 3; true/false
// ("boolean") questions are skipped and counted. A question is known by its
// place in the list ("result 12"), since such files are usually one line.
// The texts may be in any of the service's three encodings, told from the
// response itself, and "//" lines before the JSON are passed over.
#include <nlohmann/json.hpp>

#include <cctype>
#include <utility>
#include <vector>

#include "import/import_source.h"
#include "import/plain_text.h"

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

// How the texts of a response are encoded: Open Trivia DB's default, HTML
// character references; or, asked for with encode=url3986 or
// encode=base64, percent-encoded or base64 UTF-8.
enum class text_encoding { html, url3986, base64 };

const char* const encoding_names[] = {"HTML character references", "url3986 (percent-encoded)", "base64"};

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool percent_decoded(const std::string& s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        if (i + 2 >= s.size() || hex_value(s[i + 1]) < 0 || hex_value(s[i + 2]) < 0) return false;
        out += static_cast<char>(hex_value(s[i + 1]) * 16 + hex_value(s[i + 2]));
        i += 2;
    }
    return true;
}

bool base64_decoded(const std::string& s, std::string& out) {
    static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    out.clear();
    if (s.size() % 4 != 0) return false;
    unsigned bits = 0;
    int held = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '=') {
            if (i + 2 < s.size() || (i + 1 < s.size() && s[i + 1] != '=')) return false;
            break;
        }
        const size_t d = digits.find(s[i]);
        if (d == std::string::npos) return false;
        bits = (bits << 6) | static_cast<unsigned>(d);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out += static_cast<char>((bits >> held) & 0xFF);
        }
    }
    return true;
}

bool is_unreserved(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Every text of the results, to tell the encoding by.
void texts_of(const json& j, std::vector<const std::string*>& out) {
    if (j.is_string()) out.push_back(&j.get_ref<const std::string&>());
    else if (j.is_array() || j.is_object())
        for (const json& e : j) texts_of(e, out);
}

// The encoding the response's texts are in: base64 when every type names
// "multiple" or "boolean" so encoded; percent-encoding when no text has a
// blank and one has a "%XX"; otherwise HTML.
text_encoding encoding_of(const json& results) {
    std::vector<const std::string*> texts;
    texts_of(results, texts);
    bool base64 = !results.empty();
    for (const json& r : results) {
        const json* type = r.is_object() && r.contains("type") ? &r["type"] : nullptr;
        std::string decoded;
        base64 = base64 && type && type->is_string() && base64_decoded(type->get_ref<const std::string&>(), decoded) &&
                 (decoded == "multiple" || decoded == "boolean");
    }
    if (base64) return text_encoding::base64;
    bool escaped = false;
    for (const std::string* t : texts) {
        for (size_t i = 0; i < t->size(); ++i) {
            const char c = (*t)[i];
            if (c == '%' && i + 2 < t->size() && hex_value((*t)[i + 1]) >= 0 && hex_value((*t)[i + 2]) >= 0)
                escaped = true;
            else if (c != '%' && !is_unreserved(c))
                return text_encoding::html;
        }
    }
    return escaped ? text_encoding::url3986 : text_encoding::html;
}

text_encoding encoding = text_encoding::html;

// A text of the file decoded and its ends trimmed; false when it is not in
// the response's encoding.
bool decoded(const std::string& raw, std::string& text) {
    if (encoding == text_encoding::html) text = decode_html_entities(raw);
    else if (encoding == text_encoding::url3986 ? !percent_decoded(raw, text) : !base64_decoded(raw, text))
        return false;
    const size_t a = text.find_first_not_of(" \t\r\n");
    text = a == std::string::npos ? "" : text.substr(a, text.find_last_not_of(" \t\r\n") - a + 1);
    return true;
}

bool text_member(const json& object, const char* name, std::string& text) {
    const json* m = member(object, name);
    if (!m || !m->is_string()) return false;
    return decoded(m->get_ref<const std::string&>(), text);
}

// Where each JSON value of the file begins and ends: a teacher may save
// several responses one after another in one file, each after the "//"
// lines a JSON viewer or a saved page puts before it. What is no value
// (a stray word, a value never closed) runs to the end, for the parser to
// name.
std::vector<std::pair<size_t, size_t>> values_in(const std::string& data) {
    std::vector<std::pair<size_t, size_t>> values;
    size_t i = data.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (i < data.size()) {
        const char c = data[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (data.compare(i, 2, "//") == 0) {
            i = data.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (c != '{' && c != '[') {
            values.push_back({i, data.size()});
            break;
        }
        const size_t begin = i;
        int depth = 0;
        bool in_string = false;
        for (; i < data.size(); ++i) {
            const char d = data[i];
            if (in_string) {
                if (d == '\\')
                    ++i;
                else if (d == '"')
                    in_string = false;
            } else if (d == '"') {
                in_string = true;
            } else if (d == '{' || d == '[') {
                ++depth;
            } else if ((d == '}' || d == ']') && --depth == 0) {
                break;
            }
        }
        if (i >= data.size()) {
            values.push_back({begin, data.size()});
            break;
        }
        values.push_back({begin, ++i});
    }
    return values;
}

// The questions of one response, numbered in the file as it goes on.
void read_response(const json& doc, const std::string& prefix, source_reading& out, int& unknown_difficulty) {
    const json* results = member(doc, "results");
    const json* code = member(doc, "response_code");
    if (code && code->is_number_integer() && code->get<long>() != 0)
        out.notes.push_back(prefix + "the response_code is " + std::to_string(code->get<long>()) +
                            ", Open Trivia DB's sign that the request found no questions or was refused");
    encoding = encoding_of(*results);
    if (encoding != text_encoding::html)
        out.notes.push_back(prefix + std::string("the texts are read as ") +
                            encoding_names[static_cast<int>(encoding)] + ", as the response has them");
    for (size_t n = 0; n < results->size(); ++n) {
        const json& r = (*results)[n];
        const std::string where = prefix + "result " + std::to_string(n + 1);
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
                texts = decoded(w.get_ref<const std::string&>(), q.texts[2 + i]);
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
}

long line_at(const std::string& data, size_t at) {
    long line = 1;
    for (size_t i = 0; i < at && i < data.size(); ++i)
        if (data[i] == '\n') ++line;
    return line;
}

}  // namespace

source_reading read_opentdb(const std::string& data) {
    source_reading out;
    // Every response of the file, in turn: a value that is one, or a list
    // of them.
    std::vector<json> responses;
    for (const auto& [begin, end] : values_in(data)) {
        const std::string piece = data.substr(begin, end - begin);
        json doc = json::parse(piece, nullptr, false);
        if (doc.is_discarded()) {
            error_place place;
            json::sax_parse(piece, &place);
            out.readable = false;
            out.unreadable = std::to_string(line_at(data, begin + place.at)) + ": this is not JSON from byte " +
                             std::to_string(begin + place.at) + " on";
            return out;
        }
        if (doc.is_array() && !doc.empty() && member(doc[0], "results"))
            for (json& each : doc) responses.push_back(std::move(each));
        else
            responses.push_back(std::move(doc));
    }
    for (const json& doc : responses) {
        const json* results = member(doc, "results");
        if (!results || !results->is_array()) {
            out.readable = false;
            out.unreadable = "1: no list \"results\" of questions, as Open Trivia DB gives them";
            return out;
        }
    }
    if (responses.empty()) {
        out.readable = false;
        out.unreadable = "1: the file holds no JSON: no list \"results\" of questions, as Open Trivia DB gives them";
        return out;
    }
    int unknown_difficulty = 0;
    for (size_t i = 0; i < responses.size(); ++i) {
        const std::string prefix = responses.size() == 1 ? "" : "response " + std::to_string(i + 1) + ", ";
        read_response(responses[i], prefix, out, unknown_difficulty);
    }
    if (responses.size() > 1)
        out.notes.push_back("the file holds " + std::to_string(responses.size()) + " responses, read in turn");
    if (unknown_difficulty > 0)
        out.notes.push_back(std::to_string(unknown_difficulty) + " question" + (unknown_difficulty == 1 ? " has" : "s have") +
                            " no difficulty easy, medium or hard: put into stage 1 (or --stage)");
    return out;
}
