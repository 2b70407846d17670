/*
 * Builds the list of the player's lineups and keeps its rows up to date. heroFormationRows
 * collects the lineups open at the player's level, and the list creates one row widget for each
 * and puts them into a table view. A row copies its data, so it can redraw itself from that copy
 * when the refresh event arrives. Its adjust button opens the lineup editor and links the roster
 * to it for the way back. Row widgets are reused from one refresh to the next, while the table
 * view and its helper are made anew.
 */
#include "game/gamelogic/hero/kqHeroList_Formation.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;

namespace {

// The titles, in row order, and the player levels the rows show from: the tower's and the
// expedition's rows open before their modes' own gates (18 and 28).
constexpr int kFormationTitles[5] = {600530, 600531, 600532, 600533, 600534};
constexpr int kTowerRowLevel = 15, kArenaRowLevel = 18, kExpeditionRowLevel = 25;

}  // namespace

// At level 20, for example, the result holds up to four rows: the campaign's, the tower's and the
// arena's two. The order of the calls is the order on screen. Without a player the result is
// empty.
std::vector<kqHeroFormationRow> heroFormationRows(int playerLevel) {
    std::vector<kqHeroFormationRow> rows;
    if (!g_Self) return rows;
    // A null lineup is dropped here, so the calls below pass on what a handler returns without
    // testing it. The row shares ownership of the lineup and keeps it alive.
    auto add = [&rows](int title, std::shared_ptr<const kqBaseFormation> lineup, int type) {
        if (lineup) rows.push_back({getStringTable(title), std::move(lineup), type});
    };
    if (g_Self->kWarPathHandler)
        add(kFormationTitles[0], g_Self->kWarPathHandler->curEditFormation(), FormationType_WarPath);
    if (playerLevel >= kTowerRowLevel && g_Self->kFubenHandler)
        add(kFormationTitles[1], g_Self->kFubenHandler->curPataFormation(), FormationType_Pata);
    if (playerLevel >= kArenaRowLevel && g_Self->kArenaHandler) {
        add(kFormationTitles[2], g_Self->kArenaHandler->curShieldFormation(), FormationType_Arena_Shield);
        add(kFormationTitles[3], g_Self->kArenaHandler->curAttackFormation(), FormationType_Arena_Attack);
    }
    if (playerLevel >= kExpeditionRowLevel && g_Self->kYuanZhengHandler)
        add(kFormationTitles[4], g_Self->kYuanZhengHandler->curEditFormation(), FormationType_Yuanzheng);
    return rows;
}

// ---- a row ---------------------------------------------------------------------------------

engine::RefPtr<kqHeroList_Formation> kqHeroList_Formation::create(engine::Node* layoutNode) {
    auto row = engine::make<kqHeroList_Formation>();
    // Scaling the layout node does not change the size of its parent, so the row's size is scaled
    // by hand: 752 x 0.9 = 676.8 wide and 152 x 0.9 = 136.8 high.
    row->setContentSize({kWidth * kScale, kHeight * kScale});
    if (!layoutNode) return row;
    layoutNode->setScale(kScale);
    row->addChild(layoutNode);
    row->m_name = child<engine::Label>(layoutNode, kTagName);
    ui::setTTFStroke(row->m_name);
    // The layout's node only marks where the power goes. The number takes over its anchor,
    // position and drawing order, and the mark is then hidden, even if the number could not be
    // made and m_power stays null.
    if (engine::Node* place = layoutNode->getChildByTag(kTagPower)) {
        if (auto number = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+')) {
            number->setAnchorPoint(place->getAnchorPoint());
            number->setPosition(place->getPosition());
            number->setScale(0.5f);
            layoutNode->addChild(number.get(), place->getLocalZOrder());
            row->m_power = number.get();
        }
        place->setVisible(false);
    }
    row->m_adjust = child<engine::ControlButton>(layoutNode, kTagAdjust);
    if (engine::ControlButton* b = row->m_adjust) {
        if (auto highlight = engine::Scale9Sprite::create("image/hero/btnadjust.png"))
            b->setBackgroundForState(highlight.get(), engine::ControlState::Highlighted);
        // The handler captures a plain pointer. A counted one would form a circle, as the row
        // holds the layout, the layout the button and the button the handler, and the row would
        // never be freed. The reference taken inside lasts only for the call.
        kqHeroList_Formation* self = row.get();
        b->addHandler(engine::eventMask(engine::ControlEvent::TouchDown), [self](engine::Control*, engine::ControlEvent) {
            engine::RefPtr<kqHeroList_Formation> hold(self);
            self->onTouch();
        });
    }
    // Places absent from the layout are skipped, so m_cells can hold fewer than five entries, and
    // an index in it need not match the tag's offset.
    for (int k = 0; k < kCells; ++k)
        if (engine::Node* place = layoutNode->getChildByTag(kTagCell + k))
            row->m_cells.push_back(kqArenaHeroItem::createInPlace(place, kCellScale));
    if (g_GameEventMgr) {
        kqHeroList_Formation* self = row.get();
        // The redraw uses the stored copy, so it shows changes made inside the lineup object
        // already held, but does not fetch another one. Before the first data it passes null,
        // which only hides the cells.
        g_GameEventMgr->registerEvent(self, [self] {
            engine::RefPtr<kqHeroList_Formation> hold(self);
            self->refresh(self->m_hasData ? &self->m_data : nullptr);
        }, kqGameEvent::Event_HeroWnd_RefreshFormation);
    }
    return row;
}

// The event handler holds a plain pointer to this row, so the registration must not outlive it,
// whether or not free was called.
kqHeroList_Formation::~kqHeroList_Formation() { kqGameEventMgr::unregisterAllEvents(this); }

// Ends the redraws before the row dies, since something else may still hold a reference to it.
void kqHeroList_Formation::free() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_HeroWnd_RefreshFormation);
}

int kqHeroList_Formation::shownCells() const {
    int n = 0;
    for (const auto& cell : m_cells) n += cell && cell->isVisible();
    return n;
}

void kqHeroList_Formation::refresh(const kqHeroFormationRow* data) {
    // All cells are hidden first, so a lineup that has lost heroes leaves no old ones on show.
    for (auto& cell : m_cells)
        if (cell) cell->setVisible(false);
    if (!data) return;
    // The event handler passes the row's own m_data, which needs no copying onto itself.
    if (data != &m_data) m_data = *data;
    m_hasData = true;
    const kqHeroHandler* heroes = g_Self ? g_Self->kHeroHandler.get() : nullptr;
    double sum = 0;
    size_t next = 0;
    if (m_data.curFormation && heroes) {
        // The first ten slots, the battle cells and the first support slot; five cells show.
        for (int slot = 0; slot < kSlotsWalked; ++slot) {
            // Slots hold hero template ids. An id of 0 or below is an empty slot, and an id the
            // hero handler does not know is passed over in the same way.
            const int id = m_data.curFormation->slots[slot];
            const Json* hero = id > 0 ? heroes->getHeroByTemplateId(id) : nullptr;
            if (!hero) continue;
            // Cells fill without gaps: heroes in slots 0, 3 and 7 take cells 0, 1 and 2. The index
            // moves on only when a cell was filled.
            if (next < m_cells.size() && m_cells[next]) {
                m_cells[next]->refresh(hero);
                m_cells[next]->setVisible(true);
                ++next;
            }
            // Stands outside the cell test, so a sixth hero among the walked slots counts towards
            // the power although no cell is left to show it.
            sum += kqRecord::number(*hero, "FightValue");
        }
    }
    kqNodeKit::setText(m_name, m_data.name);
    double power = 0;
    // The two account-wide bonuses join only when the heroes bring some power, so an empty lineup
    // shows 0 and not the bonuses alone.
    if (sum > 0) {
        const double science = g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, "ScienceInfo"), "FightValue") : 0;
        const double godEquip = g_Self && g_Self->kGodEquipHandler ? g_Self->kGodEquipHandler->getCurGodEqiupFightValue() : 0;
        power = sum + science + godEquip;
    }
    // The fraction is cut off, not rounded: heroes worth 2000.9 with bonuses of 100 and 50 make
    // 2150.9, shown as 2150.
    if (m_power) m_power->setString(std::to_string(static_cast<long long>(power)));
}

void kqHeroList_Formation::onTouch() {
    if (!m_hasData) return;
    kqWndStack* stack = kqWndStack::running();
    if (!stack) return;
    // Opening the editor runs other code, and the stack is still used after it, so its holder is
    // referenced until the end.
    engine::RefPtr<engine::Ref> hold(&stack->stackHolder());
    kqBaseWnd* roster = stack->getWnd(kqWnd::Hero);
    kqScreens::show(kqShowFormationEdit{m_data.editType});
    // The roster steps aside for the editor and comes back when it closes.
    const std::vector<kqBaseWnd*>& shown = stack->watchWndList();
    // The request returns no window, so the last one in the stack's list is taken for the editor.
    kqBaseWnd* editor = shown.empty() ? nullptr : shown.back();
    // If the roster itself is still last, no editor came up on top of it, and it has to stay
    // visible.
    if (roster && editor && editor != roster) {
        editor->setPrevWnd(roster);
        roster->setVisibleWithBackGround(false);
    }
}

// ---- the list ------------------------------------------------------------------------------

kqHeroList_FormationList::kqHeroList_FormationList(engine::Node* layer, engine::ControlButton* priorityButton)
    : m_layer(layer), m_priorityButton(priorityButton) {}

kqHeroList_FormationList::~kqHeroList_FormationList() {
    // Other holders may keep a row alive after the list is gone, so each row is first taken off
    // the refresh event.
    for (auto& row : m_items) row->free();
    if (m_tableViewHelper) m_tableViewHelper->clear();
}

void kqHeroList_FormationList::refresh() {
    // The rows are taken out before the old table view goes, and without cleanup, because they are
    // used again below. Removing the table view with cleanup first would clean up the rows inside
    // it too.
    for (auto& row : m_items)
        if (row->getParent()) row->removeFromParentAndCleanup(false);
    if (m_tableView) {
        if (m_tableViewHelper) m_tableViewHelper->clear();
        m_tableView->removeFromParentAndCleanup(true);
        // The pointer owns nothing, as the layer held the view, so it is cleared as soon as the
        // view is removed.
        m_tableView = nullptr;
    }
    if (!m_layer) return;
    m_rows = heroFormationRows(g_Self ? g_Self->getLevel() : 0);
    m_rowCount = m_rows.size();
    const engine::Size area = m_layer->getContentSize();
    m_tableViewHelper = kqTableViewHelper::create();
    m_tableView = m_tableViewHelper->createTableView(area, area, 1, m_layer);
    m_tableView->setPosition({0, 0});
    m_layer->addChild(m_tableView);
    // Row widgets are only added, never dropped. If five exist and four are needed, the fifth
    // stays in m_items without a parent until a later refresh needs it.
    while (m_items.size() < m_rows.size()) {
        engine::RefPtr<engine::Node> node = engine::LayoutReader::create()->readNodeGraphFromFile(kqHeroList_Formation::kLayout);
        m_items.push_back(kqHeroList_Formation::create(node.get()));
    }
    // Each row is filled before it joins the table. It copies the data, so replacing m_rows at the
    // next refresh leaves no row with a dangling pointer.
    for (size_t k = 0; k < m_rows.size(); ++k) {
        m_items[k]->refresh(&m_rows[k]);
        m_tableViewHelper->addCell(m_items[k].get());
    }
    m_tableViewHelper->refreshTabelView();
    // The helper is new after each refresh, so the button's priority has to be handed to it every
    // time.
    if (m_priorityButton) m_tableViewHelper->setTouchPriority(m_priorityButton->getTouchPriority());
}

std::unique_ptr<kqHeroList_FormationList> createHeroFormationList(engine::Node* layer,
                                                                  engine::ControlButton* priorityButton) {
    // The constructor only stores its two pointers, so the list is filled here before the caller
    // gets it. Both nodes remain the caller's and must outlive the list's use of them.
    auto list = std::make_unique<kqHeroList_FormationList>(layer, priorityButton);
    list->refresh();
    return list;
}
