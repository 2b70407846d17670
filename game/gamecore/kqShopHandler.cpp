/*
 * Keeps the latest goods record and refresh time per shop type, and sends the update event only
 * once both are stored, so a listener calling getShop finds the new goods.
 */
#include "game/gamecore/kqShopHandler.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"

void kqShopHandler::updateShopList(const Json& shopInfo) {
    if (!shopInfo.is_object()) return;
    // ShopInfo holds just the last record of whichever shop came, while shops keeps one per type.
    if (g_GameData) {
        if (!g_GameData->is_object()) *g_GameData = Json::object();
        (*g_GameData)["ShopInfo"] = shopInfo;
    }
    const int shopType = static_cast<int>(kqRecord::number(shopInfo, "ShopType"));
    shops[shopType] = shopInfo;
    const double now = g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0;
    refreshTimes[shopType] = kqUtil::SprintfHHMMSS(now);
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_UpdateShopList);
}

// The pointer looks into the map: a later update of the same shop changes what it shows, and
// init() leaves it dangling.
const kqShopHandler::Json* kqShopHandler::getShop(int shopType) const {
    auto it = shops.find(shopType);
    return it == shops.end() ? nullptr : &it->second;
}
