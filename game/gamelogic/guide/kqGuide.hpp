#pragma once
// The tutorial controller (g_Guide); it exists only in the Scene state.
#include <string>

class kqGuide {
public:
    static kqGuide* create() { return new kqGuide(); }
    virtual ~kqGuide() = default;
    // No running guide, tutorials on.
    virtual void init() { powerOn = true; }
    virtual void update(double dt) {}
    virtual void free() {}
    virtual bool isGuiding() const { return false; }
    // Sees every sent game event, after its listeners: with tutorials on, the running guide's
    // step, or with none running every registered guide's start test.
    virtual void guideEventNotify(const std::string& name) {}

    bool powerOn = true;
};

inline kqGuide* g_Guide = nullptr;
