/*
 * Holds the hero trial record and applies the server's answers to it. Opening the trial either
 * shows the window or, with no record held, sends the request, and updateHeroTrialInfo then stores
 * the answer and shows the window. The fight, result and sweep answers pass their changes on to
 * the player data and the battle system, then announce themselves by event. Result and sweep share
 * replaceTrial, which updates one entry of the held record.
 */
#include "game/gamecore/kqHeroTrialHandler.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqUiPresenter.hpp"

using Json = nlohmann::ordered_json;

namespace {
Json& trialResult() {
    static Json record = Json::object();
    return record;
}
}  // namespace

// Bound to a static inside a function, so the record is constructed by the time the reference is
// initialised.
Json& g_HeroTrialResultSynAck = trialResult();

void kqHeroTrialHandler::init() {
    HeroTrialInfo.reset();
    refreshTime = 0;
}

void kqHeroTrialHandler::openHeroTrial() {
    if (!HeroTrialInfo) {
        if (requestHeroTrialInfo) requestHeroTrialInfo();
        return;
    }
    kqUi().showHeroTrial();
}

void kqHeroTrialHandler::updateHeroTrialInfo(const Json& record) {
    if (!record.is_object()) return;
    HeroTrialInfo = record;
    refreshTime = kqRecord::number(record, "LastUpdateTm");
    kqUi().showHeroTrial();
}

void kqHeroTrialHandler::replaceTrial(const Json& heroTrial) {
    // Without a held record the entry is dropped: a list built from one entry would make
    // openHeroTrial show it instead of requesting the full record.
    if (!HeroTrialInfo || !heroTrial.is_object() || !kqRecord::hasNumber(heroTrial, "HeroTrialType")) return;
    Json& list = kqRecord::listIn(*HeroTrialInfo, "HeroTrialList");
    // The match is by type and the entry keeps its place. With types 1 and 2 held, an answer of
    // type 2 overwrites the second entry, while type 3 is appended.
    for (Json& entry : list)
        if (entry.is_object() && kqRecord::number(entry, "HeroTrialType") == kqRecord::number(heroTrial, "HeroTrialType")) {
            entry = heroTrial;
            return;
        }
    list.push_back(heroTrial);
}

void kqHeroTrialHandler::HeroTrialFight_Ack(const Json& data) {
    const Json& wealth = kqRecord::at(data, "Wealth");
    if (wealth.is_object() && g_GameData && g_GameData->is_object()) {
        (*g_GameData)["BaseInfo"]["Wealth"] = wealth;
        kqNetMsgFamily::sendEvent(kqGameEvent::Event_Update_Wealth);
    }
    // The seed is set before startBattle so that it is in place when the battle begins.
    kqCombatFormula::setRandomSeedOf(kqRecord::at(data, "BattleInfo"));
    if (!g_CombatSystem || !g_CombatSystem->startBattle(COMBAT_TYPE_HERO_TRIAL, data)) return;
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_HeroTrialFight_Ack);
}

void kqHeroTrialHandler::HeroTrialFightResult_Ack(const Json& data) {
    // Stored before the event is sent, so that whoever handles the event reads this result and not
    // the previous one.
    g_HeroTrialResultSynAck = data;
    if (g_Self) {
        if (const Json& base = kqRecord::at(data, "BaseInfo"); base.is_object()) g_Self->updateBaseInfo(base);
        if (const Json& change = kqRecord::at(data, "DataChange"); change.is_object()) g_Self->updateBagAndHeroData(change);
    }
    replaceTrial(kqRecord::at(data, "HeroTrial"));
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_HeroTrialResult_Ack);
}

void kqHeroTrialHandler::HeroTrialSaoDang_Ack(const Json& data) {
    const Json& before = g_GameData ? kqRecord::at(*g_GameData, "BaseInfo") : kqRecord::at(Json::object(), "");
    // Level and experience are copied out as plain numbers before the updates below, because the
    // gain is worked out from the values before and after them.
    const int level = static_cast<int>(kqRecord::number(before, "Level"));
    const double exp = kqRecord::number(before, "Exp");
    if (g_Self) {
        if (const Json& change = kqRecord::at(data, "DataChange"); change.is_object()) g_Self->updateBagAndHeroData(change);
        if (const Json& base = kqRecord::at(data, "BaseInfo"); base.is_object()) g_Self->updateBaseInfo(base);
    }
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_Update_BaseInfo);
    replaceTrial(kqRecord::at(data, "HeroTrial"));
    const Json& after = g_GameData ? kqRecord::at(*g_GameData, "BaseInfo") : kqRecord::at(Json::object(), "");
    const double gain = g_Self ? g_Self->getExpAdd(level, exp, static_cast<int>(kqRecord::number(after, "Level")),
                                                   kqRecord::number(after, "Exp"))
                               : 0;
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_HeroTrialSaoDang_Ack);
    kqUi().showTrialSweep(data, gain);
}
