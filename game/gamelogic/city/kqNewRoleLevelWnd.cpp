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
    wnd->setHideCallback([self] { self->doHide(); });
    return wnd;
}

void kqNewRoleLevelWnd::refresh(int id, int kind, nlohmann::ordered_json data, std::function<void()> followUp) {
    wndType = kind;
    wonBattle = {};
    wndData = std::move(data);
    Id = id;
    m_followUp = std::move(followUp);
    if (!pedestal) {
        pedestal = loadSkeleton(kPedestalSkeleton);
        if (pedestal && pedestalPlace) {
            pedestal->setAnimation(0, "animation", true);
            pedestalPlace->addChild(pedestal.get());
        }
    }
    if (!avatar && g_Self && kqTables::find<kqAvatarTable>()) {
        if (const kqAvatarRecord* record = kqTables::get<kqAvatarTable>().getRecord(g_Self->getAvatarId()))
            avatar = engine::SkeletonAnimation::create(record->skeleton, record->texture);
        if (avatar && pedestalPlace) {
            avatar->setScaleX(-1.4f);
            avatar->setScaleY(1.4f);
            avatar->setAnimation(0, avatar->hasAnimation("animation") ? "animation" : ANIMATION_SEQUENCE_IDLE, true);
            pedestalPlace->addChild(avatar.get(), 1);
        }
    }
    if (buildingPart) buildingPart->setVisible(false);
    if (iconPart) iconPart->setVisible(false);
    if (caption) caption->setVisible(false);
    if (hint) hint->setVisible(false);
    if (avatarPart) avatarPart->setVisible(false);
    const std::string level = std::to_string(g_Self ? g_Self->getLevel() : 0);
    for (int k = 0; k < 3; ++k)
        if (levelLabels[k]) levelLabels[k]->setString(level);
    if (levelLabels[3]) levelLabels[3]->setString(std::to_string(static_cast<long long>(g_Self ? g_Self->getMaxJunling() : 0)));
    if (title) title->setTexture("image/newfunc/newLevel1_1.png");

    kqNewRoleLevelWnd* self = this;
    engine::Node* target = avatar ? static_cast<engine::Node*>(avatar.get()) : this;
    target->runAction(engine::Sequence::create({engine::CallFunc::create([self] { self->playEffect(); }),
                                                engine::DelayTime::create(0.3f), engine::DelayTime::create(0.4f),
                                                engine::CallFunc::create([self] {
                                                    if (self->avatarPart) self->avatarPart->setVisible(true);
                                                })})
                          .get());
    spinGlow();
}

void kqNewRoleLevelWnd::playEffect() {
    UIEffectLayout effect = createUIEffect(kSuccessEffect);
    if (effect && card) {
        effect.root->setPosition(buildingPart ? buildingPart->getPosition() : engine::Vec2{});
        effect.root->setAnchorPoint({0.5f, 0.5f});
        card->addChild(effect.root.get(), 10);
        if (effect.animMgr) effect.animMgr->runAnimationsForSequenceNamed("Default Timeline");
        effect.root->runAction(engine::Sequence::create({engine::DelayTime::create(1.0f), engine::RemoveSelf::create()}).get());
    }
    playSuccessSound();
}

void kqNewRoleLevelWnd::closeHide() {
    if (Id != 0) return;
    std::function<void()> followUp = takeFollowUp();
    if (wndType == 1 && g_MainScene) {
        engine::RefPtr<kqMainScene> scene = g_MainScene;
        kqWnd::showBalanceWin(*scene, wonBattle, std::string(kqGameEvent::Event_Update_BaseLevelOpenAck));
    }
    if (followUp) followUp();
}

void kqNewRoleLevelWnd::onClose() {
    engine::RefPtr<kqNewRoleLevelWnd> hold(this);
    closeHide();
    hide();
}

void kqNewRoleLevelWnd::doHide() {
    Id = -1;
    dropAnim(pedestal);
    dropAnim(avatar);
}
