#include "engine/Scheduler.hpp"

#include <algorithm>

#include "engine/ErrorHook.hpp"
#include "engine/Node.hpp"

namespace engine {

namespace {
constexpr unsigned kForever = 0xFFFFFFFFu;
}  // namespace

void Scheduler::scheduleUpdate(Node* node, int priority, bool paused) {
    for (auto& e : m_updates) {
        if (!e->dead && e->target == node) {
            if (e->priority == priority) return;
            e->dead = true;  // re-scheduled at another priority
        }
    }
    auto e = std::make_shared<UpdateEntry>(UpdateEntry{
        node, node, [node](float dt) { node->update(dt); }, priority, m_order++, paused});
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), e, [](auto& a, auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
    m_updates.insert(pos, e);
}

void Scheduler::scheduleSystemUpdate(const void* target, std::function<void(float)> fn) {
    auto e = std::make_shared<UpdateEntry>(
        UpdateEntry{target, nullptr, std::move(fn), kPrioritySystem, m_order++, false});
    m_updates.insert(m_updates.begin(), e);
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& e : m_updates)
        if (e->target == target && e->node) e->dead = true;
    if (!m_inUpdate) purge();
}

void Scheduler::schedule(std::function<void(float)> fn, const void* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused, Ref* ref) {
    for (auto& t : m_timers) {
        if (!t->dead && t->target == target && t->key == key) {
            t->interval = interval;
            t->fn = std::move(fn);
            return;
        }
    }
    auto t = std::make_shared<Timer>();
    t->target = target;
    t->ref = ref;
    t->key = key;
    t->fn = std::move(fn);
    t->interval = interval;
    t->repeat = repeat;
    t->delay = delay;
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
    for (auto& e : m_updates)
        if (e->target == target && e->node) e->dead = true;
    m_pausedTargets.erase(std::remove(m_pausedTargets.begin(), m_pausedTargets.end(), target),
                          m_pausedTargets.end());
    if (!m_inUpdate) purge();
}

void Scheduler::pauseTarget(const void* target) {
    for (auto& t : m_timers)
        if (t->target == target) t->paused = true;
    for (auto& e : m_updates)
        if (e->target == target) e->paused = true;
    if (!isTargetPaused(target)) m_pausedTargets.push_back(target);
}

void Scheduler::resumeTarget(const void* target) {
    for (auto& t : m_timers)
        if (t->target == target) t->paused = false;
    for (auto& e : m_updates)
        if (e->target == target) e->paused = false;
    m_pausedTargets.erase(std::remove(m_pausedTargets.begin(), m_pausedTargets.end(), target),
                          m_pausedTargets.end());
}

bool Scheduler::isTargetPaused(const void* target) const {
    return std::find(m_pausedTargets.begin(), m_pausedTargets.end(), target) != m_pausedTargets.end();
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (auto& t : m_timers) n += !t->dead;
    return n;
}

size_t Scheduler::updateCount() const {
    size_t n = 0;
    for (auto& e : m_updates) n += !e->dead;
    return n;
}

void Scheduler::purge() {
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](auto& e) { return e->dead; }),
                    m_updates.end());
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](auto& t) { return t->dead; }),
                   m_timers.end());
}

void Scheduler::update(double rawDt) {
    const double dt = rawDt * m_timeScale;
    const float fdt = static_cast<float>(dt);
    bool outer = !m_inUpdate;
    m_inUpdate = true;

    // Snapshots: what is added during this frame waits for the next.
    auto updates = m_updates;
    for (auto& e : updates) {
        if (e->dead || e->paused) continue;
        if (e->node) {
            RefPtr<Node> hold(e->node);
            guarded("scheduler update", [&] { e->fn(fdt); });
        } else {
            guarded("scheduler system update", [&] { e->fn(fdt); });
        }
    }

    auto timers = m_timers;
    for (auto& t : timers) {
        if (t->dead || t->paused) continue;
        t->elapsed += dt;
        if (!t->delayDone) {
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
        if (t->elapsed < 0) t->elapsed = 0;
        bool last = t->repeat != kForever && t->runs >= t->repeat;
        ++t->runs;
        if (last) t->dead = true;
        auto fn = t->fn;
        RefPtr<Ref> hold(t->ref);
        guarded("scheduled callback", [&] { fn(fdt); });
    }

    if (outer) {
        m_inUpdate = false;
        purge();
    }
}

}  // namespace engine
