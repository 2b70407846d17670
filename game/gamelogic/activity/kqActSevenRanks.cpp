/*
 * Draws ranking award bands as lines on two list pages, one that adds bands in steps as the player
 * scrolls and one that shows them all together. On the stepped page m_shown is the number of bands
 * in the list: refreshLoadItems moves it, makeLinesUpTo grows the kept lines to match, and refresh
 * or loadViewItems puts them into the table view. The player's own place comes from a separate
 * rank record and is redrawn when its event fires. That event and the scroll bar call back through
 * plain page pointers, so free has to run before the page is destroyed.
 */
#include "game/gamelogic/activity/kqActSevenRanks.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/activity/kqActivityTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/activity/kqActivityRows.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"

using kqActSeven::Json;
using kqNodeKit::child;
using kqNodeKit::setShown;

namespace {

// Callers keep a reference to the result, so the empty list is static and outlives the call.
const std::vector<kqRankRangeAward>& noSevenBands() {
    static const std::vector<kqRankRangeAward> none;
    return none;
}

const Json& sevenFightRank() { return g_GameData ? kqRecord::at(*g_GameData, "SelfFightRankInfo") : kqRecord::none(); }

}  // namespace

// ---- kqActSevPowerLine -------------------------------------------------------------------------

engine::RefPtr<kqActSevPowerLine> kqActSevPowerLine::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto line = engine::make<kqActSevPowerLine>();
    engine::Node* c = kqActivityComm::adopt(*line, layoutNode)->getChildByTag(1);
    // A line without its content node is still returned, with its parts null and no cells, so a
    // non-null line may be a blank one.
    if (!c) return line;
    line->setContentSize(c->getContentSize());
    line->m_lbFirst = kqRankDigits::replace(c->getChildByTag(kTagFirst), kqActSeven::kLineDigitsScale);
    line->m_lbLast = kqRankDigits::replace(c->getChildByTag(kTagLast), kqActSeven::kLineDigitsScale);
    line->m_band = c->getChildByTag(kTagBand);
    line->m_medal = child<engine::Sprite>(c, kTagMedal);
    // The level item's layout name goes with a maker of power items, so the two kinds of cell
    // share one layout.
    kqActivityRows::placeCells(c, line->m_cells, kqActSevLevelItem::kLayout,
                               [](engine::Node* node) { return kqActSevPowerItem::create(node); });
    return line;
}

kqActSevPowerItem* kqActSevPowerLine::cell(int k) const {
    return k >= 1 && k <= 3 ? m_cells[static_cast<size_t>(k - 1)].get() : nullptr;
}

void kqActSevPowerLine::refresh(const kqRankRangeAward& band, int) {
    // The band came from the table of its kind, and carries that table's awards.
    for (int k = 1; k <= 3; ++k)
        if (kqActSevPowerItem* c = cell(k)) {
            c->setVisible(false);
            const size_t i = static_cast<size_t>(k - 1);
            // The cell's own refresh decides whether it shows again. With two awards, cells 1 and
            // 2 get them and cell 3 gets null.
            c->refresh(i < band.awardList.size() ? &band.awardList[i] : nullptr);
        }
    // A kept line is drawn again on later refreshes, so its four parts are first put in a known
    // state: medal on, the rest off.
    setShown(m_band, false);
    setShown(m_medal, true);
    setShown(m_lbFirst, false);
    setShown(m_lbLast, false);
    // A band 2 to 2 shows the second medal, 5 to 5 the band picture with a single number, and 11
    // to 20 the picture with both numbers.
    if (band.beginFlag == band.endFlag) {
        if (band.beginFlag >= 1 && band.beginFlag <= 3) {
            // Ranks count from 1 and pictures from 0, so rank 3 takes kMedals[2]; the range test
            // above keeps the index inside the array.
            m_medalPath = kMedals[band.beginFlag - 1];
            if (m_medal) m_medal->setTexture(m_medalPath);
        } else {
            setShown(m_medal, false);
            setShown(m_band, true);
            setShown(m_lbFirst, true);
            kqRankDigits::show(m_lbFirst, band.beginFlag);
        }
        return;
    }
    setShown(m_medal, false);
    setShown(m_band, true);
    setShown(m_lbFirst, true);
    setShown(m_lbLast, true);
    kqRankDigits::show(m_lbFirst, band.beginFlag);
    kqRankDigits::show(m_lbLast, band.endFlag);
}

// ---- kqActSevenWnd_Power -----------------------------------------------------------------------

engine::RefPtr<kqActSevenWnd_Power> kqActSevenWnd_Power::create(engine::Node* layer, engine::ControlButton* priorityButton) {
    auto page = engine::make<kqActSevenWnd_Power>();
    page->m_btnPriority = priorityButton;
    if (layer) {
        page->m_listArea = layer->getChildByTag(kTagList);
        page->m_barNode = layer->getChildByTag(kTagBar);
        page->m_lbPower = kqRankDigits::replace(layer->getChildByTag(kTagPower), kHeaderDigitsScale);
        page->m_lbRank = kqRankDigits::replace(layer->getChildByTag(kTagRank), kHeaderDigitsScale);
        page->m_noRank = layer->getChildByTag(kTagNoRank);
        // No own rank shows until the rank answer.
        setShown(page->m_noRank, false);
        setShown(page->m_lbRank, false);
        page->m_desc1 = child<engine::Label>(layer, kTagDesc1);
        page->m_desc2 = child<engine::Label>(layer, kTagDesc2);
        kqActivityComm::strokeAll({page->m_desc1, page->m_desc2});
    }
    kqActSevenWnd_Power* raw = page.get();
    // The callback holds a plain pointer: a counted one would let the event manager keep the page
    // alive until free unregisters it.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(raw, [raw] { raw->refreshRank(); }, kqGameEvent::Event_OpenServiceFightRank_Ack);
    return page;
}

const std::vector<kqRankRangeAward>& kqActSevenWnd_Power::bands() const {
    const kqOpenServiceRankTable* t = kqTables::find<kqOpenServiceRankTable>();
    return t ? t->ranges : noSevenBands();
}

// With 23 bands, plain calls take m_shown from 0 to 10, 20 and 23, and then return false. A reset
// keeps the count the player had reached and only cuts it when the table is shorter; while nothing
// is shown yet, it falls through and loads the first step.
bool kqActSevenWnd_Power::refreshLoadItems(bool reset) {
    const int b = static_cast<int>(bands().size());
    const int before = m_shown;
    if (reset && m_shown > 0) {
        if (b < m_shown) m_shown = b;
    } else if (m_shown < b) {
        m_shown = std::min(b, m_shown + kLoadStep);
    } else if (b < m_shown) {
        m_shown = b;
    }
    return m_shown != before;
}

void kqActSevenWnd_Power::makeLinesUpTo(int count) {
    if (!m_factory) {
        m_factory = kqTableViewHelper::create();
        if (!m_factory->loadLayoutFile(kqActSevPowerLine::kLayout)) return;
    }
    // Lines are added but not dropped here, so there may be more of them than bands shown. When a
    // line can't be made there are fewer than count, which is why the callers' loops test both
    // sizes.
    while (static_cast<int>(m_lines.size()) < count) {
        engine::RefPtr<engine::Node> node = m_factory->readLayoutNode();
        engine::RefPtr<kqActSevPowerLine> line = node ? kqActSevPowerLine::create(node.get()) : nullptr;
        if (!line) return;
        m_lines.push_back(line);
    }
}

void kqActSevenWnd_Power::refresh() {
    engine::RefPtr<kqActSevenWnd_Power> hold(this);
    // The lines are kept and put in the new list.
    for (auto& line : m_lines)
        if (line->getParent()) line->removeFromParentAndCleanup(false);
    // The lines were taken out first because the old view is removed with cleanup, which must not
    // reach lines that are to be used again.
    if (m_tableView) {
        if (m_helper) m_helper->clear();
        m_tableView->removeFromParentAndCleanup(true);
        m_tableView = nullptr;
    }
    // This has to come before the view is made, because the content height is taken from m_shown:
    // 10 bands make 1380 points.
    refreshLoadItems(true);
    if (m_listArea) {
        const engine::Size size = m_listArea->getContentSize();
        m_helper = kqTableViewHelper::create();
        m_tableView = m_helper->createTableView({size.width, kqActSeven::kLineHeight * static_cast<float>(m_shown)}, size, 1);
        if (m_tableView) {
            m_tableView->setPosition({0, 0});
            m_listArea->addChild(m_tableView);
            makeLinesUpTo(m_shown);
            const std::vector<kqRankRangeAward>& b = bands();
            for (int i = 0; i < m_shown && i < static_cast<int>(m_lines.size()); ++i) {
                m_lines[static_cast<size_t>(i)]->refresh(b[static_cast<size_t>(i)], EActivitySevenType::Power);
                m_helper->addCell(m_lines[static_cast<size_t>(i)].get());
            }
            m_helper->refreshTabelView();
            if (auto p = kqActivityComm::priorityOf(m_btnPriority)) m_helper->setTouchPriority(*p);
            // The bar is as long as the list shows.
            m_scrollBar = ui::createScrollBarView(m_tableView, m_barNode, size.height, [this] { loadViewItems(); });
        }
    }
    // The list needs only the table; the own place and the date below also need the rank record.
    const Json& rank = sevenFightRank();
    if (!rank.is_object()) return;
    refreshRank();
    if (m_desc1)
        m_desc1->setString(getStringTable(kStrRankDate) + kqUtil::SprintfMMDDCh(kqActivityComm::textOf(rank, "RankData")) +
                           getStringTable(kStrRankAward));
}

void kqActSevenWnd_Power::refreshRank() {
    const Json& rank = sevenFightRank();
    if (!rank.is_object()) return;
    const Json& self = kqRecord::at(rank, "SelfRankInfo");
    const long long value = kqUtil::wholeNumber<long long>(kqRecord::number(self, "RankValue"));
    // A RankValue of -1 marks a player without a place: the not-ranked picture replaces the rank,
    // and the power label shows 0 instead of the marker.
    const bool ranked = value != -1;
    setShown(m_noRank, !ranked);
    setShown(m_lbRank, ranked);
    if (ranked) kqRankDigits::show(m_lbRank, kqUtil::wholeNumber<long long>(kqRecord::number(self, "Rank")));
    kqRankDigits::show(m_lbPower, ranked ? value : 0);
}

void kqActSevenWnd_Power::loadViewItems() {
    // The old count is read before refreshLoadItems changes it, because it marks where the new
    // lines start: going from 10 to 20 draws and adds only indexes 10 to 19.
    const int before = m_shown;
    if (!refreshLoadItems() || !m_helper) return;
    makeLinesUpTo(m_shown);
    const std::vector<kqRankRangeAward>& b = bands();
    for (int i = before; i < m_shown && i < static_cast<int>(m_lines.size()); ++i) {
        m_lines[static_cast<size_t>(i)]->refresh(b[static_cast<size_t>(i)], EActivitySevenType::Power);
        m_helper->addCell(m_lines[static_cast<size_t>(i)].get());
    }
    m_helper->refreshTabelView();
    // The bar is told last, once the table view has taken in the added cells.
    if (m_scrollBar) m_scrollBar->refreshViewOffset();
}

void kqActSevenWnd_Power::frame() {
    if (m_scrollBar) m_scrollBar->update();
}

void kqActSevenWnd_Power::free() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_OpenServiceFightRank_Ack);
    for (auto& line : m_lines) line->free();
    m_scrollBar = nullptr;
    m_helper = nullptr;
}

// ---- kqActSevenWnd_Arena -----------------------------------------------------------------------

engine::RefPtr<kqActSevenWnd_Arena> kqActSevenWnd_Arena::create(engine::Node* layer, engine::ControlButton* priorityButton) {
    auto page = engine::make<kqActSevenWnd_Arena>();
    page->m_btnPriority = priorityButton;
    if (layer) {
        page->m_listArea = layer->getChildByTag(kTagList);
        kqActivityComm::strokeAll({child<engine::Label>(layer, kTagText1), child<engine::Label>(layer, kTagText2)});
    }
    // No event is registered here, as the bands come from a table and not from an answer; free
    // therefore has none to remove.
    return page;
}

void kqActSevenWnd_Arena::refresh() {
    engine::RefPtr<kqActSevenWnd_Arena> hold(this);
    const kqOpenServiceArenaAwardTable* t = kqTables::find<kqOpenServiceArenaAwardTable>();
    // Both choices are const vectors that already exist, so the reference binds to one of them
    // without a copy.
    const std::vector<kqRankRangeAward>& bands = t ? t->ranges : noSevenBands();
    m_list.rebuild(m_listArea, bands.size(), kqActSevPowerLine::kLayout,
                   [](engine::Node* node) { return kqActSevPowerLine::create(node); }, kqActivityComm::priorityOf(m_btnPriority),
                   kqActSeven::kLineHeight);
    const auto& lines = m_list.lines();
    // Line i draws band i, and the loop stops at the shorter of the two, so a list with fewer
    // lines than bands is still drawn.
    for (size_t i = 0; i < lines.size() && i < bands.size(); ++i) lines[i]->refresh(bands[i], EActivitySevenType::Arena);
}

void kqActSevenWnd_Arena::free() {
    for (const auto& line : m_list.lines()) line->free();
}
