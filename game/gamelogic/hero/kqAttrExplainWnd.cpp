/*
 * Shows a fixed page of text in a scroll view that is built at load time from a plain layer of the
 * layout. init() does all the wiring, and both ways of closing end in hide(): the close button
 * directly, the full-screen touch through onTouchTest(). There is no refresh step, as the text
 * comes with the layout.
 */
#include "game/gamelogic/hero/kqAttrExplainWnd.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamelogic/hero/kqHeroKit.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqNodeKit::child;

engine::RefPtr<kqAttrExplainWnd> kqAttrExplainWnd::create() {
    auto wnd = engine::make<kqAttrExplainWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqAttrExplainWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_panel = root->getChildByTag(kTagPanel);
    // The panel is required because the outside-tap test measures against it; the text layer and
    // the touch button may be absent.
    if (!m_panel) return false;
    ui::setTTFStroke(child<engine::Label>(m_panel, kTagTitle));
    // The text layer leaves the panel and becomes the content of a scroll view in its place,
    // scrolled to show its top.
    if (engine::Node* text = m_panel->getChildByTag(kTagText)) {
        // Leaving the panel drops the panel's reference, so this one keeps the layer alive until
        // the scroll view has it as its container.
        engine::RefPtr<engine::Node> keep(text);
        const engine::Vec2 at = text->getPosition();
        const int z = text->getLocalZOrder();
        text->removeFromParentAndCleanup(false);
        m_scrollView = engine::ScrollView::create({text->getContentSize().width, kViewHeight});
        m_scrollView->setContainer(text);
        m_scrollView->setDirection(engine::ScrollDirection::Vertical);
        m_scrollView->setAnchorPoint({0, 0});
        m_scrollView->setPosition(at);
        m_scrollView->setBounceable(false);
        // The scroll view takes over the layer's position, depth and tag, so looking up kTagText
        // in the panel now finds the scroll view.
        m_panel->addChild(m_scrollView.get(), z, kTagText);
        // The offset places the content's bottom edge relative to the view's. A text 600 high
        // gives 390 - 600 = -210, which hides the lowest 210 and lines up the tops.
        m_scrollView->setContentOffset({0, kViewHeight - text->getContentSize().height});
    }
    m_btnClose = child<engine::ControlButton>(m_panel, kTagClose);
    kqNodeKit::onClick(m_btnClose, [this] {
        engine::RefPtr<kqAttrExplainWnd> hold(this);
        hide();
    });
    if (auto* touch = child<engine::ControlButton>(root, kTagTouch)) {
        touch->setSoundTag(SOUNDTAG_NOSOUND);
        kqNodeKit::onClick(touch, [this] { onTouchTest(kqHeroKit::touchPoint()); });
    }
    return true;
}

void kqAttrExplainWnd::onTouchTest(engine::Vec2 p) {
    // A tap inside the panel, or one that arrives when the page is already hidden, does nothing.
    if (!isShow() || kqUtil::PointInCtrl(m_panel, p.x, p.y)) return;
    engine::RefPtr<kqAttrExplainWnd> hold(this);
    hide();
}
