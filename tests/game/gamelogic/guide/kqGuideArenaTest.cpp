// The arena guide over the shipped arena and lineup editor: from the new-function banner through
// the arena building, the arena window and the emptied defence lineup to the challenge of the
// last challenger card; the editor's close hook, and the arena-shop guide nothing makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamelogic/arena/kqArenaWnd.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/guide/kqGuideArena.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/guide/GuideCityTestSupport.hpp"

namespace {

using guidetest::Json;

// Walks the arena guide through taps on the overlay, manager ticks and server answers, checking at
// each stage where the finger stands, what is said and what was sent. The fixture enters the city
// at level 13 with four heroes and fills the arena handler directly. Each test then makes a guide
// and leads it to the lineup editor, whose closing decides whether the guide goes on to a
// challenger card or ends. The stored "arena" progress outlives a single guide, so a test that
// runs several must reset it.
constexpr double kArenaNow = 1800000000;

// Only the player id and the rank differ from card to card, so the tests tell the cards apart by
// the finger's place and not by their content.
Json challenger(long long id, int rank) {
    return Json{{"ArenaBaseInfo", {{"PlayerId", id}, {"Level", 13}, {"Rank", rank}, {"FightValue", 900}, {"HeadIconId", 1003}, {"RoleName", "Tào Tháo"}}},
                {"FormationHeroInfo", {{"HeroList", {{{"FormationIndex", 5}, {"TemplateId", 1016}, {"Level", 12}}}}}}};
}

class GuideArenaTest : public guidetest::GuideCityTest {
protected:
    // The heroes and the server time come before the city is entered, the arena data after it.
    // Filling the arena handler this way does not count as a fetch: the first opening of the arena
    // window still sends ArenaInfo_Req.
    GuideArenaTest() {
        bubble = gametest::RecordingBubble::install();
        setLevel(13);
        // Four heroes, which is why the one-key lineup later puts exactly 4 in the defence.
        own({1001, 1002, 1005, 1006});
        g_Self->kSeasonHandler->setServerTime(kArenaNow);
        enterCity();
        arena().updateArenaRoleInfoData(Json{{"Rank", 120}, {"BestRank", 100}, {"HeadIconId", 1001}, {"GodEquipId", 0}});
        arena().updateArenaCombatData(Json{{"CombatCount", 0}, {"MaxCombatCount", 5}, {"LastCombatTm", 0}, {"ResetCount", 0}});
        challengers(3);
    }
    ~GuideArenaTest() override { kqBubble::releaseBubble(g_Bubble); }
    // Replaces the whole hero list and makes the hero handler read it again, so a test can change
    // what the player owns after the city was entered.
    void own(const std::vector<int>& ids) {
        Json& list = (*g_GameData)["HeroList"]["HeroDataList"] = Json::array();
        for (int id : ids) list.push_back({{"TemplateId", id}, {"Level", 10}, {"FightValue", 100}, {"Star", 1}, {"Quality", 3}});
        g_Self->kHeroHandler->onAfterEnterGame();
    }
    // Ids count up from 2 and ranks from 100: n = 3 gives players 2, 3, 4 at ranks 100, 101, 102.
    // With n = 0 the handler gets an empty list.
    void challengers(int n) {
        Json list = Json::array();
        for (int i = 0; i < n; ++i) list.push_back(challenger(2 + i, 100 + i));
        arena().updateArenaPlayersInfoData(Json{{"RankList", list}});
    }
    kqArenaHandler& arena() { return *g_Self->kArenaHandler; }
    kqFormationWnd* editor() const { return scene->getWnd<kqFormationWnd>(kqWnd::Formation); }
    // The guide led to the lineup editor, on the emptied defence.
    void toEditor(kqGuideBuildingArena& g) {
        // Three taps lead here: the banner, the arena building, and the arena window's lineup
        // target. The tick after each one lets the guide take its next step before the next tap.
        g.start();
        tapTarget();
        tick();
        clearSent();
        tapTarget();
        // The arena is asked for only once after a login, so a second guide in the same test sends
        // nothing here and needs no answer.
        if (!sent().empty()) answerOk(MSG_ID::ArenaInfo_Ack);
        tick();
        tapTarget();
        tick();
    }
    // The editor closed; its save of the defence answered.
    void closeEditor() {
        clearSent();
        editor()->onCloseWnd();
        // A close that sends no save gets no answer.
        if (!sent().empty()) answerOk(MSG_ID::SaveArenaFormation_Ack);
    }

    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(GuideArenaTest, TheArenaGuideLeadsFromItsBannerToTheChallengeOfTheLastCardAndStoresItsEnd) {
    kqGuideBuildingArena& g = make<kqGuideBuildingArena>();
    ASSERT_TRUE(g.isCanExec());
    g.start();
    EXPECT_TRUE(shows(kqWnd::NewFuncOpen));
    EXPECT_TRUE(near(finger(), {545, 300}));
    EXPECT_EQ(said(), getStringTable(600093));
    tapTarget();
    tick();
    EXPECT_FALSE(shows(kqWnd::NewFuncOpen));
    EXPECT_TRUE(near(finger(), {570, 290}));
    clearSent();
    tapTarget();
    EXPECT_TRUE(shows(kqWnd::Arena));
    EXPECT_EQ(sent(), std::vector<int>{MSG_ID::ArenaInfo_Req}) << "the arena not yet fetched since the login";
    answerOk(MSG_ID::ArenaInfo_Ack);
    tick();
    EXPECT_TRUE(near(finger(), {975, 515}));
    EXPECT_EQ(said(), getStringTable(600094));
    tapTarget();
    tick();
    ASSERT_TRUE(editor() && editor()->isShow());
    EXPECT_FALSE(scene->getWnd(kqWnd::Arena)->isVisible()) << "the arena waits under the editor";
    EXPECT_EQ(arena().curShieldFormation()->getWorkingHeroCount(), 0) << "the defence emptied";
    EXPECT_TRUE(near(finger(), {100, 220}));
    EXPECT_EQ(said(), getStringTable(400164));
    tapTarget();
    EXPECT_FALSE(overlayShows());
    EXPECT_EQ(arena().curShieldFormation()->getWorkingHeroCount(), 4) << "the one-key lineup";
    closeEditor();
    EXPECT_FALSE(editor()->isShow());
    // No tick lies between the closing and this check: the editor's close itself brings the
    // overlay back.
    ASSERT_TRUE(overlayShows());
    EXPECT_TRUE(near(finger(), {690, 170})) << "the third of three cards";
    EXPECT_EQ(g.rankIndex(), 3);
    EXPECT_EQ(said(), "");
    tapTarget();
    tick();
    EXPECT_TRUE(g.isOver());
    EXPECT_EQ(stored("arena"), "1");

    // make() puts the new guide in the fixture's single owner and frees the former one, so g must
    // not be used from here on. The stored 1 ends the new guide at its start.
    kqGuideBuildingArena& again = make<kqGuideBuildingArena>();
    again.start();
    EXPECT_TRUE(again.isOver());
    setLevel(14);
    EXPECT_FALSE(make<kqGuideBuildingArena>().isCanExec());
}

TEST_F(GuideArenaTest, TheFingerStandsOnTheLastChallengerCardAndWithoutAChallengerTheGuideEndsWithTheLineup) {
    struct Case {
        int challengers;
        float x;
    };
    // The cards stand 240 apart and the finger stops at the fourth: x = 210 + 240 * (min(n, 4) -
    // 1), so 3 gives 690, and both 4 and 6 give 930. For 0 there is no finger and the -1 is never
    // compared.
    for (const Case& c : {Case{1, 210}, Case{2, 450}, Case{3, 690}, Case{4, 930}, Case{6, 930}, Case{0, -1}}) {
        SCOPED_TRACE(c.challengers);
        // A stored 1 would end the guide at its start, so each pass begins from 0.
        kqGameCore::Instance().setConfigValue(kqGuideBase::getPrefixSectionKey() + "arena", 0);
        challengers(c.challengers);
        kqGuideBuildingArena& g = make<kqGuideBuildingArena>();
        toEditor(g);
        // The one-key lineup fills the emptied defence; without it the editor would refuse to
        // close.
        tapTarget();
        ASSERT_TRUE(editor());
        closeEditor();
        EXPECT_FALSE(editor()->isShow());
        if (c.challengers == 0) {
            EXPECT_TRUE(g.isOver());
            EXPECT_EQ(stored("arena"), "1");
        } else {
            EXPECT_FALSE(g.isOver());
            EXPECT_TRUE(near(finger(), {c.x, 170}));
            EXPECT_EQ(g.rankIndex(), std::min(c.challengers, 4));
        }
        // The guide is stopped and the windows hidden before the next pass, whose make() frees
        // this guide and whose banner must come up over the city alone.
        g.stop();
        scene->setWndListHide();
    }
}

TEST_F(GuideArenaTest, TheEditorStaysOpenWithFewerThanThreeHeroesUnlessThePlayerOwnsNoMore) {
    kqGuideBuildingArena& g = make<kqGuideBuildingArena>();
    toEditor(g);
    // The one-key target is not tapped here, so the defence is still empty and the test sets the
    // heroes one by one.
    kqBaseFormation& defence = *arena().curShieldFormation();
    // The editor wants min(3, heroes owned) in the lineup. With four owned that is 3: two are
    // refused with a bubble, and the third lets it close.
    defence.replace(1, 1001);
    defence.replace(2, 1002);
    editor()->onCloseWnd();
    EXPECT_TRUE(editor()->isShow());
    EXPECT_EQ(bubble->infos.back(), getStringTable(500008));
    defence.replace(3, 1005);
    closeEditor();
    EXPECT_FALSE(editor()->isShow());
    EXPECT_TRUE(overlayShows());
    g.stop();

    // A player of two heroes closes once both stand in the lineup.
    scene->setWndListHide();
    kqGameCore::Instance().setConfigValue(kqGuideBase::getPrefixSectionKey() + "arena", 0);
    // With two heroes owned the least lineup falls to min(3, 2) = 2, so one hero is still refused
    // and two are enough.
    own({1001, 1002});
    kqGuideBuildingArena& few = make<kqGuideBuildingArena>();
    // Leading to the editor empties the defence again, so the three heroes set above do not count.
    toEditor(few);
    arena().curShieldFormation()->replace(1, 1001);
    editor()->onCloseWnd();
    EXPECT_TRUE(editor()->isShow());
    arena().curShieldFormation()->replace(2, 1002);
    closeEditor();
    EXPECT_FALSE(editor()->isShow());
    EXPECT_FALSE(few.isOver());
}

TEST_F(GuideArenaTest, WithoutTheArenaWindowTheLineupStepEndsTheGuideUnstored) {
    kqGuideBuildingArena& g = make<kqGuideBuildingArena>();
    g.start();
    // Calls the lineup step directly while the arena window was never opened, a state the taps do
    // not lead to. The guide must end without opening the editor or writing its progress.
    g.showArenaFormation();
    EXPECT_TRUE(g.isOver());
    EXPECT_FALSE(editor() && editor()->isShow());
    EXPECT_EQ(stored("arena"), "");
}

TEST_F(GuideArenaTest, TheArenaShopGuideLeadsToTheDailyActivenessWhereEveryTapClaimsTheFirstBox) {
    kqGuideArenaShop& g = make<kqGuideArenaShop>();
    ASSERT_TRUE(g.isCanExec());
    g.start();
    EXPECT_TRUE(shows(kqWnd::NewFuncOpen));
    EXPECT_TRUE(near(finger(), {570, 355}));
    EXPECT_EQ(said(), getStringTable(600082));
    tapTarget();
    tick();
    // The expected point is taken from the shortcut menu itself, so the check follows the menu's
    // layout instead of a fixed pair of numbers.
    const std::optional<engine::Vec2> daily = kqWnd::shortcutMenuPoint(6);
    ASSERT_TRUE(daily);
    EXPECT_TRUE(near(finger(), *daily));
    EXPECT_EQ(said(), getStringTable(600083));
    clearSent();
    tapTarget();
    tick();
    EXPECT_TRUE(near(finger(), {220, 130}));
    EXPECT_EQ(sent(), std::vector<int>{MSG_ID::ActiveTaskData_Req}) << "the day's tasks asked for";
    // The request's spinner takes the touches until this answer; without it the next tap would not
    // reach the target.
    answerOk(MSG_ID::ActiveTaskData_Ack);
    clearSent();
    tapTarget();
    EXPECT_EQ(sent(), std::vector<int>{MSG_ID::ActiveTaskExp_Req});
    EXPECT_EQ(lastSentMsg()["ActiveTaskType"], 1);
    EXPECT_FALSE(g.isOver()) << "it has no end";
}

}  // namespace
