/*
 * Shows one hero's portrait and lets a tap on it cast the big skill. init binds the layout's
 * controls by tag, setHero picks the hero, and refreshState copies that hero's present state into
 * the bars, marks, glow and finger. canTouch is the single rule behind both the glow and the tap,
 * so what lights up is what can be cast. m_glowOn remembers the last answer, which lets the guide
 * hear only of the change to castable.
 */
#include "game/gamelogic/battle/kqCombatHeroUI.hpp"

#include "engine/ControlButton.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/skill/kqBaseSkill.hpp"
#include "game/gamecore/skill/kits/kqZhoutaiKit.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"

namespace {
// These must match the tags in the layout file; a control is found by its number alone.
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
    m_btnHead = dynamic_cast<engine::ControlButton*>(root->getChildByTag(kHeroUIButtonTag));
    m_spriteHead = dynamic_cast<engine::Sprite*>(root->getChildByTag(kHeadTag));
    m_barHp = dynamic_cast<engine::ProgressTimer*>(root->getChildByTag(kHpTag));
    m_barMp = dynamic_cast<engine::ProgressTimer*>(root->getChildByTag(kMpTag));
    m_spriteGlow = root->getChildByTag(kGlowTag);
    m_spriteFinger = root->getChildByTag(kHeroUIFingerTag);
    m_spriteChenmo = root->getChildByTag(kChenmoTag);
    m_spriteHunmi = root->getChildByTag(kHunmiTag);
    m_spriteMeihuo = root->getChildByTag(kMeihuoTag);
    m_spriteBuqu = root->getChildByTag(kBuquTag);
    // Only these five are required. The head picture and the four state marks may be missing from
    // a layout, which is why refreshState and setHero test them before use.
    if (!m_btnHead || !m_barHp || !m_barMp || !m_spriteGlow || !m_spriteFinger) {
        echo("kqCombatHeroUI: the layout lacks the portrait's button, bars, glow or finger");
        return false;
    }
    setContentSize(root->getContentSize());
    // The button is a child of this portrait, so the portrait outlives its handler.
    m_btnHead->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                        [this](engine::Control*, engine::ControlEvent) { onTouch(); });
    addChild(root.get());
    // Comes after the controls are bound, since it refreshes them; a new portrait starts empty and
    // hidden.
    setHero(nullptr);
    return true;
}

void kqCombatHeroUI::setHero(kqHero* hero) {
    m_hero = kqHeroRef(hero);
    // Forgetting the old glow makes the refresh below report a new hero to the guide if it can
    // already cast, even when the former hero was glowing too.
    m_glowOn = false;
    setVisible(hero != nullptr);
    const rvHeroRecord* record = hero ? fighterOf(hero)->getHeroRecord() : nullptr;
    if (m_spriteHead && record) {
        const std::string icon = record->getIconPath();
        // A hero without a record or icon path leaves the former picture in place.
        if (!icon.empty()) m_spriteHead->setTexture(icon);
    }
    refreshState();
}

// Each test rules out one reason and the first that fails ends the check, so the guide is asked
// only about a hero that could otherwise cast. MP must reach the full 100 percent: 99 is refused.
bool kqCombatHeroUI::canTouch() const {
    kqFighter* hero = m_hero.fighter();
    if (!hero || !g_CombatSystem || hero->isDie()) return false;
    if (hero->getForceType() != g_CombatSystem->getMyForceType()) return false;
    if (hero->state().mpPercent() < kFullMp || !hero->getBigSkill() || !hero->getBigSkill()->canExec()) return false;
    const kqFighterState& state = hero->state();
    if (state.has(kqFighterFlag::Chenmo) || state.has(kqFighterFlag::Hunmi) || hero->isMeihuo() || hero->isHeldStill())
        return false;
    if (!g_CombatSystem->isFightState() || hero->isExecBigSkilling()) return false;
    return kqCombatCalls::guideCanTouchBigSkill();
}

void kqCombatHeroUI::onTouch() {
    kqFighter* hero = m_hero.fighter();
    // The button is enabled for any living hero, so the tap has to be tested again here.
    if (!hero || !canTouch()) return;
    // A second reference to the hero stays in scope through the cast, whatever setHero does to
    // m_hero meanwhile.
    const kqHeroRef hold(m_hero);
    hero->checkAndExecBigSkill(true);
    // Only a hero that carried the finger resumes the battle; an ordinary tap leaves a pause as it
    // is.
    if (hero->dropMpFinger()) kqCombatCalls::resume();
    refreshState();
}

void kqCombatHeroUI::refreshState() {
    kqFighter* hero = m_hero.fighter();
    // Asked once, so the glow, the finger and the guide's call agree within one refresh.
    const bool touchable = canTouch();
    if (m_barHp) m_barHp->setPercentage(hero ? static_cast<float>(hero->getHpPercent()) : 0);
    if (m_barMp) m_barMp->setPercentage(hero ? static_cast<float>(hero->state().mpPercent()) : 0);
    // Fires on the change only: for touchable answers no, yes, yes, no, yes over five refreshes
    // the guide is called at the second and the fifth. It comes before the finger is set below, so
    // a mark made during the call shows in the same refresh.
    if (touchable && !m_glowOn && hero) kqCombatCalls::guideCheckHeroMpFull(m_hero.get());
    m_glowOn = touchable;
    if (m_spriteGlow) m_spriteGlow->setVisible(touchable);
    if (m_spriteFinger) m_spriteFinger->setVisible(touchable && hero && hero->hasMpFinger());
    if (m_spriteChenmo) m_spriteChenmo->setVisible(hero && hero->state().has(kqFighterFlag::Chenmo));
    if (m_spriteHunmi) m_spriteHunmi->setVisible(hero && hero->state().has(kqFighterFlag::Hunmi));
    if (m_spriteMeihuo) m_spriteMeihuo->setVisible(hero && hero->isMeihuo());
    // Null for a hero with any other kit, which keeps this mark hidden.
    const kqZhoutaiKit* zhoutai = hero ? hero->kitAs<kqZhoutaiKit>() : nullptr;
    if (m_spriteBuqu) m_spriteBuqu->setVisible(zhoutai && zhoutai->isBuqu());
    if (m_btnHead) m_btnHead->setEnabled(hero && !hero->isDie());
}

bool kqCombatHeroUI::glowShown() const { return m_spriteGlow && m_spriteGlow->isVisible(); }
bool kqCombatHeroUI::fingerShown() const { return m_spriteFinger && m_spriteFinger->isVisible(); }
