#include "game/gamecore/kqWealthHandler.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamemain/GlobalVars.hpp"

using Json = nlohmann::ordered_json;

namespace {

struct Currency {
    const char* field;
    int awardType;
    int nameString;  // the currency's name in the string table
};

// In the order gains are named.
const Currency kCurrencies[] = {
    {"MoneyDiamond", EAwardType_Diamond, 400041},     {"MoneyNightmare", EAwardType_Nightmare, 400055},
    {"MoneyGold", EAwardType_Gold, 400043},           {"Food", EAwardType_Food, 400597},
    {"Junling", EAwardType_Junling, 400053},          {"YuanZhengMoney", EAwardType_YuanZhengMoney, 400047},
    {"RankMoney", EAwardType_Rank, 400049},           {"Soal", EAwardType_Soal, 400051},
    {"EquipMoney", EAwardType_EquipMoney, 400368},    {"LegionMoney", EAwardType_Legion, 400059},
};

long long numberIn(const Json& record, const char* field) {
    if (!record.is_object() || !record.contains(field) || !record[field].is_number()) return 0;
    return record[field].get<long long>();
}

}  // namespace

void kqWealthHandler::updateWealth(const Json& wealth, const char* bubblePrefix, bool collect, int staminaPoints) {
    if (!wealth.is_object()) return;
    Json held = Json::object();
    if (g_GameData && g_GameData->is_object() && g_GameData->contains("BaseInfo") && (*g_GameData)["BaseInfo"].is_object())
        held = (*g_GameData)["BaseInfo"].value("Wealth", Json::object());

    if (bubblePrefix || collect) {
        std::string text;
        for (const Currency& c : kCurrencies) {
            const bool stamina = c.awardType == EAwardType_Junling;
            if (stamina && staminaPoints <= 0) continue;
            const long long gain = stamina ? staminaPoints : numberIn(wealth, c.field) - numberIn(held, c.field);
            if (gain <= 0) continue;
            text += std::to_string(gain) + getStringTable(c.nameString);
            if (!bubblePrefix && collect && g_Self) g_Self->awardListGet.push_back({c.awardType, -1, gain});
        }
        if (bubblePrefix && !text.empty() && g_Bubble) g_Bubble->bubbleInfo(std::string(bubblePrefix) + text);
    }
    if (g_GameData && g_GameData->is_object()) (*g_GameData)["BaseInfo"]["Wealth"] = wealth;
    if (g_GameEventMgr) g_GameEventMgr->sendEvent("Event_Update_Wealth");
}
