/*
 * Draws the skill and equipment cards out of a hero's JSON record and ties their tips to the
 * touch. The base class binds the layout's controls and routes the button's events: a press goes
 * to the subclass, and any end of the touch hides the common tip. Each subclass stores in its
 * refresh what its press handler needs, so a press never goes back to the hero record.
 */
#include "game/gamelogic/widgets/cell/kqHeroLevelCards.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::setShown;
using kqNodeKit::setText;

// The node must not be null; both creators check that before calling. The slot or kind is set
// there as well, before any refresh can use it.
void kqHeroLevelCard::bind(engine::Node* node) {
    setContentSize(node->getContentSize());
    addChild(node);
    m_frame = child<engine::Sprite>(node, kTagFrame);
    m_icon = child<engine::Sprite>(node, kTagIcon);
    m_plate = node->getChildByTag(kTagPlate);
    m_level = child<engine::Label>(m_plate, kTagPlateLabel);
    m_button = child<engine::ControlButton>(node, kTagButton);
    for (int tag : {3, 4}) setShown(node->getChildByTag(tag), false);
    if (!m_button) return;
    m_button->addHandler(engine::eventMask(engine::ControlEvent::TouchDown), [this](engine::Control*, engine::ControlEvent) {
        // Opening a tip runs window code that could drop the last reference to this card, so one
        // is held until the handler returns.
        engine::RefPtr<kqHeroLevelCard> keep(this);
        onPress();
    });
    // Lifting the finger outside the button and a cancelled touch count as releases too; otherwise
    // the tip would stay up after the finger slides off.
    m_button->addHandler(engine::ControlEvent::TouchUpInside | engine::ControlEvent::TouchUpOutside |
                             engine::ControlEvent::TouchCancel,
                         [this](engine::Control*, engine::ControlEvent) { onRelease(); });
}

void kqHeroLevelCard::onRelease() {
    // Nothing happens when no common tip window is running, for instance after a press that opened
    // none.
    if (auto* tip = kqWndStack::runningWnd<kqTipCommonWnd>(kqWnd::CommomTip)) tip->hideTips();
}

// ---- skills ----------------------------------------------------------------------------------------

engine::RefPtr<kqHeroSkillLevelCard> kqHeroSkillLevelCard::create(engine::Node* node, int slot) {
    if (!node) return nullptr;
    auto card = engine::make<kqHeroSkillLevelCard>();
    card->m_slot = slot;
    card->bind(node);
    return card;
}

void kqHeroSkillLevelCard::refresh(const Json& hero) {
    // Slots count from 1 but the record's keys from 0: slot 1 reads Skill0Id and Skill0Level, slot
    // 5 reads Skill4Id and Skill4Level.
    const std::string n = std::to_string(m_slot - 1);
    m_skillId = kqRecord::intNumber(hero, "Skill" + n + "Id");
    m_skillLevel = kqRecord::intNumber(hero, "Skill" + n + "Level");
    // The hero's level is not drawn on the card; it is kept for the skill description shown on a
    // press.
    m_heroLevel = kqRecord::intNumber(hero, "Level");
    setVisible(m_skillId > 0);
    if (m_skillId <= 0) return;
    const kqSkillTable* skills = kqTables::find<kqSkillTable>();
    if (skills && m_icon) m_icon->setTexture(skills->getRecord(m_skillId).icon);
    if (m_frame) m_frame->setTexture(kqColor::getEquipFrameTex(1));
    setShown(m_plate, true);
    setText(m_level, std::to_string(m_skillLevel));
}

void kqHeroSkillLevelCard::onPress() {
    const kqSkillTable* skills = kqTables::find<kqSkillTable>();
    if (m_skillId <= 0 || !skills) return;
    const kqSkillRecord& record = skills->getRecord(m_skillId);
    onWndStack([&](kqWndStack& stack) { kqWnd::showSkillDescTips(stack, m_skillLevel, record, m_heroLevel); });
}

// ---- equipment -------------------------------------------------------------------------------------

std::string kqHeroEquipLevelCard::emptySlotImage(int kind) {
    switch (kind) {
        case EEquipType::EEquipType_Weapon: return "image/icon/equipslot/equipslot_weapon.jpg";
        case EEquipType::EEquipType_Armor: return "image/icon/equipslot/equipslot_armor.jpg";
        case EEquipType::EEquipType_Mount: return "image/icon/equipslot/equipslot_mount.jpg";
        case EEquipType::EEquipType_Cloak: return "image/icon/equipslot/equipslot_cloak.jpg";
        case EEquipType::EEquipType_Book: return "image/icon/equipslot/equipslot_book.jpg";
        case EEquipType::EEquipType_Magic: return "image/icon/equipslot/equipslot_magic.jpg";
        default: return "";
    }
}

engine::RefPtr<kqHeroEquipLevelCard> kqHeroEquipLevelCard::create(engine::Node* node, int kind) {
    if (!node) return nullptr;
    auto card = engine::make<kqHeroEquipLevelCard>();
    card->m_kind = kind;
    card->bind(node);
    return card;
}

void kqHeroEquipLevelCard::refresh(const Json& hero) {
    // The old piece is dropped first, so a hero with nothing in this slot does not inherit the one
    // shown before, and a press then finds no object and opens no tip.
    m_equip = Json();
    kqRecord::forEach(kqRecord::at(hero, {"EquipData", "EquipDatas"}), [&](const Json& e) {
        // The null test makes the first matching entry win if several share the subtype.
        if (m_equip.is_null() && kqRecord::intNumber(e, "ItemSubType") == m_kind) m_equip = e;
    });
    const kqItemTable* items = kqTables::find<kqItemTable>();
    // The item is null when the slot is empty, when the item table is not loaded or when the
    // template has no record; all three draw the empty-slot picture without a level plate.
    const rvItemRecord* item = m_equip.is_object() && items ? items->getRecord(kqRecord::intNumber(m_equip, "TemplateId")) : nullptr;
    setShown(m_plate, item != nullptr);
    if (!item) {
        if (m_icon) m_icon->setTexture(emptySlotImage(m_kind));
        if (m_frame) m_frame->setTexture(kqColor::getEquipFrameTex(1));
        return;
    }
    // A record without a quality gets frame 1, the same one an empty slot uses.
    if (m_frame) m_frame->setTexture(kqColor::getEquipFrameTex(item->quality ? static_cast<int>(*item->quality) : 1));
    if (m_icon && !item->getIconPath().empty()) m_icon->setTexture(item->getIconPath());
    setText(m_level, std::to_string(kqRecord::intNumber(m_equip, "Level")));
}

void kqHeroEquipLevelCard::onPress() {
    if (!m_equip.is_object() || !m_button) return;
    // The tip is given a local copy, which stays unchanged even if the card is refreshed while the
    // window opens.
    const Json equip = m_equip;
    // The touch position is read before the tip opens and applied afterwards, because the window
    // has to be running before it can be moved. A touch at (300, 150) places the tip at (300,
    // 350).
    const engine::Vec2 touch = m_button->getTouchLocation();
    onWndStack([&](kqWndStack& stack) { kqWnd::showEquipCommonTip(stack, &equip); });
    if (auto* tip = kqWndStack::runningWnd<kqTipCommonWnd>(kqWnd::CommomTip)) tip->refreshPos({touch.x, touch.y + kTipAbove});
}
