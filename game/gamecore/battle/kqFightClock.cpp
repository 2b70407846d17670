#include "game/gamecore/battle/kqFightClock.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace {
// Fixed steps in float add up to a hair under the time aimed at; a step allows this much, as
// the engine's timed actions do, so that both land a step on the same frame.
constexpr double kStepEpsilon = 1e-6;
}  // namespace

// ---- a list --------------------------------------------------------------------------------

kqTimedStep kqTimedStep::wait(float seconds) {
    kqTimedStep s;
    s.duration = seconds;
    return s;
}

kqTimedStep kqTimedStep::call(std::function<void()> fn) {
    kqTimedStep s;
    s.fn = std::move(fn);
    return s;
}

kqTimedStep kqTimedStep::moveTo(float seconds, kqMover& mover, kqPoint to) {
    kqTimedStep s;
    s.duration = seconds;
    s.mover = &mover;
    s.to = to;
    return s;
}

// The engine's move, in its float arithmetic: the path from where the mover stood at the
// beginning, shifted by what moved it since the last step.
void kqTimedStep::beginMove() {
    from = last = mover->moverPlace();
    delta = {to.x - from.x, to.y - from.y};
}

void kqTimedStep::moveAt(float t) {
    const kqPoint now = mover->moverPlace();
    from.x += now.x - last.x;
    from.y += now.y - last.y;
    const kqPoint p{from.x + delta.x * t, from.y + delta.y * t};
    mover->setMoverPlace(p);
    last = p;
}

kqTimedSteps::kqTimedSteps(std::vector<kqTimedStep> steps) {
    for (kqTimedStep& s : steps) then(std::move(s));
}

kqTimedSteps kqTimedSteps::lone(float seconds, kqMover& mover, kqPoint to) {
    kqTimedSteps list;
    list.then(kqTimedStep::moveTo(seconds, mover, to));
    list.m_lone = true;
    return list;
}

kqTimedSteps& kqTimedSteps::then(kqTimedStep step) {
    step.start = m_end;
    m_end += step.duration;
    m_duration = static_cast<float>(m_end);
    m_steps.push_back(std::move(step));
    return *this;
}

kqTimedSteps& kqTimedSteps::wait(float seconds) { return then(kqTimedStep::wait(seconds)); }

kqTimedSteps& kqTimedSteps::call(std::function<void()> fn) { return then(kqTimedStep::call(std::move(fn))); }

struct kqFightClock::List {
    kqTimedSteps steps;
    double elapsed = 0;
    size_t current = 0;
    bool currentStarted = false;
    bool stopped = false;
    bool done() const { return elapsed + kStepEpsilon >= steps.m_duration; }
};

struct kqFightClock::Entry {
    Target target = nullptr;
    uint64_t arrival = 0;
    // In the order given; during a step a list taken away leaves an empty slot, closed once
    // the step is over.
    std::vector<std::shared_ptr<List>> lists;
    size_t live = 0;
    size_t stepping = 0;
    bool paused = false;
};

// ---- the clock -----------------------------------------------------------------------------

kqFightClock::kqFightClock(std::function<uint64_t()> arrival, Guard guard)
    : m_arrival(std::move(arrival)), m_guard(std::move(guard)) {}

kqFightClock::~kqFightClock() = default;

kqFightClock::Entry* kqFightClock::find(Target target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

void kqFightClock::run(Target target, kqTimedSteps steps, bool paused) {
    if (!target) return;
    Entry* e = find(target);
    if (!e) {
        auto made = std::make_unique<Entry>();
        made->target = target;
        made->arrival = m_arrival ? m_arrival() : (m_entries.empty() ? 0 : m_entries.back()->arrival + 1);
        made->paused = paused;
        e = made.get();
        m_entries.push_back(std::move(made));
        m_byTarget.emplace(target, e);
    }
    auto list = std::make_shared<List>();
    list->steps = std::move(steps);
    if (list->steps.m_lone) {
        list->steps.m_steps.front().beginMove();
        list->currentStarted = true;
    }
    e->lists.push_back(std::move(list));
    ++e->live;
}

void kqFightClock::forget(Entry& e) {
    auto it = m_byTarget.find(e.target);
    if (it != m_byTarget.end() && it->second == &e) m_byTarget.erase(it);
    e.lists.clear();
    e.live = 0;
    m_gaps = true;
}

void kqFightClock::stopAll(Target target) {
    Entry* e = find(target);
    if (!e || e->live == 0) return;
    for (auto& list : e->lists)
        if (list) list->stopped = true;
    if (m_inStep) {
        for (auto& list : e->lists) list.reset();
        e->live = 0;
        m_gaps = true;
    } else {
        forget(*e);
        compact();
    }
}

void kqFightClock::pause(Target target) {
    if (Entry* e = find(target)) e->paused = true;
}

void kqFightClock::resume(Target target) {
    if (Entry* e = find(target)) e->paused = false;
}

size_t kqFightClock::running(Target target) const {
    const Entry* e = find(target);
    return e ? e->live : 0;
}

size_t kqFightClock::targetCount() const {
    size_t n = 0;
    for (const auto& e : m_entries) n += e->live != 0;
    return n;
}

void kqFightClock::compact() {
    size_t kept = 0;
    for (size_t k = 0; k < m_entries.size(); ++k) {
        Entry& e = *m_entries[k];
        if (e.live == 0) {
            forget(e);
            continue;
        }
        if (e.live != e.lists.size()) e.lists.erase(std::remove(e.lists.begin(), e.lists.end(), nullptr), e.lists.end());
        if (kept != k) m_entries[kept] = std::move(m_entries[k]);
        ++kept;
    }
    m_entries.resize(kept);
    m_gaps = false;
}

// The engine's sequence, step for step: the elapsed time in double, the progress in float,
// each step's start and end against the progress times the duration.
bool kqFightClock::stepList(Entry& e, List& list, float dt) {
    (void)e;
    list.elapsed += dt;
    const float duration = list.steps.m_duration;
    float t = duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, list.elapsed / duration));
    if (list.done()) t = 1.0f;
    t = std::max(0.0f, t);
    auto& steps = list.steps.m_steps;
    if (list.steps.m_lone) {
        // A move alone takes the list's progress itself, as an action run on its own does.
        steps.front().moveAt(t);
        return list.done();
    }
    const double now = static_cast<double>(t) * duration;
    while (list.current < steps.size() && !list.stopped) {
        kqTimedStep& s = steps[list.current];
        const double d = s.duration;
        if (!list.currentStarted) {
            if (now + kStepEpsilon < s.start) break;
            list.currentStarted = true;
            if (s.mover) s.beginMove();
        }
        double local = d <= 0 ? 1.0 : (now - s.start) / d;
        if (t >= 1.0f || now + kStepEpsilon >= s.start + d) local = 1.0;
        if (local < 1.0) {
            if (s.mover) s.moveAt(static_cast<float>(std::max(0.0, local)));
            break;
        }
        if (s.mover) s.moveAt(1.0f);
        list.currentStarted = false;
        ++list.current;
        if (s.fn) {
            const std::function<void()> fn = s.fn;  // the list may go while it runs
            if (m_guard) m_guard(fn);
            else fn();
        }
    }
    return list.done();
}

void kqFightClock::beginStep() {
    m_inStep = true;
    m_fixed = m_entries.size();
    m_next = 0;
    for (size_t k = 0; k < m_fixed; ++k) {
        Entry& e = *m_entries[k];
        e.stepping = e.paused || e.live == 0 ? 0 : e.lists.size();
    }
}

void kqFightClock::stepBefore(uint64_t arrival, float dt) {
    if (!m_inStep) return;
    while (m_next < m_fixed && m_entries[m_next]->arrival < arrival) {
        Entry* const e = m_entries[m_next++].get();  // entries keep their address while a step runs
        for (size_t i = 0; i < e->stepping && !e->paused; ++i) {
            std::shared_ptr<List> list = e->lists[i];  // its slot may empty while it runs
            if (!list) continue;
            const bool done = stepList(*e, *list, dt);
            if (done && e->lists[i] == list) {
                list->stopped = true;
                e->lists[i].reset();
                --e->live;
                m_gaps = true;
            }
        }
        e->stepping = 0;
    }
}

void kqFightClock::endStep() {
    if (!m_inStep) return;
    m_inStep = false;
    m_fixed = m_next = 0;
    if (m_gaps) compact();
}

void kqFightClock::step(float dt) {
    beginStep();
    stepBefore(std::numeric_limits<uint64_t>::max(), dt);
    endStep();
}
