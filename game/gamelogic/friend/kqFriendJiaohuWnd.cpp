/*
 * Shows the state of one friendship and sends the interactions chosen on it. create() builds the
 * window from its layout, then initPlayerId() sets the friend and draws him through refresh(),
 * which reads the friend handler's data and stores the day's limit and count. onDoAction() tests a
 * click against those stored numbers, confirms a priced action in a message box, and act() sends
 * the request. The window counts nothing itself: the answer's event runs refresh() again, and that
 * brings in the new count and intimacy.
 */
#include "game/gamelogic/friend/kqFriendJiaohuWnd.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqVipTables.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamecore/social/kqNetMsgFriend.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "protocol/ERequestTypes.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
using Json = nlohmann::ordered_json;
using namespace EFriendsActionType;

namespace {

constexpr int kStrLeft = 400443, kStrTimes = 400233, kStrCost = 400454, kStrDiamondsAsk = 600170, kStrNoneLeft = 600428;
// The action buttons in layout order, and the action each sends.
constexpr int kJiaohuActionOrder[] = {EAction4, EAction5, EAction6, EAction7, EAction8, EAction9, EAction10};

// The price labels are atlas digits at half size.
constexpr const char* kJiaohuDigits = "font/rank_num.png";
constexpr int kJiaohuDigitWidth = 31, kJiaohuDigitHeight = 47;
constexpr float kJiaohuDigitScale = 0.5f;

kqFriendHandler* jiaohuFriends() { return g_Self ? g_Self->kFriendHandler.get() : nullptr; }

// Record numbers arrive as doubles; the cast drops the fraction (12.9 gives "12"), where
// std::to_string on the double itself would print "12.900000".
std::string jiaohuWhole(double n) { return std::to_string(static_cast<long long>(n)); }

engine::RefPtr<engine::LabelAtlas> jiaohuDigitsInPlace(engine::Node* place) {
    if (!place) return nullptr;
    engine::RefPtr<engine::LabelAtlas> digits = engine::LabelAtlas::create("0", kJiaohuDigits, kJiaohuDigitWidth, kJiaohuDigitHeight, '+');
    if (!digits) return nullptr;
    digits->setScale(kJiaohuDigitScale);
    ui::replaceCtrl(place, digits.get());
    return digits;
}

// Reads as 0 until the game data exists, so any priced action then ends at the tip to buy
// diamonds.
double jiaohuDiamonds() {
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyDiamond") : 0;
}

}  // namespace

// initBase() has to run before init(), which loads the layout into the window. A layout without
// the panel node gives null instead of a half-built window.
engine::RefPtr<kqFriendJiaohuWnd> kqFriendJiaohuWnd::create() {
    auto wnd = engine::make<kqFriendJiaohuWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqFriendJiaohuWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kTagPanel) : nullptr;
    if (!panel) return false;
    m_headFrame = child<engine::Sprite>(panel, kTagHeadFrame);
    m_head = child<engine::Sprite>(panel, kTagHead);
    m_lbName = child<engine::Label>(panel, kTagName);
    m_lbLevel = child<engine::Label>(panel, kTagLevel);
    m_levelNow = child<engine::Sprite>(panel, kTagLevelNow);
    m_levelNext = child<engine::Sprite>(panel, kTagLevelNext);
    // The layout's bar node only marks the place: the progress timer is built from it and starts
    // empty until refresh() knows the intimacy.
    if (engine::Node* bar = panel->getChildByTag(kTagBar)) {
        m_bar = kqUtil::createProgressTimer(bar, kBarImage);
        if (m_bar) m_bar->setPercentage(0);
    }
    m_lbProgress = child<engine::Label>(panel, kTagProgress);
    m_lbLeft = child<engine::Label>(panel, kTagLeft);
    // Button i carries tag kTagActionFirst + i and sends entry i of the order table: i = 5 is tag
    // 16 and sends EAction9. The type is captured by value, so each handler keeps its own.
    for (int i = 0; i < kActions; ++i) {
        m_actions[static_cast<size_t>(i)] = child<engine::ControlButton>(panel, kTagActionFirst + i);
        const int type = kJiaohuActionOrder[i];
        onClick(m_actions[static_cast<size_t>(i)], [this, type] { onDoAction(type); });
    }
    m_priceRose = jiaohuDigitsInPlace(panel->getChildByTag(kTagPriceRose));
    m_priceGold = jiaohuDigitsInPlace(panel->getChildByTag(kTagPriceGold));
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    onClick(m_btnClose, [this] { hideSelf(); });
    for (engine::Label* label : {m_lbName, m_lbLevel, m_lbProgress, m_lbLeft}) ui::setTTFStroke(label);
    useBackground(false, false);
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_Friend_ActionAck);
    return true;
}

// The handler registered in init() captures a bare this, so it must be gone before the window is.
void kqFriendJiaohuWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Friend_ActionAck);
}

// The reverse of the order table: EAction8 is entry 4 and gives m_actions[4]. An action without a
// button gives null.
engine::ControlButton* kqFriendJiaohuWnd::actionButton(int actionType) const {
    for (int i = 0; i < kActions; ++i)
        if (kJiaohuActionOrder[i] == actionType) return m_actions[static_cast<size_t>(i)];
    return nullptr;
}

// The id must be set first, since refresh() looks up both the player and the friendship by it.
void kqFriendJiaohuWnd::initPlayerId(long long playerId) {
    m_playerId = playerId;
    refresh();
}

void kqFriendJiaohuWnd::refresh() {
    const kqFriendHandler* h = jiaohuFriends();
    const Json* player = h ? h->getPlayerInfoByPlayerid(Json(m_playerId)) : nullptr;
    // With no record for the player the window keeps what it last showed. On a first call the
    // limit and the count then both stay 0, and onDoAction() answers that none are left.
    if (!player) return;
    // Kept as a copy so that act() can still name the friend later, without another lookup.
    m_playerBaseInfo = *player;
    const kqVipLevelDescTable* vip = kqTables::find<kqVipLevelDescTable>();
    m_maxActionNum = vip && g_Self ? vip->getActionNum(g_Self->getVipLevel()) : 0;
    kqUIEffect::refreshHeadFrameIcon(kqRecord::intNumber(*player, "HeadIconId"), m_headFrame, m_head);
    const Json& name = kqRecord::at(*player, "RoleName");
    setText(m_lbName, name.is_string() ? name.get<std::string>() : std::string());
    setText(m_lbLevel, jiaohuWhole(kqRecord::number(*player, "Level")));
    m_actionCount = kqRecord::number(kqRecord::at(h->friendsInfo(), "FriendsBaseInfo"), "ActionCount");
    // Shows what remains, not what was used: a limit of 10 with 3 done reads 7/10.
    setText(m_lbLeft, getStringTable(kStrLeft) + jiaohuWhole(m_maxActionNum - m_actionCount) + "/" +
                          jiaohuWhole(m_maxActionNum) + getStringTable(kStrTimes));
    if (m_priceRose) m_priceRose->setString(jiaohuWhole(h->getDiamondByAction(EAction9).value_or(0)));
    if (m_priceGold) m_priceGold->setString(jiaohuWhole(h->getDiamondByAction(EAction10).value_or(0)));

    const Json* friendship = h->getIntimacyInfoByPlayerid(Json(m_playerId));
    if (!friendship) return;
    const int level = kqRecord::intNumber(*friendship, "Level");
    // The top level is recognised by the next one having no maximum. At level 3 with a maximum of
    // 200 and 50 gained, the label reads 50/200 and the bar stands at 25. If level 4 has no
    // maximum, the label is hidden, the bar is empty and both pictures show level 3.
    const bool top = !h->getMaxIntimacyByLv(level + 1);
    const double max = h->getMaxIntimacyByLv(level).value_or(0);
    const double current = kqRecord::number(*friendship, "CurFriendly");
    setShown(m_lbProgress, !top);
    if (top) {
        if (m_bar) m_bar->setPercentage(0);
    } else {
        setText(m_lbProgress, jiaohuWhole(current) + "/" + jiaohuWhole(max));
        // A missing maximum reads as 0, and the test keeps it out of the division.
        if (m_bar) m_bar->setPercentage(max > 0 ? static_cast<float>(current / max * 100) : 0);
    }
    kqFriendHandler::setIntimacyTexture(m_levelNow, level);
    kqFriendHandler::setIntimacyTexture(m_levelNext, top ? level : level + 1);
}

// The ids rise by one up to EAction8, but those of the last two actions alternate with their box
// titles (400450 and 400452), so they can't be computed from the action type.
int kqFriendJiaohuWnd::bubbleTextOf(int actionType) {
    switch (actionType) {
        case EAction4: return 400445;
        case EAction5: return 400446;
        case EAction6: return 400447;
        case EAction7: return 400448;
        case EAction8: return 400449;
        case EAction9: return 400451;
        case EAction10: return 400453;
        default: return 0;
    }
}

int kqFriendJiaohuWnd::boxTitleOf(int actionType) { return actionType == EAction9 ? 400450 : 400452; }

void kqFriendJiaohuWnd::act(int actionType) {
    const Json& name = kqRecord::at(m_playerBaseInfo, "RoleName");
    // The bubble appears as the request goes out; it doesn't wait for the server's answer.
    if (g_Bubble)
        g_Bubble->bubbleInfo(getStringTable(bubbleTextOf(actionType)) + (name.is_string() ? name.get<std::string>() : ""));
    kqNetMsgFriend::FriendsAction_Req(Json{{"id", m_playerId}, {"actionType", actionType}});
}

void kqFriendJiaohuWnd::onDoAction(int actionType) {
    // Both numbers date from the last refresh(), so a second click before the first answer is
    // still tested against the old count.
    if (m_maxActionNum <= m_actionCount) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrNoneLeft));
        return;
    }
    const kqFriendHandler* h = jiaohuFriends();
    // Only these two actions are looked up for a price; the other five stay at 0 and go out at
    // once below.
    const double price = actionType == EAction9 || actionType == EAction10
                             ? (h ? h->getDiamondByAction(actionType).value_or(0) : 0)
                             : 0;
    if (price <= 0) return act(actionType);
    if (!g_MessageBox) return;
    // The box's answer comes after this method has returned, so the closure holds a reference that
    // keeps the window alive until then.
    engine::RefPtr<kqFriendJiaohuWnd> self(this);
    g_MessageBox->showYesNo(getStringTable(boxTitleOf(actionType)),
                            getStringTable(kStrCost) + jiaohuWhole(price) + getStringTable(kStrDiamondsAsk),
                            [self, actionType, price] {
                                // The balance is read when the player confirms, not when the box
                                // opens, because it may have changed in between.
                                if (jiaohuDiamonds() < price) {
                                    onWndStack([](kqWndStack& stack) { kqWnd::popupTipBuyDiamond(stack); });
                                    return;
                                }
                                self->act(actionType);
                            });
}

void kqFriendJiaohuWnd::hideSelf() {
    // Keeps the window alive to the end of the method, even if the event's listeners or hide()
    // drop the last other reference.
    engine::RefPtr<kqFriendJiaohuWnd> hold(this);
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_Friend_refreshIntimacy);
    hide();
}
