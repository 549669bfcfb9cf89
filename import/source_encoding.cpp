// SPDX-License-Identifier: GPL-3.0-or-later
// The encodings are converted by ICU's converters.
#include "import/source_encoding.h"

#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cctype>

// Turns the bytes of a source into UTF-8. decode_source is the way in: it looks at the byte-order
// marks and the lower-cased name, then hands the bytes to utf16 or converted, or keeps them as
// UTF-8. Both UTF-16 and Windows-1252 end in converted, where ICU does the work. The guesses from
// content, looks_utf16 and look_at_utf8, run only when no name was given. A failure comes back in
// ok and why, and no state is kept between calls.
const char* const source_encoding_names = "utf-8, utf-16, utf-16le, utf-16be or windows-1252";

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Bytes shorter than n compare as unequal, so an empty or one-byte source needs no check of its
// own.
bool starts(const std::string& bytes, const char* prefix, size_t n) { return bytes.compare(0, n, prefix, n) == 0; }

// What UTF-8 the bytes hold: whether all of it is well formed, and whether
// any well-formed character beyond ASCII stands in it.
void look_at_utf8(const std::string& bytes, bool& well_formed, bool& beyond_ascii) {
    well_formed = true;
    beyond_ascii = false;
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
    const int32_t length = static_cast<int32_t>(bytes.size());
    // U8_NEXT moves i itself, past a character or an ill-formed sequence, for which c is negative.
    // The loop goes on after a bad one, since a good character beyond ASCII may still follow.
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(b, i, length, c);
        if (c < 0) well_formed = false;
        else if (c >= 0x80)
            beyond_ascii = true;
    }
}

decoded_source converted(const std::string& bytes, const char* converter, const char* said) {
    decoded_source out;
    out.encoding = said;
    const icu::UnicodeString text(bytes.data(), static_cast<int32_t>(bytes.size()), converter);
    if (text.isBogus()) {
        out.why = std::string("the text cannot be read as ") + said;
        return out;
    }
    text.toUTF8String(out.utf8);
    out.ok = true;
    return out;
}

decoded_source utf16(const std::string& bytes, bool little, bool bom) {
    if (bytes.size() % 2 != 0) {
        decoded_source out;
        out.encoding = little ? "UTF-16 (little-endian)" : "UTF-16 (big-endian)";
        out.why = "the file has an odd number of bytes, which UTF-16 cannot have";
        return out;
    }
    // With the byte order in its name the converter keeps a byte-order mark as a character, so the
    // mark is cut off first.
    return converted(bytes.substr(bom ? 2 : 0), little ? "UTF-16LE" : "UTF-16BE",
                     little ? "UTF-16 (little-endian)" : "UTF-16 (big-endian)");
}

// No byte-order mark: a NUL in every other byte of the start is UTF-16's
// ASCII, the NUL standing after (little-endian) or before (big-endian).
bool looks_utf16(const std::string& bytes, bool& little) {
    // Clearing the lowest bit keeps whole pairs only: 7 bytes give 6.
    const size_t n = std::min<size_t>(bytes.size() & ~size_t(1), 200);
    if (n < 4) return false;
    size_t even = 0, odd = 0;
    for (size_t i = 0; i < n; ++i)
        if (bytes[i] == '\0') (i % 2 ? odd : even)++;
    little = odd > even;
    // At least a quarter of the bytes looked at must be NUL, all on one side: of 200 bytes, 50.
    // "Hi" as 48 00 69 00 has two at odd places, so it is little-endian.
    return std::max(even, odd) * 4 >= n && std::min(even, odd) == 0;
}

}  // namespace

bool known_source_encoding(const std::string& name) {
    const std::string n = lower(name);
    return n == "utf-8" || n == "utf8" || n == "utf-16" || n == "utf-16le" || n == "utf-16be" ||
           n == "windows-1252" || n == "cp1252";
}

decoded_source decode_source(const std::string& bytes, const std::string& name) {
    const std::string n = lower(name);
    const bool utf8_bom = starts(bytes, "\xEF\xBB\xBF", 3);
    const bool le_bom = starts(bytes, "\xFF\xFE", 2), be_bom = starts(bytes, "\xFE\xFF", 2);
    // "utf-16" asked for without a mark is read as little-endian.
    if (n == "utf-16" || (n.empty() && (le_bom || be_bom))) return utf16(bytes, !be_bom, le_bom || be_bom);
    if (n == "utf-16le") return utf16(bytes, true, le_bom);
    if (n == "utf-16be") return utf16(bytes, false, be_bom);
    if (n == "windows-1252" || n == "cp1252") return converted(bytes, "windows-1252", "Windows-1252");
    bool little = true;
    if (n.empty() && !utf8_bom && looks_utf16(bytes, little)) return utf16(bytes, little, false);
    decoded_source out;
    out.ok = true;
    out.utf8 = bytes.substr(utf8_bom ? 3 : 0);
    out.encoding = utf8_bom ? "UTF-8 (with a byte-order mark)" : "UTF-8";
    if (!n.empty()) return out;  // UTF-8 as asked: bytes that are not are named by the readers
    bool well_formed, beyond_ascii;
    look_at_utf8(out.utf8, well_formed, beyond_ascii);
    // "caf" and a lone E9 becomes "café" here; one well-formed C3 A9 elsewhere in the text would
    // keep it UTF-8.
    if (!well_formed && !beyond_ascii && !utf8_bom) return converted(bytes, "windows-1252", "Windows-1252");
    return out;
}
