#pragma once
// What a screen that draws a fighter hears from it. The fighter keeps only its state; when a
// screen watches the fight it asks the screen for one of these (watchHero) and tells it what the
// picture follows: the frame, an HP change, a buff's visual, the words of a skill, the boss halo.
// Nothing here answers a rule: the fight plays the same with no watcher at all.
#include <cstdint>
#include <memory>
#include <string>

class kqHero;

// The fighter's skeleton on the screen, which plays what the fighter's animation says (track 0).
class kqHeroBody {
public:
    virtual ~kqHeroBody() = default;
    // The skeleton has that sequence.
    virtual bool has(const std::string& sequence) const = 0;
    virtual void clearTracks() = 0;
    virtual void mix(const std::string& from, const std::string& to, float seconds) = 0;
    // Plays (or queues after what plays) a sequence; timed as the timing table says when asked.
    virtual void play(const std::string& sequence, bool loop, bool timed) = 0;
    virtual void queue(const std::string& sequence, bool loop, bool timed) = 0;
    // Plays it once from a time at its own speed; false when it could not start.
    virtual bool playFrom(const std::string& sequence, float startTime, float timeScale) = 0;
    virtual void setPaused(bool paused) = 0;
    virtual void setFlipped(bool flipped) = 0;
    virtual void setScale(float scale) = 0;
    virtual void setTimeScale(float scale) = 0;
};

class kqHeroWatcher {
public:
    virtual ~kqHeroWatcher() = default;
    // The fighter's figure taken off the screen's field with its steps ended (the screen put it
    // on; its coming on and going off a running scene is the fighter's coming on and off the
    // field).
    virtual void takeOff() = 0;
    // The fighter's place and look, copied onto the figure as they change.
    virtual void moved(float x, float y) = 0;
    virtual void zOrdered(int z) = 0;
    virtual void shown(bool visible) = 0;
    virtual void scaledX(float scale) = 0;
    virtual void faded(std::uint8_t opacity) = 0;
    virtual void cascadesOpacity(bool enabled) = 0;
    // A pause of the fighter holds its figure's actions; its steps' end stops them.
    virtual void figurePaused(bool paused) = 0;
    virtual void figureStops() = 0;
    // Loads the fighter's skeleton from its file and atlas and hangs it on the figure; nothing
    // when it does not load.
    virtual kqHeroBody* makeBody(const std::string& file, const std::string& atlas) = 0;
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
    // The looks of a death and a revival, on the body (a skeleton that times them) or on the
    // whole figure: a fade-out after two waits, a fade-in, and the look put back at full.
    virtual void dyingLook() = 0;
    virtual void fadeOut(bool onBody, float wait, float thenWait, float fade) = 0;
    virtual void fadeIn(bool onBody, float fade) = 0;
    virtual void bodyLookBack() = 0;
    // The fighter leaves the battle.
    virtual void freed() = 0;
};

// The screen's picture of the fighter; its own file makes it (game/gamecore/battleview/).
std::unique_ptr<kqHeroWatcher> watchHero(kqHero& hero);
