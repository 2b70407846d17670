#pragma once
// The shop handler of the player object (g_Self->kShopHandler): the goods of each shop kind
// as the server last sent them and the moment each list arrived, the test whether one of the
// shop's daily refresh times (config game_common, shops.<kind>.dailyRefreshTime) has come
// since, the count-down to its next refresh, and the heroes the purchase under way reveals.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqShopHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    // No lists, no times, no heroes.
    void init() override;

    // Stores the record as ShopInfo of the game data and under its ShopType, notes the
    // server time as the moment that shop's list arrived; Event_UpdateShopList. Nothing for a
    // value that is no record.
    void updateShopList(const Json& shopInfo);
    // The list of a shop kind as last stored, or nullptr.
    const Json* getShopData(int shopType) const;
    // The list is to be asked for again: none was stored in this login, or one of the kind's
    // refresh times has come since it arrived (moments compare, so a list stored late in the
    // evening is due once the next morning's first refresh time has passed).
    bool needRefreshShop(int shopType) const;
    // The kind's next refresh time after the server clock's time of day (the day's first
    // when all have passed) and the seconds until it, counted to midnight for "24:00:00";
    // "" and 0 when the kind has no refresh times.
    std::pair<std::string, double> getNextRefreshTime(int shopType) const;
    // The goods of the held list; an empty list when none is held.
    Json getShopListItem(int shopType) const;
    // The goods of a ShopIndex or of a TemplateId in the held list; nullptr when none.
    const Json* getShopItemByShopIndex(int shopType, int shopIndex) const;
    const Json* getShopItemByTemplateId(int shopType, int templateId) const;

    // A purchase answered: the good of that ShopIndex in the held list is sold out; false when
    // the list holds no such good.
    bool markSoldOut(int shopType, int shopIndex);

    // The server time of day ("HH:MM:SS") at which a kind's list arrived; "" when none did.
    std::string shopLastRefreshTime(int shopType) const;

    // Set by the buy confirmation before every purchase: [{TemplateId, Star}] when the goods
    // are a hero, else empty; the buy answer reveals them.
    void setHeroList(const Json& heroes) { m_heroList = heroes; }
    const Json& heroList() const { return m_heroList; }

private:
    Json m_heroList = Json::array();
    std::map<int, Json> m_shopTypeList;
    // Per kind, the server time its list arrived.
    std::map<int, double> m_shopLastRefresh;
};
