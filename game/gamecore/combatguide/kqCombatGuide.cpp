/*
 * Chooses the guide script of a battle and passes the battle's events on to it. start picks either
 * the prologue's script or the one of the campaign level being fought, and curLevelGuide points to
 * it until the next start. The scripts are owned by firstCombatGuide and guideCombat; level
 * scripts are built on first use and kept. Without a script the calls do nothing and the questions
 * answer so that the battle runs on unhindered.
 */
#include "game/gamecore/combatguide/kqCombatGuide.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/combatguide/kqCombatGuideLevel0.hpp"
#include "game/gamecore/combatguide/kqCombatGuideLevels.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/combatguide/kqCombatGuideScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"

kqCombatGuide* g_CombatGuide = nullptr;
bool g_FirstCaocaoGuide = false;
bool g_FirstYiShiGuide = false;

namespace {

template <class Script>
std::function<std::unique_ptr<kqCombatGuideBase>()> maker() {
    // Nothing is built here: the script comes into being only when the returned function is
    // called.
    return [] { return std::unique_ptr<kqCombatGuideBase>(Script::create()); };
}

int intMemberOr(const nlohmann::ordered_json& record, const char* key, int fallback) {
    auto it = record.find(key);
    return it != record.end() ? kqRecord::whole(*it, fallback) : fallback;
}

int levelStar(int levelMode, int forceMapId, int forceLevelId) {
    // Without the handler a level counts as having no stars, so its guide may still run.
    if (!g_Self || !g_Self->kWarPathHandler) return 0;
    return g_Self->kWarPathHandler->getLevelStar(levelMode, forceMapId, forceLevelId);
}

}  // namespace

// The caller receives a plain pointer to a new object and has to delete it.
kqCombatGuide* kqCombatGuide::create() {
    auto* guide = new kqCombatGuide();
    guide->init();
    return guide;
}

kqCombatGuide::~kqCombatGuide() = default;

void kqCombatGuide::init() {
    firstGuidePanel.reset();
    // Cleared before the scripts it may point to are replaced or destroyed below.
    curLevelGuide = nullptr;
    firstCombatGuide = kqCombatGuideLevel0::create();
    guideCombat.clear();
    funcCreateGuide = {
        {10001, maker<kqCombatGuideLevel_10001>()}, {10002, maker<kqCombatGuideLevel_10002>()},
        {10003, maker<kqCombatGuideLevel_10003>()}, {10004, maker<kqCombatGuideLevel_10004>()},
        {10005, maker<kqCombatGuideLevel_10005>()}, {10006, maker<kqCombatGuideLevel_10006>()},
        {10007, maker<kqCombatGuideLevel_10007>()}, {10008, maker<kqCombatGuideLevel_10008>()},
        {10009, maker<kqCombatGuideLevel_10009>()}, {10012, maker<kqCombatGuideLevel_10012>()},
        {20001, maker<kqCombatGuideLevel_20001>()}, {20003, maker<kqCombatGuideLevel_20003>()},
    };
}

kqCombatGuideBase* kqCombatGuide::getGuideLevel(int levelMode, int forceMapId, int forceLevelId) {
    // The screen call is used as a question here: its result tells whether guides are switched on.
    if (!kqScreens::show(kqIsGuidePowerOn{})) return nullptr;
    if (levelMode == ELevelMode::ELevelMode_Elite) return nullptr;
    // One star is enough to end the guiding of a level: it is meant for levels not yet won.
    if (levelStar(levelMode, forceMapId, forceLevelId) >= 1) return nullptr;
    // Scripts are stored by level id alone, so a repeated attempt gets the same object, with
    // whatever state it kept, and start is called on it again.
    auto stored = guideCombat.find(forceLevelId);
    if (stored == guideCombat.end()) {
        auto make = funcCreateGuide.find(forceLevelId);
        // A level without a script leaves no entry in guideCombat.
        if (make == funcCreateGuide.end()) return nullptr;
        stored = guideCombat.emplace(forceLevelId, make->second()).first;
    }
    return stored->second.get();
}

void kqCombatGuide::start() {
    // Reset first, because the returns below would otherwise leave the previous battle's script
    // receiving this battle's events.
    curLevelGuide = nullptr;
    // The prologue skips getGuideLevel, so neither the guide switch nor the stars can hold its
    // script back.
    if (kqCombatGlobal::isPrologueBattle()) {
        curLevelGuide = firstCombatGuide.get();
        curLevelGuide->start();
        return;
    }
    kqCombatData* data = g_CombatSystem ? g_CombatSystem->combatData : nullptr;
    const nlohmann::ordered_json* record = data ? data->getRecord(COMBAT_TYPE_LEVEL) : nullptr;
    if (!record || !record->is_object()) return;
    // A record without ForceLevelId gives level 0, which has no maker, so the battle runs without
    // a guide.
    curLevelGuide = getGuideLevel(intMemberOr(*record, "LevelMode", ELevelMode::ELevelMode_Normal),
                                  intMemberOr(*record, "ForceMapId", 0), intMemberOr(*record, "ForceLevelId", 0));
    if (curLevelGuide) curLevelGuide->start();
}

void kqCombatGuide::stop() {
    // The pointer stays set after the stop, so later events still reach the script until start
    // runs again.
    if (curLevelGuide) curLevelGuide->stop();
}

void kqCombatGuide::update(double dt) {
    if (curLevelGuide) curLevelGuide->update(dt);
}

bool kqCombatGuide::newRoundNeedPause(int section, int round) {
    // Without a script the answer is false, so no guide asks for a pause.
    return curLevelGuide && curLevelGuide->newRoundNeedPause(section, round);
}

void kqCombatGuide::checkHeroMpFull(kqHero* hero) {
    if (curLevelGuide) curLevelGuide->checkHeroMpFull(hero);
}

void kqCombatGuide::heroDiedShowBall(kqVec2 position) {
    if (curLevelGuide) curLevelGuide->heroDiedShowBall(position);
}

void kqCombatGuide::levelStartTalkOver() {
    if (curLevelGuide) curLevelGuide->levelStartTalkOver();
}

void kqCombatGuide::heroRoundBegin(int round, kqHero* hero) {
    if (curLevelGuide) curLevelGuide->heroRoundBegin(round, hero);
}

void kqCombatGuide::heroDied(kqHero* hero) {
    if (curLevelGuide) curLevelGuide->heroDied(hero);
}

void kqCombatGuide::heroRevived(kqHero* hero) {
    if (curLevelGuide) curLevelGuide->heroRevived(hero);
}

bool kqCombatGuide::heroAllWait() { return curLevelGuide && curLevelGuide->heroAllWait(); }

bool kqCombatGuide::newRound(int round) { return curLevelGuide && curLevelGuide->newRound(round); }

// The default is turned round here: without a script the big skill may be touched, where the other
// questions answer false.
bool kqCombatGuide::canTouchBigSkill() { return !curLevelGuide || curLevelGuide->canTouchBigSkill(); }
