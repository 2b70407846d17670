/*
 * Expands one macro list twice: into a named integer constant for each message, and into a
 * constant array of number, name and template that the lookup functions scan from the top.
 * answerIdOf builds on this: it turns a request number into its name, swaps the suffix and scans
 * the names for the answer. Nothing here changes at run time and the functions are constexpr, so
 * the checks at the end run while compiling, and a repeated number or an unexpected total stops
 * the build. A new message therefore needs a row in the list and a new total in the count check.
 */
#pragma once
// The message catalogue of the game protocol: the number, name and body template of every
// message the protocol knows (287 requests, 293 answers and the one pushed chat message).
//
// The client and the stand-in game server include this one table, so the two sides cannot
// disagree on a number. It depends on nothing but the standard library and must stay so:
// the server does not link the client.
//
// Names follow the protocol's rule: a base name and a suffix, "_Req" for a request of the
// client, "_Ack" for an answer or a message of the server, "_Ntf" for the one message the
// server pushes unasked. A message's template is its name without the underscore before the
// suffix, apart from the few rows that share a template (the error answers, the head-change
// pair) or keep an older spelling.
//
// Numbers: each family of messages has a block of a hundred, a request and its answer
// follow one another. They are the server's numbers; a change here changes the protocol.
#include <cstddef>
#include <iterator>
#include <string_view>

// X(name, number, template)
#define KQ_MESSAGE_CATALOGUE(X) \
    /* Errors and general notices */ \
    X(ErrorCode_Ack, 1001, ErrorCodeAck) \
    X(LS_ErrorCode_Ack, 1002, ErrorCodeAck) \
    X(AS_ErrorCode_Ack, 1003, ErrorCodeAck) \
    X(GetNotice_Req, 1004, GetNoticeReq) \
    X(GetNotice_Ack, 1005, GetNoticeAck) \
    X(DailyRefresh_Req, 1006, DailyRefreshReq) \
    X(DailyRefresh_Ack, 1007, DailyRefreshAck) \
    /* Login, role and area list */ \
    X(Enter_Game_Req, 1101, EnterGameReq) \
    X(Enter_Game_Ack, 1102, EnterGameAck) \
    X(Login_Out_Req, 1103, LoginOutReq) \
    X(Login_Out_Ack, 1104, LoginOutAck) \
    X(FirstRoleInfoSet_Req, 1105, FirstRoleInfoSetReq) \
    X(FirstRoleInfoSet_Ack, 1106, FirstRoleInfoSetAck) \
    X(LS_Login_Req, 1107, LS_LoginReq) \
    X(LS_Login_Ack, 1108, LS_LoginAck) \
    X(LS_FastGameUser_Req, 1109, LS_FastGameUserReq) \
    X(LS_FastGameUser_Ack, 1110, LS_FastGameUserAck) \
    X(LS_FastRegUser_Req, 1111, LS_FastRegUserReq) \
    X(LS_FastRegUser_Ack, 1112, LS_FastRegUserAck) \
    X(AS_AreaList_Req, 1113, AS_AreaListReq) \
    X(AS_AreaList_Ack, 1114, AS_AreaListAck) \
    X(AS_RoleInfo_Req, 1115, AS_RoleInfoReq) \
    X(AS_RoleInfo_Ack, 1116, AS_RoleInfoAck) \
    /* WebSocket login and notices */ \
    X(WS_LoginIn_Req, 1201, WS_LoginInReq) \
    X(WS_LoginIn_Ack, 1202, WS_LoginInAck) \
    X(WS_LoginOut_Req, 1203, WS_LoginOutReq) \
    X(WS_LoginOut_Ack, 1204, WS_LoginOutAck) \
    X(WS_ErrorCode_Ack, 1205, ErrorCodeAck) \
    X(WS_NoticePush_Ack, 1206, WS_NoticePushAck) \
    X(WS_SysNoticePush_Ack, 1207, WS_SysNoticePushAck) \
    /* Player profile */ \
    X(PlayerBaseInfo_Req, 1301, PlayerBaseInfoReq) \
    X(PlayerBaseInfo_Ack, 1302, PlayerBaseInfoAck) \
    X(PlayerNameChange_Req, 1303, PlayerNameChangeReq) \
    X(PlayerNameChange_Ack, 1304, PlayerNameChangeAck) \
    X(PlayerHeadIconChange_Req, 1305, PlayerHeadChangeReq) \
    X(PlayerHeadIconChange_Ack, 1306, PlayerHeadChangeAck) \
    /* Battle (campaign level) */ \
    X(LevelBattleReady_Req, 1401, LevelBattleReadyReq) \
    X(LevelBattleReady_Ack, 1402, LevelBattleReadyAck) \
    X(LevelBattleResultSyn_Req, 1403, LevelBattleResultSynReq) \
    X(LevelBattleResultSyn_Ack, 1404, LevelBattleResultSynAck) \
    /* Campaign */ \
    X(ResetEliteLevel_Req, 1501, ResetEliteLevelReq) \
    X(ResetEliteLevel_Ack, 1502, ResetEliteLevelAck) \
    X(SaoDang_Req, 1503, SaoDangReq) \
    X(SaoDang_Ack, 1504, SaoDangAck) \
    X(ForceStarAwardObtain_Req, 1505, ForceStarAwardObtainReq) \
    X(ForceStarAwardObtain_Ack, 1506, ForceStarAwardObtainAck) \
    /* Tower */ \
    X(TopPataScoreList_Req, 1601, TopPataScoreListReq) \
    X(TopPataScoreList_Ack, 1602, TopPataScoreListAck) \
    X(PataFight_Req, 1603, PataFightReq) \
    X(PataFight_Ack, 1604, PataFightAck) \
    X(PataFightResult_Req, 1605, PataFightResultReq) \
    X(PataFightResult_Ack, 1606, PataFightResultAck) \
    X(PataRandAward_Req, 1607, PataRandAwardReq) \
    X(PataRandAward_Ack, 1608, PataRandAwardAck) \
    X(PataSaoDang_Req, 1609, PataSaoDangReq) \
    X(PataSaoDang_Ack, 1610, PataSaoDangAck) \
    X(PataInfo_Req, 1611, PataInfoReq) \
    X(PataInfo_Ack, 1612, PataInfoAck) \
    X(PataScoreAward_Req, 1613, PataScoreAwardReq) \
    X(PataScoreAward_Ack, 1614, PataScoreAwardAck) \
    /* Expedition */ \
    X(TopBgzScoreList_Req, 1701, TopBgzScoreListReq) \
    X(TopBgzScoreList_Ack, 1702, TopBgzScoreListAck) \
    X(BgzEventInfo_Req, 1703, BgzEventInfoReq) \
    X(BgzEventInfo_Ack, 1704, BgzEventInfoAck) \
    X(YuanZhengInfo_Req, 1705, YuanZhengInfoReq) \
    X(YuanZhengInfo_Ack, 1706, YuanZhengInfoAck) \
    X(YuanZhengLevelRival_Req, 1707, YuanZhengLevelRivalReq) \
    X(YuanZhengLevelRival_Ack, 1708, YuanZhengLevelRivalAck) \
    X(YuanZhengLevelFight_Req, 1709, YuanZhengLevelFightReq) \
    X(YuanZhengLevelFight_Ack, 1710, YuanZhengLevelFightAck) \
    X(YuanZhengFightResultSyn_Req, 1711, YuanZhengFightResultSynReq) \
    X(YuanZhengFightResultSyn_Ack, 1712, YuanZhengFightResultSynAck) \
    X(YuanZhengLevelBoxAward_Req, 1713, YuanZhengLevelBoxAwardReq) \
    X(YuanZhengLevelBoxAward_Ack, 1714, YuanZhengLevelBoxAwardAck) \
    X(YuanZhengScoreAward_Req, 1715, YuanZhengScoreAwardReq) \
    X(YuanZhengScoreAward_Ack, 1716, YuanZhengScoreAwardAck) \
    X(YuanZhengReset_Req, 1717, YuanZhengResetReq) \
    X(YuanZhengReset_Ack, 1718, YuanZhengResetAck) \
    /* Hero trial */ \
    X(HeroTrialFight_Req, 1801, HeroTrialFightReq) \
    X(HeroTrialFight_Ack, 1802, HeroTrialFightAck) \
    X(HeroTrialFightResult_Req, 1803, HeroTrialFightResultReq) \
    X(HeroTrialFightResult_Ack, 1804, HeroTrialFightResultAck) \
    X(HeroTrialSaoDang_Req, 1805, HeroTrialSaoDangReq) \
    X(HeroTrialSaoDang_Ack, 1806, HeroTrialSaoDangAck) \
    X(HeroTrialInfo_Req, 1807, HeroTrialInfoReq) \
    X(HeroTrialInfo_Ack, 1808, HeroTrialInfoAck) \
    /* Arena */ \
    X(ArenaInfo_Req, 1901, ArenaInfoReq) \
    X(ArenaInfo_Ack, 1902, ArenaInfoAck) \
    X(SaveArenaFormation_Req, 1903, SaveArenaFormationReq) \
    X(SaveArenaFormation_Ack, 1904, SaveArenaFormationAck) \
    X(ReFreshArenaPlayers_Req, 1905, ReFreshArenaPlayersReq) \
    X(ReFreshArenaPlayers_Ack, 1906, ReFreshArenaPlayersAck) \
    X(ResetArenaCombatCount_Req, 1907, ResetArenaCombatCountReq) \
    X(ResetArenaCombatCount_Ack, 1908, ResetArenaCombatCountAck) \
    X(ArenaFight_Req, 1909, ArenaFightReq) \
    X(ArenaFight_Ack, 1910, ArenaFightAck) \
    X(ArenaFightResultSyn_Req, 1911, ArenaFightResultSynReq) \
    X(ArenaFightResultSyn_Ack, 1912, ArenaFightResultSynAck) \
    X(FightReportList_Req, 1913, FightReportListReq) \
    X(FightReportList_Ack, 1914, FightReportListAck) \
    X(FightReportInfo_Req, 1915, FightReportInfoReq) \
    X(FightReportInfo_Ack, 1916, FightReportInfoAck) \
    X(ClearArenaCombatCD_Req, 1917, ClearArenaCombatCDReq) \
    X(ClearArenaCombatCD_Ack, 1918, ClearArenaCombatCDAck) \
    /* Friends */ \
    X(FriendsInfo_Req, 2001, FriendsInfoReq) \
    X(FriendsInfo_Ack, 2002, FriendsInfoAck) \
    X(FriendsApply_Req, 2003, FriendsApplyReq) \
    X(FriendsApply_Ack, 2004, FriendsApplyAck) \
    X(FriendsApplyAdd_Req, 2005, FriendsApplyAddReq) \
    X(FriendsApplyAdd_Ack, 2006, FriendsApplyAddAck) \
    X(FriendsApplyDel_Req, 2007, FriendsApplyDelReq) \
    X(FriendsApplyDel_Ack, 2008, FriendsApplyDelAck) \
    X(FriendsApplyDelAll_Req, 2009, FriendsApplyDelAllReq) \
    X(FriendsApplyDelAll_Ack, 2010, FriendsApplyDelAllAck) \
    X(FriendsDel_Req, 2011, FriendsDelReq) \
    X(FriendsDel_Ack, 2012, FriendsDelAck) \
    X(FriendsAction_Req, 2013, FriendsActionReq) \
    X(FriendsAction_Ack, 2014, FriendsActionAck) \
    X(SearchFriends_Req, 2015, SearchFriendsReq) \
    X(SearchFriends_Ack, 2016, SearchFriendsAck) \
    X(FriendPlayFight_Req, 2017, FriendPlayFightReq) \
    X(FriendPlayFight_Ack, 2018, FriendPlayFightAck) \
    X(FriendPlayFightResultSyn_Req, 2019, FriendPlayFightResultSynReq) \
    X(FriendPlayFightResultSyn_Ack, 2020, FriendPlayFightResultSynAck) \
    X(FriendSelectList_Req, 2021, FriendSelectListReq) \
    X(FriendSelectList_Ack, 2022, FriendSelectListAck) \
    X(WS_OnlineState_Req, 2023, WS_OnlineStateReq) \
    X(WS_OnlineState_Ack, 2024, WS_OnlineStateAck) \
    /* Ranks, mail and chat */ \
    X(PlayerArenaInfo_Req, 2101, PlayerArenaInfoReq) \
    X(PlayerArenaInfo_Ack, 2102, PlayerArenaInfoAck) \
    X(TopArenaRankList_Req, 2103, TopArenaRankListReq) \
    X(TopArenaRankList_Ack, 2104, TopArenaRankListAck) \
    X(TopFightValueList_Req, 2105, TopFightValueListReq) \
    X(TopFightValueList_Ack, 2106, TopFightValueListAck) \
    X(TopLegionFightValueList_Req, 2107, TopLegionFightValueListReq) \
    X(TopLegionFightValueList_Ack, 2108, TopLegionFightValueListAck) \
    X(TopHeroList_Req, 2109, TopHeroListReq) \
    X(TopHeroList_Ack, 2110, TopHeroListAck) \
    X(HeroRankData_Req, 2111, HeroRankDataReq) \
    X(HeroRankData_Ack, 2112, HeroRankDataAck) \
    X(MailList_Req, 2113, MailListReq) \
    X(MailList_Ack, 2114, MailListAck) \
    X(ObtainMailAward_Req, 2115, ObtainMailAwardReq) \
    X(ObtainMailAward_Ack, 2116, ObtainMailAwardAck) \
    X(ObtainAllMailAward_Req, 2117, ObtainAllMailAwardReq) \
    X(ObtainAllMailAward_Ack, 2118, ObtainAllMailAwardAck) \
    X(WS_Chat_Req, 2119, WS_ChatReq) \
    X(WS_Chat_Ntf, 2120, WS_ChatNtf) \
    /* Heroes */ \
    X(GetHeroData_Req, 2201, GetHeroDataReq) \
    X(GetHeroData_Ack, 2202, GetHeroDataAck) \
    X(EatExp_Req, 2203, EatExpReq) \
    X(EatExp_Ack, 2204, EatExpAck) \
    X(UpgradeSkill_Req, 2205, UpgradeSkillReq) \
    X(UpgradeSkill_Ack, 2206, UpgradeSkillAck) \
    X(UpgradeHeroStar_Req, 2207, UpgradeHeroStarReq) \
    X(UpgradeHeroStar_Ack, 2208, UpgradeHeroStarAck) \
    X(HeroExchangeSoal_Req, 2209, HeroExchangeSoalReq) \
    X(HeroExchangeSoal_Ack, 2210, HeroExchangeSoalAck) \
    X(RefreshHeroAttr_Req, 2211, RefreshHeroAttrReq) \
    X(RefreshHeroAttr_Ack, 2212, RefreshHeroAttrAck) \
    X(ReplaceHeroAttr_Req, 2213, ReplaceHeroAttrReq) \
    X(ReplaceHeroAttr_Ack, 2214, ReplaceHeroAttrAck) \
    X(KeepHeroOldAttr_Req, 2215, KeepHeroOldAttrReq) \
    X(KeepHeroOldAttr_Ack, 2216, KeepHeroOldAttrAck) \
    X(OpenTrainRoom_Req, 2217, OpenTrainRoomReq) \
    X(OpenTrainRoom_Ack, 2218, OpenTrainRoomAck) \
    X(HeroTrain_Req, 2219, HeroTrainReq) \
    X(HeroTrain_Ack, 2220, HeroTrainAck) \
    X(HeroCompleteTrain_Req, 2221, HeroCompleteTrainReq) \
    X(HeroCompleteTrain_Ack, 2222, HeroCompleteTrainAck) \
    X(HeroUpgrade_Req, 2223, HeroUpgradeReq) \
    X(HeroUpgrade_Ack, 2224, HeroUpgradeAck) \
    X(SwapHeroAllEquip_Req, 2225, SwapHeroAllEquipReq) \
    X(SwapHeroAllEquip_Ack, 2226, SwapHeroAllEquipAck) \
    X(HeroReset_Req, 2227, HeroResetReq) \
    X(HeroReset_Ack, 2228, HeroResetAck) \
    /* Buildings and science */ \
    X(UpgradeBuilding_Req, 2301, UpgradeBuildingReq) \
    X(UpgradeBuilding_Ack, 2302, UpgradeBuildingAck) \
    X(UpgradeBuildingComplete_Req, 2303, UpgradeBuildingCompleteReq) \
    X(UpgradeBuildingComplete_Ack, 2304, UpgradeBuildingCompleteAck) \
    X(BuildingInfoSyn_Req, 2305, BuildingInfoSynReq) \
    X(BuildingInfoSyn_Ack, 2306, BuildingInfoSynAck) \
    X(WealthIncome_Req, 2307, WealthIncomeReq) \
    X(WealthIncome_Ack, 2308, WealthIncomeAck) \
    X(ScienceInfo_Req, 2309, ScienceInfoReq) \
    X(ScienceInfo_Ack, 2310, ScienceInfoAck) \
    X(UpgradeScience_Req, 2311, UpgradeScienceReq) \
    X(UpgradeScience_Ack, 2312, UpgradeScienceAck) \
    /* Equipment, gems and god equipment */ \
    X(SwapEquip_Req, 2401, SwapEquipReq) \
    X(SwapEquip_Ack, 2402, SwapEquipAck) \
    X(UpgradeEquip_Req, 2403, UpgradeEquipReq) \
    X(UpgradeEquip_Ack, 2404, UpgradeEquipAck) \
    X(EquipOpenHole_Req, 2405, EquipOpenHoleReq) \
    X(EquipOpenHole_Ack, 2406, EquipOpenHoleAck) \
    X(EquipGemInsert_Req, 2407, EquipGemInsertReq) \
    X(EquipGemInsert_Ack, 2408, EquipGemInsertAck) \
    X(EquipGemRemove_Req, 2409, EquipGemRemoveReq) \
    X(EquipGemRemove_Ack, 2410, EquipGemRemoveAck) \
    X(EquipGemChange_Req, 2411, EquipGemChangeReq) \
    X(EquipGemChange_Ack, 2412, EquipGemChangeAck) \
    X(EquipGemHoleRefresh_Req, 2413, EquipGemHoleRefreshReq) \
    X(EquipGemHoleRefresh_Ack, 2414, EquipGemHoleRefreshAck) \
    X(UpgradeHeroAllEquip_Req, 2415, UpgradeHeroAllEquipReq) \
    X(UpgradeHeroAllEquip_Ack, 2416, UpgradeHeroAllEquipAck) \
    X(GemCompose_Req, 2417, GemComposeReq) \
    X(GemCompose_Ack, 2418, GemComposeAck) \
    X(AddGodEquipParts_Req, 2419, AddGodEquipPartsReq) \
    X(AddGodEquipParts_Ack, 2420, AddGodEquipPartsAck) \
    X(UpGodEquipQuality_Req, 2421, UpGodEquipQualityReq) \
    X(UpGodEquipQuality_Ack, 2422, UpGodEquipQualityAck) \
    X(UpGodEquipLevel_Req, 2423, UpGodEquipLevelReq) \
    X(UpGodEquipLevel_Ack, 2424, UpGodEquipLevelAck) \
    X(EquipDecompose_Req, 2425, EquipDecomposeReq) \
    X(EquipDecompose_Ack, 2426, EquipDecomposeAck) \
    /* Bag and fragments */ \
    X(SaleItem_Req, 2501, SaleItemReq) \
    X(SaleItem_Ack, 2502, SaleItemAck) \
    X(UseBagItem_Req, 2503, UseBagItemReq) \
    X(UseBagItem_Ack, 2504, UseBagItemAck) \
    X(EquipFragCompose_Req, 2505, EquipFragComposeReq) \
    X(EquipFragCompose_Ack, 2506, EquipFragComposeAck) \
    /* Shop, tavern and business */ \
    X(GetShopItems_Req, 2601, GetShopItemsReq) \
    X(GetShopItems_Ack, 2602, GetShopItemsAck) \
    X(RefreshShopItems_Req, 2603, RefreshShopItemsReq) \
    X(RefreshShopItems_Ack, 2604, RefreshShopItemsAck) \
    X(BuyShopItem_Req, 2605, BuyShopItemReq) \
    X(BuyShopItem_Ack, 2606, BuyShopItemAck) \
    X(BarGame_Req, 2607, BarGameReq) \
    X(BarGame_Ack, 2608, BarGameAck) \
    X(GoldTouch_Req, 2609, GoldTouchReq) \
    X(GoldTouch_Ack, 2610, GoldTouchAck) \
    /* World map */ \
    X(WorldMap_Req, 2701, WorldMapReq) \
    X(WorldMap_Ack, 2702, WorldMapAck) \
    X(OpenArea_Req, 2703, OpenAreaReq) \
    X(OpenArea_Ack, 2704, OpenAreaAck) \
    X(PlayerResource_Req, 2705, PlayerResourceReq) \
    X(PlayerResource_Ack, 2706, PlayerResourceAck) \
    X(PlayerResourceFight_Req, 2707, PlayerResourceFightReq) \
    X(PlayerResourceFight_Ack, 2708, PlayerResourceFightAck) \
    X(PlayerResourceFightResult_Req, 2709, PlayerResourceFightResultReq) \
    X(PlayerResourceFightResult_Ack, 2710, PlayerResourceFightResultAck) \
    X(NpcResourceFight_Req, 2711, NpcResourceFightReq) \
    X(NpcResourceFight_Ack, 2712, NpcResourceFightAck) \
    X(NpcResourceFightResult_Req, 2713, NpcResourceFightResultReq) \
    X(NpcResourceFightResult_Ack, 2714, NpcResourceFightResultAck) \
    X(GainResource_Req, 2715, GainResourceReq) \
    X(GainResource_Ack, 2716, GainResourceAck) \
    X(GainRobLeftResource_Req, 2717, GainRobLeftResourceReq) \
    X(GainRobLeftResource_Ack, 2718, GainRobLeftResourceAck) \
    X(OccupyEmptyCity_Req, 2719, OccupyEmptyCityReq) \
    X(OccupyEmptyCity_Ack, 2720, OccupyEmptyCityAck) \
    X(SetCityFriendsFormation_Req, 2721, SetCityFriendsFormationReq) \
    X(SetCityFriendsFormation_Ack, 2722, SetCityFriendsFormationAck) \
    X(SetCityFormation_Req, 2723, SetCityFormationReq) \
    X(SetCityFormation_Ack, 2724, SetCityFormationAck) \
    X(GetOccupyCity_Req, 2725, GetOccupyCityReq) \
    X(GetOccupyCity_Ack, 2726, GetOccupyCityAck) \
    X(PlayerCityFormation_Req, 2727, PlayerCityFormationReq) \
    X(PlayerCityFormation_Ack, 2728, PlayerCityFormationAck) \
    X(PlayerCityFight_Req, 2729, PlayerCityFightReq) \
    X(PlayerCityFight_Ack, 2730, PlayerCityFightAck) \
    X(PlayerCityFightResult_Req, 2731, PlayerCityFightResultReq) \
    X(PlayerCityFightResult_Ack, 2732, PlayerCityFightResultAck) \
    X(ChangeResPlayer_Req, 2733, ChangeResPlayerReq) \
    X(ChangeResPlayer_Ack, 2734, ChangeResPlayerAck) \
    X(ChangeCityPlayer_Req, 2735, ChangeCityPlayerReq) \
    X(ChangeCityPlayer_Ack, 2736, ChangeCityPlayerAck) \
    X(AcceptTask_Req, 2737, AcceptTaskReq) \
    X(AcceptTask_Ack, 2738, AcceptTaskAck) \
    X(CompleteTask_Req, 2739, CompleteTaskReq) \
    X(CompleteTask_Ack, 2740, CompleteTaskAck) \
    X(GetAreaAward_Req, 2741, GetAreaAwardReq) \
    X(GetAreaAward_Ack, 2742, GetAreaAwardAck) \
    X(BgzTaskFight_Req, 2743, BgzTaskFightReq) \
    X(BgzTaskFight_Ack, 2744, BgzTaskFightAck) \
    X(BgzTaskFightResult_Req, 2745, BgzTaskFightResultReq) \
    X(BgzTaskFightResult_Ack, 2746, BgzTaskFightResultAck) \
    X(GetWorldLog_Req, 2747, GetWorldLogReq) \
    X(GetWorldLog_Ack, 2748, GetWorldLogAck) \
    X(CityBoxAward_Req, 2749, CityBoxAwardReq) \
    X(CityBoxAward_Ack, 2750, CityBoxAwardAck) \
    X(RandResourceFight_Req, 2751, RandResourceFightReq) \
    X(RandResourceFight_Ack, 2752, RandResourceFightAck) \
    X(RandResourceFightResult_Req, 2753, RandResourceFightResultReq) \
    X(RandResourceFightResult_Ack, 2754, RandResourceFightResultAck) \
    X(GiveupRandResource_Req, 2755, GiveupRandResourceReq) \
    X(GiveupRandResource_Ack, 2756, GiveupRandResourceAck) \
    X(RandResourceInfo_Req, 2757, RandResourceInfoReq) \
    X(RandResourceInfo_Ack, 2758, RandResourceInfoAck) \
    X(FriendsHelpList_Req, 2759, FriendsHelpListReq) \
    X(FriendsHelpList_Ack, 2760, FriendsHelpListAck) \
    /* Legion */ \
    X(LegionList_Req, 2801, LegionListReq) \
    X(LegionList_Ack, 2802, LegionListAck) \
    X(LegionJoin_Req, 2803, LegionJoinReq) \
    X(LegionJoin_Ack, 2804, LegionJoinAck) \
    X(LegionQuit_Req, 2805, LegionQuitReq) \
    X(LegionQuit_Ack, 2806, LegionQuitAck) \
    X(LegionCreate_Req, 2807, LegionCreateReq) \
    X(LegionCreate_Ack, 2808, LegionCreateAck) \
    X(LegionDismiss_Req, 2809, LegionDismissReq) \
    X(LegionDismiss_Ack, 2810, LegionDismissAck) \
    X(LegionModifySignature_Req, 2811, LegionModifySignatureReq) \
    X(LegionModifySignature_Ack, 2812, LegionModifySignatureAck) \
    X(LegionInfo_Req, 2813, LegionInfoReq) \
    X(LegionInfo_Ack, 2814, LegionInfoAck) \
    X(LegionBaseInfo_Req, 2815, LegionBaseInfoReq) \
    X(LegionBaseInfo_Ack, 2816, LegionBaseInfoAck) \
    X(LegionMemberList_Req, 2817, LegionMemberListReq) \
    X(LegionMemberList_Ack, 2818, LegionMemberListAck) \
    X(LegionOfficeSetting_Req, 2819, LegionOfficeSettingReq) \
    X(LegionOfficeSetting_Ack, 2820, LegionOfficeSettingAck) \
    X(LegionJoinPlayerList_Req, 2821, LegionJoinPlayerListReq) \
    X(LegionJoinPlayerList_Ack, 2822, LegionJoinPlayerListAck) \
    X(ProcessLegionJoin_Req, 2823, ProcessLegionJoinReq) \
    X(ProcessLegionJoin_Ack, 2824, ProcessLegionJoinAck) \
    X(LegionDonation_Req, 2825, LegionDonationReq) \
    X(LegionDonation_Ack, 2826, LegionDonationAck) \
    X(LegionJoinLimited_Req, 2827, LegionJoinLimitedReq) \
    X(LegionJoinLimited_Ack, 2828, LegionJoinLimitedAck) \
    X(LegionEraseCdTime_Req, 2829, LegionEraseCdTimeReq) \
    X(LegionEraseCdTime_Ack, 2830, LegionEraseCdTimeAck) \
    X(LegionJoinQuick_Req, 2831, LegionJoinQuickReq) \
    X(LegionJoinQuick_Ack, 2832, LegionJoinQuickAck) \
    X(LegionKickOut_Req, 2833, LegionKickOutReq) \
    X(LegionKickOut_Ack, 2834, LegionKickOutAck) \
    X(LegionRefuseAll_Req, 2835, LegionRefuseAllReq) \
    X(LegionRefuseAll_Ack, 2836, LegionRefuseAllAck) \
    X(LegionJumpTreasureState_Req, 2837, LegionJumpTreasureStateReq) \
    X(LegionJumpTreasureState_Ack, 2838, LegionJumpTreasureStateAck) \
    X(LegionJumpTreasureStart_Req, 2839, LegionJumpTreasureStartReq) \
    X(LegionJumpTreasureStart_Ack, 2840, LegionJumpTreasureStartAck) \
    X(LegionJumpTreasureEnd_Req, 2841, LegionJumpTreasureEndReq) \
    X(LegionJumpTreasureEnd_Ack, 2842, LegionJumpTreasureEndAck) \
    X(LegionDinnerState_Req, 2843, LegionDinnerStateReq) \
    X(LegionDinnerState_Ack, 2844, LegionDinnerStateAck) \
    X(LegionDinnerStart_Req, 2845, LegionDinnerStartReq) \
    X(LegionDinnerStart_Ack, 2846, LegionDinnerStartAck) \
    X(LegionDinnerJoin_Req, 2847, LegionDinnerJoinReq) \
    X(LegionDinnerJoin_Ack, 2848, LegionDinnerJoinAck) \
    X(LegionDinnerJustGet_Req, 2849, LegionDinnerJustGetReq) \
    X(LegionDinnerJustGet_Ack, 2850, LegionDinnerJustGetAck) \
    X(LegionDinnerGetAward_Req, 2851, LegionDinnerGetAwardReq) \
    X(LegionDinnerGetAward_Ack, 2852, LegionDinnerGetAwardAck) \
    X(LegionDinnerLogInfo_Req, 2853, LegionDinnerLogInfoReq) \
    X(LegionDinnerLogInfo_Ack, 2854, LegionDinnerLogInfoAck) \
    X(LegionTrainingStart_Req, 2855, LegionTrainingStartReq) \
    X(LegionTrainingStart_Ack, 2856, LegionTrainingStartAck) \
    X(LegionTrainingEnd_Req, 2857, LegionTrainingEndReq) \
    X(LegionTrainingEnd_Ack, 2858, LegionTrainingEndAck) \
    X(LegionDailyAward_Req, 2859, LegionDailyAwardReq) \
    X(LegionDailyAward_Ack, 2860, LegionDailyAwardAck) \
    X(LegionBlessBuy_Req, 2861, LegionBlessBuyReq) \
    X(LegionBlessBuy_Ack, 2862, LegionBlessBuyAck) \
    /* Welfare, gifts and activities */ \
    X(FirstConsumeGift_Req, 2901, FirstConsumeGiftReq) \
    X(FirstConsumeGift_Ack, 2902, FirstConsumeGiftAck) \
    X(VipSign_Req, 2903, VipSignReq) \
    X(VipSign_Ack, 2904, VipSignAck) \
    X(VipCardDailyGian_Req, 2905, VipCardDailyGianReq) \
    X(VipCardDailyGian_Ack, 2906, VipCardDailyGianAck) \
    X(TwoCardDailyGian_Req, 2907, TwoCardDailyGianReq) \
    X(TwoCardDailyGian_Ack, 2908, TwoCardDailyGianAck) \
    X(DaySignInfo_Req, 2909, DaySignInfoReq) \
    X(DaySignInfo_Ack, 2910, DaySignInfoAck) \
    X(EveryDaySign_Req, 2911, EveryDaySignReq) \
    X(EveryDaySign_Ack, 2912, EveryDaySignAck) \
    X(MeiShi_Req, 2913, MeiShiReq) \
    X(MeiShi_Ack, 2914, MeiShiAck) \
    X(LoginAward_Req, 2915, LoginAwardReq) \
    X(LoginAward_Ack, 2916, LoginAwardAck) \
    X(LevelPrize_Req, 2917, LevelPrizeReq) \
    X(LevelPrize_Ack, 2918, LevelPrizeAck) \
    X(ActivationCode_Req, 2919, ActivationCodeReq) \
    X(ActivationCode_Ack, 2920, ActivationCodeAck) \
    X(WishTurnTableRun_Req, 2921, WishTurnTableRunReq) \
    X(WishTurnTableRun_Ack, 2922, WishTurnTableRunAck) \
    X(WishTurnTableRefresh_Req, 2923, WishTurnTableRefreshReq) \
    X(WishTurnTableRefresh_Ack, 2924, WishTurnTableRefreshAck) \
    X(LoginWeekAward_Req, 2925, LoginWeekAwardReq) \
    X(LoginWeekAward_Ack, 2926, LoginWeekAwardAck) \
    X(OnlineAward_Req, 2927, OnlineAwardReq) \
    X(OnlineAward_Ack, 2928, OnlineAwardAck) \
    X(InviteCode_Req, 2929, InviteCodeReq) \
    X(InviteCode_Ack, 2930, InviteCodeAck) \
    X(BeInvitedCodeAward_Req, 2931, BeInvitedCodeAwardReq) \
    X(BeInvitedCodeAward_Ack, 2932, BeInvitedCodeAwardAck) \
    X(InviteCodeAward_Req, 2933, InviteCodeAwardReq) \
    X(InviteCodeAward_Ack, 2934, InviteCodeAwardAck) \
    X(InviteData_Req, 2935, InviteDataReq) \
    X(InviteData_Ack, 2936, InviteDataAck) \
    X(OpenServiceFightRank_Req, 2937, OpenServiceFightRankReq) \
    X(OpenServiceFightRank_Ack, 2938, OpenServiceFightRankAck) \
    X(OpenServiceLevelRank_Req, 2939, OpenServiceLevelRankReq) \
    X(OpenServiceLevelRank_Ack, 2940, OpenServiceLevelRankAck) \
    X(OpenServActiveData_Req, 2941, OpenServActiveDataReq) \
    X(OpenServActiveData_Ack, 2942, OpenServActiveDataAck) \
    X(OpenServBuyPacks_Req, 2943, OpenServBuyPacksReq) \
    X(OpenServBuyPacks_Ack, 2944, OpenServBuyPacksAck) \
    X(OpenServLevelAward_Req, 2945, OpenServLevelAwardReq) \
    X(OpenServLevelAward_Ack, 2946, OpenServLevelAwardAck) \
    X(OpenServRechargeAward_Req, 2947, OpenServRechargeAwardReq) \
    X(OpenServRechargeAward_Ack, 2948, OpenServRechargeAwardAck) \
    X(OpenServStarAward_Req, 2949, OpenServStarAwardReq) \
    X(OpenServStarAward_Ack, 2950, OpenServStarAwardAck) \
    X(OpenServPataAward_Req, 2951, OpenServPataAwardReq) \
    X(OpenServPataAward_Ack, 2952, OpenServPataAwardAck) \
    X(CommonActivityInfo_Req, 2953, CommonActivityInfoReq) \
    X(CommonActivityInfo_Ack, 2954, CommonActivityInfoAck) \
    X(OpenServFundBuy_Req, 2955, OpenServFundBuyReq) \
    X(OpenServFundBuy_Ack, 2956, OpenServFundBuyAck) \
    X(OpenServFundAward_Req, 2957, OpenServFundAwardReq) \
    X(OpenServFundAward_Ack, 2958, OpenServFundAwardAck) \
    X(GetAllPlayerAward_Req, 2959, GetAllPlayerAwardReq) \
    X(GetAllPlayerAward_Ack, 2960, GetAllPlayerAwardAck) \
    X(LimitTimeHeroRand_Req, 2961, LimitTimeHeroRandReq) \
    X(LimitTimeHeroRand_Ack, 2962, LimitTimeHeroRandAck) \
    X(LimitTimeHeroScoreAward_Req, 2963, LimitTimeHeroScoreAwardReq) \
    X(LimitTimeHeroScoreAward_Ack, 2964, LimitTimeHeroScoreAwardAck) \
    X(LuckyCatRun_Req, 2965, LuckyCatRunReq) \
    X(LuckyCatRun_Ack, 2966, LuckyCatRunAck) \
    X(ConsumeDiamondAward_Req, 2967, ConsumeDiamondAwardReq) \
    X(ConsumeDiamondAward_Ack, 2968, ConsumeDiamondAwardAck) \
    X(SingleBuyAward_Req, 2969, SingleBuyAwardReq) \
    X(SingleBuyAward_Ack, 2970, SingleBuyAwardAck) \
    X(LimitTimePacksBuy_Req, 2971, LimitTimePacksBuyReq) \
    X(LimitTimePacksBuy_Ack, 2972, LimitTimePacksBuyAck) \
    X(ExchangeItem_Req, 2973, ExchangeItemReq) \
    X(ExchangeItem_Ack, 2974, ExchangeItemAck) \
    X(SerialDaysAward_Req, 2975, SerialDaysAwardReq) \
    X(SerialDaysAward_Ack, 2976, SerialDaysAwardAck) \
    X(SlotMachineRun_Req, 2977, SlotMachineRunReq) \
    X(SlotMachineRun_Ack, 2978, SlotMachineRunAck) \
    X(SlotMachineRank_Req, 2979, SlotMachineRankReq) \
    X(SlotMachineRank_Ack, 2980, SlotMachineRankAck) \
    /* Activeness, main tasks and bounty tasks */ \
    X(ActiveTaskData_Req, 3001, ActiveTaskDataReq) \
    X(ActiveTaskData_Ack, 3002, ActiveTaskDataAck) \
    X(ActiveBoxAward_Req, 3003, ActiveBoxAwardReq) \
    X(ActiveBoxAward_Ack, 3004, ActiveBoxAwardAck) \
    X(ActiveTaskExp_Req, 3005, ActiveTaskExpReq) \
    X(ActiveTaskExp_Ack, 3006, ActiveTaskExpAck) \
    X(MainTaskData_Req, 3007, MainTaskDataReq) \
    X(MainTaskData_Ack, 3008, MainTaskDataAck) \
    X(MainTaskAward_Req, 3009, MainTaskAwardReq) \
    X(MainTaskAward_Ack, 3010, MainTaskAwardAck) \
    X(RefreshRewardTaskData_Req, 3011, RefreshRewardTaskDataReq) \
    X(RefreshRewardTaskData_Ack, 3012, RefreshRewardTaskDataAck) \
    X(RewardTaskAccept_Req, 3013, RewardTaskAcceptReq) \
    X(RewardTaskAccept_Ack, 3014, RewardTaskAcceptAck) \
    X(RewardTaskCancel_Req, 3015, RewardTaskCancelReq) \
    X(RewardTaskCancel_Ack, 3016, RewardTaskCancelAck) \
    X(RewardTaskAward_Req, 3017, RewardTaskAwardReq) \
    X(RewardTaskAward_Ack, 3018, RewardTaskAwardAck) \
    /* VIP and payment */ \
    X(VipGift_Req, 3101, VipGiftReq) \
    X(VipGift_Ack, 3102, VipGiftAck) \
    X(PaySuccess_Req, 3103, PaySuccessReq) \
    X(PaySuccess_Ack, 3104, PaySuccessAck) \
    X(CreateOrder_Req, 3105, CreateOrderReq) \
    X(CreateOrder_Ack, 3106, CreateOrderAck) \
    /* Legion battle */ \
    X(LegionFightStateInfo_Req, 3201, LegionFightStateInfoReq) \
    X(LegionFightStateInfo_Ack, 3202, LegionFightStateInfoAck) \
    X(LegionFightMemberState_Req, 3203, LegionFightMemberStateReq) \
    X(LegionFightMemberState_Ack, 3204, LegionFightMemberStateAck) \
    X(LegionFightLegionList_Req, 3205, LegionFightLegionListReq) \
    X(LegionFightLegionList_Ack, 3206, LegionFightLegionListAck) \
    X(LegionFightApply_Req, 3207, LegionFightApplyReq) \
    X(LegionFightApply_Ack, 3208, LegionFightApplyAck) \
    X(LegionFightMatchingLegion_Req, 3209, LegionFightMatchingLegionReq) \
    X(LegionFightMatchingLegion_Ack, 3210, LegionFightMatchingLegionAck) \
    X(LegionFightMatchingMember_Req, 3211, LegionFightMatchingMemberReq) \
    X(LegionFightMatchingMember_Ack, 3212, LegionFightMatchingMemberAck) \
    X(LegionFightMatchingMemberFightSys_Req, 3213, LegionFightMatchingMemberFightSysReq) \
    X(LegionFightMatchingMemberFightSys_Ack, 3214, LegionFightMatchingMemberFightSysAck) \
    X(LegionFightLogInfo_Req, 3215, LegionFightLogInfoReq) \
    X(LegionFightLogInfo_Ack, 3216, LegionFightLogInfoAck) \
    X(LegionFightMemberRank_Req, 3217, LegionFightMemberRankReq) \
    X(LegionFightMemberRank_Ack, 3218, LegionFightMemberRankAck) \
    /* Legion boss */ \
    X(LegionBossList_Req, 3301, LegionBossListReq) \
    X(LegionBossList_Ack, 3302, LegionBossListAck) \
    X(LegionBossFight_Req, 3303, LegionBossFightReq) \
    X(LegionBossFight_Ack, 3304, LegionBossFightAck) \
    X(LegionBossFightResult_Req, 3305, LegionBossFightResultReq) \
    X(LegionBossFightResult_Ack, 3306, LegionBossFightResultAck) \
    X(LegionBossPassAward_Req, 3307, LegionBossPassAwardReq) \
    X(LegionBossPassAward_Ack, 3308, LegionBossPassAwardAck) \
    X(LegionBossHurtRank_Req, 3309, LegionBossHurtRankReq) \
    X(LegionBossHurtRank_Ack, 3310, LegionBossHurtRankAck) \
    X(LegionBossPassRank_Req, 3311, LegionBossPassRankReq) \
    X(LegionBossPassRank_Ack, 3312, LegionBossPassRankAck) \
    /* In the catalogue only */ \
    X(BaseInfo_Req, 3401, BaseInfoReq) \
    X(BaseInfo_Ack, 3402, BaseInfoAck) \
    X(HeroList_Req, 3403, HeroListReq) \
    X(HeroList_Ack, 3404, HeroListAck) \
    X(BuildingInfo_Req, 3405, BuildingInfoReq) \
    X(BuildingInfo_Ack, 3406, BuildingInfoAck) \
    X(BagInfo_Req, 3407, BagInfoReq) \
    X(BagInfo_Ack, 3408, BagInfoAck) \
    X(GameEnvInfo_Req, 3409, GameEnvInfoReq) \
    X(GameEnfInfo_Ack, 3410, GameEnvInfoAck) \
    X(GameLevel_Req, 3411, GameLevelReq) \
    X(GameLevel_Ack, 3412, GameLevelAck) \
    X(BaseResInfo_Req, 3413, BaseResInfoReq) \
    X(BaseResInfo_Ack, 3414, BaseResInfoAck) \
    X(GetTicket_Req, 3415, GetTicketReq) \
    X(GetTicket_Ack, 3416, GetTicketAck) \
    X(GmSetting_Req, 3417, GmSettingReq) \
    X(GmSetting_Ack, 3418, GmSettingAck) \
    X(GuideIdSave_Req, 3419, GuideIdSaveReq) \
    X(GuideIdSave_Ack, 3420, GuideIdSaveAck) \
    X(RestoreHeroBestAttr_Req, 3421, RestoreHeroBestAttrReq) \
    X(RestoreHeroBestAttr_Ack, 3422, RestoreHeroBestAttrAck) \
    X(EatSkillPoint_Req, 3423, EatSkillPointReq) \
    X(EatSkillPoint_Ack, 3424, EatSkillPointAck) \
    X(EquipOpenExtraAttr_Req, 3425, EquipOpenExtraAttrReq) \
    X(EquipOpenExtraAttr_Ack, 3426, EquipOpenExtraAttrAck) \
    X(EquipActiveBackExtraAttr_Req, 3427, EquipActiveBackExtraAttrReq) \
    X(EquipActiveBackExtraAttr_Ack, 3428, EquipActiveBackExtraAttrAck) \
    X(EquipSwitchBackExtraAttr_Req, 3429, EquipSwitchBackExtraAttrReq) \
    X(EquipSwitchBackExtraAttr_Ack, 3430, EquipSwitchBackExtraAttrAck) \
    X(RefreshEquip_Req, 3431, RefreshEquipReq) \
    X(RefreshEquip_Ack, 3432, RefreshEquipAck) \
    X(ReplaceEquipOldExtraAttr_Req, 3433, ReplaceEquipOldExtraAttrReq) \
    X(ReplaceEquipOldExtraAttr_Ack, 3434, ReplaceEquipOldExtraAttrAck) \
    X(KeepEquipOldExtraAttr_Req, 3435, KeepEquipOldExtraAttrReq) \
    X(KeepEquipOldExtraAttr_Ack, 3436, KeepEquipOldExtraAttrAck) \
    X(EquipExtraAttrInherit_Req, 3437, EquipExtraAttrInheritReq) \
    X(EquipExtraAttrInherit_Ack, 3438, EquipExtraAttrInheritAck) \
    X(GodEquipList_Req, 3439, GodEquipListReq) \
    X(GodEquipList_Ack, 3440, GodEquipListAck) \
    X(StuffConvert_Req, 3441, StuffConvertReq) \
    X(StuffConvert_Ack, 3442, StuffConvertAck) \
    X(GetForceMapList_Req, 3443, GetForceMapListReq) \
    X(GetForceMapList_Ack, 3444, GetForceMapListAck) \
    X(GetForceLevelList_Req, 3445, GetForceLevelListReq) \
    X(GetForceLevelList_Ack, 3446, GetForceLevelListAck) \
    X(MailFightRecord_Req, 3447, MailFightRecordReq) \
    X(MailFightRecord_Ack, 3448, MailFightRecordAck) \
    X(SendLegionMail_Req, 3449, SendLegionMailReq) \
    X(SendLegionMail_Ack, 3450, SendLegionMailAck) \
    X(ReadMail_Req, 3451, ReadMailReq) \
    X(ReadMail_Ack, 3452, ReadMailAck) \
    X(DfTaskFight_Req, 3453, DfTaskFightReq) \
    X(DfTaskFight_Ack, 3454, DfTaskFightAck) \
    X(DfTaskFightResult_Req, 3455, DfTaskFightResultReq) \
    X(DfTaskFightResult_Ack, 3456, DfTaskFightResultAck) \
    X(LegionModifyName_Req, 3457, LegionModifyNameReq) \
    X(LegionModifyName_Ack, 3458, LegionModifyNameAck) \
    X(LegionTrainingPosInfo_Req, 3459, LegionTrainingPosInfoReq) \
    X(LegionTrainingPosInfo_Ack, 3460, LegionTrainingPosInfoAck) \
    X(LegionTrainingPosOpen_Req, 3461, LegionTrainingPosOpenReq) \
    X(LegionTrainingPosOpen_Ack, 3462, LegionTrainingPosOpenAck) \
    X(CampaignListInfo_Req, 3463, CampaignListInfoReq) \
    X(CampaignListInfo_Ack, 3464, CampaignListInfoAck) \
    X(CampaignInfo_Req, 3465, CampaignInfoReq) \
    X(CampaignInfo_Ack, 3466, CampaignInfoAck) \
    X(CampaignLevelBattleReady_Req, 3467, CampaignLevelBattleReadyReq) \
    X(CampaignLevelBattleReady_Ack, 3468, CampaignLevelBattleReadyAck) \
    X(CampaignLevelBattleResultSyn_Req, 3469, CampaignLevelBattleResultSynReq) \
    X(CampaignLevelBattleResultSyn_Ack, 3470, CampaignLevelBattleResultSynAck) \
    X(SaveCampaignFormation_Req, 3471, SaveCampaignFormationReq) \
    X(SaveCampaignFormation_Ack, 3472, SaveCampaignFormationAck) \
    X(CampaignSaoDangStart_Req, 3473, CampaignSaoDangStartReq) \
    X(CampaignSaoDangStart_Ack, 3474, CampaignSaoDangStartAck) \
    X(CampaignSaoDangEnd_Req, 3475, CampaignSaoDangEndReq) \
    X(CampaignSaoDangEnd_Ack, 3476, CampaignSaoDangEndAck) \
    X(CampaignReadyStart_Req, 3477, CampaignReadyStartReq) \
    X(CampaignReadyStart_Ack, 3478, CampaignReadyStartAck) \
    X(CampaignStartEnterLevel_Req, 3479, CampaignStartEnterLevelReq) \
    X(CampaignStartEnterLevel_Ack, 3480, CampaignStartEnterLevelAck) \
    X(CampaignInfoReset_Req, 3481, CampaignInfoResetReq) \
    X(CampaignInfoReset_Ack, 3482, CampaignInfoResetAck) \
    X(PlayerHeadFrameChange_Req, 3483, PlayerHeadChangeReq) \
    X(PlayerHeadFrameChange_Ack, 3484, PlayerHeadChangeAck) \
    X(TotalBuyAward_Req, 3485, TotalBuyAwardReq) \
    X(TotalBuyAward_Ack, 3486, TotalBuyAwardAck) \
    X(WorldBOSSInfo_Req, 3487, WorldBOSSInfoReq) \
    X(WorldBOSSInfo_Ack, 3488, WorldBOSSInfoAck) \
    X(InspireWorldBOSS_Req, 3489, InspireWorldBOSSReq) \
    X(InspireWorldBOSS_Ack, 3490, InspireWorldBOSSAck) \
    X(DamageRank_Req, 3491, DamageRankReq) \
    X(DamageRank_Ack, 3492, DamageRankAck) \
    X(AS_ClientUpdate_Req, 3493, AS_ClientUpdateReq) \
    X(AS_ClientUpdate_Ack, 3494, AS_ClientUpdateAck) \
    X(WS_DataNotice_Ack, 3495, WS_DataNoticeAck) \

// MSG_ID::UpgradeSkill_Req and so on: the number of a message by its name.
namespace MSG_ID {
// Makes one row into one constant: X(UpgradeSkill_Req, 2205, UpgradeSkillReq) becomes inline
// constexpr int UpgradeSkill_Req = 2205; and the template column is dropped. Being inline, the
// constant can be defined in a header that many sources include and still be one object. Two rows
// with the same name would define the same constant twice and fail to compile, so this expansion
// is also what keeps message names unique, which the lookup by name and answerIdOf count on.
#define KQ_MSG_ID_CONSTANT(name, number, templ) inline constexpr int name = number;
KQ_MESSAGE_CATALOGUE(KQ_MSG_ID_CONSTANT)
#undef KQ_MSG_ID_CONSTANT
}  // namespace MSG_ID

// One row of the catalogue as data. It is a plain aggregate filled by KQ_MSG_ENTRY with {number,
// #name, #templ}, so the fields must stay in the order number, name, template; the two text fields
// have the same type, and swapping them would still compile and mix up names and templates. The
// views point at string literals, which last as long as the program, so an entry or one of its
// views may be copied and kept.
struct kqMessageEntry {
    // The number that identifies the message, equal to the constant of the same name in MSG_ID.
    // Values run from 1001 to 3495 with gaps between the blocks, for instance none from 1008 to
    // 1100, so a number is no index into the array and cannot be made into one by subtracting a
    // base. No row uses 0, which leaves that value free for answerIdOf to mean that there is no
    // answer.
    int id;
    // The first column as text, spelt exactly like the constant in MSG_ID, suffix included:
    // "UpgradeSkill_Req" for 2205. The suffix carries meaning, since answerIdOf reads it to tell a
    // request from other messages and to find the partner. Renaming one half of a pair without the
    // other makes answerIdOf return 0 for that request, with no compile error here unless a check
    // at the end covers the pair.
    std::string_view name;
    // The third column as text. Unlike the number and the name it is not unique: "ErrorCodeAck"
    // stands in the rows 1001, 1002, 1003 and 1205, and "PlayerHeadChangeReq" in 1305 and 3483, so
    // a template name does not lead back to a single message. The macro only turns the word into a
    // string, so this header compiles without a type of that name being declared.
    std::string_view templateName;
};

// MESSAGE_MAP: every message with its number and template, in catalogue order.
inline constexpr kqMessageEntry kMessageCatalogue[] = {
#define KQ_MSG_ENTRY(name, number, templ) {number, #name, #templ},
    KQ_MESSAGE_CATALOGUE(KQ_MSG_ENTRY)
#undef KQ_MSG_ENTRY
};
// Taken from the array itself, so it follows the list when rows are added or removed; the loops of
// numbersAreUnique use it as their bound. std::size works because kMessageCatalogue is a real
// array whose length the compiler deduces from its initialisers, one for each row, and the result
// is a constant that static_assert can test.
inline constexpr std::size_t kMessageCount = std::size(kMessageCatalogue);

// The entry of a message number, or nullptr.
constexpr const kqMessageEntry* findMessage(int id) {
    // Tries the rows in catalogue order and stops at the first hit, so 2205 yields the
    // UpgradeSkill_Req row. It needs no sorted list, only unique numbers. The loop variable must
    // be a reference: with a copy, &e would point at a local that is gone on return, whereas now
    // it is the address of an element of the constant array and stays valid for the whole run. An
    // unknown number costs a pass over all 581 rows.
    for (const auto& e : kMessageCatalogue)
        if (e.id == id) return &e;
    // Reached for numbers in the gaps between blocks, such as 1008, as well as for zero, negative
    // and too large ones. A number read out of a received message may be one of these, so a caller
    // has to test the pointer before reading the entry.
    return nullptr;
}

// The entry of a message name, or nullptr.
constexpr const kqMessageEntry* findMessage(std::string_view name) {
    // The comparison covers the full text and respects case, so "UpgradeSkill_Req" finds 2205 but
    // neither "UpgradeSkill" nor "upgradeskill_req" finds anything. The argument is only read
    // during the call, and the entry returned points into the catalogue, so the caller's text may
    // be a temporary and needs no terminating zero. A string literal selects this overload and an
    // int the one above.
    for (const auto& e : kMessageCatalogue)
        if (e.name == name) return &e;
    // A template name ends up here too: "UpgradeSkillReq" lacks the underscore and equals no row's
    // name. So does an empty view, because no row has an empty name.
    return nullptr;
}

// The name of a message number, or "" for a number the catalogue does not hold.
// It walks the catalogue itself rather than test findMessage's pointer: the sanitizer build's
// compiler does not take a pointer's comparison with null as a constant expression, and the
// checks below run at compile time.
constexpr std::string_view messageName(int id) {
    // Hands back a copy of the view, not of the text: the characters belong to the string literal
    // in the table, so the result stays valid after the call. For 1404 it gives
    // "LevelBattleResultSyn_Ack". As numbers are unique, the first hit is the only one, and the
    // order of the rows does not affect the result.
    for (const auto& e : kMessageCatalogue)
        if (e.id == id) return e.name;
    // A view made this way has length 0 and a null data pointer, so test it with empty() and do
    // not hand its data() to a function that expects a C string. answerIdOf depends on the zero
    // length: that is how it notices a number the catalogue does not hold.
    return {};
}

// The number of the answer to a request: the message named like the request with "_Ack" in
// place of "_Req" (the environment request keeps its older answer name). 0 when the
// catalogue has no such answer.
constexpr int answerIdOf(int requestId) {
    // The partner is looked up by name rather than taken as requestId + 1, although 1403 and 1404,
    // for example, are neighbours. WS_Chat_Req shows the difference: its number 2119 is followed
    // by 2120, the pushed WS_Chat_Ntf, which is not an answer. Adding one would return 2120, while
    // the search by name returns 0.
    const std::string_view name = messageName(requestId);
    // The length test must come first. size() is unsigned, so for an unknown number, whose name is
    // empty, 0 - 4 would wrap round to a huge position and substr would throw std::out_of_range;
    // || skips that part once the first test is true. The suffix is cut from the end, not at the
    // first underscore, because names such as LS_Login_Req and Enter_Game_Req have underscores
    // earlier. Answers and the pushed message leave here as well: answerIdOf(1404) is 0.
    if (name.size() < 4 || name.substr(name.size() - 4) != "_Req") return 0;
    // For 1403 the 24 characters of "LevelBattleResultSyn_Req" lose their last 4, leaving the stem
    // "LevelBattleResultSyn" of 20. The special case is 3409, whose answer 3410 is spelt
    // GameEnfInfo_Ack; the plain rule would look for GameEnvInfo_Ack, find no row and return 0. A
    // further pair whose names differ before the suffix would need a case of its own here. Both
    // branches are views of string literals, so the stem owns no memory.
    const std::string_view stem = name == "GameEnvInfo_Req" ? std::string_view("GameEnfInfo")
                                                            : name.substr(0, name.size() - 4);
    // Compares in pieces, which avoids building the text stem + "_Ack" and so stays usable at
    // compile time. The length test goes first: it ensures that substr(stem.size()) starts inside
    // the name, and it rejects longer names with the same beginning. For the stem "PataFight" of 9
    // characters the wanted length is 13, so "PataFightResult_Ack" with 19 drops out at once and
    // "PataFight_Ack" matches, giving 1604. The last part then keeps the request itself, which has
    // the same stem and length, from matching.
    for (const auto& e : kMessageCatalogue)
        if (e.name.size() == stem.size() + 4 && e.name.substr(0, stem.size()) == stem && e.name.substr(stem.size()) == "_Ack")
            return e.id;
    // Reached by a request that has no row with the matching answer name, such as WS_Chat_Req. The
    // same 0 comes back for an unknown number and for a message that is not a request, so the
    // result does not tell a caller which of these cases it met, only that there is no answer
    // number to expect.
    return 0;
}

namespace kq_msgids_detail {
// Reports whether every number in the catalogue occurs just once. The compiler would accept two
// differently named constants with one value, but the lookups by number stop at the first row that
// fits, so the second message would never be found by its number and would be taken for the first.
// The function is constexpr so that the static_assert below can call it; used there, it costs
// nothing at run time.
constexpr bool numbersAreUnique() {
    // Starting j at i + 1 compares each pair once and never a row with itself, which would report
    // a clash at once. For the last row, i = 580, j starts at 581 and the inner loop does not run.
    // With 581 rows that makes 581 * 580 / 2 = 168,490 comparisons, all done by the compiler;
    // twice the rows would need 674,541. Compilers cap the work of one constant expression, so a
    // much larger catalogue may call for a cheaper check.
    for (std::size_t i = 0; i < kMessageCount; ++i)
        for (std::size_t j = i + 1; j < kMessageCount; ++j)
            if (kMessageCatalogue[i].id == kMessageCatalogue[j].id) return false;
    // Reached only after the last pair, so true speaks for the whole table and not just for
    // neighbouring rows: 1205 typed again among the 3400s would be found as well. The rows need
    // not be in order for this.
    return true;
}
}  // namespace kq_msgids_detail
// The total is made up of 287 requests, 293 answers and 1 pushed message: 287 + 293 + 1 = 581. A
// row added or lost, for example in a merge, makes the two sides differ and stops the build.
// Adding a request together with its answer means raising the number and the text of this line to
// 583, along with the counts in the comment at the head of the file, which the compiler does not
// check.
static_assert(kMessageCount == 581, "the protocol knows 581 messages");
// Giving a new message 3495, which WS_DataNotice_Ack holds, would stop the build here, in each
// source that includes the header. The text does not say which rows clash, so look first at the
// rows changed last. The check has to stand after the array and after the body of
// numbersAreUnique, because a constexpr function can be evaluated only once it is defined.
static_assert(kq_msgids_detail::numbersAreUnique(), "two messages share a number");
// Tries the pairing on a real pair: 1403 gives the name "LevelBattleResultSyn_Req", the stem
// without its suffix, and then the row of 1404. As this happens in the compiler, it also fails
// when a change makes messageName or answerIdOf unusable in a constant expression, for instance by
// building a std::string that outlives the evaluation. Renaming either message of the pair breaks
// this line too, since both constants are used by name.
static_assert(answerIdOf(MSG_ID::LevelBattleResultSyn_Req) == MSG_ID::LevelBattleResultSyn_Ack);
