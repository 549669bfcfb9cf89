// SPDX-License-Identifier: GPL-3.0-or-later
// The opening: the logo, and the row of faces turning into fruits that any
// command skips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/colours.h"
#include "tests/support/scripted_host.h"
#include "tests/support/faults.h"
#include "tests/support/scenario.h"

namespace {

// What the row shows: one letter a column, 0 to 4 the faces face0 to face4,
// S, P, B and A the strawberry, plum, banana and pineapple, '.' nothing.
std::string row() {
    std::string s;
    for (int x = 175; x <= 475; x += 100) {
        const int c = headless::pixel(x, 408);
        bool face = false;
        for (int i = 0; i < 5; ++i)
            if (c == test_colour::face[i]) {
                s += char('0' + i);
                face = true;
            }
        if (face) continue;
        switch (c) {
            case test_colour::strawberry: s += 'S'; break;
            case test_colour::plum: s += 'P'; break;
            case test_colour::banana: s += 'B'; break;
            case test_colour::pineapple: s += 'A'; break;
            case 0: s += '.'; break;
            default: s += '?';
        }
    }
    return s;
}

// Follows the opening poll by poll: the row's changes, when the full row
// stood and when it went, the pictures made in between, and whether the
// front menu came after it.
struct opening_watch {
    std::vector<std::string> changes;
    int64_t first_face_us = -1, full_us = -1, gone_us = -1;
    long first_face_allocations = 0, gone_allocations = 0;
    bool tone_during_opening = false;
    bool logo_at_end = false;
    bool menu_seen = false;

    void attach(scenario& s) {
        s.every_poll([this] {
            if (gone_us >= 0) {
                menu_seen = menu_seen || square_is(310, 125, test_colour::hand);
                return;
            }
            std::string now = row();
            for (const auto& t : headless::speaker_log) tone_during_opening |= t.frequency != 0;
            if (changes.empty() || changes.back() != now) changes.push_back(now);
            if (now == "0..." && first_face_us < 0) {
                first_face_us = headless::now_us();
                first_face_allocations = headless::allocations();
            }
            if (now == "SPBA" && full_us < 0) full_us = headless::now_us();
            if (now == "...." && first_face_us >= 0) {
                gone_us = headless::now_us();
                gone_allocations = headless::allocations();
                logo_at_end = headless::pixel(378, 166) == w_blue;  // on the logo's ring
            }
        });
    }
};

TEST(opening, without_input_the_row_turns_into_the_four_fruits_stays_two_seconds_and_goes) {
    scenario s;
    s.test_sprites();
    opening_watch w;
    w.attach(s);
    headless::key_at(15000000, headless::key_escape);
    EXPECT_EQ(s.run(), 0);
    std::string changes;
    for (auto& c : w.changes) changes += c + " ";
    // Each column shows the five faces in turn, then its fruit.
    EXPECT_EQ(changes,
              ".... 0... 1... 2... 3... 4... S... S0.. S1.. S2.. S3.. S4.. SP.. SP0. SP1. SP2. SP3. SP4. SPB. "
              "SPB0 SPB1 SPB2 SPB3 SPB4 SPBA .... ");
    // The pineapple's own 300 ms step, then the whole row for 2 seconds.
    EXPECT_GE(w.gone_us - w.full_us, 250000 + 1950000);
    EXPECT_LE(w.gone_us - w.full_us, 340000 + 2060000);
    // Each of the 24 steps waits about 300 ms.
    EXPECT_GE(w.full_us - w.first_face_us, 23 * 250000);
    EXPECT_LE(w.full_us - w.first_face_us, 23 * 340000);
    EXPECT_EQ(w.gone_allocations - w.first_face_allocations, 23);  // every face and fruit after the first face
    EXPECT_TRUE(w.logo_at_end);
    EXPECT_FALSE(w.tone_during_opening);
    EXPECT_TRUE(w.menu_seen);
}

TEST(opening, a_command_in_the_first_column_leaves_only_the_strawberry_and_no_pause) {
    const struct {
        const char* what;
        std::function<void()> script;
    } commands[] = {
        {"Return", [] { headless::key_at(100000, headless::key_return); }},
        {"Escape", [] { headless::key_at(100000, headless::key_escape); }},
        {"an arrow", [] { headless::key_at(100000, headless::key_down); }},
        {"the left button", [] { headless::mouse_press_at(100000, 0); }},
        {"the right button", [] { headless::mouse_press_at(100000, 1); }},
        {"a mouse move",
         [] {
             for (int64_t t = 0; t < 1000000; t += 5000) headless::mouse_move_at(t, 3, 0);
         }},
    };
    for (const auto& c : commands) {
        // Each run in a process of its own, so that the game starts afresh.
        EXPECT_EXIT(
            {
                scenario s;
                s.test_sprites();
                headless::set_mouse(true);
                opening_watch w;
                w.attach(s);
                c.script();
                headless::key_at(3000000, headless::key_escape);
                int result = s.run();
                std::string changes;
                for (auto& ch : w.changes) changes += ch + " ";
                // The rest of the first column and its strawberry came and went
                // between two polls: five more pictures, and nothing of the
                // other columns.
                bool ok = result == 0 && changes == ".... 0... .... " &&
                          w.gone_allocations - w.first_face_allocations == 5 &&
                          w.gone_us - w.first_face_us < 500000 && !w.tone_during_opening && w.menu_seen;
                if (!ok)
                    std::fprintf(stderr, "result %d, changes %s, pictures %ld, time %lld, menu %d\n", result,
                                 changes.c_str(), w.gone_allocations - w.first_face_allocations,
                                 (long long)(w.gone_us - w.first_face_us), int(w.menu_seen));
                std::exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << c.what;
    }
}

TEST(opening, letters_and_the_space_bar_do_not_skip_it) {
    scenario s;
    s.test_sprites();
    opening_watch w;
    w.attach(s);
    headless::text_at(100000, "a");
    headless::text_at(500000, " ");
    headless::text_at(2500000, "Q");
    headless::key_at(15000000, headless::key_escape);
    EXPECT_EQ(s.run(), 0);
    EXPECT_GE(w.full_us, 0);
    EXPECT_EQ(w.changes.back(), "....");
    EXPECT_TRUE(w.menu_seen);
}

}  // namespace
