#pragma once
// The friend handler of the player object (g_Self->kFriendHandler): the friends record of the
// last friends answer (base info, friends with their intimacy, applications, actions), when
// it is stale and must be asked for again, the three flags of new friend activity that the
// server's notices raise, the friends' online states, and look-ups in the friend
// configuration (intimacy caps, action texts and prices).
//
// Operations that search the friends or the applications do nothing, or give none, while no
// record is held; a removal that finds nothing sends no event.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

namespace engine {
class Sprite;
}

class kqFriendHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    // A player a search found or the server recommends, as the add-friend lists show one.
    struct Candidate {
        long long playerId = 0;
        std::string roleName;
        int level = 0;
        int vipLevel = 0;
        int headIconId = 0;
        double fightValue = 0;
        int online = 0;
        double lastUpdateTm = 0;
    };
    // The last duel's result answer: its result and the friend fought.
    struct DuelResult {
        int result = 0;
        long long enemyRoleId = 0;
    };

    // The server's notices of new friend activity: each raises its flag until the next friends
    // answer.
    enum class Notice { Apply, Action, Friends };

    // The sheet of the intimacy pictures ("friends" + level + ".png").
    static constexpr const char* kIntimacySheet = "ui/image/plist/friend.plist";

    void init() override;
    // Forgets the record, so that the first opening after entering the game asks the server.
    void onAfterEnterGame() override;

    // Asks for the record (FriendInfo_Req) when none is held, a flag is raised or it is stale;
    // otherwise opens the friend window.
    void openFriend();
    // Stale a day and an hour after the record's time (90000 s), at once when it was made
    // between midnight and 05:00:05 of the server's day, before the daily reset, and once a
    // daily reset (05:00:05) lies between the record's time and now: the day's interaction
    // count it holds is yesterday's.
    bool timeIsOlder() const;
    // The friends answer: held, its LastUpdateTm the record's time, the flags cleared, the
    // friend window opened. None changes nothing.
    void updateFriendsInfo(const Json& record);
    void freshFriendInfo(const Json& entry);
    void delFriend(const Json& playerId);
    // Bubbles 400101, the name and 400102; the friend joins the list; that player's
    // application leaves the list with Event_Friend_Apply when it was listed.
    void friendApply_agree(const Json& record);
    void friendApply_refuse(const Json& playerId);
    // Empties the application list when a record is held.
    void refuseAllreq();
    void addFriend_ack(const Json&) {}
    // Keeps FriendsBaseInfo; the matching friend takes the new FriendsData and PlayerInfo and
    // the wealth is replaced (Event_Update_Wealth, Event_Friend_ActionAck). For a player who
    // is no friend only FriendsBaseInfo changes.
    void action_ack(const Json& record);
    // Copies Online of each {PlayerId, Online} of msg.OnlineStateList into the matching
    // friend's PlayerInfo and sends Event_Friend_StateRefresh; nothing without a record.
    void friendsState_refresh(const Json& msg);

    // --- look-ups -------------------------------------------------------------------------
    // The friends and the applications held (nullptr without a record).
    const Json* friends() const;
    const Json* applications() const;
    // The friend's Online, 0 for one who is no friend.
    double getFriendOnlineState(const Json& playerId) const;
    const Json* getIntimacyInfoByPlayerid(const Json& playerId) const;
    const Json* getPlayerInfoByPlayerid(const Json& playerId) const;
    bool isFriend(const Json& playerId) const;
    // From the friend configuration: the intimacy cap of a friendship level, an action's text
    // ("" for an action not configured) and its diamond price.
    std::optional<double> getMaxIntimacyByLv(int level) const;
    std::string getActionDesbyActionType(int actionType) const;
    std::optional<double> getDiamondByAction(int actionType) const;
    // A notice came: its flag is raised, so the next opening asks for the record again.
    void raiseNotice(Notice notice);
    // The friends window saw what the notice announced.
    void clearNotice(Notice notice) { m_notices[static_cast<int>(notice)] = false; }
    bool hasNotice(Notice notice) const { return m_notices[static_cast<int>(notice)]; }
    // Any of the three flags.
    bool hasNewNotify() const { return m_notices[0] || m_notices[1] || m_notices[2]; }
    // The record of the last friends answer; null before the first.
    const Json& friendsInfo() const { return m_friendsInfo; }
    // The record's time (its LastUpdateTm), or when entering the game; 0 before either.
    double lastUpdateTime() const { return m_lastUpdateTime; }
    // Shows the intimacy picture of that level on the sprite; a missing picture leaves it as
    // it was.
    static void setIntimacyTexture(engine::Sprite* sprite, int level);

    // --- the last answers the add-friend and duel windows read --------------------------
    // The search answer's SearchFriendsList (an answer without one found no one), held until
    // the add-friend tab forgets it; searchList() is null while none is held.
    void holdSearchAnswer(const Json& answer);
    void forgetSearchAnswer() { m_searchList.reset(); }
    const Json* searchList() const { return m_searchList ? &*m_searchList : nullptr; }
    std::vector<Candidate> searchFound() const;
    // The recommendation answer's PlayerInfoList, forgotten while a new one is asked for.
    void holdRecommendedAnswer(const Json& answer);
    void forgetRecommendedAnswer() { m_recommendedList.reset(); }
    const Json* recommendedList() const { return m_recommendedList ? &*m_recommendedList : nullptr; }
    std::vector<Candidate> recommended() const;
    void holdDuelResult(const Json& answer);
    const DuelResult& lastDuelResult() const { return duelResult_; }

private:
    Json m_friendsInfo;
    double m_lastUpdateTime = 0;
    // Indexed by Notice.
    bool m_notices[3] = {false, false, false};
    std::optional<Json> m_searchList;
    std::optional<Json> m_recommendedList;
    DuelResult duelResult_;

    void clearNotices();
    Json* list(const char* part, const char* key);
    Json* findFriend(const Json& playerId);
    const Json* findFriend(const Json& playerId) const;
    // Removes the entry of that player from the list; whether one was there.
    static bool removePlayer(Json* entries, const Json& playerId);
};
