/*
 * Fills two ranking windows from the server's answers, with the list handling in a shared base and
 * the differences in virtual methods. An answer goes to refresh, which first makes the list fit
 * the number of entries and then writes each entry into its row. The derived windows choose the
 * answer's field, the row layout and the row type. Rows bind their widgets once on creation and
 * can be refilled any number of times. The create functions run initBase and then initList, and
 * the window must have passed both before refresh is called.
 */
#include "game/gamelogic/legion/kqLegionBattleRankWnds.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
namespace looks = kqLegionBattleLooks;

namespace {

constexpr int kStrRankLevel = 600195;

// `digits` is null when the layout had no label to replace. A missing field becomes an empty text,
// which blanks the number instead of leaving the one of an earlier entry.
void setDigits(engine::LabelAtlas* digits, const Json& value) {
    if (digits) digits->setString(looks::text(value));
}

}  // namespace

// ---- the rows --------------------------------------------------------------------------------------

void kqLegionBattleRankItem::bind(engine::Node* node) {
    // The node must not be null; the create functions check that before calling. Keeping a counted
    // reference here holds the node, and with it the plain child pointers, for as long as the row
    // exists.
    m_node = node;
    m_medal = child<engine::Sprite>(node, kTagMedal);
    m_rankMark = node->getChildByTag(kTagRankMark);
    m_rank = looks::digitsInPlace(child<engine::Label>(node, kTagRank), kRankScale);
}

void kqLegionBattleRankItem::showRank(const Json& rank) {
    // A rank that isn't a number counts as 0 and so gets the mark, not a medal. Rank 2 shows the
    // medal at index 1; rank 4 shows the mark with "4". Both sides are switched on every call
    // because a reused row may go from one to the other.
    const double place = rank.is_number() ? rank.get<double>() : 0;
    const bool medal = place >= 1 && place <= 3;
    setShown(m_medal, medal);
    setShown(m_rankMark, !medal);
    setShown(m_rank, !medal);
    if (medal && m_medal) m_medal->setTexture(kMedals[static_cast<int>(place) - 1]);
    if (!medal) setDigits(m_rank, rank);
}

engine::RefPtr<kqLegionBattleLastweekRankItem> kqLegionBattleLastweekRankItem::create(engine::Node* node) {
    if (!node) return nullptr;
    auto item = engine::make<kqLegionBattleLastweekRankItem>();
    item->bind(node);
    item->m_emblem = child<engine::Sprite>(node, kTagEmblem);
    item->m_name = child<engine::Label>(node, kTagName);
    // The level stays an ordinary label here, since refresh appends a text from the string table
    // to it, while the grade is a bare number and moves to the ranking digits.
    item->m_level = child<engine::Label>(node, kTagLevel);
    item->m_grade = looks::digitsInPlace(child<engine::Label>(node, kTagGrade), kNumberScale);
    return item;
}

void kqLegionBattleLastweekRankItem::refresh(const Json& entry) {
    showRank(kqRecord::at(entry, "LegionRank"));
    setText(m_name, looks::text(kqRecord::at(entry, "LegionName")));
    setText(m_level, looks::text(kqRecord::at(entry, "LegionLvl")) + getStringTable(kStrRankLevel));
    setDigits(m_grade, kqRecord::at(entry, "LegionGrade"));
    looks::setEmblem(m_emblem, kqRecord::at(entry, "LegionIconId"));
}

engine::RefPtr<kqLegionBattleMemberRankItem> kqLegionBattleMemberRankItem::create(engine::Node* node) {
    if (!node) return nullptr;
    auto item = engine::make<kqLegionBattleMemberRankItem>();
    item->bind(node);
    item->m_frame = child<engine::Sprite>(node, kTagFrame);
    item->m_head = child<engine::Sprite>(node, kTagHead);
    item->m_name = child<engine::Label>(node, kTagName);
    // These four fields are shown as bare numbers, so their layout labels are swapped for digit
    // labels once, here; refresh then only changes their strings.
    item->m_level = looks::digitsInPlace(child<engine::Label>(node, kTagLevel), kNumberScale);
    item->m_vip = looks::digitsInPlace(child<engine::Label>(node, kTagVip), kNumberScale);
    item->m_grade = looks::digitsInPlace(child<engine::Label>(node, kTagGrade), kNumberScale);
    item->m_fight = looks::digitsInPlace(child<engine::Label>(node, kTagFight), kNumberScale);
    return item;
}

void kqLegionBattleMemberRankItem::refresh(const Json& entry) {
    showRank(kqRecord::at(entry, "Rank"));
    kqUIEffect::refreshHeadFrameIcon(kqRecord::intNumber(entry, "HeadIconId"), m_frame, m_head);
    setText(m_name, looks::text(kqRecord::at(entry, "RoleName")));
    setDigits(m_level, kqRecord::at(entry, "Level"));
    setDigits(m_vip, kqRecord::at(entry, "VipLevel"));
    setDigits(m_grade, kqRecord::at(entry, "Grade"));
    setDigits(m_fight, kqRecord::at(entry, "Fight"));
}

// ---- the windows -----------------------------------------------------------------------------------

bool kqLegionBattleRankListWnd::initList(const char* layout) {
    // Fails only when the popup frame can't be loaded. A missing list area is accepted: the window
    // opens, and confirmCreateView then builds no list.
    engine::Node* panel = kqLegionBattleLooks::loadPopup(*this, layout, m_reader, m_btnClose);
    if (!panel) return false;
    m_listArea = panel->getChildByTag(kTagList);
    return true;
}

void kqLegionBattleRankListWnd::doDestroy() {
    if (m_list) m_list->clear();
    m_rows.clear();
}

void kqLegionBattleRankListWnd::refresh(const Json& answer) {
    // The order matters: the rows must match the answer's length before they are refilled by
    // index.
    confirmCreateView(answer);
    refreshItems(answer);
}

void kqLegionBattleRankListWnd::confirmCreateView(const Json& answer) {
    const Json& list = entries(answer);
    const size_t count = list.is_array() ? list.size() : 0;
    // Compares the rows really made with the entries received. With 20 rows, another answer of 20
    // keeps the view, and one of 19 rebuilds it. An answer without an array counts as empty.
    if (m_listView && m_rows.size() == count) return;
    if (m_list) m_list->clear();
    m_rows.clear();
    if (m_listView) m_listView->removeFromParentAndCleanup(true);
    // The pointer owns nothing and the view may be gone after its removal, so it is cleared before
    // the returns below can leave it dangling.
    m_listView = nullptr;
    if (!m_listArea) return;
    m_list = kqTableViewHelper::create();
    // The content is as tall as all rows together: 20 entries of 90 make 1800.
    m_listView = m_list->createTableView({kRowWidth, kRowHeight * static_cast<float>(count)},
                                         m_listArea->getContentSize(), 1, this);
    if (!m_listView) return;
    m_listView->setPosition({0, 0});
    m_listArea->addChild(m_listView);
    if (!m_list->loadLayoutFile(rowLayout())) return;
    for (size_t k = 0; k < count; ++k) {
        // Every row gets a freshly read node. The temporary reference to it lasts until the end of
        // this statement, by which time the row's bind has taken its own.
        engine::RefPtr<kqLegionBattleRankItem> row = makeRow(m_list->readLayoutNode().get());
        if (!row) continue;
        row->refresh(list[k]);
        m_list->addCell(row->node());
        m_rows.push_back(row);
    }
    m_list->refreshTabelView();
    if (m_btnClose) m_list->setTouchPriority(m_btnClose->getTouchPriority());
}

void kqLegionBattleRankListWnd::refreshItems(const Json& answer) {
    const Json& list = entries(answer);
    if (!list.is_array()) return;
    // Bounded by both lengths, so neither side is read past its end if this is called without
    // confirmCreateView.
    for (size_t k = 0; k < m_rows.size() && k < list.size(); ++k) m_rows[k]->refresh(list[k]);
}

engine::RefPtr<kqLegionBattleLastweekRankWnd> kqLegionBattleLastweekRankWnd::create() {
    auto wnd = engine::make<kqLegionBattleLastweekRankWnd>();
    wnd->initBase();
    // On failure the local reference is the one dropped here, and the caller gets nullptr instead
    // of a window without its frame.
    if (!wnd->initList(kLayout)) return nullptr;
    return wnd;
}

// Returns a reference, not a copy, so the list is to be used only while the answer lives; the base
// class uses it within a single call.
const Json& kqLegionBattleLastweekRankWnd::entries(const Json& answer) const { return kqRecord::at(answer, "LegionList"); }

engine::RefPtr<kqLegionBattleRankItem> kqLegionBattleLastweekRankWnd::makeRow(engine::Node* node) const {
    return kqLegionBattleLastweekRankItem::create(node);
}

engine::RefPtr<kqLegionBattleMemberRankWnd> kqLegionBattleMemberRankWnd::create() {
    auto wnd = engine::make<kqLegionBattleMemberRankWnd>();
    wnd->initBase();
    if (!wnd->initList(kLayout)) return nullptr;
    return wnd;
}

const Json& kqLegionBattleMemberRankWnd::entries(const Json& answer) const {
    return kqRecord::at(answer, "LegionFightMemberList");
}

engine::RefPtr<kqLegionBattleRankItem> kqLegionBattleMemberRankWnd::makeRow(engine::Node* node) const {
    return kqLegionBattleMemberRankItem::create(node);
}
