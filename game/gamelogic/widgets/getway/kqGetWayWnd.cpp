#include "game/gamelogic/widgets/getway/kqGetWayWnd.hpp"

#include "engine/ControlButton.hpp"
#include "game/gamebase/LayoutLoader.hpp"

engine::RefPtr<kqGetWayWnd> kqGetWayWnd::create() {
    auto wnd = engine::make<kqGetWayWnd>();
    wnd->initBase();
    if (!wnd->initLayout(kLayoutName)) return nullptr;
    return wnd;
}

bool kqGetWayWnd::initLayout(const std::string& layoutName) {
    LayoutLoadResult layout = LayoutLoader(layoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    layoutRoot = layout.root.get();
    layerTouchTest = layoutRoot->getChildByTag(kFrameTag);
    if (!layerTouchTest) return false;
    btnClose = dynamic_cast<engine::ControlButton*>(layerTouchTest->getChildByTag(kCloseTag));
    wayDetail = kqGetWay_Sub::create(layerTouchTest->getChildByTag(kPanelTag));
    if (!wayDetail) return false;
    if (btnClose)
        btnClose->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                             [this](engine::Control*, engine::ControlEvent) {
                                 engine::RefPtr<kqBaseWnd> keep(this);
                                 hide();
                             });
    bindTouchTest(dynamic_cast<engine::ControlButton*>(layoutRoot->getChildByTag(kTouchTestTag)), layerTouchTest,
                  btnClose);
    addChild(layoutRoot);
    return true;
}

void kqGetWayWnd::onTouchTest() {
    if (!isVisible()) return;
    kqBaseWnd::onTouchTest();
}

void kqGetWayWnd::refreshEquipWay(int id) {
    templateId = id;
    wayDetail->refreshEquipWay(id);
}

void kqGetWayWnd::refreshHeroWay(int id) {
    templateId = id;
    wayDetail->refreshHeroWay(id);
}
