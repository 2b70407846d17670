/*
 * Places cells round an ellipse from one number, m_offset, counted in places from cell 0. Drags
 * and settles both change it through turnTo(), which lays the cells out again and reports a new
 * centre cell. The offset may pass either end of the cell range while turning; the code that reads
 * it wraps it, and the end of a settle brings it back to a plain index.
 */
#include "native/kqCircleScrollView.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr const char* kSettleKey = "kqCircleScrollView.settle";
}  // namespace

engine::RefPtr<kqCircleScrollView> kqCircleScrollView::create(const std::vector<engine::Node*>& cells, engine::Size size,
                                                              float radiusX, float radiusY, float backScale, float places) {
    auto view = engine::make<kqCircleScrollView>();
    view->setContentSize(size);
    view->m_radiusX = radiusX;
    view->m_radiusY = radiusY;
    view->m_backScale = backScale;
    // At least one place, since layoutCells() divides by this number.
    view->m_places = std::max(1.0f, places);
    for (engine::Node* cell : cells) {
        if (!cell) continue;
        // The reference is taken before the cell leaves its old parent, which might hold the last
        // one. Null entries are skipped, so indices count the cells kept.
        view->m_cells.emplace_back(cell);
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        view->addChild(cell);
    }
    view->setTouchEnabled(true);
    view->setSwallowsTouches(true);
    view->layoutCells();
    return view;
}

int kqCircleScrollView::getCenterCellIdx() const {
    const int n = static_cast<int>(m_cells.size());
    if (n == 0) return 0;
    // Example with 5 cells: an offset of -0.6 rounds to -1, the remainder is -1, and adding 5
    // gives cell 4.
    const int i = static_cast<int>(std::lround(m_offset)) % n;
    return i < 0 ? i + n : i;
}

void kqCircleScrollView::setCenterCellIdx(int index) {
    const int n = static_cast<int>(m_cells.size());
    if (index < 0 || index >= n) return;
    // The shorter way round from where it stands.
    float delta = std::fmod(static_cast<float>(index) - m_offset, static_cast<float>(n));
    // From offset 0 to cell 4 of 5, the difference 4 is more than 2.5 and becomes -1: one place
    // back instead of four forward.
    if (delta > n / 2.0f) delta -= static_cast<float>(n);
    if (delta < -n / 2.0f) delta += static_cast<float>(n);
    settleTo(m_offset + delta);
}

void kqCircleScrollView::layoutCells() {
    const float cx = getContentSize().width / 2, cy = getContentSize().height / 2;
    const int n = static_cast<int>(m_cells.size());
    for (int i = 0; i < n; ++i) {
        // Places from the centre, the shorter way round.
        float d = std::fmod(static_cast<float>(i) - m_offset, static_cast<float>(n));
        if (d > n / 2.0f) d -= static_cast<float>(n);
        if (d < -n / 2.0f) d += static_cast<float>(n);
        // With 6 places and a back scale of 0.5, a cell one place from the centre stands at 60
        // degrees: nearness 0.75, scale 0.875 and z-order about 750.
        const float angle = 2 * kPi * d / m_places;
        const float nearness = (1 + std::cos(angle)) / 2;  // 1 in front, 0 at the back
        engine::Node* cell = m_cells[static_cast<size_t>(i)].get();
        cell->setPosition(cx + m_radiusX * std::sin(angle), cy - m_radiusY * std::cos(angle));
        cell->setScale(m_backScale + (1 - m_backScale) * nearness);
        cell->setLocalZOrder(static_cast<int>(nearness * 1000));
        // With 8 cells and 6 places, the cell 4 places away is hidden, while those at 3 and -3
        // meet at the back.
        cell->setVisible(std::fabs(d) <= m_places / 2.0f);
    }
}

void kqCircleScrollView::turnTo(float offset) {
    m_offset = offset;
    layoutCells();
    const int centre = getCenterCellIdx();
    if (centre != m_lastCentre) {
        m_lastCentre = centre;
        if (m_onRoll) m_onRoll();
    }
}

void kqCircleScrollView::settleTo(float target) {
    unschedule(kSettleKey);
    const float from = m_offset;
    auto elapsed = std::make_shared<float>(0.0f);
    engine::RefPtr<kqCircleScrollView> hold(this);
    schedule(
        [this, from, target, elapsed](float dt) {
            *elapsed += dt;
            const float t = std::min(1.0f, *elapsed / kSettleSeconds);
            // Fast at first, slowing to the end: at half the time three quarters of the way is
            // done.
            turnTo(from + (target - from) * (1 - (1 - t) * (1 - t)));
            if (t < 1) return;
            // The schedule ends before the callback runs, so a new settle begun from the callback
            // is not cancelled here.
            unschedule(kSettleKey);
            const int n = static_cast<int>(m_cells.size());
            // Kept within one turn of cell 0 so the numbers stay small.
            if (n > 0) m_offset = static_cast<float>(getCenterCellIdx());
            layoutCells();
            if (m_onRollEnd) m_onRollEnd();
        },
        kSettleKey);
}

bool kqCircleScrollView::onTouchBegan(engine::Touch& t) {
    if (!isVisible() || m_cells.empty()) return false;
    for (const engine::Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    const engine::Vec2 p = convertToNodeSpace(t.getLocation());
    if (p.x < 0 || p.y < 0 || p.x > getContentSize().width || p.y > getContentSize().height) return false;
    unschedule(kSettleKey);
    m_dragging = false;
    return true;
}

void kqCircleScrollView::onTouchMoved(engine::Touch& t) {
    const engine::Vec2 d = t.getLocation() - t.getStartLocation();
    // The limit is 50 units squared. Once passed, the touch stays a drag even if the finger
    // returns to its start.
    if (!m_dragging && d.x * d.x + d.y * d.y <= kTapSlop) return;
    m_dragging = true;
    const float dx = t.getLocation().x - t.getPreviousLocation().x;
    // Moving left by 150 units adds one place, so the cells follow the finger.
    turnTo(m_offset - dx / kPlaceDrag);
}

void kqCircleScrollView::onTouchEnded(engine::Touch& t) {
    (void)t;
    if (!m_dragging) {
        if (m_onClick) m_onClick();
        return;
    }
    m_dragging = false;
    settleTo(std::round(m_offset));
}

void kqCircleScrollView::onTouchCancelled(engine::Touch&) {
    if (m_dragging) settleTo(std::round(m_offset));
    m_dragging = false;
}
