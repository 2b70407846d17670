#pragma once
// An effect's picture (kqBaseEffect): made with the effect when a screen watches the fight.
#include "engine/Node.hpp"
#include "engine/Ref.hpp"

class kqBaseEffect;

// An effect's picture in the battle scene. It holds its effect's timed steps while it is off
// the running scene, as a node holds its actions.
class kqEffectView : public engine::Node {
public:
    static engine::RefPtr<kqEffectView> create(kqBaseEffect* owner);
    const char* kindName() const override;
    kqBaseEffect* owner() const { return m_owner; }
    void letGo() { m_owner = nullptr; }

protected:
    void onEnter() override;
    void onExit() override;

private:
    explicit kqEffectView(kqBaseEffect* owner) : m_owner(owner) {}
    kqBaseEffect* m_owner;
};
