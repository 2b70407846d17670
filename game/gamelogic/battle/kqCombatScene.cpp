/*
 * Builds the battle stage from a scene record and holds the heroes placed on it. load clears the
 * old stage, finds the record, adds background, foreground and layers, and then has adapter fit
 * the whole to the frame. Heroes come afterwards through addHero, which applies the same width
 * correction to each, so both paths share factors(). Loading drops the hero list along with all
 * children, so heroes have to be added again after each load.
 */
#include "game/gamelogic/battle/kqCombatScene.hpp"
#include "game/gamecore/campaign/kqCampaignTables.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Director.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamebase/GlobalVars.hpp"

using Json = nlohmann::ordered_json;

namespace {

// A missing key and a value that is not a string both give an empty string, which load treats as
// "not set".
std::string text(const Json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<double> number(const Json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() ? kqJsonNumber(*it) : std::nullopt;
}

// A picture whose top edge lies at the top edge line, or centred on the design area when it
// is exactly as high as the design area.
void placeBackground(engine::Sprite* sprite) {
    const float h = sprite->getContentSize().height;
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(kqCombatScene::kCentreX,
                        h == kqCombatScene::kDesignHeight ? kqCombatScene::kCentreY : kqCombatScene::kTopEdgeY - h / 2);
}

}  // namespace

engine::RefPtr<kqCombatScene> kqCombatScene::create() {
    auto scene = engine::make<kqCombatScene>();
    scene->init();
    return scene;
}

void kqCombatScene::init() {
    m_config = nullptr;
    m_skeletonList.clear();
    m_heroList.clear();
}

// Returns the first entry with this id as a pointer into the table itself, not a copy, so m_config
// is good only while the table stays loaded. An entry without a numeric id never matches.
const Json* kqCombatScene::getConfig(int sceneId) {
    const Json* scenes = kqTables::json<kqSceneCfg>();
    if (!scenes || !scenes->is_array()) return nullptr;
    for (const Json& entry : *scenes) {
        if (!entry.is_object()) continue;
        if (number(entry, "id") == static_cast<double>(sceneId)) return &entry;
    }
    return nullptr;
}

void kqCombatScene::load(int sceneId) {
    // Clearing comes before the lookup, so an unknown id leaves an empty stage, not the former
    // scene.
    free();
    m_config = getConfig(sceneId);
    if (!m_config) {
        echo("warning: invalid sceneId: " + std::to_string(sceneId));
        return;
    }
    const Json& record = *m_config;

    if (auto bg = engine::Sprite::create(text(record, "bg"))) {
        placeBackground(bg.get());
        addChild(bg.get(), ZORDER_BOTTOM);
    }
    if (const std::string fg = text(record, "fg"); !fg.empty()) {
        if (auto sprite = engine::Sprite::create(fg)) {
            sprite->setAnchorPoint({0.5f, 0.5f});
            sprite->setPosition(static_cast<float>(number(record, "fgPosX").value_or(0)),
                                static_cast<float>(number(record, "fgPosY").value_or(0)));
            // Kept 100 below the top order, which leaves room for nodes in front of the
            // foreground.
            addChild(sprite.get(), ZORDER_TOP - 100);
        }
    }
    auto layers = record.find("layerList");
    if (layers != record.end() && layers->is_array()) {
        for (const Json& layer : *layers) {
            if (!layer.is_object()) continue;
            const int z = static_cast<int>(number(layer, "zorder").value_or(0));
            const std::string json = text(layer, "json"), atlas = text(layer, "atlas");
            const std::string sequence = text(layer, "sequenceName");
            // All three names are needed for an animated layer. With one missing the layer is
            // tried as a still picture, but an animation that fails to load is skipped without
            // that second try.
            if (!json.empty() && !atlas.empty() && !sequence.empty()) {
                // A layer whose files cannot be read is left out (the engine names the file).
                auto skeleton = engine::SkeletonAnimation::create(json, atlas);
                if (!skeleton) continue;
                const std::optional<double> x = number(layer, "posX"), y = number(layer, "posY");
                // A position counts only when both coordinates are given; a layer with posX alone
                // goes to the centre.
                if (x && y)
                    skeleton->setPosition(static_cast<float>(*x), static_cast<float>(*y));
                else
                    skeleton->setPosition(kCentreX, kCentreY);
                if (auto scale = number(layer, "scale")) skeleton->setScale(static_cast<float>(*scale));
                skeleton->setAnchorPoint({0.5f, 0.5f});
                skeleton->clearTracks();
                skeleton->setAnimation(0, sequence, true);
                addChild(skeleton.get(), z);
                m_skeletonList.push_back(skeleton);
                continue;
            }
            const std::string picture = text(layer, "sprite");
            if (picture.empty()) continue;
            auto sprite = engine::Sprite::create(picture);
            if (!sprite) continue;
            sprite->setAnchorPoint({0.5f, 0.5f});
            sprite->setPosition(kCentreX, kTopEdgeY - sprite->getContentSize().height / 2);
            if (const std::string mask = text(layer, "spriteMask"); !mask.empty()) {
                if (engine::RefPtr<engine::Texture> t = engine::Director::getInstance()->getTextureCache()->addImage(mask))
                    sprite->setMaskTexture(t.get());
            }
            addChild(sprite.get(), z);
        }
    }
    // Runs after the pictures and layers are added, because it corrects the scale of the children
    // present at that moment.
    adapter();
    showHeros();
}

kqCombatScene::Factors kqCombatScene::factors() const {
    const engine::Size frame = engine::Director::getInstance()->getWinSize();
    Factors f;
    f.frameWidth = g_Layout ? g_Layout->FRAME_WIDTH : frame.width;
    f.frameHeight = g_Layout ? g_Layout->FRAME_HEIGHT : frame.height;
    // Without g_Layout the ratio is tested here: 1024 by 768 gives 3072 - 3072 = 0 and is narrow,
    // while 1136 by 640 gives 3408 - 2560 = 848 and is not. The small margin absorbs rounding.
    f.narrow = g_Layout ? g_Layout->isWHRatio4_3() : f.frameWidth * 3 - f.frameHeight * 4 <= 0.0001;
    const engine::Size size = getContentSize();
    // The design size stands in for a content size not yet set, which also avoids a division by
    // zero.
    f.horizontal = f.frameWidth / (size.width > 0 ? size.width : kDesignWidth);
    // A narrow frame uses one factor for both axes, so nothing is distorted but the height may not
    // match the frame. Otherwise each axis fills the frame by its own factor.
    f.vertical = f.narrow ? f.horizontal : f.frameHeight / (size.height > 0 ? size.height : kDesignHeight);
    return f;
}

void kqCombatScene::adapter() {
    // Must come before factors(), which divides by this size.
    setContentSize({kDesignWidth, kDesignHeight});
    setAnchorPoint({0, 0});
    const Factors f = factors();
    // Centres the scaled stage. If its scaled height is 600 in a frame 768 high, it starts at (768
    // - 600) / 2 = 84; a stage that fills the axis starts at 0.
    setPosition(static_cast<float>((f.frameWidth - kDesignWidth * f.horizontal) / 2),
                static_cast<float>((f.frameHeight - kDesignHeight * f.vertical) / 2));
    setScale(static_cast<float>(f.horizontal), static_cast<float>(f.vertical));
    if (!f.narrow) {
        // Each picture and animation keeps its proportions while the stage spans the width.
        const float keep = static_cast<float>(f.vertical / f.horizontal);
        // With factors 1.2 across and 1.0 up, keep is about 0.833, and 0.833 * 1.2 brings the
        // child back to 1.0 on both axes. It multiplies the present scale, so a second pass over
        // the same child would apply the correction twice.
        for (const auto& child : getChildren()) child->setScaleX(child->getScaleX() * keep);
    }
}

void kqCombatScene::adapterHero(kqHero* hero) const {
    // A hero whose figure already has a parent is left alone, so the correction is not applied to
    // it again.
    if (!hero || figureParentOf(hero)) return;
    const Factors f = factors();
    if (f.narrow) return;
    hero->setScaleX(hero->getScaleX() * static_cast<float>(f.vertical / f.horizontal));
}

void kqCombatScene::addHero(kqHero* hero, int zorder) {
    if (!hero) return;
    // Keeps the hero alive while it is moved to this stage, and serves as the value looked up in
    // the list below.
    engine::RefPtr<kqHero> hold(hero);
    // Has to come before putOnField: once the figure has a parent, adapterHero would skip it.
    adapterHero(hero);
    // Right-side heroes get a fixed offset on top of their order; left-side heroes use the order
    // as given.
    const int z = hero->getForceType() == ForceType::Left ? zorder : zorder + kRightSideZOrder;
    hero->setInitZOrder(z);
    putOnField(hero, this, z);
    // A hero added again is placed again but listed only once.
    if (std::find(m_heroList.begin(), m_heroList.end(), hold) == m_heroList.end()) m_heroList.push_back(hold);
}

// Only drops the hero from the list, and with it the scene's own reference; its node is not taken
// off the stage here.
void kqCombatScene::removeHero(kqHero* hero) {
    std::erase_if(m_heroList, [hero](const engine::RefPtr<kqHero>& h) { return h.get() == hero; });
}

void kqCombatScene::addBubbleLayer(engine::Node* node) {
    if (!node) return;
    engine::RefPtr<engine::Node> hold(node);
    // Moving without cleanup keeps the layer's running actions, and the reference above keeps the
    // node alive while it has no parent.
    if (node->getParent()) node->removeFromParentAndCleanup(false);
    addChild(node, kBubbleLayerZOrder);
}

void kqCombatScene::showHeros() {
    for (const auto& hero : m_heroList) hero->setVisible(true);
}

void kqCombatScene::hideHeros() {
    for (const auto& hero : m_heroList) hero->setVisible(false);
}

// Also empties the hero list, so showHeros and hideHeros reach nobody until heroes are added
// again. The skeletons are detached through their own list first; the call below then takes every
// child that is left.
void kqCombatScene::free() {
    for (auto& skeleton : m_skeletonList) skeleton->removeFromParentAndCleanup(true);
    m_skeletonList.clear();
    m_heroList.clear();
    removeAllChildrenWithCleanup(true);
    m_config = nullptr;
}
