#pragma once
// The protocol and game-rule constants the whole client shares: the protocol version, the
// limits of the game's rules, the player levels at which features open, the distribution
// channels' token types and the kinds of server broadcast.
//
// Plain values, read-only. The UI and feature types (z-orders, lineup types, tab and kind
// enumerations, the tables of texts) are in kqEnums.hpp.
//
// Enumerations are namespaces of named ints, read as `ETokenType::Android100322`, so that
// they compare directly with the numbers of server records and data tables.

// ---- Protocol and limits -------------------------------------------------------------------

// Compared with the ProtoVersion of an answer header; the answer is handled either way.
inline constexpr long long PROTO_VERSION = 1454470775;
inline constexpr int INVALID_ID = -1;
inline constexpr int RET_OK = 0;
inline constexpr int MAX_ROLENAME_LEN = 18;
inline constexpr int ROLE_MAX_LEVEL = 99;
// A building at this level cannot be upgraded.
inline constexpr int BUILDING_MAX_LEVEL = 99;
inline constexpr int MAX_BAG_COUNT = 200;
// A shop refuses to sell an item the player already holds this many of.
inline constexpr int MAX_ITEM_STACKS_COUNT = 9999;
inline constexpr int MAX_EXTRA_ATTRIBUTE = 5;
inline constexpr int MAX_GEM_ATTRIBUTE = 5;
inline constexpr int MAX_GEM_SAMEHOLE = 5;
// Hour of the daily refresh.
inline constexpr int DAILY_REFRESH_TIME = 5;
// Slots of a lineup: nine battle cells and three support slots.
inline constexpr int FORMATION_CELL = 12;
inline constexpr int MAX_FIGHT_CELL = 8;
inline constexpr int MAX_FIGHT_ROUND = 30;
inline constexpr int MAX_JUNLING = 100;
// Stamina is held in seconds: one point is this many of them, and one point regenerates
// every this many seconds.
inline constexpr int ONE_JUNLING_TIME = 360;
inline constexpr int MAX_JUNLING_LIMIT = 999;
inline constexpr int MAX_ELITELEVEL_LIMIT = 3;
inline constexpr int MAX_SKILLPOINT = 5000;
inline constexpr int MAX_GOLDREFRESH_HEROATTR = 3;
inline constexpr int MAX_ARENACOMBAT_COUNT = 5;
// Seconds of arena cool-down after the last arena battle.
inline constexpr int ARENACOMBAT_TM_LIMIT = 180;
inline constexpr int MAX_HEADER_COUNT = 125;
inline constexpr int MAX_BAR_FREE_COUNT = 5;
inline constexpr int PLAYER_RESOURCE_PROTECT_TM = 1800;
// Seconds an occupied city stays protected after its occupation.
inline constexpr int PLAYER_CITY_PROTECT_TM = 1800;
// Seconds of the count-down of a player's resource node, and of a city, after its last change.
inline constexpr int PLAYER_RES_REFRESH_TM = 3600;
inline constexpr int PLAYER_CITY_REFRESH_TM = 3600;
// Levels of the expedition; the current level is clamped to it.
inline constexpr int YUANZHENG_LEVEL_COUNT = 8;
inline constexpr int CAMPAIGN_RESET_COUNT = 1;
inline constexpr int CAMPAIGN_FIGHT_COUNT = 1;
inline constexpr int CAMPAIGN_SAODANG_TIME = 120;
inline constexpr int MAX_CHAT_CONTENT_LENGTH = 100;
inline constexpr int CHAT_WORLD_TIME_LIMIT = 30;
inline constexpr int CHAT_COUNTRY_TIME_LIMIT = 20;
inline constexpr int MAX_FIGHT_ROUND_NUMBER = 30;
inline constexpr int FRIENDS_COUNT_LIMIT = 30;
inline constexpr int MAX_LEGIONNAME_LEN = 15;
inline constexpr int MAX_LEGIONSIGN_LEN = 150;

// ---- Feature opening levels ----------------------------------------------------------------
// The player level at which a feature opens; below it a window refuses the feature with a
// bubble naming the level.

inline constexpr int OPEN_SKILL_LEVEL = 1;
inline constexpr int OPEN_CHAT_LEVEL = 4;
inline constexpr int OPEN_MAINTASK_LEVEL = 5;
inline constexpr int OPEN_ACTIVITY_LEVEL = 5;
inline constexpr int OPEN_TECH_LEVEL = 6;
inline constexpr int OPEN_ACTIVENESS_LEVEL = 8;
inline constexpr int OPEN_DAILYTASK_LEVEL = 11;
inline constexpr int OPEN_ARENA_LEVEL = 13;
inline constexpr int OPEN_WORLD_LEVEL = 15;
inline constexpr int OPEN_FRIENDS_LEVEL = 15;
inline constexpr int OPEN_HEROTRAIN_LEVEL = 16;
inline constexpr int OPEN_RANK_LEVEL = 18;
inline constexpr int OPEN_LEGION_LEVEL = 18;
inline constexpr int OPEN_PATA_LEVEL = 18;
inline constexpr int OPEN_EQUIPDECOPOSE_LEVEL = 21;
inline constexpr int OPEN_GEMDECOPOSE_LEVEL = 22;
inline constexpr int OPEN_SOALDECOPOSE_LEVEL = 23;
inline constexpr int OPEN_CREATELEGION_LEVEL = 25;
inline constexpr int OPEN_XILIANG_LEVEL = 26;
inline constexpr int OPEN_HEROTRIAL_LEVEL = 27;
inline constexpr int OPEN_BGZ_LEVEL = 28;
inline constexpr int OPEN_CAMPAIGN_LEVEL = 30;
inline constexpr int OPEN_HERORESET_LEVEL = 30;

// ---- Channel token types -------------------------------------------------------------------
// One member per distribution channel: a platform word and the channel's six-digit number,
// which is also the member's value.
namespace ETokenType {
inline constexpr int Android100000 = 100000;
inline constexpr int Android100001 = 100001;
inline constexpr int Android100002 = 100002;
inline constexpr int Android100003 = 100003;
inline constexpr int Android100004 = 100004;
inline constexpr int Android100005 = 100005;
inline constexpr int Android100006 = 100006;
inline constexpr int Android100007 = 100007;
inline constexpr int Android100008 = 100008;
inline constexpr int Android100009 = 100009;
inline constexpr int Android100010 = 100010;
inline constexpr int Android100011 = 100011;
inline constexpr int Android100012 = 100012;
inline constexpr int Android100013 = 100013;
inline constexpr int Android100014 = 100014;
inline constexpr int Android100015 = 100015;
inline constexpr int Android100016 = 100016;
inline constexpr int Android100017 = 100017;
inline constexpr int Android100018 = 100018;
inline constexpr int Android100019 = 100019;
inline constexpr int Android100020 = 100020;
inline constexpr int Android100022 = 100022;
inline constexpr int Android100025 = 100025;
inline constexpr int Android100032 = 100032;
inline constexpr int Android100033 = 100033;
inline constexpr int Android100040 = 100040;
inline constexpr int Android100041 = 100041;
inline constexpr int Android100043 = 100043;
inline constexpr int Android100049 = 100049;
inline constexpr int Android100056 = 100056;
inline constexpr int Android100092 = 100092;
inline constexpr int Android100138 = 100138;
inline constexpr int Android100149 = 100149;
// The login object's default.
inline constexpr int Android100322 = 100322;
inline constexpr int Android100323 = 100323;
inline constexpr int Android100324 = 100324;
inline constexpr int Android100325 = 100325;
inline constexpr int Android100326 = 100326;
// The iOS channel.
inline constexpr int Other300001 = 300001;
}  // namespace ETokenType

// ---- Broadcast notice types ----------------------------------------------------------------
// The kinds of server broadcast (NoticeType) the ticker turns into texts.
namespace WS_NoticeType {
inline constexpr int EBarEquip = 1;
inline constexpr int EBarHero = 2;
inline constexpr int EHeroStart5 = 3;
inline constexpr int EHeroSkill = 4;
inline constexpr int EGem = 5;
inline constexpr int ELevel = 6;
inline constexpr int EActivity = 7;
inline constexpr int EArenaBestRank = 8;
inline constexpr int EArenaRank1 = 9;
inline constexpr int ECampaignSSS = 10;
inline constexpr int EGodEquipOpen = 11;
inline constexpr int ETaskStart5 = 12;
inline constexpr int EGodEquipFragTask = 13;
inline constexpr int EVipLevel = 14;
inline constexpr int ELuckyCatRun = 15;
}  // namespace WS_NoticeType
