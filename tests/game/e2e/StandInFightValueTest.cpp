// A hero the stand-in brings is worth what the client's own reckoning says: its star-up tab
// foretells a fight value as the level and quality's value of the fight-value table times the
// star's factor of the hero table, so a new hero's FightValue is that product at its level,
// quality and starting star, and the star-up's gain is the one the tab foretold.
#include <gtest/gtest.h>

#include <cmath>

#include "game/gamecore/data/kqHeroTables.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerStage.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace {

using namespace battletest;

class StandInFightValueTest : public BattleSystemTest {
protected:
    // The client's reckoning of a hero record's worth.
    static double clientFightValue(const Json& hero) {
        const int id = hero["TemplateId"].get<int>();
        const double base =
            kqTables::get<kqHeroFightvalueTable>().getFightValue(hero["Level"].get<int>(), hero["Quality"].get<int>()).value_or(-1);
        return base * kqTables::get<kqHeroTable>().getHeroStarRate(id, hero["Star"].get<int>());
    }
};

TEST_F(StandInFightValueTest, ATavernHeroIsWorthWhatTheClientReckonsAtItsStartingStar) {
    // Heroes starting at one, two and three stars, and a troop.
    const int heroes[] = {1021, 1002, 1001, 21};
    Json fixture = kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "early");
    Json& game = fixture["EnterGame"];
    Json pool = Json::array();
    for (int id : heroes) {
        Json& list = game["HeroList"]["HeroDataList"];
        for (size_t i = list.size(); i-- > 0;)
            if (list[i]["TemplateId"] == id) list.erase(list.begin() + static_cast<long>(i));
        pool.push_back({{"AwardType", 4}, {"AwardId", id}, {"AwardCount", 1}});
    }
    game["BarPool"] = pool;
    game["BarInfo"]["Advance"]["IsFirstGame"] = 0;
    game["BaseInfo"]["Wealth"]["MoneyDiamond"] = 100000;
    kqserver::PlayerState state(std::move(fixture));
    state.answerHttp(MSG_ID::Enter_Game_Req, Json::object(), {});
    const Json out = state.answerHttp(MSG_ID::BarGame_Req, {{"Type", EBarGameType::Advance}, {"Time", EBarGameTimeType::TenTime}}, {})["Msg"];
    ASSERT_EQ(out["Ret"], 0) << out.dump();
    const Json& brought = out["RetData"]["DataChange"]["Hero"]["New"]["HeroDataList"];
    ASSERT_EQ(brought.size(), std::size(heroes));
    for (const Json& hero : brought) {
        SCOPED_TRACE(hero["TemplateId"].dump());
        EXPECT_EQ(hero["Star"], kqTables::get<kqHeroTable>().getRecord(hero["TemplateId"].get<int>())->startNum.value_or(-1));
        ASSERT_TRUE(hero["FightValue"].is_number());
        EXPECT_GT(hero["FightValue"].get<double>(), 0);
        EXPECT_EQ(hero["FightValue"].get<double>(), std::round(clientFightValue(hero)));
    }
}

}  // namespace
