#pragma once
// The legion-battle handler of the player object (g_Self->kLegionBattleHandler): the state of
// the legion battle as the server last told it, the three teams the player fights it with
// (kept in the settings store, so that they outlast the session), and the flags by which the
// legion battle windows tell the answers where to lead.
#include <array>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"
#include "game/gamecore/kqLineup.hpp"

// The three teams as the server numbers them.
namespace ELegionFormationType {
inline constexpr int FormationType1 = 1, FormationType2 = 2, FormationType3 = 3;
}

class kqLegionBattleHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    // The settings key of team 1 to 3.
    static std::string teamKey(int team);
    // "T2".."T7" for 1 to 6, "CN" for 7 (the week as the application period shows it).
    static std::string weekdayLabel(int day);
    // The application-period line of the legion battle configuration.
    static std::string applyPeriodText();

    void init() override;
    // The teams are read from the settings store.
    void onAfterEnterGame() override;

    // Sends the state request; the answer opens by state.
    void openLegionBattle();
    // Sends the matched-legions request.
    void openLegionBattleFight();
    // Holds the state and leads by it: the application-period bubble for a legion not signed
    // up while applications are closed or the fight runs, the matched legions in the fight
    // phase, else the sign-up window within the battle's days (bubble 500003 outside them).
    void updateLegionFightStateInfo(const Json& info);
    void setSelfApplyState(int state);
    void updateselfLegionInfo(const Json& self);
    // The server's teams replace the three lineups, each saved.
    void updateLegionBattleFormation(const Json& answer);
    // Empties the three lineups and saves them.
    void resetLegionBattleTeam();

    // Team 1 to 3.
    kqLineup& fightFormation(int team) { return fightFormations[team - 1]; }
    // All three exist once the game is entered.
    bool hasFightFormations() const { return formationsMade; }

    Json LegionFightStateInfo;  // null before the first state answer
    std::array<kqLineup, 3> fightFormations{};
    bool fightSetteam = false;
    bool legionFight_req = false;
    bool legionSign_req = false;
    bool bReqPlayer = false;

    // How the handler sends its two requests (the legion battle family's builders).
    static std::function<void()> sendStateRequest;
    static std::function<void()> sendMatchingLegionRequest;

private:
    bool formationsMade = false;
};
