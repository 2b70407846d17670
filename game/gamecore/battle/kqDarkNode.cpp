#include "game/gamecore/battle/kqDarkNode.hpp"

#include "engine/Action.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/kqEnums.hpp"

kqDarkNode* g_DarkNode = nullptr;

namespace {
// The fade of the very first showing.
constexpr float kFadeSeconds = 0.08f;
constexpr int kFadeTag = 0x0DA4;
// Large enough to cover the whole stage from under any hero.
constexpr float kDarkSide = 10000;
}  // namespace

kqDarkNode* kqDarkNode::create() {
    auto node = engine::make<kqDarkNode>();
    node->init();
    return node.get();  // init's own hold keeps it
}

void kqDarkNode::init() {
    setColor({0, 0, 0});
    setOpacity(0);
    setContentSize({kDarkSide, kDarkSide});
    setAnchorPoint({0, 0});
    setPosition({-kDarkSide / 2, -kDarkSide / 2});
    setCascadeOpacityEnabled(true);
    retain();
    clear();
}

void kqDarkNode::clear() {
    m_accumTime = 0;
    m_hiding = false;
    m_hero.reset();
}

void kqDarkNode::free() {
    takeAway();
    m_hero.reset();
    release();
}

void kqDarkNode::restoreOrder(kqHero* hero) const {
    if (hero) hero->setLocalZOrder(hero->getInitZOrder());
}

void kqDarkNode::takeAway() {
    if (getParent()) removeFromParentAndCleanup(true);  // stops the fade too
}

void kqDarkNode::showDarkNode(kqHero* hero) {
    if (!hero) return;
    if (m_hero) restoreOrder(m_hero.get());
    m_hero = hero;
    // Only a picture: under a fighter no screen draws it shows nowhere.
    engine::Node* figure = hero->figure();
    if (getParent()) {
        stopActionByTag(kFadeTag);
        removeFromParentAndCleanup(false);
        setOpacity(kDarkOpacity);
        if (figure) figure->addChild(this, ZORDER_BOTTOM);
    } else if (figure) {
        figure->addChild(this, ZORDER_BOTTOM);
        auto fade = engine::FadeTo::create(kFadeSeconds, kDarkOpacity);
        fade->setTag(kFadeTag);
        runAction(fade.get());
    }
    hero->setLocalZOrder(ZORDER_TOP);
    m_accumTime = 0;
    m_hiding = false;
}

void kqDarkNode::hideDarkNode(kqHero* hero) {
    if (!hero || !m_hero) return;
    if (g_CombatSystem) g_CombatSystem->resumeExclude(hero);
    restoreOrder(hero);
    if (m_hero->isSame(hero)) {
        takeAway();
        m_hero.reset();
    }
}

void kqDarkNode::checkHide() {
    takeAway();
    if (!m_hero) return;
    const engine::RefPtr<kqHero> hero = m_hero;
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
