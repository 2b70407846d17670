#pragma once
// Activity family: the seven-day open-server activity, the common timed activities, invite
// codes and the VIP cards' daily awards. Two requests fetch a whole activity record and open
// its window; every award request names one line by its key, and its answer replaces only the
// part of the record that line belongs to.
#include <string>

#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgActivity {

void OpenServActiveData_Req();
void OpenServBuyPacks_Req(int day);
void OpenServLevelAward_Req(int level);
void OpenServRechargeAward_Req(int diamond);
void OpenServStarAward_Req(int star);
void OpenServPataAward_Req(int level);
void OpenServiceLevelRank_Req();
void OpenServiceFightRank_Req();
void CommonActivityInfo_Req();
void OpenServFundBuy_Req();
void OpenServFundAward_Req(int level);
void GetAllPlayerAward_Req(int count);
void LimitTimeHeroRand_Req();
void LimitTimeHeroScoreAward_Req(int score);
void ConsumeDiamondAward_Req(int consume);
void SerialDaysAward_Req(int day);
void SingleBuyAward_Req(int money);
void LimitTimePacksBuy_Req(int goodsId);
void ExchangeItem_Req(int num);
void InviteData_Req();
void InviteCode_Req(const std::string& code);
void BeInvitedCodeAward_Req();
void InviteCodeAward_Req(int count);
void VipCardDailyGian_Req(int goodsType);
void TwoCardDailyGian_Req();

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgActivity
