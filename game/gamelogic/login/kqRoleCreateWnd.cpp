/*
 * Lets a new player choose a role figure and a name, confirms both and sends them to the server.
 * init wires the layout; doShow restores the figures and plays the opening, and the controls
 * appear when that ends. onCreateReq checks the name and asks for confirmation, and a yes keeps
 * the name and role in m_sentName and m_sentRole and posts them. onCreateSuccess writes those two
 * into the local role data, announces the name change and hides the window. m_selectIndex is the
 * current choice, while m_sentName doubles as the mark that a request is waiting.
 */
#include "game/gamelogic/login/kqRoleCreateWnd.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/data/kqRoleTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqTutorial.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/login/kqRoleCreateWnds.hpp"
#include "game/gamelogic/login/kqLoginWndKit.hpp"
#include "game/gamelogic/login/kqNameUtil.hpp"
#include "game/gamelogic/login/kqNetMsgLogin.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"

using kqLoginWndKit::child;
using kqLoginWndKit::onClick;

namespace {

constexpr int kStrRoleCreateNameHint = 400607;  // the box's hint, with the most characters
constexpr int kStrRoleCreateConfirmTitle = 400609;
constexpr int kStrRoleCreateEmptyName = 400693;
constexpr int kStrRoleCreateBadName = 500206;  // the name holds a listed word
constexpr int kStrRoleCreateConfirmBefore = 600186;
constexpr int kStrRoleCreateConfirmAfter = 600187;

// The window the confirmation answers, when it is still there.
kqRoleCreateWnd* openRoleCreateWnd() {
    return kqWndStack::runningWnd<kqRoleCreateWnd>(kqWnd::RoleCreate);
}

}  // namespace

engine::RefPtr<kqRoleCreateWnd> kqRoleCreateWnd::create() {
    auto wnd = engine::make<kqRoleCreateWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Covers an object that goes without doDestroy: the registered callback captures this and must not
// outlive it.
kqRoleCreateWnd::~kqRoleCreateWnd() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqRoleCreateWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "");
    if (!layout) return false;
    m_reader = layout.reader;
    engine::Node* root = layout.root.get();
    addChild(root);

    // Roles count from 1, so entry 0 is a filler that lets a role number index this array and the
    // member arrays directly.
    const int slotTags[Count + 1] = {0, kTagRoleSlot1, kTagRoleSlot2};
    for (int role = 1; role <= Count; ++role) {
        m_avatarSlot[role] = root->getChildByTag(slotTags[role]);
        m_avatarBtn[role] = child<engine::ControlButton>(m_avatarSlot[role], kTagSlotButton);
        onClick(m_avatarBtn[role], [this, role] { btnAvatar(role); });
    }
    // Needs the slots found above, as a role without a slot gets no figure.
    makeItems();

    for (int tag : {kTagLeftArrow, kTagLeftButton, kTagRightArrow, kTagRightButton})
        if (engine::Node* arrow = root->getChildByTag(tag)) arrow->setVisible(false);

    engine::Node* bottom = root->getChildByTag(kTagBottom);
    m_btnBottom = child<engine::ControlButton>(bottom, kTagBottomButton);
    m_btnRandom = child<engine::ControlButton>(bottom, kTagRandom);
    m_btnCreate = child<engine::ControlButton>(bottom, kTagCreate);
    // The panel takes the touches that land on it, so nothing behind it reacts.
    onClick(m_btnBottom, [] {});
    onClick(m_btnRandom, [this] { onRandomNameCall(); });
    onClick(m_btnCreate, [this] { onCreateReq(); });
    if (m_btnCreate) ui::setButtonStroke(m_btnCreate);
    if (engine::Node* slot = child<engine::Node>(bottom, kTagNameSlot)) {
        const std::string hint = kqUtil::formatString(getStringTable(kStrRoleCreateNameHint), {kMaxNameChars});
        m_inputName = kqUtil::createEditBox(slot, hint, kMaxNameChars, kNameBoxBackground, 22, FONT_COLOR_GREEN);
        if (m_inputName) slot->addChild(m_inputName.get());
    }
    const std::pair<engine::Control*, int> priorities[] = {
        {m_btnBottom, kPriorityBottom}, {m_btnRandom, kPriorityRandom}, {m_btnCreate, kPriorityCreate},
        {m_inputName.get(), kPriorityName}};
    for (auto [control, priority] : priorities) {
        if (!control) continue;
        control->setTouchPriority(priority);
        control->setSwallowsTouches(true);
    }

    m_layerDim = root->getChildByTag(kTagDim);
    m_spriteEye = root->getChildByTag(kTagEye);
    for (int i = 0; i < 4; ++i) m_blackCovers[i] = root->getChildByTag(kTagBlackFirst + i);

    setShowCallback([this] { doShow(); });
    setHideCallback([this] { doHide(); });
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { onCreateSuccess(); }, kqGameEvent::Event_FirstRoleInfoSet_Ack);
    return true;
}

void kqRoleCreateWnd::makeItems() {
    for (int role = 1; role <= Count; ++role) {
        // Skipping figures that exist lets both init and doShow call this; after a hide, the ones
        // freeItems removed are made again.
        if (m_avatarItems[role] || !m_avatarSlot[role]) continue;
        m_avatarItems[role] = kqRoleCreateItem::create(role);
        m_avatarItems[role]->setPosition(m_avatarSlot[role]->getContentSize().width / 2, kFigureBaseY);
        m_avatarSlot[role]->addChild(m_avatarItems[role].get());
    }
}

void kqRoleCreateWnd::freeItems() {
    for (int role = 1; role <= Count; ++role) {
        if (!m_avatarItems[role]) continue;
        m_avatarItems[role]->free();
        m_avatarItems[role]->removeFromParentAndCleanup(true);
        m_avatarItems[role].reset();
    }
}

// m_btnBottom is left out, so it goes on taking touches on the panel while the opening plays.
void kqRoleCreateWnd::showControls(bool visible) {
    for (engine::Node* node : {static_cast<engine::Node*>(m_btnRandom), static_cast<engine::Node*>(m_btnCreate),
                               static_cast<engine::Node*>(m_inputName.get())})
        if (node) node->setVisible(visible);
}

void kqRoleCreateWnd::refresh() {
    onSelect(m_selectIndex);
    onRandomName();
}

void kqRoleCreateWnd::doShow() {
    // Shown again after a hide: the figures come back.
    makeItems();
    // Comes after makeItems because a new item has neither tint nor scale until setSelect gives it
    // one.
    onSelect(m_selectIndex);
    if (m_spriteEye) m_spriteEye->setVisible(true);
    for (engine::Node* cover : m_blackCovers)
        if (cover) cover->setVisible(true);
    showControls(false);
    if (m_layerDim) {
        // A fade left over from an earlier show is stopped and the opacity put back before the new
        // one starts.
        m_layerDim->stopAllActions();
        m_layerDim->setVisible(true);
        m_layerDim->setOpacity(kDimOpacity);
        m_layerDim->runAction(engine::FadeOut::create(kDimFadeSeconds).get());
    }
    auto done = engine::CallFunc::create([this] {
        if (m_spriteEye) m_spriteEye->setVisible(false);
        for (engine::Node* cover : m_blackCovers)
            if (cover) cover->setVisible(false);
        if (m_layerDim) m_layerDim->setVisible(false);
        showControls(true);
    });
    // The timer runs on the window, so the controls come even when the layout has no eye. Stopping
    // the old one keeps an interrupted opening from ending this one early.
    stopAllActions();
    if (m_spriteEye) {
        m_spriteEye->stopAllActions();
        // ScaleBy multiplies, so the height goes from 2 to 2.2, 1.54, 2.002 and about 4.2; without
        // this reset the next show would start from the last value.
        m_spriteEye->setScaleY(2);
    }
    // The eye opens in four strokes, 2.8 s in all; the controls come at its end.
    runAction(engine::Sequence::create({engine::DelayTime::create(kOpeningSeconds), done}).get());
    if (m_spriteEye)
        m_spriteEye->runAction(engine::Sequence::create({engine::ScaleBy::create(0.8f, 1, 1.1f),
                                                       engine::ScaleBy::create(1.0f, 1, 0.7f),
                                                       engine::ScaleBy::create(0.5f, 1, 1.3f),
                                                       engine::ScaleBy::create(0.5f, 1, 2.1f)})
                                 .get());
}

void kqRoleCreateWnd::doHide() { freeItems(); }

void kqRoleCreateWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_FirstRoleInfoSet_Ack);
    freeItems();
}

void kqRoleCreateWnd::btnAvatar(int role) {
    if (role < 1 || role > Count) return;
    // A touch on the chosen figure only animates it and keeps the name; choosing the other one
    // replaces whatever is in the name box.
    if (role == m_selectIndex) {
        if (m_avatarItems[role]) m_avatarItems[role]->onTouch();
        return;
    }
    onSelect(role);
    onRandomName();
}

void kqRoleCreateWnd::onSelect(int index) {
    if (index < 1 || index > Count) return;
    m_selectIndex = index;
    if (m_avatarItems[index]) m_avatarItems[index]->setSelect(true);
    // Count + 1 - index is the opposite role: with a Count of 2, choosing 1 greys 2 and choosing 2
    // greys 1.
    if (m_avatarItems[Count + 1 - index]) m_avatarItems[Count + 1 - index]->setSelect(false);
}

void kqRoleCreateWnd::onRandomName() {
    if (m_inputName && g_NameUtil) m_inputName->setText(g_NameUtil->randomName());
}

void kqRoleCreateWnd::onRandomNameCall() {
    onRandomName();
    if (!m_btnRandom) return;
    engine::ControlButton* button = m_btnRandom;
    // RotateTo aims at an absolute angle, so the button goes back to 0 or a later press would
    // start from where the last spin ended. Stopping first also drops a pending swap, so a spin
    // that is interrupted does not raise m_randomCount.
    button->stopAllActions();
    button->setRotation(0);
    auto spin = engine::EaseSineOut::create(engine::RotateTo::create(kSpinSeconds, kSpinDegrees));
    auto swap = engine::CallFunc::create([this] {
        ++m_randomCount;
        const char* image = m_randomCount % 2 == 0 ? kRandomImage1 : kRandomImage2;
        ui::setButtonPic(m_btnRandom, image, image);
    });
    button->runAction(engine::Sequence::create({spin, swap}).get());
}

int kqRoleCreateWnd::headIconOf(int role) {
    const rvRoleRecord* record =
        kqTables::find<kqRoleTable>() ? kqTables::get<kqRoleTable>().getRecord(role) : nullptr;
    // The head icon is the role's avatar id; a missing record or id gives 0.
    return record ? static_cast<int>(record->avatarId.value_or(0)) : 0;
}

void kqRoleCreateWnd::onCreateReq() {
    const std::string name = kqLoginWndKit::trimBlanks(m_inputName ? m_inputName->getText() : "");
    if (name.empty()) return showToast(kStrRoleCreateEmptyName);
    if (g_NameUtil && !g_NameUtil->isValidText(name)) {
        showToast(kStrRoleCreateBadName);
        if (m_inputName) m_inputName->setText("");
        return;
    }
    if (!g_MessageBox) return;
    // A copy, so the request carries the role that was selected at this press.
    const int role = m_selectIndex;
    const std::string text =
        getStringTable(kStrRoleCreateConfirmBefore) + name + getStringTable(kStrRoleCreateConfirmAfter);
    // The lambda holds copies of the name and role and no pointer to the window, which may be
    // closed before the player answers. It looks the window up again and does nothing if it is
    // gone.
    g_MessageBox->showYesNo(getStringTable(kStrRoleCreateConfirmTitle), text, [name, role] {
        kqRoleCreateWnd* wnd = openRoleCreateWnd();
        if (!wnd) return;
        // Set before the request goes out, because onCreateSuccess ignores an event that finds
        // m_sentName empty.
        wnd->m_sentName = name;
        wnd->m_sentRole = role;
        kqNetMsgLogin::FirstRoleInfoSet_Req(name, role, headIconOf(role));
    });
}

void kqRoleCreateWnd::onCreateSuccess() {
    // Only the answer to this window's own request completes the role, with what it carried.
    if (!m_sentName) return;
    engine::RefPtr<kqRoleCreateWnd> hold(this);
    const std::string name = *m_sentName;
    // The name is copied out first; clearing the member then makes a repeated event do nothing.
    m_sentName.reset();
    const int role = m_sentRole;
    if (g_Self) {
        g_Self->setName(name);
        g_Self->setBaseAvatarId(role);
    }
    // Indexing JSON by key throws when the value is neither an object nor null, hence the tests
    // first. AvatarId takes the role number, while HeadIconId takes the avatar id from the role
    // record.
    if (g_GameData && g_GameData->is_object() && g_GameData->contains("BaseInfo")) {
        nlohmann::ordered_json& base = (*g_GameData)["BaseInfo"];
        base["AvatarId"] = role;
        base["HeadIconId"] = headIconOf(role);
    }
    // Sent after the role data is written, so that listeners find the new name there.
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_PlayerNameChange_Ack);
    hide();
    // With the tutorial on, its opening leads on into the city.
    if (!kqTutorial::isPowerOn()) onWndStack([](kqWndStack& stack) { stack.showMain(); });
}
