/*
 * Changes nodes over time. ActionManager keeps an entry per target in arrival order, and its
 * update() steps that entry's actions. An interval action turns elapsed seconds into progress from
 * 0 to 1 and passes it to update(), where the concrete actions write position, scale, colour and
 * so on to the node. Containers and eases drive inner actions themselves, and values taken from
 * the node are read when an action starts, not when it is created. Calls made by an action may
 * remove actions or nodes mid-step, so slots are emptied in place and swept by compact() after the
 * outermost step.
 */
#include "engine/Action.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ErrorHook.hpp"
#include "engine/Node.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Scheduler.hpp"

namespace engine {

namespace {
// Byte callers ask for lerp<float>: with T as uint8_t the result would lose its fraction before
// they could round it.
template <class T>
T lerp(T a, T b, float t) { return a + (b - a) * t; }
// Clamped before the cast, because converting an out-of-range float to a byte is undefined. The
// cast drops the fraction, so callers round first.
uint8_t clampByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)); }
}  // namespace

// --- base ---------------------------------------------------------------------------------

void Action::startWithTarget(Node* target) { m_target = m_originalTarget = target; }
// m_originalTarget survives a stop, and ActionManager::removeAction() looks there first.
void Action::stop() { m_target = nullptr; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
}
// The epsilon forgives steps whose sum lands a hair short of the duration. A zero duration is done
// from the start.
bool ActionInterval::isDone() const { return m_elapsed + kStepTimeEpsilon >= m_duration; }
// With a duration of 2, steps of 0.5 give progress 0.25, 0.5, 0.75 and 1. m_elapsed is not capped
// at the duration: RepeatForever reads the surplus from it.
void ActionInterval::step(float dt) {
    m_elapsed += dt;
    float t = m_duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, m_elapsed / m_duration));
    if (isDone()) t = 1.0f;
    update(std::max(0.0f, t));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}
// Marked done before update(), so an exception leaving update() cannot make the action run again.
// Containers call update() directly and leave m_done untouched.
void ActionInstant::step(float) {
    m_done = true;
    update(1);
}

// --- instants -----------------------------------------------------------------------------

void Show::update(float) { if (m_target) m_target->setVisible(true); }
void Hide::update(float) { if (m_target) m_target->setVisible(false); }

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    RefPtr<RemoveSelf> a(new RemoveSelf);
    a->m_cleanup = cleanup;
    return a;
}
void RemoveSelf::update(float) {
    if (!m_target) return;
    // Leaving the parent may release the last reference to the node, so one is held until the call
    // returns.
    RefPtr<Node> hold(m_target);
    m_target->removeFromParentAndCleanup(m_cleanup);
}

RefPtr<Place> Place::create(Vec2 pos) {
    RefPtr<Place> a(new Place);
    a->m_pos = pos;
    return a;
}
void Place::update(float) { if (m_target) m_target->setPosition(m_pos); }

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    RefPtr<CallFunc> a(new CallFunc);
    a->m_fn = std::move(fn);
    return a;
}
RefPtr<CallFunc> CallFunc::create(std::function<void(Node*)> fn) {
    RefPtr<CallFunc> a(new CallFunc);
    a->m_fnN = std::move(fn);
    return a;
}
// The callback may remove the node or this action. Both are held so that the function object being
// run, and the node passed to it, outlive the call. Without a target, m_fnN receives null.
void CallFunc::update(float) {
    RefPtr<Node> hold(m_target);
    RefPtr<CallFunc> self(this);
    guarded("action call", [&] {
        if (m_fn) m_fn();
        else if (m_fnN) m_fnN(hold.get());
    });
}

// --- moves --------------------------------------------------------------------------------

RefPtr<MoveBy> MoveBy::create(float d, Vec2 delta) {
    RefPtr<MoveBy> a(new MoveBy(d));
    a->m_delta = delta;
    return a;
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}
void MoveBy::update(float t) {
    if (!m_target) return;
    // Moves stack: another action moving the node at the same time shifts our path.
    Vec2 current = m_target->getPosition();
    // Start 0, delta 100, t 0.5 puts x at 50. If another action then shifts the node to 58, the
    // next update at 0.6 moves m_start to 8 and sets x to 68, keeping both moves.
    m_start += current - m_previous;
    Vec2 p = m_start + m_delta * t;
    m_target->setPosition(p);
    m_previous = p;
}

RefPtr<MoveTo> MoveTo::create(float d, Vec2 pos) {
    RefPtr<MoveTo> a(new MoveTo(d));
    a->m_end = pos;
    return a;
}
// The delta is taken from where the node stands now, so a repeated or delayed run still aims at
// m_end. Shifts made by others meanwhile carry over to the final position, as in MoveBy.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    m_delta = m_end - target->getPosition();
}

namespace {
// Cubic Bezier on one axis: a and d are the ends, reached exactly at t 0 and 1, while b and c only
// pull the curve towards them.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

RefPtr<BezierBy> BezierBy::create(float d, const BezierConfig& c) {
    RefPtr<BezierBy> a(new BezierBy(d));
    a->m_config = c;
    return a;
}
void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}
void BezierBy::update(float t) {
    if (!m_target) return;
    const auto& c = m_config;
    // The first point is 0 because the configured points are offsets from m_start. The curve is
    // computed afresh from t, so rounding does not build up from step to step.
    float x = bezierAt(0, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t);
    float y = bezierAt(0, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t);
    Vec2 current = m_target->getPosition();
    m_start += current - m_previous;
    Vec2 p = m_start + Vec2(x, y);
    m_target->setPosition(p);
    m_previous = p;
}

RefPtr<BezierTo> BezierTo::create(float d, const BezierConfig& c) {
    RefPtr<BezierTo> a(new BezierTo(d));
    a->m_toConfig = c;
    return a;
}
// m_toConfig keeps the absolute points, and m_config gets offsets from the present position.
// Keeping them apart lets a second start from another place convert them again.
void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    Vec2 s = target->getPosition();
    m_config.controlPoint_1 = m_toConfig.controlPoint_1 - s;
    m_config.controlPoint_2 = m_toConfig.controlPoint_2 - s;
    m_config.endPosition = m_toConfig.endPosition - s;
}

// --- scale, rotate --------------------------------------------------------------------------

RefPtr<ScaleTo> ScaleTo::create(float d, float sx, float sy) {
    RefPtr<ScaleTo> a(new ScaleTo(d));
    a->m_endX = sx;
    a->m_endY = sy;
    return a;
}
// Unlike the moves, scaling does not stack: update() overwrites whatever another action set since
// the last step.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}
void ScaleTo::update(float t) {
    if (!m_target) return;
    m_target->setScale(m_startX + m_deltaX * t, m_startY + m_deltaY * t);
}

RefPtr<ScaleBy> ScaleBy::create(float d, float sx, float sy) {
    RefPtr<ScaleBy> a(new ScaleBy(d));
    a->m_endX = sx;
    a->m_endY = sy;
    return a;
}
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    // The end values are factors here. From scale 2 a factor of 1.5 gives a delta of 1 and ends at
    // 3; a second run starts from 3 and ends at 4.5.
    m_deltaX = m_startX * m_endX - m_startX;
    m_deltaY = m_startY * m_endY - m_startY;
}

RefPtr<RotateTo> RotateTo::create(float d, float degrees) {
    RefPtr<RotateTo> a(new RotateTo(d));
    a->m_end = degrees;
    return a;
}
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Whole turns are dropped first, so a node at 370 starts from 10.
    m_start = std::fmod(target->getRotation(), 360.0f);
    m_diff = m_end - m_start;
    // The short way round.
    if (m_diff > 180) m_diff -= 360;
    // From 350 to 10 the difference is -340, which becomes 20. The node then ends at 370, the same
    // heading as 10, and the next start reduces it again.
    if (m_diff < -180) m_diff += 360;
}
void RotateTo::update(float t) { if (m_target) m_target->setRotation(m_start + m_diff * t); }

RefPtr<RotateBy> RotateBy::create(float d, float degrees) {
    RefPtr<RotateBy> a(new RotateBy(d));
    a->m_delta = degrees;
    return a;
}
// No wrapping here: a delta of 720 really turns twice.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}
void RotateBy::update(float t) { if (m_target) m_target->setRotation(m_start + m_delta * t); }

// --- fade, tint, orbit ----------------------------------------------------------------------

RefPtr<FadeTo> FadeTo::create(float d, uint8_t opacity) {
    RefPtr<FadeTo> a(new FadeTo(d));
    a->m_to = opacity;
    return a;
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}
void FadeTo::update(float t) {
    // Rounded to the nearest step: from 255 to 0 at half way, 127.5 becomes 128.
    if (m_target) m_target->setOpacity(clampByte(std::round(lerp<float>(m_from, m_to, t))));
}
RefPtr<FadeIn> FadeIn::create(float d) {
    RefPtr<FadeIn> a(new FadeIn(d));
    a->m_to = 255;
    return a;
}
RefPtr<FadeOut> FadeOut::create(float d) {
    RefPtr<FadeOut> a(new FadeOut(d));
    a->m_to = 0;
    return a;
}

RefPtr<TintTo> TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    RefPtr<TintTo> a(new TintTo(d));
    a->m_to = {r, g, b};
    return a;
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}
void TintTo::update(float t) {
    if (!m_target) return;
    m_target->setColor({clampByte(std::round(lerp<float>(m_from.r, m_to.r, t))),
                        clampByte(std::round(lerp<float>(m_from.g, m_to.g, t))),
                        clampByte(std::round(lerp<float>(m_from.b, m_to.b, t)))});
}

RefPtr<TintBy> TintBy::create(float d, int dr, int dg, int db) {
    RefPtr<TintBy> a(new TintBy(d));
    a->m_dr = dr;
    a->m_dg = dg;
    a->m_db = db;
    return a;
}
void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}
void TintBy::update(float t) {
    if (!m_target) return;
    // Computed from m_from each time, so clamping one step does not distort the next. A channel at
    // 250 with a change of 20 stops at 255, and a later change of -20 starts from that 255.
    m_target->setColor({clampByte(std::round(m_from.r + m_dr * t)), clampByte(std::round(m_from.g + m_dg * t)),
                        clampByte(std::round(m_from.b + m_db * t))});
}

RefPtr<ProgressFromTo> ProgressFromTo::create(float d, float fromPercentage, float toPercentage) {
    RefPtr<ProgressFromTo> a(new ProgressFromTo(d));
    a->m_from = fromPercentage;
    a->m_to = toPercentage;
    return a;
}
void ProgressFromTo::update(float t) {
    // On a node of another type nothing is drawn, but the action still takes its full duration.
    if (auto* bar = dynamic_cast<ProgressTimer*>(m_target)) bar->setPercentage(lerp<float>(m_from, m_to, t));
}

// Only the start and change of the z angle are used; the unnamed parameters are accepted and
// ignored.
RefPtr<OrbitCamera> OrbitCamera::create(float d, float, float, float angleZ, float deltaAngleZ, float,
                                        float) {
    RefPtr<OrbitCamera> a(new OrbitCamera(d));
    a->m_angleZ = angleZ;
    a->m_deltaAngleZ = deltaAngleZ;
    return a;
}
void OrbitCamera::update(float t) { if (m_target) m_target->setOrbitAngle(m_angleZ + m_deltaAngleZ * t); }

// --- sequence -------------------------------------------------------------------------------

RefPtr<Sequence> Sequence::create(std::initializer_list<ActionPtr> actions) {
    return create(std::vector<ActionPtr>(actions));
}
// m_starts holds the running sum of the durations: 1, 0 and 2 give starts 0, 1 and 1 and a total
// of 3. Null actions are skipped, so the two lists stay parallel.
RefPtr<Sequence> Sequence::create(const std::vector<ActionPtr>& actions) {
    RefPtr<Sequence> s(new Sequence(0));
    double t = 0;
    for (auto& a : actions) {
        if (!a) continue;
        s->m_actions.push_back(a);
        s->m_starts.push_back(t);
        t += a->getDuration();
    }
    s->m_duration = static_cast<float>(t);
    return s;
}
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}
// At most one child is running. Those before it were stopped as they finished, and those after it
// have not started.
void Sequence::stop() {
    if (m_currentStarted && m_current < m_actions.size()) m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}
// One call may finish several children. With durations 1, 0 and 2, a jump to 1.5 seconds finishes
// the first, runs the second whole, then starts the third at 0.25. Each starts only after its
// predecessor's final update, so it reads the node as that one left it. Finished children are not
// reopened if t falls back.
void Sequence::update(float t) {
    Node* target = m_target;
    const double now = static_cast<double>(t) * m_duration;
    while (m_current < m_actions.size() && target) {
        auto& a = m_actions[m_current];
        const double start = m_starts[m_current];
        const double d = a->getDuration();
        if (!m_currentStarted) {
            if (now + kStepTimeEpsilon < start) break;
            a->startWithTarget(target);
            m_currentStarted = true;
        }
        double local = d <= 0 ? 1.0 : (now - start) / d;
        // At full progress every remaining child is completed, even if rounding in the summed
        // starts would leave the last one just short.
        if (t >= 1.0f || now + kStepTimeEpsilon >= start + d) local = 1.0;
        if (local >= 1.0) {
            // The update may drop other references to this child, which still has to be stopped
            // afterwards.
            RefPtr<FiniteTimeAction> hold(a);
            a->update(1.0f);
            a->stop();
            m_currentStarted = false;
            ++m_current;
            // An inner action may have stopped this one (a call that stops all actions).
            if (!m_target) break;
            continue;
        }
        // The epsilon lets a child start slightly early, when its local progress would be just
        // below 0.
        a->update(static_cast<float>(std::max(0.0, local)));
        break;
    }
}

// --- spawn --------------------------------------------------------------------------------

RefPtr<Spawn> Spawn::create(std::initializer_list<ActionPtr> actions) {
    return create(std::vector<ActionPtr>(actions));
}
// Lasts as long as its longest child.
RefPtr<Spawn> Spawn::create(const std::vector<ActionPtr>& actions) {
    RefPtr<Spawn> s(new Spawn(0));
    float d = 0;
    for (auto& a : actions) {
        if (!a) continue;
        s->m_actions.push_back(a);
        d = std::max(d, a->getDuration());
    }
    s->m_duration = d;
    return s;
}
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Reset on every start, so that a repeated spawn runs all its children again. update() and
    // stop() index it by child.
    m_finished.assign(m_actions.size(), false);
    // All children read their start values here, before any of them has changed the node.
    for (auto& a : m_actions) a->startWithTarget(target);
}
void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i)
        if (!m_finished[i]) m_actions[i]->stop();
    ActionInterval::stop();
}
// With durations 1 and 4, progress 0.5 means 2 seconds: the first child gets its final update and
// is stopped, the second stands at 0.5. m_target is checked on each pass because a child may stop
// the whole spawn.
void Spawn::update(float t) {
    const double now = static_cast<double>(t) * m_duration;
    for (size_t i = 0; i < m_actions.size() && m_target; ++i) {
        if (m_finished[i]) continue;
        auto& a = m_actions[i];
        double d = a->getDuration();
        double local = d <= 0 ? 1.0 : now / d;
        if (t >= 1.0f || now + kStepTimeEpsilon >= d) local = 1.0;
        a->update(static_cast<float>(std::min(1.0, local)));
        if (local >= 1.0) {
            a->stop();
            m_finished[i] = true;
        }
    }
}

// --- repeat -------------------------------------------------------------------------------

RefPtr<Repeat> Repeat::create(ActionPtr action, unsigned times) {
    RefPtr<Repeat> r(new Repeat(action ? action->getDuration() * times : 0));
    r->m_inner = action;
    r->m_times = times;
    return r;
}
void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_total = 0;
    if (m_inner) m_inner->startWithTarget(target);
}
void Repeat::stop() {
    // Once all runs are over the inner action has already been stopped.
    if (m_inner && m_total < m_times) m_inner->stop();
    ActionInterval::stop();
}
// With three repeats, t 0.5 is 1.5 runs: the first is completed, the second starts and is placed
// at 0.5. Restarting the inner action makes it read the node anew, so a repeated MoveBy goes on
// from where it arrived.
void Repeat::update(float t) {
    if (!m_inner || m_times == 0) return;
    const double runs = static_cast<double>(t) * m_times;  // progress in inner runs
    // Finish every run that this step has passed, then place the current one.
    while (m_total < m_times && m_target && runs + kStepTimeEpsilon >= m_total + 1) {
        m_inner->update(1.0f);
        m_inner->stop();
        ++m_total;
        if (m_total < m_times && m_target) m_inner->startWithTarget(m_target);
    }
    if (m_total < m_times && m_target) {
        double local = runs - m_total;
        m_inner->update(static_cast<float>(std::clamp(local, 0.0, 1.0)));
    }
}

RefPtr<RepeatForever> RepeatForever::create(RefPtr<ActionInterval> action) {
    RefPtr<RepeatForever> r(new RepeatForever);
    r->m_inner = action;
    return r;
}
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (m_inner) m_inner->startWithTarget(target);
}
void RepeatForever::stop() {
    if (m_inner) m_inner->stop();
    Action::stop();
}
// The inner action is given seconds and keeps its own time. A callback in it may stop this action,
// hence the second look at m_target.
void RepeatForever::step(float dt) {
    if (!m_inner || !m_target) return;
    m_inner->step(dt);
    if (m_inner->isDone() && m_target) {
        // Carry the overshoot into the next run so the rhythm does not drift.
        double over = m_inner->getElapsed() - m_inner->getDuration();
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        // With a duration of 1, a step from 0.9 by 0.3 leaves 0.2 for the new run. A surplus
        // longer than a run is carried on through the following steps, one restart each. A run of
        // no length happens once per step, as no time can be used up by it.
        if (m_inner->getDuration() > 0 && over > 0) m_inner->step(static_cast<float>(over));
    }
}

// --- easing -------------------------------------------------------------------------------

ActionEase::ActionEase(RefPtr<ActionInterval> inner)
    : ActionInterval(inner ? inner->getDuration() : 0), m_inner(std::move(inner)) {}
void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (m_inner) m_inner->startWithTarget(target);
}
void ActionEase::stop() {
    if (m_inner) m_inner->stop();
    ActionInterval::stop();
}
// The inner action's step() is not called under an ease, so its own elapsed time stays 0 and it
// depends wholly on the progress passed here.
void ActionEase::update(float t) { if (m_inner) m_inner->update(ease(t)); }

RefPtr<EaseIn> EaseIn::create(RefPtr<ActionInterval> a, float rate) { return RefPtr<EaseIn>(new EaseIn(a, rate)); }
// Starts slowly: with rate 2, 0.5 becomes 0.25.
float EaseIn::ease(float t) const { return std::pow(t, m_rate); }
RefPtr<EaseOut> EaseOut::create(RefPtr<ActionInterval> a, float rate) { return RefPtr<EaseOut>(new EaseOut(a, rate)); }
// The inverse of EaseIn at the same rate: with rate 2, 0.25 becomes 0.5.
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / m_rate); }
RefPtr<EaseInOut> EaseInOut::create(RefPtr<ActionInterval> a, float rate) {
    return RefPtr<EaseInOut>(new EaseInOut(a, rate));
}
// Two mirrored halves that meet at 0.5. With rate 2, 0.25 becomes 0.125 and 0.75 becomes 0.875.
float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, m_rate);
    return 1.0f - 0.5f * std::pow(2 - t, m_rate);
}
RefPtr<EaseSineOut> EaseSineOut::create(RefPtr<ActionInterval> a) { return RefPtr<EaseSineOut>(new EaseSineOut(a)); }
float EaseSineOut::ease(float t) const { return std::sin(t * static_cast<float>(M_PI) / 2); }
RefPtr<EaseBackOut> EaseBackOut::create(RefPtr<ActionInterval> a) { return RefPtr<EaseBackOut>(new EaseBackOut(a)); }
// Runs past the end and comes back: 0.5 gives about 1.088, so inner actions must cope with
// progress above 1. The early return makes the end exactly 1.
float EaseBackOut::ease(float t) const {
    if (t >= 1) return 1;
    const float overshoot = 1.70158f;
    t -= 1;
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

// --- manager ------------------------------------------------------------------------------

ActionManager::Entry* ActionManager::find(const Node* target) {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}
const ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

// The paused argument counts only when the target gets a new entry; an existing one keeps its own
// state. Anything added during a step lies beyond the counts update() fixed and waits for the next
// step.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* e = find(target);
    if (!e) {
        m_entries.push_back(std::make_unique<Entry>(Entry{target, takeArrival(), {}, 0, 0, paused}));
        e = m_entries.back().get();
        m_byTarget.emplace(target, e);
    }
    // Listed and counted before it starts, so that code run by the start can already find it.
    e->actions.emplace_back(action);
    ++e->live;
    action->startWithTarget(target);
}

// Hands the reference to the caller, who calls stop() only once the lists are in order, since
// stop() may lead back into the manager.
RefPtr<Action> ActionManager::takeAt(Entry& e, size_t at) {
    RefPtr<Action> taken = std::move(e.actions[at]);
    if (m_inUpdate) {
        e.actions[at] = nullptr;  // the step's places stay where they are
        m_gaps = true;
    } else {
        e.actions.erase(e.actions.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // An entry emptied during a step stays found until the step is over, so that an action
    // added to its target meanwhile keeps the target's place in the order.
    if (--e.live == 0 && !m_inUpdate) forget(e);
    return taken;
}

// The entry itself stays in m_entries until compact(). If its target has gained a newer entry by
// then, the map points to that one, and the comparison keeps it from being unlinked.
void ActionManager::forget(Entry& e) {
    auto it = m_byTarget.find(e.target);
    if (it != m_byTarget.end() && it->second == &e) m_byTarget.erase(it);
    e.actions.clear();
    e.live = 0;
    m_gaps = true;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    auto removeFrom = [&](Entry& e) {
        for (size_t i = 0; i < e.actions.size(); ++i)
            if (e.actions[i] == action) {
                takeAt(e, i)->stop();
                return true;
            }
        return false;
    };
    // An action runs on one target at a time, the one it was started on; the rest are looked
    // through only for one started elsewhere since.
    if (Entry* e = find(action->getOriginalTarget()); e && removeFrom(*e)) return;
    for (size_t k = 0; k < m_entries.size(); ++k)
        if (m_entries[k]->live != 0 && removeFrom(*m_entries[k])) return;
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            takeAt(*e, i)->stop();
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = find(target);
    if (!e || e->live == 0) return;
    // Gathered in a local list first, so the stop() calls do not walk a list that they might
    // change.
    std::vector<RefPtr<Action>> actions;
    if (m_inUpdate) {
        actions.reserve(e->live);
        // The emptied slots keep their places because update() may be walking this list by index.
        for (RefPtr<Action>& a : e->actions)
            if (a) actions.push_back(std::move(a));
        e->live = 0;
        m_gaps = true;
    } else {
        actions = std::move(e->actions);
        forget(*e);
    }
    for (auto& a : actions)
        if (a) a->stop();
}

void ActionManager::removeAllActions() {
    if (m_inUpdate) {
        // The entries stay, empty, under the step that runs them.
        for (size_t k = 0; k < m_entries.size(); ++k) removeAllActionsFromTarget(m_entries[k]->target);
        return;
    }
    // Both containers are emptied before any stop() runs, so an action added from within one goes
    // into the new list and is not stopped with the old ones.
    auto entries = std::move(m_entries);
    m_entries.clear();
    m_byTarget.clear();
    for (auto& e : entries)
        for (auto& a : e->actions)
            if (a) a->stop();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* e = find(target);
    if (!e) return nullptr;
    for (auto& a : e->actions)
        if (a && a->getTag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* e = find(target);
    return e ? e->live : 0;
}

// A paused target answers false, because its actions cannot reach their end while it is paused.
bool ActionManager::hasEndingActionInTarget(const Node* target) const {
    const Entry* e = find(target);
    if (!e || e->paused) return false;
    for (const RefPtr<Action>& a : e->actions)
        if (a && dynamic_cast<const FiniteTimeAction*>(a.get()) && !a->isDone()) return true;
    return false;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (auto& e : m_entries) n += e->live;
    return n;
}

// Emptied entries may still be waiting for compact(), so the size of m_entries would count too
// many.
size_t ActionManager::targetCount() const {
    size_t n = 0;
    for (auto& e : m_entries) n += e->live != 0;
    return n;
}

// Takes effect even in the middle of a step, after the action now running. Without an entry
// nothing is remembered.
void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}
void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

// Slides the live entries down in order: of five with the second and fourth empty, the first,
// third and fifth remain. Run only when no step is under way, since it moves slots and frees
// entries that a step refers to.
void ActionManager::compact() {
    size_t kept = 0;
    for (size_t k = 0; k < m_entries.size(); ++k) {
        Entry& e = *m_entries[k];
        if (e.live == 0) {
            forget(e);
            continue;
        }
        if (e.live != e.actions.size())
            e.actions.erase(std::remove(e.actions.begin(), e.actions.end(), nullptr), e.actions.end());
        if (kept != k) m_entries[kept] = std::move(m_entries[k]);
        ++kept;
    }
    m_entries.resize(kept);
    // Cleared last, because forget() sets it again in the loop above.
    m_gaps = false;
}

// A call made from within a step runs the actions itself and leaves every count at 0, so the outer
// step has none left to run. Only the outermost call clears m_inUpdate and compacts.
void ActionManager::update(float dt) {
    const bool outer = !m_inUpdate;
    m_inUpdate = true;
    // What this step runs, fixed before any of it runs.
    const size_t targets = m_entries.size();
    for (size_t k = 0; k < targets; ++k) {
        Entry& e = *m_entries[k];
        // Targets that are paused or empty now get 0 and sit this step out, even if they are
        // resumed or filled before their turn.
        e.stepping = e.paused || e.live == 0 ? 0 : e.actions.size();
    }
    // The companion runs inside the outermost step only; one let go of during the step (its
    // owner gone) is called no more.
    ActionCompanion* const companion = outer ? m_companion : nullptr;
    auto companionStill = [&] { return companion && m_companion == companion; };
    if (companion) guarded("action", [&] { companion->beginStep(); });
    for (size_t k = 0; k < targets; ++k) {
        Entry* const e = m_entries[k].get();  // entries keep their address while a step runs
        // Told each entry's arrival number just before that entry runs, so the companion can fit
        // its own work into the same order.
        if (companionStill()) guarded("action", [&] { companion->stepBefore(e->arrival, dt); });
        for (size_t i = 0; i < e->stepping && !e->paused; ++i) {
            RefPtr<Action> action = e->actions[i];  // its slot may empty while it steps
            if (!action) continue;
            // The action may release the last reference to its node while it is still working on
            // it.
            RefPtr<Node> holdTarget(e->target);
            guarded("action", [&] { action->step(dt); });
            // If the action removed itself while stepping, its slot is already empty and it was
            // stopped then. The comparison prevents a second stop and a wrong live count.
            if (action->isDone() && e->actions[i] == action) takeAt(*e, i)->stop();
        }
        e->stepping = 0;
    }
    if (companionStill())
        guarded("action", [&] {
            // The highest possible number lets through whatever the companion has left after the
            // last entry.
            companion->stepBefore(UINT64_MAX, dt);
            companion->endStep();
        });
    if (outer) {
        m_inUpdate = false;
        if (m_gaps) compact();
    }
}

}  // namespace engine
