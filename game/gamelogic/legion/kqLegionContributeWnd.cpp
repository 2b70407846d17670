/*
 * Shows the legion's progress and sends the member's donations. The window and its two option
 * items read the shared legion data and the contribution table afresh at each refresh and keep no
 * copies. A tap on an option goes through the item's checks and then becomes a request. Nothing is
 * changed locally, and the acknowledgement event brings the new state in by refreshing the window,
 * which refreshes its options in turn.
 */
#include "game/gamelogic/legion/kqLegionContributeWnd.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqWealthHandler.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/legion/kqLegionScreens.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionActivity.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "protocol/ERequestTypes.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
namespace looks = kqLegionBattleLooks;

namespace {

constexpr int kStrDonationsSpent = 400618;
// These numbers are the 1-based row in dayContribution and also the argument of the donation
// request, so they must stay in step with both.
constexpr int kDonateGold = 1, kDonateDiamond = 2;

// Returns a reference, so the fallback is a static null that outlives the call. Callers test
// is_object to tell that there is no legion data.
const Json& donationLegionData() {
    static const Json none;
    return g_Self && g_Self->kLegionHandler ? g_Self->kLegionHandler->legionData() : none;
}

const Json& donationCfg() {
    static const Json none;
    const Json* cfg = kqTables::json<kqLegionContributionCfg>();
    return cfg ? *cfg : none;
}

// With a count of 0 onDonate refuses even a member who has donated nothing, because 0 >= 0.
double donationDayCount() { return kqRecord::number(donationCfg(), "dayCount", 0); }

double donationHeld(const char* currency) {
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), currency) : 0;
}

// The legionupgrade row of a level, or null.
const Json& donationUpgradeRow(int level) {
    static const Json none;
    const Json* cfg = kqTables::json<kqLegionBaseCfg>();
    const Json& rows = cfg ? kqRecord::at(*cfg, "legionupgrade") : none;
    if (rows.is_array())
        for (const Json& row : rows)
            if (kqRecord::intNumber(row, "level") == level) return row;
    // A level without a row ends here, and the window then reads its maxexp as 0 and shows the
    // full bar.
    return none;
}

}  // namespace

// ---- a donation ------------------------------------------------------------------------------------

engine::RefPtr<kqLegion_Contribute_Item> kqLegion_Contribute_Item::create(engine::Node* node, int index) {
    // Without its layout node the option is null, and the window's refresh skips it.
    if (!node) return nullptr;
    auto item = engine::make<kqLegion_Contribute_Item>();
    item->m_index = index;
    item->m_exp = child<engine::Label>(node, kTagExp);
    item->m_contribution = child<engine::Label>(node, kTagContribution);
    item->m_costIcon = child<engine::Sprite>(node, kTagCostIcon);
    item->m_cost = child<engine::Label>(node, kTagCost);
    item->m_btnDonate = child<engine::ControlButton>(node, kTagDonate);
    item->m_capped = node->getChildByTag(kTagCapped);
    kqLegion_Contribute_Item* self = item.get();
    // The handler holds a plain pointer and doesn't keep the item alive. The window's m_options
    // does that for as long as the button can be tapped.
    onClick(item->m_btnDonate, [self] { self->onDonate(); });
    return item;
}

// Turns the 1-based index into an array position: index 2 reads rows[1]. If the table has only one
// row, index 2 gets null instead of reading past the end.
const Json& kqLegion_Contribute_Item::row() const {
    const Json& rows = kqRecord::at(donationCfg(), "dayContribution");
    static const Json none;
    return rows.is_array() && m_index >= 1 && m_index <= static_cast<int>(rows.size()) ? rows[m_index - 1] : none;
}

void kqLegion_Contribute_Item::refresh() {
    const Json& r = row();
    setText(m_exp, "+" + looks::text(kqRecord::at(r, "getExp")));
    setText(m_contribution, "+" + looks::text(kqRecord::at(r, "getContribution")));
    setText(m_cost, looks::text(kqRecord::at(r, "costValue")));
    if (m_costIcon) m_costIcon->setTexture(m_index == kDonateDiamond ? WEALTH_ICON_DIAMOND : WEALTH_ICON_GOLD);
    // The legion's own cap of the day: a donation gives the member contribution but no experience.
    const Json& info = kqRecord::at(donationLegionData(), "LegionInfo");
    // The cap counts only when the legion data carries a numeric MaxDonationTimes. Without that
    // test two missing numbers would compare as 0 >= 0 and every legion would look capped. With a
    // cap of 50, 49 donations still show the experience and 50 replace it with the caption.
    const bool capped = kqRecord::hasNumber(info, "MaxDonationTimes") &&
                        kqRecord::number(info, "DonationTimes", 0) >= kqRecord::number(info, "MaxDonationTimes", 0);
    setShown(m_exp, !capped);
    setShown(m_capped, capped);
}

// Checks the member's donations of the day first, then the purse for this option's currency, and
// sends the request only when both pass. The legion's cap isn't tested here, because a capped
// legion still accepts donations. No money or count is changed on this side.
void kqLegion_Contribute_Item::onDonate() {
    const Json& data = donationLegionData();
    if (!data.is_object()) return;
    if (kqRecord::number(kqRecord::at(data, "MyMemberInfo"), "DonationTimes", 0) >= donationDayCount()) {
        showToast(kStrDonationsSpent);
        return;
    }
    const double price = kqRecord::number(row(), "costValue", 0);
    // Holding exactly the price is enough: with a price of 100, 100 gold goes on to the request
    // and 99 opens the gold window instead.
    if (m_index == kDonateGold && donationHeld("MoneyGold") < price) {
        onWndStack([](kqWndStack& stack) { kqWnd::showGoldenTouch(stack, EGoldTouchType::Gold); });
        return;
    }
    if (m_index == kDonateDiamond && donationHeld("MoneyDiamond") < price) {
        onWndStack([](kqWndStack& stack) { kqWnd::popupTipBuyDiamond(stack); });
        return;
    }
    kqNetMsgLegionActivity::LegionDonation_Req(m_index);
}

// ---- the window ------------------------------------------------------------------------------------

engine::RefPtr<kqLegionContributeWnd> kqLegionContributeWnd::create() {
    auto wnd = engine::make<kqLegionContributeWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqLegionContributeWnd::init() {
    engine::Node* panel = kqLegionBattleLooks::loadPopup(*this, kLayout, m_reader, m_btnClose);
    if (!panel) return false;
    m_emblem = child<engine::Sprite>(panel, kTagEmblem);
    m_level = looks::digitsInPlace(child<engine::Label>(panel, kTagLevel), kLevelScale);
    m_exp = child<engine::Label>(panel, kTagExp);
    m_times = child<engine::Label>(panel, kTagTimes);
    if (engine::Node* bar = panel->getChildByTag(kTagBar)) {
        m_bar = kqUtil::createProgressTimer(bar, kBarImage);
        // The bar stands empty until the first refresh gives it a value.
        if (m_bar) m_bar->setPercentage(0);
    }
    // Slot 0 holds the option with index 1, the same shift that the option accessor undoes.
    m_options[0] = kqLegion_Contribute_Item::create(panel->getChildByTag(kTagGold), kDonateGold);
    m_options[1] = kqLegion_Contribute_Item::create(panel->getChildByTag(kTagDiamond), kDonateDiamond);
    // The event manager keeps a callback on a plain this, so doDestroy must unregister the same
    // event.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_LegionContributeAck);
    return true;
}

void kqLegionContributeWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LegionContributeAck);
}

void kqLegionContributeWnd::refresh() {
    const Json& data = donationLegionData();
    // Without legion data the window keeps what it last showed.
    if (!data.is_object()) return;
    const Json& info = kqRecord::at(data, "LegionInfo");
    const int level = kqRecord::intNumber(info, "LegionLvl");
    if (m_level) m_level->setString(std::to_string(level));
    looks::setEmblem(m_emblem, kqRecord::at(info, "LegionIconId"));
    setText(m_times, looks::wholeNumber(kqRecord::number(kqRecord::at(data, "MyMemberInfo"), "DonationTimes", 0)) + "/" +
                         looks::wholeNumber(donationDayCount()));
    const double exp = kqRecord::number(info, "LegionExp", 0);
    // Looks the maximum up by the level just read, so the bar always measures progress within the
    // current level.
    const double max = kqRecord::number(donationUpgradeRow(level), "maxexp", 0);
    if (max > 0) {
        // Rounding up makes the smallest gain visible: 1 of 1000 is 0.1 percent and shows as 1. It
        // also fills the bar slightly early, as 995 of 1000 gives 100, while the label keeps the
        // exact numbers. The minimum holds experience beyond the maximum at 100, so 1200 of 1000
        // doesn't overfill it.
        if (m_bar) m_bar->setPercentage(static_cast<float>(std::min(std::ceil(100 * exp / max), 100.0)));
        setText(m_exp, looks::wholeNumber(exp) + "/" + looks::wholeNumber(max));
    } else {
        // Past the last level of the table there is nothing more to fill: the bar stands full.
        if (m_bar) m_bar->setPercentage(100);
        setText(m_exp, looks::wholeNumber(exp));
    }
    // The options depend on the legion's donation count too, so they are redrawn with the window
    // and switch to the capped look after the donation that reaches the cap.
    for (const auto& option : m_options)
        if (option) option->refresh();
}

namespace kqWnd {

void registerLegionContributeWnds(kqWndTable& table) {
    table.add({{LegionContribute, "kqLegionContributeWnd", kqMadeBy<kqLegionContributeWnd>, {}}});
}

// Ties the kqShowLegionContribute request to this window, so code that raises it needs no
// knowledge of the window class.
void registerLegionContributeScreens() {
    openOnWndStack<kqShowLegionContribute>([](kqWndStack& stack, auto&) { showLegionContributeWnd(stack); });
}

void showLegionContributeWnd(kqWndStack& stack) {
    // Holds the stack's holder, and below the window itself, until the refresh has returned, so
    // that neither is released midway through opening.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionContributeWnd>(LegionContribute)) {
        engine::RefPtr<kqLegionContributeWnd> keep(wnd);
        keep->refresh();
    }
}

}  // namespace kqWnd
