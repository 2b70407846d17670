/*
 * Builds and compares the digests that go with a battle's start and its result. Record values are
 * turned into text by ticketText, joined in a fixed order together with the login session's
 * ticket, and hashed with MD5. checkedBattleInfo is the gate at the start: it hands out the battle
 * record only when its ticket matches, and otherwise logs and shows a bubble.
 */
#include "game/gamelogic/net/kqBattleExchange.hpp"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/net/kqLoginSession.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "native/kqGlobalUtil.hpp"

using Json = nlohmann::ordered_json;

namespace kqBattleExchange {

namespace {

// "The battle cannot start": a ready answer whose start ticket fails.
constexpr int kBattleRefusedText = 600901;

// A null record, a record that is no object and a missing key all give null, so lookups can be
// chained without checks between them. The result points into the record and lives no longer than
// it.
const Json* member(const Json* record, const char* key) {
    if (!record || !record->is_object()) return nullptr;
    auto it = record->find(key);
    return it == record->end() ? nullptr : &*it;
}

// The extra values of a battle hero that the start ticket runs over, in its order.
constexpr const char* kTicketSkillLevels[] = {"Skill0Level", "Skill1Level", "Skill2Level",
                                              "Skill3Level", "Skill4Level", "Skill5Level"};
// The values are joined with nothing between them, so moving, adding or dropping a key changes the
// digest.
constexpr const char* kTicketExtraValues[] = {"HP",      "PhysicAttack", "PhysicDefend", "MagicAttack",
                                              "MagicDefend", "Violent",  "Tough",        "Hit",
                                              "Dodge",   "Resist",       "ResistPercent", "MagicResistPercent"};

// Each hero adds 18 values. Skill levels 1 and 1, an HP of 500 and nothing else give "110000",
// then "500", then eleven times "0".
std::string sideText(const Json* side) {
    std::string text;
    const Json* waves = member(side, "FightSideList");
    const Json* waveCount = member(side, "FightSideListLen");
    if (!waves || !waves->is_array() || !waveCount || !waveCount->is_number()) return text;
    const int waveLen = kqRecord::whole(*waveCount);
    // The smaller of the counted length and the array size wins: a length of 2 with three waves
    // reads two.
    for (int w = 0; w < waveLen && w < static_cast<int>(waves->size()); ++w) {
        const Json& wave = (*waves)[static_cast<size_t>(w)];
        const Json* heroes = member(&wave, "BattleHeroList");
        const Json* heroCount = member(&wave, "BattleHeroListLen");
        if (!heroes || !heroes->is_array() || !heroCount || !heroCount->is_number()) continue;
        const int heroLen = kqRecord::whole(*heroCount);
        for (int h = 0; h < heroLen && h < static_cast<int>(heroes->size()); ++h) {
            const Json& hero = (*heroes)[static_cast<size_t>(h)];
            // An entry that is no object adds nothing, whereas a hero without its attribute
            // records still adds 18 zeros.
            if (!hero.is_object()) continue;
            const Json* main = member(&hero, "HeroMainAttrInfo");
            const Json* extra = member(&hero, "HeroExtraAttrInfo");
            for (const char* key : kTicketSkillLevels) text += ticketText(member(main, key));
            for (const char* key : kTicketExtraValues) text += ticketText(member(extra, key));
        }
    }
    return text;
}

std::string md5(const std::string& text) { return kqGlobalUtil::getMd5(text, false); }

}  // namespace

std::string ticketText(TicketValue value) {
    if (!value || value->is_null()) return "0";
    if (value->is_string()) return value->get<std::string>();
    if (value->is_boolean()) return value->get<bool>() ? "1" : "0";
    // Integers are handled before the general number case, whose 14 digits would turn
    // 123456789012345678 into "1.2345678901235e+17".
    if (value->is_number_integer()) return std::to_string(value->get<long long>());
    if (value->is_number()) {
        char text[40];
        // Trailing zeros are dropped, so 3.0 becomes "3" and 12.5 stays "12.5".
        std::snprintf(text, sizeof text, "%.14g", value->get<double>());
        return text;
    }
    return "0";
}

int selectedGodEquipId() {
    return g_Self && g_Self->kGodEquipHandler ? g_Self->kGodEquipHandler->curGodEquipId() : 0;
}

const Json* checkedBattleInfo(const Json& retData, const char* mode) {
    const Json* info = member(&retData, "BattleInfo");
    // A missing BattleInfo fails the check as well, so a returned pointer is never null on this
    // path. It points into retData, which has to outlive its use.
    if (checkStartCombatTicket(info)) return info;
    echo(std::string(mode) + ": the start ticket does not match; no battle");
    if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kBattleRefusedText));
    return nullptr;
}

std::string getCombatCheckTicket(TicketValue result, TicketValue energy, TicketValue seed, TicketValue levelId,
                                 TicketValue playerId) {
    // Result 1, no energy, seed 7, level 12 and player 9 give
    // "Result:1;Energy:0;RandomSeed:7;LevelId:12;PlayerId:9;Ticket:" followed by the session's
    // ticket.
    const std::string text = "Result:" + ticketText(result) + ";Energy:" + ticketText(energy) +
                             ";RandomSeed:" + ticketText(seed) + ";LevelId:" + ticketText(levelId) +
                             ";PlayerId:" + ticketText(playerId) + ";Ticket:" + kqLoginSession::ticket();
    return md5(text);
}

bool checkStartCombatTicket(const Json* battleInfo) {
    if (!battleInfo || !battleInfo->is_object()) return false;
    const Json* ticket = member(battleInfo, "Ticket");
    if (!ticket || !ticket->is_string()) return false;
    const std::string seed = ticketText(member(battleInfo, "RandomSeed"));
    if (md5(seed) == ticket->get<std::string>()) return true;
    // The order is fixed: session ticket, enemy side, own side, seed. A side without a wave list
    // adds an empty text, and a missing seed counts as "0".
    const std::string text = kqLoginSession::ticket() + sideText(member(battleInfo, "EnemyHeroList")) +
                             sideText(member(battleInfo, "SelfHeroList")) + seed;
    return md5(text) == ticket->get<std::string>();
}

}  // namespace kqBattleExchange
