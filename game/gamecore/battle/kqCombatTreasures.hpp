#pragma once
// The two treasure controllers of a battle as the battle screen and the headless runner use
// them: the viewer's (g_CombatLegend) and the other side's (g_CombatEnemyLegend). Every use of
// a treasure controller outside the treasure code goes through here, so that the controllers
// are reached in one place. By default these are the battle's own controllers (whichever of
// the two globals exists); a test may put stand-ins in their place (setControllers). Without a
// controller each call answers "no treasure" and does nothing.
class kqTreasureController {
public:
    virtual ~kqTreasureController() = default;
    // The side has a treasure in this battle.
    virtual bool hasTreasure() const { return getTemplateId() > 0; }
    // The treasure's template id; 0 without a treasure.
    virtual int getTemplateId() const = 0;
    // The treasure's energy, 0 to 100.
    virtual double getEnergyPercent() const = 0;
    // The treasure may cast now (its energy is full).
    virtual bool isCanExec() const = 0;
    // Casts the treasure's big skill; false when it did not.
    virtual bool execBigSkill() = 0;
    virtual void addEnergy(double energy) = 0;
    // Casts by itself when its rules say so (the other side's always, the viewer's in
    // automatic battle).
    virtual void checkAutoExecBigSkill() = 0;
};

namespace kqCombatTreasures {

// Stand-ins, not owned; both nullptr put the battle's own controllers back.
void setControllers(kqTreasureController* viewer, kqTreasureController* enemy);
kqTreasureController* viewer();
kqTreasureController* enemy();

// The viewer's treasure: its template id (0 without one), its energy percent (0 without one).
int templateId();
double energyPercent();
bool hasTreasure();
bool isCanExec();
bool execBigSkill();
// An energy ball's energy: a ball of the viewer's side feeds the other side's treasure, a
// ball of the other side the viewer's.
void addBallEnergy(bool viewersBall, double energy);
// Each frame, after the battle's tick: the viewer's automatic cast, then the other side's.
void checkAutoExecBigSkill();

}  // namespace kqCombatTreasures
