/*
 * Shows the player's level with the avatar on a pedestal and decides what opens when the card is
 * closed. refresh() fills the card and starts a short sequence that plays the effect and then
 * reveals the avatar part. The close button goes through closeHide(), which opens the next window,
 * and hides the card after that. The id ties these steps together: only 0 lets closeHide() act,
 * and doHide() sets it to -1 and drops the skeletons, so a new showing needs a new refresh().
 */
#include "game/gamelogic/city/kqNewRoleLevelWnd.hpp"

#include "engine/Action.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"

namespace {

constexpr const char* kPedestalSkeleton = "animation/misc/rolecreate_dizuo/scence_dizuo";
constexpr const char* kSuccessEffect = "ui_chouren_huali";

}  // namespace

// ---- kqNewRoleLevelWnd ----------------------------------------------------------------------

engine::RefPtr<kqNewRoleLevelWnd> kqNewRoleLevelWnd::create() {
    auto wnd = engine::make<kqNewRoleLevelWnd>();
    wnd->initBase();
    if (!wnd->initLayout()) return nullptr;
    kqNewRoleLevelWnd* self = wnd.get();
    // The callback holds a plain pointer: a counted one, stored in the window itself, would keep
    // the window alive for ever.
    wnd->setHideCallback([self] { self->doHide(); });
    return wnd;
}

void kqNewRoleLevelWnd::refresh(int id, int kind, nlohmann::ordered_json data, std::function<void()> followUp) {
    m_wndType = kind;
    // Forgets the outcome of an earlier battle, so setWonBattle() has to be called after
    // refresh().
    m_wonBattle = {};
    m_wndData = std::move(data);
    m_Id = id;
    m_followUp = std::move(followUp);
    if (!m_pedestal) {
        m_pedestal = loadSkeleton(kPedestalSkeleton);
        if (m_pedestal && m_pedestalPlace) {
            m_pedestal->setAnimation(0, "animation", true);
            m_pedestalPlace->addChild(m_pedestal.get());
        }
    }
    // Needs both the player and the avatar table; without them, or without a record for the avatar
    // id, the pedestal stands alone.
    if (!m_avatar && g_Self && kqTables::find<kqAvatarTable>()) {
        if (const kqAvatarRecord* record = kqTables::get<kqAvatarTable>().getRecord(g_Self->getAvatarId()))
            m_avatar = engine::SkeletonAnimation::create(record->skeleton, record->texture);
        if (m_avatar && m_pedestalPlace) {
            // The negative X scale mirrors the figure, and both axes enlarge it 1.4 times.
            m_avatar->setScaleX(-1.4f);
            m_avatar->setScaleY(1.4f);
            m_avatar->setAnimation(0, m_avatar->hasAnimation("animation") ? "animation" : ANIMATION_SEQUENCE_IDLE, true);
            m_pedestalPlace->addChild(m_avatar.get(), 1);
        }
    }
    if (m_buildingPart) m_buildingPart->setVisible(false);
    if (m_iconPart) m_iconPart->setVisible(false);
    if (m_caption) m_caption->setVisible(false);
    if (m_hint) m_hint->setVisible(false);
    // Stays hidden until the sequence below reveals it, 0.3 + 0.4 = 0.7 seconds after the effect
    // starts.
    if (m_avatarPart) m_avatarPart->setVisible(false);
    const std::string level = std::to_string(g_Self ? g_Self->getLevel() : 0);
    for (int k = 0; k < 3; ++k)
        if (m_levelLabels[k]) m_levelLabels[k]->setString(level);
    if (m_levelLabels[3]) m_levelLabels[3]->setString(std::to_string(static_cast<long long>(g_Self ? g_Self->getMaxJunling() : 0)));
    if (m_title) m_title->setTexture("image/newfunc/newLevel1_1.png");

    kqNewRoleLevelWnd* self = this;
    // Without an avatar the card itself runs the sequence, so the effect and the level still
    // appear.
    engine::Node* target = m_avatar ? static_cast<engine::Node*>(m_avatar.get()) : this;
    target->runAction(engine::Sequence::create({engine::CallFunc::create([self] { self->playEffect(); }),
                                                engine::DelayTime::create(0.3f), engine::DelayTime::create(0.4f),
                                                engine::CallFunc::create([self] {
                                                    if (self->avatarPart()) self->avatarPart()->setVisible(true);
                                                })})
                          .get());
    spinGlow();
}

void kqNewRoleLevelWnd::playEffect() {
    UIEffectLayout effect = createUIEffect(kSuccessEffect);
    if (effect && m_card) {
        effect.root->setPosition(m_buildingPart ? m_buildingPart->getPosition() : engine::Vec2{});
        effect.root->setAnchorPoint({0.5f, 0.5f});
        m_card->addChild(effect.root.get(), 10);
        if (effect.animMgr) effect.animMgr->runAnimationsForSequenceNamed("Default Timeline");
        effect.root->runAction(engine::Sequence::create({engine::DelayTime::create(1.0f), engine::RemoveSelf::create()}).get());
    }
    playSuccessSound();
}

// For kind 1 the battle-won window opens first and the follow-up, if there is one, runs after it;
// other kinds run the follow-up alone.
void kqNewRoleLevelWnd::closeHide() {
    if (m_Id != 0) return;
    std::function<void()> followUp = takeFollowUp();
    if (m_wndType == 1 && g_MainScene) {
        engine::RefPtr<kqMainScene> scene = g_MainScene;
        kqWnd::showBalanceWin(*scene, m_wonBattle, std::string(kqGameEvent::Event_Update_BaseLevelOpenAck));
    }
    if (followUp) followUp();
}

void kqNewRoleLevelWnd::onClose() {
    engine::RefPtr<kqNewRoleLevelWnd> hold(this);
    // Must precede hide(), whose callback sets the id to -1 and would make closeHide() return at
    // once.
    closeHide();
    hide();
}

void kqNewRoleLevelWnd::doHide() {
    m_Id = -1;
    dropAnim(m_pedestal);
    dropAnim(m_avatar);
}
