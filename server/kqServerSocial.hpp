#pragma once
// The stand-in server's answers to the social and welfare requests: friends (with the duel
// against a friend's lineup), rank lists and mail, the welfare awards and games of chance,
// the timed activities, activeness, main and bounty tasks, VIP gifts and the payment
// confirmation. Each family answers from its own part of the fixture (the members "Friends",
// "Ranks", "Mails", "Welfare", "Activities", "Tasks" and "Vip" beside "EnterGame") and from
// the player's state in "EnterGame", which it changes; what its part does not hold, or the
// player cannot pay or has taken already, is refused with an error code.
//
// The fixture's "Session" holds what the server learnt of the player's session: the login
// ticket of the admitted enter-game request ("LoginTicket"), which signs the purchase
// orders and the duel's result ticket, and the token type it entered with ("TokenType"),
// the channel whose payments the orders wait for.
#include <map>
#include <optional>
#include <string>

#include "server/kqServerClock.hpp"
#include "server/kqServerHoldings.hpp"

namespace kqserver {

std::optional<FeatureAnswer> answerFriendRequest(Json& fixture, int msgId, const Json& msg);
std::optional<FeatureAnswer> answerRankMailRequest(Json& fixture, int msgId, const Json& msg);
std::optional<FeatureAnswer> answerWelfareRequest(Json& fixture, int msgId, const Json& msg);
// The welfare records of the enter-game answer and of the daily refresh, in the client's form,
// from the fixture's "Welfare" that the welfare answers keep.
void putWelfareRecords(Json& fixture, Json& answer);
// The wish wheel's record of the enter-game answer alone (SlotMachineInfo: its eight slots, its
// prices, and its run and show windows about the stand-in's clock now) and its ranking
// (WishTurnRankListInfo); nothing while the fixture holds no wheel.
void putSlotMachineInfo(Json& fixture, Json& answer);
// The daily tasks' and the bounty tasks' records as the task answers keep them.
void putTaskRecords(Json& fixture, Json& answer);
std::optional<FeatureAnswer> answerActivityRequest(Json& fixture, int msgId, const Json& msg);
// A timed activity's StartTime and EndTime about now (from a day ago to six days on), as every
// answer that carries its record gives them.
void stampActivityPeriod(Json& record);
std::optional<FeatureAnswer> answerTaskRequest(Json& fixture, int msgId, const Json& msg);
// The VIP gifts, the payment confirmation, and the check of a purchase order's Sign (an order
// whose Sign holds is answered by the order family).
std::optional<FeatureAnswer> answerVipRequest(Json& fixture, int msgId, const Json& msg);
// The notice of a payment made (the client's PayNtf).
inline constexpr int kPayNotice = 20;
// What the publisher's payment service answers a signed order form (of the role's own
// account): the order of `orderid` that the role's CreateOrder_Req left waiting is paid once,
// when the form's amount, totalfee and ext1 are that order's price and CallBackStr; its
// diamonds then wait for the confirmation. A refusal has a Vietnamese message.
struct PublisherPayment {
    enum State : int { kPaid = 0, kBadSign = 1, kUnknownOrder = 2, kPaidAlready = 3, kMismatch = 4 };
    int state = kPaid;
    std::string message;
};
PublisherPayment payPublisherOrder(Json& fixture, const std::map<std::string, std::string>& form);
// The VIP record the answers carry: the fixture's, with the growth paid so far and the next
// level's (CurVipTotalValue, NextVipTotalValue) and one gift of the VIP table a level, its
// awards, prices and state (1 on sale up to the VIP level, 2 bought, 0 above it).
Json vipInfoOf(Json& fixture);
// The double drops of the timed activities, their periods about now (the enter-game answer's
// DoubleDropInfo); null while none is held.
Json doubleDropInfoOf(Json& fixture);

// The world map and the legion (kqServerWorldLegion.cpp), the legion's own (kqServerLegion.cpp).
std::optional<FeatureAnswer> answerWorldLegionRequest(Json& fixture, int msgId, const Json& msg);
std::optional<FeatureAnswer> answerLegionRequest(Json& fixture, int msgId, const Json& msg);
// The name of the legion the player of that id is in, by the fixture's legions (the player's
// own and its members, the listed legions and theirs); "" for a player in none.
std::string legionNameOf(const Json& fixture, long long playerId);
// The player-information record (ArenaBaseInfo and FormationHeroInfo.HeroList) of the player of
// that id, as the player-information answer and every duel against him read it: the fixture's
// record where it holds one; the player's own from his role and his arena defence; any other
// player the fixture names (the players, the legions' members and applicants, the rankings, the
// friends) gets one made from what names him, with a team of his level. Null for an id no part
// of the fixture names (kqServerFriends.cpp).
Json playerInfoRecord(const Json& fixture, long long playerId);
// The one record of another player that his details and every answer naming him read: his
// profile in "Players"; for a player the fixture keeps none of, the arena's record of him, his
// arena card, or else the first record that names him. Null for an id nothing names.
Json playerRecordOf(const Json& fixture, long long playerId);
// The lineup ({FormationId, LayOut, Heroes}) another player fights a duel or guards a city with:
// the one the friends' records keep for him, else his player-information record's team.
std::optional<Json> duelLineup(const Json& fixture, long long playerId);
// The heroes of a lineup save's LayOut (TemplateId and FormationIndex of each), or nothing
// unless it is twelve whole numbers, each 0 or a hero the player owns, none twice
// (kqServerFormations.cpp).
std::optional<Json> savedLayoutHeroes(const Json& game, const Json& msg);

// The families in turn.
std::optional<FeatureAnswer> answerSocialRequest(Json& fixture, int msgId, const Json& msg);

// ---- what the families share ---------------------------------------------------------------
// The login ticket of the session ("" before an admitted enter-game request).
std::string loginTicket(const Json& fixture);
// Grants every award of the list ({AwardType, AwardId, AwardCount} records).
// An award list text of a shipped table ("[[6,3004001,1],[1,-1,50000]]") as award records;
// triples that are not three numbers are left out.
Json awardsOfText(const std::string& text);
void grantAwards(Json& game, const Json& awards, DataChange& change);
// A record's member as a record, or as a list, made one when it is none.
Json& part(Json& parent, const char* key);
Json& listPart(Json& parent, const char* key);
// The entry of a list whose member `key` equals the integer `value` (numbers or their text).
Json* entryWith(Json& list, const char* key, long long value);
// A success answer's RetData of the player's whole Wealth and the data change.
void putGains(FeatureAnswer& a, Json& game, const DataChange& change);
// A success answer with this RetData.
FeatureAnswer answerWith(Json retData);
// A record's integer member, or the fallback.
long long numberIn(const Json& record, const char* key, long long fallback = 0);
// A legion boss's award of config/legion/legion_boss.csv (column "combatAward", paid by every
// fight, or "passAward", by the kill) as {AwardType, AwardId, AwardCount} records; none for a
// boss the table lacks (kqServerLegion.cpp).
Json legionBossAwards(long long bossId, const char* column);
// Takes the entry (a pointer into the list) out of the list; nothing for another.
void eraseEntry(Json& list, const Json* entry);

}  // namespace kqserver
