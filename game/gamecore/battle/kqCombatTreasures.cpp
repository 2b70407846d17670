#include "game/gamecore/battle/kqCombatTreasures.hpp"

namespace kqCombatTreasures {

namespace {
kqTreasureController* g_viewer = nullptr;
kqTreasureController* g_enemy = nullptr;
}  // namespace

void setControllers(kqTreasureController* viewerSide, kqTreasureController* enemySide) {
    g_viewer = viewerSide;
    g_enemy = enemySide;
}
kqTreasureController* viewer() { return g_viewer; }
kqTreasureController* enemy() { return g_enemy; }

int templateId() { return g_viewer ? g_viewer->getTemplateId() : 0; }
double energyPercent() { return g_viewer ? g_viewer->getEnergyPercent() : 0; }
bool hasTreasure() { return templateId() > 0; }
bool isCanExec() { return g_viewer && g_viewer->isCanExec(); }
bool execBigSkill() { return g_viewer && g_viewer->execBigSkill(); }

void addBallEnergy(bool viewersBall, double energy) {
    if (kqTreasureController* to = viewersBall ? g_enemy : g_viewer) to->addEnergy(energy);
}

void checkAutoExecBigSkill() {
    if (g_viewer) g_viewer->checkAutoExecBigSkill();
    if (g_enemy) g_enemy->checkAutoExecBigSkill();
}

}  // namespace kqCombatTreasures
