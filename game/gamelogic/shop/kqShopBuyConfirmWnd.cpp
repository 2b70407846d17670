/*
 * One shop good is shown for confirmation and then bought. refresh() stores a copy of the good and
 * fills the labels from the hero or item tables; onBuy() works from that copy, checks the money
 * and the stack limit, notes which good was asked for and sends the request. The answer comes back
 * as a game event without arguments, so onShopItemBuySuccess() relies on the shop type and index
 * noted by onBuy() to mark the good sold out. The event registration made in init() is undone in
 * doDestroy().
 */
#include "game/gamelogic/shop/kqShopBuyConfirmWnd.hpp"

#include <cmath>
#include <string>

#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqWealthHandler.hpp"
#include "game/gamecore/shop/kqNetMsgShop.hpp"
#include "game/gamecore/shop/kqShopHandler.hpp"
#include "game/gamelogic/shop/kqShopHelper.hpp"
#include "game/gamelogic/shop/kqShopWnd.hpp"
#include "game/gamelogic/widgets/cell/kqBagDetailItem.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "protocol/ERequestTypes.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
using Json = nlohmann::ordered_json;

namespace {
std::string confirmWhole(double n) { return std::to_string(static_cast<long long>(std::llround(n))); }
}  // namespace

engine::RefPtr<kqShopBuyConfirmWnd> kqShopBuyConfirmWnd::create() {
    auto wnd = engine::make<kqShopBuyConfirmWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Defined here because the header only declares kqBagDetailItem, while releasing the counted
// pointer to it needs the full type.
kqShopBuyConfirmWnd::~kqShopBuyConfirmWnd() = default;

bool kqShopBuyConfirmWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kTagPanel) : nullptr;
    if (!panel) return false;
    m_icon = kqBagDetailItem::create(panel->getChildByTag(kTagIcon));
    m_lbName = child<engine::Label>(panel, kTagName);
    m_lbHave = child<engine::Label>(panel, kTagHave);
    m_lbCount = child<engine::Label>(panel, kTagCount);
    m_lbDesc = child<engine::Label>(panel, kTagDesc);
    m_lbPrice = child<engine::Label>(panel, kTagPrice);
    m_moneyIcon = child<engine::Sprite>(panel, kTagMoneyIcon);
    m_lbFateTitle = child<engine::Label>(panel, kTagFateTitle);
    m_lbFateNames = child<engine::Label>(panel, kTagFateNames);
    m_lbAttr1 = child<engine::Label>(panel, kTagAttr1);
    m_lbAttr2 = child<engine::Label>(panel, kTagAttr2);
    m_lbNeedTitle = child<engine::Label>(panel, kTagNeedTitle);
    m_lbNeedCount = child<engine::Label>(panel, kTagNeedCount);
    m_btnBuy = child<engine::ControlButton>(panel, kTagBuy);
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    ui::setButtonStroke(m_btnBuy, engine::Color3B::white(), 24, BTN_YELLOW_STOKE_COLOR);
    onClick(m_btnBuy, [this] { onBuy(); });
    onClick(m_btnClose, [this] {
        engine::RefPtr<kqShopBuyConfirmWnd> hold(this);
        hide();
    });
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), panel, m_btnClose);
    // The callback holds a raw pointer to the window, so this registration must not outlive it;
    // doDestroy() removes it under the same owner and event.
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { onShopItemBuySuccess(); }, kqGameEvent::Event_ShopItemBuySuccess);
    return true;
}

void kqShopBuyConfirmWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_ShopItemBuySuccess);
}

// Works for first use and reuse alike: the optional labels are hidden first and then shown again
// by the branches that need them. The currency, price and counts are filled last, after the record
// has been found.
void kqShopBuyConfirmWnd::refresh(const Json& shopItem, int shopType) {
    if (!shopItem.is_object()) return;
    m_shopItem = shopItem;
    m_shopType = shopType;
    // The window is reused for different goods, so without this an equipment's attributes or a
    // fragment's need would remain when the next good has none.
    for (engine::Node* n : {m_lbAttr1, m_lbAttr2, m_lbNeedTitle, m_lbNeedCount, m_lbFateTitle, m_lbFateNames})
        setShown(n, false);
    const int type = kqRecord::intNumber(shopItem, "ItemType");
    const int templateId = kqRecord::intNumber(shopItem, "TemplateId");
    // Template ids of heroes and items live in separate tables, so the good's type has to decide
    // which table is asked.
    const bool heroGood = type == EShopItemType::Hero || type == EShopItemType::HeroFrag;
    const kqFragHandler* frags = g_Self ? g_Self->kFragHandler.get() : nullptr;
    if (heroGood) {
        const rvHeroRecord* hero = kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
        if (!hero) return;
        setText(m_lbName, hero->name);
        setText(m_lbDesc, hero->description);
        if (m_icon) m_icon->refreshShop(type, *hero);
    } else {
        const kqItemTable* items = kqTables::find<kqItemTable>();
        const rvItemRecord* item = items ? items->getRecord(templateId) : nullptr;
        if (!item) return;
        setText(m_lbName, item->name);
        setText(m_lbDesc, item->description);
        if (m_icon) m_icon->refreshShop(type, *item);
        // items can't be null here, since the record was obtained through it.
        if (items->isEquip(templateId)) {
            const int slot = static_cast<int>(item->subClass.value_or(0));
            // Mounts and books have a relative main attribute: base and growth shares are added
            // and turned into a percentage, so 0.1 and 0.15 give 25 and a "%" sign. Other slots
            // show value plus growth as a whole number, so 120 and 8 give "128".
            const std::string main = slot == EEquipType::EEquipType_Mount || slot == EEquipType::EEquipType_Book
                                         ? kqUtil::numberText((item->mainPropRelaBasePer.value_or(0) + item->mainPropRelaGroupPer.value_or(0)) * 100) + "%"
                                         : confirmWhole(item->mainPropValue.value_or(0) + item->mainPropGrouth.value_or(0));
            setText(m_lbAttr1, getItemPropStr(static_cast<int>(item->mainPropType.value_or(0))) + "+" + main);
            std::string subs;
            // The sub-attributes are optional; without them the text is empty. Each one present is
            // written as name, "+", value and two spaces, which keep neighbours apart on the one
            // label.
            if (item->subPropValue)
                for (const auto& sub : *item->subPropValue)
                    subs += getItemPropStr(static_cast<int>(sub.type.value_or(0))) + "+" + confirmWhole(sub.value.value_or(0)) + "  ";
            setText(m_lbAttr2, subs);
            const kqFateTable* fates = kqTables::find<kqFateTable>();
            // Without the fate table a fixed text from the string table takes the place of the
            // names.
            setText(m_lbFateNames, fates ? fates->getFateName(templateId) : getStringTable(400065));
            for (engine::Node* n : {m_lbAttr1, m_lbAttr2, m_lbFateTitle, m_lbFateNames}) setShown(n, true);
        }
    }
    if (type == EShopItemType::ItemFrag || type == EShopItemType::HeroFrag) {
        setShown(m_lbNeedTitle, true);
        setShown(m_lbNeedCount, true);
        // Stays 0 when there is no fragment handler, and the label then shows "0".
        double need = 0;
        if (frags) need = type == EShopItemType::ItemFrag ? frags->getEquipComposeNeeds(templateId).first
                                                          : frags->getHeroComposeNeeds(templateId).needFrag;
        // A hero the player already has uses fragments for stars, so the title changes from
        // composing to star-raising. Item fragments always take the composing title.
        const bool owned = type == EShopItemType::HeroFrag && g_Self && g_Self->kHeroHandler &&
                           g_Self->kHeroHandler->canVisible(templateId);
        setText(m_lbNeedTitle, getStringTable(owned ? kStrNeedStar : kStrNeedCompose));
        setText(m_lbNeedCount, confirmWhole(need));
    }
    setText(m_lbPrice, confirmWhole(kqRecord::number(shopItem, "DiscountPrice")));
    setText(m_lbCount, confirmWhole(kqRecord::number(shopItem, "Count")));
    setText(m_lbHave, confirmWhole(kqShopHelper::gethaveShopItem(type, templateId)));
    const std::string icon = kqShopHelper::getPayMonetyTex(kqRecord::intNumber(shopItem, "MoneyType")).first;
    // An unknown currency gives an empty path, and the icon then keeps its present texture.
    if (m_moneyIcon && !icon.empty()) m_moneyIcon->setTexture(icon);
}

// Both checks run before any state is changed, so a refused purchase shows a bubble and leaves the
// window open with the last request still noted. The window isn't hidden here; that waits for the
// success event.
void kqShopBuyConfirmWnd::onBuy() {
    const int moneyType = kqRecord::intNumber(m_shopItem, "MoneyType");
    const auto [held, name] = kqWealthHandler::getWealthMoneyByType(moneyType);
    // Holding exactly the price is enough: 300 held passes for a price of 300, 299 does not.
    if (held < kqRecord::number(m_shopItem, "DiscountPrice")) {
        if (g_Bubble) g_Bubble->bubbleInfo(name + getStringTable(kStrShort));
        return;
    }
    const int type = kqRecord::intNumber(m_shopItem, "ItemType");
    const int templateId = kqRecord::intNumber(m_shopItem, "TemplateId");
    // Reaching the limit already refuses the purchase. The number held is read afresh here, not
    // taken from the label.
    if (kqShopHelper::gethaveShopItem(type, templateId) >= MAX_ITEM_STACKS_COUNT) {
        if (g_Bubble) g_Bubble->bubbleInfo(kqShopHelper::getShopItemName(type, templateId) + getStringTable(kStrTooMany));
        return;
    }
    // Made as an array explicitly, so that the list pushed below becomes one object with
    // TemplateId and Star in it. A hero record without a star value counts as one star.
    Json heroes = Json::array();
    if (type == EShopItemType::Hero)
        if (const rvHeroRecord* hero = kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr)
            heroes.push_back({{"TemplateId", templateId}, {"Star", hero->startNum.value_or(1)}});
    // Called for every good; for anything but a hero with a record the list handed over is empty.
    if (g_Self && g_Self->kShopHandler) g_Self->kShopHandler->setHeroList(heroes);
    // Noted before sending, and separate from m_shopItem and m_shopType, which a refresh() with
    // another good would overwrite before the answer arrives.
    m_lastBuyType = m_shopType;
    m_lastBuyIndex = kqRecord::intNumber(m_shopItem, "ShopIndex");
    kqNetMsgShop::BuyShopItem_Req(m_shopType, m_lastBuyIndex, templateId);
}

void kqShopBuyConfirmWnd::onShopItemBuySuccess() {
    // Keeps the window alive after hide(), since the noted type and index are still read below.
    engine::RefPtr<kqShopBuyConfirmWnd> hold(this);
    hide();
    kqShopHandler* shops = g_Self ? g_Self->kShopHandler.get() : nullptr;
    // If the good can't be marked, nothing has changed in the list, so neither the update event
    // nor the thanks follow.
    if (!shops || !shops->markSoldOut(m_lastBuyType, m_lastBuyIndex)) return;
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_UpdateShopList);
    // The shop window may no longer be running, in which case the thanks are skipped.
    if (auto* shop = kqWndStack::runningWnd<kqShopWnd>(kqWnd::Shop))
        shop->performAnimationSay(getStringTable(kqShopWnd::kStrThanks), false);
    // -1 stands for "no purchase noted", the same as the starting values.
    m_lastBuyType = -1;
    m_lastBuyIndex = -1;
}
