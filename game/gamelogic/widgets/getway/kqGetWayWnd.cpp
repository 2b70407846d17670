/*
 * Loads the window's layout, wires the close button and the touch test around the frame, and
 * passes refreshes on to the detail panel. initLayout takes the layout's name so that a derived
 * window can load its own, and it must succeed before a refresh, which uses the panel untested.
 */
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
    // The local layout result holds the root until addChild below takes it over.
    m_layoutRoot = layout.root.get();
    m_layerTouchTest = m_layoutRoot->getChildByTag(kFrameTag);
    if (!m_layerTouchTest) return false;
    m_btnClose = dynamic_cast<engine::ControlButton*>(m_layerTouchTest->getChildByTag(kCloseTag));
    m_wayDetail = kqGetWay_Sub::create(m_layerTouchTest->getChildByTag(kPanelTag));
    if (!m_wayDetail) return false;
    if (m_btnClose)
        m_btnClose->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                             [this](engine::Control*, engine::ControlEvent) {
                                 // Hiding may release the last other reference, so the window is
                                 // held until hide returns.
                                 engine::RefPtr<kqBaseWnd> keep(this);
                                 hide();
                             });
    bindTouchTest(dynamic_cast<engine::ControlButton*>(m_layoutRoot->getChildByTag(kTouchTestTag)), m_layerTouchTest,
                  m_btnClose);
    addChild(m_layoutRoot);
    return true;
}

void kqGetWayWnd::onTouchTest() {
    // A window made invisible by a hiding jump must not react to touches meant for the source
    // above it.
    if (!isVisible()) return;
    kqBaseWnd::onTouchTest();
}

void kqGetWayWnd::refreshEquipWay(int id) {
    m_templateId = id;
    m_wayDetail->refreshEquipWay(id);
}

void kqGetWayWnd::refreshHeroWay(int id) {
    m_templateId = id;
    m_wayDetail->refreshHeroWay(id);
}
