#pragma once
// What a screen that draws a fighter hears from it. The fighter keeps only its state; when a
// screen watches the fight it asks the screen for one of these (watchHero) and tells it what the
// picture follows: the frame, an HP change, a buff's visual, the words of a skill, the boss halo.
// Nothing here answers a rule: the fight plays the same with no watcher at all.
#include <memory>
#include <string>

class kqHero;

class kqHeroWatcher {
public:
    virtual ~kqHeroWatcher() = default;
    // The fighter's body is made: what hangs over it by its height can be placed.
    virtual void bodyMade() = 0;
    // Once a frame, after the fighter's count-down has moved.
    virtual void frame(double dt) = 0;
    // Its HP changed (or a rule shows the bar again): the HP bar shows for a while.
    virtual void hpChanged() = 0;
    // HP was set outright: the bars follow at once.
    virtual void barsFollow() = 0;
    // A buff shows its visual at that position (BUFF_POS_HEAD, _FRONT or _GROUND).
    virtual void buffShown(int pos, int buffId, const std::string& sequence) = 0;
    // The words over its head: made once, then shown with a text.
    virtual void makeWords() = 0;
    virtual void showWords(const std::string& text) = 0;
    virtual bool wordsShowing() const = 0;
    // A boss wears its halo; removeBossHalo takes it off.
    virtual void wearHalo() = 0;
    virtual void dropHalo() = 0;
    // A state shows its ground shadow again.
    virtual void showShadow() = 0;
    // The fighter leaves the battle.
    virtual void freed() = 0;
};

// The screen's picture of the fighter; its own file makes it (game/gamecore/battleview/).
std::unique_ptr<kqHeroWatcher> watchHero(kqHero& hero);
