#pragma once
// Notice ids: the numbers the servers put into an answer header's NoticeEventList (and the
// channel's messages), and the client's own red-dot flags, which the player model keys by
// the same numbers.
//
// The first block are the server's numbers; a change there changes the protocol. The message
// core dispatches the notice handlers by them (kqNetMsgHandler::registerNotice); it depends
// on nothing.
namespace ENoticeEvent {
// --- pushed by the server ------------------------------------------------------------------
inline constexpr int MainTask = 1;
inline constexpr int TaskHasAward = 2;
inline constexpr int RewardTask = 3;
inline constexpr int RewardTaskHasAward = 4;
inline constexpr int ActiveTask = 5;
inline constexpr int ActiveTaskHasAward = 6;
inline constexpr int MailNew = 7;
inline constexpr int FriendsApply = 8;
inline constexpr int FriendsAction = 9;
inline constexpr int FriendsData = 10;
inline constexpr int WorldNewLog = 11;
inline constexpr int WorldResOccupy = 12;
inline constexpr int WorldCityOccupy = 13;
inline constexpr int ArenaFight = 14;
inline constexpr int LegionOut = 15;
inline constexpr int LegionDismiss = 16;
inline constexpr int LegionJoin = 17;
inline constexpr int LegionMemberList = 18;
inline constexpr int LegionBaseinfo = 19;
inline constexpr int PayNtf = 20;
// --- computed by the client from the player model ------------------------------------------
inline constexpr int ItemEquip = 101;
inline constexpr int BagData = 102;
inline constexpr int ItemFragCompose = 103;
inline constexpr int GodEquipFragData = 104;
inline constexpr int HeroFragCompose = 105;
inline constexpr int HeroSkillUpgrade = 106;
inline constexpr int BarFreeGame = 107;
inline constexpr int TechUpgrade = 108;
inline constexpr int ForceAward = 109;
inline constexpr int ArenaFreeChallenge = 110;

// Every member above, for clearing all the flags at once.
inline constexpr int kMembers[] = {MainTask,         TaskHasAward,     RewardTask,      RewardTaskHasAward,
                                   ActiveTask,       ActiveTaskHasAward, MailNew,       FriendsApply,
                                   FriendsAction,    FriendsData,      WorldNewLog,     WorldResOccupy,
                                   WorldCityOccupy,  ArenaFight,       LegionOut,       LegionDismiss,
                                   LegionJoin,       LegionMemberList, LegionBaseinfo,  PayNtf,
                                   ItemEquip,        BagData,          ItemFragCompose, GodEquipFragData,
                                   HeroFragCompose,  HeroSkillUpgrade, BarFreeGame,     TechUpgrade,
                                   ForceAward,       ArenaFreeChallenge};
}  // namespace ENoticeEvent
