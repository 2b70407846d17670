#pragma once
// The wealth handler of the player object (g_Self->kWealthHandler): the player's currencies
// between server answers. It stores every Wealth record an answer brings (BaseInfo.Wealth of
// the game data), turns the rise of each currency into award-get entries or a gain bubble,
// regenerates stamina (Junling) on the client and advances the two levy counters of the main
// city and the farm once a second. Every Wealth of an answer overwrites what it computed.
//
// Stamina is held in regeneration seconds: one point is ONE_JUNLING_TIME (360) units, so a
// value that is no multiple of 360 holds a partly regenerated point. Its cap is MaxJunling of
// BaseInfo.BaseResInfo, in the same units; the levy counters GoldTm and FoodTm are capped by
// MaxGold and MaxFood.
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqHandler.hpp"

inline constexpr const char* WEALTH_ICON_DIAMOND = "image/common/diamond.png";
inline constexpr const char* WEALTH_ICON_GOLD = "image/common/money_gold.png";
inline constexpr const char* WEALTH_ICON_FOOD = "image/common/money_food.png";
inline constexpr const char* WEALTH_ICON_ORDER = "image/common/money_orders.png";

class kqWealthHandler : public kqHandler {
public:
    // --- lifecycle ------------------------------------------------------------------------
    // nextJunLingNeed 0, levyUpdateTime now.
    void init() override;
    // Each frame of the main state: the stamina tick, then the levy step.
    void update(double dt) override;
    // Stores the enter-game Wealth. The next stamina point is timed against the enter-game
    // server time, which the server clock takes later in the same step: the point the
    // server had partly regenerated completes on time instead of arriving at once.
    void onAfterEnterGame() override;

    // --- storing ----------------------------------------------------------------------------
    // Stores a new Wealth record; nothing unless it is a table. With a prefix or collect, each
    // currency that rose, in the order diamonds, nightmare coins, gold, food, stamina,
    // expedition coins, rank coins, souls, equipment coins, legion coins, is named: with a
    // prefix, a bubble shows the prefix and the gains ("<gain><name>" each); without one and
    // with collect, each gain becomes an award-get entry. Stamina counts only when it rose and
    // junlingPoints (whole points the answer gave) is above 0, and then as that many points.
    // Then times the next stamina point and sends Event_Update_Wealth.
    void updateWealth(const nlohmann::ordered_json& wealth, const char* prefix = nullptr, bool collect = false,
                      int junlingPoints = 0);
    // Appends {awardType, -1, count} to the player object's award-get list.
    void insertAwardList(int awardType, double count);

    // --- questions --------------------------------------------------------------------------
    // The amount held of a currency award type and its name; (0, "") for any other type.
    // Stamina is given in points, not rounded.
    static std::pair<double, std::string> getWealthMoneyByType(int awardType);
    // Seconds until the next stamina point; -1 at or above the cap.
    double getNextJunlingNeedTime() const;
    // The main city's and the farm's levy counters have reached their caps.
    bool isSilverFull() const;
    bool isFoodFull() const;
    // Every amount is enough here: the server refuses what cannot be paid.
    bool hasEnoughTili(double amount) const { return true; }

private:
    void updateJunling();
    void updateLevy();

    // The server time at which the next stamina point is due.
    double m_nextJunLingNeed = 0;
    // The local time (os_timenow) of the last levy step.
    double m_levyUpdateTime = 0;
};
