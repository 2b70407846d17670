/*
 * Draws a list of level gifts from the server's record and sends the claims. A page refresh first
 * makes sure there is one row for each entry of LevelPrizeList, then redraws the rows and scrolls
 * to the first gift not claimed. A row reads its level and claim state from the record and passes
 * its index to its cells, which read the awards from the level prize table under the same index.
 * Claiming changes nothing on screen by itself: the answer event runs the refresh again. Gifts,
 * rows and cells are counted from 1 in these calls, and 1 is taken off only where a container is
 * read.
 */
#include "game/gamelogic/activity/kqActivityWnd_Upgrade.hpp"

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/activity/kqActivityTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamecore/shop/kqNetMsgGift.hpp"
#include "game/gamelogic/activity/kqActivityRows.hpp"
#include "game/gamelogic/activity/kqSignAccumItem.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrFirstHundred = 500050, kStrLevelTooLow = 500051;
constexpr float kLevelDigitsScale = 0.6f;
constexpr int kUpgradeFirstPage = 3;

// Without game data this gives kqRecord::none(), so callers test is_array() before they use the
// size or an element.
const Json& levelPrizeList() {
    return g_GameData ? kqRecord::at(*g_GameData, {"LevelPrizeInfo", "LevelPrizeList"}) : kqRecord::none();
}
size_t levelPrizeCount() { return levelPrizeList().is_array() ? levelPrizeList().size() : 0; }
// Takes i from 1: with 5 entries, 1 gives list[0], 5 gives list[4], and 0 or 6 give null. The
// lower bound is tested before the cast to size_t, which would turn a negative i into a huge
// number.
const Json* levelPrizeEntry(int i) {
    const Json& list = levelPrizeList();
    return list.is_array() && i >= 1 && static_cast<size_t>(i) <= list.size() ? &list[static_cast<size_t>(i - 1)] : nullptr;
}
// Null stands alike for a missing table, a missing row and a row without the list, so callers need
// one test only.
const kqAwardList* prizeAwards(int i) {
    const kqCsvRecord* row = kqTables::find<kqLevelPrizeTable>() ? getLevelPrize(i) : nullptr;
    return row ? row->awards("awardList") : nullptr;
}
int roleLevel() { return g_Self ? g_Self->getLevel() : 0; }

}  // namespace

// ---- kqSignUpgradeItem -------------------------------------------------------------------------

engine::RefPtr<kqSignUpgradeItem> kqSignUpgradeItem::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqSignUpgradeItem>();
    cell->bind(layoutNode);
    return cell;
}

void kqSignUpgradeItem::bind(engine::Node* layoutNode) {
    m_frame = bindFrameLayout(layoutNode);
    m_double = m_frame.content ? m_frame.content->getChildByTag(kTagDouble) : nullptr;
}

void kqSignUpgradeItem::refresh(int i, int k) {
    const kqCsvRecord* row = kqTables::find<kqLevelPrizeTable>() ? getLevelPrize(i) : nullptr;
    const kqAwardList* awards = row ? row->awards("awardList") : nullptr;
    const kqAwardEntry* award =
        awards && k >= 1 && static_cast<size_t>(k) <= awards->size() ? &(*awards)[static_cast<size_t>(k - 1)] : nullptr;
    setVisible(award != nullptr);
    if (!award) {
        // The type of -1 is what the touch handlers test. It also drops the award of an earlier
        // refresh, so a cell that is now empty doesn't answer with the old one.
        m_awardType = m_awardId = -1;
        return;
    }
    // A type that can't be read becomes 0, which still passes the touch handlers' test; only an
    // empty cell gets a negative type.
    m_awardType = kqIntOf(award->type).value_or(0);
    m_awardId = kqIntOf(award->value).value_or(-1);
    // Cleared before the icon is drawn, so a count from an earlier award can't remain if the icon
    // helper writes none.
    if (m_frame.count) m_frame.count->setString("");
    kqAwardHelper::refreshAwardIcon(m_awardType, m_awardId, m_frame.button, m_frame.icon, nullptr, nullptr, nullptr,
                                    award->number, m_frame.heroFrag, m_frame.equipFrag, m_frame.count);
    // The mark is a property of the table row, not of the single award, so the filled cells of one
    // gift agree on it.
    setShown(m_double, row->number("rank100").value_or(0) == 1);
    setShown(m_frame.last, false);
}

void kqSignUpgradeItem::onTouchDown() {
    if (m_awardType >= 0) kqAwardCell::onTouchDown();
}
void kqSignUpgradeItem::onTouchEnd() {
    if (m_awardType >= 0) kqAwardCell::onTouchEnd();
}

// ---- kqSignUpgradeLine -------------------------------------------------------------------------

engine::RefPtr<kqSignUpgradeLine> kqSignUpgradeLine::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto line = engine::make<kqSignUpgradeLine>();
    // The click handler captures a plain pointer, so it adds no reference to the line and is valid
    // only while the line lives.
    const kqActivityRows::RowParts parts = kqActivityRows::bindRow(line.get(), layoutNode, [raw = line.get()] { raw->onGet(); });
    line->m_lbLevel = parts.number;
    line->m_spriteGeted = parts.geted;
    line->m_btnGet = parts.get;
    line->m_accumTitle = parts.accumTitle;
    line->m_upgradeTitle = parts.upgradeTitle;
    // The cells use the layout named by kqSignAccumItem; only the class bound to each node
    // differs.
    kqActivityRows::placeCells(parts.content, line->m_cells, kqSignAccumItem::kLayout,
                               [](engine::Node* node) { return kqSignUpgradeItem::create(node); });
    return line;
}

kqSignUpgradeItem* kqSignUpgradeLine::cell(int k) const {
    return k >= 1 && k <= 3 ? m_cells[static_cast<size_t>(k - 1)].get() : nullptr;
}

void kqSignUpgradeLine::refresh(int i) {
    // Stored before the entry is looked up, as onGet() finds its gift by this index and not by
    // anything else kept from the refresh.
    m_index = i;
    const Json* entry = levelPrizeEntry(i);
    if (!entry) {
        setVisible(false);
        return;
    }
    setVisible(true);
    for (int k = 1; k <= 3; ++k)
        if (kqSignUpgradeItem* c = cell(k)) c->refresh(i, k);
    const int level = kqRecord::intNumber(*entry, "Level");
    kqRankDigits::show(m_lbLevel, level);
    const bool claimed = kqRecord::intNumber(*entry, "ObtainState") == 1;
    setShown(m_spriteGeted, claimed);
    setShown(m_btnGet, !claimed);
    // Grey tells that the role's level is too low: at level 18 an unclaimed gift for level 20
    // shows a grey button. onGet() tests the level again and answers with a bubble.
    kqNodeKit::setGray(m_btnGet, !claimed && roleLevel() < level);
    setShown(m_accumTitle, false);
    setShown(m_upgradeTitle, true);
}

void kqSignUpgradeLine::onGet() {
    // The entry is looked up anew, so a record that changed since the last refresh is read as it
    // is now.
    const Json* entry = levelPrizeEntry(m_index);
    if (!entry) return;
    const int level = kqRecord::intNumber(*entry, "Level");
    if (roleLevel() < level) {
        // The choice of text goes by rank100 of the server's entry, whereas the double mark in the
        // cells goes by rank100 of the shipped table's row.
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kqRecord::intNumber(*entry, "rank100") == 1 ? kStrFirstHundred : kStrLevelTooLow));
        return;
    }
    // Collects the heroes among the awards, each with its starting star, and hands them to the
    // gift handler before the request leaves, so they are already held when the answer comes. For
    // example, gold and a hero with id 12 give one entry with TemplateId 12, and Star 1 if the
    // hero's record has no star number.
    Json heroes = Json::array();
    const kqHeroTable* table = kqTables::find<kqHeroTable>();
    if (const kqAwardList* awards = prizeAwards(m_index))
        for (const kqAwardEntry& a : *awards) {
            // Without the hero table each award is skipped and an empty array is held; the claim
            // is sent all the same.
            if (kqIntOf(a.type).value_or(0) != EAwardType_Hero || !table) continue;
            const int id = kqIntOf(a.value).value_or(0);
            if (const rvHeroRecord* hero = table->getRecord(id))
                heroes.push_back({{"TemplateId", id}, {"Star", static_cast<int>(hero->startNum.value_or(1))}});
        }
    if (g_Self && g_Self->kGiftHandler) g_Self->kGiftHandler->holdAwardHeroes(std::move(heroes));
    // The request names the gift by its level, not by its row index.
    kqNetMsgGift::LevelPrize_Req(level);
}

// ---- kqActivityWnd_Upgrade ---------------------------------------------------------------------

kqActivityWnd_Upgrade::kqActivityWnd_Upgrade() = default;
kqActivityWnd_Upgrade::~kqActivityWnd_Upgrade() = default;

kqSignUpgradeLine* kqActivityWnd_Upgrade::item(int i) const {
    return i >= 1 && static_cast<size_t>(i) <= m_items.size() ? m_items[static_cast<size_t>(i - 1)].get() : nullptr;
}

void kqActivityWnd_Upgrade::create(engine::Node* layer, engine::ControlButton* priorityButton) {
    m_btnPriority = priorityButton;
    if (!layer) return;
    m_listArea = layer->getChildByTag(kTagList);
    ui::setTTFStroke(child<engine::Label>(layer, kTagTitle));
    // The callback captures this, so free() has to remove it before the page goes away.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_LevelUpGift_Ack);
}

// Builds the rows anew only when there is no list yet or the number of gifts has changed;
// otherwise the rows are kept and just redrawn. It has to run before refreshItems(), which walks
// the rows and the record side by side.
void kqActivityWnd_Upgrade::confirmCreateView() {
    if (m_tableView && m_items.size() == levelPrizeCount()) return;
    m_tableView = kqActivityRows::rebuildList(m_listArea, m_tableViewHelper, m_tableView, m_items, levelPrizeCount(),
                                              [](engine::Node* node) { return kqSignUpgradeLine::create(node); });
    if (m_tableView && m_btnPriority) m_tableViewHelper->setTouchPriority(m_btnPriority->getTouchPriority());
}

void kqActivityWnd_Upgrade::refreshItems() {
    for (size_t i = 0; i < m_items.size(); ++i) m_items[i]->refresh(static_cast<int>(i) + 1);
    // The first gift not claimed yet.
    int k = static_cast<int>(levelPrizeCount()) + 1;
    // With 5 gifts of which the first two are claimed, k becomes 3. With all 5 claimed it stays at
    // 6, one past the end. The entry pointer can be used without a test because i stays within the
    // count.
    for (int i = 1; i <= static_cast<int>(levelPrizeCount()); ++i)
        if (kqRecord::intNumber(*levelPrizeEntry(i), "ObtainState") != 1) {
            k = i;
            break;
        }
    kqUtil::setTableViewOffset(m_tableView, 1, kTableViewFillTopDown, kUpgradeFirstPage, static_cast<int>(m_items.size()),
                               kqActivityRows::kRowHeight, k);
}

void kqActivityWnd_Upgrade::refresh() {
    confirmCreateView();
    refreshItems();
}

void kqActivityWnd_Upgrade::free() {
    // After this a claim's answer no longer reaches refresh(); the rows and the list are left as
    // they are.
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LevelUpGift_Ack);
}
