#include "game/gamecore/battle/kqHeroParts.hpp"

#include <cmath>

#include "engine/Action.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqHero.hpp"

namespace {

constexpr int kZOrderTop = 1000000;

engine::RefPtr<engine::ProgressTimer> fillBar(const char* image, bool fromLeft) {
    auto sprite = engine::Sprite::create(image);
    if (!sprite) return nullptr;
    auto bar = engine::ProgressTimer::create(sprite.get());
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setMidpoint({fromLeft ? 0.0f : 1.0f, 0});
    bar->setBarChangeRate({1, 0});
    bar->setAnchorPoint({0, 0});
    bar->setPercentage(100);
    return bar;
}

}  // namespace

// ---- HUD --------------------------------------------------------------------------------------

kqHeroHud::kqHeroHud(kqHero* hero) : m_hero(hero) {
    node = engine::Node::create();
    const bool left = hero->getForceType() == ForceType::Left;
    hpBg = engine::Sprite::create(kBackground);
    msBg = engine::Sprite::create(kBackground);
    hpFg = fillBar(left ? kFriendHp : kEnemyHp, left);
    msFg = fillBar(kShield, left);
    for (auto* bg : {hpBg.get(), msBg.get()}) {
        if (!bg) continue;
        bg->setAnchorPoint({0, 0});
        node->addChild(bg);
    }
    for (auto* fg : {hpFg.get(), msFg.get()})
        if (fg) node->addChild(fg);
    if (msBg) msBg->setPosition(0, -12);
    if (msFg) msFg->setPosition(0, -12);
    for (engine::Node* n : std::initializer_list<engine::Node*>{hpBg.get(), hpFg.get(), msBg.get(), msFg.get()})
        if (n) n->setVisible(false);
    hero->addChild(node.get(), kZOrderTop);
}

bool kqHeroHud::isHpVisible() const { return hpBg && hpBg->isVisible(); }
bool kqHeroHud::isShieldVisible() const { return msBg && msBg->isVisible(); }

void kqHeroHud::update(double dt) {
    (void)dt;
    const int hp = m_hero->getHpPercent();
    const int ms = m_hero->getMsPercent();
    // The bars change only when the rounded percentage does.
    if (hp != lastHpPercent && hpFg) hpFg->setPercentage(static_cast<float>(hp));
    lastHpPercent = hp;
    if (ms != lastMsPercent && msFg) msFg->setPercentage(static_cast<float>(ms));
    lastMsPercent = ms;
    const bool shield = ms > 0 && g_ShowHp;
    if (msBg) msBg->setVisible(shield);
    if (msFg) msFg->setVisible(shield);
    const float width = hpBg ? hpBg->getContentSize().width : 0;
    node->setPosition(-width / 2, m_hero->getHudHpHeight());
}

void kqHeroHud::triggerVisible() {
    ++m_shownCount;
    const auto showHp = [this](bool on) {
        if (hpBg) hpBg->setVisible(on);
        if (hpFg) hpFg->setVisible(on);
    };
    if (m_hero->isDie()) {
        showHp(false);
        return;
    }
    node->stopAllActions();
    node->runAction(engine::Sequence::create({engine::DelayTime::create(static_cast<float>(kShowSeconds)),
                                              engine::CallFunc::create([showHp] { showHp(false); })})
                        .get());
    update(0);
    if (g_ShowHp && !isBoss) showHp(true);
}

// ---- Shadow -----------------------------------------------------------------------------------

kqHeroShadow::kqHeroShadow(kqHero* hero) : m_hero(hero) {
    spriteShadow = engine::Sprite::create(kImage);
    if (!spriteShadow) return;
    spriteShadow->setScale(0.7f);
    spriteShadow->runAction(engine::RepeatForever::create(engine::Sequence::create(
                                                              {engine::ScaleBy::create(1, 0.9f), engine::ScaleBy::create(1, 1 / 0.9f)}))
                                .get());
    hero->addChild(spriteShadow.get(), -1);
}

void kqHeroShadow::show() {
    if (spriteShadow) spriteShadow->setVisible(true);
}

void kqHeroShadow::update(double dt) {
    (void)dt;
    if (!spriteShadow) return;
    const bool groundShows = m_hero->buffGround && m_hero->buffGround->isShowing();
    spriteShadow->setVisible(!groundShows);
}

// ---- Countdown --------------------------------------------------------------------------------

kqHeroCountdown::kqHeroCountdown(kqHero* hero) : m_hero(hero) {
    lbTime = engine::LabelAtlas::create("", "font/rank_num.png", 31, 47, '+');
    if (!lbTime) return;
    lbTime->setAnchorPoint({0.5f, 0});
    lbTime->setPosition(0, hero->getHudHpHeight() + 40);
    lbTime->setVisible(false);
    hero->addChild(lbTime.get(), kZOrderTop + 1);
}

int kqHeroCountdown::getShown() const {
    const int n = static_cast<int>(std::ceil(countdown - accumTime - 1e-9));
    return n > 0 ? n : 0;
}

void kqHeroCountdown::update(double dt) {
    accumTime += dt * kSpeed;
    const int n = getShown();
    if (!lbTime) return;
    if (n > 0) lbTime->setString(std::to_string(n));
    lbTime->setVisible(n > 0);
}

void kqHeroCountdown::start(int n) {
    countdown = n;
    accumTime = 0;
    update(0);
}

void kqHeroCountdown::clear() {
    countdown = 0;
    accumTime = 0;
    update(0);
}
