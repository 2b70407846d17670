#pragma once
// What the client reads and the stand-in's answers still lack, while the data that holds it is
// being written: the heroes' skills by slot, skill points and refinement of the stages, the
// world's rival players and guards, the mid and late legions' members, the rankings' players
// and the stages' friends. A member missing
// outside this list fails the test that met it, by message and member.
#include <sstream>
#include <string>
#include <string_view>

namespace kqtest {

// A whole report line ("<message> <path>"), or a path's last members, which it names wherever
// they stand (the hero records of the entry, of every data change and of the rankings).
inline constexpr std::string_view kStandInStillLacks[] = {
    // The heroes' skills by slot, skill points and refinement, in every hero record.
    "Skill0Id", "Skill0Level", "Skill1Id", "Skill1Level", "Skill2Id", "Skill2Level", "Skill3Id", "Skill3Level",
    "Skill4Id", "Skill4Level", "SkillPoint", "SkillMaxPoint", "ExtraAttrData",
    // The world's rival players and guards.
    "ChangeCityPlayer_Ack RetData.PlayerInfo.HeadIconId",
    "ChangeCityPlayer_Ack RetData.PlayerInfo.Rank",
    "ChangeCityPlayer_Ack RetData.PlayerInfo.LegionName",
    "ChangeResPlayer_Ack RetData.PlayerRes.PlayerInfo.HeadIconId",
    "ChangeResPlayer_Ack RetData.PlayerRes.PlayerInfo.FightValue",
    "ChangeResPlayer_Ack RetData.FormationHeroInfo.HeroList[].FormationIndex",
    // The mid and late legions' members and rank, and the hero ranking's players.
    "LegionInfo_Ack RetData.MemberList[].VipLevel",
    "LegionInfo_Ack RetData.LegionInfo.LegionRank",
    "LegionList_Ack RetData.LegionList[].LegionRank",
    "TopHeroList_Ack RetData.RankList[].PlayerInfo.LegionName",
    // The arena's counts in the entry: with them the arena building's red dot shows, and the city
    // must first make room for it beside the count under the arena.
    "Enter_Game_Ack RetData.CombatInfo",
    // A hero the tavern brings, whose fight value the stand-in does not yet work out, and the
    // wish wheel's ranking, which the stand-in keeps no record of.
    "BarGame_Ack RetData.DataChange.Hero.New.HeroDataList[].FightValue",
    "player data WishTurnRankListInfo",
    // The stages' friends.
    "FriendsInfo_Ack RetData.FriendsListInfo.FriendsList[].PlayerInfo.VipLevel",
    "FriendsInfo_Ack RetData.FriendsListInfo.FriendsList[].PlayerInfo.LastUpdateTm",
    "FriendsInfo_Ack RetData.FriendsListInfo.FriendsList[].FriendsData.Level",
};

// Whether the list's entry names the report line.
inline bool namedBy(const std::string& line, std::string_view lack) {
    if (lack.find(' ') != std::string_view::npos) return line == lack;
    if (line.size() <= lack.size()) return false;
    const size_t at = line.size() - lack.size();
    return line.compare(at, lack.size(), lack) == 0 && (line[at - 1] == '.' || line[at - 1] == ' ');
}

// The lines of a report (one "<message> <path>" a line) that the list does not name.
inline std::string unexpectedLacks(const std::string& report) {
    std::istringstream in(report);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        bool known = line.empty();
        for (std::string_view lack : kStandInStillLacks) known = known || namedBy(line, lack);
        if (!known) out += line + "\n";
    }
    return out;
}

}  // namespace kqtest
