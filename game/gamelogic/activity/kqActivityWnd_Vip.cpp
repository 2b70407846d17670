/*
 * Runs a seven-day login page from the LoginWeekInfo record. create() gathers the nodes of each
 * day, adds a hidden glow to its picture and wires the two buttons; refresh() then draws the days
 * up to today from LoginCount and AwardState. The claim button only sends a request, and the
 * answer event brings the refresh that shows the day as taken. create() has to come first, as
 * drawing works on the node pointers it stores.
 */
#include "game/gamelogic/activity/kqActivityWnd_Vip.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqNetMsgGift.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrWeekTaken = 500070;
constexpr float kMoneyScale = 0.4f;
constexpr engine::Vec2 kGlowPos{60, 55};

const Json& weekInfo() { return g_GameData ? kqRecord::at(*g_GameData, "LoginWeekInfo") : kqRecord::none(); }

}  // namespace

void kqActivityWnd_Vip::create(engine::Node* layer, engine::ControlButton*) {
    m_node = layer;
    if (!layer) return;
    for (int i = 1; i <= 7; ++i) {
        engine::Node* day = layer->getChildByTag(i);
        const size_t k = static_cast<size_t>(i - 1);
        // A day missing from the layout leaves its slots null, and the other days keep their own
        // index.
        if (!day) continue;
        m_spriteDay[k] = child<engine::Sprite>(day, kTagPicture);
        m_spriteGet[k] = day->getChildByTag(kTagGet);
        m_lbx[k] = day->getChildByTag(kTagX);
        setShown(m_spriteGet[k], false);
        m_lbMoney[k] = kqRankDigits::replace(day->getChildByTag(kTagMoney), kMoneyScale);
        // Written to the label that replace() returned, so the replacement has to come first. The
        // amount is ten times the day: day 3 shows 30.
        kqRankDigits::show(m_lbMoney[k], i * 10);
        if (m_spriteDay[k]) {
            engine::RefPtr<engine::SkeletonAnimation> glow =
                engine::SkeletonAnimation::create(std::string(kGlow) + ".json", std::string(kGlow) + ".atlas");
            if (glow) {
                glow->setPosition(kGlowPos);
                glow->setAnimation(0, "animation", true);
                // Starts hidden because refresh() doesn't touch the days after today, which would
                // otherwise glow from the start.
                glow->setVisible(false);
                m_spriteDay[k]->addChild(glow.get());
                // The picture owns the glow as its child; the array keeps a plain pointer that is
                // valid only while the picture lives.
                m_fxRecharge[k] = glow.get();
            }
        }
    }
    // Each decoration fades to full in 1 second and down to an opacity of 20 in 0.7 seconds,
    // without end, so it dims but doesn't vanish.
    for (int tag = kTagDecorFirst; tag <= kTagDecorLast; ++tag)
        if (engine::Node* decor = layer->getChildByTag(tag))
            decor->runAction(engine::RepeatForever::create(
                                 engine::Sequence::create({engine::FadeTo::create(1, 255), engine::FadeTo::create(0.7f, 20)}))
                                 .get());
    m_btnGet = child<engine::ControlButton>(layer, kTagGetBtn);
    m_btnVip = child<engine::ControlButton>(layer, kTagVipBtn);
    if (m_btnGet) ui::setButtonPic(m_btnGet, "", kGetPicture);
    ui::setButtonStroke(m_btnVip, engine::Color3B::white(), 24, BTN_GREEN_STOKE_COLOR);
    ui::setTTFStroke(child<engine::Label>(layer, kTagTitle));
    kqNodeKit::onClick(m_btnGet, [this] { onGet(); });
    kqNodeKit::onClick(m_btnVip, [this] { onVip(); });
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_LoginWeekAward_Ack);
}

// Needs i from 1 to 7, as it indexes the arrays directly; refresh() makes sure of that before it
// calls.
void kqActivityWnd_Vip::drawDay(int i, bool taken) {
    const size_t k = static_cast<size_t>(i - 1);
    setShown(m_spriteGet[k], taken);
    setShown(m_fxRecharge[k], !taken);
    setShown(m_lbMoney[k], !taken);
    setShown(m_lbx[k], !taken);
    if (m_spriteDay[k]) m_spriteDay[k]->setGray(taken);
}

void kqActivityWnd_Vip::refresh() {
    const Json& info = weekInfo();
    const int count = kqRecord::intNumber(info, "LoginCount");
    // A day outside the cycle draws no day: nothing can be told of it.
    if (count < 1 || count > 7) return;
    // With LoginCount 4, days 1 to 3 are drawn as taken whether or not they were claimed, day 4
    // follows AwardState, and days 5 to 7 are not touched.
    for (int i = 1; i < count; ++i) drawDay(i, true);
    const bool taken = kqRecord::intNumber(info, "AwardState") == 1;
    drawDay(count, taken);
    kqNodeKit::setGray(m_btnGet, taken);
}

void kqActivityWnd_Vip::free() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LoginWeekAward_Ack);
}

void kqActivityWnd_Vip::onGet() {
    // Asks the record and not the button's look, so pressing the grey button ends in a bubble and
    // sends no second request.
    if (kqRecord::intNumber(weekInfo(), "AwardState") == 1) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrWeekTaken));
        return;
    }
    kqNetMsgGift::LoginWeekAward_Req();
}

void kqActivityWnd_Vip::onVip() {
    onWndStack([](kqWndStack& stack) { kqWnd::showVipSpecial(stack); });
}
