// The legion boss's rankings over the shipped layouts and texts: each answer shows its kind's
// layer and title with a row an entry in the server's order (medals for places 1 to 3, the
// number on the plate after), rows made anew at every answer, the clear rows' emblems and kill
// times, and the window over the boss window, which comes back as it closes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/legion/kqLegionBossRankWnd.hpp"
#include "game/gamelogic/legion/kqLegionBossWnd.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Level and VIP follow from the rank, so a test can predict them: rank 3 gives level 23 and VIP 3.
Json hit(int rank, int damage, const char* name) {
    return Json{{"Rank", rank}, {"HpValue", damage},
                {"PlayerInfo", {{"Level", 20 + rank}, {"RoleName", name}, {"VipLevel", rank}, {"HeadIconId", 1001}}}};
}

// An entry of the clear ranking. `when` is a count of seconds since 1970, which the row turns into
// a date and a clock.
Json pass(int rank, int icon, const char* name, double when) {
    return Json{{"Rank", rank}, {"LegionIconId", icon}, {"LegionName", name}, {"PassTm", when}};
}

class LegionBossRankWndTest : public roletest::RoleTest {
protected:
    // The role belongs to a legion of level 18 before an answer is delivered.
    LegionBossRankWndTest() {
        g_Self->kLegionHandler->updateLegionReqData(Json{{"LegionInfo", {{"LegionId", 7}, {"LegionLvl", 18}}}});
    }
    kqLegionBossRank* rankWnd() const { return scene->getWnd<kqLegionBossRank>(kqWnd::LegionBossRank); }
    // Delivers a damage ranking as the server would and steps one frame. No request goes out
    // first: the answer by itself brings the window up. The reference can be kept across later
    // answers, since they fill the same window again.
    kqLegionBossRank& damageAnswer(Json rows) {
        answer(MSG_ID::LegionBossHurtRank_Ack, nettest::retMsg(0, Json{{"BossId", 1}, {"LegionBossHurtRankList", std::move(rows)}}));
        h.stepFrames(1);
        EXPECT_TRUE(rankWnd() && rankWnd()->isShow());
        return *rankWnd();
    }
    // The counterpart of damageAnswer for the clear ranking, with its own message and list key.
    // Both look up the window under the same id.
    kqLegionBossRank& clearAnswer(Json rows) {
        answer(MSG_ID::LegionBossPassRank_Ack, nettest::retMsg(0, Json{{"BossId", 3}, {"LegionBossPassRankList", std::move(rows)}}));
        h.stepFrames(1);
        EXPECT_TRUE(rankWnd() && rankWnd()->isShow());
        return *rankWnd();
    }
    // A missing label reads "?", so a comparison with the expected text fails instead of reading
    // through a null pointer.
    static std::string text(const engine::Label* label) { return label ? label->getString() : "?"; }
    static std::string digits(const engine::LabelAtlas* label) { return label ? label->getString() : "?"; }
    // Gives the key of the texture in use, or an empty string without a sprite or texture, which
    // then fails the endsWith checks.
    static std::string picture(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : "";
    }
    static bool shown(const engine::Node* node) { return node && node->isVisible(); }
    // The length is compared first because the sizes are unsigned: with a shorter `s` the
    // subtraction would wrap to a huge position and compare would throw.
    static bool endsWith(const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }
};

TEST_F(LegionBossRankWndTest, TheDamageRankingListsThePlayersWithMedalsForTheFirstThree) {
    kqLegionBossRank& w = damageAnswer(Json::array({hit(1, 48200, "Tào Tháo"), hit(2, 31750, "Quan Vũ"),
                                                    hit(3, 20400, "Hoàng Trung"), hit(4, 9800, "Trương Phi")}));
    EXPECT_EQ(w.kind(), ELegionBossRank::E_Damage);
    EXPECT_EQ(text(w.title()), getStringTable(400622));
    EXPECT_TRUE(shown(w.damageLayer()));
    EXPECT_FALSE(shown(w.clearLayer()));
    // Asserted, not merely expected, because rows 2 and 3 are read below.
    ASSERT_EQ(w.rowCount(), 4u);
    ASSERT_TRUE(w.listView());
    // Four rows of 110 each make a content height of 440.
    EXPECT_FLOAT_EQ(w.listView()->getContainer()->getContentSize().height, 4 * 110);
    // row() counts from 0, so row 2 holds the third place. The cast gives null if the row is of
    // the other kind, which the next line catches.
    auto* third = dynamic_cast<kqLegionbossHitRankItem*>(w.row(2));
    ASSERT_TRUE(third);
    EXPECT_TRUE(shown(third->medal()));
    EXPECT_TRUE(endsWith(picture(third->medal()), "image/rank/top_third.png")) << picture(third->medal());
    // The medal and the plate with the number exclude each other: place 3 has the medal alone, and
    // place 4 below has the plate alone.
    EXPECT_FALSE(shown(third->rank()));
    EXPECT_EQ(text(third->name()), "Hoàng Trung");
    EXPECT_EQ(digits(third->damage()), "20400");
    EXPECT_EQ(text(third->level()), "23");
    EXPECT_EQ(digits(third->vip()), "3");
    auto* fourth = dynamic_cast<kqLegionbossHitRankItem*>(w.row(3));
    ASSERT_TRUE(fourth);
    EXPECT_FALSE(shown(fourth->medal()));
    EXPECT_TRUE(shown(fourth->rankMark()));
    EXPECT_EQ(digits(fourth->rank()), "4");
}

TEST_F(LegionBossRankWndTest, TheClearRankingReusesTheWindowWithItsOwnLayerAndNewRows) {
    // Leaves two damage rows in the window, so that the checks below can tell whether the next
    // answer clears them out.
    damageAnswer(Json::array({hit(1, 100, "A"), hit(2, 50, "B")}));
    // This count is 17 hours before the new year of 2027 in UTC, which gives 07:00 on 2026-12-31.
    const double when = 1798700400;
    kqLegionBossRank& w = clearAnswer(Json::array({pass(1, 3, "Ngụy Quốc", when), pass(2, 0, "Thục Hán", when), pass(3, 99, "X", when)}));
    EXPECT_EQ(rankWnd(), &w) << "one window for both kinds";
    EXPECT_EQ(w.kind(), ELegionBossRank::E_Clear);
    EXPECT_EQ(text(w.title()), getStringTable(400623));
    EXPECT_FALSE(shown(w.damageLayer()));
    EXPECT_TRUE(shown(w.clearLayer()));
    ASSERT_EQ(w.rowCount(), 3u);
    // Checking the kind of the three rows here also makes the static_casts below valid.
    for (size_t k = 0; k < 3; ++k) EXPECT_TRUE(dynamic_cast<kqLegionbossClearRankItem*>(w.row(k))) << "no damage row is left";
    auto* first = static_cast<kqLegionbossClearRankItem*>(w.row(0));
    EXPECT_EQ(text(first->name()), "Ngụy Quốc");
    EXPECT_TRUE(endsWith(picture(first->emblem()), "image/icon/legion/head3.jpg")) << picture(first->emblem());
    // The date and the clock of the one count.
    EXPECT_EQ(text(first->time()), "2026-12-31 07:00");
    // Emblem 0 is emblem 1; an emblem the table lacks keeps the layout's picture.
    EXPECT_TRUE(endsWith(picture(static_cast<kqLegionbossClearRankItem*>(w.row(1))->emblem()), "image/icon/legion/head1.jpg"));
    EXPECT_TRUE(endsWith(picture(static_cast<kqLegionbossClearRankItem*>(w.row(2))->emblem()), "image/icon/legion/head1.jpg"));

    // An empty answer shows its layer and title and no rows.
    damageAnswer(Json::array());
    // `w` came from the clear answer but still refers to the window that the damage answer has
    // just refilled, now with its three clear rows gone.
    EXPECT_EQ(w.rowCount(), 0u);
    EXPECT_TRUE(shown(w.damageLayer()));
    EXPECT_EQ(text(w.title()), getStringTable(400622));
}

TEST_F(LegionBossRankWndTest, TheRankingOpensOverTheBossWindowWhichComesBackAsItCloses) {
    // The boss window has to be open before the ranking arrives, since the test is about how the
    // one covers the other and gives way again.
    answer(MSG_ID::LegionBossList_Ack,
           nettest::retMsg(0, Json{{"LegionBossBaseInfo", {{"LeftCount", 3}}},
                                   {"LegionBossList", Json::array({{{"BossId", 1}, {"State", 0}, {"LeftHP", 80}}})}}));
    h.stepFrames(1);
    kqLegionBoss* boss = scene->getWnd<kqLegionBoss>(kqWnd::LegionBoss);
    ASSERT_TRUE(boss && boss->isShow());
    kqLegionBossRank& w = damageAnswer(Json::array({hit(1, 100, "A")}));
    // The boss window is hidden from view while the ranking lies over it. After the close, both
    // isShow and isVisible must hold, so a window that is open but still invisible would fail.
    EXPECT_FALSE(boss->isVisible());
    h.tapNode(w.btnClose());
    h.stepFrames(1);
    EXPECT_FALSE(w.isShow());
    EXPECT_TRUE(boss->isShow() && boss->isVisible());
}

TEST_F(LegionBossRankWndTest, AKillTimeShowsTheDateThatGoesWithItsClockWhateverTheDevicesZone) {
    // 23:00 of the 31st by the count; a device seven hours east is already on the 1st.
    const char* zone = std::getenv("TZ");
    // The value is copied because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::string kept = zone ? zone : "";
    // POSIX zone strings count westwards, so "UTC-7" means seven hours ahead of UTC. There the
    // tested moment, 23:00 on the 31st, is already 06:00 on January 1st.
    setenv("TZ", "UTC-7", 1);
    tzset();
    // 1798761600 is midnight UTC at the start of 2027, and one hour less is 23:00 on 2026-12-31. A
    // date taken from the device's zone beside a clock taken from the count would read 2027-01-01
    // 23:00.
    kqLegionBossRank& w = clearAnswer(Json::array({pass(1, 1, "Đông Ngô", 1798761600 - 3600)}));
    // The text is taken while the changed zone is in force, and compared after the zone is put
    // back, so a failed check cannot leave the zone changed for later tests.
    const std::string shown = text(static_cast<kqLegionbossClearRankItem*>(w.row(0))->time());
    if (zone) setenv("TZ", kept.c_str(), 1);
    else unsetenv("TZ");
    // The C library keeps the zone it last read, so it has to read the restored variable again.
    tzset();
    EXPECT_EQ(shown, "2026-12-31 23:00");
}

}  // namespace
