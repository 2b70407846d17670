/*
 * Fills two option panels from the item table and the common configuration, then keeps their
 * counts current from the bag and the server's record. init() sets what stays fixed, such as
 * names, icons and price texts; refresh() sets what changes, and runs again at each
 * Event_BuyOrUseTiliAck. A button press goes to onOpt(), which reads the bag, the day's count and
 * the purse afresh instead of trusting what the labels show. Options count from 1, while the
 * arrays and configuration lists behind them count from 0.
 */
#include "game/gamelogic/shop/kqBuyTiliWnd.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Log.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqWealthHandler.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
using Json = nlohmann::ordered_json;

namespace {

// Guards the `option - 1` indexing used throughout: an option of 0 would turn into a huge size_t.
bool validOption(int option) { return option >= EBuyTiliType::Type_1 && option <= EBuyTiliType::Type_2; }

// The static null value gives callers a reference that stays valid when the configuration isn't
// loaded.
const Json& junlingItem() {
    static const Json none;
    const Json* common = kqTables::json<kqCommonCfg>();
    return common ? kqRecord::at(*common, "junlingItem") : none;
}

// Gold pays the first option, diamonds the second.
bool canPay(int option) {
    return kqAwardHelper::checkMoneyEnough(option == EBuyTiliType::Type_1 ? EAwardType_Gold : EAwardType_Diamond,
                                           kqBuyTiliWnd::priceOf(option));
}

// Indexes kItems unchecked, so callers pass a valid option: refresh() loops over the two, onOpt()
// checks first. Without a role or bag the count is 0, and the option is then offered for buying.
double tiliOwned(int option) {
    return g_Self && g_Self->kBagHandler ? g_Self->kBagHandler->getItemCountByTemplateId(kqBuyTiliWnd::kItems[option - 1])
                                         : 0;
}

// Drops the fraction, so 3.9 gives "3" and not the "3.900000" that std::to_string makes of a
// double.
std::string tiliWhole(double n) { return std::to_string(static_cast<long long>(n)); }

}  // namespace

// Option 2 reads entry 1 of itemList. An unknown option or a list too short gives 0.
double kqBuyTiliWnd::priceOf(int option) {
    if (!validOption(option)) return 0;
    const Json& list = kqRecord::at(junlingItem(), "itemList");
    const size_t k = static_cast<size_t>(option - 1);
    return list.is_array() && k < list.size() ? kqRecord::number(list[k], "needMoneyCount") : 0;
}

// Both options share the one dailyCount; the option only has to be valid.
double kqBuyTiliWnd::dailyLimit(int option) {
    if (!validOption(option)) return 0;
    return kqRecord::number(junlingItem(), "dailyCount");
}

double kqBuyTiliWnd::leftCount(int option) {
    if (!validOption(option) || !g_GameData) return 0;
    const Json& list = kqRecord::at(*g_GameData, {"BaseInfo", "JunLingItem", "JunLingItemList"});
    const size_t k = static_cast<size_t>(option - 1);
    return list.is_array() && k < list.size() ? kqRecord::number(list[k], "LeftCount") : 0;
}

engine::RefPtr<kqBuyTiliWnd> kqBuyTiliWnd::create() {
    auto wnd = engine::make<kqBuyTiliWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// A missing panel, or a missing option panel in it, fails the whole window; children of an option
// may be absent, hence the null checks here and in refresh().
bool kqBuyTiliWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kTagPanel) : nullptr;
    if (!panel) return false;
    const kqItemTable* items = kqTables::find<kqItemTable>();
    for (int option = EBuyTiliType::Type_1; option <= EBuyTiliType::Type_2; ++option) {
        Option& o = m_options[static_cast<size_t>(option - 1)];
        // The option panels have consecutive tags: option 1 is tag 10, option 2 is tag 11.
        o.panel = panel->getChildByTag(kTagOptionFirst + option - 1);
        if (!o.panel) return false;
        o.lbName = child<engine::Label>(o.panel, kTagName);
        o.lbGain = kqRankDigits::replace(o.panel->getChildByTag(kTagGain), 0.5f);
        if (o.lbGain) o.lbGain->setString(kGains[option - 1]);
        o.lbLeft = child<engine::Label>(o.panel, kTagLeft);
        o.lbOwned = child<engine::Label>(o.panel, kTagOwned);
        o.btnAction = child<engine::ControlButton>(o.panel, kTagAction);
        o.priceIcon = child<engine::Sprite>(o.panel, kTagPriceIcon);
        o.lbPrice = child<engine::Label>(o.panel, kTagPrice);
        o.frame = child<engine::ControlButton>(o.panel, kTagFrame);
        o.icon = child<engine::Sprite>(o.panel, kTagIcon);
        o.lbCount = child<engine::Label>(o.panel, kTagCount);
        if (auto* bg = child<engine::Sprite>(o.panel, kTagBg))
            bg->setTexture("image/tili/bg" + std::to_string(option) + ".png");
        // Without an item record the name, icon and frame stay as the layout has them.
        if (const rvItemRecord* record = items ? items->getRecord(kItems[option - 1]) : nullptr) {
            setText(o.lbName, record->name);
            if (o.icon) {
                o.icon->setMaskTexture(MASK_NOMRML_TEX);
                o.icon->setTexture(record->getIconPath());
            }
            kqColor::refreshEquipFrameTex(o.frame, static_cast<int>(record->quality.value_or(0)));
        }
        if (o.priceIcon)
            o.priceIcon->setTexture(std::string(option == EBuyTiliType::Type_1 ? WEALTH_ICON_GOLD : WEALTH_ICON_DIAMOND));
        // The price text is written just here; refresh() changes its colour and whether it shows.
        // Price and icon start hidden until refresh() knows whether the player holds the item.
        setText(o.lbPrice, tiliWhole(priceOf(option)));
        setShown(o.lbPrice, false);
        setShown(o.priceIcon, false);
        setShown(o.lbLeft, true);
        ui::setButtonStroke(o.btnAction, engine::Color3B::white(), 24, BTN_YELLOW_STOKE_COLOR);
        // `option` is captured by value, since the loop variable is gone by the time the button is
        // pressed.
        onClick(o.btnAction, [this, option] { (void)onOpt(option); });
    }
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    onClick(m_btnClose, [this] {
        engine::RefPtr<kqBuyTiliWnd> hold(this);
        hide();
    });
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), panel, m_btnClose);
    // Registered after every check that can fail, so a window that create() gives up leaves no
    // callback with its `this` behind. doDestroy() takes the callback off again.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_BuyOrUseTiliAck);
    return true;
}

void kqBuyTiliWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_BuyOrUseTiliAck);
}

const kqBuyTiliWnd::Option* kqBuyTiliWnd::option(int option) const {
    return validOption(option) ? &m_options[static_cast<size_t>(option - 1)] : nullptr;
}

engine::ControlButton* kqBuyTiliWnd::btnAction(int o) const { return option(o) ? option(o)->btnAction : nullptr; }
engine::Label* kqBuyTiliWnd::lbLeft(int o) const { return option(o) ? option(o)->lbLeft : nullptr; }
engine::Label* kqBuyTiliWnd::lbOwned(int o) const { return option(o) ? option(o)->lbOwned : nullptr; }
engine::Label* kqBuyTiliWnd::lbPrice(int o) const { return option(o) ? option(o)->lbPrice : nullptr; }

// The owned count picks the look of an option: with 3 held the button says use and the price is
// hidden; with 0 it says buy and the price and its icon appear. The colour is set either way, so
// it is right once the price shows.
void kqBuyTiliWnd::refresh() {
    for (int option = EBuyTiliType::Type_1; option <= EBuyTiliType::Type_2; ++option) {
        const Option& o = m_options[static_cast<size_t>(option - 1)];
        const double count = tiliOwned(option);
        setText(o.lbCount, tiliWhole(count));
        setText(o.lbOwned, getStringTable(kStrOwned) + tiliWhole(count));
        const bool none = count <= 0;
        if (o.btnAction) o.btnAction->setTitleForState(getStringTable(none ? kStrBuy : kStrUse), engine::ControlState::Normal);
        setShown(o.lbPrice, none);
        setShown(o.priceIcon, none);
        setText(o.lbLeft, getStringTable(kStrUsableToday) + tiliWhole(leftCount(option)) + "/" +
                              tiliWhole(dailyLimit(option)) + getStringTable(kStrTimes));
        if (o.lbPrice) o.lbPrice->setColor(canPay(option) ? FONT_COLOR_WHITE : FONT_COLOR_RED);
    }
}

// Holding the item comes first: a held item goes to the use branch whatever the purse holds, and
// the day's count is looked at there. With none held, the price decides. For example, option 2
// with no item and too few diamonds returns NoDiamonds.
kqBuyTiliWnd::Action kqBuyTiliWnd::onOpt(int option) {
    if (!validOption(option)) return Action::None;
    const std::string item = std::to_string(kItems[option - 1]);
    if (tiliOwned(option) > 0) {
        if (leftCount(option) <= 0) {
            // Keeps the window alive past hide(), as the hint window is opened afterwards.
            engine::RefPtr<kqBuyTiliWnd> hold(this);
            hide();
            onWndStack([](kqWndStack& stack) { kqWnd::showLimitVipPopWnd(stack, E_VipHint::E_Junling); });
            return Action::VipLimit;
        }
        engine::logLine("stamina item " + item + ": JunLingItemUse_Req(" + item + ", 1) has no server request");
        return Action::Use;
    }
    if (!canPay(option)) {
        // Short of gold, the player gets a bubble and the window stays open; short of diamonds, it
        // closes before the prompt comes up.
        if (option == EBuyTiliType::Type_1) {
            if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrNoGold));
            return Action::NoGold;
        }
        engine::RefPtr<kqBuyTiliWnd> hold(this);
        hide();
        onWndStack([](kqWndStack& stack) { kqWnd::popupTipBuyDiamond(stack); });
        return Action::NoDiamonds;
    }
    engine::logLine("stamina item " + item + ": JunLingItemBuy_Req(" + item + ", 1) has no server request");
    return Action::Buy;
}
