#include "game/gamelogic/city/kqNewFuncOpenWnd.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/data/kqNewFuncOpenTable.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;

namespace {

constexpr const char* kForceOpenSkeleton = "effect/spine/ui_guankamianban/ui_guankamianban";

bool hasFrame(const std::string& name) {
    return engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(name) != nullptr;
}

}  // namespace

// ---- kqNewFuncBanner ------------------------------------------------------------------------

bool kqNewFuncBanner::initLayout() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    card = root->getChildByTag(kTagCard);
    if (!card) return false;
    glow = child<engine::Sprite>(card, kTagGlow);
    title = child<engine::Sprite>(card, kTagTitle);
    buildingPart = card->getChildByTag(kTagBuilding);
    iconPart = card->getChildByTag(kTagIcon);
    for (int k = 0; k < 3; ++k) icons[k] = child<engine::Sprite>(iconPart, k + 1);
    avatarPart = card->getChildByTag(kTagAvatar);
    for (int k = 0; k < 4; ++k) levelLabels[k] = child<engine::Label>(avatarPart, k + 1);
    pedestalPlace = avatarPart ? avatarPart->getChildByTag(5) : nullptr;
    caption = child<engine::Label>(card, kTagCaption);
    hint = child<engine::Label>(card, kTagHint);
    btnTouch = child<engine::ControlButton>(root, kTagTouch);
    btnClose = child<engine::ControlButton>(card, kTagClose);
    onClick(btnTouch, [this] {
        engine::RefPtr<kqNewFuncBanner> hold(this);
        onTouch();
    });
    onClick(btnClose, [this] {
        engine::RefPtr<kqNewFuncBanner> hold(this);
        onClose();
    });
    useBackground(false, false);
    return true;
}

void kqNewFuncBanner::addFollowUp(std::function<void()> followUp) {
    if (!followUp) return;
    if (!m_followUp) {
        m_followUp = std::move(followUp);
        return;
    }
    m_followUp = [first = std::move(m_followUp), then = std::move(followUp)] {
        first();
        then();
    };
}

std::function<void()> kqNewFuncBanner::takeFollowUp() {
    std::function<void()> f = std::move(m_followUp);
    m_followUp = nullptr;
    return f;
}

void kqNewFuncBanner::spinGlow() {
    if (!glow) return;
    glow->stopAllActions();
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, kGlowDegreesPerSecond)).get());
}

void kqNewFuncBanner::onClose() { hide(); }

engine::RefPtr<engine::SkeletonAnimation> kqNewFuncBanner::loadSkeleton(const std::string& base) {
    return engine::SkeletonAnimation::create(base + ".json", base + ".atlas");
}

void kqNewFuncBanner::playSuccessSound() {
    if (g_Audio) g_Audio->playSound(AudioDefine::UI_HERO_DECOMPOSE_SUCCESS);
}

void kqNewFuncBanner::dropAnim(engine::RefPtr<engine::SkeletonAnimation>& anim) {
    if (anim && anim->getParent()) anim->removeFromParentAndCleanup(true);
    anim = nullptr;
}

// ---- kqNewFuncOpenWnd -----------------------------------------------------------------------

engine::RefPtr<kqNewFuncOpenWnd> kqNewFuncOpenWnd::create() {
    auto wnd = engine::make<kqNewFuncOpenWnd>();
    wnd->initBase();
    if (!wnd->initLayout()) return nullptr;
    kqNewFuncOpenWnd* self = wnd.get();
    wnd->setHideCallback([self] { self->doHide(); });
    return wnd;
}

void kqNewFuncOpenWnd::refresh(int rowId, std::function<void()> followUp) {
    Id = rowId;
    m_followUp = std::move(followUp);
    if (avatarPart) avatarPart->setVisible(false);
    if (caption) caption->setVisible(false);
    if (hint) hint->setVisible(false);
    if (forceOpenAnim) forceOpenAnim->setVisible(false);

    const rvnewFuncRecord* row = nullptr;
    if (kqTables::find<kqNewFuncOpenTable>()) {
        const auto& records = kqTables::get<kqNewFuncOpenTable>().records;
        auto it = records.find(rowId);
        if (rowId > 0 && it != records.end()) row = &it->second;
    }
    engine::Node* popTarget = iconPart;
    if (!row) {
        // No row: the card, its glow and sound, nothing else.
        if (buildingPart) buildingPart->setVisible(false);
        if (iconPart) iconPart->setVisible(false);
        type = 0;
        link.clear();
    } else {
        const int kind = static_cast<int>(row->type.value_or(0));
        for (engine::Sprite* icon : icons)
            if (icon) icon->setVisible(false);
        if (buildingPart) buildingPart->setVisible(kind == 1);
        if (iconPart) iconPart->setVisible(kind >= 2 && kind <= 4);
        if (hint) hint->setVisible(true);
        if (kind == 1) {
            dropAnim(buildingAnim);
            buildingAnim = loadSkeleton(row->icon);
            if (buildingAnim && buildingPart) {
                const engine::Size area = buildingPart->getContentSize();
                buildingAnim->setPosition({area.width / 2, area.height / 4});
                buildingAnim->setAnimation(0, ANIMATION_SEQUENCE_IDLE, true);
                buildingPart->addChild(buildingAnim.get());
                // Pops: from half size up past its size, then settling.
                buildingAnim->setScale(0.5f);
                buildingAnim->runAction(engine::Sequence::create({engine::ScaleTo::create(0.4f, 1.7f),
                                                                  engine::ScaleTo::create(0.2f, 1.5f),
                                                                  engine::DelayTime::create(0.4f)})
                                            .get());
            }
            popTarget = buildingAnim ? static_cast<engine::Node*>(buildingAnim.get()) : buildingPart;
            if (title) title->setTexture("image/newfunc/newBuilding1_1.png");
        } else if (kind == 2) {
            if (engine::Sprite* tag = icons[0]) {
                tag->setVisible(true);
                tag->setTexture(row->icon);
                if (!row->iconMask.empty())
                    tag->setMaskTexture(engine::Director::getInstance()->getTextureCache()->addImage(row->iconMask).get());
                if (!forceOpenAnim) {
                    forceOpenAnim = loadSkeleton(kForceOpenSkeleton);
                    if (forceOpenAnim && iconPart) iconPart->addChild(forceOpenAnim.get(), 5);
                }
                if (forceOpenAnim) {
                    forceOpenAnim->setScale(0.9f);
                    forceOpenAnim->setPosition(tag->getPosition());
                    forceOpenAnim->setVisible(false);
                }
            }
            if (title) title->setTexture("image/newfunc/newForce1_1.png");
            if (hint) hint->setVisible(false);
        } else if (kind == 3) {
            if (engine::Sprite* icon = icons[1]) {
                icon->setVisible(true);
                if (!(hasFrame(row->icon) && icon->setSpriteFrame(row->icon))) {
                    icon->setTexture(row->icon);
                    if (!row->iconMask.empty())
                        icon->setMaskTexture(
                            engine::Director::getInstance()->getTextureCache()->addImage(row->iconMask).get());
                }
                icon->setScale(1.5f);
            }
            if (title) title->setTexture("image/newfunc/newFunc1_1.png");
        } else if (kind == 4) {
            if (engine::Sprite* icon = icons[2]) {
                icon->setVisible(true);
                const std::string frame = rowId == 20 ? "activity3.png" : "activity2.png";
                if (!(hasFrame(frame) && icon->setSpriteFrame(frame))) icon->setTexture("image/yanwuchang/" + frame);
            }
            if (title) title->setTexture("image/newfunc/newFunc1_1.png");
        }
        type = kind;
        Id = static_cast<int>(row->id.value_or(rowId));
        link = row->linkUrl;
        if (caption) {
            caption->setString(row->linkName);
            caption->setVisible(true);
        }
    }
    engine::Node* target = popTarget ? popTarget : this;
    kqNewFuncOpenWnd* self = this;
    target->runAction(engine::CallFunc::create([self] { self->playEffect(); }).get());
    spinGlow();
}

void kqNewFuncOpenWnd::playEffect() {
    if (type == 2 && forceOpenAnim) {
        forceOpenAnim->setVisible(true);
        forceOpenAnim->setAnimation(0, "animation", false);
    }
    playSuccessSound();
}

void kqNewFuncOpenWnd::onTouch() {
    if (Id <= 0 || m_followUp) return;
    const std::string target = link;
    if (g_MainScene) {
        engine::RefPtr<kqMainScene> scene = g_MainScene;
        scene->hideAll();
    }
    if (g_QuickLink) g_QuickLink->execLink(target);
}

void kqNewFuncOpenWnd::doHide() {
    dropAnim(buildingAnim);
    dropAnim(forceOpenAnim);
    if (auto followUp = takeFollowUp()) followUp();
}
