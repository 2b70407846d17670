/*
 * Keeps the last goods list received for each shop kind with its arrival time, and answers lookups
 * and refresh questions from them. updateShopList fills both maps under the same shop kind and
 * then sends the event. The refresh tests compare the arrival time or the present server time with
 * the times configured for the kind. The getters returning pointers point into the held lists, so
 * their results are for immediate use.
 */
#include "game/gamecore/shop/kqShopHandler.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"

#include <vector>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "protocol/ERequestTypes.hpp"

namespace {

using Json = kqShopHandler::Json;

// The day's refresh times of a shop kind, as the common configuration writes them.
std::vector<std::string> shopRefreshTimes(int shopType) {
    // Shop kinds are keyed by their number as text, so kind 3 is looked up as "3". An unloaded
    // configuration counts as no refresh times.
    if (!kqTables::json<kqCommonCfg>()) return {};
    const Json& shop = kqRecord::at(kqRecord::at(*kqTables::json<kqCommonCfg>(), "shops"), std::to_string(shopType));
    return kqRecord::textList(kqRecord::at(shop, "dailyRefreshTime"));
}

}  // namespace

void kqShopHandler::init() {
    // With the arrival times gone, needRefreshShop is true for a kind until its list is stored
    // again.
    m_shopTypeList.clear();
    m_shopLastRefresh.clear();
    m_heroList = Json::array();
}

void kqShopHandler::updateShopList(const Json& shopInfo) {
    if (!shopInfo.is_object()) return;
    // ShopInfo holds just the list that came last, whatever its kind; the map below keeps one list
    // per kind.
    if (g_GameData) {
        if (!g_GameData->is_object()) *g_GameData = Json::object();
        (*g_GameData)["ShopInfo"] = shopInfo;
    }
    const int shopType = kqUtil::wholeNumber<int>(kqRecord::number(shopInfo, "ShopType"));
    m_shopTypeList[shopType] = shopInfo;
    m_shopLastRefresh[shopType] = currentServerTime();
    // Sent last, so a listener that calls getShopData or needRefreshShop already sees the new list
    // and its arrival time.
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_UpdateShopList);
}

const Json* kqShopHandler::getShopData(int shopType) const {
    auto it = m_shopTypeList.find(shopType);
    // Points into the map. Storing another kind leaves it valid, but a new list for this kind
    // changes what it points to, and init ends it.
    return it == m_shopTypeList.end() ? nullptr : &it->second;
}

bool kqShopHandler::needRefreshShop(int shopType) const {
    auto stored = m_shopLastRefresh.find(shopType);
    if (stored == m_shopLastRefresh.end()) return true;
    // With refresh times 09:00 and 21:00, a list that arrived at 20:00 is due once 21:00 has
    // passed, and one from 21:30 only after 09:00 the next day.
    return kqUtil::isRefreshDue(shopRefreshTimes(shopType), stored->second, currentServerTime());
}

std::pair<std::string, double> kqShopHandler::getNextRefreshTime(int shopType) const {
    const std::optional<kqUtil::NextRefresh> next = kqUtil::getNextRefreshTime(shopRefreshTimes(shopType), currentServerTime());
    if (!next) return {"", 0};
    return {next->time, next->seconds};
}

Json kqShopHandler::getShopListItem(int shopType) const {
    const Json* shop = getShopData(shopType);
    // The goods are copied, so a caller may sort or change the result without touching the held
    // list.
    Json items = Json::array();
    if (shop) kqRecord::forEach(kqRecord::at(*shop, "ShopItemList"), [&](const Json& item) { items.push_back(item); });
    return items;
}

const Json* kqShopHandler::getShopItemByShopIndex(int shopType, int shopIndex) const {
    const Json* shop = getShopData(shopType);
    return shop ? kqRecord::entryWith(kqRecord::at(*shop, "ShopItemList"), "ShopIndex", shopIndex) : nullptr;
}

const Json* kqShopHandler::getShopItemByTemplateId(int shopType, int templateId) const {
    const Json* shop = getShopData(shopType);
    return shop ? kqRecord::entryWith(kqRecord::at(*shop, "ShopItemList"), "TemplateId", templateId) : nullptr;
}

bool kqShopHandler::markSoldOut(int shopType, int shopIndex) {
    auto it = m_shopTypeList.find(shopType);
    if (it == m_shopTypeList.end()) return false;
    // Indexing adds a null entry when the list is missing, which the array test then turns into
    // false.
    Json& list = it->second["ShopItemList"];
    if (!list.is_array()) return false;
    for (Json& good : list)
        if (good.is_object() && kqRecord::intNumber(good, "ShopIndex") == shopIndex) {
            // Changes the held list only. ShopInfo in the game data is a separate copy and keeps
            // its old state.
            good["SaleState"] = EShopItemState::EShopItemState_Saleout;
            return true;
        }
    return false;
}

std::string kqShopHandler::shopLastRefreshTime(int shopType) const {
    auto stored = m_shopLastRefresh.find(shopType);
    return stored == m_shopLastRefresh.end() ? std::string() : kqUtil::SprintfHHMMSS(stored->second);
}
