#pragma once
// The Xiandengsishi troop's kit: its fire mark, made on first use and shown again after; hidden
// at its real death.
#include "engine/Node.hpp"
#include "engine/Ref.hpp"
#include "game/gamecore/skill/kits/kqKit.hpp"

class kqXiandengsishiKit : public kqKit {
public:
    void showFireMark(kqFighter& hero);
    void hideFireMark();
    engine::Node* fireMark() const { return m_fireMark.get(); }

    void onDeath(kqFighter& hero) override { hideFireMark(); }

private:
    engine::RefPtr<engine::Node> m_fireMark;
};
