/*
 * Draws one gem hole from JSON entries and turns a tap on it into the next forge step. refresh and
 * refreshBagItem both funnel into show, which stores the entry, resets the look left by the
 * previous call and picks one of the hole's states. btnGemOpt later works from that stored entry,
 * piece and hero, so refresh has to run before a tap can do anything but show a toast. refreshTip
 * stands apart: it only paints a gem and stores nothing. Shapes are numbered from 1 and looked up
 * through shapeLook, which guards the table against other numbers.
 */
#include "game/gamelogic/widgets/tip/kqEquipForgeDetail_Gem_Item.hpp"

#include <array>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "engine/Log.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqNetMsgEquip.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "protocol/ERequestTypes.hpp"

namespace {

struct ShapeLook {
    // Unfinished on purpose: the gem's quality number and ".png" are appended, so shape 1 with
    // quality 3 gives "shengMingFrame03.png".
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

// The empty-hole frames and the names of the shapes, by EGemShape 1..5.
constexpr std::array<const char*, 5> kEmptyFrames = {
    "image/icon/gemstone/shengMingFrame.png", "image/icon/gemstone/faGongFrame.png",
    "image/icon/gemstone/wuGongFrame.png",    "image/icon/gemstone/wuFangFrame.png",
    "image/icon/gemstone/faFangFrame.png"};
// String id of shape 1; the others follow in order, so shape 3 reads 600412.
constexpr int kShapeNames = 600410;
constexpr float kNameFontSize = 18, kNameSmallestFontSize = 12;
// 0 marks a hole that cannot be opened yet (level too low or not its turn), 1 the next one to
// open, 2 an open hole without a gem to draw.
constexpr const char* kHoleStates[] = {"image/equipforge/hole_state_0.png", "image/equipforge/hole_state_1.png",
                                       "image/equipforge/hole_state_2.png"};

std::string gemItemNumber(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}

// Maps shape 1 to entry 0 and shape 5 to entry 4; 0, 6 or a negative number gives null. The
// pointer refers to a constant table and stays valid for good.
const ShapeLook* shapeLook(int shape) {
    return shape >= 1 && shape <= static_cast<int>(kShapes.size()) ? &kShapes[shape - 1] : nullptr;
}

// Reads 0 when the entry is no object, the key is absent or the value is not a number, so callers
// treat 0 as "none". Fractions are cut off: 3.9 becomes 3.
int intMember(const nlohmann::ordered_json& entry, const char* key) {
    if (!entry.is_object()) return 0;
    auto it = entry.find(key);
    return it != entry.end() && it->is_number() ? static_cast<int>(it->get<double>()) : 0;
}

}  // namespace

std::string kqEquipForgeDetail_Gem_Item::shapeName(int holeShape) {
    return shapeLook(holeShape) ? getStringTable(kShapeNames + holeShape - 1) : "";
}

const char* kqEquipForgeDetail_Gem_Item::framePrefix(int holeShape) {
    const ShapeLook* s = shapeLook(holeShape);
    return s ? s->framePrefix : "";
}

const char* kqEquipForgeDetail_Gem_Item::markImage(int holeShape) {
    const ShapeLook* s = shapeLook(holeShape);
    return s ? s->mark : "";
}

// The outlets are found by tag and cast, so a layout without one of them leaves a null pointer,
// and the drawing code checks for that. They are plain pointers into the layout node, which the
// cell keeps alive as its child.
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
    if (cell->m_btn) {
        cell->m_btn->setZoomOnTouchDown(false);
        // The handler captures a plain pointer because a counted one would form a cycle: the cell
        // owns the layout node, that owns the button, and the button owns the handler.
        kqEquipForgeDetail_Gem_Item* raw = cell.get();
        cell->m_btn->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside), [raw](engine::Control*, engine::ControlEvent) {
            // Keeps the cell alive until the tap is handled, even if what btnGemOpt opens causes
            // the cell to be removed from its parent.
            engine::RefPtr<kqEquipForgeDetail_Gem_Item> hold(raw);
            raw->btnGemOpt();
        });
    }
    return cell;
}

void kqEquipForgeDetail_Gem_Item::refreshTip(const nlohmann::ordered_json& gemEntry) {
    const rvItemRecord* gem = kqModelTables::item(intMember(gemEntry, "TemplateId"));
    if (!gem) return;
    const int shape = intMember(gemEntry, "HoleShape");
    auto* textures = engine::Director::getInstance()->getTextureCache();
    if (m_spriteIcon) {
        // The old mask goes first, so a shape without a mark does not keep the one of the gem
        // shown before.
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

void kqEquipForgeDetail_Gem_Item::refresh(const nlohmann::ordered_json* gem, const rvItemRecord* equipRecord,
                                         const nlohmann::ordered_json* hero, const nlohmann::ordered_json& equip) {
    // The record is kept as a pointer, not copied, so it must outlive the cell's use of it;
    // btnGemOpt reads its quality. The hero is copied, and a null hero becomes a null JSON value,
    // which btnGemOpt takes to mean that the piece lies in the bag.
    m_equipRecord = equipRecord;
    m_hero = hero ? *hero : nlohmann::ordered_json();
    show(gem, equip, true);
}

void kqEquipForgeDetail_Gem_Item::refreshBagItem(const nlohmann::ordered_json* gem, const nlohmann::ordered_json& equip) {
    show(gem, equip, false);
}

// The states are tested in a fixed order: open with an unknown shape, filled, open and empty, and
// then the three looks of a hole that is not open. Each of the first three returns early, so code
// added at the end runs for unopened holes only.
void kqEquipForgeDetail_Gem_Item::show(const nlohmann::ordered_json* gem, const nlohmann::ordered_json& equip,
                                      bool interactive) {
    m_hasGem = gem != nullptr;
    m_gem = gem ? *gem : nlohmann::ordered_json();
    // A read-only call leaves the stored piece alone; only refresh supplies one for btnGemOpt.
    if (interactive) m_equip = equip;
    if (m_btn) m_btn->setVisible(interactive);
    if (m_lbName) {
        // setName still writes the text in read-only mode; the label is merely hidden.
        m_lbName->setVisible(interactive);
        m_lbName->setColor({255, 255, 255});
    }
    if (!m_spriteIcon) return;
    // Mask, grey and the label's white colour are reset here because cells are drawn again with
    // other holes, and most states below do not set them.
    m_spriteIcon->setMaskTexture(nullptr);
    m_spriteIcon->setGray(false);
    auto* textures = engine::Director::getInstance()->getTextureCache();
    // A hole's line under it holds one line: a long gem name shrinks to it rather than wrap
    // into the frame above.
    auto setName = [&](const std::string& text) {
        if (!m_lbName) return;
        m_lbName->setString(text);
        // A width of 0 means the label has no fixed line to fit, so the text keeps its size.
        if (const float line = m_lbName->getDimensions().width; line > 0)
            ui::fitLabelWidth(m_lbName, line, kNameFontSize, kNameSmallestFontSize);
    };
    if (gem) {
        const int shape = intMember(*gem, "HoleShape");
        const int gemId = intMember(*gem, "TemplateId");
        // Checked before anything indexes by shape: kEmptyFrames[shape - 1] further down relies on
        // it.
        if (!shapeLook(shape)) {
            // The hole keeps the placeholder look: its shape names no frame.
            engine::logLine("kqEquipForgeDetail_Gem_Item: hole shape out of range: " + std::to_string(shape));
            if (m_spriteFrame) m_spriteFrame->setVisible(false);
            m_spriteIcon->setTexture(kHoleStates[2]);
            setName(getStringTable(kStrEmpty));
            return;
        }
        if (m_spriteFrame) m_spriteFrame->setVisible(true);
        // A hole counts as filled only if its TemplateId is above 0 and has an item record. An id
        // without a record falls through to the empty look.
        if (const rvItemRecord* record = gemId > 0 ? kqModelTables::item(gemId) : nullptr) {
            m_spriteIcon->setMaskTexture(textures->addImage(markImage(shape)).get());
            if (!record->getIconPath().empty()) m_spriteIcon->setTexture(record->getIconPath());
            if (m_spriteFrame)
                m_spriteFrame->setTexture("image/icon/gemstone/frame/" + std::string(framePrefix(shape)) +
                                          std::to_string(static_cast<int>(record->quality.value_or(0))) + ".png");
            setName(record->name);
            // Quality colours the name only where the name is visible.
            if (m_lbName && interactive)
                m_lbName->setColor(kqColor::getHeroColor(static_cast<int>(record->quality.value_or(0))).first);
            return;
        }
        // Open and empty: grey while the bag holds no gem of the hole's shape.
        m_spriteIcon->setTexture(kHoleStates[2]);
        const kqBagHandler* bag = g_Self ? g_Self->kBagHandler.get() : nullptr;
        // Without a player or bag there is nothing to insert, so the hole is grey as well.
        m_spriteIcon->setGray(!bag || bag->getGemsAtType(shape).empty());
        if (m_spriteFrame) m_spriteFrame->setTexture(kEmptyFrames[shape - 1]);
        setName(getStringTable(kStrEmpty));
        return;
    }
    if (m_spriteFrame) m_spriteFrame->setVisible(false);
    // A hole number without a cost row needs level 0, so only the order of opening decides its
    // look.
    const kqOpenHoleCostRecord* row = kqModelTables::openHoleCost(m_index);
    const int need = row ? static_cast<int>(row->needEquipLevel.value_or(0)) : 0;
    const int opened = kqRecord::intNumber(equip, "GemListLen");
    if (kqRecord::intNumber(equip, "Level") < need) {
        m_spriteIcon->setTexture(kHoleStates[0]);
        setName("(" + std::to_string(need) + getStringTable(kStrLevelNeed));
    } else if (m_index == opened + 1) {
        m_spriteIcon->setTexture(kHoleStates[1]);
        setName(getStringTable(kStrNext));
    } else {
        m_spriteIcon->setTexture(kHoleStates[0]);
        setName(getStringTable(kStrLater));
    }
}

// Refusals come first, each with its own toast. After them a hole without an entry asks to be
// opened, an open hole without a gem leads to the picker, and a filled one to the gem's detail
// tip.
void kqEquipForgeDetail_Gem_Item::btnGemOpt() {
    if (!m_equip.is_object()) {
        showToast(kStrNoPiece);
        return;
    }
    const kqOpenHoleCostRecord* row = kqModelTables::openHoleCost(m_index);
    const int quality = m_equipRecord ? static_cast<int>(m_equipRecord->quality.value_or(0)) : 0;
    const double cost = row ? row->cost(quality).value_or(0) : 0;
    const kqBagHandler* bag = g_Self ? g_Self->kBagHandler.get() : nullptr;
    const double held = bag ? bag->getItemCount(EItemType::EItemType_Other, EOtherType::EOtherType_OpenHoleMat) : 0;
    if (row && kqRecord::intNumber(m_equip, "Level") < row->needEquipLevel.value_or(0)) {
        showToast(kStrLevelLocked);
        return;
    }
    // With GemListLen 2, hole 3 gives 1 and passes, while hole 4 gives 2 and is refused. Holes
    // already open give 0 or less and pass too.
    if (m_index - kqRecord::intNumber(m_equip, "GemListLen") >= 2) {
        showToast(kStrOutOfOrder);
        return;
    }
    // The request has to name where the piece lies: worn by a hero, with that hero's TemplateId,
    // or in the normal bag, where -1 stands in the hero's place.
    const kqItemSlot slot = m_hero.is_object()
                                ? kqItemSlot{EBagType::EBagType_HeroEquip, kqRecord::intNumber(m_hero, "TemplateId"),
                                             kqRecord::id(m_equip, "ItemId")}
                                : kqItemSlot{EBagType::EBagType_NormalBag, -1, kqRecord::id(m_equip, "ItemId")};
    const int index = m_index;
    if (!m_hasGem) {
        if (!g_MessageBox) return;
        g_MessageBox->showYesNo(getStringTable(kStrOpenTitle),
                                getStringTable(kStrOpenAsk) + gemItemNumber(cost) + std::string(11, ' '),
                                [slot, index, cost, held] {
                                    if (cost > held) {
                                        showToast(kStrMaterialShort);
                                        return;
                                    }
                                    kqNetMsgEquip::EquipOpenHole_Req(slot, index);
                                });
        return;
    }
    // Local copies, so the windows are handed the data of this tap even if the cell is refreshed
    // while they open.
    const nlohmann::ordered_json gem = m_gem, hero = m_hero, equip = m_equip;
    if (intMember(gem, "TemplateId") <= 0) {
        onWndStack([&](kqWndStack& stack) { kqWnd::showGemsSelect(stack, gem, hero, equip, index, kqWnd::kGemInsert); });
        return;
    }
    // The detail tip is placed by the finger; without a button the point is the origin.
    engine::Vec2 point = m_btn ? m_btn->getTouchLocation() : engine::Vec2{};
    onWndStack([&](kqWndStack& stack) { kqWnd::showEquipForgeTipDetail(stack, gem, hero, equip, index, point); });
}
