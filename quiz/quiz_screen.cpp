// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz screen, in the look of the front menu: the names end at one line
// with the hand beside them, six to a page.
#include "quiz/quiz_screen.h"

#include <new>
#include <vector>

#include "assets/alloc.h"
#include "base/quiz_list.h"
#include "graphics/bgi.h"
#include "graphics/bitmap.h"
#include "graphics/colours.h"
#include "graphics/title.h"
#include "input/commands.h"
#include "input/selector.h"
#include "platform/host.h"
#include "quiz/quiz_load.h"

namespace {

const int names_right = 420;  // where the names end
const int first_top = 80;     // the first line's top
const int gap = 50;
const int per_page = 6;
const int narrowest = 100;  // the smallest size, in hundredths, a long name shrinks to
const int message_top = 432;

int pages_of(int count) { return (count + per_page - 1) / per_page; }

// A name at the menu's size, or smaller where it would not fit left of the
// line the names end at; cut where even the smallest does not.
int draw_name(const std::string& name, int y) {
    const int room = names_right - 10;
    int size = 220;
    setusercharsize(size, 100, size, 100);
    while (size > narrowest && textwidth(name.c_str()) > room) {
        size -= 10;
        setusercharsize(size, 100, size, 100);
    }
    // Cut a letter at a time, a letter beyond ASCII whole (all the bytes of
    // its UTF-8), the last one left a full stop.
    const auto drop_last_letter = [](std::string& text) {
        while (text.size() > 1 && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        text.pop_back();
    };
    std::string shown = name;
    while (shown.size() > 1 && textwidth(shown.c_str()) > room) {
        drop_last_letter(shown);
        if (shown.empty()) break;
        drop_last_letter(shown);
        shown += '.';
    }
    outtextxy(names_right, y, shown.c_str());
    return names_right - textwidth(shown.c_str());
}

// Returns where the widest name begins, for the lines' places.
int draw_page(const std::vector<quiz_file>& quizzes, int page) {
    setviewport(0, 0, getmaxx(), getmaxy(), 0);
    clearviewport();
    draw_title_and_heading("Choose a Quiz");

    setcolor(w_white);
    settextjustify(right_text, top_text);
    const int first = page * per_page;
    int names_left = names_right;
    std::string words = "Choose a Quiz.";
    for (int i = first; i < first + per_page && i < static_cast<int>(quizzes.size()); ++i) {
        const int left = draw_name(quizzes[i].name, first_top + gap * (i - first));
        if (left < names_left) names_left = left;
        words += " " + quizzes[i].name + ".";
    }

    const int pages = pages_of(static_cast<int>(quizzes.size()));
    setusercharsize(150, 100, 150, 100);
    if (pages > 1) {
        setcolor(w_light_grey);
        const std::string where = "Page " + std::to_string(page + 1) + " of " + std::to_string(pages);
        outtextxy(getmaxx() - 10, 30, where.c_str());
        words += " " + where + ".";
    }
    setcolor(w_white);
    settextjustify(centre_text, top_text);
    outtextxy(getmaxx() / 2, getmaxy() - 80,
              pages > 1 ? "Up and down arrows move, left and right turn the page, return plays."
                        : "Use up and down arrows to move, return to play and escape to go back.");
    settextjustify(left_text, top_text);
    host::say(words.c_str());
    return names_left;
}

// Clears the line under the instruction and writes text there, in as many
// lines as it needs at the font's own size.
void say(const std::string& text) {
    setfillstyle(solid_fill, w_black);
    bar(0, message_top, getmaxx(), getmaxy());
    setusercharsize(100, 100, 100, 100);
    setcolor(w_yellow);
    settextjustify(centre_text, top_text);
    const int room = getmaxx() - 20;
    std::string line, rest = text;
    int y = message_top;
    while (!rest.empty() && y + textheight("Ag") <= getmaxy()) {
        // As many words as fit; a word too long for a line is cut.
        size_t end = 0;
        for (;;) {
            size_t next = rest.find(' ', end + 1);
            if (next == std::string::npos) next = rest.size();
            if (end > 0 && textwidth(rest.substr(0, next).c_str()) > room) break;
            end = next;
            if (end == rest.size()) break;
        }
        line = rest.substr(0, end);
        while (line.size() > 1 && textwidth(line.c_str()) > room) line.pop_back();
        outtextxy(getmaxx() / 2, y, line.c_str());
        rest = end < rest.size() ? rest.substr(end + 1) : "";
        y += textheight("Ag") + 2;
    }
    settextjustify(left_text, top_text);
    host::say(text.c_str());
}

std::string problem_text(const quiz_file& quiz, const quiz_problem& p) {
    std::string where = p.line > 0 ? " (line " + std::to_string(p.line) + ")" : "";
    return "\"" + quiz.name + "\" cannot be played" + where + ": " + p.message;
}

}  // namespace

bool choose_quiz(std::string& enciphered) {
    enciphered.clear();
    const std::vector<quiz_file> quizzes = offered_quizzes();
    const int count = static_cast<int>(quizzes.size());
    quiz_problem problem;
    if (count == 0) return true;  // no quiz at all: the game plays no stage, as ever
    if (count == 1 && quizzes[0].from == quiz_file::own) {
        chosen_quiz = quizzes[0];
        return true;
    }
    if (count == 1 && load_quiz(quizzes[0].path, enciphered, problem)) {
        chosen_quiz = quizzes[0];
        return true;
    }

    // The hand starts on the quiz chosen last.
    int at = 0;
    for (int i = 0; i < count; ++i)
        if (quizzes[i].path == chosen_quiz.path) at = i;
    int page = -1;
    selector* hand = nullptr;
    const char* words[per_page] = {};
    bool chosen = false;
    command com = None;
    // A quiz given alone that cannot be played is said so at once.
    std::string pending = count == 1 ? problem_text(quizzes[0], problem) : "";
    while (!chosen && com != Exit) {
        if (at / per_page != page) {
            delete hand;
            hand = nullptr;
            page = at / per_page;
            const int names_left = draw_page(quizzes, page);
            const int lines = count - page * per_page < per_page ? count - page * per_page : per_page;
            hand = new (std::nothrow) selector(names_right + 10, first_top + 15, gap, lines);
            check_alloc(hand);
            // Each line is the band from its name to the hand, one gap tall.
            hand->place_lines(names_left, first_top, names_right + 10 + sprite_size - 1, first_top + gap - 1);
            for (int i = 0; i < lines; ++i) words[i] = quizzes[page * per_page + i].name.c_str();
            hand->words = words;
        }
        if (!pending.empty()) say(pending);
        pending.clear();
        hand->point_at(at % per_page + 1);
        com = None;
        while (com == None) {
            com = get_command(nullptr);
            // A pointer may have taken the hand to another line.
            at = page * per_page + hand->selection() - 1;
            if (com == Up)
                at = (at + 1) % count;
            else if (com == Down)
                at = (at + count - 1) % count;
            else if (com == Right && pages_of(count) > 1)
                at = ((page + 1) % pages_of(count)) * per_page;
            else if (com == Left && pages_of(count) > 1)
                at = ((page + pages_of(count) - 1) % pages_of(count)) * per_page;
            else if (com != Enter && com != Exit)
                com = None;
        }
        if (com != Enter) continue;
        if (quizzes[at].from == quiz_file::own || load_quiz(quizzes[at].path, enciphered, problem)) {
            chosen_quiz = quizzes[at];
            chosen = true;
        } else {
            enciphered.clear();
            say(problem_text(quizzes[at], problem));
        }
    }
    delete hand;  // its hand goes with it
    return chosen;
}
