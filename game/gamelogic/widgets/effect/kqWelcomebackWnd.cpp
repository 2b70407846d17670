#include "game/gamelogic/widgets/effect/kqWelcomebackWnd.hpp"

#include "engine/Label.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
constexpr const char* kWelcomeLayoutName = "welcomeback";
constexpr int kWelcomeBackgroundTag = 1, kWelcomeTipTag = 1;
constexpr int kGreetingText = 400747;
}  // namespace

engine::RefPtr<kqWelcomebackWnd> kqWelcomebackWnd::create() {
    auto wnd = engine::make<kqWelcomebackWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqWelcomebackWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kWelcomeLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    m_background = layout.root->getChildByTag(kWelcomeBackgroundTag);
    if (!m_background) return false;
    m_background->setCascadeOpacityEnabled(true);
    m_lbTip = dynamic_cast<engine::Label*>(m_background->getChildByTag(kWelcomeTipTag));
    m_animMgr = m_reader->getAnimationManager();
    setMainLayer(true);
    setLocalZOrder(ZORDER_TOP);
    // A showing that did not come through popup greets all the same, and a nameless player's
    // showing is taken back at once.
    setShowCallback([this] {
        if (m_inPopup) return;
        if (!greet()) hide();
    });
    addChild(layout.root.get());
    return true;
}

bool kqWelcomebackWnd::greet() {
    if (!g_Self || g_Self->name().empty()) return false;
    if (m_lbTip) m_lbTip->setString(getStringTable(kGreetingText) + g_Self->name());
    if (m_animMgr) m_animMgr->runAnimationsForSequenceNamed(kTimeline);
    return true;
}

void kqWelcomebackWnd::popup(engine::Node* parent) {
    if (!greet()) return;
    // The show callback must not greet a second time; reset even when showing throws.
    struct Flag {
        bool& on;
        ~Flag() { on = false; }
    } flag{m_inPopup = true};
    show(parent);
}
