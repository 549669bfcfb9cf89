// SPDX-License-Identifier: GPL-3.0-or-later
// The plain-text rules as the page builds them, for the browser tests to
// run their table of cases on (tests/web/plain_text.test.mjs).
#include <emscripten.h>

#include <string>

#include "import/plain_text.h"

// The rules on length bytes at text: "=CHANGED\tINVISIBLE\tPLAIN", or
// "!WHY" when refused. The answer lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* plain_text_case(const char* text, int length) {
    static std::string answer;
    const plain_text_result r = to_plain_text(std::string(text, static_cast<size_t>(length)));
    answer = r.ok ? "=" + std::to_string(r.changed) + "\t" + std::to_string(r.invisible) + "\t" + r.text : "!" + r.why;
    return answer.c_str();
}
