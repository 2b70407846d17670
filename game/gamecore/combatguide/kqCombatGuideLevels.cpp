/*
 * Tunes the first campaign levels through battle hooks. A start hook adjusts heroes found by side
 * and template id, and may raise a global flag that the same script's stop lowers again. Talks and
 * pointers hang on later hooks; scripts that must show theirs once per battle keep a triggered
 * flag, which start lowers because the script object is reused.
 */
#include "game/gamecore/combatguide/kqCombatGuideLevels.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"
#include "game/gamecore/combatguide/kqCombatGuideScreens.hpp"
#include "game/gamecore/kqScreens.hpp"

namespace {

// The tutorial's texts of these levels.
constexpr int kText10003 = 600004, kText10012 = 600007, kTextAutoCombat = 600008;
constexpr int kText20003First = 600009, kText20003Second = 600010;

constexpr int kZhaoyun = 1021, kArmyDoctor = 2017, kWhiteHorse = 2007, kCaocao = 1016;
constexpr int kDaoshi = 104, kChief = 105;

// Shared by the create functions: Script needs a default constructor and its own initMy, which is
// called on the concrete type since the base has none.
template <class Script>
std::unique_ptr<Script> made() {
    auto guide = std::make_unique<Script>();
    guide->initBase();
    guide->initMy();
    return guide;
}

void pauseBattle() {
    if (g_CombatSystem) g_CombatSystem->pause();
}

void resumeBattle() {
    if (g_CombatSystem) g_CombatSystem->resume();
}

}  // namespace

// ---- 10001 ------------------------------------------------------------------------------------

std::unique_ptr<kqCombatGuideLevel_10001> kqCombatGuideLevel_10001::create() {
    return made<kqCombatGuideLevel_10001>();
}

void kqCombatGuideLevel_10001::start() {
    for (kqHero* hero : heroesOf(ForceType::Left, true)) {
        if (fighterOf(hero)->getTemplateId() != kZhaoyun) continue;
        fighterOf(hero)->setTurnMpFactor(3);
        fighterOf(hero)->pointMpFinger();
    }
    // The enemies grow stronger without a number or a bar giving it away.
    g_ShowBubble = false;
    // Both display switches are global, so they must be back on before start returns, or later
    // numbers and bars of this battle would stay hidden too.
    g_ShowHp = false;
    for (kqHero* hero : heroesOf(ForceType::Right, true)) fighterOf(hero)->addBuffMaxHp(0.3);
    g_ShowBubble = true;
    g_ShowHp = true;
    g_FirstCaocaoGuide = true;
}

// The flag is global and outlives the script's turn, so without this the raised damage would carry
// over into later battles.
void kqCombatGuideLevel_10001::stop() { g_FirstCaocaoGuide = false; }

// ---- 10002 ------------------------------------------------------------------------------------

std::unique_ptr<kqCombatGuideLevel_10002> kqCombatGuideLevel_10002::create() {
    return made<kqCombatGuideLevel_10002>();
}

void kqCombatGuideLevel_10002::start() {
    for (kqHero* hero : heroesOf(ForceType::Left, true)) {
        if (fighterOf(hero)->getTemplateId() == kZhaoyun) {
            fighterOf(hero)->setTurnMpFactor(0.2);
            fighterOf(hero)->pointMpFinger();
        } else if (fighterOf(hero)->getTemplateId() == kArmyDoctor) {
            fighterOf(hero)->setTurnMpFactor(3);
        }
    }
    g_FirstYiShiGuide = true;
}

// Level 10005 raises the same flag; each of the two scripts lowers it in its own stop.
void kqCombatGuideLevel_10002::stop() { g_FirstYiShiGuide = false; }

// ---- 10003 ------------------------------------------------------------------------------------

std::unique_ptr<kqCombatGuideLevel_10003> kqCombatGuideLevel_10003::create() {
    return made<kqCombatGuideLevel_10003>();
}

// No flag guards this talk: it opens each time the hook is called.
void kqCombatGuideLevel_10003::levelStartTalkOver() { talk({text(kText10003)}); }

// ---- 10005 ------------------------------------------------------------------------------------

std::unique_ptr<kqCombatGuideLevel_10005> kqCombatGuideLevel_10005::create() {
    return made<kqCombatGuideLevel_10005>();
}

void kqCombatGuideLevel_10005::start() {
    for (kqHero* hero : heroesOf(ForceType::Left, true)) {
        const int id = fighterOf(hero)->getTemplateId();
        if (id == kWhiteHorse) {
            fighterOf(hero)->setTurnMpFactor(1.6);
            fighterOf(hero)->pointMpFinger();
        } else if (id == kArmyDoctor || id == kCaocao) {
            fighterOf(hero)->setTurnMpFactor(0.3);
        }
    }
    // A second loop, because this change goes to every living hero of the left side, whereas the
    // MP factors above go to chosen templates.
    for (kqHero* hero : heroesOf(ForceType::Left, true)) fighterOf(hero)->addBuffPhysicDefend(-0.5);
    g_FirstYiShiGuide = true;
}

void kqCombatGuideLevel_10005::stop() { g_FirstYiShiGuide = false; }

// ---- 10012 ------------------------------------------------------------------------------------

std::unique_ptr<kqCombatGuideLevel_10012> kqCombatGuideLevel_10012::create() {
    return made<kqCombatGuideLevel_10012>();
}

void kqCombatGuideLevel_10012::start() {
    // Unlike the other starts, this one asks for heroes at 0 HP as well, so each Daoshi on the
    // right side gets the mark.
    for (kqHero* hero : heroesOf(ForceType::Right, false))
        if (fighterOf(hero)->getTemplateId() == kDaoshi) fighterOf(hero)->setFirstGuideRevive(true);
    triggered = false;
}

// The side is checked too, so a Daoshi revived on the player's side neither shows the talk nor
// uses up the flag.
void kqCombatGuideLevel_10012::heroRevived(kqHero* hero) {
    if (triggered || !hero || fighterOf(hero)->getForceType() != ForceType::Right || fighterOf(hero)->getTemplateId() != kDaoshi) return;
    triggered = true;
    talk({text(kText10012)});
}

// ---- 20001 ------------------------------------------------------------------------------------

std::unique_ptr<kqCombatGuideLevel_20001> kqCombatGuideLevel_20001::create() {
    return made<kqCombatGuideLevel_20001>();
}

void kqCombatGuideLevel_20001::start() { triggered = false; }

void kqCombatGuideLevel_20001::heroRoundBegin(int, kqHero*) {
    if (triggered) return;
    // Raised before the automatic-battle test, so a battle already on automatic at its first turn
    // uses up the pointer; switching to manual later does not bring it back.
    triggered = true;
    if (g_CombatSystem && g_CombatSystem->isAutoCombat()) return;
    // Paused first, since the resume is handed over as the tap's callback; if the request answers
    // false, that callback cannot be counted on and the battle is resumed here.
    pauseBattle();
    // Where no pointer can show, nobody could tap it: the battle goes on as it was.
    if (!kqScreens::show(kqShowAutoCombatPointer{text(kTextAutoCombat), resumeBattle})) resumeBattle();
}

// ---- 20003 ------------------------------------------------------------------------------------

std::unique_ptr<kqCombatGuideLevel_20003> kqCombatGuideLevel_20003::create() {
    return made<kqCombatGuideLevel_20003>();
}

void kqCombatGuideLevel_20003::start() { triggered = false; }

void kqCombatGuideLevel_20003::levelStartTalkOver() {
    for (kqHero* hero : heroesOf(ForceType::Right, true)) {
        if (fighterOf(hero)->getTemplateId() != kChief) continue;
        // The MP is added before the cast is asked for, and the return below leaves any further
        // living chief untouched.
        fighterOf(hero)->addAndDecMp(100);
        fighterOf(hero)->checkAndExecBigSkill(true);
        return;
    }
}

void kqCombatGuideLevel_20003::heroRoundBegin(int, kqHero*) {
    if (triggered) return;
    triggered = true;
    // Both texts go into one talk, so the battle is paused and resumed once rather than twice.
    talk({text(kText20003First), text(kText20003Second)});
}
