/*
 * Keeps the hero trial's state and turns its server answers into updates of the player, events and
 * windows. The trial info itself stays in g_GameData, where the lookups read it afresh on each
 * call; the handler holds only its time, the lineup and enemy list being prepared, and the last
 * result. openHeroTrial shows the window or requests the info, and updateHeroTrialInfo stores the
 * answer and opens the window. The fight and sweep answers write their data first and send their
 * own event afterwards, so that listeners find the new values.
 */
#include "game/gamecore/campaign/kqHeroTrialHandler.hpp"
#include "game/gamecore/campaign/kqCampaignTables.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/campaign/kqCampaignScreens.hpp"
#include "game/gamecore/data/kqVipTables.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/shop/kqShopTables.hpp"

using Json = kqHeroTrialHandler::Json;

namespace {

// Entry n of a table indexed from 1: a list's n-th element or an object's member "n".
const Json& indexed(const Json& table, int n) {
    // A miss returns a reference to this lasting null value, so lookups can be chained without a
    // test at every step.
    static const Json none;
    // For n = 2, a list gives its element 1 and an object its member "2". Zero, negative or too
    // large numbers give the null value.
    if (table.is_array()) return n >= 1 && static_cast<size_t>(n) <= table.size() ? table[static_cast<size_t>(n) - 1] : none;
    return kqRecord::at(table, std::to_string(n));
}

}  // namespace

// ---- lifecycle -------------------------------------------------------------------------------------

void kqHeroTrialHandler::init() {
    m_npcList = Json::array();
    m_curHeroTrialFormation.reset();
    m_trialType = 0;
    m_lastResult.reset();
}

// Sets the time that timeIsOlder judges by. init does not touch it, so this has to run before
// openHeroTrial can tell fresh info from stale.
void kqHeroTrialHandler::onAfterEnterGame() {
    const Json* info = heroTrialInfo();
    m_lastUpdateTime = info && kqRecord::hasNumber(*info, "LastUpdateTm") ? kqRecord::number(*info, "LastUpdateTm")
                                                                        : currentServerTime();
}

const Json* kqHeroTrialHandler::heroTrialInfo() const {
    if (!g_GameData) return nullptr;
    const Json& info = kqRecord::at(*g_GameData, "HeroTrialInfo");
    // An empty record counts as no info, so callers need a single null test. The pointer leads
    // into g_GameData and is good only until that record is replaced.
    return info.is_object() && !info.empty() ? &info : nullptr;
}

// ---- opening and info ------------------------------------------------------------------------------

void kqHeroTrialHandler::openHeroTrial() {
    // Presence is tested first, because m_lastUpdateTime can hold the plain server time from
    // entering the game with no info behind it.
    if (!heroTrialInfo() || timeIsOlder()) {
        if (requestHeroTrialInfo) requestHeroTrialInfo();
        return;
    }
    kqScreens::show(kqShowHeroTrial{});
}

void kqHeroTrialHandler::updateHeroTrialInfo(const Json& info) {
    if (!info.is_object() || info.empty() || !g_GameData) return;
    m_lastUpdateTime = kqRecord::number(info, "LastUpdateTm");
    // Indexing by key throws on a JSON value that is neither an object nor null, so anything else
    // is replaced by an empty object before the write.
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    (*g_GameData)["HeroTrialInfo"] = info;
    kqScreens::show(kqShowHeroTrial{});
}

bool kqHeroTrialHandler::timeIsOlder() const { return kqFubenHandler::isStale(m_lastUpdateTime); }

// ---- queries ---------------------------------------------------------------------------------------

const Json* kqHeroTrialHandler::trialRecord(int type) const {
    const Json* info = heroTrialInfo();
    if (!info) return nullptr;
    const Json* found = nullptr;
    // forEach has no early exit, so the test of found keeps the first match when a type appears
    // twice. The result points into the held info and is not a copy.
    kqRecord::forEach(kqRecord::at(*info, "HeroTrialList"), [&](const Json& trial) {
        if (!found && trial.is_object() && kqRecord::intNumber(trial, "HeroTrialType") == type) found = &trial;
    });
    return found;
}

const Json* kqHeroTrialHandler::levelRecord(int type, int level) const {
    // Goes through the trial's own record, so a level of a trial that is not open is not found
    // either.
    const Json* trial = trialRecord(type);
    if (!trial) return nullptr;
    const Json* found = nullptr;
    kqRecord::forEach(kqRecord::at(*trial, "HeroTrialLevelList"), [&](const Json& l) {
        if (!found && l.is_object() && kqRecord::intNumber(l, "Level") == level) found = &l;
    });
    return found;
}

int kqHeroTrialHandler::maxTrialNum() const {
    // Without the configuration, the VIP table or the player the maximum is 0, which also keeps
    // the red dot off.
    if (!g_DataConfig || !kqTables::find<kqVipLevelDescTable>() || !g_Self) return 0;
    return static_cast<int>(kqTables::get<kqVipLevelDescTable>().getMaxTrialNum(g_Self->getVipLevel()));
}

bool kqHeroTrialHandler::isCurHeroTrialOpen(int type) const { return trialRecord(type) != nullptr; }

int kqHeroTrialHandler::getLeftTrialNumByType(int type) const {
    const Json* trial = trialRecord(type);
    // The difference is not clamped: a maximum of 3 with 2 fights used leaves 1, but 4 fights used
    // would leave -1. Test it for greater than zero, as hasHeroTrialRedNotify does with its own
    // difference.
    return maxTrialNum() - (trial ? kqRecord::intNumber(*trial, "CombatCount") : 0);
}

bool kqHeroTrialHandler::hasHeroTrialRedNotify() const {
    const Json* info = heroTrialInfo();
    if (!info) return false;
    const int most = maxTrialNum();
    bool left = false;
    kqRecord::forEach(kqRecord::at(*info, "HeroTrialList"), [&](const Json& trial) {
        // One open trial with a try left is enough. Trials that are not open have no record here
        // and do not count, although getLeftTrialNumByType reports the whole maximum for them.
        left = left || (trial.is_object() && most - kqRecord::intNumber(trial, "CombatCount") > 0);
    });
    return left;
}

int kqHeroTrialHandler::getTrialStars(int type, int level) const {
    const Json* l = levelRecord(type, level);
    return l ? kqRecord::intNumber(*l, "StartCount") : 0;
}

int kqHeroTrialHandler::getEnemyIndex(int type, int level) const {
    const Json* l = levelRecord(type, level);
    // The 1 counts from one like the table's lineups, so setEnemyData can use it directly as an
    // index.
    return l && kqRecord::hasNumber(*l, "EnemyIndex") ? kqRecord::intNumber(*l, "EnemyIndex") : 1;
}

// ---- preparing a fight -----------------------------------------------------------------------------

void kqHeroTrialHandler::setCurFormation(int type) {
    // Each trial type has its own lineup, kept under its own key.
    std::shared_ptr<kqBaseFormation> lineups[] = {kqHeroTrial2Formation::create(), kqHeroTrial4Formation::create(),
                                                  kqHeroTrial5Formation::create(), kqHeroTrial6Formation::create()};
    // The type picks by position and not by the number in the class name: type 1 takes
    // kqHeroTrial2Formation and type 3 takes kqHeroTrial5Formation. Any other type clears the held
    // lineup.
    m_curHeroTrialFormation = type >= 1 && type <= 4 ? lineups[type - 1] : nullptr;
}

void kqHeroTrialHandler::setEnemyData(int type, int level) {
    m_trialType = type;
    // Emptied before the lookups, so a missing table or level leaves no enemies rather than those
    // of the trial prepared before.
    m_npcList = Json::array();
    if (!g_DataConfig || !kqTables::json<kqHeroTrialCfg>()) return;
    // Type 2, level 3 with no EnemyIndex held reads entry 2 of the table, then trialLevelInfo 3,
    // npcInfo 1 and its npcList. A gap on the way yields a value that is no table.
    const Json& levelInfo = indexed(kqRecord::at(indexed(*kqTables::json<kqHeroTrialCfg>(), type), "trialLevelInfo"), level);
    // The lineup number comes from the held trial info, so that info should be up to date before
    // this is called.
    const Json& enemies = kqRecord::at(indexed(kqRecord::at(levelInfo, "npcInfo"), getEnemyIndex(type, level)), "npcList");
    if (kqRecord::isTable(enemies)) m_npcList = enemies;
}

// ---- answers ---------------------------------------------------------------------------------------

void kqHeroTrialHandler::setTrialInfo(const Json& heroTrial) {
    if (!heroTrial.is_object() || !kqRecord::hasNumber(heroTrial, "HeroTrialType")) return;
    // The pointer leads into g_GameData, so the assignment behind it changes the stored record
    // itself, and getTrialStars and getLeftTrialNumByType see the new values at once.
    const Json* held = trialRecord(kqRecord::intNumber(heroTrial, "HeroTrialType"));
    // The record lives in g_GameData, found through the const lookup.
    if (held) const_cast<Json&>(*held) = heroTrial;
}

void kqHeroTrialHandler::HeroTrialFight_Ack(const Json& data) {
    const Json& wealth = kqRecord::at(data, "Wealth");
    // The wealth is written and announced whether or not the battle then starts.
    if (wealth.is_object() && g_GameData && g_GameData->is_object()) {
        (*g_GameData)["BaseInfo"]["Wealth"] = wealth;
        kqNetMsgFamily::sendEvent(kqGameEvent::Event_Update_Wealth);
    }
    // The fight event is sent only after startBattle succeeds; without a combat system, or on a
    // refusal, the method ends here.
    if (!g_CombatSystem || !g_CombatSystem->startBattle(COMBAT_TYPE_HERO_TRIAL, data)) return;
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_HeroTrialFight_Ack);
}

void kqHeroTrialHandler::HeroTrialFightResult_Ack(const Json& data) {
    // Kept before the event at the end, because the win window reads it through lastResult.
    m_lastResult = kqFightAnswer::of(data);
    if (g_Self) {
        if (const Json& base = kqRecord::at(data, "BaseInfo"); base.is_object()) g_Self->updateBaseInfo(base);
        if (const Json& change = kqRecord::at(data, "DataChange"); change.is_object()) g_Self->updateBagAndHeroData(change);
    }
    // Done even without a player object, and ahead of the event, so that stars and tries read in
    // response to it are the new ones.
    setTrialInfo(kqRecord::at(data, "HeroTrial"));
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_HeroTrialResult_Ack);
}

void kqHeroTrialHandler::HeroTrialSaoDang_Ack(const Json& data) {
    static const Json none;
    const Json& before = g_GameData ? kqRecord::at(*g_GameData, "BaseInfo") : none;
    // Level and experience are copied out now because updateBaseInfo below may change the record
    // that before refers to, and the gain needs the old values.
    const int level = kqRecord::intNumber(before, "Level");
    const double exp = kqRecord::number(before, "Exp");
    if (g_Self) {
        if (const Json& change = kqRecord::at(data, "DataChange"); change.is_object()) g_Self->updateBagAndHeroData(change);
        if (const Json& base = kqRecord::at(data, "BaseInfo"); base.is_object()) g_Self->updateBaseInfo(base);
    }
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_Update_BaseInfo);
    setTrialInfo(kqRecord::at(data, "HeroTrial"));
    // BaseInfo is looked up again after the updates instead of reusing the earlier reference,
    // which may no longer lead to the current record.
    const Json& after = g_GameData ? kqRecord::at(*g_GameData, "BaseInfo") : none;
    // The gain is worked out from the level and experience before and after the sweep, and is 0
    // without a player object.
    const double gain =
        g_Self ? g_Self->getExpAdd(level, exp, kqRecord::intNumber(after, "Level"), kqRecord::number(after, "Exp")) : 0;
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_HeroTrialSaoDang_Ack);
    // The window gets the gain along with the answer, since the old level and experience are no
    // longer held anywhere once this method returns.
    kqScreens::show(kqShowTrialSweep{data, gain});
}
