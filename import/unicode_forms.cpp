// SPDX-License-Identifier: GPL-3.0-or-later
// Unicode normalisation and names for the plain-text rules, from ICU.
#include "import/unicode_forms.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace {

// Converts text to ICU's UTF-16, runs it through the normaliser that nfc or nfkd fetches and
// returns UTF-8; a null form or a failed call gives back the caller's fallback, so no error is
// reported.
std::string normalized(const icu::Normalizer2* form, const icu::UnicodeString& text, const std::string& otherwise) {
    UErrorCode status = U_ZERO_ERROR;
    if (!form) return otherwise;
    const icu::UnicodeString done = form->normalize(text, status);
    if (U_FAILURE(status)) return otherwise;
    std::string out;
    done.toUTF8String(out);
    return out;
}

// ICU owns this shared instance, so it must not be deleted.
const icu::Normalizer2* nfc() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* form = icu::Normalizer2::getNFCInstance(status);
    return U_FAILURE(status) ? nullptr : form;
}

const icu::Normalizer2* nfkd() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* form = icu::Normalizer2::getNFKDInstance(status);
    return U_FAILURE(status) ? nullptr : form;
}

}  // namespace

std::string composed_text(const std::string& utf8) {
    return normalized(nfc(), icu::UnicodeString::fromUTF8(utf8), utf8);
}

std::string decomposed_character(char32_t c) {
    const icu::UnicodeString one(static_cast<UChar32>(c));
    // The fallback has to be UTF-8 as well, so it is made before normalising.
    std::string itself;
    one.toUTF8String(itself);
    return normalized(nfkd(), one, itself);
}

std::string character_name(char32_t c) {
    char name[128] = "";
    UErrorCode status = U_ZERO_ERROR;
    u_charName(static_cast<UChar32>(c), U_UNICODE_CHAR_NAME, name, sizeof name, &status);
    // A name too long for the buffer counts as a failure and gives "", not a cut-off name.
    return U_FAILURE(status) ? "" : name;
}
