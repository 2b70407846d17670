/*
 * Runs timed lists of waits, calls and moves for each target, and the frames that drive them. A
 * frame of kqOwnBattleFrames advances the time, steps the clock's lists, then runs the scheduled
 * callbacks. Callbacks may add or take away lists and calls in the middle of a step, so removal
 * then only marks or empties slots, and compact and purge close the gaps afterwards. The free
 * functions go to the frames in use: the newest own frames, or the engine's when there are none.
 */
#include "game/gamecore/battle/kqFightClock.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "game/gamebase/GlobalVars.hpp"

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

// Keeps the mover's address, so the mover has to be there as long as the list may step.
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
    // The distance is fixed here, so a push from outside shifts the end point as well: a move from
    // 0 to 100 pushed by 10 on its way ends at 110.
    delta = {to.x - from.x, to.y - from.y};
}

void kqTimedStep::moveAt(float t) {
    const kqPoint now = mover->moverPlace();
    // Anything that moved the mover since the last step is added to the path's beginning. With x
    // going from 0 to 100, the mover stands at 25 at t 0.25; pushed to 35, it makes from.x 10, and
    // t 0.5 places it at 60.
    from.x += now.x - last.x;
    from.y += now.y - last.y;
    const kqPoint p{from.x + delta.x * t, from.y + delta.y * t};
    mover->setMoverPlace(p);
    last = p;
}

kqTimedSteps::kqTimedSteps(std::vector<kqTimedStep> steps) {
    for (kqTimedStep& s : steps) then(std::move(s));
}

// Marks the list as one bare move: run begins it at once, and stepList feeds it the list's
// progress without the sequence's loop.
kqTimedSteps kqTimedSteps::lone(float seconds, kqMover& mover, kqPoint to) {
    kqTimedSteps list;
    list.then(kqTimedStep::moveTo(seconds, mover, to));
    list.m_lone = true;
    return list;
}

kqTimedSteps& kqTimedSteps::then(kqTimedStep step) {
    // Starts are absolute times within the list: waits of 0.5 and 0.25 followed by a move begin at
    // 0, 0.5 and 0.75.
    step.start = m_end;
    m_end += step.duration;
    m_duration = static_cast<float>(m_end);
    m_steps.push_back(std::move(step));
    return *this;
}

kqTimedSteps& kqTimedSteps::wait(float seconds) { return then(kqTimedStep::wait(seconds)); }

kqTimedSteps& kqTimedSteps::call(std::function<void()> fn) { return then(kqTimedStep::call(std::move(fn))); }

// One running list. current is the step in progress and currentStarted whether its move has read
// its beginning; stopped ends the loop in stepList when a call takes its own list away.
struct kqFightClock::List {
    kqTimedSteps steps;
    double elapsed = 0;
    size_t current = 0;
    bool currentStarted = false;
    bool stopped = false;
    bool done() const { return elapsed + kStepEpsilon >= steps.m_duration; }
};

// All lists of one target. Entries stay in order of arrival, which stepBefore relies on to know
// where to halt.
struct kqFightClock::Entry {
    Target target = nullptr;
    uint64_t arrival = 0;
    // In the order given; during a step a list taken away leaves an empty slot, closed once
    // the step is over.
    std::vector<std::shared_ptr<List>> lists;
    // The number of slots in lists that are not empty; an entry at 0 is dropped by compact.
    size_t live = 0;
    // How many lists take part in the present step; those appended by a callback lie beyond it and
    // wait for the next.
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

// The paused argument counts only when the target has no entry yet. An existing entry keeps its
// own paused state and its arrival, even one emptied earlier in the same step.
void kqFightClock::run(Target target, kqTimedSteps steps, bool paused) {
    if (!target) return;
    Entry* e = find(target);
    if (!e) {
        auto made = std::make_unique<Entry>();
        made->target = target;
        // Without a source of arrivals the last entry's number plus one keeps the order ascending.
        made->arrival = m_arrival ? m_arrival() : (m_entries.empty() ? 0 : m_entries.back()->arrival + 1);
        made->paused = paused;
        e = made.get();
        m_entries.push_back(std::move(made));
        m_byTarget.emplace(target, e);
    }
    auto list = std::make_shared<List>();
    list->steps = std::move(steps);
    // A lone move starts from where the mover stands now; a move in a sequence reads its place
    // only when its turn comes.
    if (list->steps.m_lone) {
        list->steps.m_steps.front().beginMove();
        list->currentStarted = true;
    }
    e->lists.push_back(std::move(list));
    ++e->live;
}

// Empties the entry and removes it from the map while its address is still valid; compact then
// drops the entry itself.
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
    // The flag goes up before the slots empty: stepBefore may hold one of these lists while its
    // call runs, and the flag is how that list learns to stop.
    for (auto& list : e->lists)
        if (list) list->stopped = true;
    // During a step the slots are emptied but not erased, because stepBefore is walking them by
    // index.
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

// Closes the gaps in place and keeps the order of arrival. Only the owning pointers move, so the
// addresses in m_byTarget stay good. It must not run inside a step, whose indexes it would shift.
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
    // A list without length is complete at its first step, and this also avoids dividing by zero.
    float t = duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, list.elapsed / duration));
    // Snaps to the end within the epsilon, so that the last move lands on its target and not a
    // hair before it.
    if (list.done()) t = 1.0f;
    t = std::max(0.0f, t);
    auto& steps = list.steps.m_steps;
    if (list.steps.m_lone) {
        // A move alone takes the list's progress itself, as an action run on its own does.
        steps.front().moveAt(t);
        return list.done();
    }
    // The time within the list is absolute, so what a frame overshoots carries into the next step.
    // After a wait of 0.05 s, a 0.1 s move at the second 1/30 s frame is already (0.0667 - 0.05) /
    // 0.1, about 0.17 along.
    const double now = static_cast<double>(t) * duration;
    // One frame may finish several steps; the loop leaves at the first one still in progress, or
    // when a call stops the list.
    while (list.current < steps.size() && !list.stopped) {
        kqTimedStep& s = steps[list.current];
        const double d = s.duration;
        if (!list.currentStarted) {
            if (now + kStepEpsilon < s.start) break;
            list.currentStarted = true;
            if (s.mover) s.beginMove();
        }
        double local = d <= 0 ? 1.0 : (now - s.start) / d;
        // At the list's end every remaining step counts as finished, whatever rounding left in its
        // own start and length.
        if (t >= 1.0f || now + kStepEpsilon >= s.start + d) local = 1.0;
        if (local < 1.0) {
            if (s.mover) s.moveAt(static_cast<float>(std::max(0.0, local)));
            break;
        }
        // A move passed over within a single frame still gets its final place.
        if (s.mover) s.moveAt(1.0f);
        // The list moves on before the call runs, so a call that throws is not run again at the
        // next frame.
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
    // Entries made from here on lie beyond m_fixed and are not stepped until the next step.
    m_fixed = m_entries.size();
    m_next = 0;
    for (size_t k = 0; k < m_fixed; ++k) {
        Entry& e = *m_entries[k];
        // A target paused now sits out the whole step, even if a callback resumes it before its
        // turn.
        e.stepping = e.paused || e.live == 0 ? 0 : e.lists.size();
    }
}

// Steps the entries that arrived before the given number and remembers in m_next where it halted.
// A caller can thus run other work between targets, in order of arrival, with several calls of
// rising numbers between beginStep and endStep.
void kqFightClock::stepBefore(uint64_t arrival, float dt) {
    if (!m_inStep) return;
    while (m_next < m_fixed && m_entries[m_next]->arrival < arrival) {
        Entry* const e = m_entries[m_next++].get();  // entries keep their address while a step runs
        // The pause is read again for each list, so a call that pauses its own target holds back
        // the lists after it.
        for (size_t i = 0; i < e->stepping && !e->paused; ++i) {
            std::shared_ptr<List> list = e->lists[i];  // its slot may empty while it runs
            if (!list) continue;
            const bool done = stepList(*e, *list, dt);
            // If the call took the list away, stopAll has already emptied the slot and set live to
            // 0; comparing the slot keeps it from being counted down twice.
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
    // Cleared before compacting, as the entries may be moved and dropped again from here on.
    m_inStep = false;
    m_fixed = m_next = 0;
    if (m_gaps) compact();
}

void kqFightClock::step(float dt) {
    beginStep();
    // The largest number as bound lets every entry present at beginStep have its turn.
    stepBefore(std::numeric_limits<uint64_t>::max(), dt);
    endStep();
}

// ---- the frames in use ---------------------------------------------------------------------

namespace {
kqBattleFrameSource* g_frames = nullptr;  // nothing: the engine's
}  // namespace

kqBattleFrameSource& battleFrames() { return g_frames ? *g_frames : engineBattleFrames(); }

kqFightClock& fightClock() { return battleFrames().clock(); }
kqFightClock* peekFightClock() { return battleFrames().peekClock(); }
double battleFrameTime() { return battleFrames().time(); }
int64_t battleMilliseconds() { return static_cast<int64_t>(std::llround(battleFrameTime() * 1000.0)); }
// Goes through whole milliseconds, so both readings agree: a frame time of 1/30 s gives 33 and
// 0.033.
double battleNow() { return static_cast<double>(battleMilliseconds()) / 1000.0; }
void setBattleFrameInterval(double seconds) { battleFrames().setInterval(seconds); }
void setBattleStepRate(double factor) { battleFrames().setStepRate(factor); }

namespace kqBattleFrames {
bool ready() { return battleFrames().ready(); }
void step() { battleFrames().step(); }
uint64_t count() { return battleFrames().count(); }
double interval() { return battleFrames().interval(); }
void every(const void* owner, const char* key, std::function<void(float)> fn) { battleFrames().every(owner, key, std::move(fn)); }
void once(const void* owner, const char* key, float delay, std::function<void(float)> fn) {
    battleFrames().once(owner, key, delay, std::move(fn));
}
void cancel(const void* owner, const char* key) { battleFrames().cancel(owner, key); }
void cancelAll(const void* owner) { battleFrames().cancelAll(owner); }
}  // namespace kqBattleFrames

// ---- the model's own frames ----------------------------------------------------------------

struct kqOwnBattleFrames::Call {
    const void* owner;
    std::string key;
    std::function<void(float)> fn;
    bool once;  // else every frame
    double delay;
    double elapsed = 0;  // towards the delay
    bool delayDone;
    bool dead = false;
};

// Puts these frames in use and remembers the ones before. Nested instances have to go in the
// reverse order of their making, as m_before is a plain address.
kqOwnBattleFrames::kqOwnBattleFrames() : m_before(g_frames) { g_frames = this; }

kqOwnBattleFrames::~kqOwnBattleFrames() {
    if (g_frames == this) g_frames = m_before;
}

kqFightClock& kqOwnBattleFrames::clock() {
    // Made at first use; until then step has no lists to run. Its arrivals count up from
    // m_nextArrival, and each list's calls run through runTrapped.
    if (!m_clock)
        m_clock = std::make_unique<kqFightClock>([this] { return m_nextArrival++; },
                                                 [](const std::function<void()>& fn) { runTrapped("action call", fn); });
    return *m_clock;
}

void kqOwnBattleFrames::setInterval(double seconds) {
    if (seconds > 0) m_interval = seconds;
}

void kqOwnBattleFrames::setStepRate(double factor) { m_stepRate = factor > 0 ? factor : 1; }

void kqOwnBattleFrames::give(std::function<void(float)> fn, const void* owner, const char* key, bool once,
                             float delay) {
    for (auto& c : m_calls) {
        // A live call with the same owner and key only gets the new function; its kind, delay and
        // elapsed time stay. A 2 s once given again after 1.5 s still runs 0.5 s later, whatever
        // delay came with it. A dead one is passed over, so a once can schedule itself again from
        // its own function.
        if (!c->dead && c->owner == owner && c->key == key) {
            // The function given anew may be the one running: it is freed once the frame is over.
            if (m_inStep) m_replaced.push_back(std::move(c->fn));
            c->fn = std::move(fn);
            return;
        }
    }
    auto c = std::make_unique<Call>();
    c->owner = owner;
    c->key = key;
    c->fn = std::move(fn);
    c->once = once;
    c->delay = delay;
    c->delayDone = delay <= 0;
    m_calls.push_back(std::move(c));
}

void kqOwnBattleFrames::every(const void* owner, const char* key, std::function<void(float)> fn) {
    give(std::move(fn), owner, key, false, 0);
}

void kqOwnBattleFrames::once(const void* owner, const char* key, float delay, std::function<void(float)> fn) {
    give(std::move(fn), owner, key, true, delay);
}

void kqOwnBattleFrames::cancel(const void* owner, const char* key) {
    for (auto& c : m_calls)
        if (c->owner == owner && c->key == key) c->dead = true;
    // Inside a step the call is only marked: erasing would shift the indexes and could free the
    // function that is running.
    if (!m_inStep) purge();
}

void kqOwnBattleFrames::cancelAll(const void* owner) {
    for (auto& c : m_calls)
        if (c->owner == owner) c->dead = true;
    if (!m_inStep) purge();
}

size_t kqOwnBattleFrames::callCount() const {
    size_t n = 0;
    for (const auto& c : m_calls) n += !c->dead;
    return n;
}

void kqOwnBattleFrames::purge() {
    m_calls.erase(std::remove_if(m_calls.begin(), m_calls.end(), [](const auto& c) { return c->dead; }), m_calls.end());
    m_replaced.clear();
}

void kqOwnBattleFrames::step() {
    // Read once, so an interval set by a callback applies from the next frame.
    const double dt = m_interval;
    m_time += dt;
    ++m_frames;
    const float fdt = static_cast<float>(dt);
    // A callback may step the frames itself; only the outermost step purges, since the outer loop
    // still holds its indexes.
    const bool outer = !m_inStep;
    m_inStep = true;
    // The calls given from here on wait for the next frame.
    const size_t calls = m_calls.size();
    // The lists go first, so scheduled callbacks see movers already at this frame's places.
    if (m_clock) runTrapped("action", [&] { m_clock->step(fdt); });
    for (size_t i = 0; i < calls; ++i) {
        Call* const c = m_calls[i].get();  // a call keeps its address while the list grows
        if (c->dead) continue;
        // Every call runs with no interval between runs, once a frame at most, as the engine's
        // timers of interval 0 do: only the delay before the first run is counted.
        if (!c->delayDone) {
            c->elapsed += dt;
            if (c->elapsed + kStepEpsilon < c->delay) continue;
            c->delayDone = true;
        }
        // Marked before it runs, so giving the same key inside the function makes a new call and
        // does not alter this one.
        if (c->once) c->dead = true;
        runTrapped("scheduled callback", [&] { c->fn(fdt); });
    }
    if (outer) {
        m_inStep = false;
        purge();
    }
}
