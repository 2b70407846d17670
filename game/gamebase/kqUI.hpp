#pragma once
// The window toolbox (`ui`): building and styling controls in code. Button factories (image
// buttons and buttons that carry a skeletal animation), the title and label styling presets
// that nearly every window applies (setTTFStroke and setButtonStroke), stacking of labels,
// swapping a designer placeholder for a node made in code, quality-star layout, hit tests,
// the scroll-bar factory, and two globals: createUIEffect (an effect layout with its
// animation) and blink (pulse a label whose value changed).
//
// The styling functions change the node they are given and keep nothing. Buttons and
// animations made here belong to whoever adds them to a parent.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"
#include "engine/Renderer.hpp"
#include "game/gamebase/kqPalette.hpp"

namespace engine {
class AnimationManager;
class ControlButton;
class Label;
class Node;
class Scale9Sprite;
class ScrollView;
class SkeletonAnimation;
}  // namespace engine

class Scrollbar;

// Names of touch phases as the windows' touch handlers receive them.
inline constexpr const char* TOUCH_EVENT_TYPE_BEGAN = "began";
inline constexpr const char* TOUCH_EVENT_TYPE_MOVED = "moved";
inline constexpr const char* TOUCH_EVENT_TYPE_ENDED = "ended";

namespace ui {

using TouchUpHandler = std::function<void()>;

// ---- Buttons ---------------------------------------------------------------------------

// A button whose normal and highlighted backgrounds are nine-slice images of the two
// pictures, both at the normal picture's full size (stretched as one piece), anchored at
// their lower-left corner; the highlighted title is white; the background is not stretched
// to the title. `onTouchUp`, when given, runs on a touch that ends inside.
engine::RefPtr<engine::ControlButton> createButton(const std::string& normalImage, const std::string& highlightedImage,
                                                   TouchUpHandler onTouchUp = nullptr);
// The same over the transparent picture "image/common/transparent.png" sized width x height,
// carrying a skeletal animation (skeletonPath + ".json" / ".atlas") that plays `animationName`
// once, centred on the button. The animation is absent when the skeleton cannot be read.
std::pair<engine::RefPtr<engine::ControlButton>, engine::RefPtr<engine::SkeletonAnimation>> createSpineButton(
    const std::string& skeletonPath, const std::string& animationName, TouchUpHandler onTouchUp, float width,
    float height);
// The same skeletal animation, centred on `parent` and added to it; nothing without a parent.
engine::RefPtr<engine::SkeletonAnimation> createSpineAnim(const std::string& skeletonPath,
                                                          const std::string& animationName, engine::Node* parent);
// Each picture that is given (not empty) becomes a nine-slice background of the button's
// size for its state; the normal one is also the background shown now. An absent button is
// ignored.
void setButtonPic(engine::ControlButton* button, const std::string& normalImage,
                  const std::string& highlightedImage = "", const std::string& disabledImage = "");
// One picture for all: normal as above, highlighted brightened, disabled grey.
void setButtonPicEx(engine::ControlButton* button, const std::string& image);
// A nine-slice image of the rectangle and cap insets (0, 0, width, height); nothing without
// an image.
engine::RefPtr<engine::Scale9Sprite> creatScaleSprite(const std::string& image, float width, float height);

// ---- Styling ---------------------------------------------------------------------------

// The standard title: font size and fill colour when given, then an outline of the stroke
// colour (TITLE_STROKE_COLOR when none is given), width 1.1.
void setTTFStroke(engine::Label* label, std::optional<engine::Color3B> fillColor = std::nullopt,
                  std::optional<float> fontSize = std::nullopt,
                  std::optional<engine::Color3B> strokeColor = std::nullopt);
// The standard button title, in the states normal, highlighted, disabled and selected: the
// game font at 22 points (the size argument is not read: callers pass 24 and get 22), the
// colour (white when none), an outline of the stroke colour (BTN_YELLOW_STOKE_COLOR when
// none) of width 1.2, no shadow.
void setButtonStroke(engine::ControlButton* button, std::optional<engine::Color3B> color = std::nullopt,
                     std::optional<float> size = std::nullopt,
                     std::optional<engine::Color3B> strokeColor = std::nullopt);
// The same with the title size taken from `size` (22 when none).
void setButtonStroke2(engine::ControlButton* button, std::optional<engine::Color3B> color = std::nullopt,
                      std::optional<float> size = std::nullopt,
                      std::optional<engine::Color3B> strokeColor = std::nullopt);
// A shadow with offset (2, -1), opacity 20 and blur 0.1 unless given.
void setTTFShadow(engine::Label* label, std::optional<engine::Vec2> offset = std::nullopt,
                  std::optional<float> opacity = std::nullopt, std::optional<float> blur = std::nullopt);
// An empty label of the given box in the given font ("Arial") and size (24), aligned
// horizontally as given (centre); a centred label is centred vertically too.
engine::RefPtr<engine::Label> createLabel(engine::Size dimensions, const std::string& fontName = "Arial",
                                          float fontSize = 24, engine::TextAlign alignment = engine::TextAlign::Center);

// ---- Layout ----------------------------------------------------------------------------

// Stacks the labels upwards in list order: the first at y 20, each one's box becoming its
// text's bound at `width` (40 less on Android), the next 20 above it. Returns the y after the
// last label, the height the stack needs. The gap argument is not read.
float adjustLableHeightPos(const std::vector<engine::Label*>& labels, float gap, float width);
// The same from y 2 with `gap` between the labels.
float adjustLableHeightSkill(const std::vector<engine::Label*>& labels, float width, float gap);
// A one-line label whose text must stay within `width` (a card, a cell): its font size drops,
// a point at a time, until the text fits or `smallest` is reached, so a long name is read whole
// rather than cut or run into its neighbour. The size goes back to `size` for a text that fits.
void fitLabelWidth(engine::Label* label, float width, float size, float smallest);
// The same for a label with room below it for a second line at `smallest`: a text still too wide
// there breaks into centred lines of `width` rather than run into its neighbour. A text that
// fits takes one line again.
void fitLabelWidthOrWrap(engine::Label* label, float width, float size, float smallest);
// Puts newNode where the designer placed oldNode (same parent, position and anchor) and
// removes oldNode with its actions. Nothing when either is absent or oldNode has no parent.
void replaceCtrl(engine::Node* oldNode, engine::Node* newNode);
// The children tagged 1 to 5 are star sprites: all are hidden, then stars 1..count are shown
// centred on x 0, one star width apart. A count outside 1..5 leaves all five hidden.
void layoutQualityStars(engine::Node* node, int count);
// A top-left-origin position (as the world map's data stores it) in the bottom-left-origin
// space of a map of that size.
engine::Vec2 PSToGL(engine::Vec2 point, engine::Size size);

// ---- Hit tests -------------------------------------------------------------------------

// True when the node and every ancestor is visible.
bool hasVisibleParent(const engine::Node* node);
// Whether the world point, taken into the parent's space, lies in the node's bounding box;
// false without a node or a parent. Visibility is not considered (kqUtil::PointInCtrl is the
// test that requires it); the flag is not read.
bool PointInCtrl(const engine::Node* node, float x, float y, bool flag = false);

// ---- Scroll bar ------------------------------------------------------------------------

// A Scrollbar steering `barNode` beside `view` (see Scrollbar.hpp); nothing without a view.
engine::RefPtr<Scrollbar> createScrollBarView(engine::ScrollView* view, engine::Node* barNode, float visibleHeight,
                                              std::function<void()> loadCallBack = nullptr);

}  // namespace ui

// An effect layout and the animation manager that plays it.
struct UIEffectLayout {
    engine::RefPtr<engine::Node> root;
    engine::RefPtr<engine::AnimationManager> animMgr;
    explicit operator bool() const { return root != nullptr; }
};

// Loads an effect layout through the layout loader (fitted to the screen and centred, a
// fresh reader, no owner); the root and the first animation manager, which the caller plays.
// Empty when the layout cannot be read.
UIEffectLayout createUIEffect(const std::string& layoutPath);

// Pulses a label whose shown value changed: scale 1 to 1.3 in 0.2 s, hold 0.1 s, back to 1 in
// 0.15 s, after stopping its actions. Equal values leave the label untouched.
void blinkNode(engine::Node* label);
template <class Old, class New>
void blink(engine::Node* label, const Old& oldValue, const New& newValue) {
    if (oldValue == newValue) return;
    blinkNode(label);
}
