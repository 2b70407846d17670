#pragma once
// The tutorial controller (g_Guide); it exists only in the Scene state.
class kqGuide {
public:
    static kqGuide* create() { return new kqGuide(); }
    virtual ~kqGuide() = default;
    // No running guide, tutorials on.
    virtual void init() { powerOn = true; }
    virtual void update(double dt) {}
    virtual void free() {}
    virtual bool isGuiding() const { return false; }

    bool powerOn = true;
};
