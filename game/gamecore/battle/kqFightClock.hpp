#pragma once
// The fight's own timed steps: what a fighter, missile or effect does after a while (arrive,
// hit, end) as a list of timed steps on the fixed-step clock, kept by the model and not by
// any node, so that a fight no screen watches needs no node to time it.
//
// Who acts first in one frame decides a fight (two hits on one frame, one of them a kill), so
// the clock keeps the order nodes keep: a target takes its place in the order when it gets
// its first list (from `arrival`, the place source it shares with the nodes' timed steps),
// keeps it while it has one, and loses it when it has none left. One step runs, target by
// target in that order, the lists each target had when the step began, in the order given.
// During a step:
// - a list given, to any target, waits for the next step;
// - a target's lists taken away (stopAll) run no more, not even later in the same step; a
//   target emptied during the step keeps its place until the step is over;
// - a target paused runs no more in this step; one resumed that was paused when the step
//   began waits for the next.
// A list's time is reckoned as the engine reckons a sequence of timed actions, in the same
// float and double arithmetic, so that each step lands on the frame it always landed on.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// A point of the battle field.
struct kqPoint {
    float x = 0, y = 0;
    bool operator==(const kqPoint&) const = default;
};

// What a move moves. Its place is read and written at every step of the move, so that another
// move or a jump made meanwhile shifts the path by as much as it moved the mover: moves stack.
class kqMover {
public:
    virtual kqPoint moverPlace() const = 0;
    virtual void setMoverPlace(kqPoint place) = 0;

protected:
    ~kqMover() = default;
};

// One step of a list: a wait, a call, or a move of a mover to a point.
class kqTimedStep {
public:
    static kqTimedStep wait(float seconds);
    static kqTimedStep call(std::function<void()> fn);
    // The mover goes in a straight line from where it stands when the step begins.
    static kqTimedStep moveTo(float seconds, kqMover& mover, kqPoint to);

private:
    friend class kqTimedSteps;
    friend class kqFightClock;
    // Where the move is at progress t of its time (0 .. 1).
    void moveAt(float t);
    void beginMove();

    float duration = 0;
    double start = 0;
    std::function<void()> fn;  // a call
    kqMover* mover = nullptr;  // a move
    kqPoint to, from, last, delta;
};

// One list: waits, calls and moves, in order. A wait of 0 takes no time; a call runs when the
// time before it has passed.
class kqTimedSteps {
public:
    kqTimedSteps() = default;
    explicit kqTimedSteps(std::vector<kqTimedStep> steps);
    // A move alone, as a move given on its own is: its path starts where the mover stands when
    // the list is given, not at the first step.
    static kqTimedSteps lone(float seconds, kqMover& mover, kqPoint to);
    kqTimedSteps& wait(float seconds);
    kqTimedSteps& call(std::function<void()> fn);
    kqTimedSteps& then(kqTimedStep step);
    float duration() const { return m_duration; }
    size_t size() const { return m_steps.size(); }

private:
    friend class kqFightClock;
    std::vector<kqTimedStep> m_steps;
    double m_end = 0;
    float m_duration = 0;
    bool m_lone = false;
};

class kqFightClock {
public:
    using Target = const void*;
    // Runs one call; the battle's runs it under its error trap.
    using Guard = std::function<void(const std::function<void()>&)>;

    explicit kqFightClock(std::function<uint64_t()> arrival, Guard guard = {});
    ~kqFightClock();
    kqFightClock(const kqFightClock&) = delete;
    kqFightClock& operator=(const kqFightClock&) = delete;

    // Gives the target a list; a target that is new to the order starts paused if asked.
    void run(Target target, kqTimedSteps steps, bool paused = false);
    void stopAll(Target target);
    void pause(Target target);
    void resume(Target target);
    // Lists the target still has.
    size_t running(Target target) const;
    // Targets with lists, running or paused.
    size_t targetCount() const;

    // One step alone, when nothing else keeps the order.
    void step(float dt);
    // One step beside the nodes': begin, then run the targets that came before each node's
    // place, then the rest, then end.
    void beginStep();
    void stepBefore(uint64_t arrival, float dt);
    void endStep();

private:
    struct List;
    struct Entry;
    Entry* find(Target target) const;
    void forget(Entry& e);
    void compact();
    bool stepList(Entry& e, List& list, float dt);

    std::function<uint64_t()> m_arrival;
    Guard m_guard;
    std::vector<std::unique_ptr<Entry>> m_entries;  // in the order of their places
    std::unordered_map<Target, Entry*> m_byTarget;
    bool m_inStep = false;
    bool m_gaps = false;
    size_t m_fixed = 0;  // entries the step under way runs
    size_t m_next = 0;   // the first of them not run yet
};

// The fight's clock, stepped by the engine's timed actions in their order (made at the first
// call, and anew for a new engine).
kqFightClock& fightClock();
// The fight's clock of the running engine if one was made, else nothing.
kqFightClock* peekFightClock();

// The frames the battle's tick is stepped in, which the engine's fixed steps make.
// Seconds since the frames began, in the engine's own double (not whole milliseconds: a step
// of 1/32 s rounded would come as 31 or 32 ms by where a battle started).
double battleFrameTime();
// The fixed step; nothing without an engine.
void setBattleFrameInterval(double seconds);
// How many fixed steps a window runs per second of real time (the battle's speed); nothing
// without an engine.
void setBattleStepRate(double factor);

// The same frames as a battle played without a screen drives them, back to back (the
// headless runner). Its timed calls take their turn among the engine's as a node's would.
namespace kqBattleFrames {
// Whether frames can run: an engine with a running scene.
bool ready();
// One fixed step.
void step();
// The steps made since the engine started.
uint64_t count();
// The fixed step, in seconds.
double interval();
// A call of the owner's under the key: every frame from the next one on, or once `delay`
// seconds on.
void every(const void* owner, const char* key, std::function<void(float)> fn);
void once(const void* owner, const char* key, float delay, std::function<void(float)> fn);
void cancel(const void* owner, const char* key);
void cancelAll(const void* owner);
}  // namespace kqBattleFrames
