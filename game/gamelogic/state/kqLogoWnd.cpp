/*
 * Builds the logo window, starts its timeline and answers polls for its end by reading the tagged
 * node's scale, so no timer is kept.
 */
#include "game/gamelogic/state/kqLogoWnd.hpp"

#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/GlobalVars.hpp"

engine::RefPtr<kqLogoWnd> kqLogoWnd::create() {
    auto wnd = engine::make<kqLogoWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}

void kqLogoWnd::init() {
    LayoutLoadResult layout = LayoutLoader("logo", engine::LayoutReader::create().get(), false, "");
    if (!layout) return;
    m_layerAlpha = layout.root->getChildByTag(1);
    if (m_layerAlpha) m_layerAlpha->setCascadeOpacityEnabled(true);
    m_animMgr = layout.reader->getAnimationManager();
    addChild(layout.root.get());
    if (m_animMgr) m_animMgr->runAnimationsForSequenceNamed("Default Timeline");
}

bool kqLogoWnd::isFadeOver() const {
    // Also null when the layout loads without a child tagged 1; the window then counts as over.
    if (!m_layerAlpha) return true;
    return m_layerAlpha->getScaleX() < 1;
}
