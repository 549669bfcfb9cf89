// SPDX-License-Identifier: GPL-3.0-or-later
// The letters and symbols the game draws are kept as written (after NFC, so
// that a letter and its combining mark become the one letter the game has);
// for the rest, the plain forms come from ICU's Latin-ASCII transliteration, with a few
// rules of our own before it: quotation marks of other languages become the
// ASCII ones rather than look-alikes (German low quotes would otherwise come
// out as two commas), invisible characters go, and compatibility forms
// (ligatures, superscripts, full-width letters) are unfolded by NFKC for a
// second pass. HTML references are looked up in libxml2's table of HTML
// entities.
#include "import/plain_text.h"

#include <libxml/HTMLparser.h>
#include <unicode/normalizer2.h>
#include <unicode/parseerr.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdio>
#include <map>
#include <memory>

#include "graphics/glyphs.h"

namespace {

const char* const plain_rules =
    "::NFC;"
    "[\\u00BF \\u00A1] > ;"  // Spanish inverted marks: the sentence keeps its own at the end
    "[\\u2028 \\u2029 \\u0085] > ' ';"                        // line and paragraph separators
    "[\\u201E \\u201F \\u00AB \\u00BB \\u2033] > '\"';"       // low and angle double quotes, double prime
    "[\\u201A \\u201B \\u2039 \\u203A \\u2032] > \\';"        // the single ones
    "\\u00B5 > u;"                                          // the micro sign, before NFKC makes it Greek
    "::Latin-ASCII;"
    "::NFKC;"
    "::Latin-ASCII;"
    "[:Mn:] > ;";  // a combining mark left without a letter to join

icu::Transliterator* plain_forms() {
    static std::unique_ptr<icu::Transliterator> made;
    static bool tried = false;
    if (!tried) {
        tried = true;
        UErrorCode status = U_ZERO_ERROR;
        UParseError where;
        made.reset(icu::Transliterator::createFromRules("tarnwick-plain", icu::UnicodeString::fromUTF8(plain_rules),
                                                        UTRANS_FORWARD, where, status));
        if (U_FAILURE(status)) made.reset();
    }
    return made.get();
}

bool printable_ascii(UChar32 c) { return c >= 32 && c < 127; }

std::string utf8_of(UChar32 c) {
    std::string out;
    icu::UnicodeString(c).toUTF8String(out);
    return out;
}

// "'α' (U+03B1 GREEK SMALL LETTER ALPHA)", or for a control character
// "control character U+0007".
std::string describe(UChar32 c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    char name[128] = "";
    UErrorCode status = U_ZERO_ERROR;
    u_charName(c, U_UNICODE_CHAR_NAME, name, sizeof name, &status);
    if (u_iscntrl(c) || U_FAILURE(status) || name[0] == '\0') return std::string("control character ") + code;
    return "'" + utf8_of(c) + "' (" + code + " " + name + ")";
}

}  // namespace

plain_text_result to_plain_text(const std::string& utf8) {
    plain_text_result r;
    // Ill-formed UTF-8 is most often a file saved in another encoding.
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    const int32_t length = static_cast<int32_t>(utf8.size());
    bool ascii = true;
    for (int32_t i = 0; i < length;) {
        const int32_t at = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "byte 0x%02X is not UTF-8 (save the file as UTF-8 text)", bytes[at]);
            r.why = buf;
            return r;
        }
        if (!printable_ascii(c)) ascii = false;
    }
    if (ascii) {
        r.text = utf8;
        r.ok = true;
        return r;
    }
    icu::Transliterator* forms = plain_forms();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (!forms || U_FAILURE(status)) {
        r.why = "the plain forms of characters cannot be looked up (ICU's transliteration did not start)";
        return r;
    }
    const icu::UnicodeString composed = nfc->normalize(icu::UnicodeString::fromUTF8(utf8), status);
    for (int32_t i = 0; i < composed.length();) {
        const UChar32 c = composed.char32At(i);
        i += U16_LENGTH(c);
        if (printable_ascii(c)) {
            r.text += static_cast<char>(c);
            continue;
        }
        if (c == '\t' || c == '\n' || c == '\r') {
            // A line break inside a field (CR LF as one) becomes one blank.
            if (c == '\r' && i < composed.length() && composed.charAt(i) == '\n') ++i;
            ++r.changed;
            r.text += ' ';
            continue;
        }
        // Invisible formatting (direction marks, zero-width characters, a
        // soft hyphen) shows nothing and goes.
        if (u_charType(c) == U_FORMAT_CHAR) {
            ++r.changed;
            ++r.invisible;
            continue;
        }
        // A letter or symbol the game draws stays as it is written.
        if (font_draws(static_cast<char32_t>(c))) {
            r.text += utf8_of(c);
            continue;
        }
        ++r.changed;
        // A space of another width is a blank.
        if (u_charType(c) == U_SPACE_SEPARATOR) {
            ++r.invisible;
            r.text += ' ';
            continue;
        }
        // Each character's plain form is looked up once.
        static std::map<UChar32, std::string> known;
        auto found = known.find(c);
        if (found == known.end()) {
            icu::UnicodeString one(c);
            forms->transliterate(one);
            std::string plain;
            one.toUTF8String(plain);
            found = known.emplace(c, plain).first;
        }
        const std::string& plain = found->second;
        for (char ch : plain)
            if (!printable_ascii(static_cast<unsigned char>(ch))) {
                r.why = describe(c) + " has no plain form the game can show";
                return r;
            }
        r.text += plain;
    }
    r.ok = true;
    return r;
}

std::string decode_html_entities(const std::string& html) {
    std::string out;
    size_t i = 0;
    while (i < html.size()) {
        const size_t amp = html.find('&', i);
        if (amp == std::string::npos) break;
        out.append(html, i, amp - i);
        i = amp + 1;
        const size_t semi = html.find(';', i);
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
            if (end && *end == '\0' && n > 0 && n <= 0x10FFFF && !(n >= 0xD800 && n <= 0xDFFF)) code = n;
        } else if (const htmlEntityDesc* e = htmlEntityLookup(reinterpret_cast<const xmlChar*>(name.c_str()))) {
            code = static_cast<long>(e->value);
        }
        if (code < 0) {
            out += '&';
            continue;
        }
        out += utf8_of(static_cast<UChar32>(code));
        i = semi + 1;
    }
    out.append(html, i, std::string::npos);
    return out;
}
