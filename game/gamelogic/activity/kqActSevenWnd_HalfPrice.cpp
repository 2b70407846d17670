/*
 * Draws one day's discounted pack and sends its purchase. create binds the nodes of the tab layer,
 * puts item cells in place of the layout's award places and registers refresh for the purchase
 * answer. The arrows change m_currDay and call refresh, which brings the day back into range
 * before it draws. Both refresh and onBuy look the pack up again in the game record, so no entry
 * is kept between calls. The event handler holds a plain pointer, so free must run before the page
 * goes away. The second page type at the end just binds a picture.
 */
#include "game/gamelogic/activity/kqActSevenWnd_HalfPrice.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/activity/kqNetMsgActivity.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/activity/kqActivityCommPage.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqGlobalUtil.hpp"

using kqActSeven::Json;
using kqNodeKit::child;
using kqNodeKit::setShown;

namespace {

// Gives 0 without game data. The page then shows day 1, and as 1 is later than 0 its button is
// grey and a click gets the not-yet message.
int halfPriceServerDay() {
    return g_GameData ? kqRecord::intNumber(kqRecord::at(*g_GameData, "GameEnvInfo"), "OpenServDay") : 0;
}
// Gives 0 without game data, which still passes a pack that needs level 0.
int halfPriceVipLevel() {
    return g_GameData ? kqRecord::intNumber(kqRecord::at(*g_GameData, {"VipInfo", "VipBaseInfo"}), "VipLevel") : 0;
}

void blinkHalfPriceArrow(engine::Node* picture) {
    if (!picture) return;
    // Fades up to full in 1 second and down to 20 in 0.7, without end, so the arrow dims but does
    // not vanish.
    picture->runAction(engine::RepeatForever::create(
                           engine::Sequence::create({engine::FadeTo::create(1, 255), engine::FadeTo::create(0.7f, 20)}))
                           .get());
}

}  // namespace

// ---- kqActSevenWnd_HalfPrice -------------------------------------------------------------------

engine::RefPtr<kqActSevenWnd_HalfPrice> kqActSevenWnd_HalfPrice::create(engine::Node* layer, engine::ControlButton* priorityButton) {
    auto page = engine::make<kqActSevenWnd_HalfPrice>();
    // Taken as the record gives it and brought into range by the first refresh: a server on day 12
    // starts the page at 7, and a day of 0 at 1.
    page->m_currDay = halfPriceServerDay();
    page->m_btnPriority = priorityButton;
    if (!layer) return page;
    // The click and event handlers capture this plain pointer. A counted one held by the event
    // manager would keep the page alive until free unregisters it.
    kqActSevenWnd_HalfPrice* p = page.get();
    p->m_nodeShow = layer->getChildByTag(kTagShow);
    p->m_layerContent = layer->getChildByTag(kTagContent);
    engine::Node* c = p->m_layerContent;
    engine::Node* money = c ? c->getChildByTag(kTagMoney) : nullptr;
    if (c) {
        p->m_lbBuyed = child<engine::Label>(c, kTagBuyed);
        p->m_btnBuy = child<engine::ControlButton>(c, kTagBuy);
        p->m_btnLeft = child<engine::ControlButton>(c, kTagLeft);
        p->m_btnRight = child<engine::ControlButton>(c, kTagRight);
        p->m_spriteLeft = c->getChildByTag(kTagSpriteLeft);
        p->m_spriteRight = c->getChildByTag(kTagSpriteRight);
        p->m_lbDays = kqRankDigits::replace(c->getChildByTag(kTagDays), kDaysScale);
    }
    if (money) {
        p->m_lbPreMoney = child<engine::Label>(money, 3);
        p->m_lbCurMoney = child<engine::Label>(money, 4);
    }
    kqActivityComm::strokeAll({child<engine::Label>(p->m_nodeShow, 2), child<engine::Label>(p->m_nodeShow, 3),
                               child<engine::Label>(money, 1), child<engine::Label>(money, 2), p->m_lbPreMoney,
                               p->m_lbCurMoney});
    if (p->m_btnBuy) {
        kqUtil::setHighlightSprite(p->m_btnBuy, kBuyPicture);
        kqUtil::setDisableSprite(p->m_btnBuy, kBuyPicture);
        ui::setButtonStroke(p->m_btnBuy, engine::Color3B::white(), 24, BTN_YELLOW_STOKE_COLOR);
    }
    kqNodeKit::onClick(p->m_btnBuy, [p] { p->onBuy(); });
    kqNodeKit::onClick(p->m_btnLeft, [p] { p->onLeft(); });
    kqNodeKit::onClick(p->m_btnRight, [p] { p->onRight(); });
    blinkHalfPriceArrow(p->m_spriteLeft);
    blinkHalfPriceArrow(p->m_spriteRight);

    engine::Node* area = c ? c->getChildByTag(kTagAward) : nullptr;
    for (int k = 1; k <= kAwards && area; ++k) {
        engine::Node* place = area->getChildByTag(k);
        // A missing place or a cell that cannot be made leaves its slot in m_items null, which
        // refresh and item allow for.
        if (!place) continue;
        engine::RefPtr<engine::Node> layout = engine::LayoutReader::create()->readNodeGraphFromFile("tb_item");
        engine::RefPtr<kqTbItem> cell = kqTbItem::create(layout.get(), kqActivityComm::priorityOf(priorityButton));
        if (!cell) continue;
        // Position and order are read from the place before it is removed, since the removal may
        // destroy it.
        cell->setPosition(place->getPosition());
        cell->setScale(kAwardScale);
        area->addChild(cell.get(), place->getLocalZOrder());
        place->removeFromParent();
        p->m_items[static_cast<size_t>(k - 1)] = cell;
    }
    // The answer to a purchase redraws the day shown, which is how the bought state appears
    // without leaving the tab.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(p, [p] { p->refresh(); }, kqGameEvent::Event_OpenServBuyPacks_Ack);
    return page;
}

kqTbItem* kqActSevenWnd_HalfPrice::item(int k) const {
    return k >= 1 && k <= kAwards ? m_items[static_cast<size_t>(k - 1)].get() : nullptr;
}

const Json* kqActSevenWnd_HalfPrice::pack() const {
    // The day is the entry's position in the list, counted from 1, so day 3 reads the third entry.
    // The pointer leads into the game record and is meant for use within the call, not for
    // keeping.
    const Json* entry = kqActSeven::entryAt(kqActSeven::list("OSDiscountPacksInfo", "OSDiscountPacksList"), m_currDay);
    return entry && entry->is_object() ? entry : nullptr;
}

void kqActSevenWnd_HalfPrice::refresh() {
    engine::RefPtr<kqActSevenWnd_HalfPrice> hold(this);
    // The arrow handlers step without a check and rely on this line: a step right from 7 gives 8
    // and comes back to 7, a step left from 1 gives 0 and comes back to 1.
    m_currDay = std::clamp(m_currDay, 1, kDays);
    const bool first = m_currDay == 1, last = m_currDay == kDays;
    setShown(m_btnLeft, !first);
    setShown(m_spriteLeft, !first);
    setShown(m_btnRight, !last);
    setShown(m_spriteRight, !last);
    // Hidden before filling, so that a day with two awards does not keep the previous day's in
    // places 3 and 4.
    for (auto& cell : m_items)
        if (cell) cell->setVisible(false);
    kqRankDigits::show(m_lbDays, m_currDay);
    const Json* entry = pack();
    // A day without a pack shows no awards, no prices and a grey button.
    if (!entry) {
        kqNodeKit::setText(m_lbPreMoney, "");
        kqNodeKit::setText(m_lbCurMoney, "");
        setShown(m_lbBuyed, false);
        kqNodeKit::setGray(m_btnBuy, true);
        return;
    }
    kqNodeKit::setText(m_lbPreMoney, kqActivityComm::wholeOf(*entry, "Price"));
    kqNodeKit::setText(m_lbCurMoney, kqActivityComm::wholeOf(*entry, "SalePrice"));
    int k = 0;
    kqRecord::forEach(kqRecord::at(*entry, "AwardItemList"), [&](const Json& award) {
        if (k >= kAwards) return;
        // k moves on even when the slot is null, so award 3 still goes to place 3 if place 2 has
        // no cell. Awards past the fourth are skipped.
        if (kqTbItem* cell = m_items[static_cast<size_t>(k++)].get()) {
            const Json& type = kqRecord::at(award, "AwardType");
            // A type that is not a number is passed as no type at all, which keeps it apart from
            // type 0.
            cell->refresh(type.is_number() ? std::optional<int>(kqRecord::whole(type)) : std::nullopt,
                          kqRecord::intNumber(award, "AwardId"), kqRecord::number(award, "AwardCount"));
        }
    });
    const bool bought = kqRecord::intNumber(*entry, "State") == 1;
    const int needVip = kqRecord::intNumber(*entry, "NeedVipLvl");
    // Bought is tested first, so a bought pack shows that and not its VIP level. Otherwise a need
    // of 3 reads "(VIP3" followed by the suffix string, and a need of 0 or less hides the line.
    if (bought) {
        setShown(m_lbBuyed, true);
        kqNodeKit::setText(m_lbBuyed, getStringTable(kStrBought));
    } else if (needVip <= 0) {
        setShown(m_lbBuyed, false);
    } else {
        setShown(m_lbBuyed, true);
        kqNodeKit::setText(m_lbBuyed, "(VIP" + std::to_string(needVip) + getStringTable(kStrVipSuffix));
    }
    // On server day 3, day 4 is grey and day 2 is normal unless bought. Too low a VIP level or too
    // few diamonds does not grey the button, because onBuy answers those with a message or a
    // prompt.
    kqNodeKit::setGray(m_btnBuy, bought || m_currDay > halfPriceServerDay());
}

void kqActSevenWnd_HalfPrice::onLeft() {
    --m_currDay;
    refresh();
}

void kqActSevenWnd_HalfPrice::onRight() {
    ++m_currDay;
    refresh();
}

void kqActSevenWnd_HalfPrice::onBuy() {
    const Json* entry = pack();
    if (!entry) return;
    // The state and day tests are made again here, so the outcome of a click does not depend on
    // how the button was last drawn.
    if (kqRecord::intNumber(*entry, "State") == 1) {
        kqActivityComm::bubble(getStringTable(kStrBought));
        return;
    }
    if (m_currDay > halfPriceServerDay()) {
        kqActivityComm::bubble(getStringTable(kStrNotYet));
        return;
    }
    const int needVip = kqRecord::intNumber(*entry, "NeedVipLvl");
    if (needVip > halfPriceVipLevel()) {
        kqActivityComm::bubble(getStringTable(kStrNeedVip) + std::to_string(needVip) + getStringTable(kStrNeedVipSuffix));
        return;
    }
    // An exact balance is enough: a price of 100 goes through with 100 diamonds and opens the
    // prompt with 99.
    if (kqRecord::number(*entry, "SalePrice") > kqActivityComm::diamonds()) {
        kqActivityComm::popupBuyDiamond();
        return;
    }
    // Nothing is marked as bought here; the page changes when the answer's event calls refresh.
    kqNetMsgActivity::OpenServBuyPacks_Req(m_currDay);
}

void kqActSevenWnd_HalfPrice::free() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_OpenServBuyPacks_Ack);
}

// ---- kqActSevenWnd_Meeting ---------------------------------------------------------------------

engine::RefPtr<kqActSevenWnd_Meeting> kqActSevenWnd_Meeting::create(engine::Node* layer, engine::ControlButton*) {
    auto page = engine::make<kqActSevenWnd_Meeting>();
    page->m_node = layer;
    page->m_picture = child<engine::Sprite>(layer, kTagPicture);
    if (page->m_picture && kqGlobalUtil::Instance().getTargetPlatform() == TARGET_PLATFORM_IOS) {
        engine::SpriteFrameCache* frames = engine::Director::getInstance()->getSpriteFrameCache();
        // If the frame cache or the frame is missing, the picture from the layout stays.
        if (engine::SpriteFrame* frame = frames ? frames->getSpriteFrameByName(kIosFrame) : nullptr)
            page->m_picture->setSpriteFrame(frame);
    }
    return page;
}
