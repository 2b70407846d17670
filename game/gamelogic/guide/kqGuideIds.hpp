#pragma once
// The guide ids: they key the guide manager's registry, its queues and its forwarding list, and
// the links between newly opened functions and the guides that present them. The sequential run
// counts up from 1001 in the order a new account meets the lessons; the out-of-sequence guides
// (those that test their own window and level every stay in the city) start at 10001.

inline constexpr int GUIDE_STEP_001_1_INITCARTOON = 1001;
inline constexpr int GUIDE_STEP_001_1_FIRSTCOMBAT = 1002;
inline constexpr int GUIDE_STEP_001_1_ROLECREATE = 1003;
inline constexpr int GUIDE_STEP_MAINCITY1 = 1004;
inline constexpr int GUIDE_STEP_BUILDING_BAR = 1005;
inline constexpr int GUIDE_STEP_WARPATH_1 = 1006;
inline constexpr int GUIDE_STEP_WARPATH_2 = 1007;
inline constexpr int GUIDE_STEP_EQUIP = 1008;
inline constexpr int GUIDE_STEP_WARPATH_3 = 1009;
inline constexpr int GUIDE_STEP_WARPATH_4 = 1010;
inline constexpr int GUIDE_STEP_NEWHERO_YISHI = 1011;
inline constexpr int GUIDE_STEP_WARPATH_5 = 1012;
inline constexpr int GUIDE_STEP_WARPATH_6 = 1013;
inline constexpr int GUIDE_STEP_TASKOPEN = 1014;
inline constexpr int GUIDE_STEP_HERO_COMPOSE = 1015;
inline constexpr int GUIDE_STEP_WARPATH_7 = 1016;
inline constexpr int GUIDE_STEP_STOVE_GODEQUIP = 1017;
inline constexpr int GUIDE_STEP_FIGHT_GODEQUIP = 1018;
inline constexpr int GUIDE_STEP_BUILDING_SCHOOL = 1019;
inline constexpr int GUIDE_STEP_WARPATH_9 = 1020;
inline constexpr int GUIDE_STEP_TASKOPEN_DAY = 1021;
inline constexpr int GUIDE_STEP_TASKOPEN_ACTIVITY = 1022;
inline constexpr int GUIDE_STEP_HERO_NEWAWARD = 1023;
inline constexpr int GUIDE_STEP_WARPATH_10 = 1024;
inline constexpr int GUIDE_STEP_018_ARENA = 1025;
inline constexpr int GUIDE_STEP_WORLDRESNODE = 1026;
inline constexpr int GUIDE_STEP_FORMATIONTECLEVEL = 1027;
inline constexpr int GUIDE_STEP_OPEN_HEROTRAIN = 1028;
inline constexpr int GUIDE_STEP_015_BUILDING_BATTLEDRILL = 1029;
inline constexpr int GUIDE_STEP_EQUIP_DECOMPOSE = 1030;
inline constexpr int GUIDE_STEP_BAOSHI_DECOMPOSE = 1031;
inline constexpr int GUIDE_STEP_SOAL_DECOMPOSE = 1032;
inline constexpr int GUIDE_STEP_OPEN_HERORESET = 1033;
inline constexpr int GUIDE_STEP_HEROTRIAL = 1034;
inline constexpr int GUIDE_STEP_025_YUANZHENG = 1035;
inline constexpr int GUIDE_STEP_HEROBACK = 1036;
inline constexpr int GUIDE_STEP_030_CAMPAIGN = 1037;

inline constexpr int GUIDE_STEP_WARPATH_LEVELAWARD_5 = 10001;
inline constexpr int GUIDE_STEP_WARPATH_LEVELAWARD_10 = 10002;
inline constexpr int GUIDE_STEP_WARPATH_LEVELAWARD_15 = 10003;
inline constexpr int GUIDE_STEP_MISC_EQUIPFRAG = 10004;
inline constexpr int GUIDE_STEP_FORMATIONTEC = 10005;
inline constexpr int GUIDE_STEP_WARPATH_SAODANG = 10006;
inline constexpr int GUIDE_STEP_HERO_STARUP = 10007;
inline constexpr int GUIDE_STEP_WARPATH_JINGYING = 10008;
inline constexpr int GUIDE_STEP_BUILDING_MainCityUp = 10009;
inline constexpr int GUIDE_STEP_BUILDING_FARM = 10010;
inline constexpr int GUIDE_STEP_ARENA_SHOP = 10011;
inline constexpr int GUIDE_STEP_FRIEND = 10012;
inline constexpr int GUIDE_STEP_HERO_SKILLUP = 10013;
inline constexpr int GUIDE_STEP_WORLDPLAYERNODE = 10014;
inline constexpr int GUIDE_STEP_WORLDTASKNODE = 10015;
inline constexpr int GUIDE_STEP_CHANGE_GOD = 10016;
inline constexpr int GUIDE_STEP_FIGHT_SPEED = 10017;
