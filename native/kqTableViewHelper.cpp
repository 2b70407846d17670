#include "native/kqTableViewHelper.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Log.hpp"

using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

engine::RefPtr<kqTableViewHelper> kqTableViewHelper::create() { return engine::make<kqTableViewHelper>(); }

kqTableViewHelper::~kqTableViewHelper() { detachView(); }

void kqTableViewHelper::detachView() {
    if (!m_view) return;
    m_view->setScrollHandler(nullptr);
    m_view->setTouchBeganHandler(nullptr);
}

engine::ScrollView* kqTableViewHelper::createTableView(Size contentSize, Size viewSize, int direction,
                                                       engine::Ref*, int fill) {
    m_direction = direction == 0 ? 0 : 1;
    m_fill = fill;
    // A list made again leaves its former node wherever the window put it.
    detachView();
    m_view = engine::ScrollView::create(viewSize);
    m_view->setDirection(m_direction == 1 ? engine::ScrollDirection::Vertical : engine::ScrollDirection::Horizontal);
    m_view->setContentSize({std::max(contentSize.width, viewSize.width), std::max(contentSize.height, viewSize.height)});
    // The list is asked before its cells and lets them have the touch too, so that a tap
    // presses a cell's button and a drag scrolls the list (and cancels the press).
    m_view->setSwallowsTouches(false);
    m_view->setScrollHandler([this](engine::ScrollView*) { updateMasks(); });
    m_view->setTouchBeganHandler([this](engine::ScrollView*) { settleAppear(); });
    m_laidOut = false;
    for (auto& c : m_cells) m_view->getContainer()->addChild(c.get());
    if (m_hasPriority) setTouchPriority(m_priority);
    return m_view.get();
}

void kqTableViewHelper::addCell(Node* cell) {
    if (!cell) return;
    m_cells.emplace_back(cell);
    if (m_view) {
        RefPtr<Node> hold(cell);
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        m_view->getContainer()->addChild(cell);
    }
    if (m_hasPriority) applyPriorityTo(cell);
}

void kqTableViewHelper::removeCellAtIndex(int index, bool cleanup) {
    if (index < 0 || index >= static_cast<int>(m_cells.size())) return;
    RefPtr<Node> cell = m_cells[index];
    m_cells.erase(m_cells.begin() + index);
    // No cell goes on sliding to a place the list no longer holds for it.
    settleAppear();
    cell->removeFromParentAndCleanup(cleanup);
}

void kqTableViewHelper::clear() {
    settleAppear();
    auto cells = std::move(m_cells);
    m_cells.clear();
    // The window keeps its cells for reuse: they leave the list without losing their actions.
    // Last first, so that each leaves the end of its parent's list.
    for (auto c = cells.rbegin(); c != cells.rend(); ++c) (*c)->removeFromParentAndCleanup(false);
    m_laidOut = false;
}

void kqTableViewHelper::refreshTabelView() {
    if (!m_view) return;
    settleAppear();
    Size view = m_view->getViewSize();
    float total = 0;
    for (auto& c : m_cells) {
        engine::Rect b = c->getBoundingBox();
        total += m_direction == 1 ? b.size.height : b.size.width;
    }
    Size content = m_direction == 1 ? Size{view.width, std::max(total, view.height)}
                                    : Size{std::max(total, view.width), view.height};
    // How far the player had scrolled from the start, measured from the start: for a list
    // filled from the top that is the distance from the minimum offset.
    bool fromTop = m_direction == 1 && m_fill == 0;
    Vec2 scrolled = m_view->getContentOffset() - (fromTop ? m_view->minContainerOffset() : Vec2{0, 0});
    m_view->setContentSize(content);

    // Each cell's rectangle is placed by its bottom-left corner, whatever its anchor.
    float along = 0;
    for (auto& c : m_cells) {
        engine::Rect b = c->getBoundingBox();
        Vec2 corner = b.origin - c->getPosition();  // bottom-left relative to the position
        if (m_direction == 1) {
            float y = m_fill == 0 ? content.height - along - b.size.height : along;
            c->setPosition(Vec2(0, y) - corner);
            along += b.size.height;
        } else {
            c->setPosition(Vec2(along, 0) - corner);
            along += b.size.width;
        }
    }
    // The first layout shows the start of the list; later ones keep the place the player
    // scrolled to, as far as it is still inside the list.
    Vec2 start = fromTop ? m_view->minContainerOffset() : Vec2{0, 0};
    Vec2 lo = m_view->minContainerOffset(), hi = m_view->maxContainerOffset();
    Vec2 keep = start + scrolled;
    Vec2 offset = m_laidOut ? Vec2{std::clamp(keep.x, lo.x, hi.x), std::clamp(keep.y, lo.y, hi.y)} : start;
    m_view->setContentOffset(offset, false);
    m_laidOut = true;
    updateMasks();
}

void kqTableViewHelper::applyPriorityTo(Node* node) const {
    if (auto* control = dynamic_cast<engine::Control*>(node)) control->setTouchPriority(m_priority);
    else if (auto* layer = dynamic_cast<engine::Layer*>(node)) layer->setTouchPriority(m_priority);
    for (auto& c : node->getChildren()) applyPriorityTo(c.get());
}

void kqTableViewHelper::setTouchPriority(int priority) {
    m_priority = priority;
    m_hasPriority = true;
    if (m_view) m_view->setTouchPriority(priority - 1);
    for (auto& c : m_cells) applyPriorityTo(c.get());
}

void kqTableViewHelper::setCanMove(bool on) {
    if (m_view) m_view->setCanMove(on);
}

void kqTableViewHelper::setContentOffset(Vec2 offset) {
    if (m_view) m_view->setContentOffset(offset, false);
}

void kqTableViewHelper::setMaskPanel(Node* left, Node* right, Node* up, Node* down) {
    m_maskLeft = left;
    m_maskRight = right;
    m_maskUp = up;
    m_maskDown = down;
    updateMasks();
}

void kqTableViewHelper::updateMasks() {
    if (!m_view) return;
    const float eps = 0.5f;
    Vec2 o = m_view->getContentOffset(), lo = m_view->minContainerOffset(), hi = m_view->maxContainerOffset();
    // Content hidden beyond an edge: above the top when the offset is above its minimum,
    // and so on for the others.
    if (m_maskUp) m_maskUp->setVisible(o.y > lo.y + eps);
    if (m_maskDown) m_maskDown->setVisible(o.y < hi.y - eps);
    if (m_maskLeft) m_maskLeft->setVisible(o.x < hi.x - eps);
    if (m_maskRight) m_maskRight->setVisible(o.x > lo.x + eps);
}

void kqTableViewHelper::settleAppear() {
    for (auto& [cell, home] : m_appearing) {
        cell->stopActionByTag(kAppearActionTag);
        cell->setPosition(home);
    }
    m_appearing.clear();
}

void kqTableViewHelper::scrollAppear() {
    if (!m_view) return;
    settleAppear();
    engine::Rect viewRect = m_view->getViewRectInWorld();
    int shown = 0;
    for (auto& c : m_cells) {
        if (!c->getWorldBoundingBox().intersects(viewRect)) continue;
        Vec2 home = c->getPosition();
        float shift = m_direction == 1 ? m_view->getViewSize().width : m_view->getViewSize().height;
        c->setPosition(m_direction == 1 ? home + Vec2(shift, 0) : home + Vec2(0, -shift));
        RefPtr<engine::Action> slide = engine::Sequence::create(
            {engine::DelayTime::create(kAppearStagger * shown), engine::EaseSineOut::create(engine::MoveTo::create(kAppearSeconds, home))});
        slide->setTag(kAppearActionTag);
        c->runAction(slide.get());
        m_appearing.emplace_back(c, home);
        ++shown;
    }
}

void kqTableViewHelper::createListView(const std::string& rowLayout) { m_rowLayout = rowLayout; }

engine::RefPtr<Node> kqTableViewHelper::addListItem() {
    if (m_rowLayout.empty()) {
        engine::logLine("kqTableViewHelper: addListItem before createListView");
        return nullptr;
    }
    return engine::LayoutReader::create()->readNodeGraphFromFile(m_rowLayout);
}

bool kqTableViewHelper::loadLayoutFile(const std::string& path) {
    // Read once now, so a layout that cannot be read is reported where it is named.
    auto probe = engine::LayoutReader::create()->readNodeGraphFromFile(path);
    if (!probe) return false;
    m_layout = path;
    return true;
}

engine::RefPtr<Node> kqTableViewHelper::readLayoutNode() {
    if (m_layout.empty()) {
        engine::logLine("kqTableViewHelper: readLayoutNode with no layout loaded");
        return nullptr;
    }
    return engine::LayoutReader::create()->readNodeGraphFromFile(m_layout);
}
