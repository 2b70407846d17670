/*
 * Loads an animated banner with one text label and, on each popup, shows it, sets the text, starts
 * the timeline and plays a sound.
 */
#include "game/gamelogic/widgets/effect/kqTipEventCompleteWnd.hpp"

#include "engine/Label.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
constexpr int kEventBackgroundTag = 1, kEventLabelTag = 1;
}

engine::RefPtr<kqTipEventCompleteWnd> kqTipEventCompleteWnd::create() {
    auto wnd = engine::make<kqTipEventCompleteWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqTipEventCompleteWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    m_animMgr = m_reader->getAnimationManager();
    m_spriteBg = layout.root->getChildByTag(kEventBackgroundTag);
    // The background and label are optional: without them init still succeeds, and popup skips the
    // text but still shows the window and plays the sound.
    if (m_spriteBg) {
        // The timeline fades the banner; the text fades with it.
        m_spriteBg->setCascadeOpacityEnabled(true);
        m_lbTip = dynamic_cast<engine::Label*>(m_spriteBg->getChildByTag(kEventLabelTag));
    }
    addChild(layout.root.get());
    setLocalZOrder(ZORDER_TOP);
    setMainLayer(true);
    return true;
}

void kqTipEventCompleteWnd::popup(const std::string& text) {
    // Holds the window until popup ends, since show and the calls after it all work on its
    // members.
    engine::RefPtr<kqTipEventCompleteWnd> hold(this);
    kqWndStack* stack = kqWndStack::running();
    // With no running window stack, show is given a null parent, and the text, timeline and sound
    // steps still follow.
    show(stack ? &stack->stackNode() : nullptr);
    if (m_lbTip) m_lbTip->setString(text);
    if (m_animMgr) m_animMgr->runAnimationsForSequenceNamed(kTimeline);
    if (g_Audio) g_Audio->playSound(AudioDefine::UI_BUILDING_UPGRADE_FINISH);
}
