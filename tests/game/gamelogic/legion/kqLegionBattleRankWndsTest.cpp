// The legion battle's two rankings and its fight log over the shipped layouts and texts, opened
// by their answers over the window that asked: medals for the first three and numbers after,
// the rows refilled in place while their number holds, the log's sentences and times, and a
// log row's tap asking for the other player's team.
#include <gtest/gtest.h>

#include <string>

#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/legion/kqLegionBattleLogWnd.hpp"
#include "game/gamelogic/legion/kqLegionBattleRankWnds.hpp"
#include "game/gamelogic/legion/kqLegionWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// The log's clock in seconds. An entry's age is set as an offset from it, so the expected times
// don't depend on the day the tests run.
constexpr double kLogNow = 1800000000;

// Ranks run from 1 to n, and each figure is derived from the rank, so a row can be checked by its
// place: rank 4 gives name "Quân 4", grade 2500 - 40 = 2460 and emblem id 4. Another prefix gives
// the same list under new names, which tells a refilled row from a stale one. With n = 0 the list
// is an empty array.
Json legions(int n, const char* prefix = "Quân ") {
    Json list = Json::array();
    for (int i = 1; i <= n; ++i)
        list.push_back({{"LegionRank", i}, {"LegionName", prefix + std::to_string(i)}, {"LegionLvl", 3},
                        {"LegionGrade", 2500 - 10 * i}, {"LegionIconId", i}});
    return list;
}

// The change is taken as Json because the answer may hold it as a number or as text, and both
// forms are tested. The player ids are text too. A negative `ago` stamps the entry after kLogNow,
// as if it came from the future.
Json logEntry(const char* kind, Json change, const char* self = "100001", double ago = 60) {
    return Json{{"SelfPlayerId", self},   {"SelfPlayerName", "Trương Phi"}, {"OpType", kind},
                {"ChangeGrade", change},  {"OutPlayerId", "100002"},        {"OutPlayerName", "Cam Ninh"},
                {"OutLegionName", "Đông Ngô"}, {"LogTm", kLogNow - ago}};
}

class LegionBattleListsTest : public roletest::RoleTest {
protected:
    LegionBattleListsTest() {
        // The entries are stamped kLogNow - ago without TIME_DELT, while the handler's clock is
        // set with it. Both must keep this offset, or every age in the log would be wrong by
        // TIME_DELT.
        g_Self->kSeasonHandler->setServerTime(kLogNow + TIME_DELT);
        (*g_GameData)["BaseInfo"]["PlayerId"] = 100001;
    }
    // The sprite and its texture are both checked before the key is read, so a picture that was
    // never set fails an expectation instead of crashing the test.
    static std::string picture(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : "";
    }
    // Only the end of a texture's key is compared, so the folder it was loaded from doesn't
    // matter. The length check must come first: the sizes are unsigned, and a shorter string would
    // make the subtraction wrap round.
    static bool endsWith(const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }
    // A window may be held by the scene and yet be hidden, so being found is not enough.
    bool shown(kqWndId id) const {
        kqBaseWnd* w = scene->getWnd(id);
        return w && w->isShow();
    }
    // Text 400130 opens the sentences of kind "1" only; those of kind "2" start straight at the
    // player's name.
    std::string lord(const std::string& rest) const { return getStringTable(400130) + rest; }
};

TEST_F(LegionBattleListsTest, LastWeeksRankingShowsMedalsForTheFirstThreeAndRefillsItsRows) {
    // No window is opened by hand here: the answer alone has to bring up the ranking.
    answer(MSG_ID::LegionFightLegionList_Ack, nettest::retMsg(0, Json{{"LegionList", legions(5)}}));
    auto* w = scene->getWnd<kqLegionBattleLastweekRankWnd>(kqWnd::LegionBattleLastweekRank);
    ASSERT_TRUE(w && w->isShow());
    ASSERT_EQ(w->rowCount(), 5u);
    // row() hands out the rankings' shared item type, so the cast reaches the widgets of this
    // ranking's own rows. Rows count from 0, so row 2 is rank 3, the last with a medal, and row 3
    // is rank 4, the first with a number.
    auto* third = dynamic_cast<kqLegionBattleLastweekRankItem*>(w->row(2));
    auto* fourth = dynamic_cast<kqLegionBattleLastweekRankItem*>(w->row(3));
    ASSERT_TRUE(third && fourth);
    EXPECT_TRUE(third->medal()->isVisible());
    EXPECT_TRUE(endsWith(picture(third->medal()), "image/rank/top_third.png"));
    EXPECT_FALSE(third->rankMark()->isVisible());
    EXPECT_FALSE(fourth->medal()->isVisible());
    EXPECT_TRUE(fourth->rankMark()->isVisible());
    EXPECT_EQ(fourth->rank()->getString(), "4");
    EXPECT_EQ(fourth->name()->getString(), "Quân 4");
    EXPECT_EQ(fourth->level()->getString(), "3" + getStringTable(600195));
    EXPECT_EQ(fourth->grade()->getString(), "2460");
    EXPECT_TRUE(endsWith(picture(fourth->emblem()), "image/icon/legion/head4.jpg"));

    // As many rows again: the same rows, new values; another number: new rows.
    kqLegionBattleRankItem* first = w->row(0);
    answer(MSG_ID::LegionFightLegionList_Ack, nettest::retMsg(0, Json{{"LegionList", legions(5, "Đội ")}}));
    // The same address proves that the row was kept and not built anew.
    EXPECT_EQ(w->row(0), first);
    // `fourth` was fetched before the second answer and can be read here only because the rows
    // were kept.
    EXPECT_EQ(fourth->name()->getString(), "Đội 4");
    // An empty list must clear the rows of the answer before. The row pointers taken above are not
    // used after this.
    answer(MSG_ID::LegionFightLegionList_Ack, nettest::retMsg(0, Json{{"LegionList", Json::array()}}));
    EXPECT_EQ(w->rowCount(), 0u);
}

TEST_F(LegionBattleListsTest, TheMemberRankingShowsEachMembersFigures) {
    // The ranks jump from 1 to 12, so the second row's "12" can only come from the entry's Rank
    // and not from its place in the list.
    answer(MSG_ID::LegionFightMemberRank_Ack,
           nettest::retMsg(0, Json{{"LegionFightMemberList",
                                    {{{"Rank", 1}, {"RoleName", "Quan Vũ"}, {"Level", 33}, {"VipLevel", 5}, {"HeadIconId", 1005},
                                      {"Grade", 60}, {"Fight", 18500}},
                                     {{"Rank", 12}, {"RoleName", "Lưu Bị"}, {"Level", 30}, {"VipLevel", 4}, {"HeadIconId", 1001},
                                      {"Grade", 40}, {"Fight", 15000}}}}}));
    auto* w = scene->getWnd<kqLegionBattleMemberRankWnd>(kqWnd::LegionBattleMemberRank);
    ASSERT_TRUE(w && w->isShow());
    auto* row = dynamic_cast<kqLegionBattleMemberRankItem*>(w->row(1));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->rank()->getString(), "12");
    EXPECT_EQ(row->name()->getString(), "Lưu Bị");
    // The level stands alone here, without the text 600195 that follows it in the legions'
    // ranking.
    EXPECT_EQ(row->level()->getString(), "30");
    EXPECT_EQ(row->vip()->getString(), "4");
    EXPECT_EQ(row->grade()->getString(), "40");
    EXPECT_EQ(row->fight()->getString(), "15000");
    EXPECT_TRUE(endsWith(picture(dynamic_cast<kqLegionBattleMemberRankItem*>(w->row(0))->medal()), "image/rank/top_first.png"));
}

TEST_F(LegionBattleListsTest, ALogEntryReadsAsTheFightItWas) {
    const auto you = getStringTable(400678);
    struct Case {
        Json entry;
        std::string text;
    };
    // Kind "1" puts the other player first and kind "2" the member of one's own legion. The sign
    // picks the wording and the figure is written without it: -15 gives text 400681 and "15", the
    // text "12" gives 400680 and "12". A change of 0 in kind "2" ends in text 400685 with no
    // figure. The member is "you" when SelfPlayerId matches the viewer's 100001, and is named
    // otherwise, as with 100006.
    const Case cases[] = {
        {logEntry("1", -15), lord(" [Cam Ninh] " + getStringTable(400679) + " [" + you + "] " + getStringTable(400681) + " 15 " +
                                  getStringTable(600197))},
        {logEntry("1", "12"), lord(" [Cam Ninh] " + getStringTable(400679) + " [" + you + "] " + getStringTable(400680) + " 12 " +
                                   getStringTable(600197))},
        {logEntry("2", 10, "100006"), " [Trương Phi] " + getStringTable(400682) + " [Đông Ngô] " + getStringTable(400683) +
                                          " [Cam Ninh] " + getStringTable(400684) + " 10 " + getStringTable(600197)},
        {logEntry("2", 0), " [" + you + "] " + getStringTable(400682) + " [Đông Ngô] " + getStringTable(400683) + " [Cam Ninh] " +
                               getStringTable(400685)},
    };
    // The entry is printed on a failure, since the loop's line alone would not tell which case it
    // was.
    for (const Case& c : cases) EXPECT_EQ(kqLegionBattleLogItem::sentence(c.entry, 100001), c.text) << c.entry.dump();
}

TEST_F(LegionBattleListsTest, TheLogShowsHowLongAgoAndARowsTapShowsTheOtherPlayersTeam) {
    // The ages are 30 s ahead of the clock, 100 hours, and 2 hours 50 s. They are not in order of
    // time, and the rows below are expected in the order of the answer.
    answer(MSG_ID::LegionFightLogInfo_Ack,
           nettest::retMsg(0, Json{{"LegionFightLogList",
                                    {logEntry("1", -15, "100001", -30), logEntry("2", 10, "100001", 100 * 3600),
                                     logEntry("2", 0, "100001", 2 * 3600 + 50)}}}));
    auto* w = scene->getWnd<kqLegionBattleLogWnd>(kqWnd::LegionBattleLog);
    ASSERT_TRUE(w && w->isShow());
    ASSERT_EQ(w->rowCount(), 3u);
    EXPECT_EQ(w->row(0)->time()->getString(), "(" + getStringTable(400020) + ")");  // ahead of the clock
    EXPECT_EQ(w->row(1)->time()->getString(), "(" + kqUtil::getPassTimeShort(100 * 3600) + ")");
    // 100 hours are 4 days and 4 hours, yet the text has to hold a 3: the age is capped.
    EXPECT_NE(w->row(1)->time()->getString().find('3'), std::string::npos);  // three days at most
    EXPECT_NE(w->row(2)->time()->getString().find('2'), std::string::npos);

    // The rows held are reused by the next answer.
    kqLegionBattleLogItem* first = w->row(0);
    answer(MSG_ID::LegionFightLogInfo_Ack, nettest::retMsg(0, Json{{"LegionFightLogList", {logEntry("2", 5)}}}));
    EXPECT_EQ(w->rowCount(), 1u);
    // The log keeps its first row even though the count falls from three to one.
    EXPECT_EQ(w->row(0), first);

    // The list of sent messages is emptied before the tap, so the next check can demand exactly
    // one request.
    transport->sent.clear();
    h.tapNode(w->row(0)->btnTouch());
    h.stepFrames(1);
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::PlayerArenaInfo_Req});
    // The entry holds the id as the text "100002"; the request must carry it as a number, as a
    // Json text would not equal it.
    EXPECT_EQ(lastSentMsg()["PlayerId"], 100002);
    answer(MSG_ID::PlayerArenaInfo_Ack,
           nettest::retMsg(0, Json{{"ArenaBaseInfo", {{"PlayerId", 100002}, {"RoleName", "Cam Ninh"}, {"Level", 20}}},
                                   {"FormationHeroInfo", {{"HeroList", Json::array()}}}}));
    EXPECT_TRUE(shown(kqWnd::ArenaPlayerTips));
}

}  // namespace
