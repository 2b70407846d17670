// The battle's frames on the engine's: the action manager steps the fight clock, in its own
// order, as its companion, and its calls run under the error trap as an action's do; the
// battle's time, step and speed are the director's, its timed calls the scheduler's.
#include <memory>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/ErrorHook.hpp"
#include "engine/Node.hpp"
#include "engine/Scheduler.hpp"
#include "game/gamecore/battle/kqFightClock.hpp"

namespace {

class kqFightClockBinding : public engine::ActionCompanion {
public:
    explicit kqFightClockBinding(engine::ActionManager* manager)
        : m_manager(manager),
          m_clock([manager] { return manager->takeArrival(); },
                  [](const std::function<void()>& fn) { engine::guarded("action call", fn); }) {
        manager->setCompanion(this);
    }
    bool boundTo(const engine::ActionManager* manager) const {
        return manager == m_manager && manager->getCompanion() == this;
    }
    kqFightClock& clock() { return m_clock; }

    void beginStep() override { m_clock.beginStep(); }
    void stepBefore(uint64_t arrival, float dt) override { m_clock.stepBefore(arrival, dt); }
    void endStep() override { m_clock.endStep(); }

private:
    engine::ActionManager* m_manager;
    kqFightClock m_clock;
};

std::unique_ptr<kqFightClockBinding> g_binding;

// The battle's frames are the engine's: the director's time, step and speed, its scheduler's
// timed calls, and the fight clock as its action manager's companion.
class kqEngineBattleFrames final : public kqBattleFrameSource {
public:
    kqFightClock& clock() override {
        engine::ActionManager* manager = engine::Director::getInstance()->getActionManager();
        // A binding of an engine gone (its manager freed, or another in its place) is let go of
        // without a word to it.
        if (!g_binding || !g_binding->boundTo(manager)) {
            if (g_binding && manager->getCompanion() == g_binding.get()) manager->setCompanion(nullptr);
            g_binding.reset();
            g_binding = std::make_unique<kqFightClockBinding>(manager);
        }
        return g_binding->clock();
    }
    kqFightClock* peekClock() override {
        engine::Director* director = engine::Director::peekInstance();
        if (!director || !g_binding || !g_binding->boundTo(director->getActionManager())) return nullptr;
        return &g_binding->clock();
    }
    double time() override { return engine::Director::getInstance()->getTotalTime(); }
    void setInterval(double seconds) override {
        if (engine::Director* director = engine::Director::peekInstance()) director->setAnimationInterval(seconds);
    }
    void setStepRate(double factor) override {
        if (engine::Director* director = engine::Director::peekInstance()) director->setStepRate(factor);
    }
    bool ready() override { return engine::Director::getInstance()->getRunningScene() != nullptr; }
    void step() override { engine::Director::getInstance()->stepFrame(); }
    uint64_t count() override { return engine::Director::getInstance()->getTotalFrames(); }
    double interval() override { return engine::Director::getInstance()->getAnimationInterval(); }
    void every(const void* owner, const char* key, std::function<void(float)> fn) override {
        engine::Director::getInstance()->getScheduler()->schedule(std::move(fn), owner, key, 0, engine::kRepeatForever, 0, false);
    }
    void once(const void* owner, const char* key, float delay, std::function<void(float)> fn) override {
        engine::Director::getInstance()->getScheduler()->schedule(std::move(fn), owner, key, 0, 0, delay, false);
    }
    void cancel(const void* owner, const char* key) override {
        engine::Director::getInstance()->getScheduler()->unschedule(key, owner);
    }
    void cancelAll(const void* owner) override {
        engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(owner);
    }
};

}  // namespace

kqBattleFrameSource& engineBattleFrames() {
    static kqEngineBattleFrames frames;
    return frames;
}
