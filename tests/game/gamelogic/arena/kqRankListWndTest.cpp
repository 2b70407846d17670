// The rank list window over the shipped layouts: what it asks and when (the intervals, the
// selected tab), how the answers draw (the own line, the places from 4, the podium, the marker
// of the latest answer), the own line's rank change and its tap, and the legion ranking's rows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/arena/kqRankListWnd.hpp"
#include "game/gamelogic/wnd/kqRankOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
using namespace ERankListType;

// The player's own id. The fixture writes it into the game data, and a list entry with this id is
// treated as his own.
constexpr long long kSelf = 100001;

// An arena entry carries the player's fields flat beside the rank. The level is derived from the
// rank, so place 3 must read "Lv.23" and a level on the wrong place shows up.
Json arenaEntry(int rank, long long id, const char* name) {
    return Json{{"Rank", rank}, {"PlayerId", id}, {"RoleName", name}, {"Level", 20 + rank}, {"HeadIconId", 1001}};
}

// A fight power entry nests the player's fields in PlayerInfo, unlike an arena entry. A null
// legion leaves the key out altogether, while a value that is no text, such as 7, goes in as it
// is.
Json powerEntry(int rank, long long id, const char* name, double power, const Json& legion = Json()) {
    Json info{{"PlayerId", id}, {"RoleName", name}, {"Level", 30}, {"VipLevel", 2}, {"HeadIconId", 1003}};
    if (!legion.is_null()) info["LegionName"] = legion;
    return Json{{"Rank", rank}, {"FightValue", power}, {"PlayerInfo", info}};
}

// The power falls as the rank number grows, 29999 for place 1 and 29998 for place 2, so the list
// agrees with its own order. An icon of 0 stands for a legion without an emblem.
Json legionEntry(int rank, long long id, int icon) {
    return Json{{"LegionRank", rank}, {"LegionId", id}, {"LegionName", "Quân " + std::to_string(id)}, {"LegionLvl", 3},
                {"MemberCount", 12}, {"MaxMemberCount", 30}, {"FightValue", 30000 - rank}, {"LegionIconId", icon}};
}

class RankListWndTest : public roletest::RoleTest {
protected:
    RankListWndTest() {
        bubble = gametest::RecordingBubble::install();
        // The cache is reached through static calls and outlives the window, so it is cleared
        // before and after each test. Otherwise a ranking kept from another test could be drawn
        // without a request, and the request counts would be off.
        kqRankCache::clear();
        (*g_GameData)["BaseInfo"]["PlayerId"] = kSelf;
        (*g_GameData)["BaseInfo"]["Level"] = 18;
        (*g_GameData)["BaseInfo"]["HeadIconId"] = 1001;
        g_Self->setName("Lưu Bị");
    }
    ~RankListWndTest() override { kqRankCache::clear(); }

    // Also used to reopen after a hide, which shows the same window again, so references taken
    // earlier stay in use. The check is an EXPECT because gtest's ASSERT macros need a function
    // that returns void.
    kqRankListWnd& open() {
        kqWnd::showRankList(*scene, ERankListType_ArenaPresent);
        h.stepFrames(1);
        kqRankListWnd* wnd = scene->getWnd<kqRankListWnd>(kqWnd::RankList);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // Delivers the answer whether or not the window has asked for it, which lets a test choose the
    // order of answers. A rank of 0 means the player has no place, and an old rank of 0 that there
    // is nothing to compare with.
    void answerArena(const Json& list, int rank, int oldRank) {
        answer(MSG_ID::TopArenaRankList_Ack,
               nettest::retMsg(0, Json{{"RankList", list}, {"SelfRankInfo", {{"Rank", rank}, {"OldRank", oldRank}}}}));
        h.stepSeconds(0.5);  // the rows slide in
    }
    void answerPower(const Json& list, int rank = 0) {
        answer(MSG_ID::TopFightValueList_Ack,
               nettest::retMsg(0, Json{{"RankList", list}, {"SelfRankInfo", {{"Rank", rank}, {"OldRank", 0}}}}));
        h.stepSeconds(0.5);
    }
    // Carries no SelfRankInfo, as the legion ranking has no own line, and one frame is enough
    // before its rows are read.
    void answerLegions(const Json& list) {
        answer(MSG_ID::TopLegionFightValueList_Ack, nettest::retMsg(0, Json{{"RankList", list}}));
        h.stepFrames(1);
    }
    size_t sent(int id) const {
        size_t n = 0;
        // The comparison binds tighter than the addition, so each matching id adds 1.
        for (int s : sentIds()) n += s == id;
        return n;
    }
    // Ids follow the places: place k has id 100001 + k. Places 4, 5 and 6 are therefore 100005,
    // 100006 and 100007, and since row 0 is the own line they stand in rows 1, 2 and 3.
    static Json arenaOfSix() {
        Json list = Json::array();
        const char* names[] = {"Quan Vũ", "Tào Tháo", "Tôn Quyền", "Mã Siêu", "Cam Ninh", "Viên Thuật"};
        for (int k = 0; k < 6; ++k) list.push_back(arenaEntry(k + 1, 100002 + k, names[k]));
        return list;
    }
    // A missing label turns into a text no test expects, so the comparison fails with a message
    // instead of dereferencing null.
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
    static std::string digits(const engine::LabelAtlas* l) { return l ? l->getString() : "<none>"; }
    static std::string picture(const engine::Sprite* s) {
        return s && s->getTexture() ? s->getTexture()->getKey() : "";
    }
    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(RankListWndTest, TheFirstOpeningShowsNothingUntilTheArenaAnswerWhichFillsTheOwnLineThePlacesFromFourAndThePodium) {
    kqRankListWnd& w = open();
    EXPECT_EQ(sent(MSG_ID::TopArenaRankList_Req), 1u);
    EXPECT_FALSE(w.listNode()->isVisible());
    EXPECT_FALSE(w.topRank(1)->isVisible());
    EXPECT_FALSE(w.legionPanel()->layer()->isVisible());

    answerArena(arenaOfSix(), 120, 125);
    EXPECT_TRUE(w.listNode()->isVisible());
    EXPECT_TRUE(w.topRank(2)->isVisible());
    EXPECT_FALSE(w.legionPanel()->layer()->isVisible());
    kqRankList& list = *w.rankList();
    ASSERT_EQ(list.rowCount(), 4u) << "the own line and places 4 to 6";
    EXPECT_EQ(text(list.row(0)->name()), "Lưu Bị");
    EXPECT_EQ(digits(list.row(0)->place()), "120");
    EXPECT_TRUE(list.row(0)->bgSelf()->isVisible());
    // From 125 to 120 is a climb of five places, so the number is the difference and the string
    // before it is the one for a better rank.
    EXPECT_EQ(text(list.row(0)->change()), getStringTable(400687) + "5" + getStringTable(400688));
    EXPECT_EQ(text(list.row(1)->name()), "Mã Siêu");
    EXPECT_EQ(digits(list.row(3)->place()), "6");
    EXPECT_FALSE(list.row(3)->bgSelf()->isVisible());
    EXPECT_FALSE(list.row(1)->powerGroup()->isVisible()) << "the arena shows no fight power";
    EXPECT_EQ(text(w.topRank(1)->name()), "Quan Vũ");
    EXPECT_EQ(text(w.topRank(3)->level()), "Lv.23");
    EXPECT_EQ(picture(w.topRank(2)->badge()), "image/rank/top_second.png");
    ASSERT_TRUE(w.topRank(1)->figure() && w.topRank(1)->figure()->skeleton) << "the figure of the head icon's avatar";
    ASSERT_TRUE(w.topRank(1)->pedestal() && w.topRank(1)->pedestal()->skeleton);

    // Hiding lets the podium's skeletons go; the next drawing makes them again.
    w.hide();
    EXPECT_EQ(w.topRank(1)->figure(), nullptr);
    // No answer is delivered here: the reopened window draws the ranking it kept, and that drawing
    // alone has to bring the figure back.
    open();
    EXPECT_NE(w.topRank(1)->figure(), nullptr);
}

TEST_F(RankListWndTest, APodiumPlaceTheNextRankingLeavesEmptyShowsNoOneOfTheRankingBefore) {
    struct Case {
        size_t entries;  // of the next arena ranking, from place 1
    };
    const Case cases[] = {{0}, {1}, {2}, {3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        kqRankListWnd& w = open();
        // Each round first fills the three podium places, so a name, badge or figure that the
        // shorter ranking fails to clear is there to be noticed.
        answerArena(arenaOfSix(), 120, 125);
        ASSERT_EQ(text(w.topRank(3)->name()), "Tôn Quyền");
        Json next = Json::array();
        const char* names[] = {"Trương Phi", "Hoàng Trung", "Ngụy Diên"};
        for (size_t k = 0; k < c.entries; ++k) next.push_back(arenaEntry(static_cast<int>(k) + 1, 100010 + k, names[k]));
        answerArena(next, 120, 120);
        for (size_t place = 1; place <= 3; ++place) {
            SCOPED_TRACE(place);
            const bool held = place <= c.entries;
            kqRankTopItem* top = w.topRank(static_cast<int>(place));
            EXPECT_EQ(top->name()->isVisible(), held);
            EXPECT_EQ(top->level()->isVisible(), held);
            EXPECT_EQ(top->badge()->isVisible(), held);
            bool figureShown = top->figure() != nullptr;
            // A figure can also be hidden through a node above it, so it counts as shown only if
            // it and its parents below the podium item are visible. A figure that was let go is
            // null and counts as not shown.
            for (engine::Node* n = top->figure(); n && n != top; n = n->getParent()) figureShown = figureShown && n->isVisible();
            EXPECT_EQ(figureShown, held) << "the figure";
            if (held) EXPECT_EQ(text(top->name()), names[place - 1]);
        }
        w.hide();
    }
}

TEST_F(RankListWndTest, EachRankingIsAskedOnlyAfterItsIntervalAndTheSelectedTabDoesNothing) {
    kqRankListWnd& w = open();
    answerArena(arenaOfSix(), 120, 0);
    // The row's address is kept to prove that a second drawing with the same number of rows
    // refills the rows and does not build new ones.
    const kqRankItem* firstRow = w.rankList()->row(1);
    w.hide();
    h.stepSeconds(10);
    open();
    EXPECT_EQ(sent(MSG_ID::TopArenaRankList_Req), 1u) << "within 15 s the kept ranking is drawn";
    EXPECT_TRUE(w.listNode()->isVisible());
    EXPECT_EQ(w.rankList()->row(1), firstRow) << "as many rows: kept";

    h.tapNode(w.tab(0));
    h.stepFrames(1);
    EXPECT_EQ(sent(MSG_ID::TopArenaRankList_Req), 1u) << "the selected tab";

    h.tapNode(w.tab(2));
    h.stepFrames(1);
    EXPECT_EQ(sent(MSG_ID::TopLegionFightValueList_Req), 1u);
    EXPECT_FALSE(w.listNode()->isVisible());
    // The panel is already up although no legion answer has come yet; the arena list is hidden at
    // the tap and not at the answer.
    EXPECT_TRUE(w.legionPanel()->layer()->isVisible());
    answerLegions(Json::array({legionEntry(1, 7, 1)}));
    h.tapNode(w.tab(0));
    h.stepFrames(1);
    // Long enough for the arena's 15 s but far short of the legion ranking's 300 s, so of the two
    // taps that follow only the arena's may ask.
    h.stepSeconds(16);
    h.tapNode(w.tab(2));
    h.stepFrames(1);
    EXPECT_EQ(sent(MSG_ID::TopLegionFightValueList_Req), 1u) << "the legion ranking waits 300 s";
    EXPECT_EQ(w.legionPanel()->rowCount(), 1u);
    h.tapNode(w.tab(0));
    h.stepFrames(1);
    // A count of exactly 2 also shows that the return to this tab before the wait, some 10 s after
    // the arena answer, asked nothing.
    EXPECT_EQ(sent(MSG_ID::TopArenaRankList_Req), 2u) << "15 s later the arena asks again";
}

// The tab of the ranking shown is drawn disabled and the others lit, as a tab window draws its
// tabs, whichever answer comes later.
TEST_F(RankListWndTest, TheTabOfTheRankingShownIsDisabledAndTheOthersLit) {
    kqRankListWnd& w = open();
    // One character for each of the four tabs, 0 for a disabled one, so "1101" means that the
    // third tab is the one selected.
    auto enabled = [&] {
        std::string e;
        for (int k = 0; k < 4; ++k) e += w.tab(k)->isEnabled() ? '1' : '0';
        return e;
    };
    EXPECT_EQ(enabled(), "0111");
    answerArena(arenaOfSix(), 120, 0);
    h.tapNode(w.tab(2));
    h.stepFrames(1);
    EXPECT_EQ(enabled(), "1101");
    answerLegions(Json::array({legionEntry(1, 7, 1)}));
    h.tapNode(w.tab(1));
    h.stepFrames(1);
    // A legion answer arrives while the second tab is selected. It must not move the disabled tab,
    // which follows the selection, unlike the marker in the next test, which follows the ranking
    // drawn.
    answerLegions(Json::array({legionEntry(1, 7, 1)}));
    EXPECT_EQ(enabled(), "1011");
}

TEST_F(RankListWndTest, TheLaterOfTwoAnswersIsDrawnAndCarriesTheMarkerWhateverTabIsSelected) {
    kqRankListWnd& w = open();
    answerArena(arenaOfSix(), 120, 0);
    h.tapNode(w.tab(1));
    h.stepFrames(1);
    // The legion answer arrives although the fight power tab was tapped after the arena was drawn.
    // It is drawn all the same, and the marker goes to the legion tab while the selected type
    // stays fight power.
    answerLegions(Json::array({legionEntry(1, 7, 1), legionEntry(2, 8, 2)}));
    EXPECT_EQ(w.rankType(), ERankListType_FightValue) << "the selection stays";
    EXPECT_EQ(w.marker()->getPositionX(), w.tab(2)->getPositionX());
    EXPECT_TRUE(w.legionPanel()->layer()->isVisible());
    EXPECT_FALSE(w.listNode()->isVisible());
    answerPower(Json::array({powerEntry(1, 100004, "Quan Vũ", 6100, "Thục Hán")}));
    EXPECT_EQ(w.marker()->getPositionX(), w.tab(1)->getPositionX());
    EXPECT_TRUE(w.listNode()->isVisible());
    EXPECT_FALSE(w.legionPanel()->layer()->isVisible());
}

TEST_F(RankListWndTest, TheOwnLinesRankChange) {
    struct Case {
        int rank, oldRank;
        std::string change;
        bool shown;
    };
    // A smaller number is a better rank: 12 after 15 is a rise of 3 and 15 after 12 a fall of 3,
    // each with its own leading string. An unchanged rank leaves the line visible but empty, while
    // an old rank of 0 hides it.
    const Case cases[] = {
        {12, 15, getStringTable(400687) + "3" + getStringTable(400688), true},
        {15, 12, getStringTable(400686) + "3" + getStringTable(400688), true},
        {12, 12, "", true},
        {12, 0, "", false},  // hidden, whatever it holds
    };
    kqRankListWnd& w = open();
    // One window goes through the cases in turn, so each answer must replace both the text and the
    // visibility the case before left on the own line.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rank) + " after " + std::to_string(c.oldRank));
        answerArena(arenaOfSix(), c.rank, c.oldRank);
        const kqRankItem* own = w.rankList()->row(0);
        EXPECT_EQ(own->change()->isVisible(), c.shown);
        if (c.shown) EXPECT_EQ(text(own->change()), c.change);
        EXPECT_TRUE(own->place()->isVisible());
        EXPECT_FALSE(own->notRanked()->isVisible());
    }
}

TEST_F(RankListWndTest, WithoutAPlaceTheOwnLineSaysSoAndItsTapBubblesInTheArenaButShowsTheFightTipsInFightPower) {
    kqRankListWnd& w = open();
    answerArena(Json::array({arenaEntry(1, 100004, "Quan Vũ")}), 0, 0);
    ASSERT_EQ(w.rankList()->rowCount(), 1u) << "three entries or fewer: the own line alone";
    kqRankItem* own = w.rankList()->row(0);
    EXPECT_TRUE(own->notRanked()->isVisible());
    EXPECT_FALSE(own->place()->isVisible());
    EXPECT_FALSE(own->change()->isVisible());
    EXPECT_FALSE(w.topRank(2)->name()->isVisible()) << "an empty podium place";
    // Taken once before both taps, so the comparison further down covers the own line and the
    // empty podium place together.
    const size_t before = sentIds().size();
    h.tapNode(own->btnTouch());
    h.stepFrames(1);
    ASSERT_FALSE(bubble->infos.empty());
    EXPECT_EQ(bubble->infos.back(), getStringTable(500242));
    h.tapNode(w.topRank(2)->btnTouch());
    h.stepFrames(1);
    EXPECT_EQ(sentIds().size(), before) << "nothing asked, even by the empty podium place";

    // In fight power: his listed power when listed, else his current one; the tap opens his tips.
    h.tapNode(w.tab(1));
    h.stepFrames(1);
    // The own line takes its power from the entry with the player's id, 2350 here, and not from
    // his current value.
    answerPower(Json::array({powerEntry(1, 100004, "Quan Vũ", 6100), powerEntry(4, kSelf, "Lưu Bị", 2350)}), 4);
    EXPECT_EQ(digits(w.rankList()->row(0)->power()), "2350");
    w.hide();
    h.stepSeconds(301);
    open();
    h.tapNode(w.tab(1));
    h.stepFrames(1);
    // This list has no entry with the player's id and gives him no rank, so the own line has to
    // fall back on his current power.
    answerPower(Json::array({powerEntry(1, 100004, "Quan Vũ", 6100)}));
    // Cut down to a whole number before the comparison, as the line shows digits only.
    EXPECT_EQ(digits(w.rankList()->row(0)->power()), std::to_string(static_cast<long long>(g_Self->getFightValue())));
    h.tapNode(w.rankList()->row(0)->btnTouch());
    h.stepFrames(1);
    kqBaseWnd* tips = scene->getWnd(kqWnd::FightPlayerTips);
    EXPECT_TRUE(tips && tips->isShow());
}

TEST_F(RankListWndTest, TheOwnEntryInTheListLooksLikeTheOwnLineAndOthersShowTheirLegionOrNone) {
    kqRankListWnd& w = open();
    h.tapNode(w.tab(1));
    h.stepFrames(1);
    Json list = Json::array();
    // The first three entries go to the podium and take no row. The entries after them are places
    // 4 to 6, which makes row 1 the player's own entry and row 0 the own line above it.
    for (int k = 1; k <= 3; ++k) list.push_back(powerEntry(k, 100010 + k, "Ai đó", 9000 - k));
    list.push_back(powerEntry(4, kSelf, "Lưu Bị", 5000, "Thục Hán"));
    list.push_back(powerEntry(5, 100020, "Mã Siêu", 4000, 7));
    list.push_back(powerEntry(6, 100021, "Cam Ninh", 3000, "Đông Ngô"));
    answerPower(list, 4);
    kqRankList& rows = *w.rankList();
    ASSERT_EQ(rows.rowCount(), 4u);
    EXPECT_TRUE(rows.row(1)->bgSelf()->isVisible());
    EXPECT_FALSE(rows.row(1)->legion()->isVisible()) << "the own line shows no legion";
    EXPECT_EQ(text(rows.row(2)->legion()), getStringTable(400065)) << "a legion name that is no text";
    EXPECT_EQ(text(rows.row(3)->legion()), "Đông Ngô");
    EXPECT_FALSE(rows.row(3)->bgSelf()->isVisible());
}

// The podium of a ranking that names each player's legion: the names stand clear of the
// pedestals, whatever the legion's name.
TEST_F(RankListWndTest, ThePodiumsLegionNamesStandClearOfThePedestals) {
    kqRankListWnd& w = open();
    h.tapNode(w.tab(1));
    h.stepFrames(1);
    // One name for each podium place: a short one, none at all and a long one. The index is the
    // place minus 1.
    const Json legions[] = {Json("Thục Hán"), Json(), Json("Quân đoàn Đông Ngô Hùng Mạnh")};
    Json list = Json::array();
    for (int k = 1; k <= 3; ++k) list.push_back(powerEntry(k, 100010 + k, "Triệu Tử Long", 9000 - k, legions[k - 1]));
    answerPower(list);
    h.stepSeconds(1);
    // The check returns one text for each fault it finds, and each is reported as a failure of its
    // own, so a single run names them together.
    std::vector<std::string> faults = e2etest::layoutFaults(h.draw(), &w, director()->getWinSize());
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

TEST_F(RankListWndTest, TheSixthPlayerLookedAtPushesTheFirstOutOfTheCache) {
    kqRankListWnd& w = open();
    answerArena(arenaOfSix(), 120, 0);
    // Delivers a player's details without a tap or a request, so the cache can be filled in a
    // chosen order.
    auto look = [&](long long id) {
        answer(MSG_ID::PlayerArenaInfo_Ack,
               nettest::retMsg(0, Json{{"ArenaBaseInfo", {{"PlayerId", id}, {"RoleName", "X"}, {"Level", 10}}},
                                       {"FormationHeroInfo", {{"HeroList", Json::array()}}}}));
        h.stepFrames(1);
    };
    // Six ids for a cache that keeps five: with 100010 the first one, 100005, drops out, and
    // 100006 is now the oldest.
    for (long long id = 100005; id <= 100010; ++id) look(id);
    EXPECT_EQ(kqRankCache::arenaPlayer(100005), nullptr);
    EXPECT_NE(kqRankCache::arenaPlayer(100006), nullptr);
    kqBaseWnd* tips = scene->getWnd(kqWnd::ArenaPlayerTips);
    ASSERT_TRUE(tips && tips->isShow()) << "the answer opens the tips";
    tips->hide();
    // Mã Siêu (100005) was pushed out: his row asks again; 100007 (place 6) opens at once.
    const size_t before = sent(MSG_ID::PlayerArenaInfo_Req);
    h.tapNode(w.rankList()->row(1)->btnTouch());
    h.stepFrames(1);
    EXPECT_EQ(sent(MSG_ID::PlayerArenaInfo_Req), before + 1);
    // Putting 100005 back pushes out 100006, the oldest by then. 100007 is still kept, which is
    // why the tap on row 3 opens the tips without a request.
    look(100005);
    tips->hide();
    h.tapNode(w.rankList()->row(3)->btnTouch());
    h.stepFrames(1);
    EXPECT_EQ(sent(MSG_ID::PlayerArenaInfo_Req), before + 1);
    EXPECT_TRUE(tips->isShow());
}

TEST_F(RankListWndTest, TheLegionRankingBuildsNothingWhenEmptyKeepsItsListForAsManyLegionsAndDrawsEmblemOneForNone) {
    kqRankListWnd& w = open();
    h.tapNode(w.tab(2));
    h.stepFrames(1);
    answerLegions(Json::array());
    kqRankLegionList& panel = *w.legionPanel();
    // An empty answer builds no list at all, so the view is null here, and callers of the panel
    // have to expect that.
    EXPECT_EQ(panel.listView(), nullptr);
    EXPECT_EQ(panel.rowCount(), 0u);

    // Each legion gets a row, the first three included, since this ranking has no podium. Places 1
    // to 3 show a badge in place of the number, and place 4 shows its digit. The last entry has
    // icon 0, which must draw the same emblem as icon 1.
    Json four = Json::array({legionEntry(1, 7, 3), legionEntry(2, 8, 2), legionEntry(3, 9, 1), legionEntry(4, 10, 0)});
    answerLegions(four);
    ASSERT_EQ(panel.rowCount(), 4u);
    EXPECT_TRUE(panel.row(0)->badge()->isVisible());
    EXPECT_FALSE(panel.row(0)->place()->isVisible());
    EXPECT_FALSE(panel.row(3)->badge()->isVisible());
    EXPECT_EQ(digits(panel.row(3)->place()), "4");
    EXPECT_EQ(picture(panel.row(3)->emblem()), "image/icon/legion/head1.jpg");
    EXPECT_EQ(picture(panel.row(0)->emblem()), "image/icon/legion/head3.jpg");
    EXPECT_EQ(text(panel.row(1)->members()), "12/30");
    EXPECT_EQ(text(panel.row(1)->level()), "Lv.3");
    EXPECT_EQ(panel.row(3)->legionId(), 10);

    // Holds a reference to the first list. If it were freed, a new list could be given the same
    // address, and the check that five legions get a different one would mean nothing.
    const engine::RefPtr<engine::ScrollView> view(panel.listView());
    // Only a name changes, so the kept list must still refill its rows with the new answer.
    four[0]["LegionName"] = "Đổi tên";
    answerLegions(four);
    EXPECT_EQ(panel.listView(), view.get()) << "as many legions: the list stays";
    EXPECT_EQ(text(panel.row(0)->name()), "Đổi tên");
    four.push_back(legionEntry(5, 11, 4));
    answerLegions(four);
    EXPECT_NE(panel.listView(), view.get());
    EXPECT_EQ(panel.rowCount(), 5u);
    // A tap on a row does nothing.
    const size_t before = sentIds().size();
    h.tapNode(panel.row(1)->btnTouch());
    h.stepFrames(1);
    EXPECT_EQ(sentIds().size(), before);
}

// An empty ranking leaves the podium empty: no name, level, legion, power, badge or figure of
// the ranking drawn before it is left standing, in the arena and in the fight power.
TEST_F(RankListWndTest, AnEmptyRankingLeavesNothingOfTheRankingBeforeOnThePodium) {
    // Gathers the texts a player could see below a node. The walk stops at a hidden node, so
    // whatever lies under it counts as gone even if it still holds its old text, and empty labels
    // do not count either.
    auto shownLabels = [](engine::Node* root) {
        std::vector<std::string> texts;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (!n || !n->isVisible()) return;
            if (auto* l = dynamic_cast<engine::Label*>(n); l && !l->getString().empty()) texts.push_back(l->getString());
            if (auto* a = dynamic_cast<engine::LabelAtlas*>(n); a && !a->getString().empty()) texts.push_back(a->getString());
            for (const auto& c : n->getChildren()) walk(c.get());
        };
        walk(root);
        return texts;
    };
    struct Case {
        const char* kind;
        std::function<void()> full, empty;
    };
    Json powers = Json::array();
    for (int k = 1; k <= 4; ++k) powers.push_back(powerEntry(k, 100002 + k, "Quan Vũ", 6000 - k, "Thục Hán"));
    // Each pair fills the podium and then empties it through the same kind of answer. The powers
    // are captured by value, so the closures do not depend on the local list.
    const Case cases[] = {
        {"arena", [this] { answerArena(arenaOfSix(), 120, 125); }, [this] { answerArena(Json::array(), 120, 120); }},
        {"fight power", [this, powers] { answerPower(powers, 9); }, [this] { answerPower(Json::array(), 9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        kqRankListWnd& w = open();
        c.full();
        ASSERT_FALSE(shownLabels(w.topRank(1)).empty()) << "the full ranking stands on the podium";
        c.empty();
        for (int place = 1; place <= 3; ++place) {
            SCOPED_TRACE(place);
            const std::vector<std::string> left = shownLabels(w.topRank(place));
            // The first text is read only when the check fails, since gtest evaluates the streamed
            // message on failure alone, so an empty list is never asked for its front.
            EXPECT_TRUE(left.empty()) << left.front();
            EXPECT_FALSE(w.topRank(place)->badge()->isVisible());
        }
        ASSERT_GE(w.rankList()->rowCount(), 1u);
        EXPECT_EQ(text(w.rankList()->row(0)->name()), "Lưu Bị") << "the own line alone";
        w.hide();
    }
}

// The rows slide in with every drawing. A tap at a row's place while they slide takes that
// row, as the list puts its rows where they belong when it is touched; a drawing again during
// the slide (a tab back and forth, a second answer) leaves them at their places, not where the
// slide had brought them.
TEST_F(RankListWndTest, ARowTakesATapAtItsPlaceWhileTheRowsSlideInAndADrawingDuringTheSlideLeavesThemInPlace) {
    kqRankListWnd& w = open();
    answerArena(arenaOfSix(), 120, 125);
    kqRankList& list = *w.rankList();
    ASSERT_EQ(list.rowCount(), 4u);
    // Measured once with the rows at rest. Both loops below compare with these positions, never
    // with ones taken during a slide.
    std::vector<engine::Vec2> places;
    for (size_t k = 0; k < list.rowCount(); ++k) places.push_back(engine::testing::Harness::centerOf(list.row(k)->btnTouch()));
    // Delivered directly and not through answerArena, whose wait of half a second would let the
    // slide run on before the tap or the second drawing.
    const Json answerAgain = nettest::retMsg(0, Json{{"RankList", arenaOfSix()}, {"SelfRankInfo", {{"Rank", 120}, {"OldRank", 125}}}});
    for (int frames : {0, 2, 4}) {
        SCOPED_TRACE(frames);
        answer(MSG_ID::TopArenaRankList_Ack, answerAgain);
        h.stepFrames(frames);
        // The second drawing begins 0, 2 or 4 frames into the first slide. If it took the rows'
        // current positions as their places, they would come to rest off them, and the comparison
        // after one second would show it.
        answer(MSG_ID::TopArenaRankList_Ack, answerAgain);
        h.stepSeconds(1);
        for (size_t k = 0; k < list.rowCount(); ++k)
            EXPECT_EQ(engine::testing::Harness::centerOf(list.row(k)->btnTouch()), places[k]) << "row " << k;
    }
    for (int frames : {0, 1, 3}) {
        SCOPED_TRACE(frames);
        // The cache must forget Cam Ninh's details from the round before, or the tap would open
        // his tips from there and send no request.
        kqRankCache::clear();
        answer(MSG_ID::TopArenaRankList_Ack, answerAgain);
        h.stepFrames(frames);
        const size_t asked = sent(MSG_ID::PlayerArenaInfo_Req);
        // Row 2 is place 5, id 100006. The tap goes to the place measured at rest, although the
        // row itself may still be drawn somewhere else.
        h.tap(places[2]);
        h.stepFrames(1);
        ASSERT_EQ(sent(MSG_ID::PlayerArenaInfo_Req), asked + 1) << "the tap at Cam Ninh's place asks for his details";
        EXPECT_EQ(lastSentMsg()["PlayerId"], 100006);
        EXPECT_EQ(engine::testing::Harness::centerOf(list.row(2)->btnTouch()), places[2]);
        // Answers the request and closes the tips it may open, so that the next round's tap
        // reaches the list and not a popup above it.
        answer(MSG_ID::PlayerArenaInfo_Ack, nettest::retMsg(0, Json{{"ArenaBaseInfo", {{"PlayerId", 100006}}}}));
        h.stepFrames(1);
        if (kqBaseWnd* tips = scene->getWnd(kqWnd::ArenaPlayerTips); tips && tips->isShow()) tips->hide();
        h.stepFrames(1);
    }
}

}  // namespace

