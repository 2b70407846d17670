/*
 * Drives the game in fixed steps and moves it from scene to scene. Each step drains the functions
 * posted by worker threads, runs the pumps and host handlers, lets the scheduler advance actions
 * and updates, and last moves a running fade on. The fade is held in the outgoing scene, its
 * elapsed time and its duration: replaceScene fills them in, stepFrame counts, drawScene reads
 * them, and finishTransition clears the outgoing scene. Apart from the posted queue, which has its
 * own mutex, the state here is unlocked and belongs to the game thread.
 */
#include "engine/Director.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>

#include "engine/Action.hpp"
#include "engine/Audio.hpp"
#include "engine/ErrorHook.hpp"
#include "engine/FileUtils.hpp"
#include "engine/NotificationCenter.hpp"
#include "engine/Renderer.hpp"
#include "engine/Scene.hpp"
#include "engine/Scheduler.hpp"
#include "engine/Texture.hpp"
#include "engine/Touch.hpp"

namespace engine {

namespace {
Director* g_director = nullptr;

// The mailbox from worker threads. It outlives any one director, so a worker that answers
// late never writes into freed memory; a new director drops what the old one left.
struct GameThreadQueue {
    std::mutex mutex;
    std::deque<std::function<void()>> items;
};
GameThreadQueue& gameThreadQueue() {
    static GameThreadQueue* q = new GameThreadQueue;  // never destroyed: workers may post at exit
    return *q;
}
}  // namespace

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

Director* Director::peekInstance() { return g_director; }

void Director::destroyInstance() {
    if (!g_director) return;
    // The global pointer is cleared only after the delete, so exit code that calls getInstance
    // during the teardown still gets this director and does not make a second one.
    Director* d = g_director;
    // Scenes go first, while the services their nodes call still exist.
    if (d->m_outgoing) {
        d->m_outgoing->onExit();
        d->m_outgoing->cleanup();
        d->m_outgoing.reset();
    }
    if (d->m_running) {
        d->m_running->onExit();
        d->m_running->cleanup();
        d->m_running.reset();
    }
    d->m_actionManager->removeAllActions();
    d->m_spriteFrames->removeAllSpriteFrames();
    d->m_animations->purge();
    d->m_textures->removeAllTextures();
    {
        std::lock_guard<std::mutex> lock(gameThreadQueue().mutex);
        gameThreadQueue().items.clear();
    }
    delete d;
    g_director = nullptr;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_touch(std::make_unique<TouchDispatcher>()),
      m_notifications(std::make_unique<NotificationCenter>()),
      m_textures(std::make_unique<TextureCache>()),
      m_spriteFrames(std::make_unique<SpriteFrameCache>()),
      m_animations(std::make_unique<AnimationCache>()),
      m_files(std::make_unique<FileUtils>()),
      m_audio(std::make_unique<Audio>()) {
    ActionManager* am = m_actionManager.get();
    // Actions advance as a scheduler update, which is why pausing the director stops them as well.
    m_scheduler->scheduleSystemUpdate(am, [am](float dt) { am->update(dt); });
}

Director::~Director() = default;

// --- scenes -----------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (m_running) {
        replaceScene(scene);
        return;
    }
    setScene(scene);
}

void Director::setScene(Scene* scene) {
    // Both scenes are held here: the exit callbacks may drop other references to either, and the
    // old one must live until its cleanup has run.
    RefPtr<Scene> incoming(scene);
    RefPtr<Scene> old = m_running;
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    m_running = incoming;
    if (incoming) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
}

void Director::replaceScene(Scene* scene, float seconds, Color3B color) {
    // A null scene, or the one already running, changes nothing and leaves a fade in progress
    // alone.
    if (!scene || scene == m_running.get()) return;
    // A change while a fade runs ends that fade first.
    if (m_outgoing) finishTransition();
    if (seconds <= 0 || !m_running) {
        setScene(scene);
        return;
    }
    RefPtr<Scene> incoming(scene);
    // From here until the fade ends two scenes are alive and entered. The outgoing one is told
    // only that its exit has started; onExit and cleanup wait for finishTransition.
    m_outgoing = m_running;
    m_running = incoming;
    m_fadeDuration = seconds;
    m_fadeElapsed = 0;
    m_fadeColor = color;
    m_outgoing->onExitTransitionDidStart();
    incoming->onEnter();
}

void Director::finishTransition() {
    // The member is emptied before the callbacks run, so a scene change made from onExit finds no
    // fade to finish and cannot end this one twice.
    RefPtr<Scene> out = std::move(m_outgoing);
    m_outgoing.reset();
    if (out) {
        out->onExit();
        out->cleanup();
    }
    if (m_running) m_running->onEnterTransitionDidFinish();
}

// --- frames -------------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) m_interval = seconds;
}

// The whole total is rounded, not each step, so errors do not add up: steps of 1/30 s read 33, 67,
// 100.
int64_t Director::millisecondNow() const { return static_cast<int64_t>(std::llround(m_totalTime * 1000.0)); }

void Director::pause() { m_paused = true; }
void Director::resume() { m_paused = false; }

void Director::addEventPump(std::function<void()> pump) { m_pumps.push_back(std::move(pump)); }

void Director::postToGameThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(gameThreadQueue().mutex);
    gameThreadQueue().items.push_back(std::move(fn));
}

void Director::drainGameThreadQueue() {
    auto& queue = gameThreadQueue();
    std::unique_lock<std::mutex> lock(queue.mutex);
    // Most frames bring nothing; a list made for them would cost an allocation each.
    if (queue.items.empty()) return;
    std::deque<std::function<void()>> items;
    // The functions run from a local list with the lock released, so one of them may post again
    // without a deadlock; what it posts waits for the next drain.
    items.swap(queue.items);
    lock.unlock();
    for (auto& f : items) guarded("native event", f);
}

void Director::stepFrame() {
    // Read once, so a handler that changes the interval affects the next frame, not the rest of
    // this one.
    const double dt = m_interval;
    m_totalTime += dt;
    ++m_frames;

    drainGameThreadQueue();
    // A copy is walked because a pump may add another, which could move the vector's storage; the
    // new one first runs in the next frame.
    auto pumps = m_pumps;
    for (auto& p : pumps) guarded("event pump", p);

    if (m_preFrame) guarded("pre-frame handler", [&] { m_preFrame(dt); });
    if (m_frame) guarded("frame handler", [&] { m_frame(dt); });
    if (!m_paused) m_scheduler->update(dt);
    if (m_postFrame) guarded("post-frame handler", [&] { m_postFrame(dt); });

    if (m_outgoing) {
        m_fadeElapsed += dt;
        // The small slack absorbs rounding in the summed steps, so a fade of 1 s at 1/30 s a step
        // ends at step 30 even if the sum falls just short of 1.
        if (m_fadeElapsed + 1e-6 >= m_fadeDuration) finishTransition();
    }
}

// --- drawing ------------------------------------------------------------------------------

void Director::drawScene(Renderer& r) {
    AffineTransform id;
    if (!m_outgoing) {
        if (m_running) m_running->visit(r, id);
        return;
    }
    // Fade through a colour: the outgoing scene under a rising fill, then the incoming one
    // under a falling fill.
    double half = m_fadeDuration / 2;
    double t = m_fadeElapsed;
    uint8_t alpha;
    // With a fade of 1 s, 0.25 s draws the outgoing scene under alpha 127 and 0.75 s the incoming
    // one under 127. At 0.5 s the fill is opaque, which hides the switch between them. The
    // division needs no check for zero, as a fade starts only with a duration above zero.
    if (t < half) {
        m_outgoing->visit(r, id);
        alpha = static_cast<uint8_t>(std::clamp(t / half, 0.0, 1.0) * 255);
    } else {
        m_running->visit(r, id);
        alpha = static_cast<uint8_t>(std::clamp(1.0 - (t - half) / half, 0.0, 1.0) * 255);
    }
    r.fillFrame({m_fadeColor.r, m_fadeColor.g, m_fadeColor.b, alpha}, m_winSize);
}

}  // namespace engine
