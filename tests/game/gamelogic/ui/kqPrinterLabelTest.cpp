/*
 * Feeds a text printer with hand-made frame times and checks how much of the text its label shows.
 * Each update adds to the elapsed time, and the number of characters shown follows from the total,
 * not from the number of calls. The normal pace works out at 0.032 s a character, since 0.16 s
 * shows five.
 */
#include "game/gamelogic/ui/kqPrinterLabel.hpp"

#include <gtest/gtest.h>

#include "engine/testing/Harness.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"

namespace {

class kqPrinterLabelTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
    engine::RefPtr<engine::Label> label = engine::Label::create("", "Arial", 20);
};

TEST_F(kqPrinterLabelTest, TenCharactersAreAllShownAfterTenSteps) {
    auto printer = kqPrinterLabel::create();
    printer->start(label.get(), "0123456789");
    EXPECT_FALSE(printer->isEnd());
    printer->update(0.16f);
    EXPECT_EQ(label->getString(), "01234");
    printer->update(0.16f);
    EXPECT_EQ(label->getString(), "0123456789");
    EXPECT_TRUE(printer->isEnd());
}

TEST_F(kqPrinterLabelTest, SpeedUpCountsFromTheStart) {
    auto printer = kqPrinterLabel::create();
    printer->start(label.get(), std::string(100, 'x'));
    printer->update(0.064f);
    // 0.064 s at 0.032 s a character gives 2.
    EXPECT_EQ(printer->wordsIndex, 2);
    printer->addSpeed();
    // The new pace applies to the whole 0.09 s since the start, so the count jumps from 2 to 6.
    // Counting only the last 0.026 s at the new pace would add one and give 3.
    printer->update(0.026f);
    // 0.09 s at 0.015 s a character.
    EXPECT_EQ(printer->wordsIndex, 6);
}

TEST_F(kqPrinterLabelTest, ShowsAtLeastOneCharacterAndNeverCutsOne) {
    auto printer = kqPrinterLabel::create();
    // Five characters in nine bytes (2 + 3 + 1 + 1 + 2), so a count taken in bytes would fail
    // here.
    const std::string text = "\xC4\x83\xE1\xBA\xA1n \xC3\xB4";  // ă ạ n blank ô
    printer->start(label.get(), text);
    EXPECT_EQ(printer->wordsCount, 5);
    // Far less than one character's time, yet the first character is already shown.
    printer->update(0.001f);
    EXPECT_EQ(label->getString(), "\xC4\x83");
    printer->update(0.064f);
    EXPECT_EQ(label->getString(), "\xC4\x83\xE1\xBA\xA1");
    EXPECT_EQ(kqPrinterLabel::getSubWords(text, 4), "\xC4\x83\xE1\xBA\xA1n ");
    EXPECT_EQ(kqPrinterLabel::getSubWords("", 3), "");
}

TEST_F(kqPrinterLabelTest, WithoutALabelItHasEnded) {
    auto printer = kqPrinterLabel::create();
    EXPECT_TRUE(printer->isEnd());
    printer->start(nullptr, "abc");
    printer->update(1);
    EXPECT_TRUE(printer->isEnd());
}

}  // namespace
