#pragma once
// The Xiandengsishi troop's kit: its fire mark, made on first use and shown again after; hidden
// at its real death. The mark is only a picture, the screen's own
// (game/gamecore/battleview/kqXiandengsishiFireMark.cpp).
#include "game/gamecore/battle/kqCounted.hpp"
#include "game/gamecore/skill/kits/kqKit.hpp"

namespace engine {
class Node;
}

class kqXiandengsishiKit : public kqKit {
public:
    kqXiandengsishiKit();
    ~kqXiandengsishiKit() override;
    void showFireMark(kqFighter& hero);
    void hideFireMark();
    engine::Node* fireMark() const;

    void onDeath(kqFighter& hero) override { hideFireMark(); }

private:
    kqRefPtr<engine::Node> m_fireMark;
};
