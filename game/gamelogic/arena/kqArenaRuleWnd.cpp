/*
 * Builds the arena's rules page and fills in its figures from the arena handler's base info and
 * the daily award table. init() insists on the panel, the scroll page and its container, while the
 * number label for the best rank may be absent. refresh() writes the player's own line and award,
 * then the awards of the top places, and finally scrolls the page to its top.
 */
#include "game/gamelogic/arena/kqArenaRuleWnd.hpp"

#include <cmath>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/data/kqArenaLegionAwardTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setText;

namespace {
// The two texts that enclose the rank in the rank line.
constexpr int kStrRankBefore = 400694, kStrRankAfter = 400695;

// An absent amount reads "0"; a fraction is rounded, so 12.5 becomes "13".
std::string amount(const std::optional<double>& value) { return std::to_string(std::llround(value.value_or(0))); }

// Null when the table is not there or has no record for the rank; refresh() then prints "0".
const kqarenaDailyAwardRecord* dailyAward(double rank) {
    const kqarenaDailyAwardTable* table = kqTables::find<kqarenaDailyAwardTable>();
    return table ? table->getRecord(rank) : nullptr;
}
}  // namespace

engine::RefPtr<kqArenaRuleWnd> kqArenaRuleWnd::create() {
    auto wnd = engine::make<kqArenaRuleWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqArenaRuleWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    if (!panel) return false;
    m_page = child<engine::ScrollView>(panel, kTagPage);
    // The labels are looked up in the container, so a page without one makes the window fail here.
    if (!m_page || !m_page->getContainer()) return false;
    m_page->setBounceable(false);
    engine::Node* content = m_page->getContainer();
    m_lbRankLine = child<engine::Label>(content, kTagRankLine);
    m_lbDiamond = child<engine::Label>(content, kTagDiamond);
    m_lbArena = child<engine::Label>(content, kTagArena);
    if (engine::Node* place = content->getChildByTag(kTagBestRank)) {
        m_lbBestRank = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+');
        if (m_lbBestRank) {
            m_lbBestRank->setScale(0.5f);
            ui::replaceCtrl(place, m_lbBestRank.get());
        }
    }
    // Diamonds take the tags from 21 to 25 and arena coins from 31 to 35. The close button is 31
    // as well, but it is looked up on the panel and not on the page.
    for (int i = 0; i < kTopPlaces; ++i) {
        m_topDiamond[static_cast<size_t>(i)] = child<engine::Label>(content, kTagTopDiamondFirst + i);
        m_topArena[static_cast<size_t>(i)] = child<engine::Label>(content, kTagTopArenaFirst + i);
    }
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    onClick(m_btnClose, [this] { hide(); });
    return true;
}

void kqArenaRuleWnd::refresh() {
    const kqArenaHandler* h = g_Self ? g_Self->kArenaHandler.get() : nullptr;
    // Without arena data the method leaves before it touches a label, so the earlier texts stay.
    if (!h || !h->arenaBaseInfo()) return;
    const double rank = kqRecord::number(*h->arenaBaseInfo(), "Rank");
    const kqarenaDailyAwardRecord* own = dailyAward(rank);
    setText(m_lbDiamond, own ? amount(own->money_diamond) : "0");
    setText(m_lbArena, own ? amount(own->money_Arena) : "0");
    if (m_lbBestRank)
        m_lbBestRank->setString(std::to_string(std::llround(kqRecord::number(*h->arenaBaseInfo(), "BestRank"))));
    setText(m_lbRankLine, getStringTable(kStrRankBefore) + std::to_string(std::llround(rank)) + getStringTable(kStrRankAfter));
    for (int i = 0; i < kTopPlaces; ++i) {
        // The index starts at 0 and the ranks at 1, so the first row asks for rank 1 and the last
        // for rank 5.
        const kqarenaDailyAwardRecord* top = dailyAward(i + 1);
        setText(m_topDiamond[static_cast<size_t>(i)], top ? amount(top->money_diamond) : "0");
        setText(m_topArena[static_cast<size_t>(i)], top ? amount(top->money_Arena) : "0");
    }
    // A page 1000 high gets the offset 420 - 1000 = -580. This runs with each filled refresh, so a
    // page scrolled down earlier is back at its top.
    if (m_page && m_page->getContainer())
        m_page->setContentOffset({0, kTopOffset - m_page->getContainer()->getContentSize().height});
}
