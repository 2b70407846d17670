#include "game/gamelogic/battle/kqCombatScene.hpp"

#include <nlohmann/json.hpp>

#include "engine/Director.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamebase/GlobalVars.hpp"

using Json = nlohmann::ordered_json;

namespace {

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
    config = nullptr;
    skeletonList.clear();
}

const Json* kqCombatScene::getConfig(int sceneId) {
    if (!g_DataConfig || !g_DataConfig->m_kSceneTable || !g_DataConfig->m_kSceneTable->is_array()) return nullptr;
    for (const Json& entry : *g_DataConfig->m_kSceneTable) {
        if (!entry.is_object()) continue;
        if (number(entry, "id") == static_cast<double>(sceneId)) return &entry;
    }
    return nullptr;
}

void kqCombatScene::load(int sceneId) {
    free();
    config = getConfig(sceneId);
    if (!config) {
        echo("warning: invalid sceneId: " + std::to_string(sceneId));
        return;
    }
    const Json& record = *config;

    if (auto bg = engine::Sprite::create(text(record, "bg"))) {
        placeBackground(bg.get());
        addChild(bg.get(), ZORDER_BOTTOM);
    }
    if (const std::string fg = text(record, "fg"); !fg.empty()) {
        if (auto sprite = engine::Sprite::create(fg)) {
            sprite->setAnchorPoint({0.5f, 0.5f});
            sprite->setPosition(static_cast<float>(number(record, "fgPosX").value_or(0)),
                                static_cast<float>(number(record, "fgPosY").value_or(0)));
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
            if (!json.empty() && !atlas.empty() && !sequence.empty()) {
                // A layer whose files cannot be read is left out (the engine names the file).
                auto skeleton = engine::SkeletonAnimation::create(json, atlas);
                if (!skeleton) continue;
                const std::optional<double> x = number(layer, "posX"), y = number(layer, "posY");
                if (x && y)
                    skeleton->setPosition(static_cast<float>(*x), static_cast<float>(*y));
                else
                    skeleton->setPosition(kCentreX, kCentreY);
                if (auto scale = number(layer, "scale")) skeleton->setScale(static_cast<float>(*scale));
                skeleton->setAnchorPoint({0.5f, 0.5f});
                skeleton->clearTracks();
                skeleton->setAnimation(0, sequence, true);
                addChild(skeleton.get(), z);
                skeletonList.push_back(skeleton);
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
    adapter();
}

void kqCombatScene::adapter() {
    setContentSize({kDesignWidth, kDesignHeight});
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    const engine::Size frame = engine::Director::getInstance()->getWinSize();
    const double W = g_Layout ? g_Layout->FRAME_WIDTH : frame.width;
    const double H = g_Layout ? g_Layout->FRAME_HEIGHT : frame.height;
    const bool narrow = g_Layout ? g_Layout->isWHRatio4_3() : W * 3 - H * 4 <= 0.0001;
    const double kx = W / kDesignWidth;
    const double ky = narrow ? kx : H / kDesignHeight;
    setPosition(static_cast<float>((W - kDesignWidth * kx) / 2), static_cast<float>((H - kDesignHeight * ky) / 2));
    setScale(static_cast<float>(kx), static_cast<float>(ky));
    if (!narrow) {
        // Each picture and animation keeps its proportions while the stage spans the width.
        const float keep = static_cast<float>(ky / kx);
        for (const auto& child : getChildren()) child->setScaleX(child->getScaleX() * keep);
    }
}

void kqCombatScene::free() {
    for (auto& skeleton : skeletonList) skeleton->removeFromParentAndCleanup(true);
    skeletonList.clear();
    removeAllChildrenWithCleanup(true);
    config = nullptr;
}
