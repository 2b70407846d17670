#pragma once
// Hero family: fetching a hero's record, refinement, skills, experience, stars and compose,
// exchange for soul, reset, the training rooms, the guided level-up and moving all equipment
// from one hero to another. The hero windows call the builders; the answers update the hero
// handler and the game data and raise the events the hero windows refresh on.
#include <optional>
#include <vector>
#include <utility>

#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgHero {

void GetHeroData_Req(int templateId);
// refreshType 1: the gold refinement; any other: the diamond one.
void RefreshHeroAttr_Req(int templateId, int refreshType);
void ReplaceHeroAttr_Req(int templateId);
// Sends Event_HeroXilianResult at once: the result window closes without waiting.
void KeepHeroOldAttr_Req(int templateId);
// The skill window sets the hero handler's operation skill level first (0 activation, 1 rise).
void UpgradeSkill_Req(int index, int templateId, int skillId);
void EatExp_Req(int templateId, long long itemId, int itemTemplateId, int count);
void UpgradeHeroStar_Req(int templateId);
// fragTids: [fragment template id, count] pairs.
void HeroExchangeSoal_Req(const std::vector<int>& heroTids, const std::vector<std::pair<int, int>>& fragTids);
void HeroReset_Req(int templateId, int resetType);
void OpenTrainRoom_Req(int index);
// Sends {Index, TemplateId, TrainMode}; a room outside 1..8 or a mode outside 1..3 is logged
// and nothing is sent.
void HeroTrain_Req(int index, int templateId, int trainMode);
void HeroCompleteTrain_Req(int index);
void HeroUpgrade_Req(int templateId);
// The hero detail writes the source hero before the hero select window opens.
void setSwapSourceHero(int templateId);
// The source hero written for the coming swap, if any (the hero select window leaves it out).
std::optional<int> swapSourceHero();
// Sends the source hero written for this swap with the chosen hero, then forgets the source:
// a swap without one written sends nothing and logs.
void SwapHeroAllEquip_Req(int dstHero);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgHero
