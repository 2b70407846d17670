/*
 * Turns a view's content size and scroll offset into the length and place of a slider. The methods
 * share the last offset and time drawn, the last content height and the flag that arms the load
 * callback. An unforced update leaves early when the bar has too little to show or has barely
 * moved; init and refreshViewSize force it past both checks. refreshViewOffset moves the view but
 * draws nothing itself.
 */
#include "game/gamebase/Scrollbar.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamebase/GlobalVars.hpp"

engine::RefPtr<Scrollbar> Scrollbar::create(engine::ScrollView* view, engine::Node* barNode, float visibleHeight,
                                            std::function<void()> loadCallBack) {
    if (!view) return nullptr;
    auto bar = engine::make<Scrollbar>();
    bar->init(view, barNode, visibleHeight, std::move(loadCallBack));
    return bar;
}

void Scrollbar::init(engine::ScrollView* view, engine::Node* barNode, float visibleHeight,
                     std::function<void()> callback) {
    tableView = view;
    container = view;
    constheight = visibleHeight;
    nodeBar = barNode;
    bgSprite = barNode ? dynamic_cast<engine::Scale9Sprite*>(barNode->getChildByTag(1)) : nullptr;
    sliderSprite = barNode ? dynamic_cast<engine::Scale9Sprite*>(barNode->getChildByTag(2)) : nullptr;
    loadCallBack = std::move(callback);
    haveLoadShow = true;
    lastUpdate = os_timenow();

    containerView = container->getContentSize();
    lastViewHeight = containerView.height;
    lastposOffset = tableView->getContentOffset();

    if (bgSprite) {
        bgSprite->setPreferredSize({kBarWidth, constheight});
        bgSprite->setPosition(0, 0);
    }
    update(true);
}

void Scrollbar::update(bool force) {
    if (!tableView) return;
    containerView = container->getContentSize();
    const float contentHeight = containerView.height;
    const float vh = constheight;
    // Empty content gives infinity, which hides the bar here and is caught by the finite check
    // before it can reach the slider.
    const float ratio = contentHeight > 0 ? vh / contentHeight : INFINITY;
    if (nodeBar) nodeBar->setVisible(ratio < kShowRatio);

    const engine::Vec2 offset = tableView->getContentOffset();
    const double now = os_timenow();
    if (!force) {
        if (ratio > kShowRatio) return;
        if (std::fabs(offset.y - lastposOffset.y) < kMinMove && now - lastUpdate < kMinInterval) return;
    }
    // Content as tall as the view (or none) leaves no room to travel; the bar is hidden then.
    if (!std::isfinite(ratio) || vh - contentHeight == 0) {
        lastposOffset = offset;
        lastUpdate = now;
        return;
    }

    // With 400 visible of 1000, the ratio is 0.4, the slider 104 long and its travel 296. Offset
    // -600 then gives position 296, offset -300 gives 148 and offset 0 gives 0.
    const float length = vh * ratio * kSliderFactor;
    if (sliderSprite) sliderSprite->setPreferredSize({kBarWidth, length});
    lastposOffset = offset;

    const float travel = vh - length;
    const float position = offset.y / (vh - contentHeight) * travel;
    if (position >= 0 && position <= travel) {
        if (sliderSprite) sliderSprite->setPositionY(position);
    } else if (position > kPullStartSlack) {
        // At position 296 of that example this is still 400 * 0.26 = 104, so the slider starts
        // shrinking without a jump; at 396 it is 78.
        const float squeezed = std::max((2 * vh - length - position) * ratio * kSliderFactor, kMinSqueezedLength);
        if (sliderSprite) {
            sliderSprite->setPreferredSize({kBarWidth, squeezed});
            sliderSprite->setPositionY(vh - squeezed);
        }
    } else {
        const float squeezed = std::max((vh - std::fabs(position)) * ratio * kSliderFactor, kMinSqueezedLength);
        if (sliderSprite) {
            sliderSprite->setPreferredSize({kBarWidth, squeezed});
            sliderSprite->setPositionY(0);
        }
        if (loadCallBack && haveLoadShow) {
            // Disarmed before the call, so an update made from inside the callback does not ask
            // for the same page again.
            haveLoadShow = false;
            // The list may drop its bar while it loads.
            engine::RefPtr<Scrollbar> hold(this);
            auto callback = loadCallBack;
            callback();
        }
    }
    lastUpdate = now;
}

void Scrollbar::refreshViewSize() {
    if (!container) return;
    containerView = container->getContentSize();
    update(true);
}

void Scrollbar::refreshViewOffset() {
    if (!container) return;
    containerView = container->getContentSize();
    // Growth from 1000 to 1500 gives offset -500, which puts the old last items back at the bottom
    // edge, where offset 0 had them.
    tableView->setContentOffset({0, lastViewHeight - containerView.height});
    lastViewHeight = containerView.height;
    haveLoadShow = true;
}
