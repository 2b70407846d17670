/*
 * Shows one equipment position of a hero and passes touches on it to the detail window. The
 * factory method wires the nodes of a layout once and keeps plain pointers to them; refresh then
 * fills those nodes from the player's hero and bag handlers and copies the hero and worn records
 * into the slot. The touch handlers decide by the copied worn record whether a touch opens the tip
 * or the selector, so the slot has to be refreshed after a change of equipment. A callback that
 * was not set is skipped.
 */
#include "game/gamelogic/hero/kqHeroEquipSlot.hpp"

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamelogic/hero/kqHeroKit.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamecore/kqRecord.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;

std::string kqHeroEquipSlot::getEquipSlotBg(int itemSubType) {
    switch (itemSubType) {
        case EEquipType::EEquipType_Weapon: return "image/icon/equipslot/equipslot_weapon.jpg";
        case EEquipType::EEquipType_Armor: return "image/icon/equipslot/equipslot_armor.jpg";
        case EEquipType::EEquipType_Mount: return "image/icon/equipslot/equipslot_mount.jpg";
        case EEquipType::EEquipType_Cloak: return "image/icon/equipslot/equipslot_cloak.jpg";
        case EEquipType::EEquipType_Book: return "image/icon/equipslot/equipslot_book.jpg";
        case EEquipType::EEquipType_Magic: return "image/icon/equipslot/equipslot_magic.jpg";
        default: return "";
    }
}

// Without a layout the slot comes back with only its position set, and its node pointers stay
// null.
engine::RefPtr<kqHeroEquipSlot> kqHeroEquipSlot::create(engine::Node* layoutNode, int itemSubType) {
    auto slot = engine::make<kqHeroEquipSlot>();
    slot->m_ItemSubType = itemSubType;
    if (!layoutNode) return slot;
    slot->setContentSize(layoutNode->getContentSize());
    slot->addChild(layoutNode);
    slot->m_frame = child<engine::Sprite>(layoutNode, kTagFrame);
    slot->m_icon = child<engine::Sprite>(layoutNode, kTagIcon);
    if (slot->m_icon && MASK_NOMRML_TEX) slot->m_icon->setMaskTexture(MASK_NOMRML_TEX);
    slot->m_hint = child<engine::Sprite>(layoutNode, kTagHint);
    slot->m_arrow = child<engine::Sprite>(layoutNode, kTagArrow);
    if (slot->m_arrow) {
        // From 3 below its place to 3 above and back, 1.1 s each way.
        const engine::Vec2 place = slot->m_arrow->getPosition();
        // The moves are relative, so the start has to be lowered first: with a place at y 50 the
        // arrow starts at 47, rises to 53 and returns to 47, without drifting over the rounds.
        slot->m_arrow->setPosition({place.x, place.y - 3});
        slot->m_arrow->runAction(
            engine::RepeatForever::create(
                engine::Sequence::create({engine::MoveBy::create(1.1f, {0, 6}), engine::MoveBy::create(1.1f, {0, -6})}))
                .get());
    }
    slot->m_badge = layoutNode->getChildByTag(kTagBadge);
    // The layout's label only marks a place: the atlas number takes over its anchor and position
    // and becomes m_level, which refresh writes.
    if (engine::Node* place = slot->m_badge ? slot->m_badge->getChildByTag(kTagBadgeLabel) : nullptr) {
        if (auto number = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+')) {
            number->setAnchorPoint(place->getAnchorPoint());
            number->setPosition(place->getPosition());
            number->setScale(0.45f);
            slot->m_badge->addChild(number.get());
            slot->m_level = number.get();
        }
        place->setVisible(false);
    }
    // Order 100 keeps the dot above the set glow, which refresh adds at 50.
    if (auto dot = engine::Sprite::create(NOTIFY_TAG_PATH)) {
        dot->setPosition({100, 100});
        layoutNode->addChild(dot.get(), 100);
        kqUIEffect::createNotifyTagScaleAction(dot.get());
        dot->setVisible(false);
        slot->m_redDot = dot.get();
    }
    slot->m_button = child<engine::ControlButton>(layoutNode, kTagButton);
    if (engine::ControlButton* b = slot->m_button) {
        b->setZoomOnTouchDown(false);
        // The handlers hold a plain pointer because the button lies in the slot's own tree; a
        // counted reference here would form a cycle and the slot would not be freed.
        kqHeroEquipSlot* self = slot.get();
        b->addHandler(engine::eventMask(engine::ControlEvent::TouchDown), [self](engine::Control*, engine::ControlEvent) {
            // Keeps the slot alive until the handler ends, even if the callback drops the last
            // other reference to it.
            engine::RefPtr<kqHeroEquipSlot> hold(self);
            self->m_downPoint = kqHeroKit::touchPoint();
            if (self->m_equip.is_object()) {
                self->m_showTips = true;
                if (self->m_onShowTips) self->m_onShowTips(*self, self->m_downPoint);
            }
        });
        // The release comes before the end of the same touch: a worn slot keeps its tip open.
        b->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside), [self](engine::Control*, engine::ControlEvent) {
            engine::RefPtr<kqHeroEquipSlot> hold(self);
            if (!self->m_showTips && self->m_onSelect) self->m_onSelect(*self);
        });
        // Clears the mark for the next touch. Were it cleared before the release handler ran,
        // touching a worn slot would open the selector on top of the tip.
        b->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd),
                      [self](engine::Control*, engine::ControlEvent) { self->m_showTips = false; });
    }
    return slot;
}

// The arrow, badge, dot and glow are taken away first because the code below only turns them on
// when they apply; marks of the hero shown before would otherwise stay.
void kqHeroEquipSlot::refresh(int templateId) {
    setShown(m_arrow, false);
    setShown(m_badge, false);
    setShown(m_redDot, false);
    m_heroTemplateId = templateId;
    if (m_setGlow) {
        // The parent holds the glow too, so dropping m_setGlow alone would leave it on screen and
        // the next refresh would add a second one.
        m_setGlow->removeFromParent();
        m_setGlow = nullptr;
    }
    const kqHeroHandler* heroes = g_Self ? g_Self->kHeroHandler.get() : nullptr;
    const kqBagHandler* bag = g_Self ? g_Self->kBagHandler.get() : nullptr;
    const Json* found = heroes ? heroes->getHeroByTemplateId(templateId) : nullptr;
    m_hero = found ? *found : Json();
    m_ItemTempalteId = -1;
    const Json* worn = heroes ? heroes->getHeroEquipByPos(templateId, m_ItemSubType) : nullptr;
    // A null value stands for an empty position; the touch handler's is_object test relies on it.
    m_equip = worn ? *worn : Json();
    const kqItemTable* items = kqTables::find<kqItemTable>();
    if (worn) {
        m_ItemTempalteId = kqRecord::intNumber(*worn, "TemplateId", -1);
        const rvItemRecord* item = items ? items->getRecord(m_ItemTempalteId) : nullptr;
        if (!item) return;
        setShown(m_hint, false);
        if (m_frame) m_frame->setTexture(kqColor::getEquipFrameTex(kqHeroKit::number(item->quality)));
        if (m_icon && !item->getIconPath().empty()) m_icon->setTexture(item->getIconPath());
        setShown(m_badge, true);
        if (m_level) m_level->setString(std::to_string(kqRecord::intNumber(*worn, "Level", 0)));
        // A worn record can only come from heroes, so heroes needs no second test in this branch.
        // An undecided answer about a better piece counts as no.
        const bool dot = (bag && bag->hasInlay(worn)) ||
                         (found && heroes->hasBestEquipCanChange(found, m_ItemSubType).value_or(false));
        setShown(m_redDot, dot);
        // The dot outranks the arrow: a piece that can take a gem and also be upgraded shows the
        // dot alone.
        setShown(m_arrow, !dot && heroes->equipCanUpgrade(worn));
        const int setId = kqHeroKit::number(item->emboitement);
        const kqEmboitementTable* sets = kqTables::find<kqEmboitementTable>();
        const rvEmboitementRecord* set = setId > 0 && sets ? sets->getRecord(setId) : nullptr;
        // Two pieces is also the count at which the tip lights its first set effect.
        if (set && heroes->getEmboitement(templateId, m_ItemSubType, *set) > 1) {
            m_setGlow = createUIAnimation2();
            m_setGlow->refresh("effect/spine/ui_gaojizhuangbei/ui_gaojizhuangbei.json",
                               "effect/spine/ui_gaojizhuangbei/ui_gaojizhuangbei.atlas");
            m_setGlow->setAnimation("animation", true);
            m_setGlow->setPosition({55, 55});
            m_setGlow->setScale(0.8f);
            // The first child is the layout node added at creation, so the glow shares its
            // coordinates.
            if (!getChildren().empty()) getChildren().front()->addChild(m_setGlow.get(), 50);
        }
        return;
    }
    const rvHeroRecord* record =
        kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
    if (!record) {
        echo("error hero template id: " + std::to_string(templateId));
        return;
    }
    // Weapons and mounts must carry the hero's attack attribute; the need level is not looked at.
    const int attack = kqHeroKit::number(record->attackType) == E_AttackType::E_PhysicAttack ? EAttrType::EAttrType_PhysicAttack
                                                                                    : EAttrType::EAttrType_MagicAttack;
    setShown(m_hint, bag && !bag->getBagEquipByPos(m_ItemSubType, attack).empty());
    if (m_icon) m_icon->setTexture(getEquipSlotBg(m_ItemSubType));
    // The frame of quality 1 also replaces the coloured frame of a piece worn before.
    if (m_frame) m_frame->setTexture(kqColor::getEquipFrameTex(1));
}
