// A hero trial's difficulties over the shipped trial table: what each row shows by the role's
// level and the stars won, the refusals of a fight and of a sweep in their order, what each sends
// or opens, and the type window's refresh when the difficulties close.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/LabelAtlas.hpp"
#include "game/gamecore/campaign/kqHeroTrialHandler.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/campaign/kqHeroTrialDetailWnd.hpp"
#include "game/gamelogic/campaign/kqHeroTrialWnd.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/widgets/cell/kqHeroTrial_RewItem.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Fixture for the difficulties window. It sets up a role that passes every check for difficulty 1
// and fails the level of difficulty 2, and its helpers each rewrite one part of the global game
// data. Changing the data does not redraw anything by itself: a test calls a refresh or opens the
// window afterwards.
class HeroTrialDetailWndTest : public roletest::RoleTest {
protected:
    HeroTrialDetailWndTest() {
        // Stamina orders left to buy today, so that a shortfall opens their purchase.
        (*g_GameData)["BaseInfo"]["GoldTouch"]["JunlingCount"] = 1;
        (*g_GameData)["BuildingInfo"] = Json{{"BuildingList", Json::array({{{"BuildingId", 1}, {"BuildingLevel", 10}}})}};
        // Level 30 lies between difficulty 1's required 25 and difficulty 2's 35, so one row is
        // open and the next is locked.
        base()["Level"] = 30;
        // VIP 6 allows sweeps and gives four entries a day, the 4 in the 4/4 below.
        base()["VipLevel"] = 6;
        setStamina(60);
        giveTokens(5);
        // Type 1 open today: difficulty 1 won with three stars, none of its four entries used.
        trialToday(0, 3);
        // The main scene comes up only after the data is in place, so its windows start from this
        // role.
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
    }
    Json& base() { return (*g_GameData)["BaseInfo"]; }
    // The stored amount is 360 per stamina point: 60 points are 21600, and 1 point is 360, too
    // little for an entry that takes 2.
    void setStamina(int n) { base()["Wealth"]["Junling"] = n * 360; }
    // Replaces the whole bag list. A count of 0 leaves a stack with nothing in it, which must be
    // refused like no token.
    void giveTokens(int count) {
        (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] =
            Json::array({{{"Id", 77}, {"TemplateId", EResIconType::SaoDang}, {"Count", count}}});
    }
    // Overwrites all trial data with type 1 and its difficulty 1. Difficulty 2 therefore has no
    // stars on record. The window shows the entries left, so at VIP 6 one used entry reads 3/4.
    void trialToday(int used, int starsOfFirst) {
        (*g_GameData)["HeroTrialInfo"] = {
            {"LastUpdateTm", 1},
            {"HeroTrialList", Json::array({{{"HeroTrialType", 1},
                                            {"CombatCount", used},
                                            {"HeroTrialLevelList", Json::array({{{"Level", 1}, {"StartCount", starsOfFirst}, {"EnemyIndex", 1}}})}}})}};
    }
    // ASSERT works only in functions returning void, so this helper checks with EXPECT and hands
    // the pointer back either way.
    kqHeroTrialDetailWnd* open(int type = 1) {
        kqWnd::showHeroTrialDetailWnd(*scene, type);
        auto* wnd = scene->getWnd<kqHeroTrialDetailWnd>(kqWnd::HeroTrialDetail);
        EXPECT_TRUE(wnd && wnd->isShow());
        return wnd;
    }
    // Difficulties count from 1 and the items from 0, so level 2 is item 1. An index outside the
    // list throws instead of reading past it.
    kqHeroTrialListItem& row(kqHeroTrialDetailWnd* wnd, int level) { return *wnd->items().at(static_cast<size_t>(level - 1)); }
    // False both for a window that was never created and for one that is hidden.
    bool shown(kqWndId id) const {
        const kqBaseWnd* w = scene->getWnd(id);
        return w && w->isShow();
    }
    // A null node counts as not visible. Only the node's own flag is asked.
    static bool visible(const engine::Node* node) { return node && node->isVisible(); }
    // What an action sent, after clearing the bubble.
    std::vector<int> sentAfter(const std::function<void()>& act) {
        // Messages and bubble are emptied before the action, so the returned ids and the next
        // lastBubble() belong to this action alone.
        transport->sent.clear();
        g_Bubble->clearLastBubbleText();
        act();
        return sentIds();
    }
};

TEST_F(HeroTrialDetailWndTest, RowsShowTheirButtonsByTheRoleLevelAndTheStarsWon) {
    // Two stars is the case between won and sweepable: the difficulty has been beaten, but a sweep
    // needs three.
    trialToday(0, 2);
    kqHeroTrialDetailWnd* wnd = open();
    ASSERT_EQ(wnd->items().size(), 6u);
    EXPECT_EQ(wnd->lbTitle()->getString(), "Thử thách Hồng nhan");
    EXPECT_EQ(wnd->lbDesc()->getString(), "Chỉ võ tướng nữ được xuất chiến");
    EXPECT_EQ(wnd->costLabel()->getString(), "2") << "entering and winning take one stamina each";
    EXPECT_EQ(wnd->timesLabel()->getString(), "4/4");
    // Difficulty 1 (needs 25) with two stars: only the large fight button.
    kqHeroTrialListItem& first = row(wnd, 1);
    EXPECT_FALSE(first.greyed());
    EXPECT_FALSE(visible(first.lbNeedLevel()));
    EXPECT_TRUE(visible(first.btnBigFight()));
    EXPECT_FALSE(visible(first.btnSaodang()));
    EXPECT_FALSE(visible(first.btnFight()));
    // Stars are indexed from 0: with two won, 0 and 1 are lit and 2 is grey.
    EXPECT_FALSE(first.star(1)->isGray());
    EXPECT_TRUE(first.star(2)->isGray());
    EXPECT_EQ(first.picture()->getTexture()->getKey(), "image/herotrial/dif1.png");
    EXPECT_TRUE(visible(first.award(0)) && visible(first.award(1)));
    EXPECT_EQ(first.award(1)->awardId(), 4009001);
    EXPECT_FALSE(visible(first.award(2))) << "two awards, the third cell hidden";
    // Difficulty 2 (needs 35) at level 30: greyed, its level shown, no button.
    kqHeroTrialListItem& second = row(wnd, 2);
    EXPECT_TRUE(second.greyed());
    EXPECT_TRUE(visible(second.lbNeedLevel()));
    // The required level is joined in front of the table's text, so the label starts with (35.
    EXPECT_EQ(second.lbNeedLevel()->getString(), "(35" + getStringTable(400612));
    for (const engine::ControlButton* b : {second.btnBigFight(), second.btnSaodang(), second.btnFight()}) EXPECT_FALSE(visible(b));

    // With three stars: the sweep and the small fight button.
    trialToday(0, 3);
    // The rows read the new stars only on this refresh. The reference first is still used
    // afterwards, so the test relies on the refresh keeping the row objects.
    wnd->refreshItems();
    EXPECT_TRUE(visible(first.btnSaodang()));
    EXPECT_TRUE(visible(first.btnFight()));
    EXPECT_FALSE(visible(first.btnBigFight()));
}

// Each case starts from a role that may sweep, breaks one condition and expects that condition's
// own bubble and no request. The last part repeats the good state and expects the request.
TEST_F(HeroTrialDetailWndTest, ASweepIsRefusedInItsOrderAndSentWhenEveryCheckPasses) {
    kqHeroTrialDetailWnd* wnd = open();
    kqHeroTrialListItem& first = row(wnd, 1);
    struct Case {
        const char* what;
        std::function<void()> set;
        int level;
        std::string bubble;
    };
    // The first case also pins the order: difficulty 2 has no stars on record either, yet the
    // level is what the bubble names.
    const std::vector<Case> cases = {
        {"below the difficulty's level", [] {}, 2, "35" + getStringTable(400337)},
        {"VIP 2 sweeps no trial", [this] { base()["VipLevel"] = 2; }, 1, getStringTable(400616)},
        {"two stars", [this] { trialToday(0, 2); }, 1, getStringTable(400617)},
        {"no entries left", [this] { trialToday(4, 3); }, 1, getStringTable(400618)},
        {"one stamina", [this] { setStamina(1); }, 1, getStringTable(500215)},
        {"no token", [this] { giveTokens(0); }, 1, getStringTable(500216)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The full good state is restored before each case. Otherwise VIP 2 from the second case
        // would still be refusing the later ones, and their own checks would not be reached.
        base()["VipLevel"] = 6;
        trialToday(0, 3);
        setStamina(60);
        giveTokens(5);
        c.set();
        kqHeroTrialListItem& r = row(wnd, c.level);
        // The row is given the trial type and level again so that it works from the data just
        // changed.
        r.refresh(1, c.level);
        // The handler is called directly, not by a tap, because the sweep button is hidden in some
        // of these states, for example with two stars.
        EXPECT_TRUE(sentAfter([&] { r.onSaodang(); }).empty());
        EXPECT_EQ(lastBubble(), c.bubble);
    }
    // Opened by the stamina case inside the loop and still up now; the fixture's remaining
    // purchase is what lets it open.
    EXPECT_TRUE(shown(kqWnd::GoldenTouch)) << "short of stamina: the stamina popup";

    // The loop ended without tokens, so the good state has to be set once more before the sweep
    // that goes through.
    base()["VipLevel"] = 6;
    trialToday(0, 3);
    setStamina(60);
    giveTokens(5);
    first.refresh(1, 1);
    ASSERT_EQ(sentAfter([&] { first.onSaodang(); }), std::vector<int>{MSG_ID::HeroTrialSaoDang_Req});
    EXPECT_EQ(lastSentMsg(), (Json{{"HeroTrialType", 1}, {"Level", 1}}));
    // The handler remembers the trial type and the enemies at sending time, before any answer has
    // come.
    EXPECT_EQ(g_Self->kHerotrialHandler->trialType(), 1);
    EXPECT_FALSE(g_Self->kHerotrialHandler->getEnemyData().empty()) << "the difficulty's enemies are taken";
}

TEST_F(HeroTrialDetailWndTest, AFightIsRefusedWithoutEntriesAndOtherwiseOpensTheLineupOverTheDifficulties) {
    // All four entries of VIP 6 are used, so the fight must stop at the entry check.
    trialToday(4, 3);
    kqHeroTrialDetailWnd* wnd = open();
    kqHeroTrialListItem& first = row(wnd, 1);
    EXPECT_TRUE(sentAfter([&] { first.onFight(); }).empty());
    EXPECT_EQ(lastBubble(), getStringTable(400618));
    EXPECT_FALSE(shown(kqWnd::Embattle));

    trialToday(0, 3);
    first.refresh(1, 1);
    // The refusal's text is still stored as the last bubble. Without clearing it, the check for an
    // empty one would fail.
    g_Bubble->clearLastBubbleText();
    first.onFight();
    h.stepFrames(1);
    EXPECT_EQ(lastBubble(), "");
    EXPECT_TRUE(shown(kqWnd::Embattle));
    EXPECT_FALSE(shown(kqWnd::HeroTrialDetail)) << "the lineup screen covers the difficulties";
    EXPECT_EQ(g_Self->kHerotrialHandler->trialType(), 1);
    // In the women's lineup of type 1, against difficulty 1's two enemies at their cells.
    auto* lineup = scene->getWnd<kqEmbattleWnd>(kqWnd::Embattle);
    ASSERT_TRUE(lineup);
    EXPECT_EQ(lineup->battleMode(), EMBATTLE_TYPE_HERO_TRIAL);
    // Both sides are pointers: the lineup screen must edit the handler's own formation, not a
    // copy. Two nulls would compare equal as well, hence the ASSERT after it.
    EXPECT_EQ(lineup->tmpFormation(), g_Self->kHerotrialHandler->curHeroTrialFormation());
    ASSERT_TRUE(lineup->tmpFormation());
    EXPECT_EQ(lineup->tmpFormation()->E_Formation_Limite, E_Formation_Limite::E_WOMAN);
    EXPECT_EQ(lineup->shownEnemy(2), 1022);
    EXPECT_EQ(lineup->shownEnemy(5), 1025);
    // A cell without an enemy reads 0.
    EXPECT_EQ(lineup->shownEnemy(1), 0);
}

TEST_F(HeroTrialDetailWndTest, ClosingTheDifficultiesRefreshesTheTrialTypes) {
    // The type window must exist before the difficulties open, as it is the one to be refreshed
    // when they close.
    kqWnd::showHeroTrialWnd(*scene);
    auto* types = scene->getWnd<kqHeroTrialWnd>(kqWnd::HeroTrial);
    ASSERT_TRUE(types);
    kqHeroTrialDetailWnd* wnd = open();
    EXPECT_EQ(types->trial(1).entries->getString(), "4/4");
    // The data changes behind both windows' backs, so the type window can show 3/4 only if the
    // closing makes it read again.
    trialToday(1, 3);
    h.tapNode(wnd->btnClose());
    EXPECT_FALSE(shown(kqWnd::HeroTrialDetail));
    EXPECT_EQ(types->trial(1).entries->getString(), "3/4") << "the type window read today's entries again";
}

}  // namespace
