/*
 * Shows one player's details, joined from two records by player id. The arena record passed to
 * refresh gives name, level, fight value, head and heroes; the legion handler's member entry gives
 * contribution, office and presence. refresh keeps copies of both, because the buttons act on them
 * later: managing uses the member entry, fighting and adding a friend the arena record. It also
 * decides from the id which buttons appear, and arrangeButtons then spaces them. An office change
 * or a kick-out closes the window instead of redrawing it.
 */
#include "game/gamelogic/legion/kqLegionMemberInfoWnd.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/legion/kqLegionScreens.hpp"
#include "game/gamecore/social/kqNetMsgFriend.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/legion/kqLegionHelper.hpp"
#include "game/gamelogic/legion/kqLegionMemberManage.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/wnd/kqLegionOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
namespace looks = kqLegionBattleLooks;

namespace {

constexpr float kFightValueScale = 0.5f;
// init and doDestroy both walk this list, so an event added here is registered and unregistered
// together.
constexpr const char* kEvents[] = {kqGameEvent::Event_LegionMemberOfficeChange, kqGameEvent::Event_LegionMemberKickOut};

}  // namespace

engine::RefPtr<kqLegionMemberInfoWnd> kqLegionMemberInfoWnd::create() {
    auto wnd = engine::make<kqLegionMemberInfoWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The event handlers capture this, so they must be gone before the window is, even if doDestroy
// was not called.
kqLegionMemberInfoWnd::~kqLegionMemberInfoWnd() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqLegionMemberInfoWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kTagPanel) : nullptr;
    // A missing panel makes init fail, and create then returns null.
    if (!panel) return false;
    m_headFrame = child<engine::Sprite>(panel, kTagHeadFrame);
    m_head = child<engine::Sprite>(panel, kTagHead);
    m_lbName = child<engine::Label>(panel, kTagName);
    m_lbLevel = child<engine::Label>(panel, kTagLevel);
    m_fightValue = looks::digitsInPlace(child<engine::Label>(panel, kTagFightValue), kFightValueScale);
    m_lbPresence = child<engine::Label>(panel, kTagPresence);
    m_office = child<engine::Sprite>(panel, kTagOffice);
    m_lbContribution = child<engine::Label>(panel, kTagContribution);
    // A place that yields no card is skipped, so m_heroCards can be shorter than kCards and an
    // index in it need not match the place's tag.
    for (int i = 0; i < kCards; ++i)
        if (engine::RefPtr<kqArenaHeroItem> card = kqArenaHeroItem::createInPlace(panel->getChildByTag(kTagCardFirst + i), kCardScale))
            m_heroCards.push_back(card);
    m_btnManage = child<engine::ControlButton>(panel, kTagManage);
    m_btnFight = child<engine::ControlButton>(panel, kTagFight);
    m_btnAddFriend = child<engine::ControlButton>(panel, kTagAddFriend);
    m_btnConfirm = child<engine::ControlButton>(panel, kTagConfirm);
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    // Taken before arrangeButtons can move the buttons, as these are the layout positions it later
    // restores and calculates from.
    if (m_btnFight) m_fightAt = m_btnFight->getPosition();
    if (m_btnAddFriend) m_friendAt = m_btnAddFriend->getPosition();
    onClick(m_btnManage, [this] { onManage(); });
    onClick(m_btnFight, [this] { onFight(); });
    onClick(m_btnAddFriend, [this] { onAddfriend(); });
    for (engine::ControlButton* closing : {m_btnConfirm, m_btnClose})
        onClick(closing, [this] {
            // hide may drop the last other reference to the window; hold keeps it alive until the
            // handler has returned.
            engine::RefPtr<kqLegionMemberInfoWnd> hold(this);
            hide();
        });
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), panel, m_btnClose);
    for (engine::Label* label : {m_lbName, m_lbLevel, m_lbPresence, m_lbContribution}) ui::setTTFStroke(label);
    useBackground();
    if (g_GameEventMgr)
        for (const char* name : kEvents)
            g_GameEventMgr->registerEvent(this, [this] {
                // The handler does not look at which member the event concerns, so a change to
                // another member closes the window as well.
                engine::RefPtr<kqLegionMemberInfoWnd> hold(this);
                hide();
            }, name);
    return true;
}

// Works from the stored layout positions, never from where the two buttons stand now, so repeated
// calls do not make them drift.
void kqLegionMemberInfoWnd::arrangeButtons(bool manageShown) {
    if (!m_btnFight || !m_btnAddFriend) return;
    if (manageShown) {
        m_btnFight->setPosition(m_fightAt);
        m_btnAddFriend->setPosition(m_friendAt);
        return;
    }
    // The two share the row's middle where the manage button would stand first.
    const float manageX = m_btnManage ? m_btnManage->getPosition().x : m_fightAt.x;
    // With manage at x 100 and add-friend at 300 the gap is 100, so fight goes to 150 and
    // add-friend to 250: the pair is centred on the same span with half a gap free at each end.
    const float gap = (m_friendAt.x - manageX) / 2;
    m_btnFight->setPosition({manageX + gap / 2, m_fightAt.y});
    m_btnAddFriend->setPosition({m_friendAt.x - gap / 2, m_friendAt.y});
}

// Can be called again for another player: the button choice, the stored records and the cards are
// all set anew from the given record.
void kqLegionMemberInfoWnd::refresh(const Json& arenaPlayerInfo) {
    m_arenaPlayerInfo = arenaPlayerInfo;
    // The cards may still show the previous player's heroes, so they are hidden before
    // showBattleHeroes gets the new list at the end.
    for (auto& card : m_heroCards) card->setVisible(false);
    const Json& base = kqRecord::at(arenaPlayerInfo, "ArenaBaseInfo");
    const long long id = kqRecord::id(base, "PlayerId");
    const bool mayManage = kqLegionHelper::isShowManageBtn(id);
    // Without game data no record counts as the player's own, so the fight and add-friend buttons
    // show and the confirm button does not.
    const bool own = g_GameData && id == kqRecord::id(kqRecord::at(*g_GameData, "BaseInfo"), "PlayerId");
    setShown(m_btnManage, mayManage && !own);
    setShown(m_btnFight, !own);
    setShown(m_btnAddFriend, !own);
    setShown(m_btnConfirm, own);
    // mayManage is enough here although the manage button also depends on own: for the player's
    // own record the two buttons being placed are hidden anyway.
    arrangeButtons(mayManage);

    kqLegionHandler* legion = g_Self ? g_Self->kLegionHandler.get() : nullptr;
    const Json* member = legion ? legion->getMemberInfo(id) : nullptr;
    // A copy rather than the handler's pointer, so onManage does not depend on that entry still
    // existing. Without an entry it becomes null, which onManage passes on as a null pointer.
    m_member = member ? *member : Json();
    if (member) {
        setText(m_lbContribution, looks::text(kqRecord::at(*member, "Contribution")));
        const std::string badge = kqLegionHelper::getOfficePicPath(kqRecord::intNumber(*member, "LegionOffice"));
        // An office without a picture path leaves the sprite's texture unchanged.
        if (m_office && !badge.empty()) m_office->setTexture(badge);
        setText(m_lbPresence, kqLegionHelper::presenceText(kqRecord::at(*member, "OnLineState")));
    }
    setText(m_lbName, looks::text(kqRecord::at(base, "RoleName")));
    setText(m_lbLevel, looks::text(kqRecord::at(base, "Level")));
    if (m_fightValue) m_fightValue->setString(looks::wholeNumber(kqRecord::number(base, "FightValue")));
    kqUIEffect::refreshHeadFrameIcon(kqRecord::intNumber(base, "HeadIconId"), m_headFrame, m_head);
    kqArenaHeroItem::showBattleHeroes(m_heroCards, kqRecord::at(arenaPlayerInfo, {"FormationHeroInfo", "HeroList"}), kCardScale);
}

void kqLegionMemberInfoWnd::onManage() {
    // The local copy stays valid even if opening the next window releases this one. The callback
    // borrows it by reference, so it has to run before onManage returns.
    const Json member = m_member;
    looks::openOver(*this, kqWnd::LegionMemberManage,
                    [&member](kqWndStack& stack) { kqWnd::showLegionMemberManageWnd(stack, member.is_object() ? &member : nullptr); });
}

void kqLegionMemberInfoWnd::onAddfriend() {
    // Nothing is sent until a refresh has stored a player record. The window stays open after the
    // request.
    if (!m_arenaPlayerInfo.is_object()) return;
    kqNetMsgFriend::FriendsApply_Req(kqRecord::id(kqRecord::at(m_arenaPlayerInfo, "ArenaBaseInfo"), "PlayerId"));
}

void kqLegionMemberInfoWnd::onFight() {
    if (!m_arenaPlayerInfo.is_object()) return;
    // The window is hidden before the line-up screen is shown, yet m_arenaPlayerInfo is still read
    // after that, so the window must be kept alive to the end of the method.
    engine::RefPtr<kqLegionMemberInfoWnd> hold(this);
    hide();
    kqScreens::show(kqShowEmbattleLegiond{m_arenaPlayerInfo});
}

// Registration happens only in init, so from here on neither event can close this window.
void kqLegionMemberInfoWnd::doDestroy() {
    if (g_GameEventMgr)
        for (const char* name : kEvents) g_GameEventMgr->unregisterEvent(this, name);
}

namespace kqWnd {

// Both member windows are entered here with the table's default options, although
// kqLegionMemberManage is declared in a header of its own.
void registerLegionMemberWnds(kqWndTable& table) {
    table.add({
        {LegionMemberInfo, "kqLegionMemberInfoWnd", kqMadeBy<kqLegionMemberInfoWnd>, {}},
        {LegionMemberManage, "kqLegionMemberManage", kqMadeBy<kqLegionMemberManage>, {}},
    });
}

void showLegionMemberInfoWnd(kqWndStack& stack, const nlohmann::ordered_json& arenaPlayerInfo) {
    // Keeps the stack's holder alive while the window opens; keep does the same for the window
    // during refresh. If openWnd gives null, nothing is drawn.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionMemberInfoWnd>(LegionMemberInfo)) {
        engine::RefPtr<kqLegionMemberInfoWnd> keep(wnd);
        keep->refresh(arenaPlayerInfo);
    }
}

// member may be null, as onManage passes it when the legion has no entry for the player; it goes
// to refresh unchanged.
void showLegionMemberManageWnd(kqWndStack& stack, const nlohmann::ordered_json* member) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionMemberManage>(LegionMemberManage)) {
        engine::RefPtr<kqLegionMemberManage> keep(wnd);
        keep->refresh(member);
    }
}

}  // namespace kqWnd
