#pragma once
// A carousel: cells on an ellipse seen from the front, the centre cell nearest and largest,
// the others smaller and behind as they go round. A horizontal drag turns it, a release
// settles on the nearest cell, a touch that does not move is a tap. The window gives the
// cells in carousel order and is told when cells roll past the centre, when a turn ends and
// when the carousel is tapped.
//
// The four layout numbers of create: the ellipse's half width and half height, the scale of
// the cell farthest back, and the number of places round the ellipse (cells beyond it share
// them, more lie hidden behind).
#include <functional>
#include <vector>

#include "engine/Scene.hpp"

class kqCircleScrollView : public engine::Layer {
public:
    using Callback = std::function<void()>;
    // Drag distance that turns the carousel by one place, and the time a settle takes.
    static constexpr float kPlaceDrag = 150, kSettleSeconds = 0.25f;
    // A touch that moved farther than this (squared) is a drag, not a tap.
    static constexpr float kTapSlop = 2500;

    static engine::RefPtr<kqCircleScrollView> create(const std::vector<engine::Node*>& cells, engine::Size size,
                                                     float radiusX, float radiusY, float backScale, float places);
    const char* kindName() const override { return "kqCircleScrollView"; }

    void setScrollDeaccelRage(float rate) { m_deaccel = rate; }
    void setRollCallback(Callback f) { m_onRoll = std::move(f); }
    void setRollEndCallback(Callback f) { m_onRollEnd = std::move(f); }
    void setCellClickCallback(Callback f) { m_onClick = std::move(f); }

    // The zero-based index of the cell at the centre (0 before any turn).
    int getCenterCellIdx() const;
    // Turns the shorter way to that cell; the roll-end callback runs when it stands there. An
    // index out of range does nothing.
    void setCenterCellIdx(int index);
    size_t cellCount() const { return m_cells.size(); }
    // Where the carousel stands, in places from cell 0 (fractions while it turns).
    float offset() const { return m_offset; }

protected:
    bool onTouchBegan(engine::Touch& t) override;
    void onTouchMoved(engine::Touch& t) override;
    void onTouchEnded(engine::Touch& t) override;
    void onTouchCancelled(engine::Touch& t) override;

private:
    void layoutCells();
    void settleTo(float target);
    void turnTo(float offset);

    std::vector<engine::RefPtr<engine::Node>> m_cells;
    float m_radiusX = 300, m_radiusY = 62.5f, m_backScale = 0.5f, m_places = 6, m_deaccel = 0.6f;
    float m_offset = 0;
    int m_lastCentre = 0;
    bool m_dragging = false;
    Callback m_onRoll, m_onRollEnd, m_onClick;
};
