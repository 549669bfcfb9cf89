// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the two formats that hold a sheet's cells:
//   .ods:  content.xml, table:table (by table:name) > table:table-row >
//          table:table-cell, each cell's text:p paragraphs being what it shows;
//          rows and cells repeated by number-rows-repeated and
//          number-columns-repeated.
//   .xlsx: xl/workbook.xml names the sheets, xl/_rels/workbook.xml.rels where
//          each is kept; a sheet's sheetData > row > c cells hold shared
//          strings (xl/sharedStrings.xml), inline strings, formula results or
//          numbers, the last shown by their number format (xl/styles.xml).
#include "import/workbook.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlreader.h>
#include <unicode/utf8.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>

namespace {

constexpr zip_uint64_t largest_part = 128u << 20;  // a sheet of 100,000 questions is half of this unpacked
constexpr size_t most_rows = 1048576;              // as many as the spreadsheet programs have
constexpr size_t most_columns = 16384;

// ---- The archive --------------------------------------------------------------

struct archive {
    zip_t* z = nullptr;
    ~archive() {
        if (z) zip_discard(z);
    }
    bool open(const std::string& bytes, std::string& why) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (source) {
            z = zip_open_from_source(source, ZIP_RDONLY, &error);
            if (!z) zip_source_free(source);
        }
        if (!z) why = std::string("it is not a readable zip archive, as a workbook is (") + zip_error_strerror(&error) + ")";
        zip_error_fini(&error);
        return z != nullptr;
    }
    bool has(const std::string& name) const { return zip_name_locate(z, name.c_str(), 0) >= 0; }
    bool read(const std::string& name, std::string& out, std::string& why) const {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(z, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            why = "it has no " + name;
            return false;
        }
        if (st.size > largest_part) {
            why = name + " would unpack to " + std::to_string(st.size) + " bytes, more than any sheet needs";
            return false;
        }
        zip_file_t* f = zip_fopen(z, name.c_str(), 0);
        if (!f) {
            why = name + " cannot be unpacked";
            return false;
        }
        out.assign(static_cast<size_t>(st.size), '\0');
        const zip_int64_t got = out.empty() ? 0 : zip_fread(f, &out[0], st.size);
        zip_fclose(f);
        if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
            why = name + " cannot be unpacked (the archive is damaged)";
            return false;
        }
        return true;
    }
};

// ---- XML ------------------------------------------------------------------------

struct xml_doc {
    xmlDocPtr doc = nullptr;
    ~xml_doc() {
        if (doc) xmlFreeDoc(doc);
    }
    // No network, no DTD loading, no entity substitution, no messages on
    // the terminal; a document type declaration is no part of either format.
    bool parse(const std::string& text, const std::string& name, std::string& why) {
        doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), name.c_str(), nullptr,
                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!doc || !xmlDocGetRootElement(doc)) {
            why = name + " is not well-formed XML";
            return false;
        }
        if (doc->intSubset) {
            why = name + " declares a document type, which no workbook does";
            return false;
        }
        return true;
    }
    xmlNode* root() const { return xmlDocGetRootElement(doc); }
};

// A large part (a sheet's rows, the shared strings) read a piece at a time:
// each element it hands on is expanded alone and freed once passed, so that
// a sheet of 100,000 rows never stands in memory as one tree of nodes (which
// took some 250 times the workbook's size). The same guards as xml_doc.
// The part is unpacked as it is read, never whole.
struct unpacking {
    zip_file_t* f = nullptr;
    zip_uint64_t left = 0;  // what the archive says is still to come: no more is taken
};

int unpack_some(void* context, char* buffer, int length) {
    unpacking* u = static_cast<unpacking*>(context);
    const zip_uint64_t want = std::min<zip_uint64_t>(static_cast<zip_uint64_t>(length), u->left);
    if (want == 0) return 0;
    const zip_int64_t got = zip_fread(u->f, buffer, want);
    if (got < 0) return -1;
    u->left -= static_cast<zip_uint64_t>(got);
    return static_cast<int>(got);
}

int unpacked(void* context) {
    unpacking* u = static_cast<unpacking*>(context);
    if (u->f) zip_fclose(u->f);
    u->f = nullptr;
    return 0;
}

struct xml_stream {
    xmlTextReaderPtr reader = nullptr;
    std::string name;
    unpacking from;
    ~xml_stream() {
        if (reader) xmlFreeTextReader(reader);
        unpacked(&from);
    }
    bool open(const archive& zip, const std::string& part, std::string& why) {
        name = part;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip.z, part.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            why = "it has no " + part;
            return false;
        }
        if (st.size > largest_part) {
            why = part + " would unpack to " + std::to_string(st.size) + " bytes, more than any sheet needs";
            return false;
        }
        from.f = zip_fopen(zip.z, part.c_str(), 0);
        from.left = st.size;
        if (!from.f) {
            why = part + " cannot be unpacked";
            return false;
        }
        // (The reader closes the part through unpacked, also when it fails.)
        reader = xmlReaderForIO(unpack_some, unpacked, &from, part.c_str(), nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!reader) why = part + " is not well-formed XML";
        return reader != nullptr;
    }
    // Moves on to the next node, or past the present one's subtree with
    // skip: 1 on a node, 0 at the end, -1 for XML that is not well-formed
    // or declares a document type.
    int next(bool skip, std::string& why) {
        const int got = skip ? xmlTextReaderNext(reader) : xmlTextReaderRead(reader);
        if (got == 1 && xmlTextReaderNodeType(reader) == XML_READER_TYPE_DOCUMENT_TYPE) {
            why = name + " declares a document type, which no workbook does";
            return -1;
        }
        if (got < 0) why = name + " is not well-formed XML";
        return got;
    }
    bool element(const char* local) const {
        if (xmlTextReaderNodeType(reader) != XML_READER_TYPE_ELEMENT) return false;
        const xmlChar* n = xmlTextReaderConstLocalName(reader);
        return n && std::strcmp(reinterpret_cast<const char*>(n), local) == 0;
    }
    bool end_of(int depth) const {
        return xmlTextReaderNodeType(reader) == XML_READER_TYPE_END_ELEMENT && xmlTextReaderDepth(reader) == depth;
    }
    int depth() const { return xmlTextReaderDepth(reader); }
    bool empty() const { return xmlTextReaderIsEmptyElement(reader) == 1; }
    // The present element with all within it, as a tree of its own.
    const xmlNode* expanded() const { return xmlTextReaderExpand(reader); }
    // The present element's attribute of this local name, whatever its namespace.
    std::string attribute(const char* local) {
        std::string value;
        for (int more = xmlTextReaderMoveToFirstAttribute(reader); more == 1;
             more = xmlTextReaderMoveToNextAttribute(reader)) {
            const xmlChar* n = xmlTextReaderConstLocalName(reader);
            if (n && std::strcmp(reinterpret_cast<const char*>(n), local) == 0) {
                const xmlChar* v = xmlTextReaderConstValue(reader);
                value = v ? reinterpret_cast<const char*>(v) : "";
                break;
            }
        }
        xmlTextReaderMoveToElement(reader);
        return value;
    }
};

bool is(const xmlNode* n, const char* name) {
    return n && n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

// An attribute by its local name, whatever its namespace.
bool attr(const xmlNode* n, const char* name, std::string& value) {
    for (const xmlAttr* a = n->properties; a; a = a->next)
        if (std::strcmp(reinterpret_cast<const char*>(a->name), name) == 0) {
            value.clear();
            for (const xmlNode* c = a->children; c; c = c->next)
                if (c->content) value += reinterpret_cast<const char*>(c->content);
            return true;
        }
    return false;
}

std::string attr_or(const xmlNode* n, const char* name, const std::string& otherwise) {
    std::string v;
    return attr(n, name, v) ? v : otherwise;
}

// A repeat count: 1 when missing or not a number, never more than limit.
size_t count_of(const xmlNode* n, const char* name, size_t limit) {
    std::string v;
    if (!attr(n, name, v)) return 1;
    char* end = nullptr;
    const unsigned long long c = std::strtoull(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || c == 0) return 1;
    return static_cast<size_t>(std::min<unsigned long long>(c, limit));
}

const char* text_of(const xmlNode* n) { return n->content ? reinterpret_cast<const char*>(n->content) : ""; }

// All the text below n, as XML has it.
void all_text(const xmlNode* n, std::string& out, const char* skip = nullptr) {
    for (const xmlNode* c = n->children; c; c = c->next) {
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) out += text_of(c);
        else if (c->type == XML_ELEMENT_NODE && !(skip && is(c, skip)))
            all_text(c, out, skip);
    }
}

void drop_trailing_empty(std::vector<std::string>& cells) {
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
}

void keep(workbook_reading& r, sheet_row&& row) {
    if (r.feed)
        feed_row(*r.feed, std::move(row));
    else
        r.rows.rows.push_back(std::move(row));
}

// ---- OpenDocument -----------------------------------------------------------

// What a paragraph of a cell shows: its text, text:s as blanks, tabs, line
// breaks; comments (office:annotation) are no part of it.
void ods_paragraph(const xmlNode* n, std::string& out) {
    for (const xmlNode* c = n->children; c; c = c->next) {
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) out += text_of(c);
        if (c->type != XML_ELEMENT_NODE) continue;
        if (is(c, "s")) out.append(count_of(c, "c", 1000), ' ');
        else if (is(c, "tab"))
            out += '\t';
        else if (is(c, "line-break"))
            out += '\n';
        else if (!is(c, "annotation") && !is(c, "note") && !is(c, "bookmark-start"))
            ods_paragraph(c, out);
    }
}

std::string ods_cell(const xmlNode* cell) {
    std::string text;
    bool paragraphs = false;
    for (const xmlNode* c = cell->children; c; c = c->next)
        if (is(c, "p") || is(c, "h")) {
            if (paragraphs) text += '\n';
            paragraphs = true;
            ods_paragraph(c, text);
        }
    if (!paragraphs) {
        // A cell may keep its value without the paragraph that shows it.
        std::string v;
        if (attr(cell, "string-value", v) || attr(cell, "value", v) || attr(cell, "date-value", v) ||
            attr(cell, "time-value", v) || attr(cell, "boolean-value", v))
            text = v;
    }
    return text;
}

struct ods_rows {
    workbook_reading& r;
    size_t next_row = 0;  // from 0
    bool full = false;
    void row(const xmlNode* n) {
        std::vector<std::string> cells;
        size_t pending_empty = 0;  // empty cells kept back: most rows end in a run of them
        for (const xmlNode* c = n->children; c; c = c->next) {
            if (!is(c, "table-cell") && !is(c, "covered-table-cell")) continue;
            const size_t repeat = count_of(c, "number-columns-repeated", most_columns);
            const std::string text = ods_cell(c);
            if (text.empty()) {
                pending_empty += repeat;
                continue;
            }
            for (size_t k = 0; k < pending_empty + repeat && cells.size() < most_columns; ++k)
                cells.push_back(k < pending_empty ? std::string() : text);
            pending_empty = 0;
        }
        const size_t repeat = count_of(n, "number-rows-repeated", most_rows);
        if (cells.empty()) {
            next_row += repeat;
            return;
        }
        for (size_t k = 0; k < repeat; ++k) {
            if (next_row >= most_rows) {
                full = true;
                return;
            }
            keep(r, {static_cast<long>(++next_row), cells, ""});
        }
    }
};

bool read_ods(const archive& zip, const std::string& name, workbook_reading& r) {
    xml_stream in;
    if (!in.open(zip, "content.xml", r.why)) return false;
    // The sheets are the tables right within office:spreadsheet; the rows of
    // the one chosen are read one at a time, at any depth within it (in
    // groups of rows, header rows), and the others passed over whole.
    ods_rows rows{r};
    int spreadsheet_depth = -1, table_depth = -1;
    bool chosen = false;
    int got = in.next(false, r.why);
    while (got == 1) {
        if (in.element("spreadsheet") && spreadsheet_depth < 0) spreadsheet_depth = in.depth();
        if (table_depth < 0 && in.element("table") && spreadsheet_depth >= 0 && in.depth() == spreadsheet_depth + 1) {
            r.names.push_back(in.attribute("name"));
            if (!chosen && (name.empty() || r.names.back() == name)) {
                chosen = true;
                r.sheet_name = r.names.back();
                if (!in.empty()) table_depth = in.depth();
                got = in.next(false, r.why);
            } else {
                got = in.next(true, r.why);
            }
            continue;
        }
        if (table_depth >= 0 && in.end_of(table_depth)) table_depth = -1;
        if (table_depth >= 0 && in.element("table-row")) {
            const xmlNode* row = in.expanded();
            if (!row) {
                r.why = "content.xml is not well-formed XML";
                return false;
            }
            if (!rows.full) rows.row(row);
            got = in.next(true, r.why);
            continue;
        }
        got = in.next(false, r.why);
    }
    if (got < 0) return false;
    if (!chosen) return false;
    if (rows.full) r.notes.push_back("the sheet has more rows than a spreadsheet holds: those past row 1048576 are left out");
    return true;
}

// ---- Office Open XML --------------------------------------------------------------

// "C12" -> column 2 (from 0); -1 when there are no letters.
long column_of(const std::string& ref) {
    long c = 0;
    size_t i = 0;
    for (; i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i])); ++i) {
        c = c * 26 + (std::toupper(static_cast<unsigned char>(ref[i])) - 'A' + 1);
        if (c > static_cast<long>(most_columns)) return static_cast<long>(most_columns);
    }
    return i == 0 ? -1 : c - 1;
}

struct number_format {
    bool date = false, time = false, percent = false, grouped = false, text = false, twelve_hours = false;
    bool seconds = true;  // a time shows its seconds ("hh:mm:ss", not "hh:mm")
    int decimals = -1;    // -1: as many as the number needs (General)
    int integer_digits = 1;
    std::string before, after;    // what the code shows round the number: "$", " kg", a currency's sign
    int exponent_digits = 0;      // powers of ten ("0.00E+00"): the exponent's least digits; 0 none
    int fraction_digits = 0;      // a fraction ("# ?/?"): the denominator's most digits; 0 none
    bool fraction_whole = false;  // the fraction has a whole part before it ("# ?/?", not "?/?")
};

// What a format code ("#,##0.00", "000", "0%", "dd/mm/yyyy", "@") asks
// for, as far as telling the shown text goes. Quoted and bracketed parts
// are no part of the digits; the first section is the one for the number.
number_format format_of_code(const std::string& whole) {
    number_format f;
    const std::string code = whole.substr(0, whole.find(';'));
    std::string plain;
    // Literal text round the number: quoted, escaped with a backslash, a
    // currency's "[$$-409]", or a sign such as $ standing as it is.
    auto literal = [&](const std::string& text) {
        (plain.find_first_of("0#?") == std::string::npos ? f.before : f.after) += text;
    };
    for (size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '"') {
            const size_t end = code.find('"', i + 1);
            if (end == std::string::npos) break;
            literal(code.substr(i + 1, end - i - 1));
            i = end;
        } else if (code[i] == '[') {
            const size_t end = code.find(']', i);
            if (end == std::string::npos) break;
            const std::string inside = code.substr(i + 1, end - i - 1);
            if (!inside.empty() && std::strchr("hHmMsS", inside[0])) f.time = true;  // [h]:mm elapsed time
            if (inside.size() > 1 && inside[0] == '$') literal(inside.substr(1, inside.find('-') - 1));
            i = end;
        } else if (code[i] == '\\') {
            if (i + 1 < code.size()) literal(std::string(1, code[i + 1]));
            ++i;
        } else if (code[i] == '_' || code[i] == '*') {
            ++i;
        } else if ((std::strchr("$-+()", code[i]) && !(i > 0 && std::strchr("Ee", code[i - 1]))) ||
                   (code[i] == ' ' && plain.find('/') == std::string::npos && code.find('/') == std::string::npos)) {
            literal(std::string(1, code[i]));
        } else {
            plain += code[i];
        }
    }
    if (plain == "@") {
        f.text = true;
        return f;
    }
    if (plain.find("AM/PM") != std::string::npos || plain.find("am/pm") != std::string::npos) {
        f.twelve_hours = true;
        plain.erase(plain.find("/PM") != std::string::npos ? plain.find("AM/PM") : plain.find("am/pm"), 5);
    }
    if (plain.find_first_of("yYdD") != std::string::npos) f.date = true;
    if (plain.find_first_of("hHsS") != std::string::npos) f.time = true;
    f.seconds = plain.find_first_of("sS") != std::string::npos || plain.find_first_of("hH") == std::string::npos;
    if (f.date && plain.find_first_of("hH") == std::string::npos) f.time = false;
    if (plain.find_first_of("mM") != std::string::npos && !f.date && !f.time) f.date = true;  // "mmm" alone
    if (f.date || f.time) return f;
    if (plain.find("General") != std::string::npos || plain.find("general") != std::string::npos) return f;
    // A fraction: "# ?/?", "# ??/??", "?/?".
    const size_t slash = plain.find('/');
    if (slash != std::string::npos && plain.find('?') != std::string::npos) {
        f.fraction_whole = plain.find_first_of("#0") < plain.find(' ');
        for (size_t i = slash + 1; i < plain.size() && (plain[i] == '?' || plain[i] == '#' || plain[i] == '0'); ++i)
            ++f.fraction_digits;
        f.decimals = 0;
        return f;
    }
    // Powers of ten: "0.00E+00".
    const size_t e = plain.find_first_of("Ee");
    if (e != std::string::npos && e + 1 < plain.size() && (plain[e + 1] == '+' || plain[e + 1] == '-')) {
        for (size_t i = e + 2; i < plain.size() && plain[i] == '0'; ++i) ++f.exponent_digits;
        if (f.exponent_digits == 0) f.exponent_digits = 1;
        plain.erase(e);
    }
    const size_t point = plain.find('.');
    const std::string whole_part = plain.substr(0, point);
    if (whole_part.find('0') == std::string::npos && whole_part.find('#') == std::string::npos &&
        (point == std::string::npos))
        return f;  // no digits asked for at all
    f.percent = plain.find('%') != std::string::npos;
    f.grouped = whole_part.find(',') != std::string::npos;
    f.integer_digits = 0;
    for (char c : whole_part) f.integer_digits += c == '0';
    f.decimals = 0;
    if (point != std::string::npos)
        for (size_t i = point + 1; i < plain.size() && (plain[i] == '0' || plain[i] == '#'); ++i) ++f.decimals;
    return f;
}

number_format builtin_format(int id) {
    switch (id) {
        case 1: return format_of_code("0");
        case 2: return format_of_code("0.00");
        case 3: return format_of_code("#,##0");
        case 4: return format_of_code("#,##0.00");
        case 9: return format_of_code("0%");
        case 10: return format_of_code("0.00%");
        case 14: case 15: case 16: case 17: case 22: return format_of_code("yyyy-mm-dd");
        case 18: case 19: case 20: case 21: case 45: case 46: case 47: return format_of_code("hh:mm:ss");
        case 49: return format_of_code("@");
        default: return number_format();
    }
}

std::string general_number(double v) {
    if (std::isnan(v) || std::isinf(v)) return "#NUM!";
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    // The shortest form that reads back as the same number, of 15 digits at
    // most as the spreadsheets show it (1/3 saved as 0.33333333333333331
    // shows 0.333333333333333).
    char buf[40];
    for (int digits = 1; digits <= 15; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

std::string grouped(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out += digits[i];
        if ((n - 1 - i) % 3 == 0 && i + 1 < n) out += ',';
    }
    return out;
}

// A serial date of the 1900 system (or 1904) as "yyyy-mm-dd", "hh:mm:ss" or both.
std::string date_text(double v, const number_format& f, bool date1904) {
    const double days = std::floor(v);
    long seconds = std::lround((v - days) * 86400.0);
    long day_count = static_cast<long>(days) + (seconds >= 86400 ? 1 : 0);
    seconds %= 86400;
    char buf[64] = "";
    std::string out;
    if (f.date || !f.time) {
        // Day 60 of the 1900 system is a 29 February that never was.
        const long from_1970 = date1904 ? day_count - 24107 : day_count - (day_count > 59 ? 25569 : 25568);
        const std::time_t t = static_cast<std::time_t>(from_1970) * 86400;
        std::tm tm{};
        if (gmtime_r(&t, &tm)) std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
        out = buf;
    }
    if (f.time) {
        const long hours = seconds / 3600;
        if (f.twelve_hours)
            std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld %s", hours % 12 == 0 ? 12 : hours % 12, seconds / 60 % 60,
                          seconds % 60, hours < 12 ? "AM" : "PM");
        else if (f.seconds)
            std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", hours, seconds / 60 % 60, seconds % 60);
        else
            std::snprintf(buf, sizeof buf, "%02ld:%02ld", hours, seconds / 60 % 60);
        out += (out.empty() ? "" : " ") + std::string(buf);
    }
    return out;
}

// A number as a fraction of a denominator of at most f.fraction_digits
// digits, the nearest one; a whole part before it where the code has one
// (" 1/2" for a half: the whole part's place kept blank, as shown).
std::string fraction_text(double v, const number_format& f) {
    const bool negative = v < 0;
    v = std::fabs(v);
    long whole = f.fraction_whole ? static_cast<long>(std::floor(v)) : 0;
    const double rest = v - static_cast<double>(whole);
    long most = 1;
    for (int i = 0; i < f.fraction_digits; ++i) most *= 10;
    --most;
    long best_n = 0, best_d = 1;
    double best = 2;
    for (long d = 1; d <= most; ++d) {
        const long n = std::lround(rest * static_cast<double>(d));
        const double off = std::fabs(rest - static_cast<double>(n) / static_cast<double>(d));
        if (off < best - 1e-12) best = off, best_n = n, best_d = d;
    }
    if (best_n == best_d && f.fraction_whole) ++whole, best_n = 0;
    const std::string sign = negative ? "-" : "";
    if (best_n == 0) return sign + std::to_string(whole);
    const std::string part = std::to_string(best_n) + "/" + std::to_string(best_d);
    if (!f.fraction_whole) return sign + part;
    return whole == 0 ? " " + sign + part : sign + std::to_string(whole) + " " + part;
}

std::string shown_number(const std::string& value, const number_format& f, bool date1904, bool& as_date) {
    char* end = nullptr;
    double v = std::strtod(value.c_str(), &end);
    as_date = false;
    if (value.empty() || *end != '\0') return value;
    if (f.text || f.decimals < 0) {
        if (f.date || f.time) {
            as_date = true;
            return date_text(v, f, date1904);
        }
        return general_number(v);
    }
    if (f.percent) v *= 100;
    if (f.fraction_digits > 0) return f.before + fraction_text(v, f) + f.after;
    if (f.exponent_digits > 0) {
        // "1.23E+07": the digits of the number's first place, the power of ten.
        char out[64];
        std::snprintf(out, sizeof out, "%.*E", f.decimals, v);
        std::string s = out;
        const size_t e = s.find('E');
        std::string exponent = s.substr(e + 2);
        while (exponent.size() > static_cast<size_t>(f.exponent_digits) && exponent[0] == '0') exponent.erase(0, 1);
        return f.before + s.substr(0, e + 2) + exponent + f.after;
    }
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", f.decimals, std::fabs(v));
    std::string digits = buf, fraction;
    const size_t point = digits.find('.');
    if (point != std::string::npos) {
        fraction = digits.substr(point);
        digits.erase(point);
    }
    if (digits == "0" && f.integer_digits == 0) digits.clear();
    while (static_cast<int>(digits.size()) < f.integer_digits) digits.insert(0, "0");
    if (f.grouped) digits = grouped(digits);
    const bool negative = v < 0 && (digits + fraction).find_first_not_of("0.,") != std::string::npos;
    return (negative ? "-" : "") + f.before + digits + fraction + (f.percent ? "%" : "") + f.after;
}

struct xlsx_parts {
    std::vector<std::string> shared;     // the shared strings
    std::vector<number_format> formats;  // by cell style (cellXfs)
    bool date1904 = false;
};

bool read_shared(const archive& zip, xlsx_parts& parts, std::string& why) {
    if (!zip.has("xl/sharedStrings.xml")) return true;
    xml_stream in;
    if (!in.open(zip, "xl/sharedStrings.xml", why)) return false;
    int got = in.next(false, why);
    while (got == 1) {
        if (in.element("si") && in.depth() == 1) {
            const xmlNode* si = in.expanded();
            if (!si) {
                why = "xl/sharedStrings.xml is not well-formed XML";
                return false;
            }
            std::string s;
            all_text(si, s, "rPh");  // phonetic runs are no part of what the cell shows
            parts.shared.push_back(std::move(s));
            got = in.next(true, why);
            continue;
        }
        got = in.next(false, why);
    }
    return got == 0;
}

bool read_styles(const archive& zip, xlsx_parts& parts, std::string& why) {
    if (!zip.has("xl/styles.xml")) return true;
    std::string text;
    xml_doc doc;
    if (!zip.read("xl/styles.xml", text, why) || !doc.parse(text, "xl/styles.xml", why)) return false;
    std::map<int, std::string> codes;
    for (const xmlNode* n = doc.root()->children; n; n = n->next) {
        if (is(n, "numFmts"))
            for (const xmlNode* f = n->children; f; f = f->next)
                if (is(f, "numFmt")) codes[std::atoi(attr_or(f, "numFmtId", "0").c_str())] = attr_or(f, "formatCode", "");
    }
    for (const xmlNode* n = doc.root()->children; n; n = n->next) {
        if (!is(n, "cellXfs")) continue;
        for (const xmlNode* xf = n->children; xf; xf = xf->next) {
            if (!is(xf, "xf")) continue;
            const int id = std::atoi(attr_or(xf, "numFmtId", "0").c_str());
            const auto custom = codes.find(id);
            parts.formats.push_back(custom != codes.end() ? format_of_code(custom->second) : builtin_format(id));
        }
    }
    return true;
}

// Where the workbook keeps the sheet its relationship names.
std::string part_path(const std::string& target) {
    if (!target.empty() && target[0] == '/') return target.substr(1);
    std::string path = "xl/" + target;
    for (size_t up; (up = path.find("/../")) != std::string::npos;) {
        const size_t before = path.rfind('/', up == 0 ? 0 : up - 1);
        path.erase(before == std::string::npos ? 0 : before + 1, up + 4 - (before == std::string::npos ? 0 : before + 1));
    }
    return path;
}

// Which sheet of the workbook is read, and the part it is kept in: false
// when there is none of that name (r.why empty) or the workbook is damaged.
bool xlsx_sheet_part(const archive& zip, const std::string& name, workbook_reading& r, xlsx_parts& parts,
                     std::string& path) {
    std::string text;
    xml_doc book, rels;
    if (!zip.read("xl/workbook.xml", text, r.why) || !book.parse(text, "xl/workbook.xml", r.why)) return false;
    if (!zip.read("xl/_rels/workbook.xml.rels", text, r.why) || !rels.parse(text, "xl/_rels/workbook.xml.rels", r.why))
        return false;
    std::string chosen_id;
    for (const xmlNode* n = book.root()->children; n; n = n->next) {
        if (is(n, "workbookPr")) parts.date1904 = attr_or(n, "date1904", "0") == "1" || attr_or(n, "date1904", "") == "true";
        if (!is(n, "sheets")) continue;
        for (const xmlNode* s = n->children; s; s = s->next) {
            if (!is(s, "sheet")) continue;
            r.names.push_back(attr_or(s, "name", ""));
            if (chosen_id.empty() && (name.empty() || r.names.back() == name)) {
                chosen_id = attr_or(s, "id", "");
                r.sheet_name = r.names.back();
            }
        }
    }
    if (chosen_id.empty()) return false;
    std::string target;
    for (const xmlNode* n = rels.root()->children; n; n = n->next)
        if (is(n, "Relationship") && attr_or(n, "Id", "") == chosen_id) target = attr_or(n, "Target", "");
    if (target.empty()) {
        r.why = "xl/_rels/workbook.xml.rels does not say where the sheet \"" + r.sheet_name + "\" is kept";
        return false;
    }
    path = part_path(target);
    return true;
}

// The cells of a sheet's rows as they show, and what the author should
// hear of them: dates, and formulas a program wrote without working out.
struct xlsx_cells {
    const xlsx_parts& parts;
    long dates = 0, first_date_row = 0, unworked = 0, first_unworked = 0;

    // What the cell c of row shows.
    std::string shown(const xmlNode* c, long row) {
        const std::string type = attr_or(c, "t", "n");
        std::string value, text;
        bool has_value = false, has_formula = false;
        for (const xmlNode* v = c->children; v; v = v->next) {
            if (is(v, "f")) has_formula = true;
            if (is(v, "v")) {
                all_text(v, value);
                has_value = true;
            } else if (is(v, "is")) {
                all_text(v, text, "rPh");
            }
        }
        if (type == "s") {
            const long i = std::atol(value.c_str());
            if (has_value && i >= 0 && static_cast<size_t>(i) < parts.shared.size())
                text = parts.shared[static_cast<size_t>(i)];
        } else if (type == "str" || type == "e") {
            text = value;
        } else if (type == "b") {
            text = value == "1" ? "TRUE" : "FALSE";
        } else if (type != "inlineStr" && has_value) {
            const size_t style = static_cast<size_t>(std::atol(attr_or(c, "s", "0").c_str()));
            const number_format f = style < parts.formats.size() ? parts.formats[style] : number_format();
            bool as_date = false;
            text = shown_number(value, f, parts.date1904, as_date);
            if (as_date && dates++ == 0) first_date_row = row;
        }
        // A formula a program wrote without working it out: the cell
        // shows nothing until a spreadsheet saves it again.
        if (has_formula && !has_value && type != "inlineStr" && unworked++ == 0) first_unworked = row;
        return text;
    }

    // The cells of a row, each in the column its reference names.
    std::vector<std::string> row_cells(const xmlNode* row, long number) {
        std::vector<std::string> cells;
        for (const xmlNode* c = row->children; c; c = c->next) {
            if (!is(c, "c")) continue;
            long column = column_of(attr_or(c, "r", ""));
            if (column < 0) column = static_cast<long>(cells.size());
            if (column >= static_cast<long>(most_columns)) continue;
            std::string text = shown(c, number);
            if (text.empty()) continue;
            if (cells.size() <= static_cast<size_t>(column)) cells.resize(static_cast<size_t>(column) + 1);
            cells[static_cast<size_t>(column)] = std::move(text);
        }
        drop_trailing_empty(cells);
        return cells;
    }

    void notes(std::vector<std::string>& out) const {
        if (unworked > 0)
            out.push_back(std::to_string(unworked) + " cell" + (unworked == 1 ? " holds" : "s hold") +
                          " a formula with no value saved (the first in row " + std::to_string(first_unworked) +
                          "), read as empty: the program that wrote the workbook did not work it out; open it in "
                          "LibreOffice or Excel and save it again");
        if (dates > 0)
            out.push_back(std::to_string(dates) + " cell" + (dates == 1 ? " holds" : "s hold") +
                          " a date or a time (the first in row " + std::to_string(first_date_row) +
                          "), read as year-month-day and the time as its format shows it; if it was typed as text, "
                          "format the cells as text and type it again");
    }
};

bool read_xlsx(const archive& zip, const std::string& name, workbook_reading& r) {
    xlsx_parts parts;
    std::string path;
    if (!xlsx_sheet_part(zip, name, r, parts, path)) return false;
    if (!read_shared(zip, parts, r.why) || !read_styles(zip, parts, r.why)) return false;
    xml_stream sheet_in;
    if (!sheet_in.open(zip, path, r.why)) return false;
    xlsx_cells cells{parts};
    long next_row = 0;
    // The rows of sheetData, one at a time.
    int got = sheet_in.next(false, r.why);
    while (got == 1) {
        if (!sheet_in.element("row") || sheet_in.depth() != 2) {
            got = sheet_in.next(false, r.why);
            continue;
        }
        const xmlNode* row = sheet_in.expanded();
        if (!row) {
            r.why = path + " is not well-formed XML";
            return false;
        }
        if (row->parent && is(row->parent, "sheetData")) {
            const long number = std::atol(attr_or(row, "r", std::to_string(next_row + 1)).c_str());
            next_row = number > next_row && number <= static_cast<long>(most_rows) ? number : next_row + 1;
            if (next_row > static_cast<long>(most_rows)) break;
            std::vector<std::string> shown = cells.row_cells(row, next_row);
            if (!shown.empty()) keep(r, {next_row, std::move(shown), ""});
        }
        // Past the row, which the reader frees: on the node after it.
        got = sheet_in.next(true, r.why);
    }
    if (got < 0) return false;
    cells.notes(r.notes);
    return true;
}

// ---- Writing ---------------------------------------------------------------------------

// Text for XML: the five special characters escaped; what XML 1.0 cannot
// carry (control characters, bytes that are not UTF-8) made U+FFFD and said.
std::string xml_text(const std::string& s, std::string& problem) {
    std::string out;
    const auto* b = reinterpret_cast<const uint8_t*>(s.data());
    const int32_t length = static_cast<int32_t>(s.size());
    for (int32_t i = 0; i < length;) {
        const int32_t at = i;
        UChar32 c;
        U8_NEXT(b, i, length, c);
        if (c < 0 || (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF) {
            char what[64];
            std::snprintf(what, sizeof what, c < 0 ? "byte 0x%02X, which is not UTF-8," : "control character 0x%02X",
                          b[at]);
            if (problem.empty()) problem = std::string("the ") + what + " is written as U+FFFD, the replacement character";
            out += "\xEF\xBF\xBD";
            continue;
        }
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out.append(s, static_cast<size_t>(at), static_cast<size_t>(i - at));
        }
    }
    return out;
}

// A paragraph of an OpenDocument cell: runs of blanks, a blank at the start
// and tabs spelt out, since the format folds white space.
std::string ods_paragraph_of(const std::string& escaped) {
    std::string out;
    for (size_t i = 0; i < escaped.size();) {
        if (escaped[i] == '\t') {
            out += "<text:tab/>";
            ++i;
        } else if (escaped[i] == ' ') {
            size_t n = 0;
            while (i + n < escaped.size() && escaped[i + n] == ' ') ++n;
            const bool keep_first = i > 0;
            if (keep_first) out += ' ';
            const size_t rest = n - (keep_first ? 1 : 0);
            if (rest == 1) out += "<text:s/>";
            else if (rest > 1)
                out += "<text:s text:c=\"" + std::to_string(rest) + "\"/>";
            i += n;
        } else {
            out += escaped[i++];
        }
    }
    return out;
}

std::string ods_cell_of(const std::string& escaped) {
    std::string out = "<table:table-cell table:style-name=\"text\" office:value-type=\"string\">";
    size_t from = 0;
    while (true) {
        const size_t line = escaped.find('\n', from);
        out += "<text:p>" + ods_paragraph_of(escaped.substr(from, line - from)) + "</text:p>";
        if (line == std::string::npos) break;
        from = line + 1;
    }
    return out + "</table:table-cell>";
}

std::string column_name(size_t c) {
    std::string name;
    for (size_t n = c + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

bool add_part(zip_t* z, const char* name, const std::string& data, bool stored) {
    zip_source_t* source = zip_source_buffer(z, data.data(), data.size(), 0);
    if (!source) return false;
    const zip_int64_t index = zip_file_add(z, name, source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    zip_set_file_compression(z, static_cast<zip_uint64_t>(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    // Fixed times, so that the same quiz always gives the same bytes.
    zip_file_set_mtime(z, static_cast<zip_uint64_t>(index), 315532800 + 86400, 0);
    return true;
}

// The parts, in order, zipped in memory.
std::string zipped(const std::vector<std::pair<const char*, std::string>>& parts, bool first_stored) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    std::string out;
    if (!buffer) return out;
    zip_source_keep(buffer);
    zip_t* z = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!z) {
        zip_source_free(buffer);
        zip_source_free(buffer);
        return out;
    }
    bool ok = true;
    for (size_t i = 0; i < parts.size() && ok; ++i) ok = add_part(z, parts[i].first, parts[i].second, first_stored && i == 0);
    if (!ok || zip_close(z) != 0) {
        zip_discard(z);  // a failed close leaves the archive open
        zip_source_free(buffer);
        zip_error_fini(&error);
        return out;
    }
    zip_stat_t st;
    if (zip_source_stat(buffer, &st) == 0 && zip_source_open(buffer) == 0) {
        out.resize(static_cast<size_t>(st.size));
        const zip_int64_t got = out.empty() ? 0 : zip_source_read(buffer, &out[0], st.size);
        if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) out.clear();
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
}

const char* const xml_head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

std::string ods_of(const std::string& name, const std::vector<std::vector<std::string>>& rows,
                   std::vector<workbook_cell_problem>& problems, size_t columns) {
    std::string body;
    for (size_t r = 0; r < rows.size(); ++r) {
        body += "<table:table-row>";
        for (size_t c = 0; c < rows[r].size(); ++c) {
            std::string problem;
            body += ods_cell_of(xml_text(rows[r][c], problem));
            if (!problem.empty()) problems.push_back({r, c, problem});
        }
        body += "</table:table-row>\n";
    }
    std::string sheet_problem;
    const std::string content =
        std::string(xml_head) +
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
        "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" office:version=\"1.2\">\n"
        "<office:automatic-styles>"
        "<number:text-style style:name=\"as-text\"><number:text-content/></number:text-style>"
        "<style:style style:name=\"text\" style:family=\"table-cell\" style:data-style-name=\"as-text\"/>"
        "<style:style style:name=\"wide\" style:family=\"table-column\">"
        "<style:table-column-properties style:column-width=\"6cm\"/></style:style>"
        "</office:automatic-styles>\n"
        "<office:body><office:spreadsheet>\n"
        "<table:table table:name=\"" + xml_text(name, sheet_problem) + "\">"
        "<table:table-column table:style-name=\"wide\" table:default-cell-style-name=\"text\" "
        "table:number-columns-repeated=\"" + std::to_string(std::max<size_t>(columns, 1)) + "\"/>\n" +
        body + "</table:table>\n</office:spreadsheet></office:body></office:document-content>\n";
    const std::string manifest =
        std::string(xml_head) +
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">\n"
        " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n"
        " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
        "</manifest:manifest>\n";
    return zipped({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                   {"META-INF/manifest.xml", manifest},
                   {"content.xml", content}},
                  true);
}

std::string xlsx_of(const std::string& name, const std::vector<std::vector<std::string>>& rows,
                    std::vector<workbook_cell_problem>& problems, size_t columns) {
    std::string body;
    for (size_t r = 0; r < rows.size(); ++r) {
        body += "<row r=\"" + std::to_string(r + 1) + "\">";
        for (size_t c = 0; c < rows[r].size(); ++c) {
            std::string problem;
            const std::string text = xml_text(rows[r][c], problem);
            if (!problem.empty()) problems.push_back({r, c, problem});
            body += "<c r=\"" + column_name(c) + std::to_string(r + 1) + "\" s=\"1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" +
                    text + "</t></is></c>";
        }
        body += "</row>\n";
    }
    std::string sheet_problem;
    const std::string sheet =
        std::string(xml_head) +
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<cols><col min=\"1\" max=\"" + std::to_string(std::max<size_t>(columns, 1)) +
        "\" width=\"40\" style=\"1\" customWidth=\"1\"/></cols>\n<sheetData>\n" + body + "</sheetData></worksheet>\n";
    const std::string styles =
        std::string(xml_head) +
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
        "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
        "</styleSheet>\n";
    const std::string book =
        std::string(xml_head) +
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"" + xml_text(name, sheet_problem) + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>\n";
    const std::string book_rels =
        std::string(xml_head) +
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
        "Target=\"styles.xml\"/></Relationships>\n";
    const std::string rels =
        std::string(xml_head) +
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/></Relationships>\n";
    const std::string types =
        std::string(xml_head) +
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></Types>\n";
    return zipped({{"[Content_Types].xml", types},
                   {"_rels/.rels", rels},
                   {"xl/workbook.xml", book},
                   {"xl/_rels/workbook.xml.rels", book_rels},
                   {"xl/styles.xml", styles},
                   {"xl/worksheets/sheet1.xml", sheet}},
                  false);
}

}  // namespace

bool looks_like_zip(const std::string& bytes) { return bytes.compare(0, 4, "PK\x03\x04") == 0; }

workbook_reading read_workbook(const std::string& bytes, workbook_kind kind, const std::string& name,
                               sheet_feed* feed) {
    workbook_reading r;
    r.feed = feed;
    r.rows.kind = "the sheet";
    if (feed) feed->held.kind = r.rows.kind;
    archive zip;
    const char* format = kind == workbook_kind::ods ? "an OpenDocument spreadsheet (.ods)" : "an Excel workbook (.xlsx)";
    if (!zip.open(bytes, r.why)) {
        r.why = std::string("this is not ") + format + ": " + r.why;
        return r;
    }
    const bool ods = zip.has("content.xml"), xlsx = zip.has("xl/workbook.xml");
    if (kind == workbook_kind::ods && !ods) {
        r.why = std::string("this is not ") + format + (xlsx ? ": it is an Excel workbook (import xlsx reads it)" : "");
        return r;
    }
    if (kind == workbook_kind::xlsx && !xlsx) {
        r.why = std::string("this is not ") + format + (ods ? ": it is an OpenDocument spreadsheet (import ods reads it)" : "");
        return r;
    }
    const bool found = kind == workbook_kind::ods ? read_ods(zip, name, r) : read_xlsx(zip, name, r);
    if (!found && r.why.empty()) {
        std::string list;
        for (size_t i = 0; i < r.names.size(); ++i) list += (i ? ", \"" : "\"") + r.names[i] + "\"";
        r.why = r.names.empty() ? "the workbook has no sheet"
                                : "the workbook has no sheet \"" + name + "\"; its sheets are " + list;
    }
    r.ok = found;
    return r;
}

std::string write_workbook(workbook_kind kind, const std::string& sheet_name,
                           const std::vector<std::vector<std::string>>& rows,
                           std::vector<workbook_cell_problem>& problems) {
    size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    return kind == workbook_kind::ods ? ods_of(sheet_name, rows, problems, columns)
                                      : xlsx_of(sheet_name, rows, problems, columns);
}
