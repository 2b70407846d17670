/*
 * Draws the tutorial overlay and turns taps on it into the current lesson's callbacks. After init
 * has bound the layout and stretched one catcher button over the screen, a lesson sets texts, a
 * finger position and functions, and the catcher's events decide which of them run. A press goes
 * to the target under the finger first, then to the next dialogue page, then to the background
 * function or to hiding. Finger, adviser side and bubble height depend on each other, so changes
 * to the finger place the bubbles anew. The free functions at the end register the guide windows
 * and start plots.
 */
#include "game/gamelogic/guide/kqGuideWnd.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Scene.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/ShadowLayer.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuidePlotDialogWnd.hpp"
#include "game/gamelogic/guide/kqGuidePlotWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/guide/kqGuideWorldWnd.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

namespace {

// Tags are looked up under one parent at a time, so values may repeat: 1 is the main layer below
// the root and also the finger below the finger layer.
constexpr int kTagLayer = 1, kTagTouchTest = 0, kTagFingerLayer = 3, kTagFinger = 1, kTagTouchFunc = 2;
constexpr int kTagAnimFinger = 21, kTagNpc = 13, kTagDlg = 14, kTagNpc2 = 11, kTagDlg2 = 12;
constexpr int kTagShadow = 15, kTagBlack = 16;
constexpr float kHaloScale = 0.6f;
// Every offset under the finger uses a tap area at least this high.
constexpr float kMinTapHeight = 100;

// Gives null for a missing parent, a missing tag or a node of another type, so init can chain its
// lookups and check the results once at the end.
template <class T = engine::Node>
T* guideChild(engine::Node* parent, int tag) {
    return parent ? dynamic_cast<T*>(parent->getChildByTag(tag)) : nullptr;
}

void playClick(const std::string& sound) {
    if (g_Audio) g_Audio->playSound(sound);
}

void showNode(engine::Node* node, bool on) {
    if (node) node->setVisible(on);
}

// Absorbs the rounding of chained transforms; pictureHides also uses it as the smallest
// determinant it will invert.
constexpr float kUpright = 1e-4f;

// Whether a node is drawn turned on the screen (not by a whole number of right angles), so that
// the box around it reaches beyond what it covers.
bool isTurned(const engine::Node& node) {
    // Upright nodes have b and c near 0, quarter-turned ones a and d near 0. An unscaled node
    // turned by 45 degrees has all four near 0.71 in size, so neither test holds and it counts as
    // turned.
    const engine::AffineTransform t = node.nodeToWorldTransform();
    const bool upright = std::abs(t.b) < kUpright && std::abs(t.c) < kUpright;
    const bool quarterTurned = std::abs(t.a) < kUpright && std::abs(t.d) < kUpright;
    return !upright && !quarterTurned;
}

}  // namespace

bool kqGuideWnd::pictureHides(const engine::Node& picture, engine::Vec2 world) {
    if (!isTurned(picture)) return picture.getWorldBoundingBox().containsPoint(world);
    // Turned: only the picture's own quad hides; one shrunk to a line has no quad and hides nothing.
    const engine::AffineTransform t = picture.nodeToWorldTransform();
    const float det = t.a * t.d - t.b * t.c;
    if (std::abs(det) < kUpright) return false;
    // The inverse brings the point into the picture's own space, where even a turned quad is an
    // upright box from 0,0 to its content size; points on the edge count as covered.
    const engine::Vec2 p = t.inverse().apply(world);
    const engine::Size s = picture.getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

engine::RefPtr<kqGuideWnd> kqGuideWnd::create() {
    auto wnd = engine::make<kqGuideWnd>();
    // Has to come before init, which already adds children and a show callback to the base.
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqGuideWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    m_root = layout.root.get();
    m_layer = guideChild(m_root, kTagLayer);
    m_btnTouchTest = guideChild<engine::ControlButton>(m_layer, kTagTouchTest);
    m_layerFinger = guideChild(m_layer, kTagFingerLayer);
    m_spriteFinger = guideChild<engine::Sprite>(m_layerFinger, kTagFinger);
    m_btnTouchFunc = guideChild<engine::ControlButton>(m_layerFinger, kTagTouchFunc);
    m_animFinger = guideChild<engine::Sprite>(m_layer, kTagAnimFinger);
    m_layerNpc = guideChild(m_root, kTagNpc);
    m_layerDlg = guideChild(m_root, kTagDlg);
    m_layerNpc2 = guideChild(m_root, kTagNpc2);
    m_layerDlg2 = guideChild(m_root, kTagDlg2);
    m_spriteEye1 = guideChild(m_layerNpc, 1);
    m_spriteMouth1 = guideChild(m_layerNpc, 2);
    m_spriteEye2 = guideChild(m_layerNpc2, 1);
    m_spriteMouth2 = guideChild(m_layerNpc2, 2);
    m_lbDlgContent = guideChild<engine::Label>(m_layerDlg, 1);
    m_lbDlgContent2 = guideChild<engine::Label>(m_layerDlg2, 1);
    m_layerBlack = guideChild<engine::LayerColor>(m_root, kTagBlack);
    // Eyes, mouths and the black layer are left out of this check: they are optional and reached
    // only through showNode, which accepts null.
    if (!m_layer || !m_btnTouchTest || !m_layerFinger || !m_spriteFinger || !m_btnTouchFunc || !m_animFinger ||
        !m_layerNpc || !m_layerDlg || !m_layerNpc2 || !m_layerDlg2 || !m_lbDlgContent || !m_lbDlgContent2) {
        echo("kqGuideWnd: the layout lacks the finger, its buttons or the adviser");
        return false;
    }
    addChild(m_root);
    // Kept because placeBubbles moves both bubbles later: x always comes from here, and y is the
    // first height it tries.
    m_dlgPlace = m_layerDlg->getPosition();
    m_dlgPlace2 = m_layerDlg2->getPosition();

    // The spotlight darkens all but a circle; it lies over everything but the finger's layer.
    auto shadow = engine::ShadowLayer::create({0, 0, 0, 160});
    shadow->setTag(kTagShadow);
    shadow->setVisible(false);
    m_root->addChild(shadow.get(), 1);
    m_layerShadow = shadow.get();
    // With the shadow at 1, the finger's layer at 2 and the adviser at 3, finger and adviser both
    // stay bright in the spotlight, and a bubble is drawn over the finger where they meet.
    m_layer->setLocalZOrder(2);
    m_layerNpc->setLocalZOrder(3);
    m_layerDlg->setLocalZOrder(3);
    m_layerNpc2->setLocalZOrder(3);
    m_layerDlg2->setLocalZOrder(3);

    for (engine::Node* n : {m_spriteEye1, m_spriteMouth1, m_spriteEye2, m_spriteMouth2}) showNode(n, false);
    m_animFinger->setVisible(false);
    m_uiEffect = engine::SkeletonAnimation::create(kHaloSkeleton, kHaloAtlas);
    if (m_uiEffect) {
        m_uiEffect->setAnimation(0, "animation", true);
        m_uiEffect->setScale(kHaloScale);
        m_layer->addChild(m_uiEffect.get());
    }
    m_editingAnimation = createUIAnimation();
    m_editingAnimation->setScaleX(-1);
    m_editingAnimation->setVisible(false);
    m_layer->addChild(m_editingAnimation.get());
    // The success effect is optional too; playEffect and setFingerPosition test for it.
    if (UIEffectLayout fx = createUIEffect(kSuccessEffect)) {
        m_succesFxNode = fx.root;
        m_succesFxAnim = fx.animMgr;
        m_succesFxNode->setVisible(false);
        m_layer->addChild(m_succesFxNode.get());
    }

    // The handlers play their own click, so the buttons stay silent, or a tap would sound twice.
    for (engine::ControlButton* b : {m_btnTouchTest, m_btnTouchFunc}) {
        b->setSoundTag(SOUNDTAG_NOSOUND);
        b->setZoomOnTouchDown(false);
    }
    // The target takes no touch of its own: the catcher decides where a tap lands (on the control
    // under the finger, else within the target's box), and keeps the touch, so that a tap acts
    // once even when the target's function takes the overlay away under it.
    m_btnTouchFunc->setEnabled(false);
    m_btnTouchTest->setSwallowsTouches(true);
    // Asked before anything the modal layer lets through of the overlay's own kind.
    m_btnTouchTest->setTouchPriority(m_btnTouchTest->getTouchPriority() - 1);
    m_btnTouchTest->setMoveThreshold(MOVE_TEST_DELTA);
    // The catcher reaches over the whole frame, the bands a fitted layout leaves beside it too,
    // so that a lesson's "tap anywhere" is met wherever the player taps.
    {
        const engine::Size frame = engine::Director::getInstance()->getWinSize();
        // The screen's corners are taken into the layer's space, where they may lie outside the
        // layout. With an unscaled layer starting 32 right of the edge of a 1200-wide screen,
        // low.x is -32 and high.x 1168; the width is 1200, and an anchor of 0.5 puts the button at
        // x 568.
        const engine::Vec2 low = m_layer->convertToNodeSpace({0, 0});
        const engine::Vec2 high = m_layer->convertToNodeSpace({frame.width, frame.height});
        const engine::Size size{high.x - low.x, high.y - low.y};
        if (size.width > 0 && size.height > 0) {
            m_btnTouchTest->setPreferredSize(size);
            const engine::Vec2 anchor = m_btnTouchTest->getAnchorPoint();
            m_btnTouchTest->setPosition({low.x + anchor.x * size.width, low.y + anchor.y * size.height});
        }
    }
    m_btnTouchTest->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                               [this](engine::Control*, engine::ControlEvent) { onTouchDown(); });
    m_btnTouchTest->addHandler(engine::eventMask(engine::ControlEvent::TouchMove),
                               [this](engine::Control*, engine::ControlEvent) { onTouchMove(); });
    m_btnTouchTest->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd),
                               [this](engine::Control*, engine::ControlEvent) { onTouchEnd(); });
    showNode(m_layerDlg, true);
    kqGuideHelper::createArrowMoveAction(m_spriteFinger, m_spriteFinger->getPosition());
    // Ties the reset to showing, so that a new showing does not inherit the previous lesson's drag
    // and background functions.
    setShowCallback([this] { resetWnd(); });
    return true;
}

// Clears the drag and background functions, the tap-to-hide mode and the visible texts. The
// target's function, the text list and its index are not touched here.
void kqGuideWnd::resetWnd() {
    m_bcanTouchHide = false;
    // This flag is the gate in setFingerVisible; open again, it lets the next lesson show its
    // finger even if the last one had locked it away.
    m_endShowFinger = true;
    m_touchDownFunc = m_touchMoveFunc = m_touchEndFunc = nullptr;
    m_touchDownBgFunc = nullptr;
    m_touchDownDrag = false;
    m_animationDraging = false;
    setNpcDlgVisible(false);
    m_lbDlgContent->setString("");
    m_lbDlgContent2->setString("");
    showNode(m_layerBlack, false);
}

// A false flag is ignored; resetWnd is what ends this mode. While it lasts, turning dialogue pages
// does not bring the finger back, and a press with no page left hides the overlay.
void kqGuideWnd::setTouchCanHide(bool flag) {
    if (!flag) return;
    m_bcanTouchHide = true;
    setFingerVisible(false);
}

// The sound goes with the picture: when the effect's layout did not load, neither plays.
void kqGuideWnd::playEffect() {
    if (!m_succesFxNode) return;
    m_succesFxNode->setVisible(true);
    if (m_succesFxAnim) m_succesFxAnim->runAnimationsForSequenceNamed("Default Timeline");
    playClick(AudioDefine::UI_HERO_DECOMPOSE_SUCCESS);
}

engine::Rect kqGuideWnd::fingerArea() const {
    // The finger hangs down and right of its tip and swings a little further down and right.
    const engine::Vec2 tip = m_layerFinger->getPosition();
    // Two opposite corners are enough as long as the layer itself is not turned. A tip at (300,
    // 200) gives the layer points from (285, 105) to (370, 215).
    const engine::Vec2 a = m_layer->convertToWorldSpace({tip.x - 15, tip.y - 95});
    const engine::Vec2 b = m_layer->convertToWorldSpace({tip.x + 70, tip.y + 15});
    return engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

// Tries a list of heights for each bubble and keeps the one with the lowest cost. Both bubbles are
// placed, whichever side is showing, so a later change of side finds its bubble ready.
void kqGuideWnd::placeBubbles() {
    // What the bubble must leave in sight: the control under the finger (else the tap ring) and
    // the finger itself, while they show; with no finger, the titled buttons of the windows
    // beneath, which the adviser's words may name. A control turned with the city is kept in
    // sight by the ring on it, as the box around it reaches far beyond what it covers.
    std::vector<engine::Rect> keepClear;
    if (m_layerFinger->isVisible() && m_btnTouchFunc->isVisible()) {
        const engine::ControlButton* control = controlUnderFinger();
        keepClear.push_back(control && !isTurned(*control) ? control->getWorldBoundingBox() : m_btnTouchFunc->getWorldBoundingBox());
        keepClear.push_back(fingerArea());
    } else {
        keepClear = titledButtonsBeneath();
    }
    const std::vector<engine::Rect> beneath = headingsBeneath();
    const std::pair<engine::Node*, engine::Vec2> bubbles[] = {{m_layerDlg, m_dlgPlace}, {m_layerDlg2, m_dlgPlace2}};
    for (const auto& [layer, place] : bubbles) {
        const engine::Node* picture = layer->getChildByTag(0);
        if (!picture) continue;
        // Beside the adviser's head, else at the top of the screen, else at its foot, else
        // anywhere between; a window's title, its close and its money bar are read before the
        // lesson goes on, so of the places that leave the finger's control in sight the bubble
        // takes the first that hides least of the windows beneath.
        const float top = static_cast<float>(kqLayout::DESIGN_HEIGHT) - 20 - picture->getContentSize().height;
        // The order is the order of preference. Were the design 640 high and the picture 150, top
        // would be 470, and the list would hold the layout's own height, 470, 20, and then 20, 30
        // and so on up to 460.
        std::vector<float> heights{place.y, top, 20.0f};
        for (float y = 20; y < top; y += 10) heights.push_back(y);
        float best = place.y, leastHidden = -1;
        int leastCovered = 0;
        for (float y : heights) {
            // The bubble is really moved to each candidate, so that its world box can be measured
            // with all scaling applied; the best height is set after the loop.
            layer->setPosition({place.x, y});
            const engine::Rect box = picture->getWorldBoundingBox();
            float hidden = 0;
            for (const engine::Rect& r : keepClear) {
                const engine::Rect o = box.intersection(r);
                // A touch with almost no area still costs 1, so it can never tie with a place that
                // leaves the control fully clear.
                if (box.intersects(r)) hidden += std::max(o.size.width * o.size.height, 1.0f);
            }
            const int covered = static_cast<int>(std::count_if(beneath.begin(), beneath.end(), [&](const engine::Rect& r) {
                const engine::Rect o = box.intersection(r);
                // Overlaps of up to 4 square units are ignored, so a heading that is barely grazed
                // does not count as covered.
                return o.size.width * o.size.height > 4;
            }));
            // The hidden area decides first and the number of covered headings only breaks ties:
            // nothing hidden with 3 headings covered beats an area of 50 hidden with none covered.
            // On a full tie the earlier, preferred height stays.
            if (leastHidden < 0 || hidden < leastHidden || (hidden == leastHidden && covered < leastCovered)) {
                leastHidden = hidden;
                leastCovered = covered;
                best = y;
            }
            if (hidden == 0 && covered == 0) break;
        }
        layer->setPosition({place.x, best});
    }
}

// Walks the visible scene and collects the boxes of what a player reads first in a window. Two
// flags travel down with the walk, so a node knows where it stands without searching its parents.
std::vector<engine::Rect> kqGuideWnd::headingsBeneath() const {
    std::vector<engine::Rect> boxes;
    const engine::Scene* scene = getScene();
    if (!scene) return boxes;
    std::function<void(const engine::Node*, bool, bool)> visit = [&](const engine::Node* node, bool inWindow, bool inMoney) {
        if (node == this || !node->isVisible()) return;
        // Each nested window sets this flag anew instead of inheriting it, so a main layer or a
        // window that is not shown switches collecting off for its own children.
        if (const auto* wnd = dynamic_cast<const kqBaseWnd*>(node)) inWindow = wnd->isShow() && !wnd->isMainLayer();
        inMoney = inMoney || node->getName() == kqMoneyPanel::kNodeName;
        if (inWindow) {
            if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
                // Inside the money bar a label of any size counts; elsewhere it must have at least
                // the heading size. Empty and fully transparent labels cover nothing worth keeping
                // in sight.
                if (!label->getString().empty() && label->getOpacity() > 0 && (inMoney || label->getFontSize() >= kHeadingFontSize))
                    boxes.push_back(label->getWorldBoundingBox());
            } else if (const auto* button = dynamic_cast<const engine::ControlButton*>(node)) {
                if (button->isEnabled() && (inMoney || kqBaseWnd::isCloseButton(*button))) boxes.push_back(button->getWorldBoundingBox());
            } else if (inMoney && dynamic_cast<const engine::Sprite*>(node)) {
                boxes.push_back(node->getWorldBoundingBox());
            }
        }
        for (const auto& child : node->getChildren()) visit(child.get(), inWindow, inMoney);
    };
    visit(scene, false, false);
    return boxes;
}

// Unlike headingsBeneath, this takes buttons from the whole visible scene, including main layers
// and disabled buttons, as long as they have a title.
std::vector<engine::Rect> kqGuideWnd::titledButtonsBeneath() const {
    std::vector<engine::Rect> boxes;
    const engine::Scene* scene = getScene();
    if (!scene) return boxes;
    std::function<void(const engine::Node*)> visit = [&](const engine::Node* node) {
        if (node == this || !node->isVisible()) return;
        if (const auto* button = dynamic_cast<const engine::ControlButton*>(node))
            if (!button->getTitleForState(engine::ControlState::Normal).empty()) boxes.push_back(button->getWorldBoundingBox());
        for (const auto& child : node->getChildren()) visit(child.get());
    };
    visit(scene);
    return boxes;
}

void kqGuideWnd::setNpcDlgVisible(bool flag) {
    // Placed while still hidden, and before the side is chosen below; hiding needs no placing.
    if (flag) placeBubbles();
    showNode(m_layerNpc, flag && m_leftShow);
    showNode(m_layerDlg, flag && m_leftShow);
    showNode(m_layerNpc2, flag && !m_leftShow);
    showNode(m_layerDlg2, flag && !m_leftShow);
}

// Does nothing while m_endShowFinger is false, for hiding as well as for showing. When a bubble is
// up it is placed again, because the finger decides what the bubble must leave in sight.
void kqGuideWnd::setFingerVisible(bool flag) {
    if (!m_endShowFinger) return;
    m_layerFinger->setVisible(flag);
    showNode(m_uiEffect.get(), flag);
    m_spriteFinger->setVisible(flag);
    if (m_layerDlg->isVisible() || m_layerDlg2->isVisible()) placeBubbles();
}

// Goes past the gate of setFingerVisible, which lets setDialogContentList hide the picture and the
// halo while the finger's layer stays on.
void kqGuideWnd::setFingerSpriteVisible(bool finger, bool halo) {
    m_spriteFinger->setVisible(finger);
    showNode(m_uiEffect.get(), halo);
}

// The point is the finger's tip, and the tap area hangs below it. For (400, 300) with width 120
// and height 60, the area becomes 120 by 100, the halo sits at (400, 250), the success effect at
// (400, 200), and the adviser's side is chosen from (340, 250).
void kqGuideWnd::setFingerPosition(engine::Vec2 point, float width, float height, bool) {
    if (!m_layerFinger->isVisible()) setFingerVisible(true);
    const float tapHeight = std::max(height, kMinTapHeight);
    m_btnTouchFunc->setVisible(true);
    m_spriteFinger->setVisible(true);
    showNode(m_uiEffect.get(), true);
    adjustNpcPos({point.x - 0.5f * width, point.y - kMinTapHeight / 2});
    m_layerFinger->setPosition(point);
    m_btnTouchFunc->setPreferredSize({width, tapHeight});
    m_btnTouchFunc->setPosition({0, -kMinTapHeight / 2});
    if (m_uiEffect) m_uiEffect->setPosition({point.x, point.y - kMinTapHeight / 2});
    if (m_succesFxNode) m_succesFxNode->setPosition({point.x, point.y - kMinTapHeight});

    // The spotlight's centre: the halo in world points, drawn on the view's frame.
    engine::Vec2 centre = m_layer->convertToWorldSpace({point.x, point.y - kMinTapHeight / 2});
    const engine::Size root = m_root->getContentSize();
    const double frameW = g_Layout ? g_Layout->FRAME_WIDTH : root.width;
    const double frameH = g_Layout ? g_Layout->FRAME_HEIGHT : root.height;
    // Switches the spotlight off on a frame narrower than half the layout; a wider frame does not
    // switch it on again here.
    if (frameW < root.width * 0.5) m_bShowCutLayer = false;
    // Inverse of the larger frame-to-layout ratio, by which the spotlight's radius is divided. A
    // 1704 by 960 frame over a 1136 by 640 layout gives 1 / 1.5, so a radius of 400 is drawn as
    // 600.
    m_scaleLayer = static_cast<float>(1 / std::max(frameW / root.width, frameH / root.height));
    if (g_Layout && !g_Layout->isWHRatio4_3()) {
        // Moves the centre sideways in proportion to its distance from the middle and to how far
        // the frame is from 16:9. With a root 1136 wide and a frame ratio of 1.5, x 868 lies 300
        // off the middle and moves by 300 * 0.278 * 0.5, about 42, to 910.
        centre.x += static_cast<float>(((centre.x - root.width * 0.5) * (1.778 - frameW / frameH)) * 0.5);
    } else {
        m_scaleLayer = 1;
    }
    m_aimCenterPos = centre;
    if (m_uiEffect) m_uiEffect->setLocalZOrder(ZORDER_TOP - 1);
    m_spriteFinger->setLocalZOrder(ZORDER_TOP);
    // Has to come last: the bubbles avoid the finger, the ring and the control beneath, which are
    // all read from the positions just set.
    placeBubbles();
}

// Picks the second adviser when the target is low and to the left. A frame 1136 wide gives a limit
// of 568, so (340, 250) selects the second one; a width of 960 is raised from 480 to 500, and 1400
// is cut from 700 to 600.
void kqGuideWnd::adjustNpcPos(engine::Vec2 point) {
    const double frameW = g_Layout ? g_Layout->FRAME_WIDTH : 1136;
    const double limit = std::clamp(frameW / 2, 500.0, 600.0);
    m_leftShow = !(point.x < limit && point.y < 400);
}

void kqGuideWnd::onTouchFunction() {
    // The lesson's function may close the overlay, so this reference keeps the object alive until
    // the call has returned.
    engine::RefPtr<kqGuideWnd> hold(this);
    m_animationDraging = false;
    if (!m_touchFunction) return;
    if (!m_playOnceSoundName.empty()) {
        playClick(m_playOnceSoundName);
        // Cleared before the function runs, so the function can already name a sound for the next
        // tap.
        m_playOnceSoundName.clear();
    } else {
        playClick(AudioDefine::UI_CLICK);
    }
    // Runs a copy, because a lesson's function often sets the next m_touchFunction, which would
    // destroy the one being executed.
    Function f = m_touchFunction;
    f();
}

void kqGuideWnd::onTouchBgFunction() {
    m_animationDraging = false;
    if (!m_touchDownBgFunc) return;
    playClick(AudioDefine::UI_CLICK);
    Function f = m_touchDownBgFunc;
    f();
}

const engine::ControlButton* kqGuideWnd::controlUnderFinger() const {
    const engine::Scene* scene = getScene();
    if (!scene) return nullptr;
    const engine::Vec2 tip = m_layer->convertToWorldSpace(m_layerFinger->getPosition());
    const engine::Size frame = engine::Director::getInstance()->getWinSize();
    const engine::ControlButton* found = nullptr;
    // Depth first in drawing order, so the last found is the one drawn on top. The overlay and
    // what lies hidden are skipped, and so are the screen-wide catchers of the windows (a tap
    // beside a window's panel), which name nothing.
    // A picture of a window drawn over the control hides it: the finger then stands on that
    // window, not on the control. A turned picture (a building's banner as the city turns) hides
    // only what it covers, not the corners of the box around it.
    std::function<void(const engine::Node*)> visit = [&](const engine::Node* node) {
        if (node == this || !node->isVisible()) return;
        if (const auto* button = dynamic_cast<const engine::ControlButton*>(node)) {
            const engine::Rect box = button->getWorldBoundingBox();
            // Both sides must pass the limit. On a 1136 by 640 frame a button 700 by 400 is
            // skipped, while a bar 1136 by 100 still counts as a control.
            const bool screenWide = box.size.width > frame.width * 0.6f && box.size.height > frame.height * 0.6f;
            if (!screenWide && button->isTouchInside(tip)) found = button;
        } else if (found && (dynamic_cast<const engine::Sprite*>(node) || dynamic_cast<const engine::Scale9Sprite*>(node)) &&
                   pictureHides(*node, tip)) {
            bool own = false;
            // Pictures that belong to the found button are its own face and do not hide it. After
            // a foreign picture has cleared the result, a button drawn later can still be found.
            for (const engine::Node* p = node->getParent(); p && !own; p = p->getParent()) own = p == found;
            if (!own) found = nullptr;
        }
        for (const auto& child : node->getChildren()) visit(child.get());
    };
    visit(scene);
    return found;
}

engine::Vec2 kqGuideWnd::ringCentre() const {
    const engine::Rect box = m_btnTouchFunc->getWorldBoundingBox();
    return {box.midX(), box.midY()};
}

bool kqGuideWnd::isOnTarget(engine::Vec2 world) const {
    // setBtnDownMoveEndFunc hides the ring when it gets a down function; no press is then on
    // target, and the drag receives it.
    if (!m_btnTouchFunc->isVisibleInTree()) return false;
    const bool inRing = kqUtil::PointInCtrlEx(m_btnTouchFunc, world.x, world.y);
    const engine::ControlButton* control = controlUnderFinger();
    if (!control) return inRing;
    if (control->isTouchInside(world)) return true;
    // A control that reaches under the ring as well is the whole target; one the ring passes
    // beside leaves the ring its own taps too.
    return inRing && !control->isTouchInside(ringCentre());
}

// The held reference lets the object outlive the press even if a callback closes the overlay on
// the way.
void kqGuideWnd::onTouchDown() {
    engine::RefPtr<kqGuideWnd> hold(this);
    m_lastDownTouch = m_btnTouchTest->getTouchLocation();
    // A tap on the target runs its function first, then counts as a tap on the overlay as well,
    // unless the function took the overlay away.
    if (isOnTarget(m_lastDownTouch)) {
        onTouchFunction();
        if (!isShow() || !m_btnTouchTest->isVisibleInTree()) return;
    }
    onTouchDownGuide();
}

// Dialogue pages come first: while one is left, a press only turns it, and neither the background
// function nor hiding is reached. The down function at the end runs in either case.
void kqGuideWnd::onTouchDownGuide() {
    if (!onNextDialog()) {
        onTouchBgFunction();
        if (m_bcanTouchHide) {
            hide();
        } else {
            // With no text the current line stays in the bubble; the mouth moves once and the eyes
            // blink, to show that the press was noticed.
            performAnimationSay(true, true, nullptr);
            // The frame count is above 0 while the closed circle lingers, so presses in that time
            // do not open the spotlight again.
            if (m_layerFinger->isVisible() && m_bShowCutLayer && m_frameCount == 0) showSpotlight();
        }
    }
    if (m_touchDownFunc) {
        Function f = m_touchDownFunc;
        f();
    }
}

// Starts from m_lastR, which onFrameUpdate keeps at 400 while no spotlight is showing.
void kqGuideWnd::showSpotlight() {
    m_layerShadow->setVisible(true);
    m_layerShadow->setHole(m_layerShadow->convertToNodeSpace(m_aimCenterPos), m_lastR / m_scaleLayer);
}

// Moves are ignored unless m_touchDownDrag is set; onTouchEnd clears it.
void kqGuideWnd::onTouchMove() {
    if (!m_touchDownDrag) return;
    m_lastMoveTouch = m_btnTouchTest->getTouchLocation();
    if (m_touchMoveFunc) {
        Function f = m_touchMoveFunc;
        f();
    }
}

void kqGuideWnd::onTouchEnd() {
    if (!m_touchDownDrag) return;
    m_animationDraging = false;
    // The drag state is cleared before the end function runs, so that function can prepare a new
    // drag without having it wiped.
    m_touchDownDrag = false;
    m_editingAnimation->setVisible(false);
    if (m_touchEndFunc) {
        Function f = m_touchEndFunc;
        f();
    }
}

// Turns to the next page and tells whether the press was used up. With 2 texts and the index at 1,
// the first press shows the second text and the finger; the next raises the index to 3, changes no
// text but still counts as used; the one after that returns false.
bool kqGuideWnd::onNextDialog() {
    const int count = static_cast<int>(m_strTable.size());
    if (m_showIndex > count) return false;
    ++m_showIndex;
    setFingerVisible(count <= m_showIndex && !m_bcanTouchHide);
    performAnimationSay(false, true, m_showIndex <= count ? &m_strTable[m_showIndex - 1] : nullptr);
    return true;
}

// Shows a single text without a list, so it has no further pages to turn, and opens the finger's
// gate without showing the finger itself.
void kqGuideWnd::setDialogContent(const std::string& text) {
    m_strTable.clear();
    setNpcDlgVisible(true);
    m_endShowFinger = true;
    performAnimationSay(true, true, &text);
}

// Without a flag the gate opens and paging controls the finger. A false flag hides the picture and
// halo and locks them against setFingerVisible, while the layer stays visible so that its ring can
// still take taps.
void kqGuideWnd::setDialogContentList(std::vector<std::string> texts, std::optional<bool> fingerFlag) {
    m_strTable = std::move(texts);
    m_showIndex = 1;
    if (!fingerFlag) {
        m_endShowFinger = true;
    } else {
        m_endShowFinger = *fingerFlag;
        setFingerSpriteVisible(*fingerFlag, *fingerFlag);
        m_layerFinger->setVisible(true);
    }
    // An empty list sets the finger's state only; the bubble and its text stay as they were.
    if (m_strTable.empty()) return;
    setNpcDlgVisible(true);
    // A single text shows the finger at once; with more, it waits until onNextDialog reaches the
    // last one.
    setFingerVisible(m_strTable.size() <= 1 && !m_bcanTouchHide);
    performAnimationSay(true, true, &m_strTable[0]);
}

void kqGuideWnd::setBtnDownMoveEndFunc(Function down, Function move, Function end) {
    // Hiding the ring keeps a drag's press from also counting as a tap on the target.
    // setFingerPosition shows the ring again, so for a drag it has to be called before this.
    m_btnTouchFunc->setVisible(down == nullptr);
    m_touchDownFunc = std::move(down);
    m_touchMoveFunc = std::move(move);
    m_touchEndFunc = std::move(end);
}

void kqGuideWnd::setBlackVisible(bool on) { showNode(m_layerBlack, on); }

int kqGuideWnd::mouthRepeats(std::string_view text) {
    const auto count = static_cast<double>(kqUtil::getWordsCount(text));
    // The division is done in double, so ceil can round up: 40 words give 2.67 and so 3. An empty
    // text is raised to 1, and anything from 46 words on gives 4.
    return std::clamp(static_cast<int>(std::ceil(count / 15)), 1, 4);
}

// Plays one sequence on the first adviser's layer but switches the faces and texts of both, so it
// works whichever side is showing. With both flags false it only stops the running sequence.
void kqGuideWnd::performAnimationSay(bool blink, bool talk, const std::string* text) {
    using namespace engine;
    m_layerNpc->stopAllActions();
    if (!blink && !talk) return;
    auto mouths = [this](bool on) {
        return CallFunc::create([this, on] {
            showNode(m_spriteMouth1, on);
            showNode(m_spriteMouth2, on);
        });
    };
    auto eyes = [this](bool on) {
        return CallFunc::create([this, on] {
            showNode(m_spriteEye1, on);
            showNode(m_spriteEye2, on);
        });
    };
    std::vector<RefPtr<FiniteTimeAction>> steps;
    if (talk) {
        if (text) {
            m_lbDlgContent->setString(*text);
            m_lbDlgContent2->setString(*text);
        }
        const int repeats = text ? mouthRepeats(*text) : 0;
        // The bound is inclusive, so the mouth opens once more than the count, and once even
        // without a text. A text of 40 words gives 4 openings of 0.4 s each, 1.6 s, and blinking
        // adds 1 s.
        for (int i = 0; i <= repeats; ++i) {
            steps.push_back(mouths(true));
            steps.push_back(DelayTime::create(0.2f));
            steps.push_back(mouths(false));
            steps.push_back(DelayTime::create(0.2f));
        }
    }
    if (blink) {
        steps.push_back(DelayTime::create(0.25f));
        steps.push_back(eyes(true));
        steps.push_back(DelayTime::create(0.25f));
        steps.push_back(eyes(false));
        steps.push_back(DelayTime::create(0.5f));
    }
    m_layerNpc->runAction(Sequence::create(steps).get());
}

// Closes the spotlight by 30 per update. From 400 the radius reaches 70 at the 11th update, stays
// drawn at 100 while the frames are counted, and the shadow goes at the 21st. Whenever no
// spotlight runs, the start values are restored for the next one.
void kqGuideWnd::onFrameUpdate(double) {
    if (m_layerShadow->isVisible() && m_bShowCutLayer) {
        m_lastR -= 30;
        if (m_lastR <= 70) {
            if (++m_frameCount > 10) m_layerShadow->setVisible(false);
        } else {
            m_layerShadow->setHole(m_layerShadow->convertToNodeSpace(m_aimCenterPos), m_lastR / m_scaleLayer);
        }
        return;
    }
    m_lastR = 400;
    m_frameCount = 0;
}

void kqGuideWnd::startFingerAnimation(std::optional<engine::Vec2> from, engine::Vec2 to, float speedFactor) {
    using namespace engine;
    m_animFinger->stopAllActions();
    m_fingerAnimationEnd.reset();
    // Without a starting point this call ends the demonstration and gives the standing finger
    // back.
    if (!from) {
        m_animFinger->setVisible(false);
        m_spriteFinger->setVisible(true);
        return;
    }
    const Vec2 f = *from;
    m_fingerAnimationEnd = to;
    m_animFinger->setPosition(f);
    m_animFinger->setVisible(true);
    m_spriteFinger->setVisible(false);
    // The finger bobs, then drags in two legs: from (100, 100) to (300, 400) it passes (240, 250),
    // which bends the path. One round takes 1.9 s at factor 1 and 2.9 s at factor 2, as the factor
    // stretches only the two legs; Place puts the finger back for each round.
    m_animFinger->runAction(
        RepeatForever::create(Sequence::create({Place::create(f), DelayTime::create(0.15f), MoveTo::create(0.15f, {f.x, f.y + 35}),
                                                DelayTime::create(0.15f), MoveTo::create(0.25f, {f.x, f.y - 30}),
                                                DelayTime::create(0.2f),
                                                MoveTo::create(0.6f * speedFactor, {f.x + 0.7f * (to.x - f.x), f.y + 0.5f * (to.y - f.y)}),
                                                MoveTo::create(0.4f * speedFactor, to)}))
            .get());
}

// Returns null when no window was opened or it is of another type, so callers have to check the
// result.
kqGuideWnd* kqWnd::showGuide(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    return dynamic_cast<kqGuideWnd*>(stack.openWnd(Guide));
}

void kqWnd::registerGuideWnds(kqWndTable& table) {
    table.add({
        {Guide, "kqGuideWnd", kqMadeBy<kqGuideWnd>, {.update = 10}},
        {GuidePlot, "kqGuidePlotWnd", kqMadeBy<kqGuidePlotWnd>, {.update = 12}},
        {GuidePlotDialog, "kqGuidePlotDialogWnd", kqMadeBy<kqGuidePlotDialogWnd>,
         {.update = 19, .heavy = 12, .freedOnEnteringCity = true}},
        {GuideWorld, "kqGuideWorldWnd", kqMadeBy<kqGuideWorldWnd>, {}},
    });
}

namespace {

// Opens a story window of the row and plays the plot; without the window the road goes on.
void openPlotWnd(kqWndStack& stack, kqWndId id, int plotId, std::function<void()> overCallback) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    kqBaseWnd* opened = stack.openWnd(id);
    if (auto* wnd = dynamic_cast<kqGuidePlotBase*>(opened)) {
        // Keeps the window alive through start, in case the plot ends and closes it within that
        // call.
        engine::RefPtr<kqGuidePlotBase> keep(wnd);
        keep->start(plotId, std::move(overCallback));
        return;
    }
    // A window of the wrong type is closed again before the callback, so it does not stay in front
    // of the next step.
    if (opened) opened->hide();
    if (overCallback) overCallback();
}

}  // namespace

void kqWnd::showGuidePlotDialogWnd(kqWndStack& stack, int plotId, std::function<void()> overCallback) {
    openPlotWnd(stack, GuidePlotDialog, plotId, std::move(overCallback));
}

void kqWnd::showGuidePlotWnd(kqWndStack& stack, int plotId, std::function<void()> overCallback) {
    openPlotWnd(stack, GuidePlot, plotId, std::move(overCallback));
}

// Queues the whole scene as one sequence on the finger's layer, so a second call cancels a first
// that is still running. A smooth turn of 1 s with effect and texts brings the texts at 1.7 s and
// the finger at 2 s; without texts the finger is left alone.
void kqGuideWnd::playBuildingEffect(int buildingType, std::vector<std::string> texts, bool smooth, double turnTime,
                                    bool effect) {
    using namespace engine;
    m_layerFinger->stopAllActions();
    const kqBuildingHandler* buildings = g_Self ? g_Self->kBuildingHandler.get() : nullptr;
    std::vector<ActionPtr> steps;
    steps.push_back(CallFunc::create([buildings, buildingType, smooth, turnTime] {
        if (buildings) buildings->rotateToBuilding(buildingType, smooth, turnTime);
    }));
    // A turn that is not smooth ignores turnTime and waits a fixed 0.2 s.
    steps.push_back(DelayTime::create(smooth ? static_cast<float>(turnTime) : 0.2f));
    // Asked as the sequence is built: the building as the player's level shows it now.
    if (effect && buildings && buildings->isBuildingVisible(buildingType)) {
        steps.push_back(CallFunc::create([this] { playEffect(); }));
        steps.push_back(DelayTime::create(0.7f));
    }
    if (!texts.empty()) {
        steps.push_back(CallFunc::create([this, texts = std::move(texts)] { setDialogContentList(texts); }));
        steps.push_back(DelayTime::create(0.3f));
        // Shows the finger even when the list has several pages, where setDialogContentList has
        // just hidden it.
        steps.push_back(CallFunc::create([this] { setFingerVisible(true); }));
    }
    m_layerFinger->runAction(Sequence::create(steps).get());
}
