/*
 * Holds one JSON copy of the friend data and patches it as answers arrive, so that the friend
 * window can often open without a request. openFriend either asks for the list or shows the window
 * from the copy; the list answer goes to updateFriendsInfo, which replaces the copy and shows the
 * window itself. The other answers edit the copy in place, finding players by id, and most of them
 * then raise a game event.
 */
#include "game/gamecore/kqFriendHandler.hpp"

#include <cmath>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqNetMsgFriend.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUiPresenter.hpp"
#include "game/gamecore/kqWealthHandler.hpp"

namespace {

constexpr double kDay = 86400;
// The daily reset of the friend data, as seconds of the server's day.
constexpr double kDailyReset = 5 * 3600 + 5;

void sendEvent(std::string_view name) {
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(name);
}

// Gives 0 while there is no player object or season handler.
double serverNow() { return g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0; }

// The same player id, whether it came as a number or as text.
bool samePlayer(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b) {
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    if (a.is_string() && b.is_string()) return a == b;
    if (a.is_string() != b.is_string() && (a.is_number() || b.is_number())) {
        const auto& text = a.is_string() ? a : b;
        const auto& num = a.is_string() ? b : a;
        // The text must equal the number's JSON form exactly: "1001" matches the integer 1001, but
        // not "01001".
        return text.get<std::string>() == num.dump();
    }
    // Null ids end here, so two entries that both lack an id do not count as the same player.
    return false;
}

const nlohmann::ordered_json& playerIdOf(const nlohmann::ordered_json& entry) {
    return kqRecord::at(entry, {"PlayerInfo", "PlayerId"});
}

}  // namespace

void kqFriendHandler::init() {
    // Dropping the data is enough to make the next openFriend send a request, whatever the time
    // and the flags say.
    friendsInfo = nullptr;
    lastUpdateTime = 0;
    hasNewApplyNotify = hasNewActionNotify = hasNewFriendsNotify = false;
}

// The writable way into the copy. It gives nullptr until a friend record is held, so a caller must
// check either the pointer or friendsInfo first.
kqFriendHandler::Json* kqFriendHandler::list(const char* part, const char* key) {
    if (!friendsInfo.is_object()) return nullptr;
    return &kqRecord::listIn(friendsInfo, {part, key});
}

const kqFriendHandler::Json* kqFriendHandler::friends() const {
    const Json& l = kqRecord::at(friendsInfo, {"FriendsListInfo", "FriendsList"});
    return kqRecord::isTable(l) ? &l : nullptr;
}

const kqFriendHandler::Json* kqFriendHandler::applications() const {
    const Json& l = kqRecord::at(friendsInfo, {"FriendsApplyListInfo", "FriendsApplyList"});
    return kqRecord::isTable(l) ? &l : nullptr;
}

bool kqFriendHandler::removePlayer(Json* entries, const Json& playerId) {
    if (!entries || !entries->is_array()) return false;
    for (auto it = entries->begin(); it != entries->end(); ++it)
        if (samePlayer(playerIdOf(*it), playerId)) {
            // erase invalidates the iterator, so the loop must end here; only the first matching
            // entry goes.
            entries->erase(it);
            return true;
        }
    return false;
}

void kqFriendHandler::openFriend() {
    const double now = serverNow();
    // Days are counted from the reset, 18005 seconds into the day. A list from 104000 lies in day
    // 0 and a now of 104500 in day 1, so it is stale after only 500 seconds.
    const bool stale = now - lastUpdateTime > kDay ||
                       std::floor((lastUpdateTime - kDailyReset) / kDay) < std::floor((now - kDailyReset) / kDay);
    if (!friendsInfo.is_object() || hasNewApplyNotify || hasNewActionNotify || hasNewFriendsNotify || stale) {
        // The window stays closed until the answer opens it. The flags stay set as well, so a
        // request that gets no answer is repeated at the next opening.
        kqNetMsgFriend::FriendInfo_Req();
        return;
    }
    kqUi().showFeatureWnd(kqFeatureWnd::Friend);
}

void kqFriendHandler::updateFriendsInfo(const Json& record) {
    if (!record.is_object()) return;
    friendsInfo = record;
    lastUpdateTime = kqRecord::number(kqRecord::at(record, "FriendsBaseInfo"), "LastUpdateTm", serverNow());
    // Cleared before refreshFriend runs, so that anything it reads from this handler is already up
    // to date.
    hasNewApplyNotify = hasNewActionNotify = hasNewFriendsNotify = false;
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshFriend();
    kqUi().showFeatureWnd(kqFeatureWnd::Friend);
}

void kqFriendHandler::delFriend(const Json& playerId) {
    if (removePlayer(list("FriendsListInfo", "FriendsList"), playerId)) sendEvent(kqGameEvent::Event_Friend_Del);
}

void kqFriendHandler::friendApply_agree(const Json& record) {
    const Json& entry = kqRecord::at(record, "FriendsInfo");
    const Json& name = kqRecord::at(entry, {"PlayerInfo", "RoleName"});
    // Shown before the entry is checked, so the bubble appears even when the record holds no
    // friend, then without a name.
    kqUi().bubbleInfo(getStringTable(400101) + (name.is_string() ? name.get<std::string>() : std::string()) +
                      getStringTable(400102));
    if (!entry.is_object()) return;
    if (Json* friendsList = list("FriendsListInfo", "FriendsList")) friendsList->push_back(entry);
    // The friend has joined the list by now, so a listener to the event finds both lists in their
    // final state.
    if (removePlayer(list("FriendsApplyListInfo", "FriendsApplyList"), playerIdOf(entry)))
        sendEvent(kqGameEvent::Event_Friend_Apply);
}

void kqFriendHandler::friendApply_refuse(const Json& playerId) {
    if (removePlayer(list("FriendsApplyListInfo", "FriendsApplyList"), playerId)) sendEvent(kqGameEvent::Event_Friend_Apply);
}

void kqFriendHandler::refuseAllreq() {
    // Raises no event, unlike the refusal of a single application.
    if (Json* applies = list("FriendsApplyListInfo", "FriendsApplyList")) *applies = Json::array();
}

void kqFriendHandler::action_ack(const Json& record) {
    if (!friendsInfo.is_object() || !record.is_object()) return;
    if (const Json& base = kqRecord::at(record, "FriendsBaseInfo"); base.is_object()) friendsInfo["FriendsBaseInfo"] = base;
    const Json& entry = kqRecord::at(record, "FriendsInfo");
    // Must be fetched after FriendsBaseInfo is stored: ordered_json keeps object members in a
    // vector, so adding a key can move the lists and leave an earlier pointer dangling. The check
    // at the top guarantees it is not null.
    Json* friendsList = list("FriendsListInfo", "FriendsList");
    Json* match = nullptr;
    // match points into the array, so no friend may be added or removed until the last use of it.
    for (Json& f : *friendsList)
        if (samePlayer(playerIdOf(f), playerIdOf(entry))) match = &f;
    if (!match) return;
    if (!match->is_object()) *match = Json::object();
    // Each part is replaced only when the answer carries it; otherwise the held one stays.
    if (const Json& data = kqRecord::at(entry, "FriendsData"); !data.is_null()) (*match)["FriendsData"] = data;
    if (const Json& info = kqRecord::at(entry, "PlayerInfo"); info.is_object()) (*match)["PlayerInfo"] = info;
    // The action's cost, as the server counts it: replaced, never listed.
    if (const Json& wealth = kqRecord::at(record, "Wealth"); wealth.is_object() && g_Self && g_Self->kWealthHandler)
        g_Self->kWealthHandler->updateWealth(wealth);
    else
        sendEvent(kqGameEvent::Event_Update_Wealth);
    // Comes last, so that listeners find the friend entry already patched.
    sendEvent(kqGameEvent::Event_Friend_ActionAck);
}

void kqFriendHandler::friendsState_refresh(const Json& msg) {
    if (!friendsInfo.is_object()) return;
    Json* friendsList = list("FriendsListInfo", "FriendsList");
    kqRecord::forEach(kqRecord::at(msg, "OnlineStateList"), [&](const Json& state) {
        const Json& id = kqRecord::at(state, "PlayerId");
        for (Json& f : *friendsList)
            if (f.is_object() && f["PlayerInfo"].is_object() && samePlayer(playerIdOf(f), id))
                f["PlayerInfo"]["Online"] = kqRecord::at(state, "Online");
    });
    // Raised once after all states are copied, even when none of them matched a friend.
    sendEvent(kqGameEvent::Event_Friend_StateRefresh);
}
