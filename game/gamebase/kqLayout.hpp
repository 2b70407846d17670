#pragma once
// The screen fitting of the client. Every screen is designed for 1136 x 640 points and shown
// on frames of any size: the width always fills the frame; on frames wider than 4:3 the
// height fills it too (positions follow the frame's proportions, elements keep theirs); on
// frames of 4:3 or narrower the content is scaled by the width alone, centred vertically,
// and black bars cover the bands above and below.
//
// One instance, g_Layout, made by start-up. The frame is measured once, in init().
#include <utility>

#include "engine/Geometry.hpp"

class kqLayout {
public:
    static constexpr double DESIGN_WIDTH = 1136;
    static constexpr double DESIGN_HEIGHT = 640;

    // Reads the engine's frame and sets the fields below; logs the frame size.
    void init();
    // SCALE_X and SCALE_Y.
    std::pair<double, double> getScaleFactor() const { return {SCALE_X, SCALE_Y}; }
    bool isWHRatio4_3() const { return bWHRatio4_3; }
    // The height of one letterbox bar in frame pixels: 0 unless the screen is narrow.
    double fullScreenWndOffsetY() const;
    // The money bar's row keeps to the top of the frame's shown band, `drop` design points below
    // it (a window's bar, with its close, lower than the city's), over a frame of `frameHeight`
    // with letterbox bars of `barHeight`: the height of the row's middle above the frame's foot.
    static constexpr double WND_MONEY_BAR_DROP = 30, CITY_MONEY_BAR_DROP = 25;
    static double topRowY(double frameHeight, double barHeight, double drop) {
        return frameHeight - drop * (frameHeight - barHeight) / DESIGN_HEIGHT - barHeight;
    }
    // Design point to frame point.
    engine::Vec2 POS(double x, double y) const;
    // Frame point to design point, the bar height taken off after the division (the
    // tutorial places its finger with it).
    engine::Vec2 RPOS(double x, double y) const;

    double FRAME_WIDTH = DESIGN_WIDTH;
    double FRAME_HEIGHT = DESIGN_HEIGHT;
    double SCALE_X = 1;
    double SCALE_Y = 1;
    // 4:3 or narrower.
    bool bWHRatio4_3 = false;
};

// Makes the layout object and measures the frame.
kqLayout* createLayout();

extern kqLayout* g_Layout;
