#pragma once
// The vocabulary every part of the battle shares: battle types and scene ids, the two sides,
// the outcome of one hit, speeds and timings, the names of skeleton sequences, attachment
// points and buff visuals, the eight formation patterns and the nine-cell grid of each side
// with the geometry helpers over it, and the display switches g_ShowBubble and g_ShowHp.
//
// Everything here is fixed once the program has started, except the globals at the end,
// which the battle assigns.
#include <array>
#include <map>
#include <string>

#include "game/gamecore/battle/kqVec2.hpp"

class kqHero;

// ---- Battle types (combatType of the battle system) -----------------------------------------
inline constexpr int COMBAT_TYPE_UNKNOWN = 0;        // no battle yet
inline constexpr int COMBAT_TYPE_LEVEL = 1;          // campaign level
inline constexpr int COMBAT_TYPE_ARENA = 2;          // arena challenge
inline constexpr int COMBAT_TYPE_YUANZHENG = 3;      // expedition stage
inline constexpr int COMBAT_TYPE_OCCUPY_RES = 4;     // world resource node held by guards
inline constexpr int COMBAT_TYPE_CAMPAIGIN = 5;      // no battle uses it
inline constexpr int COMBAT_TYPE_ARENARECORD = 6;    // replay of a fight record
inline constexpr int COMBAT_TYPE_PATA = 7;           // tower floor
inline constexpr int COMBAT_TYPE_LOCALTEST = 8;      // built locally: the prologue and test battles
inline constexpr int COMBAT_TYPE_OCCUPY_PLAYER = 9;  // world resource node held by a player
inline constexpr int COMBAT_TYPE_YUANZHENG_TASK = 10;  // expedition task on the world map
inline constexpr int COMBAT_TYPE_DAOFEI_TASK = 11;   // no start function sets it
inline constexpr int COMBAT_TYPE_HERO_TRIAL = 12;    // hero trial
inline constexpr int COMBAT_TYPE_OCCUPY_CITY = 13;   // world city
inline constexpr int COMBAT_TYPE_FRIEND = 14;        // duel with a friend or legion member
inline constexpr int COMBAT_TYPE_RANDROB = 15;       // world random rob
inline constexpr int COMBAT_TYPE_LEGIONBATTLE = 16;  // legion battle
inline constexpr int COMBAT_TYPE_LEGIONBOSS = 17;    // legion boss

// ---- Battle scene ids (keys of the scene table) ---------------------------------------------
inline constexpr int COMBAT_SCENE_LOGIN = 1000;      // background of the login screen
inline constexpr int COMBAT_SCENE_ARENA = 1001;      // arena and duels
inline constexpr int COMBAT_SCENE_BAGUAZHEN = 1002;  // expedition
inline constexpr int COMBAT_SCENE_DAOFEI = 11;
inline constexpr int COMBAT_SCENE_PATA = 12;         // tower
inline constexpr int COMBAT_SCENE_RES_GOLD = 13;
inline constexpr int COMBAT_SCENE_RES_FARM = 14;
inline constexpr int COMBAT_SCENE_WORLD_FORMATION2 = 15;  // world city, formation type 2; the prologue
inline constexpr int COMBAT_SCENE_WORLD_FORMATION3 = 16;  // world city, formation type 3
inline constexpr int COMBAT_SCENE_HEROTRIAL = 17;    // hero trial and legion battle
inline constexpr int COMBAT_SCENE_LEGION_BOSS = 4;   // legion boss

// ---- Fighters who gain less MP at their turn and from hits (avatar template ids) -------------
inline constexpr int kAvatarHuatuo = 1003;
inline constexpr int kAvatar1038 = 1038;

// ---- Sides ----------------------------------------------------------------------------------
// Left is the attacker: the player's side, except in some replays. Cells 1 to 9 per side.
namespace ForceType {
inline constexpr int Left = 1, Right = 2;
}

// ---- Outcome of one hit ----------------------------------------------------------------------
namespace EDamageResult {
inline constexpr int Immune = 1, Unhit = 2, Hit = 3, Violent = 4;  // Violent: a critical hit
}

// ---- Speeds and timings (seconds) ------------------------------------------------------------
inline constexpr double COMBAT_SPEED_10 = 1;
inline constexpr double COMBAT_SPEED_15 = 1.3;
inline constexpr double COMBAT_SPEED_20 = 1.6;
inline constexpr int FIGHT_TOTAL_ROUND = 30;              // default round limit
inline constexpr double FIGHT_CHARGE_TIME = 0.06;         // a hero's move from its cell to the target
inline constexpr double FIGHT_RETREAT_TIME = 0.06;        // the move back
inline constexpr double FIGHT_NORMALWAIT_TIME = 0.06;     // pause after the return before a skill ends
inline constexpr double FIGHT_RANGEWAIT_TIME = 0.4;       // ranged skills and missiles
// Least time since the side's last big skill before one of its heroes auto-casts another.
inline constexpr double FIGHT_SUPERSKILLWAIT_TIME = 5.0 / 6.0;
// Further wait of a hero found ready to auto-cast.
inline constexpr double FIGHT_SUPERSKILLWAIT_TIME_EX = 0.8;
inline constexpr double COMBAT_ANIMATION_TIMESCALE = 1.3;          // hero skeletons in the fight state
inline constexpr double COMBAT_ANIMATION__EFFECT_TIMESCALE = 1.25;  // skeletal battle effects

// ---- Skeleton sequences of heroes -----------------------------------------------------------
inline constexpr const char* ANIMATION_SEQUENCE_IDLE = "idle";
inline constexpr const char* ANIMATION_SEQUENCE_MOVE = "move";
inline constexpr const char* ANIMATION_SEQUENCE_RUN = "run";
inline constexpr const char* ANIMATION_SEQUENCE_JUMPMOVE = "jumpmove";
inline constexpr const char* ANIMATION_SEQUENCE_PICKUP = "pickup";
inline constexpr const char* ANIMATION_SEQUENCE_SHOW = "show";
inline constexpr const char* ANIMATION_SEQUENCE_PHYATTACK = "phyattack";
inline constexpr const char* ANIMATION_SEQUENCE_SKILL1 = "skill1";
inline constexpr const char* ANIMATION_SEQUENCE_SKILL2 = "skill2";
inline constexpr const char* ANIMATION_SEQUENCE_SKILL3 = "skill3";
inline constexpr const char* ANIMATION_SEQUENCE_SKILL4 = "skill4";
inline constexpr const char* ANIMATION_SEQUENCE_SKILL5 = "skill5";
inline constexpr const char* ANIMATION_SEQUENCE_BLOCK = "block";
inline constexpr const char* ANIMATION_SEQUENCE_DODGE = "dodge";
inline constexpr const char* ANIMATION_SEQUENCE_WEAK = "weak";
inline constexpr const char* ANIMATION_SEQUENCE_WIN = "win";
inline constexpr const char* ANIMATION_SEQUENCE_DIE = "die";
inline constexpr const char* ANIMATION_SEQUENCE_BEHIT = "behit";
inline constexpr const char* ANIMATION_SEQUENCE_ZHOUTAI_BUQU_ENTER = "skill4_1";   // Zhoutai turns undying
inline constexpr const char* ANIMATION_SEQUENCE_ZHOUTAI_BUQU_STATUS = "skill4_2";  // ... while undying
inline constexpr const char* ANIMATION_SEQUENCE_ZHOUTAI_BUQU_EXIT = "skill4_3";    // ... leaving it
inline constexpr const char* ANIMATION_SEQUENCE_ZHANGCHUNHUA_ANXI_ENTER = "skill1_1";   // Zhangchunhua hides
inline constexpr const char* ANIMATION_SEQUENCE_ZHANGCHUNHUA_ANXI_STATUS = "skill1_2";  // ... hidden
inline constexpr const char* ANIMATION_SEQUENCE_ZHANGCHUNHUA_ANXI_SEXIT = "skill1_3";   // ... leaving it

// ---- Attachment points, skeleton events, shaders ----------------------------------------------
inline constexpr const char* ANIMATION_FXDUMMY_HEADHUD = "fxdummy_headhud";
inline constexpr const char* ANIMATION_FXDUMMY_HEADBUFF = "fxdummy_headbuff";
inline constexpr const char* ANIMATION_FXDUMMY_ATTACK = "fxdummy_attack";
inline constexpr const char* ANIMATION_FXDUMMY_BEHIT = "fxdummy_behit";
inline constexpr const char* SP_EVENT_START = "start";
inline constexpr const char* SP_EVENT_END = "end";
inline constexpr const char* SP_EVENT_COMPLEMENT = "complete";
inline constexpr const char* SP_EVENT_EVENT_HIT = "event_hit";
namespace EShader {
inline constexpr const char* BanishShader = "BanishShader";
inline constexpr const char* Blur = "Blur";
inline constexpr const char* FrozenShader = "FrozenShader";
inline constexpr const char* GrayScalingShader = "GrayScalingShader";
inline constexpr const char* IceShader = "IceShader";
inline constexpr const char* InvisibleShader = "InvisibleShader";
inline constexpr const char* MirrorShader = "MirrorShader";
inline constexpr const char* PoisonShader = "PoisonShader";
inline constexpr const char* ShaderPositionTextureColor = "ShaderPositionTextureColor";
inline constexpr const char* StoneShader = "StoneShader";
}  // namespace EShader

// ---- Buff visual sequences, played on a hero's buff anchors -----------------------------------
inline constexpr const char* BUFF_SEQUENCE_CHENMO = "chengmo";
inline constexpr const char* BUFF_SEQUENCE_HUNMI = "xuanyun";   // the two names cross in the data
inline constexpr const char* BUFF_SEQUENCE_XUANYUN = "hunmi";
inline constexpr const char* BUFF_SEQUENCE_MABI = "mabi";
inline constexpr const char* BUFF_SEQUENCE_MEIHUO = "meihuo";
inline constexpr const char* BUFF_SEQUENCE_TIEJIA = "tiejia";
inline constexpr const char* BUFF_SEQUENCE_TIEJIA_JUDUN = "judunbing_skill1_2";
inline constexpr const char* BUFF_SEQUENCE_TIEJIA_DAODUN = "daodunbing_skill1_2";
inline constexpr const char* BUFF_SEQUENCE_LIUXUE = "buff_sh_liuxue";
inline constexpr const char* BUFF_SEQUENCE_JIANDU = "buff_sh_jiandu";
inline constexpr const char* BUFF_SEQUENCE_GUDU = "buff_sh_gudu";
inline constexpr const char* BUFF_SEQUENCE_IMMDEAD = "buff_td_jisi";
inline constexpr const char* BUFF_SEQUENCE_SHANGHAIXISHOU = "buff_hz_jinganghuti";
inline constexpr const char* BUFF_SEQUENCE_HUANGJINGSHOHU = "buff_huangjinshouhu";
inline constexpr const char* BUFF_SEQUENCE_MUTENGCHANRAO = "buff_mutengchanrao";
inline constexpr const char* BUFF_SEQUENCE_SHUIZHIHUOMIAN = "buff_shuizhihuomian";
inline constexpr const char* BUFF_SEQUENCE_PROPERTY_FENG = "buff_zd_qinshi";
inline constexpr const char* BUFF_SEQUENCE_PROPERTY_LEI = "buff_zd_leidiandaoti";
inline constexpr const char* BUFF_SEQUENCE_PROPERTY_SHUI = "buff_zd_jushui";
inline constexpr const char* BUFF_SEQUENCE_PROPRETY_HUO = "buff_zd_jiuqi";
inline constexpr const char* BUFF_SEQUENCE_PROPERTY_TU = "buff_zd_suilie";
inline constexpr const char* BUFF_SEQUENCE_ZHAOYUN_LONGDAN = "buff_zhaoyun_skill3_2";
inline constexpr const char* BUFF_SEQUENCE_XUANWUPIFENG = "sb_xwpf_2";
inline constexpr const char* BUFF_SEQUENCE_CHANSHI_SHIELD_LEFT = "chanshi_skill1_2";
inline constexpr const char* BUFF_SEQUENCE_CHANSHI_SHIELD_RIGHT = "chanshi_skill1_4";
inline constexpr const char* BUFF_SEQUENCE_DAQIAO_SHIELD = "daqiao_skill1_2";
inline constexpr const char* BUFF_SEQUENCE_ZHURONG_SHIELD = "zhurong_skill1_2";
inline constexpr const char* BUFF_SEQUENCE_SUODING = "suoding";
inline constexpr const char* BUFF_SEQUENCE_TAISHICIXULI = "taishici_skill2_1";
inline constexpr const char* BUFF_SEQUENCE_SUNCE_BAOFENG = "sunce_phyattack_2";
inline constexpr const char* BUFF_SEQUENCE_PANDE_YANHU = "pangde_skill1_3";
inline constexpr const char* BUFF_SEQUENCE_NANMANTENGJIA = "nanmantengjia_2";
inline constexpr const char* BUFF_SEQUENCE_ZHOUTAIWUWEI = "zhoutai_skill3_1";
inline constexpr const char* BUFF_SEQUENCE_ZHOUTAIBUQU = "zhoutai_skill4_1";
inline constexpr const char* BUFF_SEQUENCE_ZHANGCHUNHUA_ANXI = "zhangchunhua_skill3_2";
inline constexpr const char* BUFF_SEQUENCE_LIUBEIJIEYI = "liubei_skill1_2";

// Which of a hero's three buff visual layers a buff uses.
inline constexpr int BUFF_POS_HEAD = 1;
inline constexpr int BUFF_POS_FRONT = 2;
inline constexpr int BUFF_POS_GROUND = 3;

// ---- Formations and the battle grid -----------------------------------------------------------
// Positions are design pixels of the 1136 x 640 battle canvas, origin at the bottom left.
// Cells 1-3 are the column nearest the enemy, 4-6 the middle one, 7-9 the back one; within a
// column the first cell is on the top line, the second on the middle, the third on the bottom.
namespace kqCombatDefine {

// The grid's layout: a side block 314 x 210 whose bottom is at y 172, cells 68 wide, lines
// inset by 28; each line has its own left edge, so that the grid leans with the perspective.
inline constexpr float kBlockWidth = 314, kBlockHeight = 210, kBlockBottom = 172;
inline constexpr float kCellWidth = 68, kLineInset = 28;
inline constexpr std::array<float, 3> kLeftLineEdge = {157, 129, 104};   // top, middle, bottom line
inline constexpr std::array<float, 3> kRightLineEdge = {668, 696, 721};
inline constexpr float kScreenMiddleX = 568;  // half of the 1136-wide canvas

// Formation id -> nine flags for cells 1 to 9 (1 = occupied). Every pattern holds five cells.
const std::map<int, std::array<int, 9>>& FormationSlots();
// The nine cell points of a side (index cell - 1); empty points for a value that is no side.
const std::array<kqVec2, 9>& FormationPos(int side);

// The log prefix of a side: string 400038 "Quân ta" for Left, 400039 "Quân địch" for Right,
// "" for any other value.
std::string ForceTypeDesc(int side);
// Rotation about the vertical axis of a side's skeletons: 180 for Left (mirrored, so the two
// sides face each other), 0 for Right.
float HeroRotateY(int side);

// True when the pattern of the formation has cell occupied; false for an unknown id or cell.
bool hasFormationSlot(int formationId, int cell);
// A copy of the cell's grid point; (0, 0) for a cell outside 1..9 or an unknown side.
kqVec2 getCombatHeroPos(int side, int cell);
// 123: half the block width minus half the cell width; how far the points just in front of
// and behind a hero lie from it.
float getCombatGridOffset();
// 1 for y >= 368, 2 for y >= 277, else 3.
int getCombatFormationLine(float y);
// Drawing-order base of the line holding y: 4, 14 or 24 (lower lines draw over upper ones).
int getLineZOrder(float y);
// The middle cell of the cell's group of three (2 for 1-3, 5 for 4-6, 8 for 7-9); (0, 0) for
// any other cell.
kqVec2 getFormationRowCenterPos(int side, int cell);
// In front of the side's formation on the middle line: cell 2 moved towards the enemy by the
// distance between cells 2 and 5 (left 532, 277; right 607, 277).
kqVec2 getFormationCenterPos(int side);
// Right for Left, Left for any other value.
int getFlipForceType(int side);

}  // namespace kqCombatDefine

// ---- Globals of the battle --------------------------------------------------------------------
// The current battle speed factor (the battle system sets it).
extern double g_CombatSpeed;
// Lowered around scripted buff creation (prologue, tutorial battles, some hero rules), so that
// the buff makes no floating text and the HP bars stay hidden; raised again right after.
extern bool g_ShowBubble;
extern bool g_ShowHp;
// The last hero whose die animation finished (its die state writes it).
extern kqHero* g_LastDiedFriendHero;
