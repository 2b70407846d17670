#pragma once
// The Xiandengsishi troop's kit: its fire mark, made on first use and shown again after; hidden
// at its real death. The mark is only a picture: the screen makes it (a fight no screen watches
// makes none) and the kit tells it when to show (game/gamecore/battleview/kqXiandengsishiFireMark.cpp).
#include <memory>

#include "game/gamecore/skill/kits/kqKit.hpp"

// The fire mark as the screen draws it on the fighter's figure.
class kqFireMarkPicture {
public:
    virtual ~kqFireMarkPicture() = default;
    virtual void setVisible(bool visible) = 0;
};

// The screen's fire mark on that fighter, or nothing when its art does not load.
std::unique_ptr<kqFireMarkPicture> makeFireMarkPicture(kqFighter& hero);

class kqXiandengsishiKit : public kqKit {
public:
    kqXiandengsishiKit();
    ~kqXiandengsishiKit() override;
    void showFireMark(kqFighter& hero);
    void hideFireMark();
    // The mark's picture once made, or nothing.
    kqFireMarkPicture* fireMark() const { return m_fireMark.get(); }

    void onDeath(kqFighter& hero) override { hideFireMark(); }

private:
    std::unique_ptr<kqFireMarkPicture> m_fireMark;
};
