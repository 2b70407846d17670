// The legion welfare window over the shipped layout, daily award table and texts: the award of
// the legion's level on each office's row, the player's one get button while the day's award is
// not taken, the mark on the row of the office it was taken under (not the office held now),
// a level without a row leaving the window as it was, and the get button's request and answer.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/legion/kqLegionWelfareWnd.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
using namespace ELegionOffice;

constexpr int kWelfareNotTaken = -1;

class LegionWelfareWndTest : public roletest::RoleTest {
protected:
    void hold(int level, int office, int takenUnder) {
        g_Self->kLegionHandler->updateLegionReqData(
            Json{{"LegionInfo", {{"LegionId", 7}, {"LegionLvl", level}}},
                 {"MyMemberInfo", {{"PlayerId", 100001}, {"LegionOffice", office}, {"DailyAwardState", takenUnder}}}});
    }
    kqLegionWelfareWnd& open() {
        onWndStack([](kqWndStack& stack) { kqWnd::showLegionWelfareWnd(stack); });
        h.stepFrames(1);
        kqLegionWelfareWnd* wnd = scene->getWnd<kqLegionWelfareWnd>(kqWnd::LegionWelfare);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    size_t sentCount(int id) const {
        size_t n = 0;
        for (int sent : sentIds()) n += sent == id;
        return n;
    }
    static bool shown(const engine::Node* node) { return node && node->isVisible(); }
    // Rows 1 to 3 whose get button shows, and whose mark.
    static std::string buttons(const kqLegionWelfareWnd& w) {
        std::string s;
        for (int r = 1; r <= 3; ++r) s += shown(w.btnGet(r)) ? std::to_string(r) : "";
        return s;
    }
    static std::string marks(const kqLegionWelfareWnd& w) {
        std::string s;
        for (int r = 1; r <= 3; ++r) s += shown(w.spriteGet(r)) ? std::to_string(r) : "";
        return s;
    }
    static std::string count(const kqTbItem* cell) { return cell && cell->lbNum() ? cell->lbNum()->getString() : "?"; }
};

TEST_F(LegionWelfareWndTest, TheButtonIsTheOwnOfficesWhileUntakenAndTheMarkTheOfficeTakenUnder) {
    struct Case {
        const char* name;
        int office, takenUnder;
        std::string buttons, marks;
    };
    const Case cases[] = {
        {"a member, not taken", ELegionOffice_None, kWelfareNotTaken, "3", ""},
        {"a strategist, not taken", ELegionOffice_Strategist, kWelfareNotTaken, "2", ""},
        {"taken as a member, made strategist since", ELegionOffice_Strategist, ELegionOffice_None, "", "3"},
        {"a leader who took it", ELegionOffice_Leader, ELegionOffice_Leader, "", "1"},
        {"a value of no office", ELegionOffice_Leader, 7, "1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hold(5, c.office, c.takenUnder);
        kqLegionWelfareWnd& w = open();
        EXPECT_EQ(buttons(w), c.buttons);
        EXPECT_EQ(marks(w), c.marks);
    }
}

TEST_F(LegionWelfareWndTest, EachRowShowsItsOfficesAwardOfTheLevelAndALevelWithoutARowLeavesTheWindow) {
    hold(20, ELegionOffice_None, kWelfareNotTaken);
    kqLegionWelfareWnd& w = open();
    for (int r = 1; r <= 3; ++r)
        for (int k = 1; k <= 3; ++k) EXPECT_TRUE(shown(w.awardItem(r, k))) << r << "," << k;
    const std::string leaderGold = count(w.awardItem(1, 1)), memberGold = count(w.awardItem(3, 1));
    EXPECT_NE(leaderGold, memberGold) << "each office its own column";
    hold(2, ELegionOffice_None, kWelfareNotTaken);
    open();
    EXPECT_NE(count(w.awardItem(1, 1)), leaderGold) << "level 2's row";
    const std::string levelTwo = count(w.awardItem(1, 1));
    // Level 1 has no row: what the window showed stays, the member made leader included.
    hold(1, ELegionOffice_Leader, kWelfareNotTaken);
    open();
    EXPECT_EQ(count(w.awardItem(1, 1)), levelTwo);
    EXPECT_EQ(buttons(w), "3");
}

TEST_F(LegionWelfareWndTest, GetSendsTheRequestOnceUntakenAndItsAnswerPutsTheMarkInPlaceOfTheButton) {
    hold(5, ELegionOffice_None, kWelfareNotTaken);
    kqLegionWelfareWnd& w = open();
    h.tapNode(w.btnGet(3));
    h.stepFrames(1);
    ASSERT_EQ(sentCount(MSG_ID::LegionDailyAward_Req), 1u);
    EXPECT_TRUE(lastSentMsg().empty()) << "the request names no office";
    answer(MSG_ID::LegionDailyAward_Ack,
           nettest::retMsg(0, Json{{"MyMemberInfo", {{"PlayerId", 100001}, {"LegionOffice", 0}, {"DailyAwardState", 0}}}}));
    h.stepFrames(1);
    EXPECT_EQ(buttons(w), "");
    EXPECT_EQ(marks(w), "3");
    w.onGet();
    h.stepFrames(1);
    EXPECT_EQ(sentCount(MSG_ID::LegionDailyAward_Req), 1u) << "taken: nothing sent";
}

}  // namespace
