// SPDX-License-Identifier: GPL-3.0-or-later
// The golden-screen support itself: a stored screen matches, a changed pixel
// is found.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "graphics/bgi.h"
#include "graphics/screen.h"
#include "tests/support/scripted_host.h"
#include "platform/pc.h"
#include "tests/support/golden.h"
#include "tests/support/temp_dir.h"

namespace {

void draw_something() {
    headless::reset();
    settextstyle(small_font, horiz_dir, user_char_size);
    setusercharsize(300, 100, 300, 100);
    setcolor(15);
    outtextxy(0, 0, "Tarnwick");
}

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(golden_test, a_missing_golden_fails_a_copied_one_matches_and_a_changed_pixel_is_found) {
    temp_dir goldens;
    screen s;
    draw_something();
    const std::string actual = std::string(TARNWICK_BINARY_DIR) + "/tests/golden_selftest.actual.png";
    std::remove(actual.c_str());
    EXPECT_FALSE(screen_matches_golden("golden_selftest", goldens.path));
    EXPECT_FALSE(goldens.exists("golden_selftest.png"));  // never written by the test
    ASSERT_TRUE(exists(actual));
    goldens.write("golden_selftest.png", file_text(actual));
    EXPECT_TRUE(screen_matches_golden("golden_selftest", goldens.path));
    pc::vga[200][300] = 9;
    EXPECT_FALSE(screen_matches_golden("golden_selftest", goldens.path));
}

TEST(golden_test, the_update_mode_writes_into_the_build_tree_only) {
    temp_dir goldens;
    screen s;
    draw_something();
    const std::string actual = std::string(TARNWICK_BINARY_DIR) + "/tests/golden_update.actual.png";
    std::remove(actual.c_str());
    setenv("TARNWICK_UPDATE_GOLDEN", "1", 1);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(screen_matches_golden("golden_update", goldens.path));
    const std::string said = testing::internal::GetCapturedStdout();
    unsetenv("TARNWICK_UPDATE_GOLDEN");
    EXPECT_TRUE(exists(actual));
    EXPECT_FALSE(goldens.exists("golden_update.png"));
    EXPECT_NE(said.find("cp " + actual + " " + goldens.file("golden_update.png")), std::string::npos) << said;
    std::remove(actual.c_str());
}
