/*
 * Pages through a list of pictures, with the current place kept in m_btnCount. create() builds the
 * window and hooks up its button and its show and hide callbacks. A showing runs refresh(), which
 * loads the sheet and goes back to page 1; a tap runs onKnow(), which moves on or closes. Both
 * rely on showPage() to turn the count into a frame, so the sheet must be loaded first.
 */
#include "game/gamelogic/widgets/story/kqSpecialSubjectWnd.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/SpriteSheet.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamelogic/wnd/kqTutorial.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
// Tags are looked up among one parent's children, so the two 100s don't clash: the holder sits
// under the layout root, the button under the holder.
constexpr int kHolderTag = 100, kPageTag = 1, kSubjectButtonTag = 100;

engine::SpriteFrameCache* frameCache() { return engine::Director::getInstance()->getSpriteFrameCache(); }
}  // namespace

const std::vector<std::string>& kqSpecialSubjectWnd::pages() {
    static const std::vector<std::string> list = {"special1.jpg"};
    return list;
}

engine::RefPtr<kqSpecialSubjectWnd> kqSpecialSubjectWnd::create() {
    auto wnd = engine::make<kqSpecialSubjectWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqSpecialSubjectWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    if (engine::Node* holder = layout.root->getChildByTag(kHolderTag)) {
        m_spritePage = dynamic_cast<engine::Sprite*>(holder->getChildByTag(kPageTag));
        m_btnKnow = dynamic_cast<engine::ControlButton*>(holder->getChildByTag(kSubjectButtonTag));
    }
    if (!m_spritePage || !m_btnKnow) {
        echo("kqSpecialSubjectWnd: the layout lacks the page or its button");
        return false;
    }
    kqUtil::setHighlightSprite(m_btnKnow, kKnowHighlight);
    m_btnKnow->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                        [this](engine::Control*, engine::ControlEvent) { onKnow(); });
    addChild(layout.root.get());
    useBackground(false, false);
    // The main scene's opener shows the window and asks for nothing more: each showing
    // starts at the first page.
    setShowCallback([this] { refresh(); });
    setHideCallback([this] { doHide(); });
    return true;
}

void kqSpecialSubjectWnd::refresh() {
    // Needed at each showing, because onKnow() drops the frames when it closes.
    engine::SpriteSheet::load(kSheet);
    m_btnCount = 1;
    showPage();
}

void kqSpecialSubjectWnd::onKnow() {
    // Keeps the window alive until this call returns, even if hide() lets go of the last other
    // reference.
    engine::RefPtr<kqSpecialSubjectWnd> hold(this);
    engine::SpriteSheet::load(kSheet);
    ++m_btnCount;
    // With one page listed, the first tap takes the count from 1 to 2, past the size of 1, and
    // closes.
    if (m_btnCount > static_cast<int>(pages().size())) {
        hide();
        frameCache()->removeSpriteFramesFromFile(kSheet);
        return;
    }
    showPage();
}

void kqSpecialSubjectWnd::showPage() {
    if (m_btnCount < 1 || m_btnCount > static_cast<int>(pages().size())) return;
    const std::string& frame = pages()[m_btnCount - 1];
    // A frame missing from the cache leaves the present picture up.
    if (frameCache()->getSpriteFrameByName(frame)) m_spritePage->setSpriteFrame(frame);
}

void kqSpecialSubjectWnd::doHide() {
    kqTutorial::setPowerOn();
}
