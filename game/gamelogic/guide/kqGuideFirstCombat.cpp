#include "game/gamelogic/guide/kqGuideFirstCombat.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/guide/kqGuideFirstCombatPanel.hpp"

using Json = nlohmann::ordered_json;

namespace {

struct Fighter {
    int cell;
    int templateId;
    bool boss;
};
constexpr Fighter kPlayerSide[] = {{2, 1021, false}, {5, 1015, false}, {4, 1002, false}, {6, 1001, false},
                                   {8, 1003, false}};
constexpr Fighter kEnemySide[] = {{2, 1013, true}, {5, 1005, false}, {7, 11, false}, {9, 11, false}};

template <size_t N>
Json sideOf(const Fighter (&fighters)[N]) {
    Json heroes = Json::array();
    for (const Fighter& f : fighters) {
        Json base{{"FormationIndex", f.cell}, {"TemplateId", f.templateId}, {"Level", 1}};
        if (f.boss) base["IsBoss"] = 1;
        heroes.push_back({{"HeroAttrInfo", Json::object()}, {"HeroBaseInfo", base}});
    }
    Json wave{{"BattleHeroListLen", 1},
              {"BattleHeroList", heroes},
              {"FormationInfo", {{"FormationId", 0}, {"FormationLevel", 90}}}};
    return Json{{"FightSideListLen", 1}, {"FightSideList", Json::array({wave})}};
}

}  // namespace

Json kqGuideFirstCombat::battleRecord() {
    Json info{{"SelfHeroList", sideOf(kPlayerSide)},
              {"EnemyHeroList", sideOf(kEnemySide)},
              {"SelfGodEquip",
               {{"TemplateId", 1}, {"Quality", 1}, {"Level", 1}, {"Exp", 1}, {"FightValue", 1}, {"Energy", 20},
                {"Force", 20}, {"Intelligence", 20}, {"Tili", 20}, {"Skill1Id", 111}, {"Skill2Id", 0},
                {"Skill3Id", 0}, {"Skill4Id", 0}}},
              {"MaxRoundNum", 30},
              {"RandomSeed", kRandomSeed}};
    return Json{{"LevelMode", 1}, {"ForceLevelId", 1001}, {"ForceMapId", 1}, {"BattleInfo", info}};
}

void kqGuideFirstCombat::prepareFighter(kqHero* hero) {
    const bool ours = fighterOf(hero)->getForceType() == ForceType::Left;
    if (ours) {
        fighterOf(hero)->setMp(kOurMp);
        fighterOf(hero)->setTurnMpFactor(kMpFactor);
    }
    if (g_BuffSystem) g_BuffSystem->createBuff(hero, hero, kGuardBuff, 0, 0);
    const double attack = fighterOf(hero)->getTemplateId() == kArcher ? kArcherAttack : kAttack;
    fighterOf(hero)->addAbsPhysicAttack(attack);
    fighterOf(hero)->addAbsMagicAttack(attack);
    if (ours) return;
    // Lvbu's energy barely grows: his big skill waits for the script's moment.
    if (fighterOf(hero)->getTemplateId() == kLvbu) {
        fighterOf(hero)->setMp(0);
        fighterOf(hero)->setTurnMpFactor(kLvbuMpFactor);
        fighterOf(hero)->addAbsPhysicAttack(kLvbuAttack);
    } else {
        fighterOf(hero)->setMp(kTheirMp);
        fighterOf(hero)->setTurnMpFactor(kMpFactor);
    }
}

bool kqGuideFirstCombat::stepEnterCombat() {
    if (!g_CombatSystem || !g_CombatSystem->combatData) return false;
    // The first battle is heard: music and sounds come on (and stay on, as stored settings).
    if (g_Audio) {
        g_Audio->setMusicMute(false);
        g_Audio->setSoundMute(false);
    }
    g_CombatSystem->combatData->combatSceneId = kSceneId;
    g_CombatSystem->combatData->combatTalkId = kqCombatData::kPrologueTalkId;
    g_CombatSystem->startBattle(COMBAT_TYPE_LOCALTEST, battleRecord());
    // Without fighters on both sides (data tables lacking them) there is no prologue to fight:
    // the new role goes on to role creation rather than waiting on an empty field.
    if (g_CombatSystem->getHeros(ForceType::Left).empty() || g_CombatSystem->getHeros(ForceType::Right).empty()) {
        echo("kqGuideFirstCombat: the prologue has no fighters on a side; it is passed over");
        g_CombatSystem->finish();
        return false;
    }
    // The protection and the strength of the script come silently: no number floats and no
    // bar shows for them.
    g_ShowBubble = false;
    g_ShowHp = false;
    for (int side : {ForceType::Left, ForceType::Right})
        for (kqHero* hero : g_CombatSystem->getHeros(side)) prepareFighter(hero);
    g_ShowBubble = true;
    g_ShowHp = true;
    if (g_CombatGuide) {
        engine::Node* screen = kqWndStack::runningWnd(kqWnd::Combat);
        g_CombatGuide->firstGuidePanel = createFirstCombatPanel(screen);
    }
    return true;
}

bool kqGuideFirstCombat::isCanExec() {
    setCanExec(g_Self && g_Self->name().empty());
    return canExec();
}

void kqGuideFirstCombat::start() {
    setGuiding(true);
    if (!stepEnterCombat()) {
        markOver();
        return;
    }
    if (g_CombatGuide) g_CombatGuide->start();
}

void kqGuideFirstCombat::update(double) {
    if (!isGuiding() || isOver() || !isBattleOver()) return;
    // The fighters go with the battle; the panel has gone with the closing talk, or goes now.
    if (g_CombatSystem) g_CombatSystem->finish();
    if (g_CombatGuide) g_CombatGuide->firstGuidePanel.reset();
    markOver();
}

bool kqGuideFirstCombat::isBattleOver() {
    if (!g_CombatStateMachine) return false;
    // Decided before its closing talk (a side beaten early): it ends there all the same, as its
    // talk would end it, instead of going on to a result window a new role has no use for.
    if (g_CombatStateMachine->getCurrStateId() == CombatState_Finish) {
        kqCombatCalls::resume();
        kqCombatCalls::toFirstCombatFinish();
        if (kqBaseWnd* battleScreen = kqWndStack::runningWnd(kqWnd::Combat)) battleScreen->hide();
    }
    return g_CombatStateMachine->getCurrStateId() == CombatState_FirstCombatFinish;
}
