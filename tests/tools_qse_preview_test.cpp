// SPDX-License-Identifier: GPL-3.0-or-later
// The preview sheet shows each question as the player sees it: the question
// window pixel for pixel as the game draws it in a real turn, the four answer
// windows as the turn shows them (in another order), each card where the
// layout puts it, and red outlines round exactly the windows whose text does
// not fit.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/settings.h"
#include "graphics/colours.h"
#include "tests/support/scripted_host.h"
#include "platform/pc.h"
#include "quiz/game.h"
#include "tests/support/quiz_driver.h"
#include "tools/qse/question_preview.h"

using namespace quiz_driver;

namespace {

// The sheet decoded into colour numbers of the game's palette.
struct sheet {
    int width = 0, height = 0;
    std::vector<uint8_t> colour;
    int at(int x, int y) const { return colour[static_cast<size_t>(y) * width + x]; }
};

sheet decode(const std::string& data) {
    sheet s;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&png, data.data(), data.size()));
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
    EXPECT_TRUE(png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr));
    s.width = static_cast<int>(png.width);
    s.height = static_cast<int>(png.height);
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        int found = -1;
        for (int c = 0; c < 16 && found < 0; ++c)
            if (rgb[i] == pc::widen_level(game_palette[c][0]) && rgb[i + 1] == pc::widen_level(game_palette[c][1]) &&
                rgb[i + 2] == pc::widen_level(game_palette[c][2]))
                found = c;
        s.colour.push_back(static_cast<uint8_t>(found));
    }
    return s;
}

// The layout: a card shows the screen from (0, 50) to (610, 410), framed by
// 4 pixels, the cards 12 apart and 12 from the sheet's edges.
constexpr int frame = 4, gap = 12, card_w = 611 + 2 * frame, card_h = 361 + 2 * frame;
int sheet_x(int card, int screen_x) { return gap + (card % preview_columns) * (card_w + gap) + frame + screen_x; }
int sheet_y(int card, int screen_y) { return gap + (card / preview_columns) * (card_h + gap) + frame + screen_y - 50; }

std::vector<uint8_t> card_pixels(const sheet& s, int card, int x, int y, int w, int h) {
    std::vector<uint8_t> out;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.push_back(static_cast<uint8_t>(s.at(sheet_x(card, x + i), sheet_y(card, y + j))));
    return out;
}

std::string plain_file(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

}  // namespace

TEST(QuestionPreview, EachQuestionLooksAsInARealTurn) {
    const std::vector<std::string> lines = {"Which of these is \"the\" longest answer, as the player reads it?",
                                            "This one, which is by far the longest of all four", "Short",
                                            "Shorter", "Tiny", "----"};
    // The question turn of a real game, seen while the answers are shown.
    fixture fx(lines);
    start_game_system();
    sound_level = 0;
    std::vector<uint8_t> question;
    std::vector<std::vector<uint8_t>> answers;
    player p;
    p.script = {act::right};
    p.also = [&] {
        if (!question.empty() || headless::count_colour(0, 180, 20, 410, w_red) == 0) return;
        question = window_pixels(0, 70, 610, 100);  // both corners included
        for (int n = 0; n < 4; ++n) answers.push_back(window_pixels(40, 180 + 60 * n, 470, 50));
    };
    p.install();
    quiz();
    player::uninstall();
    stop_game_system();
    ASSERT_FALSE(question.empty());

    preview_result r;
    std::string error;
    ASSERT_TRUE(preview_sheet(plain_file(lines), question_form::plain, 0, r, error)) << error;
    ASSERT_EQ(r.questions, 1);
    EXPECT_TRUE(r.outlined.empty());
    const sheet s = decode(r.png);
    EXPECT_EQ(s.width, r.width);
    EXPECT_EQ(s.width, gap + card_w + gap);
    EXPECT_EQ(s.height, gap + card_h + gap);
    EXPECT_EQ(card_pixels(s, 0, 0, 70, 611, 101), question);
    std::vector<std::vector<uint8_t>> drawn;
    for (int n = 0; n < 4; ++n) drawn.push_back(card_pixels(s, 0, 40, 180 + 60 * n, 471, 51));
    std::sort(drawn.begin(), drawn.end());
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(drawn, answers);
}

TEST(QuestionPreview, WindowsWhoseTextDoesNotFitAreOutlinedInRed) {
    std::string long_question, wide(55, 'M');
    for (int i = 0; i < 100; ++i) long_question += "word ";
    std::vector<std::string> lines;
    for (int s = 1; s <= 2; ++s) {
        for (int g = 0; g < 5; ++g) {
            const bool long_one = s == 1 && g == 2, wide_one = s == 2 && g == 4;
            lines.push_back(long_one ? long_question : "Question " + std::to_string(s) + "." + std::to_string(g) + "?");
            lines.push_back("Right");
            lines.push_back(wide_one ? wide : "Wrong one");
            lines.push_back("Wrong two");
            lines.push_back("Wrong three");
        }
        lines.push_back("----");
    }
    preview_result r;
    std::string error;
    ASSERT_TRUE(preview_sheet(plain_file(lines), question_form::detect, 0, r, error)) << error;
    ASSERT_EQ(r.questions, 10);
    EXPECT_EQ(r.width, gap + preview_columns * (card_w + gap));
    EXPECT_EQ(r.height, gap + 3 * (card_h + gap));
    ASSERT_EQ(r.outlined.size(), 2u);
    EXPECT_EQ(r.outlined[0].line, 11);  // the long question
    EXPECT_EQ(r.outlined[1].line, 49);  // the wide word, the first wrong answer of stage 2's fifth
    const sheet s = decode(r.png);
    // Red just outside the outlined windows, and nowhere round the others.
    auto red_round = [&](int card, int x, int y, int w, int h) {
        return s.at(sheet_x(card, x - 1), sheet_y(card, y + h / 2)) == w_red &&
               s.at(sheet_x(card, x + w / 2), sheet_y(card, y + h + 1)) == w_red;
    };
    for (int card = 0; card < 10; ++card) {
        EXPECT_EQ(red_round(card, 0, 70, 611, 101), card == 2) << card;
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(red_round(card, 40, 180 + 60 * n, 471, 51), card == 9 && n == 1) << card << " " << n;
    }
    // One stage only.
    ASSERT_TRUE(preview_sheet(plain_file(lines), question_form::plain, 2, r, error));
    EXPECT_EQ(r.questions, 5);
    ASSERT_EQ(r.outlined.size(), 1u);
    EXPECT_EQ(r.outlined[0].line, 49);
    ASSERT_TRUE(preview_sheet(plain_file(lines), question_form::plain, 3, r, error));
    EXPECT_EQ(r.questions, 0);
}
