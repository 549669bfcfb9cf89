// SPDX-License-Identifier: GPL-3.0-or-later
// The end of every game: a score good enough for the table earns the player a
// place, with three initials typed into the editor.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/quiz_list.h"
#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "input/commands.h"
#include "platform/host.h"
#include "records/high_scores.h"
#include "records/score_file.h"
#include "records/table_place.h"

const char* const valid_characters = "*ABCDEFGHIJKLMNOPQRSTUVWXYZ .";

namespace {

const int table_size = 10;
const int num_valid = 29;

// The editor's layout: the initials box and the strip beneath it whose white
// part marks the letter being edited.
const int i_left = 220;
const int i_top = 300;
const int i_width = 180;
const int i_height = 97;
const int u_right = 400;
const int u_top = 407;
const int u_bottom = 411;

void draw_initials(const char* initials) {
    display_initials(initials, i_left, i_top, i_width, i_height, w_blue_grey, w_white);
    const std::string words = std::string("Initials: ") + initials;
    host::say(words.c_str());
}

void draw_underline(int p) {
    setfillstyle(solid_fill, w_black);
    bar(i_left, u_top, u_right, u_bottom);
    setfillstyle(solid_fill, w_white);
    bar(i_left + p * i_width / 3, u_top, i_left + (p + 1) * i_width / 3, u_bottom);
}

const char* const hint_lines[2] = {"Letter keys type a letter. Up and down arrows change it,",
                                   "left and right move. Or use a gamepad's D-pad or stick."};

int position_of(char c) {
    const char* at = std::strchr(valid_characters, c);
    return at && c ? int(at - valid_characters) : 0;
}

// The screen the entry's words are written on: cleared, whole, in large white
// letters centred on their places.
void clear_for_words() {
    flush_commands();
    cleardevice();
    setviewport(0, 0, getmaxx(), getmaxy(), 0);
    setusercharsize(200, 100, 200, 100);
    setcolor(w_white);
    settextjustify(centre_text, top_text);
}

void congratulate() {
    clear_for_words();
    outtextxy(getmaxx() / 2, 100, "Congratulations. You have achieved a high score.");
    outtextxy(getmaxx() / 2, 200, "Type your initials followed by 'return'.");
    // How the letters are had, in the free space below the editor: a
    // player who presses Return or Escape at once stores "***".
    setusercharsize(150, 100, 150, 100);
    setcolor(w_light_grey);
    outtextxy(getmaxx() / 2, 425, hint_lines[0]);
    outtextxy(getmaxx() / 2, 450, hint_lines[1]);
    setusercharsize(200, 100, 200, 100);
    setcolor(w_white);
    const std::string words = std::string(
                                  "Congratulations. You have achieved a high score. Type your initials "
                                  "followed by 'return'. ") +
                              hint_lines[0] + " " + hint_lines[1] + " Backspace erases the letter before the cursor.";
    host::say(words.c_str());
    settextjustify(left_text, top_text);
}

// A score that earned a place and will not be in the table: the screen
// says so and why, with the score, in the congratulation's own look, and
// Return goes on to the table as it stands.
void say_the_score_is_not_kept(int score, const char* why, const char* because) {
    clear_for_words();
    char line[48];
    std::snprintf(line, sizeof line, "Well done: a high score of %d.", score);
    outtextxy(getmaxx() / 2, 100, line);
    outtextxy(getmaxx() / 2, 200, why);
    outtextxy(getmaxx() / 2, 250, because);
    outtextxy(getmaxx() / 2, 350, "Press 'return' to go on.");
    settextjustify(left_text, top_text);
    const std::string words = std::string(line) + " " + why + " " + because + " Press 'return' to go on.";
    host::say(words.c_str());
    // Return or Escape (a click, the pad's A or B); the hand's pushes are no answer.
    char character = 0;
    command co = None;
    while (co != Enter && co != Exit) co = get_command(&character);
}

// The initials editor: letters typed go in at the cursor, which then moves on;
// Up and Down step through the set at the cursor; Left and Right move it;
// Backspace erases the letter before the cursor (back to the star) and moves
// the cursor there; Return or Escape ends it with the initials as shown.
void edit_initials(char* initials) {
    std::strcpy(initials, "***");
    host::letters_wanted(true);
    draw_initials(initials);
    char character = 0;
    command co = None;
    int p = 0;
    draw_underline(p);
    while (co != Enter && co != Exit) {
        co = get_command(&character);
        character = char(std::toupper(static_cast<unsigned char>(character)));
        if (character && std::strchr(valid_characters, character)) {
            initials[p] = character;
            p = (p + 1) % 3;
            draw_initials(initials);
            draw_underline(p);
        } else if (co == Up || co == Down) {
            int ptr = position_of(initials[p]);
            ptr = co == Up ? (ptr + 1) % num_valid : (ptr + num_valid - 1) % num_valid;
            initials[p] = valid_characters[ptr];
            draw_initials(initials);
        } else if (co == Right) {
            p = (p + 1) % 3;
            draw_underline(p);
        } else if (co == Left) {
            p = (p + 2) % 3;
            draw_underline(p);
        } else if (last_other_key == backspace_key) {
            p = (p + 2) % 3;
            initials[p] = valid_characters[0];
            draw_initials(initials);
            draw_underline(p);
        }
    }
    host::letters_wanted(false);
}

}  // namespace

// A table read from a file that is missing, short or damaged holds fewer than
// ten entries: the places without an entry are empty, any score earns one of
// them, and the table written back holds the entries that were read and the
// new one, never a made-up entry.
void high_score_entry(int score) {
    const table_place place = where_the_chosen_table_lives();
    score_entry table[table_size];
    int count = read_score_table(place.shown.c_str(), table, table_size);
    if (!score_qualifies(table, count, table_size, score)) return;
    // When the table cannot be written there is no point typing initials.
    if (!table_can_be_kept(place)) {
        say_the_score_is_not_kept(score, "It cannot be kept this time:", "there is nowhere to write the table.");
        high_scores();
        return;
    }

    congratulate();
    score_entry entry;
    edit_initials(entry.initials);
    entry.score = int16_t(score);

    // The table is read again just before it is written: another copy of
    // the game (a second tab of the web page, a second window) may have
    // added its own entry while these initials were typed, and it stays.
    count = read_score_table(place.shown.c_str(), table, table_size);
    const bool still_in = score_qualifies(table, count, table_size, entry.score);
    if (still_in) count = insert_score(table, count, table_size, entry);

    // Should the writing still fail (a full disk, a directory taken away
    // while the player typed), the screen says so and then shows the table
    // the file still holds. The player's own table is started with its
    // directories.
    if (!still_in) {
        say_the_score_is_not_kept(score, "Meanwhile another game raised the table,",
                                  "and this score no longer reaches it.");
    } else if ((place.players_own && !make_directories_for(place.stored, players_data_root())) ||
               !write_score_table(place.stored.c_str(), table, count)) {
        say_the_score_is_not_kept(score, "It could not be kept:", "the table could not be written.");
    }
    host::game_under_way(false);  // the entry is kept: leaving the table loses nothing
    high_scores();
}
