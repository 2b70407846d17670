#pragma once
// The wealth handler of the player object (g_Self->kWealthHandler): the player's currencies,
// held in the game data as BaseInfo.Wealth.
#include <nlohmann/json_fwd.hpp>

class kqWealthHandler {
public:
    virtual ~kqWealthHandler() = default;

    // Replaces the held wealth with `wealth` and sends Event_Update_Wealth; nothing unless it
    // is a record. With a bubble prefix or collect, each currency that grew (in the order
    // diamonds, nightmare coins, gold, food, stamina, expedition coins, rank coins, soul,
    // equipment coins, legion coins) is named: the prefix and the gains go into a bubble, or
    // without a prefix, with collect, each gain becomes an award-get entry. Stamina counts
    // only when staminaPoints is given (above 0), as that many points.
    void updateWealth(const nlohmann::ordered_json& wealth, const char* bubblePrefix = nullptr, bool collect = false,
                      int staminaPoints = 0);
};
