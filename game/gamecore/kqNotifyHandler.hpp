#pragma once
// The notice handler of the player object (g_Self->kNotifyHandler): the red-dot flags,
// keyed by ENoticeEvent numbers, and the refreshes that the server's notices and the daily
// reset start.
#include <map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqNotifyHandler : public kqHandler {
public:
    void setEvent(int noticeEvent, bool flag) { m_flags[noticeEvent] = flag; }
    // False for a flag never set.
    bool getEvent(int noticeEvent) const;
    // Sets the flag of every number in the list to true; the numbers are not checked.
    void handlerServerMsg(const std::vector<int>& noticeEvents);
    // The daily refresh: replaces the twelve day-bound members of the game data with those
    // of retData, sends Event_EveryDaySign_Ack, Event_MeiShi_Ack and Event_WishTurn_Ack, and
    // computes the activeness red dot anew.
    void refreshGameData(const nlohmann::ordered_json& retData);

    // Red dots computed from the player model; the feature windows fill in the rest.
    // ItemEquip: the hero handler's hasItemCanEquip.
    virtual void refreshHero();
    virtual void refreshBag() {}
    // ItemFragCompose, GodEquipFragData and HeroFragCompose: the fragment handler's three
    // compose tests.
    virtual void refreshFrag();
    // HeroSkillUpgrade: the hero handler's hasHeroTrainState.
    virtual void refreshHeroTrain();
    // FriendsApply, FriendsAction and FriendsData: the friend handler's notice flags.
    virtual void refreshFriend();
    // ActiveTaskHasAward: an activeness award to take, from level 7 on.
    virtual void refreshActiveTask();

    const std::map<int, bool>& flags() const { return m_flags; }

private:
    std::map<int, bool> m_flags;
};
