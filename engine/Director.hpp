#pragma once
// The director owns the running scene, scene changes (with a fade through a colour), the
// fixed-step clock, the scheduler, the action manager, the touch dispatcher, the notification
// centre, the caches and file access.
//
// Time is the director's own: it moves only in fixed steps of the frame interval (1/30 s by
// default, 1/32 s in battle). A windowed host runs as many steps as real time calls for;
// headless hosts and tests run them back to back. So every timer, animation and battle is
// deterministic.
//
// One frame (stepFrame), always in this order:
//   1. the clock advances by one frame interval
//   2. event pumps: native events (HTTP, WebSocket, purchases) and input
//   3. the host's pre-frame and frame handlers, given the step in seconds
//   4. the scheduler (unless paused): actions, node updates by priority, timed callbacks
//   5. the host's post-frame handler, given the step as well
//   6. the scene change in progress advances
#include <functional>
#include <memory>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"

namespace engine {

class ActionManager;
class Audio;
class AnimationCache;
class FileUtils;
class NotificationCenter;
class Renderer;
class Scene;
class Scheduler;
class SpriteFrameCache;
class TextureCache;
class TouchDispatcher;

class Director {
public:
    static Director* getInstance();
    // The director if one exists, without making one.
    static Director* peekInstance();
    // Tears everything down (scenes, caches, handlers); the next getInstance() starts afresh.
    static void destroyInstance();

    // --- scenes ---------------------------------------------------------------------
    // The first scene shows at once.
    void runWithScene(Scene* scene);
    // Replaces the running scene. With a fade of `seconds` > 0 the screen fades to `color`
    // and back; from this call on the running scene is the incoming one, which gets its
    // enter now; the outgoing scene stays alive and gets its exit when the fade ends.
    void replaceScene(Scene* scene, float seconds = 0, Color3B color = Color3B::white());
    Scene* getRunningScene() const { return m_running.get(); }
    // The scene leaving during a fade, or nothing.
    Scene* getOutgoingScene() const { return m_outgoing.get(); }
    bool isInTransition() const { return m_outgoing != nullptr; }

    // --- frames and the clock -------------------------------------------------------
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_interval; }
    // How many frame steps a window runs per step's worth of real time (1: real time). The
    // step itself never changes with it, so what runs is the same at every rate.
    void setStepRate(double rate) { m_stepRate = rate > 0 ? rate : 1; }
    double getStepRate() const { return m_stepRate; }
    void stepFrame();
    // Seconds since start-up on the director's clock.
    double getTotalTime() const { return m_totalTime; }
    uint64_t getTotalFrames() const { return m_frames; }
    // Milliseconds on the director's clock.
    int64_t millisecondNow() const;
    // While paused, the scheduler (actions and updates) does not run; the clock goes on.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    // --- the frame (drawable area) ---------------------------------------------------
    Size getWinSize() const { return m_winSize; }
    void setWinSize(Size s) { m_winSize = s; }

    // --- host hooks -----------------------------------------------------------------
    // Pumps run first in every frame, in the order added (native event queues, input).
    void addEventPump(std::function<void()> pump);
    // Each is given the frame's step, in seconds: the time the game moves on by this frame.
    using FrameHandler = std::function<void(double)>;
    void setPreFrameHandler(FrameHandler h) { m_preFrame = std::move(h); }
    void setFrameHandler(FrameHandler h) { m_frame = std::move(h); }
    void setPostFrameHandler(FrameHandler h) { m_postFrame = std::move(h); }
    // Thread-safe: hands a function from a worker thread to the game thread, where it
    // runs at the start of the next frame (before the pumps), in the order posted, under
    // the error trap. This is the one way worker threads reach the game.
    static void postToGameThread(std::function<void()> fn);
    // Runs what has been posted so far (the frame does this itself; tests may too).
    static void drainGameThreadQueue();

    // --- drawing --------------------------------------------------------------------
    // Draws the current frame: the running scene, or during a fade the scene on show
    // under the fade colour.
    void drawScene(Renderer& r);

    // --- services -------------------------------------------------------------------
    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    TouchDispatcher* getTouchDispatcher() const { return m_touch.get(); }
    NotificationCenter* getNotificationCenter() const { return m_notifications.get(); }
    TextureCache* getTextureCache() const { return m_textures.get(); }
    SpriteFrameCache* getSpriteFrameCache() const { return m_spriteFrames.get(); }
    AnimationCache* getAnimationCache() const { return m_animations.get(); }
    FileUtils* getFileUtils() const { return m_files.get(); }
    // Music and sound effects (see Audio.hpp).
    Audio* getAudio() const { return m_audio.get(); }

    ~Director();

private:
    Director();
    void setScene(Scene* scene);
    void finishTransition();

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<TouchDispatcher> m_touch;
    std::unique_ptr<NotificationCenter> m_notifications;
    std::unique_ptr<TextureCache> m_textures;
    std::unique_ptr<SpriteFrameCache> m_spriteFrames;
    std::unique_ptr<AnimationCache> m_animations;
    std::unique_ptr<FileUtils> m_files;
    std::unique_ptr<Audio> m_audio;

    RefPtr<Scene> m_running;
    RefPtr<Scene> m_outgoing;
    float m_fadeDuration = 0;
    double m_fadeElapsed = 0;
    Color3B m_fadeColor;

    double m_stepRate = 1;
    double m_interval = 1.0 / 30.0;
    double m_totalTime = 0;
    uint64_t m_frames = 0;
    bool m_paused = false;
    Size m_winSize{1136, 640};

    std::vector<std::function<void()>> m_pumps;
    FrameHandler m_preFrame, m_frame, m_postFrame;
};

}  // namespace engine
