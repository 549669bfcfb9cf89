// SPDX-License-Identifier: GPL-3.0-or-later
// HTML's character references, looked up in libxml2's table of HTML
// entities (the page has the browser's parser for them instead).
#include <libxml/HTMLparser.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <string>

#include "import/plain_text.h"

namespace {

std::string utf8_of(UChar32 c) {
    std::string out;
    icu::UnicodeString(c).toUTF8String(out);
    return out;
}

}  // namespace

// One pass from left to right: decoded text is not scanned again, so "&amp;lt;" gives "&lt;", not
// "<".
std::string decode_html_entities(const std::string& html) {
    std::string out;
    size_t i = 0;
    while (i < html.size()) {
        const size_t amp = html.find('&', i);
        if (amp == std::string::npos) break;
        out.append(html, i, amp - i);
        i = amp + 1;
        const size_t semi = html.find(';', i);
        // "&;" has no name, and a name may run to 32 bytes at most.
        if (semi == std::string::npos || semi - i > 32 || semi == i) {
            out += '&';
            continue;
        }
        const std::string name = html.substr(i, semi - i);
        long code = -1;
        if (name[0] == '#') {
            const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
            const std::string digits = name.substr(hex ? 2 : 1);
            char* end = nullptr;
            const long n = digits.empty() ? -1 : std::strtol(digits.c_str(), &end, hex ? 16 : 10);
            // No digits leave end null, and "&#12a;" leaves it on the "a". A number too big for
            // long comes back as LONG_MAX, which the range refuses; surrogates have no UTF-8 form.
            if (end && *end == '\0' && n > 0 && n <= 0x10FFFF && !(n >= 0xD800 && n <= 0xDFFF)) code = n;
        } else if (const htmlEntityDesc* e = htmlEntityLookup(reinterpret_cast<const xmlChar*>(name.c_str()))) {
            code = static_cast<long>(e->value);
        }
        // Only the "&" is passed over, so in "a & b &lt; c", where " b &lt" is no entity, the scan
        // still reaches "&lt;".
        if (code < 0) {
            out += '&';
            continue;
        }
        out += utf8_of(static_cast<UChar32>(code));
        i = semi + 1;
    }
    // With no "&" at all, i is still 0 and this copies the whole input.
    out.append(html, i, std::string::npos);
    return out;
}
