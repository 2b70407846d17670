// The rank handler: the rank lists and a player's arena record as their answers give them,
// each row's player where its kind of list puts it, and a new answer or player object replacing
// what was held.
#include "game/gamecore/social/kqRankHandler.hpp"

#include <gtest/gtest.h>

namespace {

using Json = kqRankHandler::Json;

// The handler is created on its own, without the global player object or a fixture, since holding
// and reading these lists needs nothing else.
TEST(RankHandlerTest, EachListReadsItsRowsWhereItsKindPutsThem) {
    kqRankHandler ranks;
    // Arena rows are flat: the player's fields stand beside the rank in the row itself, and the
    // player's own places come in SelfRankInfo.
    ranks.holdArenaList(Json::parse(R"({"RankList": [
        {"PlayerId": 100004, "RoleName": "Quan Vũ", "Level": 30, "Rank": 1, "HeadIconId": 5},
        {"PlayerId": 100002, "RoleName": "Trương Phi", "Level": 28, "Rank": 2}],
        "SelfRankInfo": {"Rank": 7, "OldRank": 9}})"));
    // Here the player sits in a nested PlayerInfo, and the row keeps just the rank and the fight
    // value.
    ranks.holdFightValueList(Json::parse(R"({"RankList": [{"Rank": 1, "FightValue": 5000.5,
        "PlayerInfo": {"PlayerId": 100004, "RoleName": "Quan Vũ", "Level": 30, "VipLevel": 3,
                       "HeadIconId": 5, "LegionName": "Thục Hán"}}]})"));
    // The row's Level and TemplateId describe the hero, and PlayerInfo has no level on purpose, so
    // a reader that mixed the two up would give the player level 40.
    ranks.holdHeroList(Json::parse(R"({"RankList": [{"Rank": 2, "FightValue": 900, "Level": 40, "TemplateId": 1005,
        "PlayerInfo": {"PlayerId": 100002, "RoleName": "Trương Phi", "LegionName": "Thục Hán"}}]})"));

    const auto& arena = ranks.arenaList();
    ASSERT_EQ(arena.entries.size(), 2u);
    EXPECT_EQ(arena.entries[0].player.playerId, 100004);
    EXPECT_EQ(arena.entries[0].player.roleName, "Quan Vũ");
    EXPECT_EQ(arena.entries[0].player.level, 30);
    EXPECT_EQ(arena.entries[0].player.headIconId, 5);
    EXPECT_EQ(arena.entries[1].rank, 2);
    EXPECT_EQ(arena.entries[1].player.headIconId, 0) << "a missing field reads none";
    EXPECT_EQ(arena.selfRank, 7);
    EXPECT_EQ(arena.selfOldRank, 9);

    const auto& fight = ranks.fightValueList();
    ASSERT_EQ(fight.entries.size(), 1u);
    // The fraction has to survive, so the fight value is held as a floating-point number.
    EXPECT_DOUBLE_EQ(fight.entries[0].fightValue, 5000.5);
    EXPECT_EQ(fight.entries[0].player.vipLevel, 3);
    EXPECT_EQ(fight.entries[0].player.legionName, "Thục Hán");
    EXPECT_EQ(fight.selfRank, 0) << "no SelfRankInfo";

    const auto& hero = ranks.heroList();
    ASSERT_EQ(hero.entries.size(), 1u);
    EXPECT_EQ(hero.entries[0].heroTemplateId, 1005);
    EXPECT_EQ(hero.entries[0].heroLevel, 40);
    EXPECT_EQ(hero.entries[0].player.level, 0) << "the row's level is the hero's";
    EXPECT_EQ(hero.entries[0].player.playerId, 100002);

    // The next answer replaces the list; one that is none holds none.
    ranks.holdArenaList(Json::parse(R"({"RankList": [{"PlayerId": 1, "Rank": 1}]})"));
    // One entry and not three: the new list replaces the old one. The own rank falls back from 7
    // to 0, as this answer has no SelfRankInfo.
    ASSERT_EQ(ranks.arenaList().entries.size(), 1u);
    EXPECT_EQ(ranks.arenaList().selfRank, 0);
    // A null answer counts as an empty list, so the row held until now goes away and no exception
    // is thrown.
    ranks.holdFightValueList(Json());
    EXPECT_TRUE(ranks.fightValueList().entries.empty());
    ranks.init();
    // The arena list held one row and the hero list another just before, so init() is what emptied
    // them.
    EXPECT_TRUE(ranks.arenaList().entries.empty());
    EXPECT_TRUE(ranks.heroList().entries.empty());
}

TEST(RankHandlerTest, APlayersArenaRecordHoldsItsBaseInfoAndTeamUntilTheNext) {
    kqRankHandler ranks;
    // In a record the player's fields, the fight value and the rank share one ArenaBaseInfo, while
    // the team stands apart in FormationHeroInfo. The second hero lacks level, quality and star,
    // to show that missing fields read as 0.
    ranks.holdArenaRecord(Json::parse(R"({"ArenaBaseInfo": {"PlayerId": 100004, "RoleName": "Quan Vũ", "Level": 30,
        "VipLevel": 2, "FightValue": 12000, "HeadIconId": 5, "Rank": 3},
        "FormationHeroInfo": {"HeroList": [{"FormationIndex": 4, "TemplateId": 1005, "Level": 30, "Quality": 3, "Star": 2},
                                           {"FormationIndex": 7, "TemplateId": 1002}]}})"));
    const auto& r = ranks.arenaRecord();
    EXPECT_EQ(r.player.playerId, 100004);
    EXPECT_EQ(r.player.vipLevel, 2);
    EXPECT_DOUBLE_EQ(r.fightValue, 12000);
    EXPECT_EQ(r.rank, 3);
    ASSERT_EQ(r.heroes.size(), 2u);
    // The heroes are held in the order of the answer and not at their place in the formation: the
    // hero of place 4 is at index 0, so a window has to go by formationIndex.
    EXPECT_EQ(r.heroes[0].formationIndex, 4);
    EXPECT_EQ(r.heroes[0].templateId, 1005);
    EXPECT_EQ(r.heroes[0].level, 30);
    EXPECT_EQ(r.heroes[0].quality, 3);
    EXPECT_EQ(r.heroes[0].star, 2);
    EXPECT_EQ(r.heroes[1].star, 0);

    // This answer has no formation. If the team were changed only when one arrives, the new player
    // would be shown with the heroes of the last.
    ranks.holdArenaRecord(Json::parse(R"({"ArenaBaseInfo": {"PlayerId": 100002}})"));
    EXPECT_EQ(ranks.arenaRecord().player.playerId, 100002);
    EXPECT_TRUE(ranks.arenaRecord().heroes.empty()) << "the last team is not kept";
    ranks.init();
    EXPECT_EQ(ranks.arenaRecord().player.playerId, 0);
}

TEST(RankHandlerTest, TheLegionListAndTheRankedHeroAreHeldTypedUntilTheNext) {
    kqRankHandler ranks;
    // The legion list comes as a bare array, without the RankList wrapper of the other lists. The
    // second entry has an id just above 2^53 and a number where the name belongs.
    ranks.updateLegionList(Json::parse(R"([
        {"LegionId": 7, "LegionRank": 1, "LegionName": "Thục Hán", "LegionLvl": 3, "MemberCount": 12,
         "MaxMemberCount": 30, "FightValue": 30000, "LegionIconId": 2},
        {"LegionId": 9007199254740993, "LegionName": 5}])"));
    ASSERT_EQ(ranks.legionList().size(), 2u);
    // Refers into the held list, so it may be used only until the next updateLegionList() replaces
    // that list.
    const kqRankHandler::LegionEntry& first = ranks.legionList()[0];
    EXPECT_EQ(first.legionId, 7);
    EXPECT_EQ(first.rank, 1);
    EXPECT_EQ(first.name, "Thục Hán");
    EXPECT_EQ(first.level, 3);
    EXPECT_EQ(first.memberCount, 12);
    EXPECT_EQ(first.maxMemberCount, 30);
    EXPECT_DOUBLE_EQ(first.fightValue, 30000);
    EXPECT_EQ(first.iconId, 2);
    // 2^53 is 9007199254740992. A double cannot hold the next whole number, so an id that went
    // through one would come out lower by 1.
    EXPECT_EQ(ranks.legionList()[1].legionId, 9007199254740993LL) << "an id beyond 2^53 stays exact";
    EXPECT_EQ(ranks.legionList()[1].name, "") << "a name that is no text";
    ranks.updateLegionList(Json::object());  // an empty list may travel as {}
    EXPECT_TRUE(ranks.legionList().empty());

    ranks.holdRankedHero(Json::parse(R"({"RoleId": 100004, "TemplateId": 1005, "HeroData": {"Level": 30}})"));
    ASSERT_TRUE(ranks.rankedHero());
    EXPECT_EQ(ranks.rankedHero()->roleId, 100004);
    EXPECT_EQ(ranks.rankedHero()->templateId, 1005);
    // The ids are read into typed fields, but the hero's data is kept as the JSON that came.
    EXPECT_EQ(ranks.rankedHero()->hero, Json::parse(R"({"Level": 30})"));
    // Null takes the held hero away, so a caller has to test rankedHero() before dereferencing it.
    ranks.holdRankedHero(nullptr);
    EXPECT_FALSE(ranks.rankedHero());
    // Both were emptied above and are filled again here; otherwise the checks after init() would
    // pass even if it did nothing.
    ranks.updateLegionList(Json::parse(R"([{"LegionId": 7}])"));
    ranks.holdRankedHero(Json::parse(R"({"RoleId": 1})"));
    ranks.init();
    EXPECT_TRUE(ranks.legionList().empty());
    EXPECT_FALSE(ranks.rankedHero());
}

}  // namespace
