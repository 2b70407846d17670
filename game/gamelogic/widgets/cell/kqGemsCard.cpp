/*
 * Draws one gem stack from a bag entry and turns a tap on it into an insert or change request for
 * the hole described by the current pick. The pick has to be set before the refresh, because the
 * refresh compares the gem with the one already in the hole to decide on greying. The refresh also
 * keeps the bag entry, from which the tap later takes the item id and looks up the shape.
 */
#include "game/gamelogic/widgets/cell/kqGemsCard.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqNetMsgEquip.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/widgets/tip/kqEquipForgeDetail_Gem_Item.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "protocol/ERequestTypes.hpp"

using namespace kqNodeKit;

engine::RefPtr<kqGemsCard> kqGemsCard::create(engine::Node* layoutNode) {
    auto card = engine::make<kqGemsCard>();
    // Without a layout the result is an empty card rather than null, with its control pointers
    // left null.
    if (!layoutNode) return card;
    const auto& kids = layoutNode->getChildren();
    card->setContentSize(kids.empty() ? layoutNode->getContentSize() : kids.front()->getContentSize());
    card->setAnchorPoint({0, 0});
    card->setPosition({0, 0});
    card->addChild(layoutNode);
    card->m_btn = child<engine::ControlButton>(layoutNode, kTagTouch);
    card->m_head = layoutNode->getChildByTag(kTagHead);
    card->m_frame = child<engine::Sprite>(card->m_head, kTagFrame);
    card->m_icon = child<engine::Sprite>(card->m_head, kTagIcon);
    if (card->m_icon) card->m_icon->setMaskTexture(MASK_NOMRML_TEX);
    card->m_lbCount = child<engine::Label>(layoutNode, kTagCount);
    ui::setTTFStroke(card->m_lbCount);
    card->m_lbName = child<engine::Label>(layoutNode, kTagName);
    if (card->m_btn) {
        card->m_btn->setZoomOnTouchDown(false);
        card->m_btn->setMoveThreshold(MOVE_TEST_DELTA);
        // The button lets touches through, so nodes beneath it can still receive a drag that
        // starts on the card.
        card->m_btn->setSwallowsTouches(false);
        // The handler captures a plain pointer because a counted one would form a cycle: card,
        // layout, button, handler, card. The reference taken inside lasts only for the call, and
        // keeps the card alive if the picked callback closes the picker that holds it.
        kqGemsCard* raw = card.get();
        onClick(card->m_btn, [raw] {
            engine::RefPtr<kqGemsCard> hold(raw);
            raw->btnTouchCallback();
        });
    }
    return card;
}

void kqGemsCard::setPick(const kqGemPick* pick, std::function<void()> onPicked) {
    // Only the pointer is stored, so the pick must outlive its use by this card. A null pick makes
    // taps do nothing and skips the greying.
    m_pick = pick;
    m_onPicked = std::move(onPicked);
}

void kqGemsCard::refresh(const nlohmann::ordered_json* gem) {
    setVisible(gem != nullptr);
    if (!gem) return;
    // The entry is copied, so a later tap does not depend on the caller's record still existing.
    m_gemStone = *gem;
    const int tid = kqRecord::intNumber(*gem, "TemplateId");
    const rvItemRecord* r = kqModelTables::item(tid);
    if (!r) return;
    const int shape = static_cast<int>(r->gemShape.value_or(0)), quality = static_cast<int>(r->quality.value_or(0));
    if (m_icon) {
        if (!r->getIconPath().empty()) m_icon->setTexture(r->getIconPath());
        const char* mark = kqEquipForgeDetail_Gem_Item::markImage(shape);
        if (*mark) m_icon->setMaskTexture(engine::Director::getInstance()->getTextureCache()->addImage(mark).get());
    }
    if (m_frame) {
        // The file name is the shape's prefix followed by the quality number: quality 3 gives the
        // prefix and then "3.png". A record without a quality counts as 0.
        m_frame->setTexture("image/icon/gemstone/frame/" + std::string(kqEquipForgeDetail_Gem_Item::framePrefix(shape)) +
                            std::to_string(quality) + ".png");
        m_frame->setVisible(true);
    }
    if (m_lbName) {
        m_lbName->setString(r->name);
        // One line under the frame: a long name shrinks to it rather than wrap into the frame.
        if (const float line = m_lbName->getDimensions().width; line > 0)
            ui::fitLabelWidth(m_lbName, line, kNameFontSize, kNameSmallestFontSize);
        m_lbName->setColor(kqColor::getHeroColor(quality).first);
    }
    setText(m_lbCount, std::to_string(kqRecord::intNumber(*gem, "Count")));
    // The grey state is cleared first, since the same card may have been greyed for the gem it
    // showed before.
    setGrayAndEnabled(false);
    // In a change the hole's own gem cannot be chosen again.
    if (m_pick && tid == kqRecord::intNumber(m_pick->gemAttribute, "TemplateId")) setGrayAndEnabled(true);
}

void kqGemsCard::setGrayAndEnabled(bool flag) {
    // One flag drives both effects in opposite senses: true greys the pictures and disables the
    // button, false restores both.
    for (engine::Sprite* s : {m_frame, m_icon})
        if (s) s->setGray(flag);
    if (m_btn) m_btn->setEnabled(!flag);
}

void kqGemsCard::btnTouchCallback() {
    if (!m_pick) return;
    const rvItemRecord* r = kqModelTables::item(kqRecord::intNumber(m_gemStone, "TemplateId"));
    if (!r) return;
    const int holeShape = kqRecord::intNumber(m_pick->gemAttribute, "HoleShape");
    // A gem of the wrong shape ends here with a toast: no request is sent and the picked callback
    // is not run, so the player can choose another.
    if (static_cast<int>(r->gemShape.value_or(0)) != holeShape) {
        showToast(getStringTable(kStrShapeMismatch) + kqEquipForgeDetail_Gem_Item::shapeName(holeShape) +
                  getStringTable(kStrShapeMismatch2));
        return;
    }
    const nlohmann::ordered_json& hero = m_pick->hero;
    // A worn piece is addressed through its hero's template id in the hero equipment bag. Without
    // a hero object the piece is looked for in the normal bag, with -1 in place of the hero.
    const kqItemSlot slot = hero.is_object()
                                ? kqItemSlot{EBagType::EBagType_HeroEquip, kqRecord::intNumber(hero, "TemplateId"),
                                             kqRecord::id(m_pick->equip, "ItemId")}
                                : kqItemSlot{EBagType::EBagType_NormalBag, -1, kqRecord::id(m_pick->equip, "ItemId")};
    const long long gemItemId = kqRecord::id(m_gemStone, "ItemId");
    if (m_pick->status == 2)
        kqNetMsgEquip::EquipGemInsert_Req(slot, gemItemId, m_pick->holeIndex);
    else
        kqNetMsgEquip::EquipGemChange_Req(slot, gemItemId, m_pick->holeIndex);
    // This runs as soon as the request is issued, without waiting for the server's answer.
    if (m_onPicked) m_onPicked();
}
