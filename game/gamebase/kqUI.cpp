/*
 * Builds and styles interface nodes: buttons with pictures or skeleton animations, stroked labels,
 * stacked texts, star rows and hit tests. The creating functions return counted references, while
 * the styling and layout functions change nodes the caller already has and mostly do nothing for a
 * null one. Shared helpers in the unnamed namespace do the slicing, animation loading, title
 * styling and label stacking, so a change there reaches several public functions.
 */
#include "game/gamebase/kqUI.hpp"

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "native/kqGlobalUtil.hpp"

namespace ui {

namespace {

constexpr engine::ControlState kTitleStates[] = {engine::ControlState::Normal, engine::ControlState::Highlighted,
                                                 engine::ControlState::Disabled, engine::ControlState::Selected};

// A nine-slice picture stretched as one piece, at the given picture's full size.
engine::RefPtr<engine::Scale9Sprite> wholeImageSlice(const std::string& image, engine::Size full) {
    auto slice = engine::Scale9Sprite::create(image);
    if (!slice) return nullptr;
    slice->setCapInsets({0, 0, full.width, full.height});
    slice->setPreferredSize(full);
    slice->setAnchorPoint({0, 0});
    return slice;
}

void onTouchUpInside(engine::ControlButton* button, TouchUpHandler onTouchUp) {
    // Without a handler nothing is registered, so an empty function is never called on a touch.
    if (!onTouchUp) return;
    button->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                       [f = std::move(onTouchUp)](engine::Control*, engine::ControlEvent) { f(); });
}

// The path comes without an extension, as the skeleton and its atlas share one base name. Callers
// must check for null.
engine::RefPtr<engine::SkeletonAnimation> makeSpine(const std::string& skeletonPath, const std::string& animationName) {
    auto anim = engine::SkeletonAnimation::create(skeletonPath + ".json", skeletonPath + ".atlas");
    if (!anim) return nullptr;
    anim->setAnimation(0, animationName, false);
    anim->setAnchorPoint({0.5f, 0.5f});
    return anim;
}

void styleButtonTitles(engine::ControlButton* button, engine::Color3B color, float size, engine::Color3B stroke) {
    for (engine::ControlState state : kTitleStates) {
        button->setTitleTTFForState(DefaultFontTypeName, state);
        button->setTitleTTFSizeForState(size, state);
        button->setTitleColorForState(color, state);
        // Font, size and colour are set through the button, but stroke and shadow belong to the
        // title label itself, and a state may have none.
        if (engine::Label* title = button->getTitleLabelForState(state)) {
            title->enableStroke(stroke, 1.2f);
            title->disableShadow();
        }
    }
}

// Places labels at growing y, each measured at the given width. From 20 with gap 20, heights 30
// and 50 give positions 20 and 70 and a result of 140, which includes the gap after the last
// label. Null entries take no space.
float stackLabels(const std::vector<engine::Label*>& labels, float firstY, float gap, float width) {
    // Narrowed before any measuring, so that the measured heights match the narrower boxes.
    if (kqGlobalUtil::Instance().getTargetPlatform() == TARGET_PLATFORM_ANDROID) width -= 40;
    float y = firstY;
    for (engine::Label* label : labels) {
        if (!label) continue;
        engine::Size bound = label->getTxtBound(width);
        label->setDimensions(bound);
        label->setPositionY(y);
        y += bound.height + gap;
    }
    return y;
}

}  // namespace

// ---- Buttons -------------------------------------------------------------------------------

engine::RefPtr<engine::ControlButton> createButton(const std::string& normalImage, const std::string& highlightedImage,
                                                   TouchUpHandler onTouchUp) {
    auto button = engine::ControlButton::create();
    engine::Size full;
    // If the normal picture gives no sprite, the highlighted one is not tried, since its size
    // would be unknown. The button is still returned with its handler.
    if (auto normal = engine::Scale9Sprite::create(normalImage)) {
        full = normal->getOriginalSize();
        button->setBackgroundForState(wholeImageSlice(normalImage, full).get(), engine::ControlState::Normal);
        if (!highlightedImage.empty())
            if (auto highlighted = wholeImageSlice(highlightedImage, full))
                button->setBackgroundForState(highlighted.get(), engine::ControlState::Highlighted);
    }
    button->setTitleColorForState(engine::Color3B::white(), engine::ControlState::Highlighted);
    button->setAdjustBackgroundImage(false);
    onTouchUpInside(button.get(), std::move(onTouchUp));
    return button;
}

std::pair<engine::RefPtr<engine::ControlButton>, engine::RefPtr<engine::SkeletonAnimation>> createSpineButton(
    const std::string& skeletonPath, const std::string& animationName, TouchUpHandler onTouchUp, float width,
    float height) {
    // The transparent picture gives the button its touch area; what the player sees is the
    // skeleton added as its child.
    auto button = createButton("image/common/transparent.png", "image/common/transparent.png", std::move(onTouchUp));
    button->setPreferredSize({width, height});
    auto anim = makeSpine(skeletonPath, animationName);
    if (anim) {
        anim->setPosition(width / 2, height / 2);
        button->addChild(anim.get());
    }
    // The animation may be null here while the button is still usable.
    return {button, anim};
}

engine::RefPtr<engine::SkeletonAnimation> createSpineAnim(const std::string& skeletonPath,
                                                          const std::string& animationName, engine::Node* parent) {
    if (!parent) return nullptr;
    auto anim = makeSpine(skeletonPath, animationName);
    if (!anim) return nullptr;
    // The centre is worked out once, so a parent resized later leaves the animation where it was
    // put.
    engine::Size size = parent->getContentSize();
    anim->setPosition(size.width / 2, size.height / 2);
    parent->addChild(anim.get());
    return anim;
}

void setButtonPic(engine::ControlButton* button, const std::string& normalImage, const std::string& highlightedImage,
                  const std::string& disabledImage) {
    if (!button) return;
    // Read before any background changes, so that the new pictures all take the button's present
    // size. An empty name, or a picture that gives no sprite, leaves that state's background
    // alone.
    const engine::Size size = button->getContentSize();
    auto apply = [&](const std::string& image, engine::ControlState state) {
        if (image.empty()) return;
        auto slice = engine::Scale9Sprite::create(image);
        if (!slice) return;
        slice->setPreferredSize(size);
        button->setBackgroundForState(slice.get(), state);
    };
    apply(normalImage, engine::ControlState::Normal);
    apply(highlightedImage, engine::ControlState::Highlighted);
    apply(disabledImage, engine::ControlState::Disabled);
}

void setButtonPicEx(engine::ControlButton* button, const std::string& image) {
    if (!button) return;
    // This call fits the normal picture to the button; the same picture then goes to kqUtil's
    // helpers for the highlighted and disabled states.
    setButtonPic(button, image);
    kqUtil::setHighlightSprite(button, image);
    kqUtil::setDisableSprite(button, image);
}

engine::RefPtr<engine::Scale9Sprite> creatScaleSprite(const std::string& image, float width, float height) {
    if (image.empty()) return nullptr;
    return engine::Scale9Sprite::create(image, {0, 0, width, height}, {0, 0, width, height});
}

// ---- Styling -------------------------------------------------------------------------------

void setTTFStroke(engine::Label* label, std::optional<engine::Color3B> fillColor, std::optional<float> fontSize,
                  std::optional<engine::Color3B> strokeColor) {
    if (!label) return;
    // A missing size or fill colour leaves the label's own value, whereas the stroke is applied on
    // each call.
    if (fontSize) label->setFontSize(*fontSize);
    if (fillColor) label->setFontFillColor(*fillColor);
    label->enableStroke(strokeColor.value_or(TITLE_STROKE_COLOR), 1.1f);
}

// The size parameter is ignored and titles get 22; setButtonStroke2 is the variant that honours
// it.
void setButtonStroke(engine::ControlButton* button, std::optional<engine::Color3B> color, std::optional<float>,
                     std::optional<engine::Color3B> strokeColor) {
    if (!button) return;
    styleButtonTitles(button, color.value_or(engine::Color3B::white()), 22,
                      strokeColor.value_or(BTN_YELLOW_STOKE_COLOR));
}

void setButtonStroke2(engine::ControlButton* button, std::optional<engine::Color3B> color, std::optional<float> size,
                      std::optional<engine::Color3B> strokeColor) {
    if (!button) return;
    styleButtonTitles(button, color.value_or(engine::Color3B::white()), size.value_or(22),
                      strokeColor.value_or(BTN_YELLOW_STOKE_COLOR));
}

void setTTFShadow(engine::Label* label, std::optional<engine::Vec2> offset, std::optional<float> opacity,
                  std::optional<float> blur) {
    if (!label) return;
    label->enableShadow(offset.value_or(engine::Vec2(2, -1)), opacity.value_or(20), blur.value_or(0.1f));
}

engine::RefPtr<engine::Label> createLabel(engine::Size dimensions, const std::string& fontName, float fontSize,
                                          engine::TextAlign alignment) {
    // Only centred text is also centred vertically; other alignments start at the top of the box.
    const engine::TextVAlign vAlign =
        alignment == engine::TextAlign::Center ? engine::TextVAlign::Center : engine::TextVAlign::Top;
    return engine::Label::create("", fontName, fontSize, dimensions, alignment, vAlign);
}

// ---- Layout --------------------------------------------------------------------------------

float adjustLableHeightPos(const std::vector<engine::Label*>& labels, float, float width) {
    return stackLabels(labels, 20, 20, width);
}

float adjustLableHeightSkill(const std::vector<engine::Label*>& labels, float width, float gap) {
    return stackLabels(labels, 2, gap, width);
}

// Puts the new node in the old one's place under the same parent, so the old position can be
// copied unconverted. Only position and anchor carry over; tag, draw order, scale and visibility
// do not.
void replaceCtrl(engine::Node* oldNode, engine::Node* newNode) {
    if (!oldNode || !newNode) return;
    engine::Node* parent = oldNode->getParent();
    if (!parent) return;
    // Keeps the old node alive to the end of the function, even if its parent held the last other
    // reference.
    engine::RefPtr<engine::Node> holdOld(oldNode);
    // A node must leave its present parent before it is added elsewhere. Passing false asks for no
    // cleanup, as the node stays in use.
    if (newNode->getParent()) newNode->removeFromParentAndCleanup(false);
    parent->addChild(newNode);
    newNode->setPosition(oldNode->getPosition());
    newNode->setAnchorPoint(oldNode->getAnchorPoint());
    oldNode->removeFromParentAndCleanup(true);
}

void layoutQualityStars(engine::Node* node, int count) {
    if (!node) return;
    // Hiding all five first lets a row be reused for a smaller count; a count outside 1 to 5
    // leaves the row empty.
    for (int tag = 1; tag <= 5; ++tag)
        if (engine::Node* star = node->getChildByTag(tag)) star->setVisible(false);
    if (count < 1 || count > 5) return;
    engine::Node* first = node->getChildByTag(1);
    const float width = first ? first->getContentSize().width : 0;
    // Offsets in star widths from the row's centre: (i - 1) - (count - 1) / 2.
    for (int i = 1; i <= count; ++i) {
        engine::Node* star = node->getChildByTag(i);
        if (!star) continue;
        star->setVisible(true);
        // Four stars 20 wide land at -30, -10, 10 and 30. The node's own origin must therefore be
        // the row's centre.
        star->setPositionX((i - 1 - (count - 1) / 2.0f) * width);
    }
}

// Flips y between a top-left and a bottom-left origin: y 30 in a height of 100 becomes 70.
// Applying it twice gives the point back.
engine::Vec2 PSToGL(engine::Vec2 point, engine::Size size) { return {point.x, size.height - point.y}; }

// ---- Hit tests -----------------------------------------------------------------------------

bool hasVisibleParent(const engine::Node* node) { return node && node->isVisibleInTree(); }

bool PointInCtrl(const engine::Node* node, float x, float y, bool) {
    if (!node || !node->getParent()) return false;
    // The bounding box is in the parent's coordinates, so the point is converted to the parent's
    // space, not the node's. A node without a parent is never hit, and visibility is not tested
    // here.
    engine::Vec2 local = node->getParent()->convertToNodeSpace({x, y});
    return node->getBoundingBox().containsPoint(local);
}

engine::RefPtr<Scrollbar> createScrollBarView(engine::ScrollView* view, engine::Node* barNode, float visibleHeight,
                                              std::function<void()> loadCallBack) {
    return Scrollbar::create(view, barNode, visibleHeight, std::move(loadCallBack));
}

void fitLabelWidth(engine::Label* label, float width, float size, float smallest) {
    if (!label) return;
    // Shrinks in steps of one until the text fits or the size is no longer above smallest. From 24
    // with smallest 18 it may stop at 18 still too wide, which fitLabelWidthOrWrap checks for.
    float at = size;
    label->setFontSize(at);
    while (at > smallest && label->getTxtBound(0).width > width) label->setFontSize(--at);
}

void fitLabelWidthOrWrap(engine::Label* label, float width, float size, float smallest) {
    if (!label) return;
    // Clears a box left by an earlier wrap, so that a label reused for a shorter text returns to a
    // single line.
    label->setDimensions(0, 0);
    fitLabelWidth(label, width, size, smallest);
    if (label->getTxtBound(0).width <= width) return;
    label->setHorizontalAlignment(engine::TextAlign::Center);
    // Reached only when the text is too wide even at the last size tried; it keeps that size and
    // wraps at the width.
    label->setDimensions(width, 0);
}

}  // namespace ui

UIEffectLayout createUIEffect(const std::string& layoutPath) {
    LayoutLoadResult layout = LayoutLoader(layoutPath, engine::LayoutReader::create().get(), false, "");
    // A layout that fails to load gives an empty result, so callers should check the root before
    // using either member.
    if (!layout) return {};
    return {layout.root, layout.reader->getAnimationManager()};
}

void blinkNode(engine::Node* label) {
    if (!label) return;
    // Resetting the scale and stopping running actions lets a repeated call restart the blink
    // instead of overlapping it. This also ends unrelated actions on the node, and a node normally
    // scaled otherwise ends at 1. One blink takes 0.45 seconds.
    label->setScale(1);
    label->stopAllActions();
    label->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.3f), engine::DelayTime::create(0.1f),
                                               engine::ScaleTo::create(0.15f, 1.0f)})
                         .get());
}
