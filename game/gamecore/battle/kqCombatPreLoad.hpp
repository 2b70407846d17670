#pragma once
// The battle preloader (g_CombatPreload): while the fighters walk onto the field it loads the
// textures of the skeletal effects that their skills name, one at a time, so that the first
// cast does not stall on loading. The Ready state starts it and the Fight state stops it; the
// battle system updates it every frame, also while the battle is paused.
//
// At most one texture is loaded per update, more than kTaskInterval seconds after the last,
// and nothing after kMaxSeconds from the start. Times are the battle's clock (os_timenow).
//
// The states call it as they go; the loading itself is the screen's
// (game/gamecore/battleview/kqCombatPreLoad.cpp, its textures and picture behind
// battleview/kqCombatPreLoadView.hpp), so this header holds no texture.
#include <memory>
#include <string>
#include <vector>

class kqCombatPreLoad {
public:
    static constexpr double kTaskInterval = 0.25, kMaxSeconds = 10;

    struct Task {
        std::string json, atlas, tex;
        // Its texture is loaded, and held by the preloader as long as the task.
        bool loaded = false;
    };

    static kqCombatPreLoad* create() { return new kqCombatPreLoad(); }
    ~kqCombatPreLoad();
    kqCombatPreLoad(const kqCombatPreLoad&) = delete;
    kqCombatPreLoad& operator=(const kqCombatPreLoad&) = delete;
    // Gives back every task's texture, empties the list and stops.
    void free();

    void addAnimTask(std::string json, std::string atlas, std::string tex);
    // The tasks of the skeletal effects of every skill of both sides' heroes, then working.
    void start();
    // Stops working; the tasks and their textures stay.
    void stop() { working = false; }
    void update(double dt);

    bool isWorking() const { return working; }
    const std::vector<Task>& tasks() const { return taskList; }

    bool powerOn = true;

    // The loaded textures (held as long as their tasks) and the screen's picture.
    struct Held;
    Held& held() const { return *m_held; }

private:
    kqCombatPreLoad();

    bool working = false;
    double startTime = 0, lastTaskTime = 0;
    std::vector<Task> taskList;
    std::unique_ptr<Held> m_held;
};

// Made by the battle system; nothing before.
extern kqCombatPreLoad* g_CombatPreload;
