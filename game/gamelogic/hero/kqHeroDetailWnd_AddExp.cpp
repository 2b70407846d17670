/*
 * Feeds experience items to a hero, one by a tap or many by a hold. onTouchDown() either refuses
 * the press through m_touchFlag or starts a delay, after which feedStep() repeats and previews
 * count, level and experience without sending anything. On release onTouch() sends one request for
 * m_selItemCount items, or opens the ways to get the item when there are none. onTouch() has to
 * run before onTouchEnd(), which clears the flag it reads. The item acknowledgement event then
 * rereads the real counts from the bag.
 */
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_AddExp.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Avatar.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Base.hpp"
#include "game/gamelogic/hero/kqHeroKit.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using kqNodeKit::child;
using kqNodeKit::setText;

namespace {

// The action tags of the pending start (on the window) and of the hold (on the item's frame).
constexpr int kPendingTag = 7601, kHoldTag = 7602;
// A press let go before this many seconds counts as a tap and feeds a single item.
constexpr float kHoldDelay = 0.5f;

// Gives null when no detail window is running, so callers check it before they preview anything.
kqHeroDetailWnd* detailWnd() { return kqWndStack::runningWnd<kqHeroDetailWnd>(kqWnd::HeroDetail); }
kqBagHandler* bag() { return g_Self ? g_Self->kBagHandler.get() : nullptr; }

}  // namespace

engine::RefPtr<kqHeroDetailWnd_AddExp> kqHeroDetailWnd_AddExp::create() {
    auto wnd = engine::make<kqHeroDetailWnd_AddExp>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

kqHeroDetailWnd_AddExp::~kqHeroDetailWnd_AddExp() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqHeroDetailWnd_AddExp::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    auto* close = child<engine::ControlButton>(panel, kTagClose);
    kqNodeKit::onClick(close, [this] {
        engine::RefPtr<kqHeroDetailWnd_AddExp> hold(this);
        hide();
    });
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), panel, close);
    const kqItemTable* table = kqTables::find<kqItemTable>();
    // Slot k takes the template kItems[k] and the view tag kTagItem + k. The handlers pass k + 1,
    // so the touch methods count items from 1 to 5.
    for (int k = 0; k < 5; ++k) {
        Item& item = m_items[k];
        item.templateId = kItems[k];
        engine::Node* view = panel ? panel->getChildByTag(kTagItem + k) : nullptr;
        item.frame = child<engine::Sprite>(view, kTagFrame);
        item.icon = child<engine::Sprite>(item.frame, kTagIcon);  // the icon zooms with its frame
        item.countLabel = child<engine::Label>(view, kTagCount);
        item.name = child<engine::Label>(view, kTagName);
        item.plus = child<engine::Label>(view, kTagContains);
        item.button = child<engine::ControlButton>(view, kTagButton);
        ui::setTTFStroke(item.countLabel);
        if (item.frame) item.frame->setScale(kFrameScale);
        if (item.icon && MASK_NOMRML_TEX) item.icon->setMaskTexture(MASK_NOMRML_TEX);
        if (const rvItemRecord* record = table ? table->getRecord(item.templateId) : nullptr) {
            const int quality = kqHeroKit::number(record->quality);
            // The experience one item gives, or 0 when the record names none; feedStep() adds it
            // once per step.
            item.contains = record->containsNumber().value_or(0);
            if (item.frame) item.frame->setTexture(kqColor::getEquipFrameTex(quality));
            if (item.icon && !record->getIconPath().empty()) item.icon->setTexture(record->getIconPath());
            setText(item.name, record->name);
            if (item.name) item.name->setColor(kqColor::getEquipColor(quality).first);
            setText(item.plus, "+" + std::to_string(static_cast<long long>(item.contains)));
        }
        if (engine::ControlButton* b = item.button) {
            // The panel behind takes the touch too; the frame zooms while pressed.
            b->setSwallowsTouches(false);
            b->setZoomOnTouchDown(false);
            b->addHandler(engine::eventMask(engine::ControlEvent::TouchDown), [this, k](engine::Control*, engine::ControlEvent) {
                engine::RefPtr<kqHeroDetailWnd_AddExp> hold(this);
                onTouchDown(k + 1);
            });
            // Release outside the button counts as well, so a finger that slides off still sends
            // what the hold has fed.
            b->addHandler(engine::ControlEvent::TouchUpInside | engine::ControlEvent::TouchUpOutside,
                          [this, k](engine::Control*, engine::ControlEvent) {
                              // onTouch() may hide the window, so this reference keeps it alive
                              // until the handler returns.
                              engine::RefPtr<kqHeroDetailWnd_AddExp> hold(this);
                              onTouch(k + 1);
                          });
            b->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd), [this, k](engine::Control*, engine::ControlEvent) {
                engine::RefPtr<kqHeroDetailWnd_AddExp> hold(this);
                onTouchEnd(k + 1);
            });
        }
    }
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { refreshAct(); }, kqGameEvent::Event_ItemUse_Ack);
    return true;
}

void kqHeroDetailWnd_AddExp::refresh(const Json& h) {
    // A copy, so the record given may change or vanish afterwards. A missing level reads as 1 and
    // missing experience as 0.
    m_hero = h;
    m_currLevel = kqRecord::intNumber(h, "Level", 1);
    m_currExp = kqRecord::number(h, "Exp", 0.0);
    refreshAct();
}

void kqHeroDetailWnd_AddExp::refreshAct() {
    const kqBagHandler* b = bag();
    for (Item& item : m_items) {
        // Without a bag every count is 0, which greys the icons and sends a press to the ways to
        // get the item.
        item.count = b ? b->getItemCountByTemplateId(item.templateId) : 0;
        setText(item.countLabel, std::to_string(static_cast<long long>(item.count)));
        if (item.icon) item.icon->setGray(item.count <= 0);
    }
}

void kqHeroDetailWnd_AddExp::onTouchDown(int n) {
    if (n < 1 || n > 5) return;
    Item& item = m_items[n - 1];
    if (item.frame) item.frame->setScale(0.9f);
    if (item.count <= 0) {
        // The flag marks the press as refused: onTouch() then sends no request, and with a count
        // of 0 opens the ways to get the item.
        m_touchFlag = true;
        return;
    }
    const kqHeroDetailWnd* detail = detailWnd();
    // The detail window's record is preferred because it follows data events, while m_hero stays
    // as refresh() last set it.
    const Json& shown = detail && detail->hasHero() ? detail->hero() : m_hero;
    // A hero may not pass the player's level: at player level 30 a hero of level 30 is refused
    // with a toast.
    if (kqRecord::intNumber(shown, "Level", 1) >= kqHeroKit::playerLevel()) {
        m_touchFlag = true;
        showToast(kStrCapped);
        return;
    }
    m_touchFlag = false;
    // A tap without a hold sends this 1; feedStep() overwrites it as the hold goes on.
    m_selItemCount = 1;
    m_currLevel = kqRecord::intNumber(shown, "Level", 1);
    m_currExp = kqRecord::number(shown, "Exp", 0.0);
    const kqItemTable* table = kqTables::find<kqItemTable>();
    // Without an item record no hold starts, yet the release still counts as a tap.
    if (!table || !table->getRecord(item.templateId)) return;
    // Removes a start still pending from an earlier press, so that two holds cannot begin. The tag
    // also lets onTouchEnd() cancel it.
    stopActionByTag(kPendingTag);
    auto pending = engine::Sequence::create(
        {engine::DelayTime::create(kHoldDelay), engine::CallFunc::create([this, n] { startHold(n); })});
    pending->setTag(kPendingTag);
    runAction(pending.get());
}

void kqHeroDetailWnd_AddExp::startHold(int n) {
    Item& item = m_items[n - 1];
    if (!item.frame) return;
    // Counts the items of this hold only, so it starts from zero each time.
    m_steps = 0;
    // A cycle of 0.2 s: the press, one feeding step, a short wait.
    auto cycle = engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.05f, 0.9f), engine::ScaleTo::create(0.05f, 0.88f),
         engine::CallFunc::create([this, n] { feedStep(n); }), engine::DelayTime::create(0.1f)}));
    cycle->setTag(kHoldTag);
    // Feeding follows 0.1 s into each cycle: the first item goes about 0.6 s after the press, then
    // one about every 0.2 s. The cycle runs on the frame, so endHold() must stop it there.
    item.frame->runAction(cycle.get());
}

void kqHeroDetailWnd_AddExp::feedStep(int n) {
    Item& item = m_items[n - 1];
    const int cap = kqHeroKit::playerLevel();
    // m_currLevel is the previewed level, so a hold ends as soon as its own steps reach the cap.
    if (m_currLevel >= cap) {
        showToast(kStrCapped);
        endHold(n);
        return;
    }
    ++m_steps;
    // With three items, steps 1 to 3 pass. The fourth raises m_steps to 4 and ends the hold, while
    // m_selItemCount stays at 3, the number to send.
    if (item.count < m_steps) {
        showToast(kStrRunOut);
        endHold(n);
        return;
    }
    m_selItemCount = m_steps;
    setText(item.countLabel, std::to_string(static_cast<long long>(item.count - m_steps)));
    kqHeroDetailWnd* detail = detailWnd();
    if (!detail || !kqTables::find<kqHeroTable>()) return;
    // Each step starts from the level and experience the last one left, so level-ups carry over
    // within a hold.
    const kqLevelExp next =
        kqTables::get<kqHeroTable>().getLevelExpAfterAddExp(m_currLevel, m_currExp, item.contains, cap);
    m_currLevel = next.level;
    m_currExp = next.exp;
    // Writes straight to the detail window's labels; its hero record is not changed by the
    // preview.
    if (detail->layerBase()) detail->layerBase()->showExp(m_currExp, next.need);
    if (detail->layerAvatar() && detail->layerAvatar()->bmLevel())
        detail->layerAvatar()->bmLevel()->setString(std::to_string(m_currLevel));
}

void kqHeroDetailWnd_AddExp::endHold(int n) {
    // Stops only the feeding. m_selItemCount is kept, so the release still sends what was fed
    // before the cap or the last item.
    if (m_items[n - 1].frame) m_items[n - 1].frame->stopActionByTag(kHoldTag);
}

void kqHeroDetailWnd_AddExp::onTouchEnd(int n) {
    if (n < 1 || n > 5) return;
    m_touchFlag = false;
    endHold(n);
    // The cycle can be cut off at any scale between 0.88 and 0.9, so the resting scale is set
    // outright.
    if (m_items[n - 1].frame) m_items[n - 1].frame->setScale(kFrameScale);
    // Cancels a hold not yet begun, for instance on a release after 0.3 s.
    stopActionByTag(kPendingTag);
}

void kqHeroDetailWnd_AddExp::onTouch(int n) {
    if (n < 1 || n > 5) return;
    if (!m_touchFlag) {
        onLevelUp(n);
        return;
    }
    // A refused press with items left is the level cap, whose toast was already shown on touch
    // down, so nothing more happens.
    if (m_items[n - 1].count <= 0) {
        // Copied out so that the lambda needs nothing from this window, which is hidden just
        // below.
        const int templateId = m_items[n - 1].templateId;
        engine::RefPtr<kqHeroDetailWnd_AddExp> hold(this);
        onWndStack([templateId](kqWndStack& stack) { kqWnd::showItemGetWay(stack, templateId); });
        hide();
    }
}

void kqHeroDetailWnd_AddExp::onLevelUp(int n) {
    const kqBagHandler* b = bag();
    const Json bagId = b ? b->getItemIdByTemplateId(m_items[n - 1].templateId) : Json(0);
    long long id = kqRecord::whole<long long>(bagId, 0);
    // The bag id may come as a number or as text: "123" becomes 123, and text without leading
    // digits becomes 0 and ends in the toast.
    if (bagId.is_string()) id = std::atoll(bagId.get<std::string>().c_str());
    if (id == 0) {
        showToast(kStrNoStack);
        return;
    }
    // The whole hold goes out as one request: after seven steps the count is 7.
    kqNetMsgHero::EatExp_Req(kqRecord::intNumber(m_hero, "TemplateId", 0), id, m_items[n - 1].templateId, m_selItemCount);
}

void kqHeroDetailWnd_AddExp::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_ItemUse_Ack);
}
