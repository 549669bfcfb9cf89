#include "tests/support/robot_player.h"

#include "graphics/colours.h"
#include "tests/support/scripted_host.h"
#include "platform/pc.h"
#include "tests/support/quiz_driver.h"

void robot_player::poll() {
    using namespace quiz_driver;
    const int64_t now = headless::now_us();
    if (sprite_at(310, 430) == s_strawberry) bonus_seen = true;
    if (pc::kbhit()) return;
    if (sprite_at(585, 15) == s_hand) {
        pc::push_key(turns < turns_to_play ? headless::key_return : headless::key_escape);
        idle_since = now;
        return;
    }
    const bool answers_up = sprite_at(585, 195) == s_hand && headless::pixel(10, 410) == w_red;
    if (answers_up && !answering) {
        answering = true;
        ++turns;
        if (sprite_at(560, 420) == s_pass) ++passes_offered;
        int best = 0, widest = -1;
        for (int w = 0; w < 4; ++w) {
            const int white = headless::count_colour(41, 181 + 60 * w, 505, 229 + 60 * w, w_white);
            if (white > widest) {
                widest = white;
                best = w;
            }
        }
        for (int i = 0; i < best; ++i) pc::push_extended_key(headless::key_down & 0xFF);
        pc::push_key(headless::key_return);
        idle_since = now;
        return;
    }
    if (!answers_up) answering = false;
    if (now - idle_since > 30000000) {
        pc::push_key(headless::key_escape);
        idle_since = now;
    }
}
