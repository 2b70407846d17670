#include "game/gamelogic/city/kqMainWnd.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Skeleton.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/city/kqCityNotices.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqNetMsgOnlineAward.hpp"
#include "game/gamelogic/ui/kqTimeLabel.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {

constexpr float kOnlineGlowScale = 0.9f;
constexpr const char* kOnlineGlowSequence = "animation";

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

void kqMainWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (layout) {
        uiLayer = layout.root;
        layOnline = uiLayer->getChildByName("layOnline");
        if (layOnline) {
            btnOnline = dynamic_cast<engine::ControlButton*>(layOnline->getChildByName("btnOnline"));
            lbCountDown = dynamic_cast<engine::Label*>(layOnline->getChildByName("lbCountDown"));
        }
    }
    if (btnOnline)
        btnOnline->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                              [this](engine::Control*, engine::ControlEvent) { onOnline(); });
    if (lbCountDown) {
        ui::setTTFStroke(lbCountDown);
        timeLabelHelper = kqTimeLabel::create(lbCountDown, "", std::string(), true);
    }
    if (uiLayer) addChild(uiLayer.get());

    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { startTime(); }, kqGameEvent::Event_OnlineAward_Ack);
    startTime();
    kqWnd::watchCityNotices(this);
}

void kqMainWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_OnlineAward_Ack);
    kqWnd::unwatchCityNotices(this);
    timeLabelHelper.reset();
}

void kqMainWnd::onFrameUpdate(double dt) {
    (void)dt;
    if (!isShow()) return;
    setfxOnline(timeLabelHelper && timeLabelHelper->countdown == 0);
}

// ---- The window stack ------------------------------------------------------------------------

void kqMainWnd::onDark(bool showHead, bool showRes) {
    (void)showHead;
    (void)showRes;
    if (btnOnline) btnOnline->setVisible(false);
    if (lbCountDown) lbCountDown->setVisible(false);
}

void kqMainWnd::onLight() {
    if (btnOnline) btnOnline->setVisible(true);
    if (lbCountDown) lbCountDown->setVisible(true);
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
    const kqCsvRecord* record = g_DataConfig->getOnlineAward(static_cast<int>(kqRecord::number(info, "OnlineIndex")));
    if (!record) return;
    const kqAwardList* awards = record->awards("awardList");
    if (!awards) return;
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    kqWnd::showShowAward(*scene, awardGetListOf(*awards));
}

void kqMainWnd::setfxOnline(bool on) {
    if (on && !fxOnline && btnOnline) {
        // Without the animation's files the button simply does not glow.
        fxOnline = engine::SkeletonAnimation::create(kOnlineGlowSkeleton, kOnlineGlowAtlas);
        if (fxOnline) {
            const engine::Size size = btnOnline->getContentSize();
            fxOnline->setPosition({size.width / 2, size.height / 2});
            fxOnline->setScale(kOnlineGlowScale);
            fxOnline->setAnimation(0, kOnlineGlowSequence, true);
            btnOnline->addChild(fxOnline.get());
        }
    }
    if (fxOnline) fxOnline->setVisible(on);
}
