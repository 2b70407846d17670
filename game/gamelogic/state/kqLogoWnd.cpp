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
    layerAlpha = layout.root->getChildByTag(1);
    if (layerAlpha) layerAlpha->setCascadeOpacityEnabled(true);
    animMgr = layout.reader->getAnimationManager();
    addChild(layout.root.get());
    if (animMgr) animMgr->runAnimationsForSequenceNamed("Default Timeline");
}

bool kqLogoWnd::isFadeOver() const {
    if (!layerAlpha) return true;
    return layerAlpha->getScaleX() < 1;
}
