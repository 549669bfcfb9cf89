// Golden screens: the shown 640 x 480 screen compared as colour numbers with
// a stored picture, tests/golden/NAME.png (an indexed PNG in the game's
// palette, so an image viewer shows it as the game does).
//
// A missing golden is written from the screen (and the test passes with a
// note); with TARNWICK_UPDATE_GOLDEN=1 in the test's environment every golden
// is written anew. On a difference the actual screen is written beside the
// build's test output as NAME.actual.png.
#pragma once

#include <string>

#include <gtest/gtest.h>

::testing::AssertionResult screen_matches_golden(const std::string& name);

#define EXPECT_SCREEN_MATCHES_GOLDEN(name) EXPECT_TRUE(screen_matches_golden(name))
