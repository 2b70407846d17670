/*
 * Drives a small popup of actions for one friend. The layout is loaded once in init, after which
 * the caller gives it a player id and a touch point, and the buttons act on the id stored at the
 * moment they are pressed. Until an id has been given the stored value is -1, so it has to be set
 * before the popup is used. Deleting goes through a yes/no question, while the interaction window
 * and the details request start straight away.
 */
#include "game/gamelogic/friend/kqTipFriendTouchPopWnd.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamecore/social/kqNetMsgFriend.hpp"
#include "game/gamecore/social/kqNetMsgRank.hpp"
#include "game/gamelogic/friend/kqFriendWnd.hpp"
#include "game/gamelogic/friend/kqFriendWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using Json = nlohmann::ordered_json;

namespace {
constexpr int kStrDeleteTitle = 400458, kStrDeleteBefore = 400456, kStrDeleteAfter = 400457, kStrNoChat = 400412;
}  // namespace

engine::RefPtr<kqTipFriendTouchPopWnd> kqTipFriendTouchPopWnd::create() {
    auto wnd = engine::make<kqTipFriendTouchPopWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqTipFriendTouchPopWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    // The panel is the one node init insists on: without it init fails and create() returns null.
    m_layer = root ? root->getChildByTag(kTagPanel) : nullptr;
    if (!m_layer) return false;
    m_btnTouch = child<engine::ControlButton>(root, kTagTouch);
    m_btnDel = child<engine::ControlButton>(m_layer, kTagDelete);
    m_btnChat = child<engine::ControlButton>(m_layer, kTagChat);
    m_btnJiaohu = child<engine::ControlButton>(m_layer, kTagJiaohu);
    m_btnDetail = child<engine::ControlButton>(m_layer, kTagDetail);
    // Each button hides the popup before it acts.
    auto hideThen = [this](void (kqTipFriendTouchPopWnd::*what)()) {
        return [this, what] {
            // A member is still called after hide(), so this reference keeps the popup alive until
            // that call returns, even if hiding releases the others.
            engine::RefPtr<kqTipFriendTouchPopWnd> hold(this);
            hide();
            (this->*what)();
        };
    };
    onClick(m_btnDel, hideThen(&kqTipFriendTouchPopWnd::onDelete));
    onClick(m_btnChat, hideThen(&kqTipFriendTouchPopWnd::onChat));
    onClick(m_btnJiaohu, hideThen(&kqTipFriendTouchPopWnd::onJiaohu));
    onClick(m_btnDetail, hideThen(&kqTipFriendTouchPopWnd::onDetail));
    bindTouchTest(m_btnTouch, m_layer, nullptr);
    return true;
}

void kqTipFriendTouchPopWnd::refresh(long long playerId) { m_playerId = playerId; }

void kqTipFriendTouchPopWnd::refreshPos(engine::Vec2 at) {
    engine::Node* parent = m_layer ? m_layer->getParent() : nullptr;
    if (!parent) return;
    // A node's position is given in its parent's space, so the scene point is converted there and
    // not into the panel's own space.
    const engine::Vec2 local = parent->convertToNodeSpace(at);
    // Only the height is taken over: a panel at (200, 50) with a converted point of (320, 410)
    // ends at (200, 410).
    m_layer->setPosition({m_layer->getPosition().x, local.y});
}

void kqTipFriendTouchPopWnd::onDelete() {
    const kqFriendHandler* h = g_Self ? g_Self->kFriendHandler.get() : nullptr;
    // The record is looked up at the time of the press; if the friend is no longer found, no
    // question appears and nothing is sent.
    const Json* player = h ? h->getPlayerInfoByPlayerid(Json(m_playerId)) : nullptr;
    if (!player || !g_MessageBox) return;
    const Json& name = kqRecord::at(*player, "RoleName");
    // The answer comes later, when the popup is hidden and may already stand for another friend,
    // so the callback carries its own copy of the id and not `this`.
    const long long id = m_playerId;
    g_MessageBox->showYesNo(getStringTable(kStrDeleteTitle),
                            getStringTable(kStrDeleteBefore) +
                                kqFriendMarkup::plain(name.is_string() ? name.get<std::string>() : std::string()) +
                                getStringTable(kStrDeleteAfter),
                            [id] { kqNetMsgFriend::FriendDel_Req(id); });
}

void kqTipFriendTouchPopWnd::onChat() {
    if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrNoChat));
}

void kqTipFriendTouchPopWnd::onJiaohu() {
    const long long id = m_playerId;
    onWndStack([id](kqWndStack& stack) { kqWnd::showFriendJiaohuWnd(stack, id); });
}

void kqTipFriendTouchPopWnd::onDetail() { kqNetMsgRank::PlayerArenaInfo_Req(m_playerId, kqNetMsgRank::ArenaInfoAsker::Friend); }
