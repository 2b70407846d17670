/*
 * Measures the frame once into the scales that POS and RPOS then apply; createLayout returns a
 * measured object and leaves storing it in g_Layout to its caller.
 */
#include "game/gamebase/kqLayout.hpp"

#include <cmath>
#include <cstdio>

#include "engine/Director.hpp"
#include "game/gamebase/GlobalVars.hpp"

kqLayout* g_Layout = nullptr;

void kqLayout::init() {
    engine::Size frame = engine::Director::getInstance()->getWinSize();
    FRAME_WIDTH = frame.width;
    FRAME_HEIGHT = frame.height;
    // A frame of exactly 4:3 counts as narrow; the tolerance absorbs rounding of odd sizes.
    bWHRatio4_3 = FRAME_WIDTH * 3 - FRAME_HEIGHT * 4 <= 0.0001;
    SCALE_X = FRAME_WIDTH / DESIGN_WIDTH;
    SCALE_Y = bWHRatio4_3 ? SCALE_X : FRAME_HEIGHT / DESIGN_HEIGHT;
    char line[96];
    std::snprintf(line, sizeof line, "FRAME_WIDTH=%d, FRAME_HEIGHT=%d", static_cast<int>(std::lround(FRAME_WIDTH)),
                  static_cast<int>(std::lround(FRAME_HEIGHT)));
    echo(line);
}

double kqLayout::fullScreenWndOffsetY() const {
    if (!bWHRatio4_3) return 0;
    // Half the height that the width-scaled content leaves free: a 1024 x 768 frame scales by
    // about 0.901, so 640 points fill about 577 pixels and each bar is about 95.5.
    return DESIGN_HEIGHT * (FRAME_HEIGHT / DESIGN_HEIGHT - SCALE_Y) / 2;
}

engine::Vec2 kqLayout::POS(double x, double y) const {
    return {static_cast<float>(x * SCALE_X), static_cast<float>(y * SCALE_Y + fullScreenWndOffsetY())};
}

engine::Vec2 kqLayout::RPOS(double x, double y) const {
    return {static_cast<float>(x / SCALE_X), static_cast<float>(y / SCALE_Y - fullScreenWndOffsetY())};
}

kqLayout* createLayout() {
    auto* layout = new kqLayout();
    layout->init();
    return layout;
}
