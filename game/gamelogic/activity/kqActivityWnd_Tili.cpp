/*
 * Shows up to three meal cards, each with an opening and a closing hour and an amount of stamina.
 * The page's create puts the cards in the places of the layer, and its refresh and free pass
 * through to them. A card takes its amount from the configuration and its hours and state from the
 * "MeiShiList" in g_GameData, then compares the hours with the server's clock. Touching a card
 * explains its state in a bubble, while the eat button sends the request, whose answer comes back
 * to the cards as Event_MeiShi_Ack.
 */
#include "game/gamelogic/activity/kqActivityWnd_Tili.hpp"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamecore/shop/kqNetMsgGift.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrMealHours = 400230, kStrMealNotYet = 500053, kStrMealMissed = 500054, kStrMealEaten = 500055;
constexpr float kPressedScale = 1.05f;

// The zero padding lets times be compared as text: 9 becomes "09:00:00", which sorts before
// "12:00:00", while "9:00:00" would sort after it. The longest tail used makes 8 characters for a
// two-digit hour, and snprintf cuts anything beyond the buffer.
std::string twoDigits(int n, const char* tail) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d%s", n, tail);
    return buf;
}

// Uses server time, so the device's clock does not matter. The text has to keep the same padded
// form as the opening and closing times, or the comparisons go wrong.
std::string mealNow() { return kqUtil::SprintfHHMMSS(currentServerTime()); }

}  // namespace

// ---- kqTilitem -------------------------------------------------------------------------------

engine::RefPtr<kqTilitem> kqTilitem::create(engine::Node* layoutNode, int index, engine::ControlButton* priorityButton) {
    // A null layout gives a null card, which the page skips.
    if (!layoutNode) return nullptr;
    auto card = engine::make<kqTilitem>();
    card->m_index = index;
    card->addChild(layoutNode);
    engine::Node* c = layoutNode->getChildByTag(kTagContent);
    card->m_content = c;
    if (c) card->setContentSize(c->getContentSize());
    card->m_spriteIcon = child<engine::Sprite>(c, kTagIcon);
    card->m_lbEatTime = child<engine::Label>(c, kTagEatTime);
    card->m_lbEatTip = c ? c->getChildByTag(kTagEatTip) : nullptr;
    card->m_btnEat = child<engine::ControlButton>(c, kTagEat);
    card->m_spriteOutdate = c ? c->getChildByTag(kTagOutdate) : nullptr;
    card->m_spriteGeted = c ? c->getChildByTag(kTagGeted) : nullptr;
    card->m_btnTouch = child<engine::ControlButton>(c, kTagTouch);
    card->m_lbTemp2 = child<engine::Label>(c, kTagTemp2);
    ui::setButtonStroke(card->m_btnEat, engine::Color3B::white(), 24, BTN_YELLOW_STOKE_COLOR);
    for (engine::Label* l : {card->m_lbEatTime, child<engine::Label>(c, kTagTemp1), card->m_lbTemp2, child<engine::Label>(c, kTagTemp3)})
        ui::setTTFStroke(l);
    kqTilitem* raw = card.get();
    if (engine::ControlButton* touch = card->m_btnTouch) {
        // The card grows while pressed.
        touch->addHandler(engine::eventMask(engine::ControlEvent::TouchDown), [raw](engine::Control*, engine::ControlEvent) {
            if (raw->m_content) raw->m_content->setScale(kPressedScale);
        });
        touch->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd), [raw](engine::Control*, engine::ControlEvent) {
            if (raw->m_content) raw->m_content->setScale(1);
        });
        kqNodeKit::onClick(touch, [raw] { raw->onTouch(); });
    }
    kqNodeKit::onClick(card->m_btnEat, [raw] { raw->onEat(); });
    // Both buttons take the priority of the page's button; without one they keep their own.
    if (priorityButton)
        for (engine::ControlButton* b : {card->m_btnTouch, card->m_btnEat})
            if (b) b->setTouchPriority(priorityButton->getTouchPriority());
    // The handler holds a raw pointer, and free is what removes it.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(raw, [raw] { raw->onEatAck(); }, kqGameEvent::Event_MeiShi_Ack);
    return card;
}

// Reads m_meishi without a test, so callers check it first. StartTime 12 and EndTime 14 give
// "12:00-14:00".
std::string kqTilitem::hours() const {
    return twoDigits(kqRecord::intNumber(*m_meishi, "StartTime"), ":00") + "-" +
           twoDigits(kqRecord::intNumber(*m_meishi, "EndTime"), ":00");
}

void kqTilitem::refresh() {
    const Json* common = kqTables::json<kqCommonCfg>();
    const Json& meals = common ? kqRecord::at(*common, "meishi") : kqRecord::none();
    // Cards count from 1. An index past the configured meals falls back to kDefaultStamina, so the
    // amount is filled in either way.
    const bool configured = meals.is_array() && static_cast<size_t>(m_index) <= meals.size() && m_index >= 1;
    const int stamina = configured ? kqRecord::intNumber(meals[static_cast<size_t>(m_index - 1)], "awardCount") : kDefaultStamina;
    if (m_lbTemp2) m_lbTemp2->setString(std::to_string(stamina));

    const Json& list = g_GameData ? kqRecord::at(*g_GameData, {"MeiShiInfo", "MeiShiList"}) : kqRecord::none();
    // Points into g_GameData and owns nothing. It is taken anew at each refresh and read by
    // onTouch and hours in between, so a replaced list calls for a refresh before either runs.
    m_meishi = list.is_array() && m_index >= 1 && static_cast<size_t>(m_index) <= list.size() ? &list[static_cast<size_t>(m_index - 1)]
                                                                                             : nullptr;
    if (!m_meishi) {
        echoDebug("kqTilitem.refresh: no meal " + std::to_string(m_index));
        // A card without a meal hides itself; the setVisible(true) at the end brings it back once
        // the list has one.
        setVisible(false);
        return;
    }
    const std::string now = mealNow();
    // For a meal from 12 to 14, the hours are shown up to "11:59:59" and gone at "12:00:00". The
    // missed mark is still off at "14:00:00" and on from "14:00:01", as both comparisons are
    // strict.
    const std::string open = twoDigits(kqRecord::intNumber(*m_meishi, "StartTime"), ":00:00");
    const std::string close = twoDigits(kqRecord::intNumber(*m_meishi, "EndTime"), ":00:00");
    if (m_spriteIcon) m_spriteIcon->setTexture("image/activity/tili/icon" + std::to_string(m_index) + ".png");
    const bool eaten = kqRecord::intNumber(*m_meishi, "ObtainState") == 1;
    setShown(m_spriteGeted, eaten);
    kqGiftHandler* gifts = g_Self ? g_Self->kGiftHandler.get() : nullptr;
    // Whether the meal can be eaten now is left to the gift handler; without one the button stays
    // hidden.
    setShown(m_btnEat, gifts && gifts->meishiCanGet(*m_meishi));
    if (m_lbEatTime) m_lbEatTime->setString(getStringTable(kStrMealHours) + hours());
    setShown(m_lbEatTime, now < open);
    setShown(m_lbEatTip, false);
    // ObtainState must be 0 here, so an eaten meal does not carry the missed mark beside its own.
    setShown(m_spriteOutdate, kqRecord::intNumber(*m_meishi, "ObtainState") == 0 && close < now);
    setVisible(true);
}

void kqTilitem::onTouch() {
    if (!m_meishi) return;
    // The time is read again and not taken from the last drawing, since the meal may have opened
    // or closed since then.
    const std::string now = mealNow();
    const std::string open = twoDigits(kqRecord::intNumber(*m_meishi, "StartTime"), ":00:00");
    const std::string close = twoDigits(kqRecord::intNumber(*m_meishi, "EndTime"), ":00:00");
    const int state = kqRecord::intNumber(*m_meishi, "ObtainState");
    int text = 0;
    // The order matters: before opening, the answer is "not yet" whatever the state. For a meal
    // from 12 to 14, a touch at 15:00 says missed with state 0 and eaten with state 1. At 13:00
    // with state 0 the text stays 0 and no bubble appears.
    if (now < open) text = kStrMealNotYet;
    else if (state == 0 && close < now) text = kStrMealMissed;
    else if (state == 1) text = kStrMealEaten;
    if (text && g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrMealHours) + hours() + getStringTable(text));
}

// The request names no meal, so it is the same from each card. Nothing is redrawn here; that waits
// for the ack.
void kqTilitem::onEat() { kqNetMsgGift::MeiShi_Req(); }

void kqTilitem::free() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_MeiShi_Ack);
}

// ---- kqActivityWnd_Tili ----------------------------------------------------------------------

kqTilitem* kqActivityWnd_Tili::item(int i) const { return i >= 1 && i <= 3 ? m_items[static_cast<size_t>(i - 1)].get() : nullptr; }

// Swaps the placeholders tagged 1 to 3 for cards. If the layout file does not load, no card is
// made and the slots stay empty.
void kqActivityWnd_Tili::create(engine::Node* layer, engine::ControlButton* priorityButton) {
    m_btnPriority = priorityButton;
    if (!layer) return;
    m_lbTitle = child<engine::Label>(layer, kTagTitle);
    ui::setTTFStroke(m_lbTitle);
    engine::RefPtr<kqTableViewHelper> cards = kqTableViewHelper::create();
    const bool loaded = cards->loadLayoutFile(kqTilitem::kLayout);
    for (int i = 1; i <= 3 && loaded; ++i) {
        engine::Node* place = layer->getChildByTag(i);
        // Read once per card, so each gets a layout node of its own.
        engine::RefPtr<engine::Node> layout = cards->readLayoutNode();
        engine::RefPtr<kqTilitem> card = kqTilitem::create(layout.get(), i, priorityButton);
        // The slot stays null when the place or the layout is missing, which is why item can
        // return null and the loops below test each card.
        if (!card || !place) continue;
        card->setPosition(place->getPosition());
        layer->addChild(card.get(), place->getLocalZOrder());
        // Comes last because the position and drawing order are taken from the placeholder, which
        // may be destroyed once it leaves its parent.
        place->removeFromParent();
        m_items[static_cast<size_t>(i - 1)] = card;
    }
}

void kqActivityWnd_Tili::refresh() {
    for (auto& card : m_items)
        if (card) card->refresh();
}

// Ends the cards' event registrations only; the cards themselves stay in the layer and in m_items.
void kqActivityWnd_Tili::free() {
    for (auto& card : m_items)
        if (card) card->free();
}
