// The hero trial's sweep result window, opened by the sweep answer over the difficulties: every
// round numbered, the extra row after it, the end button's checks and its sweep of the same
// difficulty, and the way back to the difficulties of the swept trial.
#include <gtest/gtest.h>

#include <string>

#include "game/gamecore/campaign/kqHeroTrialHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/campaign/kqHeroTrialDetailWnd.hpp"
#include "game/gamelogic/campaign/kqHeroTrialSweepWnd.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Fixture for the sweep result window. Nothing opens that window directly: the helper sends a real
// sweep from the difficulties and feeds the answer, whose reward data becomes the rows. The role
// has level, stars, stamina and tokens enough to sweep, so each test starts from a request that
// went out.
class HeroTrialSweepWndTest : public roletest::RoleTest {
protected:
    HeroTrialSweepWndTest() {
        (*g_GameData)["BuildingInfo"] = Json{{"BuildingList", Json::array({{{"BuildingId", 1}, {"BuildingLevel", 10}}})}};
        (*g_GameData)["BaseInfo"]["Level"] = 30;
        (*g_GameData)["BaseInfo"]["VipLevel"] = 4;
        (*g_GameData)["BaseInfo"]["Wealth"]["Junling"] = 60 * 360;
        (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] =
            Json::array({{{"Id", 77}, {"TemplateId", EResIconType::SaoDang}, {"Count", 10}}});
        (*g_GameData)["HeroTrialInfo"] = {{"LastUpdateTm", 1}, {"HeroTrialList", Json::array({trial(0)})}};
        // Shown after all the data is set, so the scene starts from this role.
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
    }
    // One trial record used twice: as the player's data at the start and, with a higher count, as
    // the record in the sweep's answer. Three stars keep the difficulty open to sweeps.
    static Json trial(int used) {
        return {{"HeroTrialType", 1},
                {"CombatCount", used},
                {"HeroTrialLevelList", Json::array({{{"Level", 1}, {"StartCount", 3}, {"EnemyIndex", 1}}})}};
    }
    // The difficulties shown and a sweep of difficulty 1 sent, then the server's answer.
    void sweepFromTheDifficulties(int usedAfter) {
        // The difficulties must be on screen first, since the answer is expected to replace them
        // and closing the result to bring them back.
        kqWnd::showHeroTrialDetailWnd(*scene, 1);
        auto* detail = scene->getWnd<kqHeroTrialDetailWnd>(kqWnd::HeroTrialDetail);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(detail);
        detail->items().at(0)->onSaodang();
        // Makes sure that the sweep was really sent before an answer to it is made up.
        ASSERT_EQ(sentIds().back(), MSG_ID::HeroTrialSaoDang_Req);
        // One item and 400 gold, which the window shows as two cells in the round's row.
        const Json round = {{"ItemList", Json::array({{{"AwardType", 6}, {"AwardId", 4009001}, {"AwardCount", 1}}})}, {"AwardGold", 400}};
        // One round and one extra reward give two rows in all. The trial record in the answer
        // carries the new count of used entries, from which the difficulties later work out what
        // is left.
        const Json data = {{"HeroTrialType", 1},
                           {"Level", 1},
                           {"BaseInfo", (*g_GameData)["BaseInfo"]},
                           {"HeroTrial", trial(usedAfter)},
                           {"RewardData",
                            {{"RewardList", Json::array({round})},
                             {"ExtraRewardList", Json::array({{{"AwardType", 6}, {"AwardId", 4004000}, {"AwardCount", 1}}})}}}};
        answer(MSG_ID::HeroTrialSaoDang_Ack, nettest::retMsg(0, data));
    }
    kqHeroTrialSweepWnd* wnd() const { return scene->getWnd<kqHeroTrialSweepWnd>(kqWnd::TrialSweep); }
    bool shown(kqWndId id) const {
        const kqBaseWnd* w = scene->getWnd(id);
        return w && w->isShow();
    }
    static bool visible(const engine::Node* node) { return node && node->isVisible(); }
};

TEST_F(HeroTrialSweepWndTest, ASingleRoundIsNumberedAndFollowedByTheExtraRow) {
    sweepFromTheDifficulties(1);
    ASSERT_TRUE(wnd() && wnd()->isShow());
    EXPECT_FALSE(shown(kqWnd::HeroTrialDetail)) << "the answer takes the difficulties off";
    // One round plus the extra row.
    ASSERT_EQ(wnd()->sweepCount(), 2);
    EXPECT_FALSE(visible(wnd()->btnClose())) << "nothing to press during the reveal";
    // Enough frames for the row-by-row reveal to finish. The hidden close button had to be checked
    // before this.
    h.stepFrames(300);
    // The rows' contents and the buttons are read only once the reveal is over.
    ASSERT_TRUE(wnd()->revealed());
    EXPECT_EQ(wnd()->items()[0]->award().title->getString(), "Lần quét thứ 1") << "a lone round is numbered too";
    EXPECT_EQ(wnd()->items()[0]->shownCells().size(), 2u) << "the item, then the gold";
    EXPECT_TRUE(visible(wnd()->items()[1]->extra().node));
    EXPECT_EQ(wnd()->items()[1]->shownCells().size(), 1u);
    EXPECT_TRUE(visible(wnd()->btnSweedEnd()));
    EXPECT_FALSE(visible(wnd()->btnReset())) << "no purchase of tries";
    EXPECT_TRUE(visible(wnd()->btnClose()));
}

TEST_F(HeroTrialSweepWndTest, TheEndButtonSweepsTheSameDifficultyWhileEntriesLast) {
    // The answer reports three used entries, all that VIP 4 has, so the next sweep must be
    // refused.
    sweepFromTheDifficulties(3);
    h.stepFrames(300);
    // Clears the first sweep's request, so the ids checked below come from the end button alone.
    transport->sent.clear();
    g_Bubble->clearLastBubbleText();
    wnd()->onContinueSweep();
    EXPECT_TRUE(sentIds().empty()) << "VIP 4's three entries are used";
    EXPECT_EQ(lastBubble(), getStringTable(400618));

    (*g_GameData)["HeroTrialInfo"]["HeroTrialList"][0]["CombatCount"] = 1;
    (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = Json::array();
    g_Bubble->clearLastBubbleText();
    // With an entry free again the check for entries passes, and the empty bag is what stops the
    // sweep.
    wnd()->onContinueSweep();
    EXPECT_TRUE(sentIds().empty());
    EXPECT_EQ(lastBubble(), getStringTable(500216));

    (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] =
        Json::array({{{"Id", 77}, {"TemplateId", EResIconType::SaoDang}, {"Count", 10}}});
    // Now a real tap, which also covers the button's wiring. The two refusals sent nothing, so
    // exactly one request is expected.
    h.tapNode(wnd()->btnSweedEnd());
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::HeroTrialSaoDang_Req});
    // The window repeats the type and level of the sweep that opened it.
    EXPECT_EQ(lastSentMsg(), (Json{{"HeroTrialType", 1}, {"Level", 1}}));
}

TEST_F(HeroTrialSweepWndTest, ClosingReopensTheDifficultiesOfTheSweptTrial) {
    sweepFromTheDifficulties(1);
    // The close button is hidden during the reveal, so the tap has to wait until it is over.
    h.stepFrames(300);
    h.tapNode(wnd()->btnClose());
    h.stepFrames(1);
    EXPECT_FALSE(shown(kqWnd::TrialSweep));
    ASSERT_TRUE(shown(kqWnd::HeroTrialDetail));
    auto* detail = scene->getWnd<kqHeroTrialDetailWnd>(kqWnd::HeroTrialDetail);
    // The type comes from the swept trial, as nothing else tells the reopened window which one to
    // show.
    EXPECT_EQ(detail->type(), 1);
    EXPECT_EQ(detail->timesLabel()->getString(), "2/3") << "the difficulties read the entry the sweep used";
}

}  // namespace
