// SPDX-License-Identifier: GPL-3.0-or-later
// The high-score screen and the initials boxes.
#include "records/high_scores.h"

#include <cstdio>
#include <string>
#include <vector>

#include "base/identity.h"
#include "base/player_settings.h"
#include "base/quiz_list.h"
#include "graphics/bgi.h"
#include "graphics/title.h"
#include "input/commands.h"
#include "platform/host.h"
#include "records/score_file.h"
#include "records/table_place.h"

namespace {

// The x of the centre of the k-th letter in a box of that width.
int letter_centre(int width, int k) { return (width * (2 * k + 1)) / 6 + width / 18; }

// Whether, at the current size, every character the editor offers fits
// the first and the last of the three places of a box of that width.
bool initials_fit(int width) {
    for (const char* c = valid_characters; *c; ++c) {
        const char letter[2] = {*c, 0};
        const int w = textwidth(letter);
        if (letter_centre(width, 0) - w / 2 < 0 || letter_centre(width, 2) - w / 2 + w > width) return false;
    }
    return true;
}

}  // namespace

void display_initials(const char* buff, int x, int y, int width, int height, w_colours back_colour,
                      w_colours text_colour) {
    setviewport(x, y, x + width, y + height, 1);
    setcolor(text_colour);
    setfillstyle(solid_fill, back_colour);
    bar(0, 0, width, height);

    // The letters' sizes, in steps of a tenth. Across: the largest at which
    // every character the editor offers, centred at its place in the first
    // or the last third, stands whole inside the box (the places below leave
    // the last letter a ninth of the box to its right, so a letter as wide
    // as a third of the box, the old rule, would spill out of it). Down: the
    // smallest at which a "B" is nine tenths of the box high.
    int xmult = 10;
    setusercharsize(xmult + 10, 100, 100, 100);
    while (initials_fit(width)) {
        xmult += 10;
        setusercharsize(xmult + 10, 100, 100, 100);
    }
    int ymult = 10;
    setusercharsize(xmult, 100, ymult, 100);
    while (double(textheight("B")) < 0.9 * height) {
        ymult += 10;
        setusercharsize(xmult, 100, ymult, 100);
    }

    // Each letter in its own third, a little right of the third's centre and
    // above the box's middle.
    settextjustify(centre_text, centre_text);
    bool ended = false;
    for (int k = 0; k < 3; ++k) {
        if (!buff || !buff[k]) ended = true;
        if (ended) break;
        char letter[2] = {buff[k], 0};
        outtextxy(letter_centre(width, k), height / 2 - height / 5, letter);
    }
    settextjustify(left_text, top_text);
    setviewport(0, 0, getmaxx(), getmaxy(), 0);
}

namespace {

// A long quiz name would run off both sides of the line under the heading,
// centred at 45%: the line is made smaller, down to the size of the hints,
// and where that is not enough the name is cut, a letter at a time (a letter
// beyond ASCII whole) and ended with a full stop. The last kept bytes (the
// table's time) always stand whole.
void fit_under_heading(std::string& under, size_t kept) {
    const int room = 2 * (getmaxx() * 45 / 100 - 8);
    int size = 150;
    while (size > 100 && textwidth(under.c_str()) > room) {
        size -= 10;
        setusercharsize(size, 100, size, 100);
    }
    if (textwidth(under.c_str()) <= room) return;
    const std::string tail = under.substr(under.size() - kept);
    std::string name = under.substr(0, under.size() - kept);
    const auto drop_last_letter = [](std::string& text) {
        while (text.size() > 1 && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        if (!text.empty()) text.pop_back();
    };
    while (name.size() > 1 && textwidth((name + "." + tail).c_str()) > room) drop_last_letter(name);
    under = name + "." + tail;
}

// One quiz's table. The quiz's name stands under the heading when the game
// offers more than its own quiz, and a line says how to see the others'.
// With more time or none the table is the one kept apart for it, and the
// line under the heading says which.
void draw_table(const quiz_file& quiz, bool named, bool others) {
    cleardevice();
    draw_title_and_heading("High Scores");
    std::string under = named ? quiz.name : "";
    const std::string apart = table_time_words(chosen_settings.time);
    if (!apart.empty()) under = named ? under + ", " + apart : "With" + apart.substr(4);
    if (!under.empty()) {
        setusercharsize(150, 100, 150, 100);
        settextjustify(centre_text, top_text);
        setcolor(w_white);
        fit_under_heading(under, named && !apart.empty() ? apart.size() + 2 : 0);
        outtextxy(getmaxx() * 45 / 100, 53, under.c_str());
        settextjustify(left_text, top_text);
    }

    // Every entry that can be read gets a row, to the end of the file; a
    // line that is not initials and a score is passed over and costs no
    // entry below it.
    score_reader reader(where_the_table_lives(table_for_time(quiz.table, chosen_settings.time)).shown.c_str());
    score_entry entry;
    std::string words = under.empty() ? std::string("High Scores.") : "High Scores, " + under + ".";
    for (int line = 1; reader.next(entry); ++line) {
        words +=
            " " + std::to_string(line) + ": " + std::string(entry.initials) + " " + std::to_string(entry.score) + ".";
        int row_y = 50 + 30 * line;
        display_initials(entry.initials, 230, row_y, 50, 25, w_blue_grey, w_white);
        char text[20];
        std::snprintf(text, sizeof text, "%d", entry.score);
        setusercharsize(250, 100, 250, 100);
        settextjustify(right_text, top_text);
        outtextxy(360, row_y, text);  // in white, as display_initials left it
        settextjustify(left_text, top_text);
    }

    host::say(words.c_str());

    if (others) {
        setusercharsize(150, 100, 150, 100);
        settextjustify(centre_text, top_text);
        setcolor(w_white);
        outtextxy(getmaxx() / 2, getmaxy() - 80, "Left and right arrows show the other quizzes' tables.");
        settextjustify(left_text, top_text);
    }
}

}  // namespace

// The table of the quiz chosen last. Where the game offers other quizzes,
// Left and Right go through their tables in the quiz screen's order; any
// other command ends the screen. With the game's own quiz alone every
// command ends it, as it always did.
void high_scores() {
    const std::vector<quiz_file> quizzes = offered_quizzes();
    size_t at = 0;
    for (size_t i = 0; i < quizzes.size(); ++i)
        if (quizzes[i].table == chosen_quiz.table) at = i;
    const bool others = quizzes.size() > 1;
    const bool named = others || chosen_quiz.from != quiz_file::own;
    const quiz_file shown = quizzes.empty() || quizzes[at].table != chosen_quiz.table ? chosen_quiz : quizzes[at];
    draw_table(shown, named, others);
    for (;;) {
        const command com = get_command(nullptr);
        if (com == None) continue;
        if (!others || (com != Left && com != Right)) break;
        at = com == Right ? (at + 1) % quizzes.size() : (at + quizzes.size() - 1) % quizzes.size();
        draw_table(quizzes[at], named, others);
    }
    settextjustify(left_text, top_text);
}
