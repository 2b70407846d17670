#pragma once
// The stand-in server's answers to the player's growth requests: heroes, the city and its
// sciences, equipment and god equipment, the bag, shops, the tavern and gold touch. Each
// family answers the requests it knows from the enter-game record `game` (and changes it), and
// refuses with an error code what the record does not hold or cannot pay; nothing for a
// message it does not know. The numbers of the stand-in's own rules (prices, gains) are
// written beside each answer: the server does not read the client's data tables, only, for the
// city's upgrades and sciences, the game's shipped table files themselves.
#include <optional>

#include "server/kqServerHoldings.hpp"

namespace kqserver {

std::optional<FeatureAnswer> answerHeroRequest(Json& game, int msgId, const Json& msg);
// The training rooms' count-downs (LeftTm) as of now; a training that has no end yet (as a
// fixture writes one: LeftTm only) ends LeftTm seconds from now. The stand-in calls it when it
// takes a fixture and at each entering.
void settleTrainRooms(Json& game);
std::optional<FeatureAnswer> answerCityRequest(Json& game, int msgId, const Json& msg);
// The building count-downs as of now (entering the game reads them so): an upgrade whose time
// has run out is done. Nothing for a record without buildings.
void settleBuildings(Json& game);
// The levy counters (Wealth's GoldTm and FoodTm, seconds gathered) as of `now`, in utcNow()
// seconds: each grows by the seconds since they were last settled, up to its cap of
// BaseResInfo (MaxGold, MaxFood), as the client counts them between answers. The fixture's
// Session keeps when they were (LevyTime); the first call only starts the count.
void settleLevies(Json& fixture, long long now);
// Gives every running upgrade that has no end yet (as a fixture writes one: LeftTime only) its
// end, LeftTime seconds from now; the stand-in calls it when it takes a fixture.
void startBuildingCountDowns(Json& game);
std::optional<FeatureAnswer> answerEquipRequest(Json& game, int msgId, const Json& msg);
// Winning the last stage of campaign chapter `forceId` brings the god equipment whose row of
// the god-equipment table names that chapter (mapId): each one the record does not hold yet
// joins GodEquipsInfo at level 1 and the row's first grade, with no part fitted. Whether one
// joined.
bool grantChapterGodEquip(Json& game, long long forceId);
// The battle record of the treasure `templateId` the record holds, as a battle's SelfGodEquip:
// its attributes, no energy yet, and the skills its grade has opened (the table's skill of each
// grade up to its own, 0 beyond). Nothing for a treasure the record does not hold.
std::optional<Json> treasureBattleRecord(Json& game, long long templateId);
std::optional<FeatureAnswer> answerBagRequest(Json& game, int msgId, const Json& msg);
std::optional<FeatureAnswer> answerShopRequest(Json& game, int msgId, const Json& msg);
// The shops' records as the role stands, when the stand-in takes a fixture: a stage cannot
// know the clock it is served at, so the tavern's featured hero gives how long it stays on
// offer ("EndsIn", seconds), which becomes its end (EndTime) from now; and gold touch's counts
// left today are what the VIP level allows (config/vip.csv) less those made today.
void startShopRecords(Json& game);
// Purchase orders (CreateOrder_Req).
// The goods of the game's VIP shop (config/vipShop.json) with that goodsId, or nullptr.
const Json* vipShopGoods(long long goodsId);
std::optional<FeatureAnswer> answerOrderRequest(Json& game, int msgId, const Json& msg);

// The families in turn.
std::optional<FeatureAnswer> answerFeatureRequest(Json& game, int msgId, const Json& msg);

}  // namespace kqserver
