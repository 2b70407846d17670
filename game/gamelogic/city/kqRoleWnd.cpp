#include "game/gamelogic/city/kqRoleWnd.hpp"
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
constexpr const char* kRefreshEvents[] = {kqGameEvent::Event_PlayerNameChange_Ack,
                                          kqGameEvent::Event_PlayerHeadChange_Ack};

using kqNodeKit::setText;

std::string truncatedGrouped(double value) { return kqGameCore::formatNumber(static_cast<long long>(value)); }

}  // namespace

engine::RefPtr<kqRoleWnd> kqRoleWnd::create() {
    auto wnd = engine::make<kqRoleWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

kqRoleWnd::~kqRoleWnd() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqRoleWnd::init() {
    kqWnd::RoleDialog dialog = kqWnd::loadRoleDialog(*this, kLayout);
    if (!dialog.root) return false;
    m_reader = dialog.reader;
    panel = dialog.panel;
    btnClose = dialog.close;

    spriteFrame = child<engine::Sprite>(panel, kTagFrame);
    spriteHead = child<engine::Sprite>(panel, kTagHead);
    lbName = child<engine::Label>(panel, kTagName);
    lbServer = child<engine::Label>(panel, kTagServer);
    lbLevel = child<engine::Label>(panel, kTagLevel);
    lbExp = child<engine::Label>(panel, kTagExp);
    lbVip = child<engine::Label>(panel, kTagVip);
    lbFight = child<engine::Label>(panel, kTagFight);
    lbPlayerId = child<engine::Label>(panel, kTagPlayerId);
    lbAccount = child<engine::Label>(panel, kTagAccount);
    btnRename = child<engine::ControlButton>(panel, kTagRename);
    btnHeadIcon = child<engine::ControlButton>(panel, kTagHeadIcon);
    btnSetting = child<engine::ControlButton>(panel, kTagSetting);
    btnLogout = child<engine::ControlButton>(panel, kTagLogout);
    for (engine::ControlButton* button : {btnRename, btnHeadIcon, btnSetting, btnLogout})
        if (button) ui::setButtonStroke(button);
    onClick(btnRename, [this] { onRename(); });
    onClick(btnHeadIcon, [this] { onModifyHeadIcon(); });
    onClick(btnSetting, [this] { onSetting(); });
    onClick(btnLogout, [this] { onLogout(); });

    if (g_GameEventMgr)
        for (const char* name : kRefreshEvents) g_GameEventMgr->registerEvent(this, [this] { refresh(); }, name);
    return true;
}

void kqRoleWnd::doDestroy() {
    if (g_GameEventMgr)
        for (const char* name : kRefreshEvents) g_GameEventMgr->unregisterEvent(this, name);
}

void kqRoleWnd::refresh() {
    static const Json none;
    const Json& base = g_GameData ? kqRecord::at(*g_GameData, "BaseInfo") : none;
    const int level = static_cast<int>(kqRecord::number(base, "Level"));
    kqUIEffect::refreshHeadFrameIcon(static_cast<int>(kqRecord::number(base, "HeadIconId")), spriteFrame, spriteHead);
    setText(lbName, g_Self ? g_Self->Name : "");
    const Json* server = g_Login ? g_Login->getCurServer() : nullptr;
    setText(lbServer, server ? kqLoginWndKit::textField(*server, "ServerName") : "");
    setText(lbLevel, std::to_string(level));
    const double expNeed = kqTables::find<kqRoleLevelTable>() ? kqTables::get<kqRoleLevelTable>().getExpNeed(level) : 0;
    setText(lbExp, truncatedGrouped(kqRecord::number(base, "Exp")) + "/" + truncatedGrouped(expNeed));
    setText(lbVip, truncatedGrouped(kqRecord::number(base, "VipLevel")));
    setText(lbFight, truncatedGrouped(g_Self ? g_Self->getFightValue() : 0));
    const Json& playerId = kqRecord::at(base, "PlayerId");
    setText(lbPlayerId, playerId.is_string() ? playerId.get<std::string>() : playerId.is_number() ? playerId.dump() : "");
    setText(lbAccount, g_Login ? g_Login->account() : "");
}

void kqRoleWnd::openChild(void (*opener)(kqWndStack&), kqWndId id) {
    if (!g_MainScene) return;
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    engine::RefPtr<kqRoleWnd> hold(this);
    opener(*scene);
    kqBaseWnd* childWnd = scene->getWnd(id);
    if (!childWnd || !childWnd->isShow()) return;
    setVisibleWithBackGround(false);
    childWnd->setPrevWnd(this);
}

void kqRoleWnd::onRename() { openChild(kqWnd::showNickname, kqWnd::Nickname); }
void kqRoleWnd::onModifyHeadIcon() { openChild(kqWnd::showRoleHeadIcon, kqWnd::RoleHeadIcon); }
void kqRoleWnd::onSetting() { openChild(kqWnd::showSetting, kqWnd::Setting); }

void kqRoleWnd::onLogout() {
    if (!g_MessageBox) return;
    g_MessageBox->showYesNo(getStringTable(kStrLogoutTitle), getStringTable(kStrLogoutText), [] {
        kqNetMsgLogin::Logout_Req();
        // The player leaves at once; the answer finds the login state.
        if (g_GameStateMachine) g_GameStateMachine->setStateImmediate(GameState_Login);
    });
}
