// The god-equipment level-up window over the shipped layout, tables and texts, pressed and
// released through its cells as a player does: a tap feeds one stone, a hold more and more
// (1, 3, 6, 10, 15 ..., held at 10 a tick until 200 are counted), the preview in both windows
// with the detail's attributes, the player's level as the cap, too few stones, a release
// outside the cell, no stone held, the top level, and the answer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqHeroScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/bag/kqGodEquipDetailWnd.hpp"
#include "game/gamelogic/bag/kqGodEquipLevelupWnd.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

constexpr int kCheap = 9000007;  // 10 exp
constexpr int kBest = 9000010;   // 1000 exp

Json levelGod(int level, double exp, int quality = 2) {
    return {{"TemplateId", 1}, {"Level", level}, {"Exp", exp}, {"Quality", quality}, {"Force", 100},
            {"Intelligence", 10}, {"Tili", 10}, {"FightValue", 500}, {"EquipPartsInfo", {{"EquipPartList", Json::array()}}}};
}

class GodEquipLevelupTest : public roletest::RoleTest {
protected:
    void SetUp() override {
        bubble = gametest::RecordingBubble::install();
        setPlayerLevel(120);
        setGod(levelGod(1, 0));
    }
    void setPlayerLevel(int level) { (*g_GameData)["BaseInfo"]["Level"] = level; }
    void setGod(Json record) {
        (*g_GameData)["GodEquipsInfo"] = {{"TemplateId", 1}, {"GodEquipListLen", 1}, {"GodEquipList", Json::array({record})}};
    }
    void hold(int templateId, int count) {
        (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] =
            Json::array({{{"ItemId", 7000 + templateId % 100}, {"TemplateId", templateId}, {"Count", count}}});
    }
    // The detail of god equipment 1, then its level-up button, as a player opens them.
    kqGodEquipLevelupWnd& open() {
        onWndStack([](kqWndStack& stack) { kqWnd::showGodEquipDetail(stack, 1); });
        h.stepFrames(1);
        detail = scene->getWnd<kqGodEquipDetailWnd>(kqWnd::GodEquipDetail);
        EXPECT_TRUE(detail && detail->isShow());
        detail->showAddexpWnd();
        h.stepFrames(1);
        auto* wnd = scene->getWnd<kqGodEquipLevelupWnd>(kqWnd::GodequipLevelup);
        EXPECT_TRUE(wnd && wnd->isShow());
        transport->sent.clear();
        return *wnd;
    }
    engine::Vec2 at(kqGodEquipLevelupWnd& wnd, int i) {
        return engine::testing::Harness::centerOf(wnd.cell(i)->getChildByTag(kqGodEquipLevelupWnd::kTagCellTouch));
    }
    // The stones each tick has counted, while the cell is held for `seconds`.
    std::vector<int> holdFor(kqGodEquipLevelupWnd& wnd, int i, double seconds) {
        std::vector<int> counts;
        h.touchDown(at(wnd, i));
        int last = wnd.selItemCount();
        for (double t = 0; t < seconds; t += 1.0 / 30) {
            h.stepFrames(1);
            if (wnd.selItemCount() != last) counts.push_back(last = wnd.selItemCount());
        }
        return counts;
    }
    std::vector<Json> levelRequests() const {
        std::vector<Json> out;
        for (size_t k = 0; k < transport->sent.size(); ++k)
            if (transport->msgIdOf(k) == MSG_ID::UpGodEquipLevel_Req) out.push_back(transport->envelope(k)["Msg"]);
        return out;
    }
    // The server's answer: the record stored, this window and the detail redrawn.
    void levelUpAnswer(Json record) {
        answer(MSG_ID::UpGodEquipLevel_Ack, nettest::retMsg(0, {{"GodEquipInfo", std::move(record)}}));
        h.stepFrames(1);
    }
    static double need(int level) { return kqTables::get<kqGodEquipUpgradeTable>().getRecord(level)->needexp.value_or(0); }
    gametest::RecordingBubble* bubble = nullptr;
    kqGodEquipDetailWnd* detail = nullptr;
};

TEST_F(GodEquipLevelupTest, ATapBeforeTheFirstTickSendsOneStoneAndTheCellsShowWhatIsHeld) {
    hold(kCheap, 30);
    kqGodEquipLevelupWnd& wnd = open();
    EXPECT_EQ(wnd.cellCount(1)->getString(), "30");
    EXPECT_FALSE(wnd.cellIcon(1)->isGray());
    EXPECT_TRUE(wnd.cellIcon(4)->isGray()) << "none of the best stone held";
    EXPECT_EQ(wnd.lbLevel()->getString(), "1");
    EXPECT_EQ(wnd.lbNextLevel()->getString(), "2");
    h.touchDown(at(wnd, 1));
    h.stepSeconds(0.5);
    h.touchUp(at(wnd, 1));
    const auto sent = levelRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["TemplateId"], 1);
    EXPECT_EQ(sent[0]["ItemTemplateId"], kCheap);
    EXPECT_EQ(sent[0]["ItemId"], 7007);
    EXPECT_EQ(sent[0]["Count"], 1);
    EXPECT_TRUE(wnd.isShow()) << "the window stays open to go on feeding";
}

TEST_F(GodEquipLevelupTest, AHoldCountsOneMoreEachTickHoldsAtTenUntilTwoHundredAndPreviewsInBothWindows) {
    hold(kCheap, 900);
    kqGodEquipLevelupWnd& wnd = open();
    const std::vector<int> counts = holdFor(wnd, 1, 0.6 + 0.2 * 26 + 0.05);
    ASSERT_GE(counts.size(), 26u);
    EXPECT_EQ(std::vector<int>(counts.begin(), counts.begin() + 5), (std::vector<int>{3, 6, 10, 15, 21}))
        << "after the first tick's 1";
    // Ticks 11 to 25 feed 10 each, to 205; tick 26 feeds 11.
    EXPECT_EQ(counts[8], 55);
    EXPECT_EQ(counts[23], 205);
    EXPECT_EQ(counts[24], 216);
    EXPECT_EQ(wnd.cellCount(1)->getString(), std::to_string(900 - counts.back()));
    // The preview: this window and the detail show one level and exp, the detail's force the
    // record's plus the levels gained x growth x the quality's factor, rounded up.
    const rvGodEquipRecord& r = *kqTables::get<kqGodEquipTable>().getRecord(1);
    const kqLevelExp expect = kqTables::get<kqGodEquipUpgradeTable>().getLevelExpAfterAddExp(1, 0, 10.0 * counts.back(), 120, 1);
    EXPECT_EQ(wnd.currLevel(), expect.level);
    EXPECT_EQ(wnd.lbLevel()->getString(), std::to_string(expect.level));
    EXPECT_EQ(detail->lbLevel()->getString(), std::to_string(expect.level));
    EXPECT_EQ(detail->lblexp()->getString(), wnd.lbExp()->getString());
    const double factor = kqTables::get<kqGodEquipTable>().getAttrPercent(1, 2);
    EXPECT_EQ(detail->lblwuli()->getString(),
              std::to_string(static_cast<long long>(std::ceil(100 + (expect.level - 1) * r.forceGrowth.value_or(0) * factor))));
    h.touchUp(at(wnd, 1));
    ASSERT_EQ(levelRequests().size(), 1u);
    EXPECT_EQ(levelRequests()[0]["Count"], counts.back());
}

TEST_F(GodEquipLevelupTest, MoreCountedThanHeldSendsAllHeldAndAReleaseOutsideTheCellSendsToo) {
    hold(kCheap, 7);
    kqGodEquipLevelupWnd& wnd = open();
    const std::vector<int> counts = holdFor(wnd, 1, 1.5);
    EXPECT_EQ(counts, (std::vector<int>{3, 6, 7})) << "1, 3, 6, then 10 is more than the 7 held";
    EXPECT_EQ(bubble->infos.back(), getStringTable(500172));
    EXPECT_EQ(wnd.cellCount(1)->getString(), "0");
    // Slid off the cell onto the panel's bar.
    const engine::Vec2 off = engine::testing::Harness::centerOf(wnd.lbExp());
    h.touchMove(off);
    h.touchUp(off);
    ASSERT_EQ(levelRequests().size(), 1u);
    EXPECT_EQ(levelRequests()[0]["Count"], 7);
    EXPECT_TRUE(wnd.isShow()) << "the release outside the cell is no tap outside the panel";
}

TEST_F(GodEquipLevelupTest, ThePlayersLevelCapsThePreviewWithAFullBarAndStopsTheHoldAndAtItThePressIsRefused) {
    setPlayerLevel(3);
    hold(kBest, 5);
    kqGodEquipLevelupWnd& wnd = open();
    // One stone of 1000 exp carries the preview over two levels to the cap, with a full bar.
    const std::vector<int> counts = holdFor(wnd, 4, 1.2);
    EXPECT_EQ(counts, std::vector<int>{}) << "the first tick counts the press's one stone, the next stops";
    EXPECT_EQ(wnd.currLevel(), 3);
    EXPECT_EQ(wnd.lbExp()->getString(), std::to_string(static_cast<int>(need(3))) + "/" + std::to_string(static_cast<int>(need(3))));
    EXPECT_EQ(bubble->infos.back(), getStringTable(500171));
    h.touchUp(at(wnd, 4));
    ASSERT_EQ(levelRequests().size(), 1u);
    EXPECT_EQ(levelRequests()[0]["Count"], 1);
    // At the cap: the press bubbles, nothing is sent, the window stays.
    levelUpAnswer(levelGod(3, 2));
    bubble->infos.clear();
    h.tap(at(wnd, 4));
    EXPECT_EQ(bubble->infos, std::vector<std::string>{getStringTable(500171)});
    EXPECT_EQ(levelRequests().size(), 1u);
    EXPECT_TRUE(wnd.isShow());
}

TEST_F(GodEquipLevelupTest, ACellWithoutStonesOpensWhereToObtainItAndTheTopLevelShowsItselfNext) {
    setGod(levelGod(101, 0));
    kqGodEquipLevelupWnd& wnd = open();
    EXPECT_EQ(wnd.lbNextLevel()->getString(), "101") << "the table's last level";
    h.tap(at(wnd, 2));
    EXPECT_TRUE(levelRequests().empty());
    EXPECT_FALSE(wnd.isShow());
    kqBaseWnd* way = scene->getWnd(kqWnd::FragGetWay);
    ASSERT_TRUE(way && way->isShow());
}

TEST_F(GodEquipLevelupTest, TheAnswerShowsTheServersLevelExpAndStonesAndFlashesTheLight) {
    hold(kCheap, 30);
    kqGodEquipLevelupWnd& wnd = open();
    holdFor(wnd, 1, 1.0);
    h.touchUp(at(wnd, 1));
    hold(kCheap, 24);
    levelUpAnswer(levelGod(4, 3));
    EXPECT_EQ(wnd.lbLevel()->getString(), "4");
    EXPECT_EQ(wnd.lbExp()->getString(), "3/" + std::to_string(static_cast<int>(need(4))));
    EXPECT_EQ(wnd.cellCount(1)->getString(), "24");
    EXPECT_EQ(detail->lbLevel()->getString(), "4") << "the detail redraws from the new record";
    h.stepSeconds(0.2);
    EXPECT_GT(wnd.light()->getOpacity(), 120) << "the light rises over 0.3 s";
    h.stepSeconds(0.3);
    EXPECT_EQ(wnd.light()->getOpacity(), 0);
}

}  // namespace
