// SPDX-License-Identifier: GPL-3.0-or-later
// Gamepads: their rules as pure functions, and SDL's virtual joystick
// played into the real host on SDL's offscreen video driver, through the
// game's own commands and its initials editor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/bgi.h"
#include "graphics/screen.h"
#include "input/commands.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "platform/sdl/gamepad_map.h"
#include "platform/sdl/sdl_parts.h"
#include "records/high_scores.h"

namespace {

using sdl_pad::pad_direction;
constexpr pad_direction none = pad_direction::none, up = pad_direction::up, down = pad_direction::down,
                        left = pad_direction::left, right = pad_direction::right;

// ---- The rules ----

TEST(gamepad_rules, buttons_give_return_escape_or_the_arrows_and_nothing_else) {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const SDL_GameControllerButton button = SDL_GameControllerButton(b);
        int key = 0;
        pad_direction d = none;
        switch (button) {
            case SDL_CONTROLLER_BUTTON_A:
            case SDL_CONTROLLER_BUTTON_START: key = 13; break;
            case SDL_CONTROLLER_BUTTON_B:
            case SDL_CONTROLLER_BUTTON_BACK: key = 27; break;
            case SDL_CONTROLLER_BUTTON_DPAD_UP: d = up; break;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN: d = down; break;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT: d = left; break;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: d = right; break;
            default: break;
        }
        EXPECT_EQ(sdl_pad::button_key(button), key) << SDL_GameControllerGetStringForButton(button);
        EXPECT_EQ(gamepad::button_scan(sdl_pad::pad_button_of(button)), button == SDL_CONTROLLER_BUTTON_Y ? 60 : 0)
            << SDL_GameControllerGetStringForButton(button);
        EXPECT_EQ(sdl_pad::button_direction(button), d) << SDL_GameControllerGetStringForButton(button);
    }
    // The arrow keys' scan codes of the old keyboard.
    EXPECT_EQ(sdl_pad::direction_scan(up), 72);
    EXPECT_EQ(sdl_pad::direction_scan(down), 80);
    EXPECT_EQ(sdl_pad::direction_scan(left), 75);
    EXPECT_EQ(sdl_pad::direction_scan(right), 77);
}

TEST(gamepad_rules, the_stick_has_a_dead_zone_and_keeps_a_direction_it_holds) {
    const struct {
        int x, y;
        pad_direction held, expected;
        const char* what;
    } cases[] = {
        {0, 0, none, none, "at rest"},
        {15999, 0, none, none, "just short of the push"},
        {-9000, 9000, none, none, "a worn stick's drift, diagonal"},
        {16000, 0, none, right, "pushed half way right"},
        {-32768, 0, none, left, "fully left"},
        {0, -20000, none, up, "up is negative"},
        {0, 32767, none, down, "fully down"},
        {20000, -25000, none, up, "the axis pushed furthest"},
        {12000, 3000, right, right, "eased back, still out of the dead zone"},
        {9999, 0, right, none, "back in the dead zone"},
        {-20000, 0, right, left, "flicked over to the other side"},
        {22000, 23000, right, right, "rolled onto the diagonal: no flicker"},
        {15000, 25000, right, down, "rolled on round: the other takes over"},
        {23000, 22000, down, down, "and back onto the diagonal: still down"},
        {25000, 15000, down, right, "and back round: right again"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sdl_pad::stick_direction(c.x, c.y, c.held), c.expected) << c.what;
}

TEST(gamepad_rules, a_held_direction_repeats_like_a_held_key_until_let_go) {
    sdl_pad::pad_repeat r;
    EXPECT_EQ(sdl_pad::repeat_next_us(r), INT64_MAX);
    EXPECT_EQ(sdl_pad::repeat_due(r, 0), none);
    const int64_t t = 1000000;
    sdl_pad::repeat_press(r, down, 1, t);
    EXPECT_EQ(sdl_pad::repeat_due(r, t + 499999), none);  // the push itself counted already
    EXPECT_EQ(sdl_pad::repeat_next_us(r), t + 500000);
    EXPECT_EQ(sdl_pad::repeat_due(r, t + 500000), down);
    EXPECT_EQ(sdl_pad::repeat_due(r, t + 500001), none);
    // Polled a little late, the pace is kept ...
    EXPECT_EQ(sdl_pad::repeat_due(r, t + 500000 + 91743 + 2000), down);
    EXPECT_EQ(sdl_pad::repeat_next_us(r), t + 500000 + 2 * 91743);
    // ... and after a long time without a poll, one repeat, not all missed.
    EXPECT_EQ(sdl_pad::repeat_due(r, t + 5000000), down);
    EXPECT_EQ(sdl_pad::repeat_due(r, t + 5000001), none);
    EXPECT_EQ(sdl_pad::repeat_next_us(r), t + 5000000 + 91743);

    // A second push takes over; letting go of the first then changes nothing.
    sdl_pad::repeat_press(r, left, 2, t + 6000000);
    sdl_pad::repeat_release(r, down, 1);
    EXPECT_EQ(sdl_pad::repeat_due(r, t + 6500000), left);
    // The same direction from another source does not let go of it either.
    sdl_pad::repeat_release(r, left, 3);
    EXPECT_EQ(sdl_pad::repeat_due(r, t + 6600000), left);
    sdl_pad::repeat_release(r, left, 2);
    EXPECT_EQ(sdl_pad::repeat_due(r, t + 9000000), none);
    EXPECT_EQ(sdl_pad::repeat_next_us(r), INT64_MAX);

    sdl_pad::repeat_press(r, up, 4, t);
    sdl_pad::repeat_release_source(r, 5);
    EXPECT_EQ(sdl_pad::repeat_due(r, t + 500000), up);
    sdl_pad::repeat_release_source(r, 4);  // its controller pulled out
    EXPECT_EQ(sdl_pad::repeat_due(r, t + 600000), none);
}

// ---- SDL's virtual joystick on the real host ----

// A gamepad with every button and axis SDL knows, which SDL maps as a game
// controller by itself. Its state can also be scripted: SDL calls update at
// each of its polls of the joysticks, which happen inside the host's poll.
struct virtual_pad {
    int index = -1;
    SDL_Joystick* joystick = nullptr;
    std::function<void()> update;

    static void on_update(void* self) {
        virtual_pad* p = static_cast<virtual_pad*>(self);
        if (p->update) p->update();
    }
    void attach(const char* name = "virtual pad") {
        SDL_VirtualJoystickDesc d = {};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = name;
        d.userdata = this;
        d.Update = on_update;
        index = SDL_JoystickAttachVirtualEx(&d);
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
    }
    void detach() {
        SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    void button(SDL_GameControllerButton b, bool pressed) {
        SDL_JoystickSetVirtualButton(joystick, b, pressed ? 1 : 0);
    }
    void axis(SDL_GameControllerAxis a, int v) { SDL_JoystickSetVirtualAxis(joystick, a, Sint16(v)); }
};

struct sdl_gamepad : ::testing::Test {
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The offscreen window never has the keyboard's focus, and SDL keeps
        // gamepads from windows without it; a desktop's window has it.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    }
    void TearDown() override { host::close_display(); }

    void open() {
        ASSERT_TRUE(host::open_display());
        settle();
        pc::clear_keys();
    }
    // Polls for a few milliseconds (the host looks for new events at most
    // once a millisecond): SDL notices the pad's changes and the host turns
    // them into keys.
    void settle() {
        const int64_t until = host::now_us() + 3000;
        while (host::now_us() < until) host::poll();
    }
    std::vector<int> keys() {
        settle();
        std::vector<int> k;
        while (pc::kbhit()) k.push_back(pc::getch());
        return k;
    }
};

TEST_F(sdl_gamepad, each_button_and_direction_gives_the_command_its_key_would) {
    open();
    virtual_pad pad;
    pad.attach();
    settle();  // plugged in while the game runs
    const struct {
        SDL_GameControllerButton button;
        command expected;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, Enter},          {SDL_CONTROLLER_BUTTON_START, Enter},
        {SDL_CONTROLLER_BUTTON_B, Exit},           {SDL_CONTROLLER_BUTTON_BACK, Exit},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Up},     {SDL_CONTROLLER_BUTTON_DPAD_UP, Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Left},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Right},
        {SDL_CONTROLLER_BUTTON_X, None},           {SDL_CONTROLLER_BUTTON_Y, None},
        {SDL_CONTROLLER_BUTTON_GUIDE, None},       {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, None},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, None},   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, None},
    };
    for (const auto& c : cases) {
        pad.button(c.button, true);
        settle();
        char ch = 'x';
        EXPECT_EQ(get_command(&ch), c.expected) << SDL_GameControllerGetStringForButton(c.button);
        EXPECT_EQ(ch, 0);
        EXPECT_EQ(get_command(nullptr), None) << "a second command from one press";
        pad.button(c.button, false);
        settle();
        EXPECT_EQ(get_command(nullptr), None) << "a command from letting go";
    }
    // The left stick as the D-pad; the right stick and the triggers do nothing.
    const struct {
        SDL_GameControllerAxis axis;
        int value;
        command expected;
    } sticks[] = {
        {SDL_CONTROLLER_AXIS_LEFTY, 30000, Up},      {SDL_CONTROLLER_AXIS_LEFTY, -30000, Down},
        {SDL_CONTROLLER_AXIS_LEFTX, -30000, Left},   {SDL_CONTROLLER_AXIS_LEFTX, 30000, Right},
        {SDL_CONTROLLER_AXIS_RIGHTX, 30000, None},   {SDL_CONTROLLER_AXIS_RIGHTY, 30000, None},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, None},
    };
    for (const auto& s : sticks) {
        pad.axis(s.axis, s.value);
        settle();
        EXPECT_EQ(get_command(nullptr), s.expected) << SDL_GameControllerGetStringForAxis(s.axis) << s.value;
        pad.axis(s.axis, 0);
        settle();
        EXPECT_EQ(get_command(nullptr), None);
    }
}

TEST_F(sdl_gamepad, the_stick_steps_once_a_push_and_never_from_its_dead_zone) {
    open();
    virtual_pad pad;
    pad.attach();
    settle();
    for (int v : {3000, 9000, 15000, 9000, 0}) {  // a drifting stick, never half way
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, v);
        settle();
    }
    EXPECT_EQ(keys(), std::vector<int>{});
    // One push right, moved about out there, then back: one step.
    for (int v : {20000, 32767, 25000, 12000, 30000, 0}) {
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, v);
        settle();
    }
    EXPECT_EQ(keys(), (std::vector<int>{0, 77}));
    // Rolled from down round to left: a step each way.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
    settle();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -22000);  // on the diagonal: still down
    settle();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 8000);
    settle();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_EQ(keys(), (std::vector<int>{0, 80, 0, 75}));
}

TEST_F(sdl_gamepad, a_held_direction_repeats_until_it_is_let_go) {
    open();
    virtual_pad pad;
    pad.attach();
    settle();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    // Half a second before the first repeat, then about eleven a second.
    // (The machine may be slow: only the order of things is checked.)
    const int64_t pushed = host::now_us();
    std::vector<int> seen;
    while (seen.size() < 6 && host::now_us() - pushed < 5000000) {
        host::poll();
        while (pc::kbhit()) seen.push_back(pc::getch());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 80, 0, 80, 0, 80}));
    EXPECT_GE(host::now_us() - pushed, sdl_pad::repeat_delay_us + sdl_pad::repeat_interval_us);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    settle();
    pc::clear_keys();
    const int64_t released = host::now_us();
    while (host::now_us() - released < sdl_pad::repeat_delay_us + 2 * sdl_pad::repeat_interval_us) host::poll();
    EXPECT_EQ(keys(), std::vector<int>{});

    // Buttons that choose or leave never repeat.
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    const int64_t held = host::now_us();
    while (host::now_us() - held < sdl_pad::repeat_delay_us + 2 * sdl_pad::repeat_interval_us) host::poll();
    EXPECT_EQ(keys(), std::vector<int>{13});
}

TEST_F(sdl_gamepad, pads_plugged_in_before_the_game_and_while_it_runs_and_pulled_out) {
    // One pad already there when the window opens.
    virtual_pad first, second;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    first.attach("first pad");
    open();
    first.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(keys(), std::vector<int>{13});

    second.attach("second pad");
    settle();
    second.button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(keys(), std::vector<int>{27});

    // Pulled out with its D-pad held: its repeat ends with it.
    first.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(keys(), (std::vector<int>{0, 77}));
    first.detach();
    const int64_t gone = host::now_us();
    while (host::now_us() - gone < sdl_pad::repeat_delay_us + 2 * sdl_pad::repeat_interval_us) host::poll();
    EXPECT_EQ(keys(), std::vector<int>{});

    second.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(keys(), (std::vector<int>{0, 75}));
    second.detach();
    settle();

    // Plugged in again later, a pad is taken up again.
    first.attach("first pad again");
    settle();
    first.button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(keys(), std::vector<int>{13});
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

TEST_F(sdl_gamepad, the_initials_editor_takes_the_pad_as_it_takes_keys) {
    char dir_template[] = "/tmp/tarnwick_pad_XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    const std::string dir = dir_template;
    char old_dir[4096];
    ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    {
        std::ofstream table("scores", std::ios::binary);
        for (int i = 0; i < 10; ++i) table << "LOW 0\r\n";
    }

    screen* the_screen = new screen();  // graphics mode: the window opens
    settextstyle(small_font, horiz_dir, user_char_size);  // as every screen of the game keeps it
    virtual_pad pad;
    pad.attach();
    // The player's pushes, one every 60 ms from the editor's start: down (the
    // star becomes A) and down again (B), right, up (the star before it, the
    // full stop), right, the stick down (A), then A to store; and B to leave
    // the high-score screen that follows.
    struct step {
        bool is_axis;
        int which, value;
    };
    const std::vector<step> steps = {
        {false, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1}, {false, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0},
        {false, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1}, {false, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0},
        {false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1}, {false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0},
        {false, SDL_CONTROLLER_BUTTON_DPAD_UP, 1},   {false, SDL_CONTROLLER_BUTTON_DPAD_UP, 0},
        {false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1}, {false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0},
        {true, SDL_CONTROLLER_AXIS_LEFTY, 30000},    {true, SDL_CONTROLLER_AXIS_LEFTY, 0},
        {false, SDL_CONTROLLER_BUTTON_A, 1},          {false, SDL_CONTROLLER_BUTTON_A, 0},
        {false, SDL_CONTROLLER_BUTTON_B, 1},
    };
    size_t next = 0;
    const int64_t start = host::now_us() + 300000;  // after the congratulations are drawn
    // One step at each of SDL's polls at most: a press and its release
    // within one poll would never reach the game, on a slow machine either.
    pad.update = [&] {
        if (next < steps.size() && host::now_us() >= start + int64_t(next) * 60000) {
            const step& s = steps[next++];
            if (s.is_axis)
                pad.axis(SDL_GameControllerAxis(s.which), s.value);
            else
                pad.button(SDL_GameControllerButton(s.which), s.value != 0);
        }
    };
    high_score_entry(120);
    pad.update = nullptr;
    EXPECT_EQ(next, steps.size()) << "the editor or the screen after it ended early";
    delete the_screen;

    std::ifstream in("scores", std::ios::binary);
    std::stringstream table;
    table << in.rdbuf();
    EXPECT_EQ(table.str().substr(0, 9), "B.A 120\r\n");
    ASSERT_EQ(chdir(old_dir), 0);
    std::remove((dir + "/scores").c_str());
    rmdir(dir.c_str());
}

}  // namespace
