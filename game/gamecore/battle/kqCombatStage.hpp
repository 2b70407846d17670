#pragma once
// The stage the battle's heroes stand on. The battle sides put their heroes on it and take
// them off again; the battle screen's scene is the stage in play, and a headless run or a test
// may give a stage of its own. The stage does not own the heroes: the sides do.
class kqHero;

class kqCombatStage {
public:
    virtual ~kqCombatStage() = default;
    // Fits the hero to the screen, gives it its drawing order (the right side's 100 above the
    // value given) and adds it to the stage.
    virtual void addHero(kqHero* hero, int zorder) = 0;
    // Forgets a hero that its side drops; the side takes it off its parent itself.
    virtual void removeHero(kqHero* hero) = 0;
};
