/*
 * Holds the friends record as the JSON the server sent and edits it in place as later answers
 * arrive. Opening the friend window either shows the held record or sends a request, in which case
 * the window opens when the answer reaches updateFriendsInfo. Removals, action results and online
 * states all find their player through samePlayer and work on pointers into that one record, so
 * such a pointer must not be kept across a change to it. Search and recommendation answers are
 * kept apart from the record and turned into Candidate values on each read.
 */
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"

#include <cmath>

#include "engine/Director.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteSheet.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/social/kqNetMsgFriend.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqWealthHandler.hpp"
#include "game/gamecore/social/kqSocialScreens.hpp"

using kqRecord::Json;

namespace {

// A record older than this many whole hours is asked for again.
constexpr double kFriendStaleHours = 24;
// A record made at or before this time of the server's day predates the daily reset.
constexpr const char* kDailyReset = "05:00:05";
// The same moment as kDailyReset, as seconds of the day: 18000 + 5 = 18005. timeIsOlder uses both
// forms, so they must change together.
constexpr double kDailyResetSecond = 5 * 3600 + 5, kSecondsADay = 86400;

// The same player id, whether it came as a number or as text.
bool samePlayer(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    if (a.is_string() && b.is_string()) return a == b;
    if (a.is_string() != b.is_string() && (a.is_number() || b.is_number())) {
        const Json& text = a.is_string() ? a : b;
        const Json& num = a.is_string() ? b : a;
        // The number is compared by its JSON text: 42 matches "42", while "042" does not.
        return text.get<std::string>() == num.dump();
    }
    // Ids of other kinds match nothing, not even each other, so an entry without an id is not
    // found by a lookup that has none either.
    return false;
}

const Json& playerIdOf(const Json& entry) { return kqRecord::at(entry, {"PlayerInfo", "PlayerId"}); }

// The entry of a friendsConfig list whose `key` is `value`.
const Json* configEntry(const char* list, const char* key, int value) {
    if (!kqTables::json<kqCommonCfg>()) return nullptr;
    const Json* found = nullptr;
    // The first matching entry wins, though the walk runs on to the end. The result points into
    // the shared table and is not a copy.
    kqRecord::forEach(kqRecord::at(*kqTables::json<kqCommonCfg>(), {"friendsConfig", list}), [&](const Json& e) {
        if (!found && kqRecord::hasNumber(e, key) && kqRecord::number(e, key) == value) found = &e;
    });
    return found;
}

// Gives nothing both for an entry that was not found and for one whose value is no number, so
// callers can't confuse either with a configured 0.
std::optional<double> configNumber(const Json* entry, const char* key) {
    if (!entry || !kqRecord::hasNumber(*entry, key)) return std::nullopt;
    return kqRecord::number(*entry, key);
}

}  // namespace

void kqFriendHandler::init() {
    m_friendsInfo = nullptr;
    m_lastUpdateTime = 0;
    clearNotices();
    m_searchList.reset();
    m_recommendedList.reset();
    duelResult_ = DuelResult{};
}

namespace {

// Gives one candidate per entry, in list order; an entry whose RoleName is not text stays in the
// list with an empty name.
std::vector<kqFriendHandler::Candidate> candidates(const kqRecord::Json& list) {
    std::vector<kqFriendHandler::Candidate> out;
    kqRecord::forEach(list, [&](const kqRecord::Json& p) {
        kqFriendHandler::Candidate c;
        c.playerId = kqRecord::id(p, "PlayerId");
        const auto& name = kqRecord::at(p, "RoleName");
        if (name.is_string()) c.roleName = name.get<std::string>();
        c.level = kqRecord::intNumber(p, "Level");
        c.vipLevel = kqRecord::intNumber(p, "VipLevel");
        c.headIconId = kqRecord::intNumber(p, "HeadIconId");
        c.fightValue = kqRecord::number(p, "FightValue");
        c.online = kqRecord::intNumber(p, "Online");
        c.lastUpdateTm = kqRecord::number(p, "LastUpdateTm");
        out.push_back(std::move(c));
    });
    return out;
}

}  // namespace

namespace {
// A list of an answer; an answer without it lists no one.
kqRecord::Json listOf(const kqRecord::Json& answer, const char* key) {
    const kqRecord::Json& list = kqRecord::at(answer, key);
    // Returned by value, so the list outlives the answer it came from. An empty array is still a
    // held list: searchList() is then non-null, which tells "found no one" from "no answer held".
    return list.is_array() ? list : kqRecord::Json::array();
}
}  // namespace

void kqFriendHandler::holdSearchAnswer(const Json& answer) { m_searchList = listOf(answer, "SearchFriendsList"); }

std::vector<kqFriendHandler::Candidate> kqFriendHandler::searchFound() const {
    return m_searchList ? candidates(*m_searchList) : std::vector<Candidate>{};
}

void kqFriendHandler::holdRecommendedAnswer(const Json& answer) { m_recommendedList = listOf(answer, "PlayerInfoList"); }

std::vector<kqFriendHandler::Candidate> kqFriendHandler::recommended() const {
    return m_recommendedList ? candidates(*m_recommendedList) : std::vector<Candidate>{};
}

void kqFriendHandler::holdDuelResult(const Json& answer) {
    duelResult_.result = kqRecord::intNumber(answer, "Result");
    duelResult_.enemyRoleId = kqRecord::id(answer, "EnemyRoleId");
}

// The enum value is the array index, so a further Notice value needs a larger m_notices and
// another term in hasNewNotify.
void kqFriendHandler::raiseNotice(Notice notice) { m_notices[static_cast<int>(notice)] = true; }

void kqFriendHandler::clearNotices() {
    for (bool& raised : m_notices) raised = false;
}

void kqFriendHandler::onAfterEnterGame() {
    // Dropping the record is what forces the request: openFriend tests for a record before it
    // looks at the time.
    m_friendsInfo = nullptr;
    m_lastUpdateTime = currentServerTime();
}

Json* kqFriendHandler::list(const char* part, const char* key) {
    if (!m_friendsInfo.is_object()) return nullptr;
    return &kqRecord::listIn(m_friendsInfo, {part, key});
}

const Json* kqFriendHandler::friends() const {
    const Json& l = kqRecord::at(m_friendsInfo, {"FriendsListInfo", "FriendsList"});
    return kqRecord::isTable(l) ? &l : nullptr;
}

const Json* kqFriendHandler::applications() const {
    const Json& l = kqRecord::at(m_friendsInfo, {"FriendsApplyListInfo", "FriendsApplyList"});
    return kqRecord::isTable(l) ? &l : nullptr;
}

// Takes out the first match only and returns at once, because erasing invalidates the iterator the
// loop runs on.
bool kqFriendHandler::removePlayer(Json* entries, const Json& playerId) {
    if (!entries || !entries->is_array()) return false;
    for (auto it = entries->begin(); it != entries->end(); ++it)
        if (samePlayer(playerIdOf(*it), playerId)) {
            entries->erase(it);
            return true;
        }
    return false;
}

const Json* kqFriendHandler::findFriend(const Json& playerId) const {
    const Json* found = nullptr;
    if (const Json* all = friends())
        kqRecord::forEach(*all, [&](const Json& f) {
            if (!found && samePlayer(playerIdOf(f), playerId)) found = &f;
        });
    return found;
}

// The pointer leads into the held list, so adding or removing a friend, or taking a new record,
// can leave it dangling.
Json* kqFriendHandler::findFriend(const Json& playerId) {
    Json* all = list("FriendsListInfo", "FriendsList");
    if (!all) return nullptr;
    for (Json& f : *all)
        if (samePlayer(playerIdOf(f), playerId)) return &f;
    return nullptr;
}

// ---- freshness ------------------------------------------------------------------------------

bool kqFriendHandler::timeIsOlder() const {
    // A record time ahead of the server clock counts as age 0 instead of going negative.
    const double elapsed = std::floor(std::max(0.0, currentServerTime() - m_lastUpdateTime - TIME_DELT));
    // Whole hours are compared: 89999 s gives 24 and passes, 90000 s gives 25 and is stale.
    if (std::floor(elapsed / 3600) > kFriendStaleHours) return true;
    const double made = m_lastUpdateTime + TIME_DELT;
    // The times are compared as text, which orders them rightly only while both are zero-padded
    // HH:MM:SS.
    if (kqUtil::SprintfHHMMSS(made) <= kDailyReset) return true;
    // The last reset at or before now, on the clock the record's time of day is read on.
    const double now = currentServerTime();
    // Shifting by the reset second makes each counted day begin at the reset. With now = 110000,
    // floor(91995 / 86400) = 1, so the last reset is 86400 + 18005 = 104405; a record made at
    // 80000 is stale although only eight full hours old.
    const double lastReset = std::floor((now - kDailyResetSecond) / kSecondsADay) * kSecondsADay + kDailyResetSecond;
    return made < lastReset;
}

void kqFriendHandler::openFriend() {
    // One of these conditions is enough to ask. No window is shown on this path; updateFriendsInfo
    // shows it once the answer is held.
    if (!m_friendsInfo.is_object() || hasNewNotify() || timeIsOlder()) {
        kqNetMsgFriend::FriendInfo_Req();
        return;
    }
    kqScreens::show(kqShowFriend{});
}

// ---- answers --------------------------------------------------------------------------------

void kqFriendHandler::updateFriendsInfo(const Json& record) {
    if (!record.is_object()) return;
    m_friendsInfo = record;
    // timeIsOlder adds TIME_DELT to the stored time, so the fallback subtracts it first: an answer
    // without LastUpdateTm then counts as made now.
    m_lastUpdateTime = kqRecord::number(kqRecord::at(record, "FriendsBaseInfo"), "LastUpdateTm", currentServerTime() - TIME_DELT);
    // What the flags announced is in the record now.
    clearNotices();
    // Called after the flags are lowered, so that the refresh can't still see the activity this
    // answer already covers.
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshFriend();
    kqScreens::show(kqShowFriend{});
}

void kqFriendHandler::freshFriendInfo(const Json& entry) {
    // The whole entry is replaced, so parts missing from the new one are lost, unlike in
    // action_ack. A player not in the list is not added, and no event is sent.
    if (Json* held = findFriend(playerIdOf(entry))) *held = entry;
}

void kqFriendHandler::delFriend(const Json& playerId) {
    if (removePlayer(list("FriendsListInfo", "FriendsList"), playerId)) sendGameEvent(kqGameEvent::Event_Friend_Del);
}

void kqFriendHandler::friendApply_agree(const Json& record) {
    const Json& entry = kqRecord::at(record, "FriendsInfo");
    const Json& name = kqRecord::at(entry, {"PlayerInfo", "RoleName"});
    kqScreens::show(kqBubbleInfo{getStringTable(400101) + (name.is_string() ? name.get<std::string>() : std::string()) +
                      getStringTable(400102)});
    // The bubble has been shown by now, with an empty name if need be; without a usable entry both
    // lists stay untouched.
    if (!entry.is_object()) return;
    if (Json* friendsList = list("FriendsListInfo", "FriendsList")) friendsList->push_back(entry);
    // The event depends on the application alone: a friend who joins without a listed application
    // raises none.
    if (removePlayer(list("FriendsApplyListInfo", "FriendsApplyList"), playerIdOf(entry)))
        sendGameEvent(kqGameEvent::Event_Friend_Apply);
}

void kqFriendHandler::friendApply_refuse(const Json& playerId) {
    if (removePlayer(list("FriendsApplyListInfo", "FriendsApplyList"), playerId)) sendGameEvent(kqGameEvent::Event_Friend_Apply);
}

void kqFriendHandler::refuseAllreq() {
    // Sends no event, unlike the refusal of a single player, so a view showing the list has to be
    // refreshed by other means.
    if (Json* applies = list("FriendsApplyListInfo", "FriendsApplyList")) *applies = Json::array();
}

void kqFriendHandler::action_ack(const Json& record) {
    if (!m_friendsInfo.is_object() || !record.is_object()) return;
    if (const Json& base = kqRecord::at(record, "FriendsBaseInfo"); base.is_object()) m_friendsInfo["FriendsBaseInfo"] = base;
    const Json& entry = kqRecord::at(record, "FriendsInfo");
    // Looked up after FriendsBaseInfo is written, since ordered_json keeps its members in a vector
    // and adding a key may move the others.
    Json* match = findFriend(playerIdOf(entry));
    if (!match) return;
    if (!match->is_object()) *match = Json::object();
    // A part missing from the answer leaves the held one as it was.
    if (const Json& data = kqRecord::at(entry, "FriendsData"); !data.is_null()) (*match)["FriendsData"] = data;
    if (const Json& info = kqRecord::at(entry, "PlayerInfo"); info.is_object()) (*match)["PlayerInfo"] = info;
    // The action's cost, as the server counts it: replaced, never listed.
    if (const Json& wealth = kqRecord::at(record, "Wealth"); wealth.is_object() && g_Self && g_Self->kWealthHandler)
        g_Self->kWealthHandler->updateWealth(wealth);
    else
        sendGameEvent(kqGameEvent::Event_Update_Wealth);
    // Reached only for a listed friend, after the entry has its new data and the wealth has been
    // handed on.
    sendGameEvent(kqGameEvent::Event_Friend_ActionAck);
}

void kqFriendHandler::friendsState_refresh(const Json& msg) {
    if (!m_friendsInfo.is_object()) return;
    kqRecord::forEach(kqRecord::at(msg, "OnlineStateList"), [&](const Json& state) {
        Json* f = findFriend(kqRecord::at(state, "PlayerId"));
        if (f && f->is_object() && (*f)["PlayerInfo"].is_object()) (*f)["PlayerInfo"]["Online"] = kqRecord::at(state, "Online");
    });
    // Sent once after the whole list, even when no state matched a friend.
    sendGameEvent(kqGameEvent::Event_Friend_StateRefresh);
}

// ---- look-ups -------------------------------------------------------------------------------

double kqFriendHandler::getFriendOnlineState(const Json& playerId) const {
    const Json* f = findFriend(playerId);
    return f ? kqRecord::number(kqRecord::at(*f, "PlayerInfo"), "Online") : 0;
}

// The result points into the held record. It is null both for a player who is no friend and for a
// friend without FriendsData.
const Json* kqFriendHandler::getIntimacyInfoByPlayerid(const Json& playerId) const {
    const Json* f = findFriend(playerId);
    const Json* data = f ? &kqRecord::at(*f, "FriendsData") : nullptr;
    return data && !data->is_null() ? data : nullptr;
}

const Json* kqFriendHandler::getPlayerInfoByPlayerid(const Json& playerId) const {
    const Json* f = findFriend(playerId);
    const Json* info = f ? &kqRecord::at(*f, "PlayerInfo") : nullptr;
    return info && info->is_object() ? info : nullptr;
}

bool kqFriendHandler::isFriend(const Json& playerId) const { return findFriend(playerId) != nullptr; }

std::optional<double> kqFriendHandler::getMaxIntimacyByLv(int level) const {
    return configNumber(configEntry("friendsLevel", "level", level), "friendly");
}

std::string kqFriendHandler::getActionDesbyActionType(int actionType) const {
    const Json* entry = configEntry("friendsAction", "actionType", actionType);
    // The conditional yields a temporary, which the const reference keeps alive until the function
    // returns.
    const Json& text = entry ? kqRecord::at(*entry, "action_des") : Json();
    return text.is_string() ? text.get<std::string>() : std::string();
}

std::optional<double> kqFriendHandler::getDiamondByAction(int actionType) const {
    return configNumber(configEntry("friendsAction", "actionType", actionType), "needDiamond");
}

void kqFriendHandler::setIntimacyTexture(engine::Sprite* sprite, int level) {
    if (!sprite) return;
    // The sheet is loaded before its frame is looked up by name in the cache; level 3 asks for
    // "friends3.png".
    engine::SpriteSheet::load(kIntimacySheet);
    engine::SpriteFrame* frame =
        engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName("friends" + std::to_string(level) + ".png");
    if (frame) sprite->setSpriteFrame(frame);
}
