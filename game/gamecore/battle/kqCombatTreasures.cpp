/*
 * Sends the battle's treasure calls to two controllers, g_viewer and g_enemy, which are never
 * null. Each starts at an adapter that looks up the battle's own legend at the moment of the call.
 * setControllers swaps either one, and the free functions then reach whatever stands there.
 */
#include "game/gamecore/battle/kqCombatTreasures.hpp"

#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/skill/legend/kqCombatLegend.hpp"

namespace kqCombatTreasures {

namespace {

// One of the battle's own controllers, read from its global at each call (the battle system
// makes and frees them).
class BattleTreasure : public kqTreasureController {
public:
    // Takes the address of the global pointer, not its value: the adapters are static and exist
    // before the battle system makes a legend.
    explicit BattleTreasure(kqCombatLegend** legend) : m_legend(legend) {}
    kqCombatLegend* legend() const { return *m_legend; }
    bool hasTreasure() const override { return legend() && legend()->hasGodEquip(); }
    int getTemplateId() const override { return legend() ? legend()->getTemplateId() : 0; }
    double getEnergyPercent() const override { return legend() ? legend()->getEnergyPercent() : 0; }
    bool isCanExec() const override { return legend() && legend()->isCanExec(); }
    bool execBigSkill() override { return legend() && legend()->execBigSkill(); }
    void addEnergy(double energy) override {
        if (legend()) legend()->addEnergy(energy);
    }
    void checkAutoExecBigSkill() override {
        if (legend()) legend()->checkAutoExecBigSkill();
    }

private:
    kqCombatLegend** m_legend;
};

BattleTreasure g_battleViewer(&g_CombatLegend), g_battleEnemy(&g_CombatEnemyLegend);
kqTreasureController* g_viewer = &g_battleViewer;
kqTreasureController* g_enemy = &g_battleEnemy;

}  // namespace

void setControllers(kqTreasureController* viewerSide, kqTreasureController* enemySide) {
    g_viewer = viewerSide ? viewerSide : &g_battleViewer;
    g_enemy = enemySide ? enemySide : &g_battleEnemy;
}
kqTreasureController* viewer() { return g_viewer; }
kqTreasureController* enemy() { return g_enemy; }

int templateId() { return g_viewer->getTemplateId(); }
double energyPercent() { return g_viewer->getEnergyPercent(); }
bool hasTreasure() { return g_viewer->hasTreasure(); }
bool isCanExec() { return g_viewer->isCanExec(); }
bool execBigSkill() { return g_viewer->execBigSkill(); }

// The choice is crossed on purpose: the viewer's ball goes to g_enemy, the other side's to
// g_viewer.
void addBallEnergy(bool viewersBall, double energy) { (viewersBall ? g_enemy : g_viewer)->addEnergy(energy); }

void checkAutoExecBigSkill() {
    g_viewer->checkAutoExecBigSkill();
    g_enemy->checkAutoExecBigSkill();
}

}  // namespace kqCombatTreasures
