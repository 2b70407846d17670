/*
 * Keeps the dark layer's state: m_shown says whether the watcher was told of a caster, m_hero
 * which one is remembered. The two can differ, so each way out clears both, and takeAway tells the
 * watcher once per showing.
 */
#include "game/gamecore/battle/kqDarkNode.hpp"

#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/kqEnums.hpp"

kqDarkNode* g_DarkNode = nullptr;

kqDarkNode* kqDarkNode::create() {
    auto* dark = new kqDarkNode();
    dark->init();
    return dark;
}

void kqDarkNode::init() { clear(); }

void kqDarkNode::clear() {
    m_accumTime = 0;
    m_hiding = false;
    m_hero.reset();
}

void kqDarkNode::free() {
    takeAway();
    m_hero.reset();
    delete this;
}

void kqDarkNode::restoreOrder(kqHero* hero) const {
    if (hero) hero->setLocalZOrder(hero->getInitZOrder());
}

// The flag drops before the watcher is told, so a call back into here ends at the first line.
void kqDarkNode::takeAway() {
    if (!m_shown) return;
    m_shown = false;
    if (m_watcher) m_watcher(nullptr);
}

void kqDarkNode::showDarkNode(kqHero* hero) {
    if (!hero) return;
    // The earlier caster leaves the top of the drawing order before the new one takes it.
    if (m_hero) restoreOrder(m_hero.get());
    m_hero = hero;
    m_shown = true;
    if (m_watcher) m_watcher(hero);
    hero->setLocalZOrder(ZORDER_TOP);
    m_accumTime = 0;
    m_hiding = false;
}

void kqDarkNode::hideDarkNode(kqHero* hero) {
    if (!hero || !m_hero) return;
    if (g_CombatSystem) g_CombatSystem->resumeExclude(hero);
    restoreOrder(hero);
    // Another hero's hide still resumes that hero, but leaves the layer to the remembered caster.
    if (m_hero->isSame(fighterOf(hero))) {
        takeAway();
        m_hero.reset();
    }
}

void kqDarkNode::checkHide() {
    takeAway();
    if (!m_hero) return;
    // The local hold still gives the hero once the member is reset.
    const kqHeroRef hero = m_hero;
    m_hero.reset();
    if (g_CombatSystem) g_CombatSystem->resumeExclude(hero.get());
    restoreOrder(hero.get());
}

void kqDarkNode::update(double dt) {
    if (!m_hero) return;
    m_accumTime += dt;
    const bool treasureCasting = m_treasureCasting && m_treasureCasting();
    if (m_accumTime > kHideAfter && !m_hiding && !treasureCasting) {
        m_hiding = true;
        hideDarkNode(m_hero.get());
    }
    if (m_accumTime > kForceHideAfter) checkHide();
}

void kqDarkNode::resetSection() {
    if (!m_hero) return;
    m_hero.reset();
    takeAway();
}
