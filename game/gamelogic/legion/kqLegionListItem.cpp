/*
 * Shows one legion as a row of the legion list and lets the player ask to join it. create binds
 * the row's nodes and buttons once, and refresh can then fill them again for another legion. The
 * id that refresh stores is what a later tap on join sends. Before sending, the join path asks
 * coolingDown, which itself opens the clear-cooldown window when the player left a legion too
 * recently.
 */
#include "game/gamelogic/legion/kqLegionListItem.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/legion/kqLegionClearCdWnd.hpp"
#include "game/gamelogic/legion/kqLegionHelper.hpp"
#include "game/gamelogic/legion/kqLegion_LegionInfo_Item.hpp"
#include "game/gamelogic/legion/kqNetMsgLegion.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
namespace looks = kqLegionBattleLooks;

namespace {

constexpr int kStrNoConfirm = 400547, kStrConfirms = 400546;
constexpr const char* kMedals[] = {"image/rank/top_first.png", "image/rank/top_second.png", "image/rank/top_third.png"};

// The row's buttons lie on a scrolling list, so they let touches through and tolerate movement
// only up to MOVE_TEST_DELTA; a longer drag belongs to the list.
void letListScroll(engine::ControlButton* button) {
    if (!button) return;
    button->setSwallowsTouches(false);
    button->setMoveThreshold(MOVE_TEST_DELTA);
}

}  // namespace

namespace kqLegionNoRules {

// Seconds until the player may join again, zero or below once the wait is over. Without a role or
// either handler it is 0, which counts as no wait.
double quitCooldownLeft() {
    if (!g_Self || !g_Self->kLegionHandler || !g_Self->kSeasonHandler) return 0;
    return g_Self->kLegionHandler->quitTime() + TIME_DELT - g_Self->kSeasonHandler->getServerTime();
}

// More than a test: a true result has already put the window on screen, so the caller just stops.
bool coolingDown() {
    if (quitCooldownLeft() <= 0) return false;
    onWndStack([](kqWndStack& stack) { kqWnd::showLegionClearCdWnd(stack); });
    return true;
}

}  // namespace kqLegionNoRules

bool kqLegionListItem::create(engine::Node* row) {
    if (!row) return false;
    setContentSize(row->getContentSize());
    addChild(row);
    m_medal = child<engine::Sprite>(row, kTagMedal);
    // m_rank is the digit display that digitsInPlace returns for the label, not the label itself.
    m_rank = looks::digitsInPlace(child<engine::Label>(row, kTagRank), kRankScale);
    m_emblem = kqLegion_LegionInfo_Item::create(row->getChildByTag(kTagEmblem), 0);
    m_name = child<engine::Label>(row, kTagName);
    m_level = child<engine::Label>(row, kTagLevel);
    m_members = child<engine::Label>(row, kTagMembers);
    m_limit = child<engine::Label>(row, kTagLimit);
    m_confirm = child<engine::Label>(row, kTagConfirm);
    auto* touch = child<engine::ControlButton>(row, kTagTouch);
    letListScroll(touch);
    onClick(touch, [this] { onTouch(); });
    m_btnJoin = child<engine::ControlButton>(row, kTagJoin);
    letListScroll(m_btnJoin);
    kqUtil::setHighlightSprite(m_btnJoin, kJoinPressed);
    onClick(m_btnJoin, [this] {
        // onJoin may open a window or send a request; the hold keeps this row alive until it
        // returns, even if the list lets go of it meanwhile.
        engine::RefPtr<kqLegionListItem> hold(this);
        onJoin();
    });
    return true;
}

// Takes its own copy of the record, so the icon default written below does not reach the caller's
// data.
void kqLegionListItem::refresh(Json legion) {
    m_legionId = kqRecord::id(legion, "LegionId");
    const int rank = kqRecord::intNumber(legion, "LegionRank");
    // Ranks 1 to 3 show a medal, rank 2 taking kMedals[1]. Rank 4 shows its number, and rank 0
    // shows neither.
    const bool medal = rank >= 1 && rank <= 3;
    if (medal && m_medal) m_medal->setTexture(kMedals[rank - 1]);
    setShown(m_medal, medal);
    setShown(m_rank, !medal && rank != 0);
    if (m_rank && !medal && rank != 0) m_rank->setString(std::to_string(rank));
    setText(m_name, looks::text(kqRecord::at(legion, "LegionName")));
    setText(m_level, "Lv." + looks::text(kqRecord::at(legion, "LegionLvl")));
    setText(m_members, looks::text(kqRecord::at(legion, "MemberCount")) + "/" +
                           looks::text(kqRecord::at(legion, "MaxMemberCount")));
    const Json& limited = kqRecord::at(legion, "LimitedLevel");
    // A limit that is not a number is passed as none and gets the "no limit" text. Only the label
    // is used here; the bounded level is dropped.
    setText(m_limit, kqLegionHelper::getLimitedLevel(limited.is_number() ? std::optional<int>(kqRecord::whole(limited))
                                                                          : std::nullopt)
                         .first);
    const Json& confirm = kqRecord::at(legion, "NeedConfirm");
    const bool free = confirm == Json(0) || confirm == Json("0");
    setText(m_confirm, getStringTable(free ? kStrNoConfirm : kStrConfirms));
    // An icon id of 0 means no emblem was chosen, and the row then draws emblem 1.
    if (kqRecord::number(legion, "LegionIconId") == 0) legion["LegionIconId"] = 1;
    if (m_emblem) m_emblem->refresh(kqRecord::at(legion, "LegionIconId"));
}

void kqLegionListItem::onJoin() {
    // The id is 0 until refresh has given the row a legion, and there is nothing to join before
    // that.
    if (m_legionId == 0) return;
    if (kqLegionNoRules::coolingDown()) return;
    kqNetMsgLegion::LegionJoin_Req(m_legionId);
}
