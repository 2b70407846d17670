/*
 * Builds the announcement banner and runs it from opening to closing. The base class binds the
 * layout's nodes and manages the glow, the tap area and the follow-up; the derived window fills
 * the card according to the row's type. create comes first, then refresh sets picture, title and
 * link and queues playEffect. The follow-up ties the parts together: while one is held a tap does
 * nothing, and doHide, registered as the hide callback, releases the skeletons and then runs it.
 */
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

// Asked before setSpriteFrame, so that a name missing from the cache leads to the texture file
// instead.
bool hasFrame(const std::string& name) {
    return engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(name) != nullptr;
}

}  // namespace

// ---- kqNewFuncBanner ------------------------------------------------------------------------

bool kqNewFuncBanner::initLayout() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_card = root->getChildByTag(kTagCard);
    // Only the root and the card are required. The other nodes may be missing from a layout, which
    // is why later code tests them before use.
    if (!m_card) return false;
    m_glow = child<engine::Sprite>(m_card, kTagGlow);
    m_title = child<engine::Sprite>(m_card, kTagTitle);
    m_buildingPart = m_card->getChildByTag(kTagBuilding);
    m_iconPart = m_card->getChildByTag(kTagIcon);
    // Child tags start at 1, so m_icons[0] is tag 1. refresh uses index 0 for a force, 1 for a
    // function and 2 for an activity.
    for (int k = 0; k < 3; ++k) m_icons[k] = child<engine::Sprite>(m_iconPart, k + 1);
    m_avatarPart = m_card->getChildByTag(kTagAvatar);
    for (int k = 0; k < 4; ++k) m_levelLabels[k] = child<engine::Label>(m_avatarPart, k + 1);
    m_pedestalPlace = m_avatarPart ? m_avatarPart->getChildByTag(5) : nullptr;
    m_caption = child<engine::Label>(m_card, kTagCaption);
    m_hint = child<engine::Label>(m_card, kTagHint);
    m_btnTouch = child<engine::ControlButton>(root, kTagTouch);
    m_btnClose = child<engine::ControlButton>(m_card, kTagClose);
    onClick(m_btnTouch, [this] {
        // Holds the window through the handler, since onTouch hides the scene's windows, this one
        // possibly among them.
        engine::RefPtr<kqNewFuncBanner> hold(this);
        onTouch();
    });
    onClick(m_btnClose, [this] {
        engine::RefPtr<kqNewFuncBanner> hold(this);
        onClose();
    });
    useBackground(false, false);
    return true;
}

void kqNewFuncBanner::addFollowUp(std::function<void()> followUp) {
    // An empty function is dropped here, because calling an empty std::function throws.
    if (!followUp) return;
    if (!m_followUp) {
        m_followUp = std::move(followUp);
    } else {
        // The closure is built before the assignment, so the earlier follow-up has moved inside it
        // by the time the member is overwritten. A third one wraps this pair again, and they run
        // in the order they were added.
        m_followUp = [first = std::move(m_followUp), then = std::move(followUp)] {
            first();
            then();
        };
    }
    armTapArea();
}

std::function<void()> kqNewFuncBanner::takeFollowUp() {
    std::function<void()> f = std::move(m_followUp);
    // A moved-from std::function has no guaranteed content, so it is emptied explicitly. The
    // member is clear before the caller runs the result, hence each follow-up is handed out once.
    m_followUp = nullptr;
    armTapArea();
    return f;
}

// Called by addFollowUp, takeFollowUp and refresh after they change the banner's state, so the
// button does not keep an answer that belonged to earlier content.
void kqNewFuncBanner::armTapArea() {
    if (m_btnTouch) m_btnTouch->setEnabled(tapAreaLeads());
}

void kqNewFuncBanner::spinGlow() {
    if (!m_glow) return;
    // refresh can run again on the same window; without the stop a second rotation would add to
    // the first and the glow would turn faster.
    m_glow->stopAllActions();
    m_glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, kGlowDegreesPerSecond)).get());
}

// Leaves the follow-up alone: it runs from the hide callback that create installs.
void kqNewFuncBanner::onClose() { hide(); }

engine::RefPtr<engine::SkeletonAnimation> kqNewFuncBanner::loadSkeleton(const std::string& base) {
    return engine::SkeletonAnimation::create(base + ".json", base + ".atlas");
}

void kqNewFuncBanner::playSuccessSound() {
    if (g_Audio) g_Audio->playSound(AudioDefine::UI_HERO_DECOMPOSE_SUCCESS);
}

// Clears the caller's own pointer through the reference, which is what makes refresh load the
// force skeleton anew after a doHide. A null pointer is accepted.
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
    // Captures a raw pointer because the window stores this callback itself; a counted one would
    // keep the window alive forever.
    wnd->setHideCallback([self] { self->doHide(); });
    return wnd;
}

void kqNewFuncOpenWnd::refresh(int rowId, std::function<void()> followUp) {
    m_Id = rowId;
    // Replaces an earlier follow-up instead of chaining to it as addFollowUp does.
    m_followUp = std::move(followUp);
    if (m_avatarPart) m_avatarPart->setVisible(false);
    if (m_caption) m_caption->setVisible(false);
    if (m_hint) m_hint->setVisible(false);
    if (m_forceOpenAnim) m_forceOpenAnim->setVisible(false);

    const rvnewFuncRecord* row = nullptr;
    if (kqTables::find<kqNewFuncOpenTable>()) {
        const auto& records = kqTables::get<kqNewFuncOpenTable>().records;
        auto it = records.find(rowId);
        if (rowId > 0 && it != records.end()) row = &it->second;
    }
    engine::Node* popTarget = m_iconPart;
    if (!row) {
        // No row: the card, its glow and sound, nothing else.
        if (m_buildingPart) m_buildingPart->setVisible(false);
        if (m_iconPart) m_iconPart->setVisible(false);
        // Type 0 matches no kind, so playEffect only plays the sound.
        m_type = 0;
        m_link.clear();
    } else {
        const int kind = static_cast<int>(row->type.value_or(0));
        for (engine::Sprite* icon : m_icons)
            if (icon) icon->setVisible(false);
        if (m_buildingPart) m_buildingPart->setVisible(kind == 1);
        if (m_iconPart) m_iconPart->setVisible(kind >= 2 && kind <= 4);
        if (m_hint) m_hint->setVisible(true);
        if (kind == 1) {
            // Removes the building of an earlier refresh, or two skeletons would stand on the same
            // card.
            dropAnim(m_buildingAnim);
            // For a building the icon column is a path without extension, to which loadSkeleton
            // adds .json and .atlas; for a force it is a texture file.
            m_buildingAnim = loadSkeleton(row->icon);
            if (m_buildingAnim && m_buildingPart) {
                const engine::Size area = m_buildingPart->getContentSize();
                // Centred across and a quarter of the way up: an area of 200 by 120 gives (100,
                // 30).
                m_buildingAnim->setPosition({area.width / 2, area.height / 4});
                m_buildingAnim->setAnimation(0, ANIMATION_SEQUENCE_IDLE, true);
                m_buildingPart->addChild(m_buildingAnim.get());
                // Pops: from half size up past its size, then settling.
                m_buildingAnim->setScale(0.5f);
                m_buildingAnim->runAction(engine::Sequence::create({engine::ScaleTo::create(0.4f, 1.7f),
                                                                  engine::ScaleTo::create(0.2f, 1.5f),
                                                                  engine::DelayTime::create(0.4f)})
                                            .get());
            }
            popTarget = m_buildingAnim ? static_cast<engine::Node*>(m_buildingAnim.get()) : m_buildingPart;
            if (m_title) m_title->setTexture("image/newfunc/newBuilding1_1.png");
        } else if (kind == 2) {
            if (engine::Sprite* tag = m_icons[0]) {
                tag->setVisible(true);
                tag->setTexture(row->icon);
                if (!row->iconMask.empty())
                    tag->setMaskTexture(engine::Director::getInstance()->getTextureCache()->addImage(row->iconMask).get());
                // Loaded once and reused by later refreshes until doHide drops it.
                if (!m_forceOpenAnim) {
                    m_forceOpenAnim = loadSkeleton(kForceOpenSkeleton);
                    if (m_forceOpenAnim && m_iconPart) m_iconPart->addChild(m_forceOpenAnim.get(), 5);
                }
                if (m_forceOpenAnim) {
                    m_forceOpenAnim->setScale(0.9f);
                    m_forceOpenAnim->setPosition(tag->getPosition());
                    // Stays hidden until playEffect shows it and starts its single run together
                    // with the sound.
                    m_forceOpenAnim->setVisible(false);
                }
            }
            if (m_title) m_title->setTexture("image/newfunc/newForce1_1.png");
            if (m_hint) m_hint->setVisible(false);
        } else if (kind == 3) {
            if (engine::Sprite* icon = m_icons[1]) {
                icon->setVisible(true);
                // Tries the cached frame first; if it is missing or cannot be set, the same name
                // is loaded as a texture file, and only then does the mask apply.
                if (!(hasFrame(row->icon) && icon->setSpriteFrame(row->icon))) {
                    icon->setTexture(row->icon);
                    if (!row->iconMask.empty())
                        icon->setMaskTexture(
                            engine::Director::getInstance()->getTextureCache()->addImage(row->iconMask).get());
                }
                icon->setScale(1.5f);
            }
            if (m_title) m_title->setTexture("image/newfunc/newFunc1_1.png");
        } else if (kind == 4) {
            if (engine::Sprite* icon = m_icons[2]) {
                icon->setVisible(true);
                // Activities ignore the row's icon: row 20 gets activity3.png and the others
                // activity2.png, from the frame cache or else from the image folder.
                const std::string frame = rowId == 20 ? "activity3.png" : "activity2.png";
                if (!(hasFrame(frame) && icon->setSpriteFrame(frame))) icon->setTexture("image/yanwuchang/" + frame);
            }
            if (m_title) m_title->setTexture("image/newfunc/newFunc1_1.png");
        }
        m_type = kind;
        // The id written in the row wins over the key it was found under; onTouch tests this
        // value.
        m_Id = static_cast<int>(row->id.value_or(rowId));
        m_link = row->linkUrl;
        if (m_caption) {
            m_caption->setString(row->linkName);
            m_caption->setVisible(true);
        }
    }
    // The effect is queued as an action on the popping node, or on the window itself when the
    // layout lacks that part.
    engine::Node* target = popTarget ? popTarget : this;
    kqNewFuncOpenWnd* self = this;
    target->runAction(engine::CallFunc::create([self] { self->playEffect(); }).get());
    spinGlow();
    // Comes last, once type, link and follow-up are all set.
    armTapArea();
}

void kqNewFuncOpenWnd::playEffect() {
    if (m_type == 2 && m_forceOpenAnim) {
        m_forceOpenAnim->setVisible(true);
        m_forceOpenAnim->setAnimation(0, "animation", false);
    }
    playSuccessSound();
}

void kqNewFuncOpenWnd::onTouch() {
    // During a chain a tap is ignored, so the next step is reached only by closing the banner.
    if (m_Id <= 0 || m_followUp) return;
    // Copied so that the link no longer depends on this window once hideAll has run. The link is
    // executed after the hiding, otherwise a window it opens would be hidden too.
    const std::string target = m_link;
    if (g_MainScene) {
        engine::RefPtr<kqMainScene> scene = g_MainScene;
        scene->hideAll();
    }
    if (g_QuickLink) g_QuickLink->execLink(target);
}

void kqNewFuncOpenWnd::doHide() {
    dropAnim(m_buildingAnim);
    dropAnim(m_forceOpenAnim);
    // Runs last and from a local copy, because a follow-up may open this window again and nothing
    // after it may disturb the new content.
    if (auto followUp = takeFollowUp()) followUp();
}
