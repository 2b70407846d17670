#pragma once
// The friend handler of the player object (g_Self->kFriendHandler): the friend data of the
// last friend-list answer (friends with their intimacy, the applications), the three notice
// flags that make the next opening of the friend window ask for the list again, and what the
// friend answers change in it.
//
// Answers that name a player no longer held change nothing and raise no event.
#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqFriendHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    void init() override;

    // Sends FriendInfo_Req when no friend data is held, a notice flag is set or the data is
    // stale (a daily reset at 05:00:05 server time since its LastUpdateTm, or a day gone);
    // otherwise opens the friend window.
    void openFriend();
    // The list answer: kept, its LastUpdateTm the refresh time, the flags cleared and the
    // friend window opened. An absent record is ignored.
    void updateFriendsInfo(const Json& record);
    void delFriend(const Json& playerId);
    // Bubbles 400101, the name and 400102; the friend joins the list; that player's
    // application leaves the list with Event_Friend_Apply when it was listed.
    void friendApply_agree(const Json& record);
    void friendApply_refuse(const Json& playerId);
    // Empties the application list when friend data is held.
    void refuseAllreq();
    void addFriend_ack(const Json&) {}
    // Keeps FriendsBaseInfo; the matching friend takes the new FriendsData and PlayerInfo and
    // the wealth is replaced (Event_Update_Wealth, Event_Friend_ActionAck).
    void action_ack(const Json& record);
    // Copies Online of each {PlayerId, Online} of msg.OnlineStateList into the matching
    // friend's PlayerInfo and raises Event_Friend_StateRefresh; nothing without friend data.
    void friendsState_refresh(const Json& msg);

    // The friends and the applications held (nullptr without friend data).
    const Json* friends() const;
    const Json* applications() const;

    // The friend data of the last friend answer; null before the first.
    Json friendsInfo;
    double lastUpdateTime = 0;
    bool hasNewApplyNotify = false;
    bool hasNewActionNotify = false;
    bool hasNewFriendsNotify = false;

private:
    Json* list(const char* part, const char* key);
    // Removes the entry of that player from the list; whether one was there.
    bool removePlayer(Json* entries, const Json& playerId);
};
