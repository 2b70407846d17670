/*
 * Shows the level targets as a scrolling list and sends the claims. A refresh of the page first
 * fits the number of lines to the record, then hands each line its entry and sets the scroll
 * position. A line keeps the level and state it was last given, so that a click can be checked
 * against them. A claim changes nothing on the page itself: the answer's event calls refresh,
 * which reads the record again. That handler holds a plain pointer to the page, so free must run
 * before the page is destroyed.
 */
#include "game/gamelogic/activity/kqActSevenWnd_Level.hpp"

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/activity/kqNetMsgActivity.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/activity/kqActivityRows.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqActSeven::Json;
using kqNodeKit::setShown;

namespace {
const Json& sevenLevelList() { return kqActSeven::list("OSLevelAwardInfo", "OSLevelAwardList"); }
// Level 0 without a role, so targets above 0 stay grey and cannot be claimed.
int sevenRoleLevel() { return g_Self ? g_Self->getLevel() : 0; }
}  // namespace

// ---- kqActSevLevelLine -------------------------------------------------------------------------

engine::RefPtr<kqActSevLevelLine> kqActSevLevelLine::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto line = engine::make<kqActSevLevelLine>();
    // The click handler captures a plain pointer, so it adds no reference that would keep the line
    // alive.
    const kqActivityRows::RowParts parts = kqActivityRows::bindRow(line.get(), layoutNode, [raw = line.get()] { raw->onGet(); });
    line->m_lbLevel = parts.number;
    line->m_spriteGeted = parts.geted;
    line->m_btnGet = parts.get;
    line->m_accumTitle = parts.accumTitle;
    line->m_levelTitle = parts.upgradeTitle;
    kqActivityRows::placeCells(parts.content, line->m_cells, kqActSevLevelItem::kLayout,
                               [](engine::Node* node) { return kqActSevLevelItem::create(node); });
    return line;
}

kqActSevLevelItem* kqActSevLevelLine::cell(int k) const {
    return k >= 1 && k <= 3 ? m_cells[static_cast<size_t>(k - 1)].get() : nullptr;
}

void kqActSevLevelLine::refresh(const Json* entry) {
    // onGet checks this flag, because m_level and m_state keep their old values when a line loses
    // its entry.
    m_hasEntry = entry && entry->is_object();
    if (!m_hasEntry) {
        setVisible(false);
        return;
    }
    setVisible(true);
    const Json& awards = kqRecord::at(*entry, "AwardItemList");
    // The three cells are refreshed whatever the number of awards, as a line is used again for new
    // data and could still show old ones.
    for (int k = 1; k <= 3; ++k)
        if (kqActSevLevelItem* c = cell(k)) c->refresh(kqActSeven::entryAt(awards, k));
    m_level = kqRecord::intNumber(*entry, "Level");
    m_state = kqRecord::intNumber(*entry, "State");
    kqRankDigits::show(m_lbLevel, m_level);
    const bool claimed = m_state == 1;
    setShown(m_spriteGeted, claimed);
    setShown(m_btnGet, !claimed);
    // At role level 30 with state 0, target 30 is normal and target 35 grey. A state other than 0
    // or 1 shows a grey button that sends nothing. Once claimed, the button is hidden and needs no
    // grey.
    kqNodeKit::setGray(m_btnGet, !claimed && !(sevenRoleLevel() >= m_level && m_state == 0));
    // The row layout carries two titles, and a level line shows this one.
    setShown(m_levelTitle, true);
    setShown(m_accumTitle, false);
}

void kqActSevLevelLine::onGet() {
    // The role's level is read at the click, so a level gained since the last drawing counts even
    // if the button still looks grey.
    if (!m_hasEntry || sevenRoleLevel() < m_level || m_state != 0) return;
    kqNetMsgActivity::OpenServLevelAward_Req(m_level);
}

// ---- kqActSevenWnd_Level -----------------------------------------------------------------------

engine::RefPtr<kqActSevenWnd_Level> kqActSevenWnd_Level::create(engine::Node* layer, engine::ControlButton* priorityButton) {
    auto page = engine::make<kqActSevenWnd_Level>();
    page->m_btnPriority = priorityButton;
    if (layer) {
        page->m_listArea = layer->getChildByTag(kTagList);
        kqActivityComm::strokeAll({kqNodeKit::child<engine::Label>(layer, kTagText1), kqNodeKit::child<engine::Label>(layer, kTagText2)});
    }
    kqActSevenWnd_Level* raw = page.get();
    // Registered even without a layer, so free has a handler to remove in both cases.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(raw, [raw] { raw->refresh(); }, kqGameEvent::Event_OpenServLevelAward_Ack);
    return page;
}

void kqActSevenWnd_Level::confirmCreateView() {
    m_list.rebuild(m_listArea, static_cast<size_t>(kqActSeven::countOf(sevenLevelList())), kqActivityRows::kRowLayout,
                   [](engine::Node* node) { return kqActSevLevelLine::create(node); }, kqActivityComm::priorityOf(m_btnPriority),
                   kqActSeven::kLineHeight);
}

void kqActSevenWnd_Level::refreshItems() {
    const Json& entries = sevenLevelList();
    const auto& lines = m_list.lines();
    for (size_t i = 0; i < lines.size(); ++i) lines[i]->refresh(kqActSeven::entryAt(entries, static_cast<int>(i) + 1));
    // The target position comes from the record just read, so after an answered claim the list
    // moves on to the next target not claimed.
    kqUtil::setTableViewOffset(m_list.view(), 1, kTableViewFillTopDown, kqActSeven::kScrollFirstPlace,
                               static_cast<int>(lines.size()), kqActSeven::kLineHeight, kqActSeven::firstNotClaimed(entries));
}

void kqActSevenWnd_Level::refresh() {
    engine::RefPtr<kqActSevenWnd_Level> hold(this);
    // Must come first, since refreshItems fills just the lines that exist.
    confirmCreateView();
    refreshItems();
}

void kqActSevenWnd_Level::free() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_OpenServLevelAward_Ack);
}
