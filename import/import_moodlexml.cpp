// SPDX-License-Identifier: GPL-3.0-or-later
// Moodle XML, the form a Moodle question bank is exported in by default:
// <quiz> holds <question type="..."> elements; a multiple-choice one has
// its <questiontext format="..."><text> and an <answer fraction="..."> for
// each answer, the fraction 100 for the right one, 0 or a penalty for the
// wrong ones. Categories are passed over; names and feedback have no place
// in the game; the other kinds of question are skipped with their line, and
// counted. Texts in html, moodle_auto_format and markdown become plain text.
// The XML is read by libxml2, in the encoding it declares.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <cstring>
#include <map>

#include "import/import_source.h"
#include "import/text_formats.h"

namespace {

bool is(const xmlNode* n, const char* name) {
    return n && n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

std::string attr_of(const xmlNode* n, const char* name) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    std::string out = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return out;
}

const xmlNode* child(const xmlNode* n, const char* name) {
    for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (is(c, name)) return c;
    return nullptr;
}

std::string content_of(const xmlNode* n) {
    if (!n) return "";
    xmlChar* v = xmlNodeGetContent(n);
    std::string out = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return out;
}

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// The text of an element with a format and a <text>, as a player reads it.
std::string plain_of(const xmlNode* n) {
    const std::string text = content_of(child(n, "text"));
    const std::string format = attr_of(n, "format");
    if (format == "plain_text") return trimmed(text);
    if (format == "markdown") return trimmed(markdown_as_plain(text));
    return trimmed(html_as_plain(text));  // html, moodle_auto_format, or none said
}

// The kinds of question the game cannot ask, by Moodle's names.
const char* other_kind(const std::string& type) {
    static const std::map<std::string, const char*> kinds = {
        {"truefalse", "true/false questions"},    {"shortanswer", "short-answer questions"},
        {"numerical", "numerical questions"},     {"essay", "essays"},
        {"matching", "matching questions"},       {"description", "descriptions"},
        {"multianswer", "cloze questions"},       {"calculated", "calculated questions"},
        {"calculatedsimple", "calculated questions"}, {"calculatedmulti", "calculated questions"},
        {"ddwtos", "drag-and-drop questions"},    {"ddimageortext", "drag-and-drop questions"},
        {"ddmarker", "drag-and-drop questions"},  {"gapselect", "select-missing-word questions"},
        {"randomsamatch", "random matching questions"}, {"ordering", "ordering questions"}};
    const auto k = kinds.find(type);
    return k == kinds.end() ? nullptr : k->second;
}

// Why a document is not Moodle XML, with its line: not well-formed, a
// document type declared, or some other XML.
std::string not_moodles(const xmlDoc* doc, const xmlNode* root) {
    if (!root) {
        const xmlError* e = xmlGetLastError();
        return std::to_string(e && e->line > 0 ? e->line : 1) + ": this is not well-formed XML";
    }
    return doc->intSubset ? "1: the file declares a document type, which Moodle XML never does"
                          : "1: this is XML, but not Moodle's: its questions stand in a <quiz>";
}

// A question of a kind other than multiple choice, skipped with its kind.
void skip_other_kind(source_reading& out, const std::string& where, const std::string& type) {
    const char* kind = other_kind(type);
    // "true/false questions" -> "a true/false question"
    const std::string one =
        kind ? std::string(kind).substr(0, std::strlen(kind) - 1) : "question of the kind \"" + type + "\"";
    out.skip(where, kind ? kind : "questions of other kinds",
             (std::strchr("aeiou", one[0]) ? "an " : "a ") + one + ": the game asks only multiple-choice questions");
}

// A picture, a sound or a video in the question or its answers (in the
// html, a file beside it, or Moodle 1.9's <image>): named with the
// question's line, since the question comes without it.
void note_media(source_reading& out, const xmlNode* q, const xmlNode* text, const std::string& where) {
    std::string media = media_in(content_of(child(text, "text")));
    if (media.empty() && (child(q, "image") || child(q, "image_base64") || child(text, "file"))) media = "a picture";
    for (const xmlNode* a = q->children; a && media.empty(); a = a->next)
        if (is(a, "answer")) media = media_in(content_of(child(a, "text")));
    if (!media.empty())
        out.notes.push_back("line " + where + ": the question shows " + media +
                            ", which the game cannot: it comes without; see that it reads well so");
}

// A multiple-choice question: taken when its answers are one of fraction
// 100 and three of none, else skipped with why.
void multiple_choice(source_reading& out, const xmlNode* q, const std::string& where) {
    const xmlNode* text = child(q, "questiontext");
    source_question sq;
    sq.where = where;
    sq.texts[0] = plain_of(text);
    int rights = 0, wrongs = 0, partly = 0;
    std::string right, wrong[3];
    for (const xmlNode* a = q->children; a; a = a->next) {
        if (!is(a, "answer")) continue;
        char* end = nullptr;
        const std::string f = attr_of(a, "fraction");
        const double fraction = std::strtod(f.c_str(), &end);
        const std::string answer = plain_of(a);
        if (f.empty() || *end != '\0' || (fraction > 0 && fraction < 100)) {
            ++partly;
        } else if (fraction >= 100) {
            ++rights;
            right = answer;
        } else {
            if (wrongs < 3) wrong[wrongs] = answer;
            ++wrongs;
        }
    }
    if (partly > 0)
        return out.skip(where, "questions with partly right answers",
                        "a question whose fractions make several answers right in part: the game asks only "
                        "multiple-choice questions with one right answer");
    if (rights == 0)
        return out.skip(where, "without a right answer", "none of this question's answers has the fraction 100");
    if (rights != 1 || wrongs != 3)
        return out.skip(where, "without four answers",
                        "this question has " + std::to_string(rights + wrongs) + " answers (" + std::to_string(rights) +
                            " right, " + std::to_string(wrongs) + " wrong); the game needs one right and three wrong");
    note_media(out, q, text, where);
    sq.texts[1] = right;
    for (int i = 0; i < 3; ++i) sq.texts[2 + i] = wrong[i];
    out.questions.push_back(sq);
}

}  // namespace

source_reading read_moodle_xml(const std::string& data) {
    source_reading out;
    xmlDocPtr doc = xmlReadMemory(data.data(), static_cast<int>(data.size()), "moodle.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES);
    const xmlNode* root = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!root || doc->intSubset || !is(root, "quiz")) {
        out.readable = false;
        out.unreadable = not_moodles(doc, root);
        if (doc) xmlFreeDoc(doc);
        return out;
    }
    for (const xmlNode* q = root->children; q; q = q->next) {
        if (!is(q, "question")) continue;
        const std::string type = attr_of(q, "type");
        if (type == "category") continue;
        const std::string where = std::to_string(xmlGetLineNo(q));
        ++out.found;
        if (type == "multichoice")
            multiple_choice(out, q, where);
        else
            skip_other_kind(out, where, type);
    }
    xmlFreeDoc(doc);
    return out;
}
