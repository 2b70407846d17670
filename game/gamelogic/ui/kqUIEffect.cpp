/*
 * Builds the small effects of the windows out of engine actions, sprites and layouts. The free
 * functions act on nodes the caller passes in and keep nothing themselves. The banner group does
 * hold state: init loads the layout and the picture and hides both, play shows them and starts a
 * timer on the effect node, and that timer or stop hides them again. init must therefore come
 * before play or stop, which use the effect node unchecked; createUIEffectGroup_1 sees to that
 * order.
 */
#include "game/gamelogic/ui/kqUIEffect.hpp"

#include <map>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace kqUIEffect {

namespace {

// Layout effects by name; none are registered in this client.
const std::map<std::string, std::string>& EFFECT_MAP_NAME() {
    static const std::map<std::string, std::string> map;
    return map;
}

// Counts visible stars wherever they stand in the list, while the callers place that many from the
// front; the two agree only when the shown stars come first. Null entries do not count.
size_t visibleCount(const std::vector<engine::Node*>& stars) {
    size_t n = 0;
    for (engine::Node* star : stars)
        if (star && star->isVisible()) ++n;
    return n;
}

// The first star's width stands for the whole row. It is 0 for an empty list or a null first star,
// and the placed stars then share one x.
float firstWidth(const std::vector<engine::Node*>& stars) {
    return !stars.empty() && stars[0] ? stars[0]->getContentSize().width : 0;
}

}  // namespace

std::optional<EffectRecord> loadEffect(engine::Node* parent, const std::string& name) {
    auto it = EFFECT_MAP_NAME().find(name);
    if (it == EFFECT_MAP_NAME().end()) {
        echo(" effect :" + name + " is not config");
        return std::nullopt;
    }
    // The layout gets a reader of its own, whose animation manager goes into the record so that
    // playEffect can run the timelines later.
    LayoutLoadResult layout = LayoutLoader(it->second, engine::LayoutReader::create().get(), false, "");
    if (!layout) return std::nullopt;
    if (parent) parent->addChild(layout.root.get());
    return EffectRecord{layout.root, layout.reader->getAnimationManager()};
}

void playEffect(const std::optional<EffectRecord>& record, const std::string& sequenceName) {
    if (!record || !record->effectAnimMgr) return;
    record->effectAnimMgr->runAnimationsForSequenceNamed(sequenceName.empty() ? "Default Timeline" : sequenceName);
}

// The row is n * w wide, and the extra w / 2 aims at each star's middle. With centreX 100, width
// 20 and three visible stars, the x values are 100 - 30 + 10 = 80, then 100 and 120.
void centerStar(const std::vector<engine::Node*>& stars, float centreX) {
    const float w = firstWidth(stars);
    const size_t n = std::min(visibleCount(stars), stars.size());
    for (size_t i = 0; i < n; ++i)
        if (stars[i]) stars[i]->setPositionX(centreX - w * n / 2 + i * w + w / 2);
}

// The first star sits on rightX itself and the next ones go left: with rightX 100, width 20 and
// three visible stars, x is 100, 80 and 60.
void rightStar(const std::vector<engine::Node*>& stars, float rightX) {
    const float w = firstWidth(stars);
    const size_t n = std::min(visibleCount(stars), stars.size());
    for (size_t i = 0; i < n; ++i)
        if (stars[i]) stars[i]->setPositionX(rightX - i * w);
}

void createNotifyTagScaleAction(engine::Node* node, std::optional<float> scaleX, std::optional<float> scaleY) {
    if (!node) return;
    // Clears an earlier pulse, so calling this again on the same node does not stack two of them.
    // It also ends whatever other action the node was running.
    node->stopAllActions();
    // A base scale counts only when both are given; one alone is ignored and both axes use 1. With
    // 0.5 and 0.5 the pulse peaks at 0.575 and rests at 0.5.
    const float sx = scaleX && scaleY ? *scaleX : 1;
    const float sy = scaleX && scaleY ? *scaleY : 1;
    auto pulse = engine::Sequence::create({engine::ScaleTo::create(0.3f, 1.15f * sx, 1.15f * sy),
                                           engine::ScaleTo::create(0.2f, sx, sy), engine::DelayTime::create(2.5f)});
    node->runAction(engine::RepeatForever::create(pulse).get());
}

engine::RefPtr<engine::Sprite> addNotifyTag(engine::Node* parent, engine::Vec2 position, int zOrder) {
    engine::RefPtr<engine::Sprite> dot = parent ? engine::Sprite::create(NOTIFY_TAG_PATH) : nullptr;
    if (!dot) return nullptr;
    dot->setPosition(position);
    parent->addChild(dot.get(), zOrder);
    createNotifyTagScaleAction(dot.get());
    return dot;
}

}  // namespace kqUIEffect

// ---- The success banner ----------------------------------------------------------------------

namespace {

struct Banner {
    int type;
    const char* name;  // the picture's name under image/uieffect/
};
// The single list of types that have a banner. A type without a row gets no picture name, so
// bannerImage returns nothing and createUIEffectGroup_1 makes no group; a new banner needs a row
// here and its pictures under the matching name.
constexpr Banner kBanners[] = {
    {UI_EFFECT_LEVEL_UP_SUC, "effect_levelUp_suc"},
    {UI_EFFECT_EQUIP_UPGRADE_SUC, "effect_upgrade_suc"},
    {UI_EFFECT_EQUIP_OPEN_ATT_SUC, "effect_openAttrSuc"},
    {UI_EFFECT_EQUIP_OPEN_HOLE_SUC, "effect_openHolepenSuc"},
    {UI_EFFECT_EQUIP_GEM_INSERT_SUC, "effect_gemInsertSuc"},
    {UI_EFFECT_STOVE_SUC, "effect_zhuzao_suc"},
    {UI_EFFECT_ACTIVE_SUC, "effect_active_suc"},
};

const char* bannerName(int type) {
    for (const Banner& b : kBanners)
        if (b.type == type) return b.name;
    return nullptr;
}

constexpr const char* kEffectLayout = "ui_qianghua_01";
constexpr float kShowSeconds = 1.2f;

}  // namespace

// Gives a path such as "image/uieffect/effect_active_suc.png"; whether the picture exists is not
// checked here.
std::optional<std::string> kqUIEffectGroup_1::bannerImage(int type) {
    const char* name = bannerName(type);
    if (!name) return std::nullopt;
    return std::string("image/uieffect/") + name + ".png";
}

void kqUIEffectGroup_1::init(int effectType, engine::Node* parentNode) {
    m_type = effectType;
    m_parent = parentNode;
    UIEffectLayout effect = createUIEffect(kEffectLayout);
    m_effectNode = effect.root ? effect.root : engine::Node::create();
    m_effectAnimMgr = effect.animMgr;

    if (auto image = bannerImage(m_type)) {
        m_texture = engine::Sprite::create(*image);
        // bannerName cannot be null here, since bannerImage has just found a name for the same
        // type. The .jpg and _mask.jpg paths share that name with the .png.
        const std::string base = std::string("image/uieffect/") + bannerName(m_type);
        if (m_texture) kqUtil::setSpriteAndroidTex(m_texture.get(), base + ".jpg", base + "_mask.jpg");
    }
    // Only the effect layout is moved by the full-screen offset; the banner picture keeps its own
    // position.
    if (g_Layout) m_effectNode->setPositionY(m_effectNode->getPositionY() - static_cast<float>(g_Layout->fullScreenWndOffsetY()));

    if (m_parent) {
        // The effect goes in first and the picture second, so that the picture lies over the
        // layout.
        m_parent->addChild(m_effectNode.get());
        if (m_texture) m_parent->addChild(m_texture.get());
    }
    m_effectNode->setVisible(false);
    if (m_texture) m_texture->setVisible(false);
}

void kqUIEffectGroup_1::play(bool withEffect, std::function<void()> onDone) {
    if (m_texture) {
        // Ends a pop still under way, so that the new one starts from 0.1 without two scalings
        // working on the same sprite.
        m_texture->stopAllActions();
        m_texture->setVisible(true);
        m_texture->setScale(0.1f);
        m_texture->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 1.0f)).get());
    }
    if (withEffect) {
        m_effectNode->setVisible(true);
        if (m_effectAnimMgr) m_effectAnimMgr->runAnimationsForSequenceNamed("Default Timeline");
    }
    // The timer runs on the effect node, which the banner's own pop never stops.
    engine::RefPtr<engine::Sprite> banner = m_texture;
    // The callbacks hold the banner and a plain pointer to the node that runs them, but not the
    // group. The ending thus does not need the group to be alive, and the node does not own itself
    // through its own action.
    engine::Node* effect = m_effectNode.get();
    // Both nodes are hidden before onDone runs, so a callback that plays the banner again is not
    // undone by this ending.
    m_effectNode->runAction(engine::Sequence::create({engine::DelayTime::create(kShowSeconds),
                                                    engine::CallFunc::create([effect, banner] {
                                                        effect->setVisible(false);
                                                        if (banner) banner->setVisible(false);
                                                    }),
                                                    engine::CallFunc::create([onDone] {
                                                        if (onDone) onDone();
                                                    })})
                              .get());
}

void kqUIEffectGroup_1::stop() {
    // Removes the timer along with its callbacks. The banner's pop is only hidden, not stopped;
    // the next play stops it.
    m_effectNode->stopAllActions();
    m_effectNode->setVisible(false);
    if (m_texture) m_texture->setVisible(false);
}

engine::RefPtr<kqUIEffectGroup_1> createUIEffectGroup_1(int type, engine::Node* parent) {
    if (!parent || !kqUIEffectGroup_1::bannerImage(type)) return nullptr;
    auto group = engine::make<kqUIEffectGroup_1>();
    group->init(type, parent);
    return group;
}

// ---- Endless helpers -------------------------------------------------------------------------

namespace kqUIEffectHelper {

// Earlier actions on the node are left running, here and in the helpers below, so each is meant to
// be started once per node.
void createRotateAction(engine::Node* node) {
    if (!node) return;
    node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360)).get());
}

void createArrowFadeAction(engine::Node* node) {
    if (!node) return;
    node->runAction(engine::RepeatForever::create(
                        engine::Sequence::create({engine::FadeTo::create(1.2f, 255), engine::FadeTo::create(1.2f, 20)}))
                        .get());
}

namespace {
void swing(engine::Node* node, float first, float second) {
    // The position is read once and both targets are fixed from it. From x = 100 with -15 and 15
    // the node goes to 85, then to 115 and back; the first leg covers 15 and the later ones 30 in
    // the same time. A node moved afterwards is pulled back to these targets.
    const engine::Vec2 p = node->getPosition();
    node->runAction(engine::RepeatForever::create(
                        engine::Sequence::create({engine::MoveTo::create(1.2f, {p.x + first, p.y}),
                                                  engine::MoveTo::create(1.2f, {p.x + second, p.y})}))
                        .get());
}
}  // namespace

void createForceArrowMoveAction(engine::Node* node, bool leftFirst) {
    if (!node) return;
    if (leftFirst)
        swing(node, -15, 15);
    else
        swing(node, 15, -15);
}

void createYuanZhengArrowAction(engine::Node* node) {
    if (!node) return;
    swing(node, 10, -10);
}

}  // namespace kqUIEffectHelper

void kqUIEffect::refreshHeadFrameIcon(int avatarId, engine::Sprite* frame, engine::Sprite* head) {
    // The frame does not depend on the avatar, so it is set even when the avatar table is absent
    // and the head keeps its picture.
    if (frame) frame->setTexture(std::string("image/icon/headframe/frame_01.png"));
    if (!head || !kqTables::find<kqAvatarTable>()) return;
    const kqAvatarRecord* record = kqTables::get<kqAvatarTable>().getRecord(avatarId);
    if (!record) return;
    head->setTexture(record->lordhead);
    if (!record->lordheadmask.empty())
        if (auto mask = engine::Director::getInstance()->getTextureCache()->addImage(record->lordheadmask))
            head->setMaskTexture(mask.get());
}
