#pragma once
// The tutorial controller (g_Guide); it exists only in the Scene state.
//
// Of the guides only the role-creation step stands so far: once a new role has its name
// (Event_PlayerNameChange_Ack while the city is not shown yet), the next tutorial update leads
// into the city. The plot dialog and the world introduction that come first belong to the
// tutorial's own windows.
#include <string>

class kqGuide {
public:
    static kqGuide* create() { return new kqGuide(); }
    virtual ~kqGuide() = default;
    // No running guide, tutorials on.
    virtual void init() {
        powerOn = true;
        m_roleNamed = false;
    }
    // Runs the step that is due: a named new role enters the city.
    virtual void update(double dt);
    virtual void free() {}
    virtual bool isGuiding() const { return false; }
    // Sees every sent game event, after its listeners: with tutorials on, the running guide's
    // step, or with none running every registered guide's start test.
    virtual void guideEventNotify(const std::string& name);

    bool powerOn = true;

private:
    // A new role got its name; the city is shown at the next update, outside the handlers of
    // the event (role creation still finishes its own answer then).
    bool m_roleNamed = false;
};

inline kqGuide* g_Guide = nullptr;
