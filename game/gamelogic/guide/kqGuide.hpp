#pragma once
// The tutorial controller (g_Guide); it exists only in the Scene state.
//
// Of the guides only the role-creation step stands so far: once a new role has its name
// (Event_PlayerNameChange_Ack while the city is not shown yet), the next tutorial update leads
// into the city. The plot dialog and the world introduction that come first belong to the
// tutorial's own windows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.hpp"

class kqGuideFirstCombat;

class kqGuide {
public:
    static kqGuide* create() { return new kqGuide(); }
    // Out of line: the prologue it may hold is complete only there.
    kqGuide();
    virtual ~kqGuide();
    // No running guide, tutorials on.
    virtual void init() {
        powerOn = true;
        m_roleNamed = false;
    }
    // Runs the step that is due: the prologue's end, or a named new role entering the city.
    virtual void update(double dt);
    // Starts the prologue battle; once it has reached its first-battle finish, the next update
    // ends the battle and runs then. Without a battle system, then runs at once.
    void startFirstCombat(std::function<void()> then);
    bool isFightingFirstCombat() const { return m_firstCombat != nullptr; }
    virtual void free() {}
    virtual bool isGuiding() const { return false; }
    // Sees every sent game event, after its listeners: with tutorials on, the running guide's
    // step, or with none running every registered guide's start test.
    virtual void guideEventNotify(const std::string& name);

    // Tutorials are on (from the start; only an explicit switch-off ends them).
    bool isPowerOn() const { return powerOn; }

    // --- the guides of newly opened functions ------------------------------------------------
    // A registered guide's progress.
    class Step {
    public:
        virtual ~Step() = default;
        virtual bool isOver() const = 0;
    };
    // The registered guide of that id, or nullptr (no function guide is registered yet).
    virtual const Step* getGuideStep(int guideId) const { return nullptr; }
    // Marks the guide as released (by its function: source 1) for it to run on its own
    // schedule; an id with no registered guide is ignored.
    virtual void performGuideById(int guideId, int source) {}

    // --- the overlay over a battle ---------------------------------------------------------
    // Each hides the guide overlay when it shows and opens it again, so that it starts afresh.
    // The adviser says the texts in turn, without a finger; a touch once all are said runs
    // onClose and hides the overlay.
    void showCombatTalk(const std::vector<std::string>& texts, std::function<void()> onClose);
    // The finger at a point of the design space with a tap area 135 by 100 and the adviser
    // saying the text; the tap runs onTap and hides the overlay.
    void showCombatPointer(engine::Vec2 point, const std::string& text, std::function<void()> onTap);

    bool powerOn = true;

private:
    // A new role got its name; the city is shown at the next update, outside the handlers of
    // the event (role creation still finishes its own answer then).
    bool m_roleNamed = false;
    std::unique_ptr<kqGuideFirstCombat> m_firstCombat;
    std::function<void()> m_afterFirstCombat;
};

inline kqGuide* g_Guide = nullptr;

namespace kqWnd {
// Registers what the tutorial answers and shows over a battle when the model asks (kqScreens),
// at start-up: whether it is switched on, and its adviser's talk.
void registerGuideScreens();
}  // namespace kqWnd
