// The guide helpers: where the finger goes on other windows' controls (wide screens converted,
// 4:3 screens not), the hero cards, the arena candidate, the campaign position and level tests,
// and the one-key lineup step over a real formation editor and overlay.
#include "game/gamelogic/guide/kqGuideHelper.hpp"

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Node.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideFormationHelper.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "tests/game/gamelogic/battle/LineupWndTestSupport.hpp"

namespace {

using playertest::Json;

// ---- design-space conversion -----------------------------------------------------------------

struct FrameCase {
    // The size handed to the harness in pixels; the expected points beside it are in the layout's
    // coordinates.
    engine::Size frame;
    float god, lineup, oneKey;  // x of the change-god, lineup and one-key points
    // Both coordinates are given for the tag, since its y changes with the frame too, while the
    // other controls keep one y on every frame.
    engine::Vec2 tag;
};

// Holds nothing, because the harness needs the frame size and so has to be built in the test body
// from the parameter.
class GuideHelperFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(GuideHelperFrameTest, ControlsOfOtherWindowsAreConvertedOnWideScreensOnly) {
    const FrameCase& c = GetParam();
    engine::testing::Harness h(c.frame);
    // The harness is made first, since the layout is created for its frame. g_Layout only borrows
    // the object the unique_ptr owns.
    std::unique_ptr<kqLayout> layout(createLayout());
    g_Layout = layout.get();
    // A 120 x 60 button at (400, 50).
    auto button = engine::make<engine::Node>();
    button->setPosition({400, 50});
    button->setContentSize({120, 60});
    // A stage tag at (300, 200) of a map placed at (100, 0).
    auto map = engine::make<engine::Node>();
    map->setPosition({100, 0});
    auto tag = engine::make<engine::Node>();
    tag->setPosition({300, 200});
    map->addChild(tag.get());

    EXPECT_NEAR(kqGuideHelper::getChangeGodBtnPos().x, c.god, 1e-3);
    EXPECT_EQ(kqGuideHelper::getChangeGodBtnPos().y, 580);
    EXPECT_NEAR(kqGuideHelper::getWarPathFormationPos(*button).x, c.lineup, 1e-3);
    // The button's y of 50 plus half its height of 60 gives 80.
    EXPECT_EQ(kqGuideHelper::getWarPathFormationPos(*button).y, 80) << "raised by half the button";
    EXPECT_NEAR(kqGuideHelper::getWarEmbattleFormationPos(*button).x, c.oneKey, 1e-3);
    EXPECT_EQ(kqGuideHelper::getWarEmbattleFormationPos(*button).y, 100);
    EXPECT_NEAR(kqGuideHelper::getWarPathTagPos(*tag).x, c.tag.x, 1e-3);
    // The tag's y is scaled down by the frame and then lowered by 85: at 1920 x 1080 the scale is
    // 1.6875, and 200 / 1.6875 = 118.52 becomes 33.52. At 2560 x 1440 the scale is 2.25, and 200 /
    // 2.25 = 88.89 stays as it is.
    EXPECT_NEAR(kqGuideHelper::getWarPathTagPos(*tag).y, c.tag.y, 1e-3);
    // The same exact point is expected on every frame, so this one is not converted.
    EXPECT_EQ(kqGuideHelper::getWarPathFormationOneKeyPos(button.get()), (engine::Vec2{100, 220}));
    // Cleared before the unique_ptr destroys the layout, so the global does not outlive what it
    // points to.
    g_Layout = nullptr;
}

// The converted x is x * kx / ky + k * (1.777 - width / height). For the lineup button at 1920 x
// 1080, 400 * 1.001565 = 400.626, and 300 * (1.777 - 1.77778) = -0.233, which gives 400.3926. The
// same frame with k = 350 for the god button and 420 for the one-key button gives the other two
// values.
INSTANTIATE_TEST_SUITE_P(
    Frames, GuideHelperFrameTest,
    ::testing::Values(
        // 4:3: x as read (the tag only through the layout's own scale and bar).
        FrameCase{{1024, 768}, 70, 400, 400, {443.75f, 41.3257f}},
        // The design frame: kx / ky is 1 and only k * (1.777 - 1.775) is added.
        FrameCase{{1136, 640}, 70.7f, 400.6f, 400.84f, {400.64f, 115}},
        FrameCase{{1920, 1080}, 69.83732f, 400.39264f, 400.29931f, {236.78815f, 33.51852f}},
        // Wider than 1921 pixels: the tag is not lowered.
        FrameCase{{2560, 1440}, 69.83732f, 400.39264f, 400.29931f, {177.52889f, 88.88889f}}));

// ---- the model's answers -------------------------------------------------------------------

class GuideHelperTest : public lineupwndtest::LineupWndTest {
protected:
    void campaignAt(int force, int level) {
        // The handler is dereferenced without a check, so it must still be held when this is
        // called.
        kqLevelMode& normal = *g_Self->kWarPathHandler->mode(ELevelMode::ELevelMode_Normal);
        normal.setCurForceId(force);
        normal.setCurLevelId(level);
    }
    // Each hero gets both a table record and an entry in the player's list. Entries are appended,
    // so a test that counts owned heroes empties the list before calling this again.
    void own(std::initializer_list<int> ids) {
        for (int id : ids) {
            hero(id, EHeroType::EHeroType_Force);
            data()["HeroList"]["HeroDataList"].push_back({{"TemplateId", id}, {"Level", 10}, {"FightValue", id}});
        }
    }
    // A fragment entry of a hero not owned whose first star takes 10 fragments.
    void fragments(int id, int count) {
        rvHeroRecord& r = hero(id, EHeroType::EHeroType_Force);
        r.startNum = 1;
        r.starNeedFrag[0] = 10;
        data()["BagInfo"]["HeroFragInfo"]["HeroFragList"].push_back({{"TemplateId", id}, {"Count", count}});
    }
    // Asks the handler for its order, so the card checks go by a hero's place in the list and
    // assume nothing about how it is sorted.
    std::vector<int> ownedOrder() const {
        std::vector<int> ids;
        for (const Json& h : g_Self->kHeroHandler->getSortedHerosByType(EHeroType::EHeroType_All))
            ids.push_back(h["TemplateId"].get<int>());
        return ids;
    }
};

struct PositionCase {
    // State is 2 for the current level, 1 for one already passed and 0 for one not yet reached: at
    // 1/10006, level 10005 is passed; at 1/10003, it is still ahead.
    int curForce, curLevel, force, level, state;
};

TEST_F(GuideHelperTest, CampaignPositionIsPassedCurrentOrNotYetReached) {
    for (const PositionCase& c : {PositionCase{1, 10005, 1, 10005, 2}, PositionCase{2, 20001, 1, 10005, 1},
                                  PositionCase{1, 10003, 1, 10005, 0}, PositionCase{1, 10006, 1, 10005, 1},
                                  PositionCase{1, 10005, 2, 20001, 0}, PositionCase{3, 30002, 3, 30001, 1}}) {
        campaignAt(c.curForce, c.curLevel);
        EXPECT_EQ(kqGuideHelper::checkCurForceState(c.force, c.level), c.state)
            << "at " << c.curForce << "/" << c.curLevel << " asking " << c.force << "/" << c.level;
    }
    // Comes last, since campaignAt cannot work once the handler is gone.
    g_Self->kWarPathHandler.reset();
    EXPECT_EQ(kqGuideHelper::checkCurForceState(1, 10001), 0) << "no campaign held: not yet reached";
}

TEST_F(GuideHelperTest, HeroCardsCountTheComposableFragmentsFirstThreeToARow) {
    for (int id = 3001; id <= 3007; ++id) fragments(id, 12);
    fragments(3008, 9);  // short of its 10: no card before the owned heroes
    own({1001, 1002, 1003});
    const std::vector<int> order = ownedOrder();
    ASSERT_EQ(order.size(), 3u);
    // 7 + 3 = card 10: the fourth row, first column.
    EXPECT_EQ(kqGuideHelper::getHeroListMousePos(order[2]), (engine::Vec2{255, 85}));
    // Seven fragment cards come first, so order[0] is card 8: third row, second column. Cards lie
    // 300 apart across and 150 down, and a hero not owned gets the place of card 11, below card 8.
    EXPECT_EQ(kqGuideHelper::getHeroListMousePos(order[0]), (engine::Vec2{555, 235}));
    EXPECT_EQ(kqGuideHelper::getHeroListMousePos(9999), (engine::Vec2{555, 85})) << "not owned: the place after the last";
    // The training room lists the owned heroes alone.
    EXPECT_EQ(kqGuideHelper::getHeroTrainListMousePos(order[0]), (engine::Vec2{555, 500}));
    // No fragment cards here: the third owned hero is card 3, two steps of 160 to the right of the
    // first.
    EXPECT_EQ(kqGuideHelper::getHeroTrainListMousePos(order[2]), (engine::Vec2{875, 500}));
}

// The x is 240 * n - 30 for n candidates, with n held to 4: none gives -30, two give 450, and six
// count as four and give 930. The second value returned is that n.
TEST_F(GuideHelperTest, TheArenaPointGoesToTheLastOfAtMostFourCandidates) {
    EXPECT_EQ(kqGuideHelper::getArenaLastChallengePlayerPos(), (std::pair<engine::Vec2, int>{{-30, 170}, 0}));
    g_Self->kArenaHandler->updateArenaPlayersInfoData(Json::parse(R"({"RankList": [{"Rank": 9}, {"Rank": 8}]})"));
    EXPECT_EQ(kqGuideHelper::getArenaLastChallengePlayerPos(), (std::pair<engine::Vec2, int>{{450, 170}, 2}));
    g_Self->kArenaHandler->updateArenaPlayersInfoData(
        Json::parse(R"({"RankList": [{"Rank": 9}, {"Rank": 8}, {"Rank": 7}, {"Rank": 6}, {"Rank": 5}, {"Rank": 4}]})"));
    EXPECT_EQ(kqGuideHelper::getArenaLastChallengePlayerPos(), (std::pair<engine::Vec2, int>{{930, 170}, 4}));
}

// A guide with no steps of its own, needed only to carry the over mark.
struct LevelProbe : kqGuideBase {};

TEST_F(GuideHelperTest, ALevelTestPastItsLevelMarksTheGuideOver) {
    data()["BaseInfo"]["Level"] = 8;
    LevelProbe probe;
    EXPECT_TRUE(kqGuideHelper::checkLevelState(8, &probe));
    EXPECT_FALSE(kqGuideHelper::checkLevelState(9, &probe));
    // Has to be read before the question about level 7, which sets the mark for good as far as
    // this probe is concerned.
    EXPECT_FALSE(probe.isOver()) << "a level still ahead leaves the guide waiting";
    EXPECT_FALSE(kqGuideHelper::checkLevelState(7, &probe));
    EXPECT_TRUE(probe.isOver());
    EXPECT_FALSE(kqGuideHelper::checkLevelState(7)) << "no guide given: only the answer";
}

// ---- lineups ------------------------------------------------------------------------------

struct NeedCase {
    // The number of heroes placed in the lineup and the number the player owns. A lineup needs
    // more when the first is below both 5 and the second: 2 of 3 does, 2 of 2 and 5 of 7 do not.
    int fighters, owned;
    bool need;
};

TEST_F(GuideHelperTest, ALineupNeedsHeroesBelowFiveAndBelowWhatThePlayerOwns) {
    EXPECT_FALSE(kqGuideFormationHelper::isNeedFormation(nullptr));
    for (const NeedCase& c : {NeedCase{5, 7, false}, NeedCase{2, 2, false}, NeedCase{2, 3, true}, NeedCase{4, 7, true},
                              NeedCase{0, 1, true}}) {
        // own() only appends, so without this the heroes of the earlier cases would be counted as
        // well.
        data()["HeroList"]["HeroDataList"] = Json::array();
        for (int i = 0; i < c.owned; ++i) own({1001 + i});
        kqBaseFormation lineup("_guidetest", "Event_GuideTest");
        for (int i = 0; i < c.fighters; ++i) lineup.replace(i + 1, 1001 + i);
        EXPECT_EQ(kqGuideFormationHelper::isNeedFormation(&lineup), c.need) << c.fighters << " of " << c.owned;
    }
}

class FormationGuideTest : public GuideHelperTest {
protected:
    // The heroes and the level are set before the editor opens, and the overlay is shown after it.
    // The frame at the end lets both settle before a test reads them.
    FormationGuideTest() {
        data()["BaseInfo"]["Level"] = 20;
        own({1001, 1002, 1003});
        kqWnd::showFormationEdit(*scene, FormationType_WarPath);
        editor = scene->getWnd<kqFormationWnd>(kqWnd::Formation);
        overlay = kqWnd::showGuide(*scene);
        h.stepFrames(1);
    }
    ~FormationGuideTest() override {
        // This body runs before the base class's destructor, so the scene and its windows go while
        // what the base fixture holds is still there.
        if (g_MainScene) g_MainScene->free();
    }
    // Neither pointer is owned here. Both may be null if a window failed to open, which each test
    // asserts first, as gtest's ASSERT cannot be used in a constructor.
    kqFormationWnd* editor = nullptr;
    kqGuideWnd* overlay = nullptr;
};

TEST_F(FormationGuideTest, WithHeroesLeftTheFingerPointsAtOneKeyWhoseTapFillsTheLineupAndHidesTheOverlay) {
    ASSERT_TRUE(editor && overlay && overlay->isShow());
    kqBaseFormation* lineup = editor->getCurFormation();
    ASSERT_TRUE(lineup);
    // With nobody placed and three heroes owned, the lineup is one that needs heroes, which is
    // what brings up the finger.
    lineup->reset();
    int closes = 0;
    // The hook captures the counter by reference, so it must run while this test's locals still
    // exist, as the close further down does.
    EXPECT_TRUE(kqGuideFormationHelper::startFormationGuide(lineup, [&closes] {
        ++closes;
        return std::optional<bool>(true);
    }));
    EXPECT_TRUE(overlay->isShow());
    EXPECT_TRUE(overlay->layerFinger()->isVisible());
    EXPECT_FALSE(overlay->layerNpc(overlay->leftShow())->isVisible()) << "the adviser keeps quiet";
    overlay->onTouchFunction();
    h.stepFrames(1);
    EXPECT_FALSE(overlay->isShow());
    // Three and not five, because the player owns only three heroes.
    EXPECT_EQ(editor->getCurFormation()->getWorkingHeroCount(), 3) << "the one-key lineup ran";
    editor->onCloseWnd();
    EXPECT_EQ(closes, 1) << "the editor's close runs the guide's hook";
}

TEST_F(FormationGuideTest, WithEveryOwnedHeroPlacedNoFingerShowsAndOnlyTheCloseHookStays) {
    ASSERT_TRUE(editor && overlay && overlay->isShow());
    kqBaseFormation* lineup = editor->getCurFormation();
    ASSERT_TRUE(lineup);
    // All three owned heroes are placed, so the lineup needs none although it holds fewer than
    // five. The call still returns true because the close hook is handed on.
    lineup->replaceSlots({0, 1001, 0, 1002, 1003, 0, 0, 0, 0, 0, 0, 0});
    int closes = 0;
    EXPECT_TRUE(kqGuideFormationHelper::startFormationGuide(lineup, [&closes] {
        ++closes;
        return std::optional<bool>(false);
    }));
    EXPECT_FALSE(overlay->isShow());
    editor->onCloseWnd();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(editor->isShow()) << "the hook's false keeps the editor open";
}

TEST_F(FormationGuideTest, NoLineupOrNoShownOverlayDoesNothing) {
    ASSERT_TRUE(editor && overlay);
    EXPECT_FALSE(kqGuideFormationHelper::startFormationGuide(nullptr, nullptr));
    // With a valid lineup but the overlay hidden the call returns false and passes no hook to the
    // editor, so closing it below runs the editor's own close and it goes away.
    overlay->hide();
    int closes = 0;
    EXPECT_FALSE(kqGuideFormationHelper::startFormationGuide(editor->getCurFormation(), [&closes] {
        ++closes;
        return std::optional<bool>(true);
    }));
    editor->onCloseWnd();
    EXPECT_EQ(closes, 0) << "no hook handed on";
    EXPECT_FALSE(editor->isShow());
}

}  // namespace
