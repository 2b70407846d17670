/*
 * Pins the pictures and colours that a quality number or a kingdom is turned into. A table of
 * parameterised cases calls the path functions, which take a plain int and return a texture path.
 * The fixture tests ask for colour pairs, look for the log lines an unknown quality leaves, and
 * hand real buttons to the refresh functions. Many cases sit at the ends of a range, where a
 * quality outside it is pulled to the nearest frame.
 */
#include "game/gamecore/kqColor.hpp"

#include <gtest/gtest.h>

#include "engine/ControlButton.hpp"
#include "engine/Scale9Sprite.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

using gametest::GameTest;
using ColorTest = GameTest;

// A plain function pointer lets getters with the signature int to string share one table. The name
// becomes the test's suffix, so it must be unique and made of letters, digits and underscores.
struct QualityFrameCase {
    const char* name;
    std::string (*fn)(int);
    int quality;
    const char* path;
};
class FrameTest : public ::testing::TestWithParam<QualityFrameCase> {};
TEST_P(FrameTest, PicksTheFrameOfTheClampedQuality) {
    const QualityFrameCase& c = GetParam();
    EXPECT_EQ(c.fn(c.quality), c.path);
}
// Heroes and equipment part ways at 5: a hero already gets the red frame there, equipment still
// the orange one. The name frames end at different numbers too: hero quality 6 falls back to
// name_frame5, equipment quality 7 to name_frame6.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameTest,
    ::testing::Values(
        QualityFrameCase{"hero_gold_is_red", kqColor::getHeroFrameTex, 5, "image/frame/frame_06_red.png"},
        QualityFrameCase{"hero_above_clamps_to_red", kqColor::getHeroFrameTex, 9, "image/frame/frame_06_red.png"},
        QualityFrameCase{"hero_red_is_red", kqColor::getHeroFrameTex, 6, "image/frame/frame_06_red.png"},
        QualityFrameCase{"equip_gold_is_orange", kqColor::getEquipFrameTex, 5, "image/frame/frame_05_orang.png"},
        QualityFrameCase{"equip_red", kqColor::getEquipFrameTex, 6, "image/frame/frame_06_red.png"},
        QualityFrameCase{"equip_below_clamps_to_white", kqColor::getEquipFrameTex, 0, "image/frame/frame_01_white.png"},
        QualityFrameCase{"equip_fragment", kqColor::getEquipFragFrameTex, 3, "image/frame/frag_03_blue.png"},
        QualityFrameCase{"hero_fragment_above", kqColor::getHeroFragFrameTex, 7, "image/frame/frag_06_red.png"},
        QualityFrameCase{"hero_name_below", kqColor::getHeroNameFrameTex, 0, "image/common/name_frame1.png"},
        QualityFrameCase{"hero_name_above", kqColor::getHeroNameFrameTex, 6, "image/common/name_frame5.png"},
        QualityFrameCase{"equip_name_above", kqColor::getEquipNameFrameTex, 7, "image/common/name_frame6.png"}),
    [](const auto& info) { return std::string(info.param.name); });

// The two halves of a pair are separate values, so neither can be computed from the other: blue's
// label colour 93, 215, 255 would be 5DD7FF in hex, while its rich text uses 7070FF.
TEST_F(ColorTest, QualityColoursPairLabelAndRichText) {
    auto [blue, blueHex] = kqColor::getEquipColor(EEquipQuality::EEquipQuality_Blue);
    EXPECT_EQ(blue, engine::Color3B(93, 215, 255));
    EXPECT_EQ(blueHex, "0x7070FF");
    auto [gold, goldHex] = kqColor::getHeroColor(EHeroQuality::EHeroQuality_Golden);
    EXPECT_EQ(gold, FONT_COLOR_GOLD);
    EXPECT_EQ(goldHex, HEX_FONT_COLOR_GOLD);
    EXPECT_EQ(kqColor::getEquipColor(EEquipQuality::EEquipQuality_Red).second, "0xFF0000");
}

TEST_F(ColorTest, AnUnknownQualityLogsAndGivesWhite) {
    auto [color, hex] = kqColor::getHeroColor(42);
    EXPECT_EQ(color, FONT_COLOR_WHITE);
    EXPECT_EQ(hex, "0xFFFFFF");
    EXPECT_TRUE(h.logged("kqColor.getHeroColor invalidcolor: 42"));
    // The returned pair is dropped here because the log line, which names the getter that was
    // asked, is what counts.
    kqColor::getEquipColor(0);
    EXPECT_TRUE(h.logged("kqColor.getEquipColor invalidcolor: 0"));
}

TEST_F(ColorTest, KingdomColours) {
    EXPECT_EQ(kqColor::getCountryColor(ECountryType::ECountryType_Wei), "0x0000FF");
    EXPECT_EQ(kqColor::getCountryColor(ECountryType::ECountryType_Shu), "0x00FF00");
    EXPECT_EQ(kqColor::getCountryColor(ECountryType::ECountryType_Wu), "0xFF0000");
    EXPECT_EQ(kqColor::getCountryColor(ECountryType::ECountryType_Qun), "0xFFFFFF");
}

TEST_F(ColorTest, FrameButtonsGetTheirStates) {
    auto equip = engine::ControlButton::create();
    equip->setPreferredSize({96, 96});
    // Quality 8 lies above the range, so the clamp to 6 has to hold on the button path as well as
    // in the path getters.
    kqColor::refreshEquipFrameTex(equip.get(), 8);
    for (auto state : {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled}) {
        // The cast gives null for an absent background as well as for another kind of node, so the
        // assertion below covers both before the texture is read.
        auto* bg = dynamic_cast<engine::Scale9Sprite*>(equip->getBackgroundForState(state));
        ASSERT_NE(bg, nullptr);
        ASSERT_NE(bg->getTexture(), nullptr);
        // The key is searched for the file name, so whatever stands before the name in it does not
        // matter.
        EXPECT_NE(bg->getTexture()->getKey().find("frame_06_red.png"), std::string::npos);
    }

    auto hero = engine::ControlButton::create();
    hero->setPreferredSize({96, 96});
    kqColor::refreshHeroFrameTex(hero.get(), 5);
    auto* normal = dynamic_cast<engine::Scale9Sprite*>(hero->getBackgroundForState(engine::ControlState::Normal));
    ASSERT_NE(normal, nullptr);
    EXPECT_NE(normal->getTexture()->getKey().find("frame_06_red.png"), std::string::npos);
    EXPECT_NE(hero->getBackgroundForState(engine::ControlState::Highlighted), nullptr);
    // A hero button gets no disabled background, unlike the equipment button above, which has one
    // for all three states.
    EXPECT_EQ(hero->getBackgroundForState(engine::ControlState::Disabled), nullptr);

    // A null button must be tolerated. There is nothing to compare afterwards: a crash is what
    // would fail the test.
    kqColor::refreshHeroFrameTex(nullptr, 3);
    kqColor::refreshEquipFragFrameTex(nullptr, 3);
}

}  // namespace
