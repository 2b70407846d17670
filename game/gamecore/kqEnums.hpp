#pragma once
// The UI and feature types the whole client shares: z-orders and the server-time offset,
// lineup types, embattle modes, UI effect ids, rule-text ids, the tab and kind enumerations,
// resource icon kinds, where-to-obtain kinds, quick-link kinds, account-service post types,
// and the tables that map a value to a text or a colour.
//
// Enumerations are namespaces of named ints (`EHeroTab::All`), so that they compare
// directly with the numbers of server records and data tables. The tables of texts read the
// string table when asked, so they always give the texts of the table that was loaded at
// start-up; a missing string gives "".
#include <optional>
#include <string>

#include "engine/Geometry.hpp"

// ---- UI numbers ----------------------------------------------------------------------------

// Above every other node in its parent: bubbles, tickers, effects, overlays that must
// survive the main scene's hide-all. The battle puts its bubble layer at ZORDER_TOP + 10000000.
inline constexpr int ZORDER_TOP = 1000000;
// Backgrounds.
inline constexpr int ZORDER_BOTTOM = -100000;
// Seconds between the time stamps of server records (last arena battle, battle records,
// chat times) and the client's server clock: a record time plus TIME_DELT is compared with
// the clock; the clock minus TIME_DELT goes into records the client makes, and calendar maths
// on the clock subtracts it first.
inline constexpr int TIME_DELT = 25200;
// The touch-move threshold (a squared distance) of buttons inside scrolling lists, so that
// dragging the list does not press them.
inline constexpr int MOVE_TEST_DELTA = 2500;
// Legions per page of the legion list.
inline constexpr int LEGION_ONEPAGE_NUM = 20;
inline constexpr int GUILDMEMBER_COUNT_PERPAGE = 96;
// The highest open campaign force: star awards load up to it; a later force shows string 400412.
inline constexpr int MAX_OPEN_FORCE = 14;
inline constexpr int MAX_EQUIP_EXTRAATTR_NUM = 5;
inline constexpr int MAX_EXTRA_ATTRIBUTE_NUM = 5;
// The tavern's ten-recruitment price is ten single prices times this.
inline constexpr double BAR_DISCOUNT = 0.85;
// The red notification dot.
inline constexpr const char* NOTIFY_TAG_PATH = "image/common/notifytag.png";
inline constexpr int MailItem_Height = 90;
inline constexpr int TaskItem_Height = 143;

namespace kqUIDefine {
// A detail panel slides in from this many points to the left of its place, in this many seconds.
inline constexpr int DetailPanel_Animation_PosDelta = 150;
inline constexpr double DetailPanel_Animation_Time = 0.1;
}  // namespace kqUIDefine

// ---- Lineup types --------------------------------------------------------------------------
inline constexpr int FormationType_WarPath = 1;
inline constexpr int FormationType_Arena_Shield = 2;
inline constexpr int FormationType_Arena_Attack = 3;
inline constexpr int FormationType_Embattle = 4;
inline constexpr int FormationType_Yuanzheng = 5;
inline constexpr int FormationType_Pata = 6;
inline constexpr int FormationType_HeroTrial = 7;
inline constexpr int FormationType_WorldCityDefence1 = 8;
inline constexpr int FormationType_WorldCityDefence2 = 9;
inline constexpr int FormationType_WorldCityDefence3 = 10;
inline constexpr int FormationType_WorldCityFight1 = 11;
inline constexpr int FormationType_WorldCityFight2 = 12;
inline constexpr int FormationType_WorldCityFight3 = 13;
inline constexpr int FormationType_LegionBattleFight1 = 14;
inline constexpr int FormationType_LegionBattleFight2 = 15;
inline constexpr int FormationType_LegionBattleFight3 = 16;

// ---- Embattle window modes (9 is not used) -------------------------------------------------
inline constexpr int EMBATTLE_TYPE_LEVEL = 1;
inline constexpr int EMBATTLE_TYPE_ARENA = 2;
inline constexpr int EMBATTLE_TYPE_YUANZHENG = 3;
inline constexpr int EMBATTLE_TYPE_OCCUPY_RES = 4;
inline constexpr int EMBATTLE_TYPE_OCCUPY_PLAYER = 5;
inline constexpr int EMBATTLE_TYPE_RAND_ROB = 6;
inline constexpr int EMBATTLE_TYPE_FUBEN_PATA = 7;
inline constexpr int EMBATTLE_TYPE_YUANZHENG_TASK = 8;
inline constexpr int EMBATTLE_TYPE_HERO_TRIAL = 10;
inline constexpr int EMBATTLE_TYPE_FRIEND = 11;
inline constexpr int EMBATTLE_TYPE_LEGIOND = 12;
inline constexpr int EMBATTLE_TYPE_LEGIOND_BOSS = 13;

// ---- UI effect ids (success banners) -------------------------------------------------------
inline constexpr int UI_EFFECT_LEVEL_UP_SUC = 2;
inline constexpr int UI_EFFECT_EQUIP_UPGRADE_SUC = 3;
inline constexpr int UI_EFFECT_EQUIP_OPEN_ATT_SUC = 4;
inline constexpr int UI_EFFECT_EQUIP_OPEN_HOLE_SUC = 5;
inline constexpr int UI_EFFECT_EQUIP_GEM_INSERT_SUC = 6;
inline constexpr int UI_EFFECT_STOVE_SUC = 9;
inline constexpr int UI_EFFECT_HARVEST_SUC = 12;
inline constexpr int UI_EFFECT_ACTIVE_SUC = 14;

// ---- Rule-text ids (the topics of the rule windows; 6 is not used) -------------------------
inline constexpr int RuleType_Arena = 1;
inline constexpr int RuleType_World = 2;
inline constexpr int RuleType_Yuanzheng = 3;
inline constexpr int RuleType_Reward = 4;
inline constexpr int RuleType_Tech = 5;
inline constexpr int RuleType_DailyFuben_Pata = 7;
inline constexpr int RuleType_EquipDecompose = 8;
inline constexpr int RuleType_HeroDecompose = 9;
inline constexpr int RuleType_GemsDecompose = 10;
inline constexpr int RuleType_HeroTrain = 11;
inline constexpr int RuleType_LegionBattle = 12;
inline constexpr int RuleType_LegionBoss = 13;
inline constexpr int RuleType_LegionGame = 14;
inline constexpr int RuleType_LegionParty = 15;
inline constexpr int RuleType_LegionTrain = 16;
inline constexpr int RuleType_HeroBack = 17;

// ---- Tab and kind enumerations -------------------------------------------------------------
namespace EPataLevelIndex {
inline constexpr int Left = 1, Right = 2;
}
namespace EGiftBoxAwardType {
inline constexpr int YuanZhengGift = 1, MainTaskGift = 2, ActiveGift = 3, RewardAward = 4, WorldTask = 5;
}
namespace EHeroTab {
inline constexpr int All = 1, Strategy = 2, Physic = 3, Magic = 4;
}
namespace EHeroDetailTab {
inline constexpr int Detail = 1, Skill = 2, XiLian = 3, StarUp = 4, Fate = 5;
}
namespace EHeroSelectTab {
inline constexpr int All = 1, Strategy = 2, Physic = 3, Magic = 4;
}
namespace EBagTab {
inline constexpr int Consumables = 1, Gemstone = 2, GodPart = 3, GiftBag = 4;
}
namespace EEquipBagTab {
inline constexpr int Weapon = 1, Armor = 2, Mount = 3, Cloak = 4, Book = 5, Magic = 6;
}
namespace EFragBagTab {
inline constexpr int All = 1, Equip = 2, Hero = 3;
}
namespace EBagItemType {
inline constexpr int Common = 1, Gem = 2;
}
namespace EDecomposeBagTab {
inline constexpr int GodEquipPart = 1, Equip = 2;
}
namespace EEquipForgeTab {
inline constexpr int Upgrade = 1, Gem = 2;
}
namespace EGemBagTab {
inline constexpr int All = 1, Level_1 = 2, Level_2 = 3, Level_3 = 4;
}
namespace ELegionTab {
inline constexpr int LegionInfo = 1, LegionJoinApply = 2, LegionLog = 3;
}
namespace ELegionTabNo {
inline constexpr int LegionJoin = 1, LegionCreate = 2, LegionSearch = 3;
}
namespace ETaskTab {
inline constexpr int MainTask = 1;
}
namespace EChatTab {
inline constexpr int World = 1, Legion = 2, System = 3, Private = 4;
}
namespace EPlayerInfoType {
inline constexpr int Arena = 1, RankList = 2;
}
namespace ETechTab {
inline constexpr int Hero = 1, Func = 2, Formation = 3, Support = 4;
}
namespace EServerState {
inline constexpr int New = 1, Normal = 2, Full = 3;
}
namespace ESceneTime {
inline constexpr int Daytime = 1, Night = 2;
}
namespace EActivityType {
inline constexpr int Vip = 1, Sign = 2, LuxurySign = 3, VIPSign = 4, Desire = 5, Tili = 6, SignAccum = 7,
                     Upgrade = 8, Exchange = 9, BottomNull = 10;
}
namespace EActivitySevenType {
inline constexpr int Level = 1, Power = 2, Recharge = 3, HalfPrice = 4, Pata = 5, WarStar = 6, Arena = 7;
}
namespace EActivityCommonType {
inline constexpr int LimitHero = 1, Jijin = 2, AllReward = 3, Gather = 4, ConsumeDiamond = 5, SerialDays = 6,
                     SingleBuy = 7, LimitTime = 8, ExchangeItem = 9, HeroReset = 10, UnChange = 11;
}
namespace EActivityFestivalType {
inline constexpr int Double = 1;
}
namespace EChatType {
inline constexpr int EChatType_None = 0, EChatType_World = 1, EChatType_Country = 2, EChatType_Private = 3,
                     EChatType_System = 4, EChatType_GM = 5, EChatType_Legion = 6;
}
namespace EForceEnterWay {
inline constexpr int Normal = 1, FragWay = 2;
}
namespace E_Formation_Limite {
inline constexpr int E_MAN = 1, E_WOMAN = 2, E_SAME_COUNTRY = 3, E_Magic = 4, E_Physic = 5, E_Strongest = 6;
}
namespace E_EATITEM_TYPE {
inline constexpr int E_SKILL_POINT = 1, E_EXP_POINT = 2, E_SHENBINGSHI = 3;
}
namespace E_SKILL_CLASS {
inline constexpr int E_INITIATIVE = 1, E_NORMAL = 2, E_AUTO = 3, E_PASSI = 4;
}
namespace E_HEROSELWND_USEFOR {
inline constexpr int E_EAT_EXP = 1, E_SWAP_EQUIP = 2, E_HERO_BACK = 3;
}
namespace E_WORLD_NODE_TYPE {
inline constexpr int E_SELF_OCCUPY_RES = 1, E_SELF_OCCUPY_CITY = 2, E_PLAYER_OCCUPY_RES = 3, E_NPC_OCCUPY_RES = 4,
                     E_PLAYER_OCCUPY_CITY = 5, E_EMPTY = 6, E_ROB = 7;
}
namespace E_AttackType {
inline constexpr int E_PhysicAttack = 1, E_MagicAttack = 2;
}
namespace E_LegionBuilding {
inline constexpr int E_YiShiTing = 1, E_Legion_Door = 2, E_JiangXingTai = 3, E_KeJiGuan = 4, E_CangBaoLieGu = 5,
                     E_ShouLan = 6, E_ShuXinWenQuan = 7, E_HouShanKuangDong = 8, E_LiaoWangTai = 9,
                     E_XunLianChang = 10;
}
namespace E_LegionOfficeOp {
inline constexpr int E_ChuanZhi = 1, E_Office_Strategist = 2, E_Office_None = 3;
}
// The allowance of the day that the VIP-limit pop-up says is spent.
enum class E_VipHint { E_Gold = 1, E_Food = 2, E_Junling = 3, E_SkillPoint = 4, E_Reset = 5 };
namespace EFriendTab {
inline constexpr int E_FRIEND_LIST = 1, E_JIAOHU_INFO = 2, E_FRIEND_REQ = 3, E_FRIEND_ADD = 4,
                     E_FRIEND_TUIJIAN = 5;
}
namespace E_DecomposeType {
inline constexpr int E_EQUIP = 1, E_HERO = 2;
}
// Science ids of the three support-slot bonuses.
namespace EParterTechId {
inline constexpr int AttackTech = 4001, DefendTech = 4002, HpTech = 4003;
}
namespace EParterPos {
inline constexpr int AttackPos = 1, DefendPos = 2, HpPos = 3;
}
namespace ETrainType {
inline constexpr int HeroTrain = 1, LegionTrain = 2;
}
namespace ELegionBossRank {
inline constexpr int E_Damage = 1, E_Clear = 2;
}

// ---- Resource icon kinds -------------------------------------------------------------------
// Which currency or item an icon, a cost or a money item shows; the members from 4009001 up
// are item template ids.
namespace EResIconType {
inline constexpr int Gold = 1, Diamond = 2, Food = 3, Rank = 4, Yuanzheng = 5, Soal = 6, Tili = 7, Nightmare = 8,
                     EquipMoney = 9, LegionMoney = 10;
inline constexpr int zhandouxinde = 4009001;
inline constexpr int SaoDang = 9000001, kaiguang = 9000002, xilian = 9000003, suodingType = 9000004,
                     suodingValue = 9000005, jingang = 9000006, shenbingshi1 = 9000007, shenbingshi2 = 9000008,
                     shenbingshi3 = 9000009, chongshengshi = 9000013;
}  // namespace EResIconType

// The play modes of the double-drop periods: the three campaign modes count as their level modes.
namespace EFuBenType {
inline constexpr int EForceNormal = 1, EForceElite = 2, EForceNightmare = 3, EPata = 4, EHeroTrial = 5, EBgz = 6;
}  // namespace EFuBenType

// ---- Where an item can be obtained ---------------------------------------------------------
namespace EItemGetWayType {
inline constexpr int GetWay_WarPath = 1, GetWay_ShopNormal = 2, GetWay_ShopArena = 3, GetWay_Legion = 4,
                     GetWay_ShopYuanzheng = 5, GetWay_ShopShenMi = 6, GetWay_Pub = 7, GetWay_Yuanzheng = 8,
                     GetWay_YuanzhengJiFen = 9, GetWay_Trial = 10, GetWay_Pata = 11, GetWay_PataJiFen = 12,
                     GetWay_WorldTask = 13, GetWay_VipGift = 14, GetWay_WorldNode = 15;
}

// ---- Quick-link kinds: each member's value is its own name -----------------------------------
namespace EQuickLinkType {
#define KQ_QUICK_LINK(name) inline constexpr const char* name = #name;
KQ_QUICK_LINK(Activeness)
KQ_QUICK_LINK(Activity)
KQ_QUICK_LINK(Arena)
KQ_QUICK_LINK(BaGuaZhen)
KQ_QUICK_LINK(Bag)
KQ_QUICK_LINK(Bar)
KQ_QUICK_LINK(DailyReward)
KQ_QUICK_LINK(DailyWork)
KQ_QUICK_LINK(EquipDecompose)
KQ_QUICK_LINK(EquipIntensify)
KQ_QUICK_LINK(Farm)
KQ_QUICK_LINK(FoodExchange)
KQ_QUICK_LINK(Formation)
KQ_QUICK_LINK(Frag)
KQ_QUICK_LINK(Friend)
KQ_QUICK_LINK(GemCompose)
KQ_QUICK_LINK(GodEquip)
KQ_QUICK_LINK(GoldExchange)
KQ_QUICK_LINK(HeroBack)
KQ_QUICK_LINK(HeroList)
KQ_QUICK_LINK(HeroTrain)
KQ_QUICK_LINK(HeroTrial)
KQ_QUICK_LINK(Legion)
KQ_QUICK_LINK(LegionDonation)
KQ_QUICK_LINK(Mail)
KQ_QUICK_LINK(MainCity)
KQ_QUICK_LINK(MainTask)
KQ_QUICK_LINK(MonthCardBuy)
KQ_QUICK_LINK(PataFuben)
KQ_QUICK_LINK(Rank)
KQ_QUICK_LINK(Recharge)
KQ_QUICK_LINK(School)
KQ_QUICK_LINK(Shop)
KQ_QUICK_LINK(Smithy)
KQ_QUICK_LINK(SoalCompose)
KQ_QUICK_LINK(StuffDecompose)
KQ_QUICK_LINK(WarPath)
KQ_QUICK_LINK(WarPathElite)
KQ_QUICK_LINK(WarPathNightmare)
KQ_QUICK_LINK(Welfare)
KQ_QUICK_LINK(WorldMap)
KQ_QUICK_LINK(WorldTask)
KQ_QUICK_LINK(YanWuChang)
#undef KQ_QUICK_LINK
}  // namespace EQuickLinkType

// ---- Account-service post types ------------------------------------------------------------
// The kind of the last form post to the publisher's account service; its answer is read by it.
inline constexpr int E_OVANTAGAME_MSG_REGIST = 1;
inline constexpr int E_OVANTAGAME_MSG_LOGIN = 2;
inline constexpr int E_OVANTAGAME_MSG_MOBILECODE = 3;
inline constexpr int E_OVANTAGAME_MSG_MAILCODE = 4;
inline constexpr int E_OVANTAGAME_MSG_TOURISTREGIST = 5;
inline constexpr int E_OVANTAGAME_MSG_TOURISTTOUSER = 6;
inline constexpr int E_OVANTAGAME_MSG_GETINFO = 7;
inline constexpr int E_OVANTAGAME_MSG_GETINFOTOURIST = 8;
inline constexpr int E_OVANTAGAME_MSG_TOURISTLOGIN = 9;
inline constexpr int E_OVANTAGAME_MSG_GETNEWPWD = 10;

// ---- Enumerations numbered as the game server and the data tables number them -------------

// Qualities of items and equipment, 1 to 6: white, green, blue, purple, gold, red. Compared
// by order ("blue or better").
namespace EEquipQuality {
inline constexpr int EEquipQuality_Write = 1, EEquipQuality_Green = 2, EEquipQuality_Blue = 3,
                     EEquipQuality_Purple = 4, EEquipQuality_Golden = 5, EEquipQuality_Red = 6;
// The number of equipment qualities.
inline constexpr int EEquipQuality_MaxNum = 6;
}  // namespace EEquipQuality
// Qualities of heroes, the same six grades.
namespace EHeroQuality {
inline constexpr int EHeroQuality_Write = 1, EHeroQuality_Green = 2, EHeroQuality_Blue = 3,
                     EHeroQuality_Purple = 4, EHeroQuality_Golden = 5, EHeroQuality_Red = 6;
}  // namespace EHeroQuality
// The kingdoms, as the hero table's country column numbers them.
namespace ECountryType {
inline constexpr int ECountryType_Wei = 1, ECountryType_Shu = 2, ECountryType_Wu = 3, ECountryType_Qun = 4;
}
// The shops, as the server's ShopType numbers them.
namespace EShopType {
inline constexpr int EShopType_Normal = 1, EShopType_Battle = 2, EShopType_Legion = 3, EShopType_YuanZheng = 4,
                     EShopType_Mystery = 5;
}
// The rankings of the rank list: the arena, fight power, the legions and single heroes.
namespace ERankListType {
inline constexpr int ERankListType_ArenaPresent = 1, ERankListType_FightValue = 2, ERankListType_Activity = 3,
                     ERankListType_HeroRank = 4;
}
// States of a main task, as the server numbers them: in progress, done with its award waiting.
namespace ETaskStateType {
inline constexpr int ETaskStateType_UnComplete = 0, ETaskStateType_Complete = 1;
}
// States of a bounty task: offered, accepted and under way, done with its award waiting.
namespace ERewardTaskStateType {
inline constexpr int ERewardTask_UnAccept = 0, ERewardTask_UnComplete = 1, ERewardTask_UnGetAward = 2;
}
// The bounty task kinds, 1 to 12 as the server numbers them (and their pictures).
namespace ERewardTaskType {
inline constexpr int ERewardTaskType_EquipStrong = 1, ERewardTaskType_DiamondExhaust = 2,
                     ERewardTaskType_ExchangeGold = 3, ERewardTaskType_ExchangeFood = 4,
                     ERewardTaskType_BuyShopItem = 5, ERewardTaskType_BarBuyItem = 6, ERewardTaskType_ArenaFight = 7,
                     ERewardTaskType_FightLevel = 8, ERewardTaskType_HeroRefresh = 9, ERewardTaskType_UpGodEquip = 10,
                     ERewardTaskType_UpHero = 11, ERewardTaskType_UpFormation = 12;
}
// Kinds of fate and support-slot bonuses.
namespace EFateAttrType {
inline constexpr int EFateAttrType_Attack = 1, EFateAttrType_Defend = 2, EFateAttrType_HP = 3,
                     EFateAttrType_Treat = 4;
}

// ---- Tables of texts and values ------------------------------------------------------------
// Each gives "" (or nothing) for a value outside its table.

// Server state 1 to 3: the texts of strings 600492, 600391, 600392.
std::string EServerStateName(int serverState);
// Server state 1 to 3: green, green, red.
std::optional<engine::Color3B> EServerStateColor(int serverState);
// A fate attribute type: the texts of strings 600309 to 600312.
std::string EFateAttrTypeName(int fateAttrType);
// Skill class 1 to 4: the texts of strings 600305 to 600308.
std::string ESkillClassname(int skillClass);
// The player level at which a shop opens.
std::optional<int> E_ShopLevelOpen(int shopType);
// A shop's name: strings 600301 to 600304, and 500114 for the mystery shop.
std::string E_ShopName(int shopType);
