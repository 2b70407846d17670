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

// ---- The battle's frames --------------------------------------------------------------------
// The frames a fight runs on come from one of two places.
// - A fight a screen watches (the client, a screen's test) runs on the engine's frames, through
//   the screen's binding (battleview/kqFightClockBinding.cpp): the engine's time, fixed step and
//   speed, the fight clock stepped by the engine's timed actions in their order, the timed calls
//   in the engine's scheduler.
// - A fight nobody watches (the headless host: kq-battle, the stand-in's check, the benchmark,
//   the headless tests) runs on frames of the model's own (kqOwnBattleFrames), which keep time,
//   steps and timed calls as the engine keeps them, so that one fight plays the same on both.
// The engine's are in use unless a kqOwnBattleFrames is: one is in use from its making to its
// end (the headless host makes one for its life), and puts back what was in use before it. So one
// process may play a fight on each, one after the other.
class kqBattleFrameSource {
public:
    // The fight's clock of these frames, made at the first call.
    virtual kqFightClock& clock() = 0;
    // The fight's clock if it was made, else nothing.
    virtual kqFightClock* peekClock() = 0;
    // Seconds since the frames began.
    virtual double time() = 0;
    virtual void setInterval(double seconds) = 0;
    virtual void setStepRate(double factor) = 0;
    virtual bool ready() = 0;
    virtual void step() = 0;
    virtual uint64_t count() = 0;
    virtual double interval() = 0;
    virtual void every(const void* owner, const char* key, std::function<void(float)> fn) = 0;
    virtual void once(const void* owner, const char* key, float delay, std::function<void(float)> fn) = 0;
    virtual void cancel(const void* owner, const char* key) = 0;
    virtual void cancelAll(const void* owner) = 0;

protected:
    ~kqBattleFrameSource() = default;
};

// The engine's frames (made by the screen's binding).
kqBattleFrameSource& engineBattleFrames();

// The model's own frames: one fixed step after another, back to back, each as the engine's frame
// runs a headless fight: the time moves on by the step, then the fight clock steps, then the
// timed calls run in the order they were given. What is given during a frame starts in the
// next; a key given again takes the new interval and function and keeps its place and its
// count; a call cancelled runs no more, not even later in the same frame; a call runs once a
// frame at most; the calls get the step as a float. Calls and the clock's steps run under the
// error trap.
class kqOwnBattleFrames final : public kqBattleFrameSource {
public:
    kqOwnBattleFrames();
    ~kqOwnBattleFrames();
    kqOwnBattleFrames(const kqOwnBattleFrames&) = delete;
    kqOwnBattleFrames& operator=(const kqOwnBattleFrames&) = delete;

    kqFightClock& clock() override;
    kqFightClock* peekClock() override { return m_clock.get(); }
    double time() override { return m_time; }
    void setInterval(double seconds) override;
    // Frames back to back run at no speed of real time: the rate is kept, and read.
    void setStepRate(double factor) override;
    double stepRate() const { return m_stepRate; }
    bool ready() override { return true; }
    void step() override;
    uint64_t count() override { return m_frames; }
    double interval() override { return m_interval; }
    void every(const void* owner, const char* key, std::function<void(float)> fn) override;
    void once(const void* owner, const char* key, float delay, std::function<void(float)> fn) override;
    void cancel(const void* owner, const char* key) override;
    void cancelAll(const void* owner) override;
    // Timed calls still to run.
    size_t callCount() const;

private:
    struct Call;
    void give(std::function<void(float)> fn, const void* owner, const char* key, bool once, float delay);
    void purge();

    kqBattleFrameSource* m_before;
    double m_interval = 1.0 / 30.0;
    double m_time = 0;
    uint64_t m_frames = 0;
    double m_stepRate = 1;
    uint64_t m_nextArrival = 0;
    std::unique_ptr<kqFightClock> m_clock;
    std::vector<std::unique_ptr<Call>> m_calls;
    std::vector<std::function<void(float)>> m_replaced;  // functions given anew during a frame
    bool m_inStep = false;
};

// The frames in use.
kqBattleFrameSource& battleFrames();

// The fight's clock of the frames in use (made at the first call).
kqFightClock& fightClock();
// The fight's clock of the frames in use if one was made, else nothing.
kqFightClock* peekFightClock();

// Seconds since the frames in use began, in their own double (not whole milliseconds: a step
// of 1/32 s rounded would come as 31 or 32 ms by where a battle started).
double battleFrameTime();
// The battle's time as a clock of whole milliseconds reads it: battleFrameTime() rounded to
// the nearest millisecond. The rules' waits (a side's big-skill pause, a skill's watchdog)
// compare these readings, so a wait lands on the frame it lands on in every run.
int64_t battleMilliseconds();
// The same reading in seconds.
double battleNow();
// The fixed step.
void setBattleFrameInterval(double seconds);
// How many fixed steps a window runs per second of real time (the battle's speed).
void setBattleStepRate(double factor);

// The frames in use, stepped by whoever plays a battle without a screen (the headless runner).
namespace kqBattleFrames {
// Whether frames can run: the model's own always; the engine's with a running scene.
bool ready();
// One fixed step.
void step();
// The steps made since the frames began.
uint64_t count();
// The fixed step, in seconds.
double interval();
// A call of the owner's under the key: every frame from the next one on, or once `delay`
// seconds on. On the engine's frames they take their turn among the engine's timed calls.
void every(const void* owner, const char* key, std::function<void(float)> fn);
void once(const void* owner, const char* key, float delay, std::function<void(float)> fn);
void cancel(const void* owner, const char* key);
void cancelAll(const void* owner);
}  // namespace kqBattleFrames
