/*
 * Runs the callbacks due in each frame: first the updates, in list order, then the timers whose
 * time has come. Callbacks may schedule and unschedule freely during a step, because removal just
 * marks an entry dead and new updates wait in m_updatesToAdd. When the outermost update call ends,
 * purge drops the dead entries and merges the waiting ones. Targets are compared by address, and
 * pausing sets a flag on their entries.
 */
#include "engine/Scheduler.hpp"

#include <algorithm>

#include "engine/ErrorHook.hpp"
#include "engine/Node.hpp"

namespace engine {

namespace {
// The repeat count that means a timer never runs out.
constexpr unsigned kForever = 0xFFFFFFFFu;
}  // namespace

void Scheduler::addUpdate(UpdateEntry entry) {
    if (m_inUpdate) {
        m_updatesToAdd.push_back(std::move(entry));
    } else if (entry.node) {
        // upper_bound puts the entry after those it ties with, so equals keep their order of
        // arrival. std::move is only a cast here, so the entry is still whole when the search
        // reads it.
        m_updates.insert(std::upper_bound(m_updates.begin(), m_updates.end(), entry, runsBefore), std::move(entry));
    } else {
        m_updates.insert(m_updates.begin(), std::move(entry));  // the latest system update first
    }
}

void Scheduler::scheduleUpdate(Node* node, int priority, bool paused) {
    for (auto* list : {&m_updates, &m_updatesToAdd})
        for (auto& e : *list)
            if (!e.dead && e.target == node) {
                // Already scheduled at this priority: the entry stays as it is, its paused state
                // included.
                if (e.priority == priority) return;
                e.dead = true;  // re-scheduled at another priority
            }
    addUpdate(UpdateEntry{node, node, [node](float dt) { node->update(dt); }, priority, m_order++, paused});
}

void Scheduler::scheduleSystemUpdate(const void* target, std::function<void(float)> fn) {
    addUpdate(UpdateEntry{target, nullptr, std::move(fn), kPrioritySystem, m_order++, false});
}

void Scheduler::unscheduleUpdate(const void* target) {
    // Only entries with a node are marked, so a system update with the same target stays. Updates
    // still waiting to be added are covered too.
    for (auto* list : {&m_updates, &m_updatesToAdd})
        for (auto& e : *list)
            if (e.target == target && e.node) e.dead = true;
    if (!m_inUpdate) purge();
}

// Target and key together name a timer. Scheduling a live one again changes its interval and
// callback only; its elapsed time, runs, repeat count, delay and paused state carry on.
void Scheduler::schedule(std::function<void(float)> fn, const void* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused, Ref* ref) {
    for (auto& t : m_timers) {
        if (!t->dead && t->target == target && t->key == key) {
            t->interval = interval;
            // The callback replaced may be the one running: it is freed once the step is over.
            if (m_inUpdate) m_replaced.push_back(std::move(t->fn));
            t->fn = std::move(fn);
            return;
        }
    }
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->ref = ref;
    t->key = key;
    t->fn = std::move(fn);
    t->interval = interval;
    t->repeat = repeat;
    t->delay = delay;
    // Without a delay the first call comes after one full interval.
    t->delayDone = delay <= 0;
    t->paused = paused || isTargetPaused(target);
    m_timers.push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto& t : m_timers)
        if (t->target == target && t->key == key) t->dead = true;
    if (!m_inUpdate) purge();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (auto& t : m_timers)
        if (!t->dead && t->target == target && t->key == key) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : m_timers)
        if (t->target == target) t->dead = true;
    for (auto* list : {&m_updates, &m_updatesToAdd})
        for (auto& e : *list)
            if (e.target == target && e.node) e.dead = true;
    // The pause is forgotten too, so timers scheduled later for this address do not start paused
    // by it.
    m_pausedTargets.erase(target);
    if (!m_inUpdate) purge();
}

void Scheduler::pauseTarget(const void* target) {
    for (auto& t : m_timers)
        if (t->target == target) t->paused = true;
    for (auto* list : {&m_updates, &m_updatesToAdd})
        for (auto& e : *list)
            if (e.target == target) e.paused = true;
    // Remembered so that timers scheduled while the target is paused start paused as well.
    m_pausedTargets.insert(target);
}

void Scheduler::resumeTarget(const void* target) {
    for (auto& t : m_timers)
        if (t->target == target) t->paused = false;
    for (auto* list : {&m_updates, &m_updatesToAdd})
        for (auto& e : *list)
            if (e.target == target) e.paused = false;
    m_pausedTargets.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return m_pausedTargets.count(target) > 0;
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (auto& t : m_timers) n += !t->dead;
    return n;
}

size_t Scheduler::updateCount() const {
    size_t n = 0;
    // Updates waiting for the end of the step count as well.
    for (auto* list : {&m_updates, &m_updatesToAdd})
        for (auto& e : *list) n += !e.dead;
    return n;
}

// Must run with m_inUpdate false: otherwise addUpdate would set the waiting entries aside again,
// and erasing would shift entries that a loop is still walking.
void Scheduler::purge() {
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](auto& e) { return e.dead; }),
                    m_updates.end());
    auto toAdd = std::move(m_updatesToAdd);
    m_updatesToAdd.clear();
    for (UpdateEntry& e : toAdd)
        if (!e.dead) addUpdate(std::move(e));
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](auto& t) { return t->dead; }),
                   m_timers.end());
    m_replaced.clear();
}

void Scheduler::update(double rawDt) {
    const double dt = rawDt * m_timeScale;
    const float fdt = static_cast<float>(dt);
    // A callback may call update again; only the outermost call clears the flag and purges, as the
    // outer loops still rely on their entries staying put.
    bool outer = !m_inUpdate;
    m_inUpdate = true;

    // In place: what is scheduled during the step waits aside (or past the timers counted
    // here) for the next one, and nothing leaves the lists until the step is over, so each
    // entry stays where it is meanwhile.
    const size_t timers = m_timers.size();
    for (size_t i = 0, n = m_updates.size(); i < n; ++i) {
        UpdateEntry& e = m_updates[i];
        // Tested at each entry's turn, so one that an earlier callback unscheduled or paused is
        // skipped in this same step.
        if (e.dead || e.paused) continue;
        if (e.node) {
            // Keeps the node alive through its own callback, which might drop the last other
            // reference to it.
            RefPtr<Node> hold(e.node);
            guarded("scheduler update", [&] { e.fn(fdt); });
        } else {
            guarded("scheduler system update", [&] { e.fn(fdt); });
        }
    }

    for (size_t i = 0; i < timers; ++i) {
        Timer* const t = m_timers[i].get();  // a timer keeps its address while the list grows
        if (t->dead || t->paused) continue;
        t->elapsed += dt;
        if (!t->delayDone) {
            // The delay replaces the first interval: with a delay of 2 and an interval of 1, calls
            // fall due at 2, 3, 4. The epsilon lets a sum that rounding left just short still
            // count.
            if (t->elapsed + kStepTimeEpsilon < t->delay) continue;
            t->elapsed -= t->delay;
            t->delayDone = true;
        } else if (t->elapsed + kStepTimeEpsilon < t->interval) {
            continue;
        } else {
            t->elapsed -= t->interval;
        }
        // One call a frame at most: a slow frame does not replay missed calls.
        if (t->elapsed > t->interval) t->elapsed = 0;
        // Firing within the epsilon can leave a slightly negative remainder.
        if (t->elapsed < 0) t->elapsed = 0;
        // repeat counts the calls after the first: 0 gives one call, and 2 gives three, the last
        // when runs is 2.
        bool last = t->repeat != kForever && t->runs >= t->repeat;
        ++t->runs;
        // Marked before the call, so a callback that schedules its own key again gets a new timer
        // instead of changing this finished one.
        if (last) t->dead = true;
        RefPtr<Ref> hold(t->ref);
        // The callback receives the frame's scaled step, not the time since its last call.
        guarded("scheduled callback", [&] { t->fn(fdt); });
    }

    if (outer) {
        m_inUpdate = false;
        purge();
    }
}

}  // namespace engine
