/*
 * Holds what the server last said about the legion battle and turns each answer into a window, a
 * bubble or another request. Opening the battle sends the state request; its answer enters
 * updateLegionFightStateInfo, which may send the matching request, whose answer goes to
 * updateLegionFightList. The three lineups are made in onAfterEnterGame and dropped by init, so
 * the team methods must cope with their absence. The setters and settleMemberFight edit the held
 * state in place and show nothing.
 */
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"

#include <string>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamecore/legion/kqLegionScreens.hpp"

using kqRecord::Json;

// Both hooks are static, so init leaves them set. Calling an empty std::function throws, which is
// why the open methods test them first.
std::function<void()> kqLegionBattleHandler::sendStateRequest;
std::function<void()> kqLegionBattleHandler::sendMatchingLegionRequest;

namespace {

int battleCfg(const char* key) {
    const Json* cfg = kqTables::json<kqLegionBattleCfg>();
    return cfg ? kqUtil::wholeNumber<int>(kqRecord::number(*cfg, key)) : 0;
}

// A missing team still adds kSlotCount zeros, so the second team's slots start at the same index
// whether or not the first team exists.
void appendTeamSlots(std::vector<int>& out, const kqBaseFormation* team) {
    if (team)
        out.insert(out.end(), team->slots.begin(), team->slots.end());
    else
        out.insert(out.end(), kqBaseFormation::kSlotCount, 0);
}

}  // namespace

std::string kqLegionBattleHandler::weekdayLabel(int day) { return day < 7 ? "T" + std::to_string(day + 1) : "CN"; }

std::string kqLegionBattleHandler::applyPeriodText() {
    return getStringTable(400122) + weekdayLabel(battleCfg("applyStartweek")) + " " +
           std::to_string(battleCfg("applyStarttime")) + ":00-" + weekdayLabel(battleCfg("applyEndweek")) + " " +
           std::to_string(battleCfg("applyEndTime")) + ":00)";
}

void kqLegionBattleHandler::init() {
    m_stateInfo = nullptr;
    m_fightFormation1.reset();
    m_fightFormation2.reset();
    m_fightFormation3.reset();
    for (bool& noted : m_notes) noted = false;
    m_gradeGain = 0;
    matched_ = MatchedFight{};
}

void kqLegionBattleHandler::holdMatchedFight(const Json& answer) {
    matched_.legionId = kqRecord::id(answer, "LegionId");
    matched_.playerId = kqRecord::id(answer, "PlayerId");
    matched_.randomSeed = kqRecord::at(kqRecord::at(answer, "BattleInfo"), "RandomSeed");
}

void kqLegionBattleHandler::onAfterEnterGame() {
    m_fightFormation1 = kqLegionBattleFormation1::create();
    m_fightFormation2 = kqLegionBattleFormation2::create();
    m_fightFormation3 = kqLegionBattleFormation3::create();
}

std::shared_ptr<kqBaseFormation> kqLegionBattleHandler::fightFormationShared(int team) const {
    switch (team) {
        case 1: return m_fightFormation1;
        case 2: return m_fightFormation2;
        case 3: return m_fightFormation3;
        default: return nullptr;
    }
}

// The pointer is borrowed from the member shared_ptr, and init or another onAfterEnterGame can end
// it. Code that keeps a team beyond the call should hold fightFormationShared instead.
kqBaseFormation* kqLegionBattleHandler::fightFormation(int team) const {
    switch (team) {
        case 1: return m_fightFormation1.get();
        case 2: return m_fightFormation2.get();
        case 3: return m_fightFormation3.get();
        default: return nullptr;
    }
}

void kqLegionBattleHandler::openLegionBattle() {
    if (sendStateRequest) sendStateRequest();
}

void kqLegionBattleHandler::openLegionBattleFight() {
    if (sendMatchingLegionRequest) sendMatchingLegionRequest();
}

void kqLegionBattleHandler::updateLegionFightStateInfo(const Json& info) {
    // Stored before the type check, so a null answer also wipes the earlier state, and then leads
    // nowhere.
    m_stateInfo = info;
    if (!info.is_object()) return;
    const int state = kqUtil::wholeNumber<int>(kqRecord::number(info, "State"));
    const int applied = kqUtil::wholeNumber<int>(kqRecord::number(kqRecord::at(info, "LegionFightSelf"), "SelfApplyState"));
    // This test must precede the one for state 2: State 2 with SelfApplyState 0 ends here with the
    // bubble and sends no matching request. State 1 with SelfApplyState 1 passes both tests and is
    // decided by the time below.
    if ((state == 1 || state == 2) && applied == 0) {
        kqScreens::show(kqBubbleInfo{applyPeriodText()});
        return;
    }
    if (state == 2) {
        openLegionBattleFight();
        return;
    }
    // Server time counts as 0 without a player object or season handler. Both ends of the period
    // are inclusive: a time equal to EndFightTime still opens the sign-up window.
    const double now = (g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0) - TIME_DELT;
    if (now < kqRecord::number(info, "StartApplyTime") || now > kqRecord::number(info, "EndFightTime"))
        kqScreens::show(kqBubbleInfo{getStringTable(500003)});
    else
        kqScreens::show(kqShowLegionBattleSign{});
}

void kqLegionBattleHandler::updateLegionFightList(const Json& answer) {
    if (answer.is_null()) return;
    kqScreens::show(kqShowLegionBattleFight{answer});
}

void kqLegionBattleHandler::setSelfApplyState(int state) {
    // Indexing a null Json by key would turn it into an object, so without this guard a state
    // never received would start to look like a held one.
    if (!m_stateInfo.is_object()) return;
    Json& self = m_stateInfo["LegionFightSelf"];
    if (!self.is_object()) self = Json::object();
    self["SelfApplyState"] = state;
}

void kqLegionBattleHandler::setLegionFightStateInfoState(int state) {
    if (m_stateInfo.is_object()) m_stateInfo["State"] = state;
}

void kqLegionBattleHandler::updateselfLegionInfo(const Json& self) {
    if (m_stateInfo.is_object()) m_stateInfo["LegionFightSelf"] = self;
}

double kqLegionBattleHandler::settleMemberFight(const Json& self) {
    // The old grade has to be read before updateselfLegionInfo replaces it. With 120 held and 150
    // in the result the gain is 30, and 150 becomes the base for the next fight.
    const double held = kqRecord::number(kqRecord::at(m_stateInfo, "LegionFightSelf"), "SelfGrade");
    m_gradeGain = kqRecord::number(self, "SelfGrade") - held;
    if (self.is_object()) updateselfLegionInfo(self);
    return m_gradeGain;
}

void kqLegionBattleHandler::note(Note note) { m_notes[static_cast<int>(note)] = true; }

// Reading clears the note, so a second call gives false until note is called again; one request's
// note cannot steer a later answer.
bool kqLegionBattleHandler::takeNote(Note note) {
    const bool noted = m_notes[static_cast<int>(note)];
    m_notes[static_cast<int>(note)] = false;
    return noted;
}

// For FormationType_LegionBattleFight2 the teams are 1 and 3: entries 0 to 11 are team 1's slots
// and 12 to 23 are team 3's. The team's own heroes are left out, since they may stay where they
// are.
std::vector<int> kqLegionBattleHandler::getHerosLimitOnFight(int formationType) const {
    int first = 0, second = 0;
    switch (formationType) {
        case FormationType_LegionBattleFight1: first = 2, second = 3; break;
        case FormationType_LegionBattleFight2: first = 1, second = 3; break;
        case FormationType_LegionBattleFight3: first = 1, second = 2; break;
        default: return {};
    }
    std::vector<int> barred;
    barred.reserve(2 * kqBaseFormation::kSlotCount);
    appendTeamSlots(barred, fightFormation(first));
    appendTeamSlots(barred, fightFormation(second));
    return barred;
}

void kqLegionBattleHandler::updateLegionBattleFormation(const Json& answer) {
    kqRecord::forEach(kqRecord::at(answer, {"LegionFormation", "FormationList"}), [&](const Json& entry) {
        kqBaseFormation* team = fightFormation(kqUtil::wholeNumber<int>(kqRecord::number(entry, "FormationType")));
        if (!team) return;
        const Json& layOut = kqRecord::at(entry, "LayOut");
        for (int i = 0; i < kqBaseFormation::kSlotCount; ++i) {
            // A layout shorter than the lineup, or one that is no array, supplies null for the
            // remaining slots. Each slot is therefore written, and no hero of the old lineup stays
            // behind at the end.
            const Json& id = layOut.is_array() && i < static_cast<int>(layOut.size()) ? layOut[i] : Json();
            team->slots[i] = kqRecord::whole(id);
        }
        team->save();
    });
}

void kqLegionBattleHandler::resetLegionBattleTeam() {
    // The loop uses each pointer unchecked, so all three lineups must exist before any is touched.
    if (!hasFightFormations()) return;
    for (int team = 1; team <= 3; ++team) {
        kqBaseFormation* lineup = fightFormation(team);
        lineup->slots.fill(0);
        lineup->save();
    }
}
