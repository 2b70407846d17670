#pragma once
// The shop handler of the player object (g_Self->kShopHandler): the goods of each shop as the
// server last sent them, and the heroes the purchase under way will reveal.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqShopHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    void init() override {
        shops.clear();
        refreshTimes.clear();
    }

    // Stores the record as ShopInfo of the game data and under its ShopType, notes the server
    // time of day ("HH:MM:SS") as that shop's last refresh; Event_UpdateShopList. Nothing for
    // a value that is no record.
    void updateShopList(const Json& shopInfo);
    // The goods of a shop as last stored, or nullptr.
    const Json* getShop(int shopType) const;

    std::map<int, Json> shops;
    std::map<int, std::string> refreshTimes;
    // Set by the buy confirmation before every purchase: [{TemplateId, Star}] when the goods
    // are a hero, else empty. Not reset by init, as the confirmation sets it anew each time.
    Json heroList = Json::array();
};
