// The event-complete banner and the hero-tag tip, opened through the main scene.
#include "game/gamelogic/widgets/effect/kqTipEventCompleteWnd.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Label.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/widgets/effect/kqEffectWnds.hpp"
#include "game/gamelogic/widgets/tip/kqTipHeroTagWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"
#include "tests/game/gamecore/RecordingAudio.hpp"

namespace {

using gametest::RecordingAudio;

// Runs the fixture's scene with a recording audio object, so the tests can open tips through the
// scene and see which sounds they played.
class SmallTipsTest : public playertest::PlayerTest {
protected:
    SmallTipsTest() {
        audio = new RecordingAudio();
        // Installed before any popup, so the first sound in the record belongs to the banner.
        g_Audio = audio;
        director()->runWithScene(scene.get());
        h.stepFrames(1);
    }
    RecordingAudio* audio = nullptr;
};

TEST_F(SmallTipsTest, TheBannerShowsOverEverythingAndRestartsWithEachText) {
    kqWnd::popupEventComplete(*scene, "Nâng cấp xong");
    auto* wnd = scene->getWnd<kqTipEventCompleteWnd>(kqWnd::TipEventComplete);
    ASSERT_NE(wnd, nullptr);
    ASSERT_NE(wnd->lbTip(), nullptr);
    ASSERT_NE(wnd->animMgr(), nullptr);
    EXPECT_TRUE(wnd->isShow());
    EXPECT_TRUE(wnd->isMainLayer());
    EXPECT_EQ(wnd->modelLayer(), nullptr);
    EXPECT_EQ(wnd->getLocalZOrder(), ZORDER_TOP);
    EXPECT_EQ(wnd->getParent(), scene.get());
    EXPECT_EQ(wnd->lbTip()->getString(), "Nâng cấp xong");
    EXPECT_EQ(wnd->animMgr()->getRunningSequenceName(), kqTipEventCompleteWnd::kTimeline);
    EXPECT_EQ(audio->played, (std::vector<std::string>{AudioDefine::UI_BUILDING_UPGRADE_FINISH}));
    EXPECT_TRUE(scene->isShowMain() || !scene->mainWnd());  // it covers nothing

    h.stepSeconds(1.0);
    // The opacity one second into the timeline serves as the mark to compare with after the
    // restart.
    const int midway = wnd->spriteBg()->getOpacity();
    EXPECT_GT(midway, 200);
    kqWnd::popupEventComplete(*scene, "Huấn luyện xong");
    // One frame lets the restarted timeline apply its first values; the opacity must then be below
    // the earlier one.
    h.stepFrames(1);
    EXPECT_EQ(wnd->lbTip()->getString(), "Huấn luyện xong");
    EXPECT_LT(wnd->spriteBg()->getOpacity(), midway);  // from the start again
    EXPECT_EQ(audio->played.size(), 2u);
    // The second text went into the same window, no new one was made.
    EXPECT_EQ(scene->getWnd(kqWnd::TipEventComplete), wnd);

    // It never hides itself.
    h.stepSeconds(10);
    EXPECT_TRUE(wnd->isShow());
    // After ten seconds no sequence is running, yet the window still counts as shown. Code that
    // waits for isShow() to turn false would wait for ever.
    EXPECT_EQ(wnd->animMgr()->getRunningSequenceName(), "");
}

// Adds tag lists and access to the rows of the hero-tag tip.
class HeroTagTipTest : public SmallTipsTest {
protected:
    static kqTipHeroTagWnd::TagList tags(int n) {
        kqTipHeroTagWnd::TagList list;
        const char* icons[] = {"image/icon/herotag/type_zhi.png", "image/icon/herotag/country_shu.png",
                               "image/icon/herotag/floor_height_floor.png", "image/icon/herotag/army_type_qixie.png"};
        const char* texts[] = {"Trí", "Thục", "Mặt đất", "Người Máy"};
        // The four samples repeat through the remainder, so 8 entries give each of them twice and
        // entry 4 equals entry 0.
        for (int i = 0; i < n; ++i) list.push_back({std::string(icons[i % 4]), std::string(texts[i % 4])});
        return list;
    }
    kqTipHeroTagWnd* tip() const { return scene->getWnd<kqTipHeroTagWnd>(kqWnd::HeroTagTip); }
    // Collects the text labels and skips the icons. The order of the children is kept, so index i
    // is row i.
    std::vector<engine::Label*> labels() const {
        std::vector<engine::Label*> out;
        for (auto& c : tip()->container()->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(c.get())) out.push_back(l);
        return out;
    }
};

TEST_F(HeroTagTipTest, RowsStackUpwardAndTheBackgroundFitsTheWidestText) {
    kqWnd::showHeroTagTip(*scene, tags(4));
    kqTipHeroTagWnd* wnd = tip();
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(wnd->isShow());
    EXPECT_EQ(wnd->modelLayer(), nullptr);
    // Each tag adds two children, an icon and a label.
    ASSERT_EQ(wnd->container()->getChildrenCount(), 8u);
    const std::vector<engine::Label*> texts = labels();
    ASSERT_EQ(texts.size(), 4u);
    float widest = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        // Rows are 45 apart and start at 20, so the four labels sit at 20, 65, 110 and 155.
        EXPECT_EQ(texts[i]->getPosition(), (engine::Vec2{80, 45.0f * i + 20})) << i;
        EXPECT_EQ(texts[i]->getAnchorPoint(), (engine::Vec2{0, 0}));
        EXPECT_EQ(texts[i]->getFontSize(), 22);
        // The width is measured on the real labels, which keeps the expected size independent of
        // the font.
        widest = std::max(widest, texts[i]->getContentSize().width);
    }
    EXPECT_EQ(texts[0]->getString(), "Trí");  // the first entry is the lowest row
    auto* firstIcon = dynamic_cast<engine::Sprite*>(wnd->container()->getChildren()[0].get());
    ASSERT_NE(firstIcon, nullptr);
    EXPECT_EQ(firstIcon->getPosition(), (engine::Vec2{20, 10}));
    EXPECT_GT(widest, 0);
    ASSERT_NE(wnd->scale9_sp(), nullptr);
    // The height is 45 x 4 + 20 = 200, and the width is the widest text plus 100.
    EXPECT_EQ(wnd->scale9_sp()->getContentSize(), (engine::Size{100 + widest, 200}));
    EXPECT_EQ(wnd->getContentSize(), (engine::Size{100 + widest, 200}));
}

TEST_F(HeroTagTipTest, HidingEmptiesTheRowsAndAnEmptyListKeepsTheLastSize) {
    kqWnd::showHeroTagTip(*scene, tags(3));
    kqTipHeroTagWnd* wnd = tip();
    ASSERT_NE(wnd, nullptr);
    const engine::Size size = wnd->scale9_sp()->getContentSize();
    // Three rows give 45 x 3 + 20 = 155.
    EXPECT_EQ(size.height, 155);
    wnd->hideTips();
    EXPECT_FALSE(wnd->isShow());
    EXPECT_EQ(wnd->container()->getChildrenCount(), 0u);
    // An empty list still shows the window. With no row to measure, the background keeps the size
    // of the last list.
    kqWnd::showHeroTagTip(*scene, {});
    EXPECT_TRUE(wnd->isShow());
    EXPECT_EQ(wnd->container()->getChildrenCount(), 0u);
    EXPECT_EQ(wnd->scale9_sp()->getContentSize(), size);
    EXPECT_EQ(scene->getWnd(kqWnd::HeroTagTip), wnd);
}

TEST_F(HeroTagTipTest, PlacementKeepsTheTipOnScreen) {
    kqWnd::showHeroTagTip(*scene, tags(2));
    kqTipHeroTagWnd* wnd = tip();
    ASSERT_NE(wnd, nullptr);
    // Measured, not fixed, since it depends on the texts. Two rows are 45 x 2 + 20 = 110 high, and
    // placement adds 50 to that.
    const float w = wnd->contentSizeWidth();  // height 110, counted as 160
    struct Case {
        engine::Vec2 point;
        engine::Vec2 pos;
    };
    // The screen is 1136 x 640. A tip that fits above takes the finger's point, and near a side
    // its x is held half a width from the edge. At y 600 there is no room above (600 + 160 = 760),
    // so it goes to 600 - 160 = 440 and half a width to the left.
    const Case cases[] = {
        {{500, 100}, {500, 100}},          // fits above: centred on the finger
        {{500, 480}, {500, 480}},          // exactly fits (480 + 160 = 640)
        {{500, 600}, {500 - w / 2, 440}},  // below the finger
        {{10, 100}, {w / 2, 100}},         // pushed right
        {{1130, 100}, {1136 - w / 2, 100}},  // pushed left
    };
    for (const Case& c : cases) {
        wnd->refreshPos(c.point);
        EXPECT_EQ(wnd->getPosition(), c.pos) << c.point.x << "," << c.point.y;
    }
    // Too tall for either side of the finger: on the lower screen edge.
    kqWnd::showHeroTagTip(*scene, tags(8));  // 45 x 8 + 20 = 380, counted as 430
    // Above, 300 + 430 = 730 passes the top at 640; below, 300 - 430 is negative. So y becomes 0,
    // with x still half a width to the left of the finger.
    wnd->refreshPos({600, 300});
    EXPECT_EQ(wnd->getPosition(), (engine::Vec2{600 - wnd->contentSizeWidth() / 2, 0}));
}

}  // namespace
