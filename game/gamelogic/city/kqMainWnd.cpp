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

namespace {


const kqRecord::Json& onlineAwardInfo() {
    static const kqRecord::Json none;
    return g_GameData ? kqRecord::at(*g_GameData, "OnlineAwardInfo") : none;
}

// The online-award record's triples as the award popups take them; a missing member reads as
// nothing of it (no type, no id, no count).
kqAwardGetList awardGetListOf(const kqAwardList& awards) {
    kqAwardGetList list;
    for (const kqAwardEntry& e : awards) {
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
    wnd->init();
    return wnd;
}

kqMainWnd::kqMainWnd() = default;
kqMainWnd::~kqMainWnd() = default;

namespace {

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
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (layout) {
        uiLayer = layout.root;
        mapLayer = partOf(uiLayer.get(), "mapLayer");
        headLayer = partOf(uiLayer.get(), "headLayer");
        shortcutLayer = partOf(uiLayer.get(), "shortcutLayer");
        darkLayer = partOf(uiLayer.get(), "darkLayer");
        popupMenuDummyMain = partOf(uiLayer.get(), "popupMenuDummyMain");
        if (popupMenuDummyMain) {
            mainMenyBg_1 = popupMenuDummyMain->getChildByName("mainMenyBg_1");
            mainMenyBg_2 = popupMenuDummyMain->getChildByName("mainMenyBg_2");
        }
        layOnline = partOf(uiLayer.get(), "layOnline");
        if (layOnline) {
            btnOnline = dynamic_cast<engine::ControlButton*>(layOnline->getChildByName("btnOnline"));
            lbCountDown = dynamic_cast<engine::Label*>(layOnline->getChildByName("lbCountDown"));
        }
    }
    showPart(darkLayer, false);
    if (mapLayer) mainScene = kqMainWnd_Scene::createMainWndScene(mapLayer);
    if (uiLayer) mainInfo = kqMainWnd_Info::createMainWndInfo(uiLayer.get());
    if (shortcutLayer) mainShortcut = kqMainWnd_Shortcut::createMainWndShortcut(shortcutLayer);

    mainMenu = kqMainMenu::create();
    if (popupMenuDummyMain) mainMenu->setDummy(uiLayer.get(), popupMenuDummyMain);

    if (btnOnline)
        btnOnline->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                              [this](engine::Control*, engine::ControlEvent) { onOnline(); });
    if (lbCountDown) {
        ui::setTTFStroke(lbCountDown);
        timeLabelHelper = kqTimeLabel::create(lbCountDown, "", std::string(), true);
    }
    if (uiLayer) addChild(uiLayer.get());
    moneyPanel = createMoneyPanel({EResIconType::Food, EResIconType::Gold, EResIconType::Tili, EResIconType::Diamond});
    if (moneyPanel && moneyPanel->node) addChild(moneyPanel->node.get());
    if (uiLayer) addBtnChat(uiLayer.get());

    if (g_GameEventMgr) {
        g_GameEventMgr->registerEvent(this, [this] { startTime(); }, kqGameEvent::Event_OnlineAward_Ack);
    }
    startTime();
    // The red dots, their events and the notice poll.
    kqWnd::watchCityNotices(this);
}

void kqMainWnd::doDestroy() {
    if (moneyPanel) {
        moneyPanel->free();
        if (moneyPanel->node) moneyPanel->node->removeFromParent();
        moneyPanel = nullptr;
    }
    if (mainInfo) mainInfo->free();
    if (mainScene) mainScene->free();
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_OnlineAward_Ack);
    kqWnd::unwatchCityNotices(this);
    timeLabelHelper.reset();
}

void kqMainWnd::onFrameUpdate(double dt) {
    if (mainInfo) mainInfo->onFrameUpdate(dt);
    if (mainMenu) mainMenu->onFrameUpdate(dt);
    if (mainScene) mainScene->onFrameUpdate(dt);
    if (mainShortcut) mainShortcut->onFrameUpdate();
    updateChatNotify();
    if (!isShow()) return;
    setfxOnline(timeLabelHelper && timeLabelHelper->countdown == 0);
}

bool kqMainWnd::isTouchOnUI(float x, float y) const {
    if (mainMenu && mainMenu->isContained(x, y)) return true;
    if (mainInfo && mainInfo->isContained(x, y)) return true;
    if (mainShortcut && mainShortcut->isContained(x, y)) return true;
    if (moneyPanel && moneyPanel->isInPanel(x, y)) return true;
    if (kqUtil::PointInCtrl(btnChat(), x, y)) return true;
    return kqUtil::PointInCtrl(btnOnline, x, y);
}

void kqMainWnd::hideMainMenu() {
    if (mainMenu) mainMenu->hide();
}

void kqMainWnd::onBuildingLevelup() {
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshHero();
}

void kqMainWnd::onRefreshBagEquip() {
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshBag();
}

// ---- The window stack ------------------------------------------------------------------------

void kqMainWnd::onDark(bool showHead, bool showRes) {
    showPart(headLayer, showHead);
    if (moneyPanel) showPart(moneyPanel->node.get(), showRes);
    showPart(shortcutLayer, false);
    showPart(popupMenuDummyMain, false);
    showPart(btnChat(), false);
    showPart(btnOnline, false);
    showPart(lbCountDown, false);
    showPart(darkLayer, true);
    if (mainMenu) mainMenu->hide();
}

void kqMainWnd::onLight() {
    showPart(headLayer, true);
    if (moneyPanel) showPart(moneyPanel->node.get(), true);
    showPart(shortcutLayer, true);
    showPart(popupMenuDummyMain, true);
    showPart(btnChat(), true);
    showPart(btnOnline, true);
    showPart(lbCountDown, true);
    showPart(darkLayer, false);
}

// ---- The online award ------------------------------------------------------------------------

void kqMainWnd::startTime() {
    const kqRecord::Json& info = onlineAwardInfo();
    if (!kqRecord::hasNumber(info, "LeftTm")) {
        if (layOnline) layOnline->setVisible(false);
        return;
    }
    const double leftTm = kqRecord::number(info, "LeftTm");
    if (layOnline) layOnline->setVisible(leftTm >= 0);
    if (timeLabelHelper) timeLabelHelper->start(leftTm);
}

void kqMainWnd::onOnline() {
    if (!timeLabelHelper) return;
    const double countdown = timeLabelHelper->countdown;
    if (countdown == 0) {
        kqNetMsgOnlineAward::OnlineAward_Req();
        return;
    }
    const kqRecord::Json& info = onlineAwardInfo();
    if (countdown <= 0 || kqRecord::number(info, "LeftTm") <= 0) return;
    if (!g_DataConfig || !g_MainScene) return;
    const kqCsvRecord* record = getOnlineAward(static_cast<int>(kqRecord::number(info, "OnlineIndex")));
    if (!record) return;
    const kqAwardList* awards = record->awards("awardList");
    if (!awards) return;
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    kqWnd::showShowAward(*scene, awardGetListOf(*awards));
}

void kqMainWnd::setfxOnline(bool on) { kqMainWnd_Shortcut::setGlow(fxOnline, btnOnline, on); }
