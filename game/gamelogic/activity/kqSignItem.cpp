/*
 * Draws one calendar day from the gift handler's award for that day and the shared SignDaysInfo
 * record, and sends the sign request when the cell is tapped. create binds the layout's controls,
 * refresh must follow to fetch the award, and refresh ends in resetAnim, which sets the ring and
 * finger. isSignable is the one test behind the ring, the tip and the request, and it reads the
 * record anew at each call. Nothing here changes the record after a sign, so a cell shows the new
 * state only at its next refresh.
 */
#include "game/gamelogic/activity/kqSignItem.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamecore/shop/kqNetMsgGift.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrVipTimes = 400270;
constexpr engine::Vec2 kCellCentre{55, 55};
constexpr float kGlowScale = 0.8f, kGlowTurnSeconds = 5, kRingScale = 0.45f;

const Json& signInfo() { return g_GameData ? kqRecord::at(*g_GameData, "SignDaysInfo") : kqRecord::none(); }
kqGiftHandler* signGifts() { return g_Self ? g_Self->kGiftHandler.get() : nullptr; }

}  // namespace

// The layout becomes a child of the new cell, and the controls are looked up below its content
// node. A missing content leaves the members null, which the later methods test for.
engine::RefPtr<kqSignItem> kqSignItem::create(engine::Node* layoutNode, int day) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqSignItem>();
    cell->m_dayIndex = day;
    cell->addChild(layoutNode);
    engine::Node* c = layoutNode->getChildByTag(kTagContent);
    cell->m_content = c;
    cell->m_tipAnchor = c;
    if (c) cell->setContentSize(c->getContentSize());
    cell->m_btnTouch = child<engine::ControlButton>(c, kTagTouch);
    cell->m_btnFrame = child<engine::ControlButton>(c, kTagFrame);
    cell->m_spriteIcon = child<engine::Sprite>(c, kTagIcon);
    cell->m_spriteHeroFrag = c ? c->getChildByTag(kTagHeroFrag) : nullptr;
    cell->m_spriteEquipFrag = c ? c->getChildByTag(kTagEquipFrag) : nullptr;
    cell->m_lbNum = child<engine::Label>(c, kTagNum);
    cell->m_spriteVip = c ? c->getChildByTag(kTagVip) : nullptr;
    cell->m_lbVip = child<engine::Label>(cell->m_spriteVip, kTagVipLabel);
    cell->m_spriteGeted = c ? c->getChildByTag(kTagGeted) : nullptr;
    cell->m_spriteFignger = c ? c->getChildByTag(kTagFinger) : nullptr;
    // Kept because the bobbing moves the finger; each restart begins from this place and not from
    // wherever the last one stopped.
    if (cell->m_spriteFignger) cell->m_figngerInitPos = cell->m_spriteFignger->getPosition();
    // The touch area lets a drag through to the list.
    cell->wireFrameButton(cell->m_btnTouch);
    // The button lies below the cell in the node tree, so the callback holds a plain pointer; an
    // owning one would close a reference cycle.
    kqNodeKit::onClick(cell->m_btnTouch, [raw = cell.get()] { raw->onSign(); });
    return cell;
}

// With SignDayCount 4 and SignedToday 0, only day 5 passes. Once SignedToday is 1 no day does,
// whatever the count.
bool kqSignItem::isSignable() const {
    const Json& info = signInfo();
    return kqRecord::intNumber(info, "SignedToday") != 1 && m_dayIndex == kqRecord::intNumber(info, "SignDayCount") + 1;
}

// The award pointer is borrowed from the gift handler and fetched again on each refresh. A day
// without an award hides the cell and sets type and id to -1; a later refresh that finds one shows
// it again.
void kqSignItem::refresh() {
    kqGiftHandler* gifts = signGifts();
    m_signAward = gifts ? gifts->getSignAwardItem(m_dayIndex) : nullptr;
    if (!m_signAward) {
        setVisible(false);
        m_awardType = m_awardId = -1;
        return;
    }
    const Json& award = kqRecord::at(*m_signAward, "AwardData");
    m_awardType = kqRecord::intNumber(award, "AwardType");
    m_awardId = kqRecord::intNumber(award, "AwardId");
    // Emptied before the icon is drawn, so that no earlier count stays if the helper writes none
    // for this award.
    if (m_lbNum) m_lbNum->setString("");
    kqAwardHelper::refreshAwardIcon(m_awardType, m_awardId, m_btnFrame, m_spriteIcon, nullptr, nullptr, nullptr,
                                    kqRecord::number(award, "AwardCount"), m_spriteHeroFrag, m_spriteEquipFrag, m_lbNum);
    const int vip = kqRecord::intNumber(*m_signAward, "Vip");
    setShown(m_spriteVip, vip > 0);
    if (vip > 0 && m_lbVip) m_lbVip->setString("V" + std::to_string(vip) + getStringTable(kStrVipTimes));
    // Days are signed in order, so a count of 4 marks days 1 to 4 as taken.
    setShown(m_spriteGeted, kqRecord::number(signInfo(), "SignDayCount") >= m_dayIndex);
    setVisible(true);
    // The flag falls only when a hero award is drawn, so repeated refreshes add a single glow,
    // while a cell that first showed another award can still get one.
    if (m_isFirst && m_awardType == EAwardType_Hero && m_content) {
        m_isFirst = false;
        if (engine::RefPtr<engine::Sprite> glow = engine::Sprite::create(EFFECT_PATH)) {
            glow->setScale(kGlowScale);
            glow->setPosition(kCellCentre);
            glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(kGlowTurnSeconds, 360.0f)).get());
            m_content->addChild(glow.get(), ZORDER_BOTTOM);
            m_glow = glow.get();
        }
    }
    resetAnim();
}

// Removes the old ring before anything else, so repeated calls never stack rings and a day that is
// no longer signable loses its own.
void kqSignItem::resetAnim() {
    if (m_fxTip) {
        m_fxTip->removeFromParentAndCleanup(true);
        m_fxTip = nullptr;
    }
    if (!isSignable()) {
        setShown(m_spriteFignger, false);
        return;
    }
    m_fxTip = engine::SkeletonAnimation::create(std::string(kRing) + ".json", std::string(kRing) + ".atlas");
    if (m_fxTip && m_content) {
        m_fxTip->setScale(kRingScale);
        m_fxTip->setPosition(kCellCentre);
        m_fxTip->setAnimation(0, "animation", true);
        // One step below the finger's order, so the finger is drawn over the ring.
        m_content->addChild(m_fxTip.get(), ZORDER_TOP - 1);
    }
    if (m_spriteFignger) {
        m_spriteFignger->setVisible(true);
        m_spriteFignger->setLocalZOrder(ZORDER_TOP);
        createArrowMoveAction(m_spriteFignger, m_figngerInitPos);
    }
}

// From p the sprite goes to 8 below, rests 0.1 seconds, then rises to 16 above; later rounds swing
// over those 24 units. The targets are absolute, so the motion does not drift. Old actions are
// stopped first, or two loops would pull at the same sprite.
void kqSignItem::createArrowMoveAction(engine::Node* sprite, engine::Vec2 p) {
    if (!sprite) return;
    sprite->stopAllActions();
    sprite->setPosition(p);
    sprite->runAction(engine::RepeatForever::create(
                          engine::Sequence::create({engine::MoveTo::create(0.4f, {p.x, p.y - 8}), engine::DelayTime::create(0.1f),
                                                    engine::MoveTo::create(0.4f, {p.x, p.y + 16})}))
                          .get());
}

// The reverse of onSign's test, so one press never leads to both a tip and a sign request.
void kqSignItem::onTouchDown() {
    if (!m_signAward || isSignable()) return;
    showAwardTip(m_awardType, m_awardId);
}

void kqSignItem::onTouchEnd() { kqAwardCell::onTouchEnd(); }

void kqSignItem::onSign() {
    if (!m_signAward || !isSignable()) return;
    // Filled only for a hero award; on other days the handler is given an empty list.
    Json heroes = Json::array();
    if (m_awardType == EAwardType_Hero)
        heroes.push_back({{"TemplateId", m_awardId}, {"Star", kqRecord::intNumber(kqRecord::at(signInfo(), "SignHeroInfo"), "Star")}});
    // Handed over before the request goes out, so the handler already has the heroes when the
    // answer arrives.
    if (kqGiftHandler* gifts = signGifts()) gifts->holdAwardHeroes(std::move(heroes));
    kqNetMsgGift::EveryDaySign_Req();
}
