/*
 * Builds the head icon chooser, a scrolling list of rows with four cells each, where the first two
 * cells offer the lord icons and the rest the player's heroes. The window's refresh() sorts the
 * heroes, creates a new scroll view and hands the sorted list to each row, which works out the
 * hero for each of its cells. A cell draws its avatar, marks the icon in use and, when touched,
 * sends the change request and hides the chooser. Rows are kept in m_items and used again by later
 * refreshes, while the scroll view is replaced.
 */
#include "game/gamelogic/city/kqRoleHeadIconWnd.hpp"

#include <algorithm>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqNetMsgPlayer.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/city/kqRoleWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrTooFewStars = 500207;

// Gives 0 while there is no game data. show() reads it anew on each call, so a cell's mark is as
// current as its last refresh.
int currentHeadIcon() {
    return g_GameData ? kqUtil::wholeNumber<int>(kqRecord::number(kqRecord::at(*g_GameData, "BaseInfo"), "HeadIconId")) : 0;
}

LayoutLoadResult loadCell(const char* name) {
    return LayoutLoader(name, engine::LayoutReader::create().get(), false, "", true);
}

}  // namespace

// ---- a cell ------------------------------------------------------------------------------------

engine::RefPtr<kqRoleHeadIconItem> kqRoleHeadIconItem::create() {
    auto item = engine::make<kqRoleHeadIconItem>();
    LayoutLoadResult layout = loadCell(kLayout);
    // A failed load still yields a cell, just an empty one, so the caller gets no null; show()
    // checks its nodes before using them.
    if (!layout) return item;
    item->m_reader = layout.reader;
    item->addChild(layout.root.get());
    item->setContentSize(layout.root->getContentSize());
    item->m_content = layout.root->getChildByTag(kTagContent);
    item->m_button = child<engine::ControlButton>(item->m_content, kTagButton);
    item->m_spriteFrame = child<engine::Sprite>(item->m_content, kTagFrame);
    item->m_spriteHead = child<engine::Sprite>(item->m_content, kTagHead);
    item->m_selectMark = child<engine::Node>(item->m_content, kTagMark);
    item->m_stars = child<engine::Node>(item->m_content, kTagStars);
    // The handler captures a plain pointer because the button sits inside the cell: a RefPtr here
    // would make the cell keep itself alive.
    kqRoleHeadIconItem* raw = item.get();
    onClick(item->m_button, [raw] { raw->onTouch(); });
    return item;
}

// Clearing m_hero is what marks a lord icon: onTouch() then skips the star check, even if this
// cell showed a hero before.
void kqRoleHeadIconItem::refresh(int lordAvatarId) {
    m_hero.reset();
    m_HeadIconId = lordAvatarId;
    show(0);
}

void kqRoleHeadIconItem::refresh(const Json& heroEntry) {
    const int templateId = kqUtil::wholeNumber<int>(kqRecord::number(heroEntry, "TemplateId"));
    // The record is looked up before any member changes, so with an unknown template m_hero and
    // m_HeadIconId still belong to each other.
    const rvHeroRecord* record =
        kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
    if (!record) {
        echo("error hero template id: " + std::to_string(templateId));
        return;
    }
    m_hero = heroEntry;
    m_HeadIconId = static_cast<int>(record->avatarId.value_or(0));
    show(kqUtil::wholeNumber<int>(kqRecord::number(heroEntry, "Star")));
}

void kqRoleHeadIconItem::show(int starCount) {
    const bool known = kqTables::find<kqAvatarTable>() && kqTables::get<kqAvatarTable>().isValidAvatar(m_HeadIconId);
    if (m_content) m_content->setVisible(known);
    // An avatar missing from the table hides the content, and with it the button, so there is
    // nothing to touch.
    if (!known) return;
    kqUIEffect::refreshHeadFrameIcon(m_HeadIconId, m_spriteFrame, m_spriteHead);
    const bool current = m_HeadIconId == currentHeadIcon();
    if (m_selectMark) m_selectMark->setVisible(current);
    // The icon in use cannot be chosen again, which spares a request that would change nothing.
    if (m_button) m_button->setEnabled(!current);
    if (!m_stars) return;
    RefreshHeroStar(m_stars, starCount);
    // Must follow RefreshHeroStar(), because the stars to be centred are those it has left
    // visible.
    std::vector<engine::Node*> shown;
    for (int tag = 1; tag <= 5; ++tag)
        if (engine::Node* star = m_stars->getChildByTag(tag); star && star->isVisible()) shown.push_back(star);
    kqUIEffect::centerStar(shown, 0);
}

// A hero below kMinStars gets a toast and the chooser stays open for another choice. Otherwise the
// request goes out first and the window is hidden without waiting for an answer.
void kqRoleHeadIconItem::onTouch() {
    if (m_hero && kqRecord::number(*m_hero, "Star") < kMinStars) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrTooFewStars));
        return;
    }
    kqNetMsgPlayer::PlayerHeadIconChange_Req(m_HeadIconId);
    if (kqBaseWnd* chooser = kqWndStack::runningWnd(kqWnd::RoleHeadIcon)) {
        // The chooser owns the rows and they own the cells, so this reference also keeps the
        // current cell alive while hide() runs inside its own touch handler.
        engine::RefPtr<kqBaseWnd> hold(chooser);
        chooser->hide();
    }
}

// ---- a row -------------------------------------------------------------------------------------

engine::RefPtr<kqRoleHeadIconList> kqRoleHeadIconList::create() {
    auto row = engine::make<kqRoleHeadIconList>();
    LayoutLoadResult layout = loadCell(kLayout);
    if (!layout) return row;
    row->m_reader = layout.reader;
    row->addChild(layout.root.get());
    row->setContentSize(layout.root->getContentSize());
    for (int i = 0; i < 4; ++i) {
        // The row keeps the cell even if the layout lacks the slot; such a cell is refreshed but
        // has no parent to show it.
        row->m_items[i] = kqRoleHeadIconItem::create();
        if (engine::Node* slot = layout.root->getChildByTag(i + 1)) slot->addChild(row->m_items[i].get());
    }
    return row;
}

// rowNumber counts from 1, while cell counts from 0. Row 2 gives 4 * 2 - 5 + 0 = 3 for its first
// cell and 6 for its last, so row 3 goes on with hero 7.
void kqRoleHeadIconList::refresh(int rowNumber, const std::vector<Json>& heros) {
    m_index = rowNumber;
    for (int cell = 0; cell < 4; ++cell) {
        kqRoleHeadIconItem* item = m_items[cell].get();
        // Cells are null when the row's layout failed to load, since create() returns before
        // making them.
        if (!item) continue;
        if (rowNumber == 1 && cell < 2) {
            item->setVisible(true);
            item->refresh(kLordIcons[cell]);
            continue;
        }
        // Heroes from 1: cells 3 and 4 of row 1 hold heroes 1 and 2, row i heroes 4i - 5 on.
        const size_t heroNumber = rowNumber == 1 ? static_cast<size_t>(cell - 1) : static_cast<size_t>(4 * rowNumber - 5 + cell);
        const bool has = heroNumber >= 1 && heroNumber <= heros.size();
        // Rows are reused, so a cell hidden for a shorter list must be shown again here, and one
        // past the last hero must be hidden.
        item->setVisible(has);
        if (has) item->refresh(heros[heroNumber - 1]);
    }
}

// ---- the chooser -------------------------------------------------------------------------------

engine::RefPtr<kqRoleHeadIconWnd> kqRoleHeadIconWnd::create() {
    auto wnd = engine::make<kqRoleHeadIconWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqRoleHeadIconWnd::init() {
    kqWnd::RoleDialog dialog = kqWnd::loadRoleDialog(*this, kLayout);
    if (!dialog.root) return false;
    m_reader = dialog.reader;
    m_panel = dialog.panel;
    m_btnClose = dialog.close;
    m_listArea = child<engine::Node>(m_panel, kTagListArea);
    return true;
}

std::vector<Json> kqRoleHeadIconWnd::getSortedHerosByType() {
    if (!g_Self || !g_Self->kHeroHandler) return {};
    std::vector<Json> all = g_Self->kHeroHandler->getSortedHerosByType(EHeroType::EHeroType_All);
    // More stars come first, then higher quality: 5 stars with quality 2 stands before 4 stars
    // with quality 5. The sort is stable, so full ties keep the handler's order.
    std::stable_sort(all.begin(), all.end(), [](const Json& a, const Json& b) {
        const double starA = kqRecord::number(a, "Star"), starB = kqRecord::number(b, "Star");
        if (starA != starB) return starA > starB;
        return kqRecord::number(a, "Quality") > kqRecord::number(b, "Quality");
    });
    return all;
}

void kqRoleHeadIconWnd::refresh() {
    // Rows leave the old scroll view before it is destroyed, and without cleanup, because they are
    // attached to the new one below. m_items does not shrink; rows beyond the current count simply
    // stay detached.
    for (auto& row : m_items)
        if (row) row->removeFromParentAndCleanup(false);
    if (m_listView) {
        m_listView->removeFromParentAndCleanup(true);
        m_listView.reset();
    }
    if (!m_listArea) return;
    m_heros = getSortedHerosByType();
    const int rows = rowCount(m_heros.size());
    const engine::Size area = m_listArea->getContentSize();
    m_listView = engine::ScrollView::create(area);
    m_listView->setDirection(engine::ScrollDirection::Vertical);
    m_listView->setAnchorPoint({0, 0});
    m_listView->setPosition(0, 0);
    const float height = kRowHeight * static_cast<float>(rows);
    m_listView->setContentSize({area.width, height});
    while (m_items.size() < static_cast<size_t>(rows)) m_items.push_back(kqRoleHeadIconList::create());
    for (int i = 1; i <= rows; ++i) {
        kqRoleHeadIconList* row = m_items[static_cast<size_t>(i - 1)].get();
        row->refresh(i, m_heros);
        // Positions count from the bottom, so row 1 gets the highest one. With three rows, row 1
        // lies at 2 * kRowHeight and row 3 at 0.
        row->setPosition(0, height - kRowHeight * static_cast<float>(i));
        m_listView->getContainer()->addChild(row);
    }
    // Starts the list at its top: for an area 400 high and content of 600 the offset is -200,
    // which brings both upper edges together.
    m_listView->setContentOffset({0, area.height - height});
    m_listArea->addChild(m_listView.get());
}
