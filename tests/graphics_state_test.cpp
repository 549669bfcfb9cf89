// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics library's state: registration, starting and leaving graphics,
// error texts, the defaults and the palette.
#include <set>
#include <string>
#include <vector>

#include "tests/support/faults.h"
#include "tests/support/graphics_fixture.h"

namespace {

using graphics_state_test = graphics_fixture;

TEST_F(graphics_state_test, registration_fails_only_when_the_fault_is_set) {
    EXPECT_GE(registerbgidriver(egavga_driver), 0);
    EXPECT_GE(registerbgifont(small_font_data), 0);
    EXPECT_GE(registerbgifont(triplex_font_data), 0);
    EXPECT_LT(registerbgifont(egavga_driver), 0);  // not a font
    struct {
        bool headless::fault_switches::*fault;
        int driver, small, triplex;  // expected sign: 1 success, -1 failure
    } cases[] = {
        {&headless::fault_switches::register_driver, -1, 1, 1},
        {&headless::fault_switches::small_font, 1, -1, 1},
        {&headless::fault_switches::triplex_font, 1, 1, -1},
    };
    for (auto c : cases) {
        headless::faults = headless::fault_switches();
        headless::faults.*c.fault = true;
        EXPECT_EQ(registerbgidriver(egavga_driver) >= 0 ? 1 : -1, c.driver);
        EXPECT_EQ(registerbgifont(small_font_data) >= 0 ? 1 : -1, c.small);
        EXPECT_EQ(registerbgifont(triplex_font_data) >= 0 ? 1 : -1, c.triplex);
    }
}

TEST_F(graphics_state_test, starting_graphics_fails_without_a_display) {
    closegraph();
    headless::reset();
    headless::display_available = false;
    int driver = detect, mode = 0;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(driver, gr_not_detected);
    EXPECT_EQ(graphresult(), gr_not_detected);
    EXPECT_EQ(graphresult(), gr_ok) << "read once";
    EXPECT_FALSE(get_graphics_state().active);
    EXPECT_FALSE(headless::display_is_open());
    closegraph();  // not active: nothing to leave
    EXPECT_EQ(headless::display_closes, 0);
}

TEST_F(graphics_state_test, every_error_code_has_its_own_text) {
    std::set<std::string> texts;
    const int codes[] = {gr_ok,          gr_no_init_graph, gr_not_detected, gr_invalid_driver,
                         gr_no_font_mem, gr_invalid_font,  gr_error,        -99};
    for (int code : codes) {
        const char* t = grapherrormsg(code);
        ASSERT_NE(t, nullptr);
        EXPECT_STRNE(t, "");
        texts.insert(t);
    }
    EXPECT_EQ(texts.size(), 8u);
}

TEST_F(graphics_state_test, starting_graphics_resets_memory_and_every_setting) {
    setviewport(10, 10, 20, 20, 0);
    moveto(3, 4);
    setcolor(3);
    setfillstyle(empty_fill, 5);
    settextstyle(triplex_font, horiz_dir, 0);
    setusercharsize(3, 2, 5, 4);
    settextjustify(right_text, bottom_text);
    pc::vga[600][5] = 9;
    pc::dac[1][0] = 7;
    closegraph();
    int driver = detect, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), gr_ok);
    EXPECT_EQ(driver, vga_driver);
    EXPECT_EQ(mode, vga_hi_mode);
    graphics_state g = get_graphics_state();
    EXPECT_TRUE(g.active);
    EXPECT_EQ(g.vp_left, 0);
    EXPECT_EQ(g.vp_top, 0);
    EXPECT_EQ(g.vp_right, getmaxx());
    EXPECT_EQ(g.vp_bottom, getmaxy());
    EXPECT_EQ(g.cp_x + g.cp_y, 0);
    EXPECT_EQ(g.colour, 15);
    EXPECT_EQ(g.fill_pattern, solid_fill);
    EXPECT_EQ(g.horiz, left_text);
    EXPECT_EQ(g.vert, top_text);
    EXPECT_EQ(g.char_size, 1);
    EXPECT_EQ(pc::vga[600][5], 0);
    EXPECT_EQ(pc::dac[1][0], 0);
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 479);
}

TEST_F(graphics_state_test, bad_settings_are_refused_and_reported) {
    setusercharsize(170, 100, 170, 100);
    settextjustify(centre_text, top_text);
    setusercharsize(1, 0, 1, 0);
    EXPECT_LT(graphresult(), 0);
    settextjustify(7, -1);
    EXPECT_LT(graphresult(), 0);
    settextstyle(small_font, 1, 0);  // only horizontal text
    EXPECT_LT(graphresult(), 0);
    graphics_state g = get_graphics_state();
    EXPECT_EQ(g.mult_x, 170);
    EXPECT_EQ(g.div_y, 100);
    EXPECT_EQ(g.horiz, centre_text);
    EXPECT_EQ(g.direction, horiz_dir);
    setcolor(31);  // colours keep their low four bits
    EXPECT_EQ(getcolor(), 15);
}

TEST_F(graphics_state_test, the_palette_entries_select_dac_registers) {
    palettetype p;
    getpalette(&p);
    EXPECT_EQ(p.size, 16);
    const int ega[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p.colors[i], ega[i]) << i;
    setrgbpalette(20, 25, 35, 10);
    uint8_t rgb[3];
    pc::colour_rgb(6, rgb);  // entry 6 selects register 20
    EXPECT_EQ(rgb[0], 101);
    EXPECT_EQ(rgb[1], 142);
    EXPECT_EQ(rgb[2], 40);
    // No such register: nothing happens to any register.
    const std::vector<uint8_t> before(&pc::dac[0][0], &pc::dac[0][0] + sizeof pc::dac);
    setrgbpalette(300, 1, 1, 1);
    setrgbpalette(-1, 1, 1, 1);
    EXPECT_EQ(std::vector<uint8_t>(&pc::dac[0][0], &pc::dac[0][0] + sizeof pc::dac), before);
}

}  // namespace
