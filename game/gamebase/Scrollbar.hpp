#pragma once
// The scroll bar lists draw beside their scroll or table views, with a pull-past-the-end
// trigger for loading more items.
//
// The Scrollbar node itself is never shown; it steers a designer node (`nodeBar`) whose child
// tagged 1 is the track and tagged 2 the slider, both nine-slice images. Lists call update()
// from the view's scroll event, refreshViewSize() after reloading their data, and
// refreshViewOffset() then update() after appending more items.
//
// Geometry: the view's offset y runs from (visible height - content height), the list's
// first items in view, up to 0, its last items in view. The slider is the visible share of
// the content times 0.65 long; at the list's start it sits at the top of the track, at its
// end at y 0. Pulled past either end it shrinks (never below 20 points); pulled past the end
// it calls the load callback, once, until refreshViewOffset re-arms it. So a paged list asks
// for one page per pull.
//
// The bar shows only while the visible part is less than 0.9 of the content. A content
// exactly as tall as the view hides the bar and leaves the slider where it was (its position
// would divide by zero).
#include <functional>

#include "engine/Node.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/ScrollView.hpp"

class Scrollbar : public engine::Node {
public:
    static constexpr float kBarWidth = 14;
    static constexpr float kSliderFactor = 0.65f;
    static constexpr float kShowRatio = 0.9f;
    static constexpr float kMinMove = 3;
    static constexpr double kMinInterval = 1;
    static constexpr float kMinSqueezedLength = 20;
    // Pulled down further than this past the start, the slider shrinks at the top.
    static constexpr float kPullStartSlack = 5;

    // Nothing without a view.
    static engine::RefPtr<Scrollbar> create(engine::ScrollView* view, engine::Node* barNode, float visibleHeight,
                                            std::function<void()> loadCallBack = nullptr);
    const char* kindName() const override { return "Scrollbar"; }

    void init(engine::ScrollView* view, engine::Node* barNode, float visibleHeight,
              std::function<void()> loadCallBack);
    // Redraws the bar; unless forced, only when the offset moved 3 points or more, or a
    // second has passed, since the last redraw.
    void update(bool force = false);
    using engine::Node::update;
    // After the list reloaded its data.
    void refreshViewSize();
    // After more items were appended: keeps the items that were in view in view and re-arms
    // the load trigger.
    void refreshViewOffset();

    // --- state ----------------------------------------------------------------------------
    engine::RefPtr<engine::ScrollView> tableView;
    engine::RefPtr<engine::ScrollView> container;  // the same view; its content size is the list's
    engine::Size containerView;                    // the content size last read
    float constheight = 0;                         // the visible height
    engine::RefPtr<engine::Node> nodeBar;
    engine::Scale9Sprite* bgSprite = nullptr;      // tag 1 of nodeBar
    engine::Scale9Sprite* sliderSprite = nullptr;  // tag 2 of nodeBar
    float lastViewHeight = 0;
    engine::Vec2 lastposOffset;
    double lastUpdate = 0;
    std::function<void()> loadCallBack;
    bool haveLoadShow = true;
};
