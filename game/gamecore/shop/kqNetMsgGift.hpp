#pragma once
// Gift family, welfare awards: the daily and VIP sign-in, the accumulated and weekly login
// awards, the meal, level prizes, gift codes and the first-recharge gift; and the games of
// chance: the wish wheel, the slot machine and the lucky cat, whose answers store the draw
// and leave the award popup to the page that animates it.
//
// The sign-in, login-award, level-prize and first-recharge answers reveal the heroes the
// sending window put in g_Self->kGiftHandler->holdAwardHeroes before their popup.
#include <string>

#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgGift {

// The stamina a meal lists in its popup, whatever it really brought.
inline constexpr int kMealStaminaPoints = 60;

void DaySignInfo_Req();
void EveryDaySign_Req();
void VipSign_Req();
void LoginAward_Req(int awardDays);
void LoginWeekAward_Req();
void MeiShi_Req();
void LevelPrize_Req(int level);
void ActivationCode_Req(const std::string& code);
void FirstConsumeGift_Req();
void WishTurnTableRun_Req();
void WishTurnTableRefresh_Req();
// times: 1 for one spin, 2 for ten.
void SlotMachineRun_Req(int times);
void SlotMachineRank_Req();
void LuckyCatRun_Req();

void registerHandlers(kqNetMsgHandler& net);

// The hero close of an answer whose award reveals heroes: the reveal first, the award popup
// after its last hero; without heroes the popup at once.
void heroClose(const nlohmann::ordered_json& heroList);

}  // namespace kqNetMsgGift
