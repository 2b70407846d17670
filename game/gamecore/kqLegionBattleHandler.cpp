/*
 * Leads the player into the legion battle and keeps the three teams used there. The open methods
 * just send requests; the state answer reaches updateLegionFightStateInfo, which stores it and
 * picks a bubble, the matching request or the sign-up window. Teams are loaded on entering the
 * game and written back to the settings store whenever the server replaces them or they are reset.
 */
#include "game/gamecore/kqLegionBattleHandler.hpp"

#include <cmath>
#include <string>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUiPresenter.hpp"

using kqRecord::Json;

std::function<void()> kqLegionBattleHandler::sendStateRequest;
std::function<void()> kqLegionBattleHandler::sendMatchingLegionRequest;

namespace {

// Gives 0 when the configuration is not loaded, so callers need no check of their own.
int battleCfg(const char* key) {
    const Json* cfg = g_DataConfig && g_DataConfig->m_kLegionBattleCfg ? g_DataConfig->m_kLegionBattleCfg.get() : nullptr;
    return cfg ? static_cast<int>(kqRecord::number(*cfg, key)) : 0;
}

}  // namespace

std::string kqLegionBattleHandler::teamKey(int team) { return "legionBattleTeam" + std::to_string(team); }

std::string kqLegionBattleHandler::weekdayLabel(int day) { return day < 7 ? "T" + std::to_string(day + 1) : "CN"; }

// A start of day 1 at 8 and an end of day 3 at 20 give string 400122 followed by "T2 8:00-T4
// 20:00)". The code adds just the closing bracket; an opening one has to come from the string.
std::string kqLegionBattleHandler::applyPeriodText() {
    return getStringTable(400122) + weekdayLabel(battleCfg("applyStartweek")) + " " +
           std::to_string(battleCfg("applyStarttime")) + ":00-" + weekdayLabel(battleCfg("applyEndweek")) + " " +
           std::to_string(battleCfg("applyEndTime")) + ":00)";
}

void kqLegionBattleHandler::init() {
    LegionFightStateInfo = nullptr;
    // Cleared in memory without a save, so the stored teams survive and onAfterEnterGame can load
    // them again.
    for (kqLineup& l : fightFormations) l.clear();
    formationsMade = false;
    fightSetteam = legionFight_req = legionSign_req = bReqPlayer = false;
}

void kqLegionBattleHandler::onAfterEnterGame() {
    for (int team = 1; team <= 3; ++team) fightFormation(team).load(teamKey(team));
    formationsMade = true;
}

void kqLegionBattleHandler::openLegionBattle() {
    if (sendStateRequest) sendStateRequest();
}

void kqLegionBattleHandler::openLegionBattleFight() {
    if (sendMatchingLegionRequest) sendMatchingLegionRequest();
}

void kqLegionBattleHandler::updateLegionFightStateInfo(const Json& info) {
    LegionFightStateInfo = info;
    if (!info.is_object()) return;
    const int state = static_cast<int>(kqRecord::number(info, "State"));
    const int applied = static_cast<int>(kqRecord::number(kqRecord::at(info, "LegionFightSelf"), "SelfApplyState"));
    if ((state == 1 || state == 2) && applied == 0) {
        kqUi().bubbleInfo(applyPeriodText());
        return;
    }
    // State 2 gets here just for a legion that has applied, since the check above has already
    // turned the others away.
    if (state == 2) {
        openLegionBattleFight();
        return;
    }
    const double now = (g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0) - TIME_DELT;
    // Both ends count as inside: with a start of 100 and an end of 200, the times 100 and 200 open
    // the window and 201 shows the bubble.
    if (now < kqRecord::number(info, "StartApplyTime") || now > kqRecord::number(info, "EndFightTime"))
        kqUi().bubbleInfo(getStringTable(500003));
    else
        kqUi().showFeatureWnd(kqFeatureWnd::LegionBattleSign);
}

void kqLegionBattleHandler::setSelfApplyState(int state) {
    // Writing into a null state would turn it into an object holding nothing but this field, which
    // would then pass for a received state.
    if (!LegionFightStateInfo.is_object()) return;
    LegionFightStateInfo["LegionFightSelf"]["SelfApplyState"] = state;
}

void kqLegionBattleHandler::updateselfLegionInfo(const Json& self) {
    if (LegionFightStateInfo.is_object()) LegionFightStateInfo["LegionFightSelf"] = self;
}

void kqLegionBattleHandler::updateLegionBattleFormation(const Json& answer) {
    kqRecord::forEach(kqRecord::at(answer, {"LegionFormation", "FormationList"}), [&](const Json& entry) {
        const int type = static_cast<int>(kqRecord::number(entry, "FormationType"));
        // fightFormation indexes with type - 1 and does no check itself, so a type of 0 or 4 would
        // reach outside the three-element array.
        if (type < ELegionFormationType::FormationType1 || type > ELegionFormationType::FormationType3) return;
        kqLineup& team = fightFormation(type);
        team.setLayOut(kqRecord::at(entry, "LayOut"));
        team.save(teamKey(type));
    });
}

void kqLegionBattleHandler::resetLegionBattleTeam() {
    for (int team = 1; team <= 3; ++team) {
        fightFormation(team).clear();
        fightFormation(team).save(teamKey(team));
    }
}
