/*
 * Lets the player type or draw a new name, confirm it and send it to the server. init() wires the
 * layout and registers for the server's answer; the change button then leads through onChangeReq()
 * to a yes/no box, and its yes sends the request. Nothing changes locally at that point: the
 * window stays open until the acknowledge event reaches onPlayerNameChangeAck(), which hides it.
 * The registration captures the window, so it has to end before the window does.
 */
#include "game/gamelogic/city/kqNicknameWnd.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"

#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqNetMsgPlayer.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/city/kqRoleWnds.hpp"
#include "game/gamelogic/login/kqLoginWndKit.hpp"
#include "game/gamelogic/login/kqNameUtil.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;

namespace {

constexpr int kStrNicknameNameHint = 400607;
constexpr int kStrNicknameEmptyName = 400608;
constexpr int kStrNicknameConfirmTitle = 400609;
constexpr int kStrNicknameBadName = 500206;
constexpr int kStrNicknameConfirmBefore = 600186;
constexpr int kStrNicknameConfirmAfter = 600187;
constexpr const char* kNameBoxBackground = "image/common/button_transparent.png";

kqNicknameWnd* openNicknameWnd() { return kqWndStack::runningWnd<kqNicknameWnd>(kqWnd::Nickname); }

}  // namespace

engine::RefPtr<kqNicknameWnd> kqNicknameWnd::create() {
    auto wnd = engine::make<kqNicknameWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Drops whatever is still registered for this window, even if doDestroy() was not run before.
kqNicknameWnd::~kqNicknameWnd() { kqGameEventMgr::unregisterAllEvents(this); }

// A missing table, a table that is no object, a missing key and a value that is no number all give
// 0.
int kqNicknameWnd::renameCost() {
    if (!kqTables::json<kqCommonCfg>()) return 0;
    const nlohmann::ordered_json& config = *kqTables::json<kqCommonCfg>();
    // The key is tested before it is read, because operator[] on a const json object requires the
    // key to exist.
    if (!config.is_object() || !config.contains("change_name_diamond")) return 0;
    const nlohmann::ordered_json& cost = config["change_name_diamond"];
    return cost.is_number() ? cost.get<int>() : 0;
}

bool kqNicknameWnd::init() {
    kqWnd::RoleDialog dialog = kqWnd::loadRoleDialog(*this, kLayout);
    if (!dialog.root) return false;
    m_reader = dialog.reader;
    m_panel = dialog.panel;
    m_btnClose = dialog.close;

    if (engine::Node* slot = child<engine::Node>(m_panel, kTagNameSlot)) {
        // The same limit of 12 goes into the hint text and into the box, so the two cannot
        // disagree.
        const std::string hint = kqUtil::formatString(getStringTable(kStrNicknameNameHint), {kMaxNameChars});
        m_editName = kqUtil::createEditBox(slot, hint, kMaxNameChars, kNameBoxBackground, 22, FONT_COLOR_GREEN);
        if (m_editName) slot->addChild(m_editName.get());
    }
    m_btnRandom = child<engine::ControlButton>(m_panel, kTagRandom);
    ui::setButtonPic(m_btnRandom, m_randomImage, m_randomImage);
    onClick(m_btnRandom, [this] { onRandom(); });
    if (auto* diamond = child<engine::Sprite>(m_panel, kTagDiamond)) diamond->setTexture(std::string(kDiamondImage));
    m_lbCost = child<engine::Label>(m_panel, kTagCost);
    if (m_lbCost) m_lbCost->setString(std::to_string(renameCost()));
    m_btnChange = child<engine::ControlButton>(m_panel, kTagChange);
    if (m_btnChange) ui::setButtonStroke(m_btnChange);
    onClick(m_btnChange, [this] { onChangeReq(); });

    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { onPlayerNameChangeAck(); },
                                      kqGameEvent::Event_PlayerNameChange_Ack);
    refresh();
    return true;
}

void kqNicknameWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_PlayerNameChange_Ack);
}

void kqNicknameWnd::refresh() {
    if (m_editName) m_editName->setText(g_Self ? g_Self->name() : "");
}

void kqNicknameWnd::onRandom() {
    if (m_editName && g_NameUtil) m_editName->setText(g_NameUtil->randomName());
    // Compares the texts, not the pointers. The window starts with random2.png, so the first press
    // shows random1.png and the second random2.png again.
    m_randomImage = std::strcmp(m_randomImage, kRandomImageFirst) == 0 ? kRandomImageSecond : kRandomImageFirst;
    ui::setButtonPic(m_btnRandom, m_randomImage, m_randomImage);
}

void kqNicknameWnd::onChangeReq() {
    // The trimmed name is the one tested, quoted in the question and sent.
    const std::string name = kqLoginWndKit::trimBlanks(m_editName ? m_editName->getText() : "");
    if (name.empty()) return showToast(kStrNicknameEmptyName);
    if (!g_MessageBox) return;
    const std::string text =
        getStringTable(kStrNicknameConfirmBefore) + name + getStringTable(kStrNicknameConfirmAfter);
    // Captures the name by value and not the window, which may be gone when the player answers.
    // Later typing in the box does not alter the name that is sent.
    g_MessageBox->showYesNo(getStringTable(kStrNicknameConfirmTitle), text, [name] {
        if (g_NameUtil && !g_NameUtil->isValidText(name)) {
            showToast(kStrNicknameBadName);
            // The window is looked up again here for the same reason, and null simply means there
            // is no box to empty.
            if (kqNicknameWnd* wnd = openNicknameWnd(); wnd && wnd->m_editName) wnd->m_editName->setText("");
            return;
        }
        kqNetMsgPlayer::PlayerNameChange_Req(name);
    });
}

void kqNicknameWnd::onPlayerNameChangeAck() {
    // An answer that arrives after the player closed the window changes nothing.
    if (!isShow()) return;
    // Keeps the window alive until hide() has returned, should hiding release the last other
    // reference.
    engine::RefPtr<kqNicknameWnd> hold(this);
    hide();
}
