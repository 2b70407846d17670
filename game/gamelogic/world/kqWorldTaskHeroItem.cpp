/*
 * Turns a node of the hero card layout into an icon that shows one hero record or an empty slot,
 * and tells a short tap from a hold. A press starts a delayed action on the icon itself; if the
 * finger stays down the action opens the shared hero tip, and a release either cancels the wait or
 * hides the tip. The held record decides whether a press can lead to a tip, while the tap callback
 * depends only on taps being enabled and on no tip having come.
 */
#include "game/gamelogic/world/kqWorldTaskHeroItem.hpp"

#include <string>
#include <vector>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamecore/kqRecord.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;

namespace {
// The card layout: its button (2) and its detail (3: frame 1, head 2, level 3, stars 4); its
// selection mark (1) is not used here.
constexpr int kHiSelect = 1, kHiButton = 2, kHiDetail = 3, kHiFrame = 1, kHiHead = 2, kHiLevel = 3, kHiStars = 4;
// Tags the delayed tip action so that it can be found and stopped without keeping a pointer to it.
constexpr int kHiTipAction = 0x7a5c;
constexpr const char* kHiEmptyFrame = "image/frame/frame_01_white.png";
constexpr const char* kHiEmptySocket = "image/equipforge/hole_state_2.png";
}  // namespace

engine::RefPtr<kqWorldTaskHeroItem> kqWorldTaskHeroItem::create(engine::Node* layoutNode, int index) {
    if (!layoutNode) return nullptr;
    auto item = engine::make<kqWorldTaskHeroItem>();
    item->m_index = index;
    item->setContentSize({kSize, kSize});
    item->setAnchorPoint({0, 0});
    item->addChild(layoutNode);
    setShown(layoutNode->getChildByTag(kHiSelect), false);
    item->m_button = child<engine::ControlButton>(layoutNode, kHiButton);
    engine::Node* detail = layoutNode->getChildByTag(kHiDetail);
    item->m_frame = child<engine::Sprite>(detail, kHiFrame);
    item->m_head = child<engine::Sprite>(detail, kHiHead);
    if (item->m_head && MASK_NOMRML_TEX) item->m_head->setMaskTexture(MASK_NOMRML_TEX);
    item->m_level = child<engine::Label>(detail, kHiLevel);
    ui::setTTFStroke(item->m_level);
    item->m_stars = detail ? detail->getChildByTag(kHiStars) : nullptr;
    // A finger on the hero's head stands on the icon's button, which takes the tap.
    kqNodeKit::drawOnButton(item->m_button, detail);
    // The layout's x of star 3 is read once, before any refresh, so that later refreshes centre
    // the visible stars on the same point.
    if (engine::Node* middle = item->m_stars ? item->m_stars->getChildByTag(3) : nullptr)
        item->m_starCentre = middle->getPosition().x;
    if (engine::ControlButton* b = item->m_button) {
        // The list under a row keeps scrolling: the icon swallows nothing and a slide is a move.
        b->setZoomOnTouchDown(false);
        b->setSwallowsTouches(false);
        b->setMoveThreshold(MOVE_TEST_DELTA);
        // The handlers hold a plain pointer because the button sits inside this icon; a counted
        // reference would form a cycle and keep the icon alive for good.
        kqWorldTaskHeroItem* self = item.get();
        b->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                      [self](engine::Control*, engine::ControlEvent) { self->onTouchDown(); });
        // onTouch reads the tip flag that onTouchEnd clears, so a release is told from a tap only
        // if TouchUpInside arrives before TouchEnd.
        b->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                      [self](engine::Control*, engine::ControlEvent) { self->onTouch(); });
        b->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd),
                      [self](engine::Control*, engine::ControlEvent) { self->onTouchEnd(); });
    }
    item->refresh(nullptr);
    return item;
}

// Without a placeholder, or with one that has no parent, the icon is returned unplaced and the
// caller has to position and attach it.
engine::RefPtr<kqWorldTaskHeroItem> kqWorldTaskHeroItem::createInPlace(engine::Node* place, int index) {
    LayoutLoadResult loaded = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "", true, true);
    engine::RefPtr<kqWorldTaskHeroItem> item = loaded ? create(loaded.root.get(), index) : nullptr;
    if (!item || !place || !place->getParent()) return item;
    const float scale = place->getScaleX();
    const engine::Size size = place->getContentSize();
    const engine::Vec2 anchor = place->getAnchorPoint();
    const engine::Vec2 at = place->getPosition();
    // The offset goes from the placeholder's anchor to its centre, then back by half the scaled
    // icon. With a 100 by 100 placeholder at (200, 100), anchor (0, 0) and scale 0.5, x is 200 +
    // 25 - 27.5 = 197.5; the 55 wide icon is then centred on 225, as the placeholder is.
    item->setScale(scale);
    item->setPosition({at.x + (0.5f - anchor.x) * size.width * scale - kSize * scale / 2,
                       at.y + (0.5f - anchor.y) * size.height * scale - kSize * scale / 2});
    place->setVisible(false);
    place->getParent()->addChild(item.get());
    return item;
}

void kqWorldTaskHeroItem::refresh(const Json* hero) {
    if (!hero || !hero->is_object()) {
        // A null record is what hasHero tests, so clearing it also stops presses from starting a
        // tip.
        m_heroInfo = Json();
        if (m_frame) m_frame->setTexture(kHiEmptyFrame);
        if (m_head) m_head->setTexture(kHiEmptySocket);
        setShown(m_level, false);
        setShown(m_stars, false);
        return;
    }
    // The record is copied, so the icon and its tip do not depend on the caller's JSON living on.
    m_heroInfo = *hero;
    const int templateId = kqRecord::intNumber(m_heroInfo, "TemplateId", 0);
    const kqHeroTable* heroes = kqTables::find<kqHeroTable>();
    const rvHeroRecord* record = heroes && templateId > 0 ? heroes->getRecord(templateId) : nullptr;
    if (!record) return;
    if (m_head) {
        const std::string icon = record->getIconPath();
        if (!icon.empty()) m_head->setTexture(icon);
    }
    if (m_frame) m_frame->setTexture(kqColor::getHeroFrameTex(kqRecord::intNumber(m_heroInfo, "Quality", 0)));
    setShown(m_level, true);
    kqNodeKit::setText(m_level, std::to_string(kqRecord::intNumber(m_heroInfo, "Level", 0)));
    setShown(m_stars, true);
    RefreshHeroStarLevel(m_stars, &m_heroInfo);
    if (!m_stars) return;
    std::vector<engine::Node*> shown;
    for (int i = 1; i <= 5; ++i)
        if (engine::Node* s = m_stars->getChildByTag(i); s && s->isVisible()) shown.push_back(s);
    kqUIEffect::centerStar(shown, m_starCentre);
}

void kqWorldTaskHeroItem::cancelPendingTip() { stopActionByTag(kHiTipAction); }

void kqWorldTaskHeroItem::onTouchDown() {
    if (!hasHero()) return;
    const engine::Vec2 touch = engine::Director::getInstance()->getTouchDispatcher()->getCurrentTouch().getLocation();
    // The press point is kept in the space of the topmost ancestor, not of the icon, because it
    // later positions a tip that is not the icon's child.
    engine::Node* top = this;
    while (top->getParent()) top = top->getParent();
    m_pressPoint = top->convertToNodeSpace(touch);
    // Stopping the earlier wait first leaves at most one tip pending, timed from the latest press.
    cancelPendingTip();
    engine::RefPtr<engine::Action> wait =
        engine::Sequence::create({engine::DelayTime::create(kTipDelay), engine::CallFunc::create([this] { onShowTips(); })});
    wait->setTag(kHiTipAction);
    runAction(wait.get());
}

void kqWorldTaskHeroItem::onShowTips() {
    if (!hasHero()) return;
    // Holds the icon while the window stack runs, since the code after it still reads the press
    // point.
    engine::RefPtr<kqWorldTaskHeroItem> keep(this);
    m_showTips = true;
    onWndStack([this](kqWndStack& stack) { kqWnd::showHeroInfoCommonTip(stack, &m_heroInfo); });
    if (auto* tip = kqWndStack::runningWnd<kqTipCommonWnd>(kqWnd::CommomTip)) tip->refreshPos(m_pressPoint);
}

// Serves both kinds of release: at 0.1 s it stops the wait before the tip opens, at 0.5 s it hides
// the open tip.
void kqWorldTaskHeroItem::onTouchEnd() {
    m_showTips = false;
    cancelPendingTip();
    if (auto* tip = kqWndStack::runningWnd<kqTipCommonWnd>(kqWnd::CommomTip)) tip->hideTips();
}

// Does not ask for a hero: an empty slot with taps enabled still reports its index, which is how
// it gets filled.
void kqWorldTaskHeroItem::onTouch() {
    // A release after the tip came only hides it.
    if (m_showTips || !m_touchEnabled) return;
    if (m_onTap) m_onTap(m_index);
}
