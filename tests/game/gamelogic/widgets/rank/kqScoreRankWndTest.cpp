// The tower's and the expedition's score rankings over the shipped layouts: the own place or
// the not-ranked label, one line per ranked player with the medals of places 1 to 3 and the
// number of the others, and the own line's background; reopened, the expedition's ranking
// shows the new own place with a list of the same length.
#include <gtest/gtest.h>

#include <string>

#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamelogic/pata/kqPataWnds.hpp"
#include "game/gamelogic/pata/kqPatajifenRankWnd.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/yuanzheng/kqYuanZhengRankWnd.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// The role of the test is player 100001.
Json entry(int rank, long long playerId, long long score) {
    // The two levels differ on purpose of telling them apart: the outer 7 is shown as the tower's
    // floor, the 25 in PlayerInfo as the player's level.
    return Json{{"Rank", rank},
                {"RankValue", score},
                {"Level", 7},
                {"PlayerInfo", {{"PlayerId", playerId}, {"HeadIconId", 1001}, {"RoleName", "Người " + std::to_string(rank)},
                                {"VipLevel", 3}, {"Level", 25}}}};
}

// Places count from 1, so the default ownAt of 0 puts the own player nowhere in the list. Scores
// fall by 100 a place: the second has 9800, the fourth 9600. The own info is passed separately, so
// a caller has to keep its rank and score in step with ownAt.
Json ranking(const Json& self, int entries, long long ownAt = 0) {
    Json list = Json::array();
    for (int r = 1; r <= entries; ++r) list.push_back(entry(r, r == ownAt ? 100001 : 200000 + r, 10000 - r * 100));
    return Json{{"SelfRankInfo", self}, {"RankList", list}};
}

// The helpers don't open a window themselves: they hand the ranking to its handler and then expect
// the window to be showing. A second call gives the handler new data for a window that already
// exists.
class ScoreRankWndTest : public roletest::RoleTest {
protected:
    kqPatajifenRankWnd& openTower(const Json& data) {
        g_Self->kFubenHandler->updateTopPataScoreInfo(data);
        auto* wnd = scene->getWnd<kqPatajifenRankWnd>(kqWnd::PatajifenRank);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    kqYuanZhengRankWnd& openExpedition(const Json& data) {
        g_Self->kYuanZhengHandler->updateTopScoreList(data);
        auto* wnd = scene->getWnd<kqYuanZhengRankWnd>(kqWnd::YuanZhengRank);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    static bool shown(const engine::Node* node) { return node && node->isVisible(); }
    // A sprite that is missing or has no texture gives an empty text, which matches none of the
    // picture names.
    static std::string picture(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : "";
    }
    // The size is compared first, as the subtraction would wrap round for a text shorter than its
    // ending. The two backgrounds can't be confused: "info_self_bg.png" doesn't end with
    // "info_bg.png".
    static bool endsWith(const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }
};

// The score decides, not the place: a RankValue of -1 means not ranked, although Rank says 12.
TEST_F(ScoreRankWndTest, ANotRankedPlayerSeesTheLabelEvenWithARankNumber) {
    kqPatajifenRankWnd& w = openTower(ranking({{"Rank", 12}, {"RankValue", -1}}, 3));
    EXPECT_TRUE(shown(w.lbNotRanked()));
    EXPECT_FALSE(shown(w.selfRank()));
}

TEST_F(ScoreRankWndTest, ThreeEntriesShowThreeMedalsAndTheOwnLineItsBackground) {
    kqPatajifenRankWnd& w = openTower(ranking({{"Rank", 2}, {"RankValue", 9800}}, 3, 2));
    EXPECT_TRUE(shown(w.selfRank()));
    EXPECT_EQ(w.lbSelfRank()->getString(), "2");
    EXPECT_FALSE(shown(w.lbNotRanked()));
    ASSERT_EQ(w.linesShown(), 3u);
    const char* medals[] = {"top_first.png", "top_second.png", "top_third.png"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const kqPatajifenrankCell& cell = *w.cells()[i];
        EXPECT_TRUE(shown(cell.medal()));
        EXPECT_TRUE(endsWith(picture(cell.medal()), medals[i]));
        EXPECT_FALSE(shown(cell.lbRank()));
        // The own player is second, which is index 1; the other two lines keep the common
        // background.
        EXPECT_TRUE(endsWith(picture(cell.background()), i == 1 ? "info_self_bg.png" : "info_bg.png"));
    }
    const kqPatajifenrankCell& second = *w.cells()[1];
    EXPECT_EQ(second.lbName()->getString(), "Người 2");
    EXPECT_EQ(second.lbLevel()->getString(), "25");
    EXPECT_EQ(second.lbVip()->getString(), "3");
    EXPECT_EQ(second.lbScore()->getString(), "9800");
    EXPECT_EQ(second.lbFloor()->getString(), "7");
}

// Place 4 is the first without a medal and shows its number instead. The own place comes from
// SelfRankInfo and not from the list, so it stays when the list is empty.
TEST_F(ScoreRankWndTest, AFourthPlaceShowsItsNumberAndAnEmptyListKeepsTheOwnLine) {
    kqYuanZhengRankWnd& w = openExpedition(ranking({{"Rank", 4}, {"RankValue", 9600}}, 5, 4));
    ASSERT_EQ(w.linesShown(), 5u);
    const kqYuanZhengRankLine& fourth = *w.cells()[3];
    EXPECT_FALSE(shown(fourth.medal()));
    ASSERT_TRUE(shown(fourth.lbRank()));
    EXPECT_EQ(fourth.lbRank()->getString(), "4");
    EXPECT_FLOAT_EQ(fourth.lbRank()->getScale(), 0.7f);
    EXPECT_TRUE(endsWith(picture(fourth.background()), "info_self_bg.png"));

    // The returned window is ignored because w still refers to the same one, now refreshed.
    openExpedition(ranking({{"Rank", 4}, {"RankValue", 9600}}, 0));
    EXPECT_EQ(w.linesShown(), 0u);
    EXPECT_TRUE(shown(w.selfRank()));
    EXPECT_EQ(w.lbSelfRank()->getString(), "4");
}

// Both rankings have 10 entries, so the length of the list gives no sign that anything changed.
// The own place and the background must be renewed all the same: place 6 is the line at index 5.
TEST_F(ScoreRankWndTest, RisingIntoTheRankingShowsTheNewOwnPlaceWithAListOfTheSameLength) {
    kqYuanZhengRankWnd& w = openExpedition(ranking({{"Rank", 0}, {"RankValue", -1}}, 10));
    EXPECT_TRUE(shown(w.lbNotRanked()));
    const kqYuanZhengRankLine* firstLine = w.cells()[0].get();
    openExpedition(ranking({{"Rank", 6}, {"RankValue", 9400}}, 10, 6));
    EXPECT_FALSE(shown(w.lbNotRanked()));
    EXPECT_EQ(w.lbSelfRank()->getString(), "6");
    EXPECT_EQ(w.cells()[0].get(), firstLine);  // the lines are reused
    EXPECT_TRUE(endsWith(picture(w.cells()[5]->background()), "info_self_bg.png"));
}

}  // namespace
