#include "game/gamecore/kqNotifyHandler.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/kqActivenessHandler.hpp"
#include "game/gamecore/kqFragHandler.hpp"
#include "game/gamecore/kqFriendHandler.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqHeroHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
// The members of the game data bound to the day.
const char* const kDailyMembers[] = {"BaseInfo",       "GameLevelInfo", "TaskInfo",      "ActiveTask",
                                     "BarInfo",        "GodEquipsInfo", "SignDaysInfo",  "MeiShiInfo",
                                     "LoginAwardInfo", "HeroTrialInfo", "WishTurnTable", "CommonInfo"};
}  // namespace

bool kqNotifyHandler::getEvent(int noticeEvent) const {
    auto it = m_flags.find(noticeEvent);
    return it != m_flags.end() && it->second;
}

void kqNotifyHandler::handlerServerMsg(const std::vector<int>& noticeEvents) {
    for (int id : noticeEvents) m_flags[id] = true;
}

void kqNotifyHandler::refreshGameData(const nlohmann::ordered_json& retData) {
    if (g_GameData && g_GameData->is_object() && retData.is_object()) {
        for (const char* name : kDailyMembers)
            if (retData.contains(name)) (*g_GameData)[name] = retData[name];
    }
    if (g_GameEventMgr) {
        g_GameEventMgr->sendEvent("Event_EveryDaySign_Ack");
        g_GameEventMgr->sendEvent("Event_MeiShi_Ack");
        g_GameEventMgr->sendEvent("Event_WishTurn_Ack");
    }
    refreshActiveTask();
}

void kqNotifyHandler::refreshHero() {
    if (g_Self && g_Self->kHeroHandler) setEvent(ENoticeEvent::ItemEquip, g_Self->kHeroHandler->hasItemCanEquip());
}

void kqNotifyHandler::refreshFrag() {
    if (!g_Self || !g_Self->kFragHandler) return;
    const kqFragHandler& frags = *g_Self->kFragHandler;
    setEvent(ENoticeEvent::ItemFragCompose, frags.hasComposeEquipFrag());
    setEvent(ENoticeEvent::GodEquipFragData, frags.hasComposeGodFrag());
    setEvent(ENoticeEvent::HeroFragCompose, frags.hasComposeHeroFrag());
}

void kqNotifyHandler::refreshFriend() {
    if (!g_Self || !g_Self->kFriendHandler) return;
    const kqFriendHandler& friends = *g_Self->kFriendHandler;
    setEvent(ENoticeEvent::FriendsApply, friends.hasNewApplyNotify);
    setEvent(ENoticeEvent::FriendsAction, friends.hasNewActionNotify);
    setEvent(ENoticeEvent::FriendsData, friends.hasNewFriendsNotify);
}

void kqNotifyHandler::refreshActiveTask() {
    constexpr int kActivenessRedDotLevel = 7;
    if (!g_Self || !g_Self->kActivenessHandler) return;
    setEvent(ENoticeEvent::ActiveTaskHasAward,
             g_Self->getLevel() >= kActivenessRedDotLevel && g_Self->kActivenessHandler->hasAwardToTake());
}

void kqNotifyHandler::refreshHeroTrain() {
    if (g_Self && g_Self->kHeroHandler)
        setEvent(ENoticeEvent::HeroSkillUpgrade, g_Self->kHeroHandler->hasHeroTrainState());
}
