#include "game/gamelogic/battle/kqCombatHeroUI.hpp"

#include "engine/ControlButton.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/skill/kqBaseSkill.hpp"
#include "game/gamecore/skill/kits/kqZhoutaiKit.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"

namespace {
constexpr int kHeroUIButtonTag = 1, kHeadTag = 2, kHpTag = 3, kMpTag = 4, kGlowTag = 5, kHeroUIFingerTag = 6;
constexpr int kChenmoTag = 7, kHunmiTag = 8, kMeihuoTag = 9, kBuquTag = 10;
constexpr int kFullMp = 100;
}  // namespace

engine::RefPtr<kqCombatHeroUI> kqCombatHeroUI::create() {
    auto ui = engine::make<kqCombatHeroUI>();
    if (!ui->init()) return nullptr;
    return ui;
}

bool kqCombatHeroUI::init() {
    m_reader = engine::LayoutReader::create();
    engine::RefPtr<engine::Node> root = m_reader->readNodeGraphFromFile(kLayoutName);
    if (!root) return false;
    btnHead = dynamic_cast<engine::ControlButton*>(root->getChildByTag(kHeroUIButtonTag));
    spriteHead = dynamic_cast<engine::Sprite*>(root->getChildByTag(kHeadTag));
    barHp = dynamic_cast<engine::ProgressTimer*>(root->getChildByTag(kHpTag));
    barMp = dynamic_cast<engine::ProgressTimer*>(root->getChildByTag(kMpTag));
    spriteGlow = root->getChildByTag(kGlowTag);
    spriteFinger = root->getChildByTag(kHeroUIFingerTag);
    spriteChenmo = root->getChildByTag(kChenmoTag);
    spriteHunmi = root->getChildByTag(kHunmiTag);
    spriteMeihuo = root->getChildByTag(kMeihuoTag);
    spriteBuqu = root->getChildByTag(kBuquTag);
    if (!btnHead || !barHp || !barMp || !spriteGlow || !spriteFinger) {
        echo("kqCombatHeroUI: the layout lacks the portrait's button, bars, glow or finger");
        return false;
    }
    setContentSize(root->getContentSize());
    // The button is a child of this portrait, so the portrait outlives its handler.
    btnHead->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                        [this](engine::Control*, engine::ControlEvent) { onTouch(); });
    addChild(root.get());
    setHero(nullptr);
    return true;
}

void kqCombatHeroUI::setHero(kqHero* hero) {
    m_hero = engine::RefPtr<kqHero>(hero);
    m_glowOn = false;
    setVisible(hero != nullptr);
    if (hero && spriteHead && hero->heroRecord) {
        const std::string icon = hero->heroRecord->getIconPath();
        if (!icon.empty()) spriteHead->setTexture(icon);
    }
    refreshState();
}

bool kqCombatHeroUI::canTouch() const {
    kqHero* hero = m_hero.get();
    if (!hero || !g_CombatSystem || hero->isDie()) return false;
    if (hero->getForceType() != g_CombatSystem->getMyForceType()) return false;
    if (hero->getMpPercent() < kFullMp || !hero->getBigSkill() || !hero->getBigSkill()->canExec()) return false;
    if (hero->isChenmo() || hero->isHunmi() || hero->isMeihuo() || hero->isHeldStill()) return false;
    if (!g_CombatSystem->isFightState() || hero->isExecBigSkilling()) return false;
    return kqCombatCalls::guideCanTouchBigSkill();
}

void kqCombatHeroUI::onTouch() {
    kqHero* hero = m_hero.get();
    if (!hero || !canTouch()) return;
    engine::RefPtr<kqHero> hold(hero);
    hero->checkAndExecBigSkill(true);
    if (hero->dropMpFinger()) kqCombatCalls::resume();
    refreshState();
}

void kqCombatHeroUI::refreshState() {
    kqHero* hero = m_hero.get();
    const bool touchable = canTouch();
    if (barHp) barHp->setPercentage(hero ? static_cast<float>(hero->getHpPercent()) : 0);
    if (barMp) barMp->setPercentage(hero ? static_cast<float>(hero->getMpPercent()) : 0);
    if (touchable && !m_glowOn && hero) kqCombatCalls::guideCheckHeroMpFull(hero);
    m_glowOn = touchable;
    if (spriteGlow) spriteGlow->setVisible(touchable);
    if (spriteFinger) spriteFinger->setVisible(touchable && hero && hero->hasMpFinger());
    if (spriteChenmo) spriteChenmo->setVisible(hero && hero->isChenmo());
    if (spriteHunmi) spriteHunmi->setVisible(hero && hero->isHunmi());
    if (spriteMeihuo) spriteMeihuo->setVisible(hero && hero->isMeihuo());
    const kqZhoutaiKit* zhoutai = hero ? hero->kitAs<kqZhoutaiKit>() : nullptr;
    if (spriteBuqu) spriteBuqu->setVisible(zhoutai && zhoutai->isBuqu());
    if (btnHead) btnHead->setEnabled(hero && !hero->isDie());
}

bool kqCombatHeroUI::glowShown() const { return spriteGlow && spriteGlow->isVisible(); }
bool kqCombatHeroUI::fingerShown() const { return spriteFinger && spriteFinger->isVisible(); }
