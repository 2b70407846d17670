/*
 * Builds the city's head-up display and keeps its panels and online-award button in step with the
 * game. init takes the layout's parts by name and hands them to helper objects; a part may be
 * missing, so later methods test for null. The online award turns on the count-down in
 * m_timeLabelHelper: startTime sets it from the server's record, onFrameUpdate reads it for the
 * glow, and onOnline reads it to choose between asking and previewing. doDestroy takes back the
 * registrations init made, so the two must change together.
 */
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamecore/activity/kqActivityTables.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Skeleton.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "engine/Log.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/city/kqCityNotices.hpp"
#include "game/gamelogic/city/kqMainMenu.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd_Info.hpp"
#include "game/gamelogic/city/kqMainWnd_Scene.hpp"
#include "game/gamelogic/city/kqMainWnd_Shortcut.hpp"
#include "game/gamelogic/city/kqNetMsgOnlineAward.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/ui/kqTimeLabel.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace {


const kqRecord::Json& onlineAwardInfo() {
    // Gives the returned reference something lasting to point to while there is no game data;
    // readers then simply find no LeftTm.
    static const kqRecord::Json none;
    return g_GameData ? kqRecord::at(*g_GameData, "OnlineAwardInfo") : none;
}

// The online-award record's triples as the award popups take them; a missing member reads as
// nothing of it (no type, no id, no count).
kqAwardGetList awardGetListOf(const kqAwardList& awards) {
    kqAwardGetList list;
    for (const kqAwardEntry& e : awards) {
        // An entry with type 2, number 5 and no value becomes awardType 2, awardId -1, awardNum 5.
        // The id falls back to -1, not 0, so that 0 is not taken for a missing id.
        kqAwardGetEntry entry;
        entry.awardType = static_cast<int>(e.type.value_or(0));
        entry.awardId = static_cast<long long>(e.value.value_or(-1));
        entry.awardNum = static_cast<long long>(e.number.value_or(0));
        list.push_back(entry);
    }
    return list;
}

}  // namespace

void kqWnd::registerCityWnds(kqWndTable& table) {
    table.add({
        {Main, "kqMainWnd", kqMadeBy<kqMainWnd>, {.update = 1, .modal = false}},
    });
}

engine::RefPtr<kqMainWnd> kqMainWnd::create() {
    auto wnd = engine::make<kqMainWnd>();
    wnd->initBase();
    wnd->setMainLayer(true);
    // Runs outside the constructor, with wnd already holding a reference, because init hands this
    // to the event manager and the notice watcher.
    wnd->init();
    return wnd;
}

kqMainWnd::kqMainWnd() = default;
kqMainWnd::~kqMainWnd() = default;

namespace {

// Only a missing child of a real root is logged. A null root returns null quietly, so one absent
// layout does not bring a log line for each part.
engine::Node* partOf(engine::Node* root, const char* name) {
    engine::Node* n = root ? root->getChildByName(name) : nullptr;
    if (!n && root) engine::logLine(std::string("kqMainWnd: the layout main has no ") + name);
    return n;
}

void showPart(engine::Node* n, bool on) {
    if (n) n->setVisible(on);
}

}  // namespace

void kqMainWnd::init() {
    // If the load fails, the parts stay null but init goes on: the menu, the events and the notice
    // poll are still set up.
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (layout) {
        m_uiLayer = layout.root;
        // The parts are plain pointers into the tree that m_uiLayer holds, so they must not be
        // used once that tree is gone.
        m_mapLayer = partOf(m_uiLayer.get(), "mapLayer");
        m_headLayer = partOf(m_uiLayer.get(), "headLayer");
        m_shortcutLayer = partOf(m_uiLayer.get(), "shortcutLayer");
        m_darkLayer = partOf(m_uiLayer.get(), "darkLayer");
        m_popupMenuDummyMain = partOf(m_uiLayer.get(), "popupMenuDummyMain");
        if (m_popupMenuDummyMain) {
            m_mainMenyBg_1 = m_popupMenuDummyMain->getChildByName("mainMenyBg_1");
            m_mainMenyBg_2 = m_popupMenuDummyMain->getChildByName("mainMenyBg_2");
        }
        m_layOnline = partOf(m_uiLayer.get(), "layOnline");
        if (m_layOnline) {
            // A child of another class counts as missing here, and unlike with partOf no line is
            // logged.
            m_btnOnline = dynamic_cast<engine::ControlButton*>(m_layOnline->getChildByName("btnOnline"));
            m_lbCountDown = dynamic_cast<engine::Label*>(m_layOnline->getChildByName("lbCountDown"));
        }
    }
    showPart(m_darkLayer, false);
    if (m_mapLayer) m_mainScene = kqMainWnd_Scene::createMainWndScene(m_mapLayer);
    if (m_uiLayer) m_mainInfo = kqMainWnd_Info::createMainWndInfo(m_uiLayer.get());
    if (m_shortcutLayer) m_mainShortcut = kqMainWnd_Shortcut::createMainWndShortcut(m_shortcutLayer);

    m_mainMenu = kqMainMenu::create();
    if (m_popupMenuDummyMain) m_mainMenu->setDummy(m_uiLayer.get(), m_popupMenuDummyMain);

    if (m_btnOnline)
        m_btnOnline->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                              [this](engine::Control*, engine::ControlEvent) { onOnline(); });
    if (m_lbCountDown) {
        ui::setTTFStroke(m_lbCountDown);
        m_timeLabelHelper = kqTimeLabel::create(m_lbCountDown, "", std::string(), true);
    }
    if (m_uiLayer) addChild(m_uiLayer.get());
    m_moneyPanel = createMoneyPanel({EResIconType::Food, EResIconType::Gold, EResIconType::Tili, EResIconType::Diamond});
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get());
    if (m_uiLayer) addBtnChat(m_uiLayer.get());

    if (g_GameEventMgr) {
        g_GameEventMgr->registerEvent(this, [this] { startTime(); }, kqGameEvent::Event_OnlineAward_Ack);
    }
    // The event comes only with an answer from the server, so the first count-down has to be
    // started by hand from the record already held.
    startTime();
    // The red dots, their events and the notice poll.
    kqWnd::watchCityNotices(this);
}

void kqMainWnd::doDestroy() {
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        // With the pointer null, onDark, onLight and isTouchOnUI pass over the money bar from here
        // on.
        m_moneyPanel = nullptr;
    }
    if (m_mainInfo) m_mainInfo->free();
    if (m_mainScene) m_mainScene->free();
    // The registered handler captures this as a plain pointer; left in place, it would call into a
    // destroyed window.
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_OnlineAward_Ack);
    kqWnd::unwatchCityNotices(this);
    m_timeLabelHelper.reset();
}

void kqMainWnd::onFrameUpdate(double dt) {
    if (m_mainInfo) m_mainInfo->onFrameUpdate(dt);
    if (m_mainMenu) m_mainMenu->onFrameUpdate(dt);
    if (m_mainScene) m_mainScene->onFrameUpdate(dt);
    if (m_mainShortcut) m_mainShortcut->onFrameUpdate();
    updateChatNotify();
    // The helpers and the chat dot are updated even while the window is hidden; only the glow
    // waits until it is shown.
    if (!isShow()) return;
    // The test is for exactly 0: at 12.5 or -1, or with no count-down label, the glow is off.
    setfxOnline(m_timeLabelHelper && m_timeLabelHelper->countdown == 0);
}

// One hit is enough. The map and the dark layer are not tested, so a point over them alone gives
// false.
bool kqMainWnd::isTouchOnUI(float x, float y) const {
    if (m_mainMenu && m_mainMenu->isContained(x, y)) return true;
    if (m_mainInfo && m_mainInfo->isContained(x, y)) return true;
    if (m_mainShortcut && m_mainShortcut->isContained(x, y)) return true;
    if (m_moneyPanel && m_moneyPanel->isInPanel(x, y)) return true;
    if (kqUtil::PointInCtrl(btnChat(), x, y)) return true;
    return kqUtil::PointInCtrl(m_btnOnline, x, y);
}

void kqMainWnd::hideMainMenu() {
    if (m_mainMenu) m_mainMenu->hide();
}

void kqMainWnd::onBuildingLevelup() {
    // With no player object or notify handler yet, the event is dropped, not kept for later.
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshHero();
}

void kqMainWnd::onRefreshBagEquip() {
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshBag();
}

// ---- The window stack ------------------------------------------------------------------------

void kqMainWnd::onDark(bool showHead, bool showRes) {
    showPart(m_headLayer, showHead);
    if (m_moneyPanel) showPart(m_moneyPanel->node().get(), showRes);
    showPart(m_shortcutLayer, false);
    showPart(m_popupMenuDummyMain, false);
    showPart(btnChat(), false);
    // The button and label are hidden one by one because the visibility of m_layOnline belongs to
    // startTime. If LeftTm was -1, onLight may show both again and they still stay unseen inside
    // their hidden layer.
    showPart(m_btnOnline, false);
    showPart(m_lbCountDown, false);
    showPart(m_darkLayer, true);
    if (m_mainMenu) m_mainMenu->hide();
}

void kqMainWnd::onLight() {
    showPart(m_headLayer, true);
    if (m_moneyPanel) showPart(m_moneyPanel->node().get(), true);
    showPart(m_shortcutLayer, true);
    showPart(m_popupMenuDummyMain, true);
    showPart(btnChat(), true);
    showPart(m_btnOnline, true);
    showPart(m_lbCountDown, true);
    showPart(m_darkLayer, false);
}

// ---- The online award ------------------------------------------------------------------------

void kqMainWnd::startTime() {
    const kqRecord::Json& info = onlineAwardInfo();
    if (!kqRecord::hasNumber(info, "LeftTm")) {
        if (m_layOnline) m_layOnline->setVisible(false);
        return;
    }
    const double leftTm = kqRecord::number(info, "LeftTm");
    // Zero counts as shown, because the award is then ready to be taken: 90 and 0 show the layer,
    // -1 hides it.
    if (m_layOnline) m_layOnline->setVisible(leftTm >= 0);
    if (m_timeLabelHelper) m_timeLabelHelper->start(leftTm);
}

void kqMainWnd::onOnline() {
    if (!m_timeLabelHelper) return;
    const double countdown = m_timeLabelHelper->countdown;
    if (countdown == 0) {
        // Nothing changes here on the request; the layer and count-down move on when the answer's
        // event runs startTime.
        kqNetMsgOnlineAward::OnlineAward_Req();
        return;
    }
    const kqRecord::Json& info = onlineAwardInfo();
    // countdown is the running value and LeftTm the one in the record, and both must be above 0:
    // 35 and 90 go on to the preview, while a LeftTm of 0 stops it.
    if (countdown <= 0 || kqRecord::number(info, "LeftTm") <= 0) return;
    if (!g_DataConfig || !g_MainScene) return;
    const kqCsvRecord* record = getOnlineAward(kqUtil::wholeNumber<int>(kqRecord::number(info, "OnlineIndex")));
    if (!record) return;
    const kqAwardList* awards = record->awards("awardList");
    if (!awards) return;
    // Keeps the scene alive while the popup opens, even if g_MainScene is reset meanwhile.
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    kqWnd::showShowAward(*scene, awardGetListOf(*awards));
}

void kqMainWnd::setfxOnline(bool on) { kqMainWnd_Shortcut::setGlow(m_fxOnline, m_btnOnline, on); }

std::optional<engine::Vec2> kqWnd::guideMainMenuPoint(kqWndStack& stack, int index) {
    const kqMainWnd* wnd = stack.getWnd<kqMainWnd>(kqWnd::Main);
    if (!wnd || !wnd->mainMenu() || !wnd->popupMenuDummyMain()) return std::nullopt;
    // The item's position is relative to popupMenuDummyMain, so that node must do the conversion.
    // With the node at world (100, 50), unscaled, an item at (20, 0) gives (120, 50), which RPOS
    // then maps; without g_Layout the world point is returned as it is.
    const engine::Vec2 world = wnd->popupMenuDummyMain()->convertToWorldSpace(wnd->mainMenu()->getMainMenuPos(index));
    return g_Layout ? g_Layout->RPOS(world.x, world.y) : world;
}
