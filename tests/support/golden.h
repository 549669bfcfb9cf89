// SPDX-License-Identifier: GPL-3.0-or-later
// Golden screens: the shown 640 x 480 screen compared as colour numbers with
// a stored picture, tests/golden/NAME.png (an indexed PNG in the game's
// palette, so an image viewer shows it as the game does).
//
// A missing or unreadable golden fails. On a difference, or a missing golden,
// the actual screen is written beside the build's test output as
// NAME.actual.png. With TARNWICK_UPDATE_GOLDEN=1 in the test's environment
// every screen is written there and the test prints the command that copies
// it over its golden: the source tree is never written by a test.
#pragma once

#include <string>

#include <gtest/gtest.h>

// dir: where the goldens are, by default the source tree's tests/golden.
::testing::AssertionResult screen_matches_golden(const std::string& name, const std::string& dir = "");

#define EXPECT_SCREEN_MATCHES_GOLDEN(name) EXPECT_TRUE(screen_matches_golden(name))
