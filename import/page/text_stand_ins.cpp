// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the authors' import that are built on ICU, libxml2 and libzip,
// which are not built for the browser, as the page has them: encodings
// decoded by the browser's own TextDecoder, HTML's character references by
// the browser's own parser, and no workbooks or Moodle XML. (The plain-text
// rules are the tools' own, with the browser's normalisation under them:
// page/unicode_forms.cpp.)
#include <emscripten.h>

#include <cstdio>
#include <cstring>

#include "import/import_source.h"
#include "import/plain_text.h"
#include "import/source_encoding.h"
#include "import/workbook.h"

namespace {

// The bytes decoded by the browser as label says ("utf-8", "utf-16le",
// "utf-16be", "windows-1252"), into UTF-8 at out, up to size bytes; gives
// the bytes written, or -1 when they do not fit, -2 when fatal UTF-8 fails.
// (The script is no C++: clang-format leaves it as it stands.)
// clang-format off
EM_JS(int, page_decode, (const char* label, const char* bytes, int length, int fatal, char* out, int size), {
    try {
        const text = new TextDecoder(UTF8ToString(label), {fatal: fatal !== 0})
                         .decode(HEAPU8.subarray(bytes, bytes + length));
        const need = lengthBytesUTF8(text) + 1;
        if (need > size) return -1;
        return stringToUTF8(text, out, size);
    } catch (e) {
        return -2;
    }
});

// clang-format on

// The next character of UTF-8 at i, or -1 for a byte that begins none.
long next_code(const std::string& s, size_t& i) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (n < 0 || i + n >= s.size() + (n == 0 ? 1 : 0)) return -1;
    unsigned long c = n == 0 ? b : n == 1 ? (b & 0x1F) : n == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= n; ++k) {
        const unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return -1;
        c = (c << 6) | (t & 0x3F);
    }
    i += n + 1;
    return static_cast<long>(c);
}

decoded_source decoded(const std::string& bytes, const char* label, const char* said) {
    decoded_source d;
    std::string out(bytes.size() * 3 + 4, '\0');
    const int n =
        page_decode(label, bytes.data(), static_cast<int>(bytes.size()), 0, &out[0], static_cast<int>(out.size()));
    if (n < 0) {
        d.why = std::string("the text cannot be read as ") + said;
        return d;
    }
    out.resize(static_cast<size_t>(n));
    d.utf8 = out;
    d.encoding = said;
    d.ok = true;
    return d;
}

}  // namespace

const char* const source_encoding_names = "utf-8, utf-16, utf-16le, utf-16be or windows-1252";

bool known_source_encoding(const std::string& name) {
    static const char* const names[] = {"utf-8", "utf-16", "utf-16le", "utf-16be", "windows-1252", "cp1252"};
    for (const char* n : names)
        if (strcasecmp(name.c_str(), n) == 0) return true;
    return false;
}

decoded_source decode_source(const std::string& bytes, const std::string&) {
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return decoded(bytes.substr(3), "utf-8", "UTF-8 (with a byte-order mark)");
    if (bytes.compare(0, 2, "\xFF\xFE") == 0) return decoded(bytes.substr(2), "utf-16le", "UTF-16 (little-endian)");
    if (bytes.compare(0, 2, "\xFE\xFF") == 0) return decoded(bytes.substr(2), "utf-16be", "UTF-16 (big-endian)");
    // A NUL in every other byte: UTF-16 without its mark.
    if (bytes.size() >= 2) {
        size_t odd = 0, even = 0;
        for (size_t i = 0; i < bytes.size(); ++i) (i % 2 ? odd : even) += bytes[i] == '\0';
        if (odd * 2 >= bytes.size() / 2 && even == 0) return decoded(bytes, "utf-16le", "UTF-16 (little-endian)");
        if (even * 2 >= bytes.size() / 2 && odd == 0) return decoded(bytes, "utf-16be", "UTF-16 (big-endian)");
    }
    // Bytes that are not UTF-8, where no UTF-8 beyond ASCII stands: Windows-1252.
    bool wide = false, stray = false;
    for (size_t i = 0; i < bytes.size();) {
        const size_t at = i;
        const long c = next_code(bytes, i);
        if (c < 0) {
            stray = true;
            i = at + 1;
        } else if (c >= 0x80) {
            wide = true;
        }
    }
    if (stray && !wide) return decoded(bytes, "windows-1252", "Windows-1252");
    decoded_source d;
    d.utf8 = bytes;  // stray bytes in UTF-8 are named by the rows that hold them
    d.encoding = "UTF-8";
    d.ok = true;
    return d;
}

namespace {

// Each whole character reference ("&amp;", "&#233;", "&#x2019;") of the
// UTF-8 at text decoded by the browser's HTML parser, as a text area's
// content (where no tag is one), into out; the length, or -1 when it does
// not fit. A reference it does not know stays as it stands.
// clang-format off
EM_JS(int, page_decode_references, (const char* text, char* out, int size), {
    const area = document.createElement("textarea");
    const decoded = UTF8ToString(text).replace(/&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z][A-Za-z0-9]*);/g, function(ref) {
        area.innerHTML = ref;
        return area.value;
    });
    if (lengthBytesUTF8(decoded) + 1 > size) return -1;
    return stringToUTF8(decoded, out, size);
});
// clang-format on

}  // namespace

std::string decode_html_entities(const std::string& html) {
    if (html.find('&') == std::string::npos || html.find('\0') != std::string::npos) return html;
    // A reference decoded is never longer than itself with its "&" and ";"
    // but for a few of HTML's names ("&nGt;" is three characters of six bytes).
    std::string out(html.size() * 2 + 16, '\0');
    const int n = page_decode_references(html.c_str(), &out[0], static_cast<int>(out.size()));
    if (n < 0) return html;
    out.resize(static_cast<size_t>(n));
    return out;
}

bool looks_like_zip(const std::string& bytes) { return bytes.compare(0, 4, "PK\x03\x04") == 0; }

workbook_reading read_workbook(const std::string&, workbook_kind, const std::string&, sheet_feed*) {
    workbook_reading book;
    book.why = "workbooks are not read on the page: save the sheet as CSV, or tarnwick-qse install makes a quiz of it";
    return book;
}

std::string write_workbook(workbook_kind, const std::string&, const std::vector<std::vector<std::string>>&,
                           std::vector<workbook_cell_problem>&) {
    return "";
}

namespace {
source_reading moodle_xml_not_on_the_page() {
    source_reading r;
    r.readable = false;
    r.unreadable = "1: Moodle XML is not read on the page: tarnwick-qse install makes a quiz of it";
    return r;
}
}  // namespace

source_reading read_moodle_xml(const std::string&) { return moodle_xml_not_on_the_page(); }
