/*
 * Trades diamonds for one of four goods, a limited number of times a day. refresh() picks the kind
 * and setOptType() draws it from the kKinds row, the goldTouch configuration and the server's
 * counters in g_GameData. onUse() checks the same counters and sends the request; the
 * acknowledgement event runs setOptType() again for the stored kind. When no uses are left, either
 * path closes the window and opens the VIP hint.
 */
#include "game/gamelogic/shop/kqGoldenTouchWnd.hpp"

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteSheet.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqVipTables.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqNetMsgShop.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "protocol/ERequestTypes.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
using Json = nlohmann::ordered_json;

namespace {

// Rows follow the order of EGoldTouchType from Gold to Junling, because kindOf() indexes by `kind
// - Gold`; a new kind needs its row at the matching place. The configuration key and the gain key
// can differ, as in "skillBook" and "book".
const kqGoldenTouchWnd::Kind kKinds[] = {
    {"goldenTouch_title2.png", 400379, "image/common/money_gold.png", "gold", "gold", "GoldCount", "TodayGoldCount", 5,
     E_VipHint::E_Gold},
    {"goldenTouch_title1.png", 400381, "image/common/money_food.png", "food", "food", "FoodCount", "TodayFoodCount", 5,
     E_VipHint::E_Food},
    {"goldenTouch_title3.png", 400382, "image/common/icon_zhandouxinde.png", "skillBook", "book", "SkillBookCount",
     "TodaySkillBookCount", 5, E_VipHint::E_SkillPoint},
    {"goldenTouch_title5.png", 400383, "image/common/money_orders.png", "junling", "junling", "JunlingCount",
     "TodayJunlingCount", 1, E_VipHint::E_Junling},
};

std::string touchWhole(double n) { return std::to_string(static_cast<long long>(n)); }

// Gives a static null value for an unknown kind or an unloaded configuration, so the returned
// reference is valid in both cases.
const Json& section(int kind) {
    static const Json none;
    const kqGoldenTouchWnd::Kind* k = kqGoldenTouchWnd::kindOf(kind);
    const Json* common = kqTables::json<kqCommonCfg>();
    return k && common ? kqRecord::at(kqRecord::at(*common, "goldTouch"), k->configKey) : none;
}

double diamonds() {
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyDiamond") : 0;
}

}  // namespace

const kqGoldenTouchWnd::Kind* kqGoldenTouchWnd::kindOf(int kind) {
    if (kind < EGoldTouchType::Gold || kind > EGoldTouchType::Junling) return nullptr;
    return &kKinds[kind - EGoldTouchType::Gold];
}

// The price rises by position in the list, and the last entry holds for every later use: with
// prices 10, 20, 50, one use made gives 20 and seven give 50. No list gives nullopt, which callers
// can tell from a price of 0.
std::optional<double> kqGoldenTouchWnd::priceOf(int kind, double madeToday) {
    const Json& prices = kqRecord::at(section(kind), "diamond");
    if (!prices.is_array() || prices.empty()) return std::nullopt;
    // A negative count is taken as 0, since converting a negative double to size_t is undefined.
    const size_t made = madeToday > 0 ? static_cast<size_t>(madeToday) : 0;
    const Json& entry = made < prices.size() ? prices[made] : prices.back();
    return entry.is_number() ? entry.get<double>() : 0;
}

// The VIP row's column wins; a missing table, role, row or column falls back to the kind's
// default, such as 5 for gold.
double kqGoldenTouchWnd::dailyLimit(int kind) {
    const Kind* k = kindOf(kind);
    if (!k) return 0;
    const kqVipLevelDescTable* table = kqTables::find<kqVipLevelDescTable>();
    const rvVipLevelDescRecord* r = table && g_Self ? table->getRecord(g_Self->getVipLevel()) : nullptr;
    if (!r) return k->defaultLimit;
    switch (kind) {
        case EGoldTouchType::Gold: return r->exchangeGoldNum.value_or(k->defaultLimit);
        case EGoldTouchType::Food: return r->exchangeFoodNum.value_or(k->defaultLimit);
        case EGoldTouchType::SkillBook: return r->exchangeSkillBookNum.value_or(k->defaultLimit);
        // This can only be Junling, as kindOf() has turned away other values.
        default: return r->exchangeJunlingNum.value_or(k->defaultLimit);
    }
}

// Gives 0 while there is no game data, which setOptType() and onUse() take as no uses left.
double kqGoldenTouchWnd::counter(const char* field) {
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "GoldTouch"}), field) : 0;
}

engine::RefPtr<kqGoldenTouchWnd> kqGoldenTouchWnd::create() {
    auto wnd = engine::make<kqGoldenTouchWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqGoldenTouchWnd::init() {
    m_optType = EGoldTouchType::Gold;
    // The titles are frames of this sheet, looked up by name in setOptType().
    engine::SpriteSheet::load(kSheet);
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kTagPanel) : nullptr;
    if (!panel) return false;
    m_spriteTitle = child<engine::Sprite>(panel, kTagTitle);
    m_layerOperate = panel->getChildByTag(kTagOperate);
    m_lbOperateDesc = child<engine::Label>(m_layerOperate, kTagDesc);
    m_lbUsedCount = child<engine::Label>(m_layerOperate, kTagUsed);
    m_spriteSrcIcon = child<engine::Sprite>(m_layerOperate, kTagSrcIcon);
    m_lbSrcValue = child<engine::Label>(m_layerOperate, kTagSrcValue);
    m_spriteDstIcon = child<engine::Sprite>(m_layerOperate, kTagDstIcon);
    m_lbDstValue = child<engine::Label>(m_layerOperate, kTagDstValue);
    m_btnUse = child<engine::ControlButton>(m_layerOperate, kTagUse);
    m_lbRate = child<engine::Label>(m_layerOperate, kTagRate);
    setShown(m_lbRate, false);
    // The glow pulses without end: one second up to full opacity, 0.7 seconds down to 20.
    if (engine::Node* glow = m_layerOperate ? m_layerOperate->getChildByTag(kTagGlow) : nullptr)
        glow->runAction(engine::RepeatForever::create(
                            engine::Sequence::create({engine::FadeTo::create(1, 255), engine::FadeTo::create(0.7f, 20)}))
                            .get());
    m_layerGet = panel->getChildByTag(kTagGet);
    setShown(m_layerGet, false);
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    ui::setButtonStroke(m_btnUse, engine::Color3B::white(), 24, BTN_YELLOW_STOKE_COLOR);
    onClick(m_btnUse, [this] { onUse(); });
    onClick(m_btnClose, [this] {
        engine::RefPtr<kqGoldenTouchWnd> hold(this);
        hide();
    });
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), panel, m_btnClose);
    // The callback carries no kind, so it redraws whatever m_optType holds. doDestroy() must
    // unregister it, as it captures `this`.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { setOptType(); }, kqGameEvent::Event_GoldTouch_Ack);
    return true;
}

void kqGoldenTouchWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_GoldTouch_Ack);
}

void kqGoldenTouchWnd::refresh(int kind) {
    m_optType = kind;
    setOptType();
}

// Also runs after each acknowledged use, so spending the last one closes the window and leads to
// the VIP hint without another press.
void kqGoldenTouchWnd::setOptType() {
    setShown(m_layerOperate, true);
    const Kind* k = kindOf(m_optType);
    if (!k) {
        engine::RefPtr<kqGoldenTouchWnd> hold(this);
        hide();
        return;
    }
    // The limit is for display; whether a use remains is decided by the server's left count.
    const double limit = dailyLimit(m_optType);
    const double left = counter(k->leftField);
    if (left <= 0) {
        showLayerVip(k->hint);
        return;
    }
    // If the sheet lacks the frame, the previous title stays.
    if (m_spriteTitle && engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(k->titleFrame))
        m_spriteTitle->setSpriteFrame(k->titleFrame);
    setText(m_lbOperateDesc, getStringTable(k->descText));
    if (m_spriteDstIcon) m_spriteDstIcon->setTexture(std::string(k->gainIcon));
    const double price = priceOf(m_optType, counter(k->todayField)).value_or(0);
    setText(m_lbSrcValue, touchWhole(price));
    setText(m_lbDstValue, touchWhole(kqRecord::number(section(m_optType), k->gainKey)));
    setText(m_lbUsedCount, getStringTable(kStrLeftToday) + touchWhole(left) + "/" + touchWhole(limit) + ")");
    // A price equal to the diamonds held is white, matching onUse(), which refuses only when there
    // are fewer.
    if (m_lbSrcValue) m_lbSrcValue->setColor(price <= diamonds() ? FONT_COLOR_WHITE : FONT_COLOR_RED);
}

void kqGoldenTouchWnd::onUse() {
    const Kind* k = kindOf(m_optType);
    if (!k) return;
    if (counter(k->leftField) <= 0) {
        showLayerVip(k->hint);
        return;
    }
    const std::optional<double> price = priceOf(m_optType, counter(k->todayField));
    // Without a price list this check is skipped and the request goes out, though the label shows
    // 0. When diamonds are short the window stays open, unlike on the VIP path.
    if (price && diamonds() < *price) {
        onWndStack([](kqWndStack& stack) { kqWnd::popupTipBuyDiamond(stack); });
        return;
    }
    kqNetMsgShop::GoldTouch_Req(m_optType);
}

void kqGoldenTouchWnd::showLayerVip(E_VipHint hint) {
    // Keeps the window alive while it hides and the next one opens; `hint` is captured by value.
    engine::RefPtr<kqGoldenTouchWnd> hold(this);
    hide();
    onWndStack([hint](kqWndStack& stack) { kqWnd::showLimitVipPopWnd(stack, hint); });
}

void kqGoldenTouchWnd::onVip() {
    engine::RefPtr<kqGoldenTouchWnd> hold(this);
    hide();
    onWndStack([](kqWndStack& stack) { kqWnd::showVipSpecial(stack); });
}
