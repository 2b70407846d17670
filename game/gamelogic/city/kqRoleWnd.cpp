/*
 * Loads the role window's layout, finds its parts by tag, fills the labels from the player's
 * record and the login data, and answers the five buttons. The name and head-icon answers are tied
 * to refresh(), so a change made in a child window reaches the labels as an event, not through a
 * call from the child. The three child windows share openChild(), which opens one through the main
 * scene, hides this window and leaves itself as the window to go back to. Event registrations are
 * keyed by the window's address and must end before it does.
 */
#include "game/gamelogic/city/kqRoleWnd.hpp"
#include "game/gamelogic/wnd/kqActivityOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqRoleTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqRoleWnds.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginWndKit.hpp"
#include "game/gamelogic/login/kqNetMsgLogin.hpp"
#include "game/gamelogic/state/kqGameState.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqGameCore.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrLogoutText = 400610;
constexpr int kStrLogoutTitle = 400611;
// init() registers each of these and doDestroy() unregisters each; both loop over this one list,
// so a new event is added here only.
constexpr const char* kRefreshEvents[] = {kqGameEvent::Event_PlayerNameChange_Ack,
                                          kqGameEvent::Event_PlayerHeadChange_Ack};

using kqNodeKit::setText;

// The cast drops the fraction before the digits are formatted: 1234.9 is formatted as 1234, not
// 1235.
std::string truncatedGrouped(double value) { return kqGameCore::formatNumber(static_cast<long long>(value)); }

}  // namespace

// Gives null when the layout cannot be read; the half-made window is then released by its RefPtr.
engine::RefPtr<kqRoleWnd> kqRoleWnd::create() {
    auto wnd = engine::make<kqRoleWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The event callbacks capture a bare `this`, so none may outlive the window; this also covers one
// released without doDestroy().
kqRoleWnd::~kqRoleWnd() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqRoleWnd::init() {
    kqWnd::RoleDialog dialog = kqWnd::loadRoleDialog(*this, kLayout);
    if (!dialog.root) return false;
    m_reader = dialog.reader;
    m_panel = dialog.panel;
    m_btnClose = dialog.close;

    m_spriteFrame = child<engine::Sprite>(m_panel, kTagFrame);
    m_spriteHead = child<engine::Sprite>(m_panel, kTagHead);
    m_lbName = child<engine::Label>(m_panel, kTagName);
    m_lbServer = child<engine::Label>(m_panel, kTagServer);
    m_lbLevel = child<engine::Label>(m_panel, kTagLevel);
    m_lbExp = child<engine::Label>(m_panel, kTagExp);
    m_lbVip = child<engine::Label>(m_panel, kTagVip);
    m_lbFight = child<engine::Label>(m_panel, kTagFight);
    m_lbPlayerId = child<engine::Label>(m_panel, kTagPlayerId);
    m_lbAccount = child<engine::Label>(m_panel, kTagAccount);
    m_btnRename = child<engine::ControlButton>(m_panel, kTagRename);
    m_btnHeadIcon = child<engine::ControlButton>(m_panel, kTagHeadIcon);
    m_btnSetting = child<engine::ControlButton>(m_panel, kTagSetting);
    m_btnLogout = child<engine::ControlButton>(m_panel, kTagLogout);
    m_btnExchange = child<engine::ControlButton>(m_panel, kTagExchange);
    for (engine::ControlButton* button : {m_btnRename, m_btnHeadIcon, m_btnSetting, m_btnLogout, m_btnExchange})
        if (button) ui::setButtonStroke(button);
    onClick(m_btnRename, [this] { onRename(); });
    onClick(m_btnHeadIcon, [this] { onModifyHeadIcon(); });
    onClick(m_btnSetting, [this] { onSetting(); });
    onClick(m_btnLogout, [this] { onLogout(); });
    onClick(m_btnExchange, [this] { onExchange(); });

    // `this` is passed as the owner, the key by which doDestroy() and the destructor find the
    // registrations again.
    if (g_GameEventMgr)
        for (const char* name : kRefreshEvents) g_GameEventMgr->registerEvent(this, [this] { refresh(); }, name);
    return true;
}

void kqRoleWnd::doDestroy() {
    if (g_GameEventMgr)
        for (const char* name : kRefreshEvents) g_GameEventMgr->unregisterEvent(this, name);
}

void kqRoleWnd::refresh() {
    // `base` is a reference, so the empty record it falls back to is static and outlives the
    // expression that picks it.
    static const Json none;
    const Json& base = g_GameData ? kqRecord::at(*g_GameData, "BaseInfo") : none;
    const int level = kqUtil::wholeNumber<int>(kqRecord::number(base, "Level"));
    kqUIEffect::refreshHeadFrameIcon(kqUtil::wholeNumber<int>(kqRecord::number(base, "HeadIconId")), m_spriteFrame, m_spriteHead);
    setText(m_lbName, g_Self ? g_Self->name() : "");
    const Json* server = g_Login ? g_Login->getCurServer() : nullptr;
    setText(m_lbServer, server ? kqLoginWndKit::textField(*server, "ServerName") : "");
    setText(m_lbLevel, std::to_string(level));
    // The need is looked up for the current level; before the level table is loaded it counts as
    // 0, and only the part after the slash is affected.
    const double expNeed = kqTables::find<kqRoleLevelTable>() ? kqTables::get<kqRoleLevelTable>().getExpNeed(level) : 0;
    setText(m_lbExp, truncatedGrouped(kqRecord::number(base, "Exp")) + "/" + truncatedGrouped(expNeed));
    setText(m_lbVip, truncatedGrouped(kqRecord::number(base, "VipLevel")));
    setText(m_lbFight, truncatedGrouped(g_Self ? g_Self->getFightValue() : 0));
    const Json& playerId = kqRecord::at(base, "PlayerId");
    // The id may be stored as text or as a number. dump() turns the number 10023 into "10023", but
    // would leave quotes around a string, so a string is read directly; anything else shows as
    // empty.
    setText(m_lbPlayerId, playerId.is_string() ? playerId.get<std::string>() : playerId.is_number() ? playerId.dump() : "");
    setText(m_lbAccount, g_Login ? g_Login->account() : "");
}

void kqRoleWnd::openChild(void (*opener)(kqWndStack&), kqWndId id) {
    if (!g_MainScene) return;
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    // Opening the child runs code that may drop other references to this window, which is still
    // used below.
    engine::RefPtr<kqRoleWnd> hold(this);
    opener(*scene);
    kqBaseWnd* childWnd = scene->getWnd(id);
    // When the child did not open, this window stays on screen, so the player is not left without
    // either.
    if (!childWnd || !childWnd->isShow()) return;
    setVisibleWithBackGround(false);
    childWnd->setPrevWnd(this);
}

void kqRoleWnd::onRename() { openChild(kqWnd::showNickname, kqWnd::Nickname); }
void kqRoleWnd::onModifyHeadIcon() { openChild(kqWnd::showRoleHeadIcon, kqWnd::RoleHeadIcon); }
void kqRoleWnd::onSetting() { openChild(kqWnd::showSetting, kqWnd::Setting); }

void kqRoleWnd::onExchange() {
    // Keeps the window alive through hide() and the opening that follows.
    engine::RefPtr<kqRoleWnd> hold(this);
    hide();
    onWndStack([](kqWndStack& stack) { kqWnd::showActivityExchange(stack); });
}

void kqRoleWnd::onLogout() {
    if (!g_MessageBox) return;
    // The answer callback captures nothing, so it stays valid even if the role window is gone when
    // the player answers.
    g_MessageBox->showYesNo(getStringTable(kStrLogoutTitle), getStringTable(kStrLogoutText), [] {
        kqNetMsgLogin::Logout_Req();
        // The player leaves at once; the answer finds the login state.
        if (g_GameStateMachine) g_GameStateMachine->setStateImmediate(GameState_Login);
    });
}
