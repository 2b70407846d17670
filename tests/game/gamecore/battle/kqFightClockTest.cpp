// The fight clock keeps the nodes' order: the same plan of waits and calls played by nodes
// alone, and with any of its targets on the clock instead, calls the same steps on the same
// frames in the same order, whatever the calls change while a frame runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamecore/battle/kqFightClock.hpp"

namespace {

// With four targets there are sixteen ways to share them between nodes and clock, and the test
// below plays each of them.
constexpr int kTargets = 4;

class World;
// One list: a wait, or a call that logs its name and then makes its change.
struct Item {
    float wait = 0;
    // An empty name marks the item as a wait, and give goes by that alone, so a call has to have a
    // name.
    std::string name;
    std::function<void(World&)> then;
};
using Plan = std::vector<Item>;
Item wait(float s) { return {s, "", nullptr}; }
Item call(std::string name, std::function<void(World&)> then = nullptr) { return {0, std::move(name), std::move(then)}; }

// Targets 0..3, each a node or a target of the clock, by the bits of `onClock`.
class World {
public:
    // Each target gets a node in the running scene, even one that lives on the clock; that node
    // simply has no actions. The scene has to be running for the frames to reach the nodes'
    // actions.
    explicit World(unsigned onClock) : m_onClock(onClock) {
        engine::Director::getInstance()->runWithScene(m_scene.get());
        for (auto& n : m_nodes) {
            n = engine::Node::create();
            m_scene->addChild(n.get());
        }
    }
    // The steps hold this world's address in their calls, and the clock knows its targets by
    // addresses inside it. Whatever is still waiting must be dropped before the world goes.
    ~World() {
        for (int t = 0; t < kTargets; ++t) stop(t);
    }
    // Bit t of the mask decides for target t: with a mask of 5, targets 0 and 2 are on the clock
    // and 1 and 3 are nodes.
    bool clocked(int t) const { return (m_onClock >> t) & 1u; }
    // The clock tells targets apart by address; the character stored there is not used.
    const void* key(int t) const { return &m_keys[t]; }

    // Turns one plan into either form, item by item and in the same order, so that a difference in
    // the logs comes from who plays the list and not from the list.
    void give(int t, const Plan& plan) {
        if (clocked(t)) {
            kqTimedSteps steps;
            for (const Item& i : plan) i.name.empty() ? steps.wait(i.wait) : steps.call(callOf(i));
            fightClock().run(key(t), std::move(steps));
            return;
        }
        std::vector<engine::ActionPtr> actions;
        for (const Item& i : plan)
            actions.push_back(i.name.empty() ? engine::ActionPtr(engine::DelayTime::create(i.wait))
                                             : engine::ActionPtr(engine::CallFunc::create(callOf(i))));
        m_nodes[t]->runAction(engine::Sequence::create(actions).get());
    }
    void stop(int t) { clocked(t) ? fightClock().stopAll(key(t)) : m_nodes[t]->stopAllActions(); }
    void pause(int t) { clocked(t) ? fightClock().pause(key(t)) : m_nodes[t]->pause(); }
    void resume(int t) { clocked(t) ? fightClock().resume(key(t)) : m_nodes[t]->resume(); }

    // "frame:name" of every call, frame by frame.
    std::vector<std::string> play(int frames, engine::testing::Harness& h) {
        // The frame number is a member because the calls read it for their log entries while the
        // frame is being stepped.
        for (m_frame = 1; m_frame <= frames; ++m_frame) h.stepFrames(1);
        return m_log;
    }

private:
    std::function<void()> callOf(const Item& i) {
        // Name and change are copied into the call, since the plan is usually a temporary that is
        // gone before the first frame.
        return [this, name = i.name, then = i.then] {
            m_log.push_back(std::to_string(m_frame) + ":" + name);
            // The entry is logged before the change is made, so a call that stops its own target
            // still appears in the log.
            if (then) then(*this);
        };
    }

    unsigned m_onClock;
    engine::RefPtr<engine::Scene> m_scene = engine::Scene::create();
    engine::RefPtr<engine::Node> m_nodes[kTargets];
    char m_keys[kTargets] = {};
    std::vector<std::string> m_log;
    int m_frame = 0;
};

// The start function is run again for each mask on a fresh world, so it must keep nothing between
// runs.
struct Case {
    const char* what;
    std::function<void(World&)> start;
};

// Each case begins its targets in the order 0, 1, 2, 3 unless it says otherwise.
const Case kCases[] = {
    {"four calls on one frame, in the order the targets came",
     [](World& w) {
         for (int t = 0; t < kTargets; ++t) w.give(t, {wait(0.5f), call("t" + std::to_string(t))});
     }},
    {"a target that runs out loses its place and takes the last when it comes back",
     [](World& w) {
         // Targets 0 and 2 both wait 0.1 seconds and so are due on the same frame. Target 0 goes
         // first and runs out, and then the call of target 2 gives it a new list within that
         // frame.
         w.give(0, {wait(0.1f), call("a")});
         w.give(1, {wait(0.3f), call("b")});
         w.give(2, {wait(0.1f), call("c", [](World& w) { w.give(0, {wait(0.2f), call("a again")}); })});
         w.give(3, {wait(0.5f), call("d")});
     }},
    {"a call that stops a later target, and one that stops its own",
     [](World& w) {
         // a, c and d are due on the same frame and target 0 steps first, so its stop has to reach
         // target 2 before c gets its turn.
         w.give(0, {wait(0.3f), call("a", [](World& w) { w.stop(2); })});
         w.give(1, {wait(0.3f), call("b", [](World& w) { w.stop(1); }), wait(0.1f), call("b never")});
         w.give(2, {wait(0.3f), call("c never")});
         w.give(3, {wait(0.3f), call("d")});
     }},
    {"a call that starts its target over, as an attack does",
     [](World& w) {
         // Target 1 is given first here, so it steps ahead of 0. Its call drops the very list it
         // is called from and gives a new one to the same target.
         w.give(1, {wait(0.2f), call("b", [](World& w) {
                        w.stop(1);
                        w.give(1, {wait(0), call("b at once"), wait(0.1f), call("b later")});
                    })});
         w.give(0, {wait(0.2f), call("a")});
         w.give(2, {wait(0.25f), call("c")});
     }},
    {"a pause and a resume made during a frame",
     [](World& w) {
         // Target 3 comes first and is paused before any frame runs. The call a then resumes it
         // and pauses target 1 just before b would have its turn on that same frame; b waits until
         // the second call of target 0.
         w.give(3, {wait(0.4f), call("d")});
         w.pause(3);
         w.give(0, {wait(0.2f), call("a", [](World& w) {
                        w.pause(1);
                        w.resume(3);
                    }),
                    wait(0.2f), call("a resumes b", [](World& w) { w.resume(1); })});
         w.give(1, {wait(0.2f), call("b"), wait(0.1f), call("b after its pause")});
         w.give(2, {wait(0.2f), call("c", [](World& w) { w.give(3, {wait(0), call("d given")}); })});
     }},
    {"lists given to targets with none during a frame wait for the next",
     [](World& w) {
         // Targets 3 and 1 have had no list before this call, which gives to 3 first, so the order
         // they are given in differs from their numbers.
         w.give(0, {wait(0.1f), call("a", [](World& w) {
                        w.give(3, {call("d")});
                        w.give(1, {call("b")});
                    })});
         w.give(2, {wait(0.1f), call("c")});
     }},
    {"times that add up to whole frames and to a hair under them",
     [](World& w) {
         // 0.125 + 0.46875 is 0.59375, exactly 19 steps of 1/32. By contrast 1/3 lies between 10
         // and 11 steps, and the 0.033 of target 3 is just over one step.
         w.give(0, {wait(0.125f), wait(0.46875f), call("a"), wait(0.3f), call("a2")});
         w.give(1, {wait(1.0f / 3), call("b"), wait(0.6f), call("b2")});
         w.give(2, {wait(0.5f), call("c"), wait(0), call("c2"), wait(1.5f), call("c3")});
         w.give(3, {call("d at once"), wait(0.033f), call("d")});
     }},
};

TEST(FightClockTest, AnyTargetOnTheClockStepsAsItsNodeWould) {
    for (const Case& c : kCases) {
        std::vector<std::string> byNodes;
        // Mask 0 has to be played first: it puts all four targets on nodes, and its log is what
        // the other fifteen are compared with.
        for (unsigned onClock = 0; onClock < (1u << kTargets); ++onClock) {
            SCOPED_TRACE(std::string(c.what) + ", targets on the clock " + std::to_string(onClock));
            engine::testing::Harness h;
            // A step of 1/32 is exact in binary, so waits made of such parts end precisely on a
            // frame and not a rounding error away from it.
            engine::Director::getInstance()->setAnimationInterval(1.0 / 32);
            World w(onClock);
            c.start(w);
            // 80 frames are two and a half seconds, enough for the longest plan, whose waits add
            // up to two.
            const std::vector<std::string> log = w.play(80, h);
            if (onClock == 0) {
                byNodes = log;
                // Guards against a case in which no call is made, where empty logs would agree
                // with each other.
                EXPECT_FALSE(byNodes.empty());
                continue;
            }
            EXPECT_EQ(log, byNodes);
        }
    }
}

// Without nodes around it, the clock steps alone by the same rule.
TEST(FightClockTest, AClockAloneKeepsTheOrderItsTargetsCameIn) {
    std::vector<std::string> log;
    uint64_t places = 0;
    // The clock draws its targets' places from the function it is given. A plain rising counter is
    // enough when no nodes have to be ordered among them.
    kqFightClock clock([&] { return places++; });
    int keys[3] = {};
    // Given in the order 2, 0, 1, which is neither the order of the numbers nor that of the key
    // addresses, so the expected log can come from the order of arrival alone.
    for (int t : {2, 0, 1})
        clock.run(&keys[t], kqTimedSteps().wait(0.05f).call([&log, t] { log.push_back(std::to_string(t)); }));
    // One step of 1/30 is about 0.033 seconds and short of the wait of 0.05; the second makes
    // about 0.067 and all three calls are due together.
    clock.step(1.0f / 30);
    EXPECT_TRUE(log.empty());
    clock.step(1.0f / 30);
    EXPECT_EQ(log, (std::vector<std::string>{"2", "0", "1"}));
    EXPECT_EQ(clock.targetCount(), 0u) << "a target whose lists all ended is forgotten";
}

// ---- moves ---------------------------------------------------------------------------------

// One thing that moves: a node moved by the engine's actions, or a place moved by the clock.
class Track : public kqMover {
public:
    explicit Track(bool onClock) : m_onClock(onClock) {
        engine::Director::getInstance()->runWithScene(m_scene.get());
        m_node = engine::Node::create();
        m_scene->addChild(m_node.get());
        // Starts at uneven coordinates, so that a sum done in a different way shows up in the last
        // bits. The node must exist by now, as in the node's form the place is stored there.
        setMoverPlace({13.7f, -4.1f});
    }
    // The clock's steps refer to this object as their mover, so they must be gone before it is.
    ~Track() { stop(); }
    kqPoint moverPlace() const override {
        if (m_onClock) return m_place;
        return {m_node->getPosition().x, m_node->getPosition().y};
    }
    // The cast makes both branches of the conditional void, as the node's setter gives no value to
    // match the assignment.
    void setMoverPlace(kqPoint p) override { m_onClock ? void(m_place = p) : m_node->setPosition(p.x, p.y); }

    // A list: wait, move, a call that notes where it stands, move back part of the way.
    void walk(float wait, float there, kqPoint to, float back) {
        // Half of the target's coordinates, not half of the path walked: after a walk to (200, 50)
        // the way back ends at (100, 25), wherever the walk began.
        const kqPoint half{to.x * 0.5f, to.y * 0.5f};
        auto note = [this] { m_noted.push_back(moverPlace()); };
        if (m_onClock) {
            fightClock().run(this, kqTimedSteps()
                                       .wait(wait)
                                       .then(kqTimedStep::moveTo(there, *this, to))
                                       .call(note)
                                       .then(kqTimedStep::moveTo(back, *this, half)));
            return;
        }
        m_node->runAction(engine::Sequence::create({engine::DelayTime::create(wait),
                                                    engine::MoveTo::create(there, {to.x, to.y}),
                                                    engine::CallFunc::create(note),
                                                    engine::MoveTo::create(back, {half.x, half.y})})
                              .get());
    }
    // A move on its own, beside what runs.
    void lone(float seconds, kqPoint to) {
        // Given beside whatever list is already running, without stopping it, so the two moves
        // work on one place together.
        if (m_onClock) fightClock().run(this, kqTimedSteps::lone(seconds, *this, to));
        else m_node->runAction(engine::MoveTo::create(seconds, {to.x, to.y}).get());
    }
    // Changes the place from outside, as a shove would, while a move may be under way. The case
    // with a jump expects the rest of the path to be shifted by the same amount.
    void jump(kqPoint by) {
        const kqPoint p = moverPlace();
        setMoverPlace({p.x + by.x, p.y + by.y});
    }
    void stop() { m_onClock ? fightClock().stopAll(this) : m_node->stopAllActions(); }
    const std::vector<kqPoint>& noted() const { return m_noted; }

private:
    bool m_onClock;
    // Holds the place when the clock does the moving; otherwise the node's own position is the one
    // in use.
    kqPoint m_place;
    engine::RefPtr<engine::Scene> m_scene = engine::Scene::create();
    engine::RefPtr<engine::Node> m_node;
    std::vector<kqPoint> m_noted;
};

// The bits of a place, so that two paths compare exactly.
std::string bitsOf(kqPoint p) {
    // Compares the stored bits and not printed decimals, so two places that differ by the last bit
    // of a float count as different.
    uint32_t x, y;
    std::memcpy(&x, &p.x, 4);
    std::memcpy(&y, &p.y, 4);
    return std::to_string(x) + "," + std::to_string(y);
}

struct MoveCase {
    const char* what;
    // A multimap, so that one frame can have several entries. Entries with the same frame keep the
    // order in which they are written, which the lone move relies on: it must be given after the
    // jump.
    std::multimap<int, std::function<void(Track&)>> before;  // what happens before that frame
};

const MoveCase kMoveCases[] = {
    {"a walk alone", {{1, [](Track& t) { t.walk(0.1f, 0.4f, {301.3f, 77.9f}, 0.3f); }}}},
    {"a walk whose times are no whole frames",
     {{1, [](Track& t) { t.walk(0.0333f, 1.0f / 3, {-88.8f, 1.0f / 7}, 0.15f); }}}},
    {"a jump while it walks shifts the rest of the path",
     {{1, [](Track& t) { t.walk(0, 0.5f, {200, 50}, 0.2f); }}, {6, [](Track& t) { t.jump({10.3f, -3.7f}); }}}},
    {"a move alone starts where the mover stands when it is given",
     {{1, [](Track& t) { t.jump({1.5f, 2.5f}); }}, {1, [](Track& t) { t.lone(0.25f, {-50.5f, 12.25f}); }}}},
    {"two moves at once add up",
     {{1, [](Track& t) { t.walk(0.05f, 0.4f, {301.3f, 77.9f}, 0.3f); }},
      {5, [](Track& t) { t.lone(0.25f, {-50.5f, 12.25f}); }}}},
    {"a walk started over in the middle",
     {{1, [](Track& t) { t.walk(0, 0.5f, {200, 50}, 0.2f); }},
      {7,
       [](Track& t) {
           t.stop();
           t.walk(0, 0.3f, {-20, 40}, 0.1f);
       }}}},
};

TEST(FightClockTest, AMoveOnTheClockTakesTheNodesPathExactly) {
    for (const MoveCase& c : kMoveCases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> paths[2];
        // The bool is also the index of the path: 0 for the node's, which is the reference, and 1
        // for the clock's.
        for (bool onClock : {false, true}) {
            engine::testing::Harness h;
            engine::Director::getInstance()->setAnimationInterval(1.0 / 32);
            Track t(onClock);
            for (int frame = 1; frame <= 40; ++frame) {
                auto [from, to] = c.before.equal_range(frame);
                // What belongs to a frame is done before that frame is stepped, so a walk given at
                // frame 1 can already move in it.
                for (auto it = from; it != to; ++it) it->second(t);
                h.stepFrames(1);
                paths[onClock].push_back(bitsOf(t.moverPlace()));
            }
            // The noted places go behind the forty places of the path, so the comparison also
            // covers where the mover stood when the call between the two moves was made.
            for (kqPoint p : t.noted()) paths[onClock].push_back("noted " + bitsOf(p));
        }
        EXPECT_EQ(paths[1], paths[0]);
        EXPECT_NE(paths[0].front(), paths[0].back()) << "the case moves";
    }
}

// ---- The model's own frames against the engine's -----------------------------------------------

// A plan of timed calls and clock steps, given to a frame source and played for some frames;
// each call logs its frame, its name and the step it got. The same plan must log the same on
// the engine's frames and on the model's own.
struct FramesRun {
    kqBattleFrameSource& frames;
    std::vector<std::string> log;
    // The count at the start is subtracted from each logged frame, because the engine's source may
    // have counted frames before this run. It is initialised from frames and so has to be declared
    // after it.
    uint64_t first = frames.count();
    // The addresses serve as owners for the timed calls and as targets for the clock. They and
    // this object's own address are held by the calls, so a run must stay where it is while calls
    // are waiting.
    int owner[3] = {};

    void note(const std::string& what, float dt) {
        char line[96];
        // The step is printed in hexadecimal floating point, which shows its exact value, so a
        // step that is off in the last bit makes the logs differ.
        std::snprintf(line, sizeof line, "frame %llu at %.9f: %s (%a)",
                      static_cast<unsigned long long>(frames.count() - first), frames.time(), what.c_str(), dt);
        log.push_back(line);
    }
    std::function<void(float)> logs(std::string what) {
        return [this, what = std::move(what)](float dt) { note(what, dt); };
    }
    // A call the clock makes after `wait` seconds on a target of its own.
    void onClock(int target, float wait, std::string what, std::function<void()> then = nullptr) {
        kqTimedSteps steps;
        steps.wait(wait).call([this, what = std::move(what), then = std::move(then)] {
            note(what, 0);
            if (then) then();
        });
        frames.clock().run(&owner[target], std::move(steps));
    }
};

// The interval is the step in seconds that the source is set to before the start function runs,
// and frames is how many steps are then played.
struct FramesCase {
    const char* what;
    double interval;
    int frames;
    std::function<void(FramesRun&)> start;
};

const FramesCase kFramesCases[] = {
    {"a call every frame, one after a delay of whole steps and one a hair over",
     1.0 / 32, 40,
     [](FramesRun& r) {
         r.frames.every(&r.owner[0], "tick", r.logs("tick"));
         // Half a second is exactly 16 steps of 1/32, while 0.7 seconds is 22.4 steps and falls
         // between two frames.
         r.frames.once(&r.owner[0], "half", 0.5f, r.logs("half a second"));
         r.frames.once(&r.owner[1], "rounds", 0.7f, r.logs("rounds"));
     }},
    {"the clock's calls of a frame come before its timed calls",
     1.0 / 32, 20,
     [](FramesRun& r) {
         // The tick is given before the clock's calls. On the frame where 0.25 seconds are up,
         // after 8 steps, the order in the log therefore shows which kind goes first and not which
         // was given first.
         r.frames.every(&r.owner[0], "tick", r.logs("tick"));
         r.onClock(0, 0.25f, "clock a");
         r.onClock(1, 0.25f, "clock b", [&r] { r.frames.once(&r.owner[2], "from the clock", 0, r.logs("given by the clock")); });
     }},
    {"what is given during a frame starts in the next",
     1.0 / 30, 12,
     [](FramesRun& r) {
         // The counter lives in the call itself. On its third run the call gives one repeating and
         // one single call to another owner, and the log shows the frame in which each first runs.
         r.frames.every(&r.owner[0], "tick", [&r, n = 0](float dt) mutable {
             r.note("tick", dt);
             if (++n == 3) {
                 r.frames.every(&r.owner[1], "later", r.logs("later"));
                 r.frames.once(&r.owner[1], "at once", 0, r.logs("at once"));
             }
         });
     }},
    {"a key given again takes the new function and keeps its place",
     1.0 / 32, 10,
     [](FramesRun& r) {
         // On its third run the call replaces itself under the same owner and key. The other
         // owner's call, given after it, has to stay behind it in the frames that follow.
         r.frames.every(&r.owner[0], "first", [&r, n = 0](float dt) mutable {
             r.note("first", dt);
             if (++n == 3) r.frames.every(&r.owner[0], "first", r.logs("first, given again"));
         });
         r.frames.every(&r.owner[1], "second", r.logs("second"));
         // The wait of 0.125 seconds is 4 steps, so a single call that gives itself again under
         // its own key can come round twice within the ten frames.
         r.frames.once(&r.owner[1], "once", 0.125f, [&r](float dt) {
             r.note("once", dt);
             r.frames.once(&r.owner[1], "once", 0.125f, r.logs("once, given again from itself"));
         });
     }},
    {"a call taken away runs no more, not even later in the frame",
     1.0 / 32, 10,
     [](FramesRun& r) {
         // The taker comes first in the frame, so when it cancels on its second run, the call
         // taken away still has its turn ahead in that same frame and must miss it.
         r.frames.every(&r.owner[0], "taker", [&r, n = 0](float dt) mutable {
             r.note("taker", dt);
             if (++n == 2) r.frames.cancel(&r.owner[1], "taken");
             if (n == 4) r.frames.cancelAll(&r.owner[2]);
         });
         r.frames.every(&r.owner[1], "taken", r.logs("taken"));
         r.frames.every(&r.owner[1], "kept", r.logs("kept"));
         r.frames.every(&r.owner[2], "all a", r.logs("all a"));
         // Due after 0.2 seconds, more than 6 steps, while the taker's fourth run takes away
         // everything this owner has before then, so it should not be logged.
         r.frames.once(&r.owner[2], "all b", 0.2f, r.logs("all b"));
         r.onClock(0, 0.1f, "clock cancels", [&r] { r.frames.cancel(&r.owner[1], "kept"); });
     }},
    {"a step changed between frames",
     1.0 / 30, 60,
     [](FramesRun& r) {
         r.frames.every(&r.owner[0], "tick", [&r, n = 0](float dt) mutable {
             r.note("tick", dt);
             // The step is changed from inside a frame after the seventh tick. The longer waits
             // then add up from steps of two lengths: 7 of 1/30 and 53 of 1/32 make about 1.89
             // seconds, enough for the wait of 1.5.
             if (++n == 7) r.frames.setInterval(1.0 / 32);
         });
         r.frames.once(&r.owner[1], "a second and a half", 1.5f, r.logs("a second and a half"));
         r.onClock(0, 1.0f, "clock at a second");
     }},
};

TEST(FightClockTest, TheModelsOwnFramesRunAPlanAsTheEnginesFramesDo) {
    for (const FramesCase& c : kFramesCases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> logs[2];
        // The engine's frames are played first, and their log is the reference for the model's
        // own.
        for (bool own : {false, true}) {
            engine::testing::Harness h;
            auto scene = engine::Scene::create();
            engine::Director::getInstance()->runWithScene(scene.get());
            const uint64_t engineFrames = engine::Director::getInstance()->getTotalFrames();
            // While this object exists, battleFrames() answers with it, and resetting it brings
            // the engine's source back. Both are checked, before the plan and after it.
            std::optional<kqOwnBattleFrames> ownFrames;
            if (own) ownFrames.emplace();
            // The cast gives both branches of the conditional the same base type, so that the
            // reference binds to the source itself.
            kqBattleFrameSource& frames = own ? static_cast<kqBattleFrameSource&>(*ownFrames) : engineBattleFrames();
            ASSERT_EQ(&battleFrames(), &frames);
            frames.setInterval(c.interval);
            {
                FramesRun run{frames};
                c.start(run);
                for (int i = 0; i < c.frames; ++i) frames.step();
                logs[own] = run.log;
                // The calls still waiting refer to run, and the engine's source outlives it. The
                // timed calls and the clock's steps are kept apart, so each kind is taken away in
                // its own way before the block ends.
                for (const void* o : {&run.owner[0], &run.owner[1], &run.owner[2]}) frames.cancelAll(o);
                for (const int& o : run.owner) frames.clock().stopAll(&o);
            }
            if (own) {
                EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), engineFrames) << "the engine made no frame";
                ownFrames.reset();
                EXPECT_EQ(&battleFrames(), &engineBattleFrames()) << "the engine's frames are in use again";
            }
        }
        // Without this, a plan that logs nothing on either source would pass as equal.
        EXPECT_FALSE(logs[0].empty());
        EXPECT_EQ(logs[1], logs[0]);
    }
}

}  // namespace
