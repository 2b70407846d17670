/*
 * Shows one player's details and formation, with buttons to fight, chat or open a further window.
 * refresh() takes a record and looks the player up by id in the friend handler: the labels come
 * mostly from that entry, while the power and the heroes come from the record itself. It stores
 * copies of both and the id, which the button handlers use later, so refresh() has to run before
 * the buttons have anything to work on. The fight and further-window handlers hide this window
 * before they open the next.
 */
#include "game/gamelogic/friend/kqFriendInfoWnd.hpp"

#include <algorithm>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamecore/social/kqSocialScreens.hpp"
#include "game/gamelogic/friend/kqFriendWnds.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setText;
using Json = nlohmann::ordered_json;

namespace {
constexpr int kStrOnline = 400442, kStrInfoNoChat = 400412;

std::string infoText(const Json& record, const char* key) {
    const Json& v = kqRecord::at(record, key);
    // Anything but a string gives an empty text; get() on another JSON type would throw.
    return v.is_string() ? v.get<std::string>() : std::string();
}

std::string infoWhole(const Json& record, const char* key) {
    // Goes through long long, so a figure above 2147483647 still fits.
    return std::to_string(kqUtil::wholeNumber<long long>(kqRecord::number(record, key)));
}
}  // namespace

engine::RefPtr<kqFriendInfoWnd> kqFriendInfoWnd::create() {
    auto wnd = engine::make<kqFriendInfoWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqFriendInfoWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kTagPanel) : nullptr;
    // The panel is required as well as the root, because every lookup below starts from it.
    if (!panel) return false;
    m_headFrame = child<engine::Sprite>(panel, kTagHeadFrame);
    m_head = child<engine::Sprite>(panel, kTagHead);
    m_lbName = child<engine::Label>(panel, kTagName);
    m_lbLevel = child<engine::Label>(panel, kTagLevel);
    m_lbPower = child<engine::Label>(panel, kTagPower);
    m_lbVip = child<engine::Label>(panel, kTagVip);
    m_lbLegion = child<engine::Label>(panel, kTagLegion);
    m_lbLastLogin = child<engine::Label>(panel, kTagLastLogin);
    for (int i = 0; i < kCards; ++i)
        if (engine::RefPtr<kqArenaHeroItem> card =
                kqArenaHeroItem::createInPlace(panel->getChildByTag(kTagCardFirst + i), kCardScale))
            m_heroCards.push_back(card);
    m_btnFight = child<engine::ControlButton>(panel, kTagFight);
    m_btnChat = child<engine::ControlButton>(panel, kTagChat);
    m_btnJiaohu = child<engine::ControlButton>(panel, kTagJiaohu);
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    onClick(m_btnFight, [this] { onFight(); });
    onClick(m_btnChat, [this] { onChat(); });
    onClick(m_btnJiaohu, [this] { onJiaohu(); });
    onClick(m_btnClose, [this] {
        engine::RefPtr<kqFriendInfoWnd> hold(this);
        hide();
    });
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), panel, m_btnClose);
    for (engine::Label* label : {m_lbName, m_lbLevel, m_lbPower, m_lbVip, m_lbLegion, m_lbLastLogin})
        ui::setTTFStroke(label);
    useBackground(false, false);
    return true;
}

void kqFriendInfoWnd::refresh(const Json& record) {
    // A copy, since onFight() hands the record on long after the caller's reference may have
    // ended.
    m_playerInfo = record;
    const Json& base = kqRecord::at(record, "ArenaBaseInfo");
    // Without a numeric id the player becomes -1, which also replaces the id of an earlier
    // refresh.
    m_playerId = kqRecord::hasNumber(base, "PlayerId") ? kqRecord::id(base, "PlayerId") : -1;
    const kqFriendHandler* h = g_Self ? g_Self->kFriendHandler.get() : nullptr;
    const Json* player = h ? h->getPlayerInfoByPlayerid(Json(m_playerId)) : nullptr;
    // For a player the handler does not know, the labels and the head are left untouched; the
    // cards below are refilled in either case.
    if (player) {
        m_playerBaseInfo = *player;
        setText(m_lbName, infoText(*player, "RoleName"));
        setText(m_lbLevel, infoWhole(*player, "Level"));
        setText(m_lbPower, infoWhole(base, "FightValue"));
        setText(m_lbVip, infoWhole(*player, "VipLevel"));
        kqUIEffect::refreshHeadFrameIcon(kqRecord::intNumber(*player, "HeadIconId"), m_headFrame, m_head);
        setText(m_lbLegion, infoText(*player, "LegionName"));
        // Falls back to 0 when there is no season handler.
        const double now = g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0;
        setText(m_lbLastLogin,
                kqRecord::intNumber(*player, "Online") == 1
                    ? getStringTable(kStrOnline)
                    : kqUtil::getPassTimeShort(std::max(now - kqRecord::number(*player, "LastUpdateTm") - TIME_DELT, 0.0)));
    }
    // All cards are hidden first, so a formation of three after one of five does not leave two old
    // heroes on view.
    for (auto& card : m_heroCards) card->setVisible(false);
    const Json& heroes = kqRecord::at(record, {"FormationHeroInfo", "HeroList"});
    if (heroes.is_array())
        for (size_t i = 0; i < heroes.size() && i < m_heroCards.size(); ++i) {
            // Points into the caller's record and not into the copy in m_playerInfo.
            m_heroCards[i]->refresh(&heroes[i]);
            // Applied again after refresh(), so that the card ends at this size whatever refresh()
            // did to it.
            m_heroCards[i]->setScale(kCardScale);
            m_heroCards[i]->setVisible(true);
        }
}

void kqFriendInfoWnd::onFight() {
    // Before the first refresh() there is no record to fight with, and the window stays open.
    if (!m_playerInfo.is_object()) return;
    // Needed because m_playerInfo is read after hide(), which may drop the last other reference to
    // the window.
    engine::RefPtr<kqFriendInfoWnd> hold(this);
    hide();
    kqScreens::show(kqShowEmbattleFriend{m_playerInfo});
}

void kqFriendInfoWnd::onChat() {
    // The chat button just shows a notice; the window stays open and no chat is started.
    if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrInfoNoChat));
}

void kqFriendInfoWnd::onJiaohu() {
    engine::RefPtr<kqFriendInfoWnd> hold(this);
    hide();
    // Copied to a local, so the callback does not depend on this window, which is already hidden
    // by then.
    const long long id = m_playerId;
    onWndStack([id](kqWndStack& stack) { kqWnd::showFriendJiaohuWnd(stack, id); });
}
