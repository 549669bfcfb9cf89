// The golden-screen support itself: a stored screen matches, a changed pixel
// is found.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "graphics/bgi.h"
#include "graphics/screen.h"
#include "platform/headless.h"
#include "platform/pc.h"
#include "tests/support/golden.h"

TEST(golden_test, finds_a_changed_pixel) {
    headless::reset();
    screen s;
    settextstyle(small_font, horiz_dir, user_char_size);
    setusercharsize(300, 100, 300, 100);
    setcolor(15);
    outtextxy(0, 0, "Tarnwick");
    const std::string name = "golden_selftest";
    const std::string path = std::string(TARNWICK_SOURCE_DIR) + "/tests/golden/" + name + ".png";
    std::remove(path.c_str());
    EXPECT_TRUE(screen_matches_golden(name));  // writes it
    EXPECT_TRUE(screen_matches_golden(name));
    pc::vga[200][300] = 9;
    EXPECT_FALSE(screen_matches_golden(name));
    std::remove(path.c_str());
}
