/*
 * Shows the legion's log as lines of varying height in a scroll view. The page's constructor turns
 * the layout's list layer into the content of that view, and refresh fills it from the legion
 * data. A line wraps and measures its own text and returns the height it took, which gives the
 * next line its place. Lines are kept and used again from one refresh to the next, so new ones are
 * read from the layout only when the log has outgrown them.
 */
#include "game/gamelogic/legion/kqLegionWnd.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/legion/kqLegionHelper.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::setText;

namespace {

// The log's stamps are shown this much later: the legion's own clock.
constexpr double kLogShift = 28800;

// A line of the log, on a node of "legion_log_item": its time, its text (wrapped at the
// label's designed width) and a touch area that lets the view scroll.
class kqLegion_Log_Item : public engine::Ref {
public:
    static constexpr const char* kLayout = "legion_log_item";
    static constexpr int kTagTime = 1, kTagText = 2, kTagTouch = 3;
    bool create(engine::RefPtr<engine::Node> node) {
        m_node = std::move(node);
        if (!m_node) return false;
        m_time = child<engine::Label>(m_node.get(), kTagTime);
        m_text = child<engine::Label>(m_node.get(), kTagText);
        m_touch = child<engine::ControlButton>(m_node.get(), kTagTouch);
        if (m_touch) m_touch->setSwallowsTouches(false);
        // Read once here, because refresh sets the label's dimensions anew each time. A label
        // without a designed width wraps at 600.
        if (m_text) m_width = m_text->getDimensions().width > 0 ? m_text->getDimensions().width : 600;
        return true;
    }
    engine::Node* node() const { return m_node.get(); }
    // Lays the line out at height y; the height it takes.
    float refresh(const std::string& line, double time, float y) {
        float height = 0;
        if (m_text) {
            // A height of 0 lets the text wrap freely at the width; the height measured from that
            // is then fixed on the label. The order matters, since the measure needs the new text.
            m_text->setDimensions({m_width, 0});
            m_text->setString(line);
            const engine::Size bounds = m_text->getTxtBound(m_width);
            m_text->setDimensions({m_width, bounds.height});
            height = bounds.height;
            if (m_touch) m_touch->setPreferredSize({bounds.width + 100, bounds.height});
        }
        // Both from one count, as the server's day: the date and the clock agree.
        setText(m_time, kqLegionHelper::dateAndClock(time));
        // The time's text has to be set before this, as the line's text starts 10 to the right of
        // its measured width.
        if (m_text && m_time) m_text->setPositionX(m_time->getPositionX() + m_time->getTxtBound(0).width + 10);
        m_node->setPosition({2, y});
        // A gap of 5 follows each line: text 40 high at y 100 returns 45, so the next line stands
        // at 145.
        return height + 5;
    }

private:
    // Holds the node while refresh has it out of the list.
    engine::RefPtr<engine::Node> m_node;
    engine::Label* m_time = nullptr;
    engine::Label* m_text = nullptr;
    engine::ControlButton* m_touch = nullptr;
    float m_width = 600;
};

class kqLegion_Log : public kqLegionPage {
public:
    static constexpr int kTagList = 1, kTagBar = 2;
    static constexpr float kViewHeight = 400, kWidth = 780;

    explicit kqLegion_Log(engine::Node* layer) {
        // Without a layer or list the page stays empty: m_container remains null and refresh
        // returns at once.
        engine::Node* list = layer ? layer->getChildByTag(kTagList) : nullptr;
        if (!list) return;
        // The list layer becomes the content of a scroll view of its size where it stood.
        engine::RefPtr<engine::Node> keep(list);
        // Position and size are read before the list is detached and moved to the origin, since
        // the view takes over both. The reference above keeps the list alive between its old
        // parent and the view.
        const engine::Vec2 at = list->getPosition();
        const engine::Size size = list->getContentSize();
        list->removeFromParentAndCleanup(false);
        list->setPosition({0, 0});
        m_view = engine::ScrollView::create(size, list);
        if (!m_view) return;
        m_view->setDirection(engine::ScrollDirection::Vertical);
        m_view->setBounceable(false);
        m_view->setPosition(at);
        layer->addChild(m_view.get());
        m_view->setContentOffset({0, 0});
        m_container = list;
        if (engine::Node* bar = layer->getChildByTag(kTagBar)) m_scrollBar = ui::createScrollBarView(m_view.get(), bar, kViewHeight);
    }
    void refresh() override {
        if (!m_container) return;
        // All lines are taken out first, before the legion is checked. A player without a legion
        // thus sees an empty list, and a log that has shrunk leaves no old lines behind.
        for (auto& row : m_rows)
            if (row->node()->getParent()) row->node()->removeFromParentAndCleanup(false);
        if (!g_Self || !g_Self->kLegionHandler || !g_Self->kLegionHandler->hasLegion()) return;
        Json log = kqRecord::at(g_Self->kLegionHandler->legionData(), "LogList");
        if (!log.is_array()) log = Json::array();
        auto factory = kqTableViewHelper::create();
        // The layout is loaded only if lines are lacking: with 10 kept and 8 in the log, the
        // factory isn't used.
        if (m_rows.size() < log.size() && !factory->loadLayoutFile(kqLegion_Log_Item::kLayout)) return;
        float y = 0;
        for (size_t i = 0; i < log.size(); ++i) {
            if (i >= m_rows.size()) {
                auto row = engine::make<kqLegion_Log_Item>();
                // A line whose node can't be read ends the list there; those before it stay and
                // are still measured below.
                if (!row->create(factory->readLayoutNode())) break;
                m_rows.push_back(row);
            }
            m_container->addChild(m_rows[i]->node());
            y += m_rows[i]->refresh(kqLegionHelper::getLogDesc(&log[i]), kqRecord::number(log[i], "LogTm") + kLogShift, y);
        }
        m_container->setContentSize({kWidth, y + 20});
        // With y at 1000 the offset is 400 - 1000 = -600, which brings the end of the last line to
        // 400, the view's height. A short log is set against the same edge: y at 100 gives 300.
        if (m_view) m_view->setContentOffset({0, kViewHeight - y});
        // Comes after the new content size, which the bar has to follow.
        if (m_scrollBar) m_scrollBar->refreshViewSize();
    }
    void onFrame() override {
        if (m_scrollBar) m_scrollBar->update();
    }
    // Counts the lines kept for reuse, which can be more than the log now has.
    size_t rowCount() const { return m_rows.size(); }

private:
    engine::Node* m_container = nullptr;
    engine::RefPtr<engine::ScrollView> m_view;
    engine::RefPtr<Scrollbar> m_scrollBar;
    std::vector<engine::RefPtr<kqLegion_Log_Item>> m_rows;
};

}  // namespace

engine::RefPtr<kqLegionPage> createLegionLogPanel(engine::Node* layer) { return engine::make<kqLegion_Log>(layer); }
