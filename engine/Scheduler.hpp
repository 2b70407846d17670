#pragma once
// Per-frame updates and timed callbacks. Each frame, in this order: the system updates
// (the action manager), node updates by priority (lower first, then in the order
// scheduled), then timed callbacks in the order scheduled. What is scheduled during a
// frame starts in the next one; what is unscheduled during a frame does not run again,
// even later in the same frame. Both lists are stepped in place, with no copy per frame. The
// time scale multiplies every dt it hands out, which is how the battle speed scales actions and
// animations.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

// Fixed steps in float add up to a hair under the target time; time checks allow this much, so
// 45 steps of 1/30 s reach 1.5 s and an action of 1.5 s ends on the frame where 1.5 s is reached.
inline constexpr double kStepTimeEpsilon = 1e-6;

class Node;
class Ref;

class Scheduler {
public:
    static constexpr int kPrioritySystem = std::numeric_limits<int>::min();

    void update(double dt);

    void setTimeScale(float s) { m_timeScale = s; }
    float getTimeScale() const { return m_timeScale; }

    // Node updates: calls node->update(dt) every frame.
    void scheduleUpdate(Node* node, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    // A system update with its own function (the action manager's).
    void scheduleSystemUpdate(const void* target, std::function<void(float)> fn);

    // Timed callbacks. `target` (may be null for global ones) is retained for each call
    // when `ref` is given. Scheduling an existing key again changes its interval.
    void schedule(std::function<void(float)> fn, const void* target, const std::string& key,
                  float interval, unsigned repeat, float delay, bool paused, Ref* ref = nullptr);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    size_t timerCount() const;
    // Node and system updates scheduled, and targets paused: with timerCount, what a long run
    // checks to see that what it let go of left nothing behind.
    size_t updateCount() const;
    size_t pausedTargetCount() const { return m_pausedTargets.size(); }

private:
    struct UpdateEntry {
        const void* target;
        Node* node;  // null for system updates
        std::function<void(float)> fn;
        int priority;
        uint64_t order;
        bool paused;
        bool dead = false;
    };
    struct Timer {
        const void* target;
        Ref* ref;
        std::string key;
        std::function<void(float)> fn;
        double interval;
        unsigned repeat;  // more runs after the first; kRepeatForever endless
        unsigned runs = 0;
        double delay;
        double elapsed = 0;
        bool delayDone;
        bool paused;
        bool dead = false;
    };
    static bool runsBefore(const UpdateEntry& a, const UpdateEntry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    }
    void addUpdate(UpdateEntry entry);
    void purge();

    std::vector<UpdateEntry> m_updates;       // sorted by priority, then order
    std::vector<UpdateEntry> m_updatesToAdd;  // scheduled during a step, put in place after it
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<std::function<void(float)>> m_replaced;  // callbacks replaced during a step
    // Paused before anything was scheduled. A set: every node taken off the tree is paused, so a
    // list of ten thousand rows asks it ten thousand times.
    std::unordered_set<const void*> m_pausedTargets;
    uint64_t m_order = 0;
    float m_timeScale = 1.0f;
    bool m_inUpdate = false;
};

}  // namespace engine
