#include "game/gamelogic/widgets/tip/kqEquipForgeDetail_Gem_Item.hpp"

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/kqModelTables.hpp"

namespace {

struct ShapeLook {
    const char* framePrefix;
    const char* mark;
};
// By EGemShape 1..5.
constexpr std::array<ShapeLook, 5> kShapes = {{
    {"shengMingFrame0", "image/icon/gemstone/shengMingMark.jpg"},
    {"faGongFrame0", "image/icon/gemstone/faGongMark.jpg"},
    {"wuGongFrame0", "image/icon/gemstone/wuGongMark.jpg"},
    {"wuFangFrame0", "image/icon/gemstone/wuFangMark.jpg"},
    {"faFangFrame0", "image/icon/gemstone/faFangMark.jpg"},
}};

const ShapeLook* shapeLook(int shape) {
    return shape >= 1 && shape <= static_cast<int>(kShapes.size()) ? &kShapes[shape - 1] : nullptr;
}

int intMember(const nlohmann::ordered_json& entry, const char* key) {
    if (!entry.is_object()) return 0;
    auto it = entry.find(key);
    return it != entry.end() && it->is_number() ? static_cast<int>(it->get<double>()) : 0;
}

}  // namespace

const char* kqEquipForgeDetail_Gem_Item::framePrefix(int holeShape) {
    const ShapeLook* s = shapeLook(holeShape);
    return s ? s->framePrefix : "";
}

const char* kqEquipForgeDetail_Gem_Item::markImage(int holeShape) {
    const ShapeLook* s = shapeLook(holeShape);
    return s ? s->mark : "";
}

engine::RefPtr<kqEquipForgeDetail_Gem_Item> kqEquipForgeDetail_Gem_Item::create(engine::Node* layoutNode, int index) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqEquipForgeDetail_Gem_Item>();
    cell->m_index = index;
    cell->m_spriteFrame = dynamic_cast<engine::Sprite*>(layoutNode->getChildByTag(kFrameTag));
    cell->m_spriteIcon = dynamic_cast<engine::Sprite*>(layoutNode->getChildByTag(kIconTag));
    cell->m_lbName = dynamic_cast<engine::Label*>(layoutNode->getChildByTag(kNameTag));
    cell->m_btn = dynamic_cast<engine::ControlButton*>(layoutNode->getChildByTag(kButtonTag));
    cell->setContentSize(layoutNode->getContentSize());
    cell->addChild(layoutNode);
    return cell;
}

void kqEquipForgeDetail_Gem_Item::refreshTip(const nlohmann::ordered_json& gemEntry) {
    const rvItemRecord* gem = kqModelTables::item(intMember(gemEntry, "TemplateId"));
    if (!gem) return;
    const int shape = intMember(gemEntry, "HoleShape");
    auto* textures = engine::Director::getInstance()->getTextureCache();
    if (m_spriteIcon) {
        m_spriteIcon->setMaskTexture(nullptr);
        const char* mark = markImage(shape);
        if (*mark) m_spriteIcon->setMaskTexture(textures->addImage(mark).get());
        if (!gem->getIconPath().empty()) m_spriteIcon->setTexture(gem->getIconPath());
    }
    if (m_spriteFrame) {
        m_spriteFrame->setVisible(true);
        m_spriteFrame->setTexture("image/icon/gemstone/frame/" + std::string(framePrefix(shape)) +
                                std::to_string(static_cast<int>(gem->quality.value_or(0))) + ".png");
    }
    if (m_lbName) m_lbName->setVisible(false);
    if (m_btn) m_btn->setVisible(false);
}
