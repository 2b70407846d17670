#pragma once
// Actions change a node over time. They run in scheduler time, so the scheduler's time
// scale (the battle speed) scales them. Every action here is made with create() and run
// with node->runAction(). A composite (sequence, spawn, repeat, easing) drives its inner
// actions through update(t) with t from 0 to 1; only the outermost action is stepped.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by dt seconds (outermost action only).
    virtual void step(float dt) {}
    // Sets the state at progress t, from 0 to 1.
    virtual void update(float t) {}

    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d; }

protected:
    float m_duration = 0;
};

using ActionPtr = RefPtr<FiniteTimeAction>;

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const { return m_elapsed; }

protected:
    explicit ActionInterval(float duration) { m_duration = duration; }
    double m_elapsed = 0;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }
    void step(float dt) override;

protected:
    bool m_done = false;
};

// --- instants -------------------------------------------------------------------------

class Show : public ActionInstant {
public:
    static RefPtr<Show> create() { return RefPtr<Show>(new Show); }
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create() { return RefPtr<Hide>(new Hide); }
    void update(float t) override;
};

class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    void update(float t) override;

private:
    bool m_cleanup = true;
};

class Place : public ActionInstant {
public:
    static RefPtr<Place> create(Vec2 pos);
    void update(float t) override;

private:
    Vec2 m_pos;
};

// Calls a function; the target is held for the call and the call runs under the error trap.
class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    static RefPtr<CallFunc> create(std::function<void(Node*)> fn);
    void update(float t) override;

private:
    std::function<void()> m_fn;
    std::function<void(Node*)> m_fnN;
    bool m_called = false;
};

// --- intervals ------------------------------------------------------------------------

class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float d) { return RefPtr<DelayTime>(new DelayTime(d)); }

private:
    using ActionInterval::ActionInterval;
};

class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float d, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    using ActionInterval::ActionInterval;
    Vec2 m_delta, m_start, m_previous;
};

class MoveTo : public MoveBy {
public:
    static RefPtr<MoveTo> create(float d, Vec2 pos);
    void startWithTarget(Node* target) override;

private:
    using MoveBy::MoveBy;
    Vec2 m_end;
};

struct BezierConfig {
    Vec2 controlPoint_1, controlPoint_2, endPosition;
};

class BezierBy : public ActionInterval {
public:
    static RefPtr<BezierBy> create(float d, const BezierConfig& c);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    using ActionInterval::ActionInterval;
    BezierConfig m_config;
    Vec2 m_start, m_previous;
};

class BezierTo : public BezierBy {
public:
    static RefPtr<BezierTo> create(float d, const BezierConfig& c);
    void startWithTarget(Node* target) override;

private:
    using BezierBy::BezierBy;
    BezierConfig m_toConfig;
};

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float d, float s) { return create(d, s, s); }
    static RefPtr<ScaleTo> create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    using ActionInterval::ActionInterval;
    float m_endX = 1, m_endY = 1, m_startX = 1, m_startY = 1, m_deltaX = 0, m_deltaY = 0;
};

class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float d, float s) { return create(d, s, s); }
    static RefPtr<ScaleBy> create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;

private:
    using ScaleTo::ScaleTo;
};

class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    using ActionInterval::ActionInterval;
    float m_end = 0, m_start = 0, m_diff = 0;
};

class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    using ActionInterval::ActionInterval;
    float m_delta = 0, m_start = 0;
};

class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float d, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    using ActionInterval::ActionInterval;
    uint8_t m_to = 255, m_from = 255;
};

class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float d);

private:
    using FadeTo::FadeTo;
};

class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float d);

private:
    using FadeTo::FadeTo;
};

class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float d, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    using ActionInterval::ActionInterval;
    Color3B m_to, m_from;
};

class TintBy : public ActionInterval {
public:
    static RefPtr<TintBy> create(float d, int dr, int dg, int db);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    using ActionInterval::ActionInterval;
    int m_dr = 0, m_dg = 0, m_db = 0;
    Color3B m_from;
};

// Moves a progress bar's percentage from one value to another; on any other node it does
// nothing.
class ProgressFromTo : public ActionInterval {
public:
    static RefPtr<ProgressFromTo> create(float d, float fromPercentage, float toPercentage);
    void update(float t) override;

private:
    using ActionInterval::ActionInterval;
    float m_from = 0, m_to = 0;
};

// Turns the node about the screen's vertical axis (a card flip): the node keeps the angle,
// and drawing narrows it by the angle's cosine. Radius and the x angle are accepted for the
// callers' sake; only the z angle moves the picture.
class OrbitCamera : public ActionInterval {
public:
    static RefPtr<OrbitCamera> create(float d, float radius, float deltaRadius, float angleZ,
                                      float deltaAngleZ, float angleX, float deltaAngleX);
    void update(float t) override;

private:
    using ActionInterval::ActionInterval;
    float m_angleZ = 0, m_deltaAngleZ = 0;
};

// --- composites -----------------------------------------------------------------------

class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(std::initializer_list<ActionPtr> actions);
    static RefPtr<Sequence> create(const std::vector<ActionPtr>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    using ActionInterval::ActionInterval;
    std::vector<ActionPtr> m_actions;
    std::vector<double> m_starts;
    size_t m_current = 0;
    bool m_currentStarted = false;
};

class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(std::initializer_list<ActionPtr> actions);
    static RefPtr<Spawn> create(const std::vector<ActionPtr>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    using ActionInterval::ActionInterval;
    std::vector<ActionPtr> m_actions;
    std::vector<bool> m_finished;
};

class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(ActionPtr action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    using ActionInterval::ActionInterval;
    ActionPtr m_inner;
    unsigned m_times = 1;
    unsigned m_total = 0;  // completed runs of the inner action
};

class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(RefPtr<ActionInterval> action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    RefPtr<ActionInterval> m_inner;
};

// --- easing ---------------------------------------------------------------------------

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    ActionEase(RefPtr<ActionInterval> inner);
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> m_inner;
};

class EaseIn : public ActionEase {
public:
    static RefPtr<EaseIn> create(RefPtr<ActionInterval> a, float rate);

private:
    EaseIn(RefPtr<ActionInterval> a, float rate) : ActionEase(a), m_rate(rate) {}
    float ease(float t) const override;
    float m_rate;
};

class EaseOut : public ActionEase {
public:
    static RefPtr<EaseOut> create(RefPtr<ActionInterval> a, float rate);

private:
    EaseOut(RefPtr<ActionInterval> a, float rate) : ActionEase(a), m_rate(rate) {}
    float ease(float t) const override;
    float m_rate;
};

class EaseInOut : public ActionEase {
public:
    static RefPtr<EaseInOut> create(RefPtr<ActionInterval> a, float rate);

private:
    EaseInOut(RefPtr<ActionInterval> a, float rate) : ActionEase(a), m_rate(rate) {}
    float ease(float t) const override;
    float m_rate;
};

class EaseSineOut : public ActionEase {
public:
    static RefPtr<EaseSineOut> create(RefPtr<ActionInterval> a);

private:
    using ActionEase::ActionEase;
    float ease(float t) const override;
};

class EaseBackOut : public ActionEase {
public:
    static RefPtr<EaseBackOut> create(RefPtr<ActionInterval> a);

private:
    using ActionEase::ActionEase;
    float ease(float t) const override;
};

// --- the manager ----------------------------------------------------------------------

// Timed steps kept outside the engine (a model's own, on targets that are no node) that must
// run in the manager's order as if their targets were nodes: a target of theirs takes its place
// in the order (ActionManager::takeArrival) when it gets its first step, as a node gets one with
// its first action, and each of the manager's steps runs theirs between the nodes that came
// before and after it.
class ActionCompanion {
public:
    virtual ~ActionCompanion() = default;
    // A step begins: what it runs is fixed now, as the manager fixes its own.
    virtual void beginStep() = 0;
    // Runs the step for the targets fixed at its beginning that came before `arrival`.
    virtual void stepBefore(uint64_t arrival, float dt) = 0;
    virtual void endStep() = 0;
};

// Runs every node's actions once a frame. Actions added during a frame start stepping in
// the next one; a target's actions pause while it is off the running scene.
// Runs every node's actions, a step at a time. The targets are kept by node, found in constant
// time, and stepped in place, with no copy of their lists.
//
// A step runs, target by target in the order they got their first action, the actions each
// target had when the step began, in the order they were added. During a step:
// - an action added, to any target, waits for the next step;
// - an action removed (or all of a target's, the one stepping among them) is stopped at once
//   and steps no more, not even later in the same step;
// - a target paused steps no more of its actions in this step; one resumed that was paused
//   when the step began waits for the next.
class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;
    // Whether the target, not paused, runs an action that ends by itself (any but one repeated
    // forever): a node still moving, scaling or fading to where it comes to rest.
    bool hasEndingActionInTarget(const Node* target) const;
    // Targets with actions kept, running or paused.
    size_t targetCount() const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);

    // The place in the order of a target that gets its first step now.
    uint64_t takeArrival() { return m_nextArrival++; }
    // The one companion whose steps run in this order (nothing to stop).
    void setCompanion(ActionCompanion* companion) { m_companion = companion; }
    ActionCompanion* getCompanion() const { return m_companion; }

private:
    struct Entry {
        Node* target;
        uint64_t arrival;  // its place in the order
        // In the order added; during a step a removed action leaves an empty slot, closed
        // once the step is over.
        std::vector<RefPtr<Action>> actions;
        size_t live = 0;      // the actions not removed
        size_t stepping = 0;  // how many of the first actions the step under way runs
        bool paused;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    // Takes the action at `at` off the entry; the caller stops it.
    RefPtr<Action> takeAt(Entry& e, size_t at);
    // An entry left with no action is found no more; its place goes at the next compaction.
    void forget(Entry& e);
    void compact();

    std::vector<std::unique_ptr<Entry>> m_entries;  // in the order the targets came
    std::unordered_map<const Node*, Entry*> m_byTarget;
    bool m_inUpdate = false;
    bool m_gaps = false;  // empty slots or forgotten entries wait for compaction
    uint64_t m_nextArrival = 0;
    ActionCompanion* m_companion = nullptr;
};

}  // namespace engine
