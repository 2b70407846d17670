/*
 * Keeps one picture for the kit's life and only switches its visibility. When none could be made
 * the pointer stays empty, so hiding does nothing and the next showFireMark tries again.
 */
#include "game/gamecore/skill/kits/kqXiandengsishiKit.hpp"

#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"

KQ_DEFINE_KIT(kqXiandengsishiKit)

kqXiandengsishiKit::kqXiandengsishiKit() = default;
kqXiandengsishiKit::~kqXiandengsishiKit() = default;

void kqXiandengsishiKit::showFireMark(kqFighter& hero) {
    if (m_fireMark) {
        m_fireMark->setVisible(true);
        return;
    }
    // Only a picture: a battle no screen watches makes none.
    if (!fightIsDrawn()) return;
    m_fireMark = makeFireMarkPicture(hero);
}

void kqXiandengsishiKit::hideFireMark() {
    if (m_fireMark) m_fireMark->setVisible(false);
}
