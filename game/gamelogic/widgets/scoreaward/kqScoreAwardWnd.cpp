/*
 * Shows the awards a player can claim for reaching scores, as a horizontal list of cards, with a
 * sum of the awards already taken. refresh() redraws the head, total and sum from the score
 * record, then rebuilds the list view and has fillList() put one card on each unclaimed row. Cards
 * are kept in m_cards and reused, and m_haveLoadNum says how many may be listed. While the window
 * runs, onFrameUpdate() adds another batch whenever the list is scrolled to its end. A tap on a
 * card goes through getAward() to the window's claim().
 */
#include "game/gamelogic/widgets/scoreaward/kqScoreAwardWnd.hpp"

#include <algorithm>
#include <string>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;

namespace {

// Award slots take consecutive tags from kSaCardFirstSlot, so the first is 11, the second 12 and
// so on.
constexpr int kSaCardPicture = 1, kSaCardScore = 2, kSaCardClaimable = 3, kSaCardClaimed = 4, kSaCardLocked = 5,
              kSaCardTouch = 6, kSaCardClaim = 7, kSaCardFirstSlot = 11;
// The sum slots also count up from 11. The sum mark has tag 16, so a sixth slot would collide with
// it.
constexpr int kSaTagPanel = 1, kSaTagHeadFrame = 2, kSaTagHead = 3, kSaTagTotal = 4, kSaTagInfo = 5, kSaTagInfoPanel = 6,
              kSaTagSumMark = 16, kSaTagList = 20, kSaTagLeft = 21, kSaTagRight = 22, kSaTagClose = 23, kSaTagFirstSum = 11;
constexpr float kSaDigitScale = 0.5f, kSaSumScale = 0.65f;
constexpr const char* kSaSumLayout = "tb_rewardItem";

// No score record means nothing is claimed. Entries that aren't numbers are ignored, and the match
// is exact.
bool saClaimed(const Json* scoreInfo, double score) {
    if (!scoreInfo) return false;
    bool taken = false;
    kqRecord::forEach(kqRecord::at(*scoreInfo, "ScoreAwardList"),
                      [&](const Json& v) { taken = taken || (v.is_number() && v.get<double>() == score); });
    return taken;
}

// An award cell of a layout, centred on its slot at a scale.
engine::RefPtr<kqRewardSingleItem> saCell(engine::Node* slot, const char* layout, float scale) {
    // A null slot or a failed load gives a null cell, which callers keep in place and check before
    // use.
    if (!slot) return nullptr;
    LayoutLoadResult loaded = LayoutLoader(layout, engine::LayoutReader::create().get(), true, "", true, true);
    if (!loaded) return nullptr;
    engine::RefPtr<kqRewardSingleItem> cell = kqRewardSingleItem::create(loaded.root.get());
    if (!cell) return nullptr;
    cell->setScale(scale);
    // The position is half the scaled size to the left of and below the slot's origin: a 100 by 80
    // cell at scale 0.5 goes to (-25, -20).
    const engine::Size size = cell->getContentSize();
    cell->setPosition({-size.width * scale / 2, -size.height * scale / 2});
    slot->addChild(cell.get());
    return cell;
}

// Greys every sprite at and below the node: a claimed card.
void saGreyTree(engine::Node* node, bool grey) {
    if (!node) return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setGray(grey);
    // Goes through the whole subtree, award cells included. Passing false matters as well, since a
    // reused card may still be grey from its last row.
    for (const auto& c : node->getChildren()) saGreyTree(c.get(), grey);
}

void hideCommonTip() {
    if (kqBaseWnd* tip = kqWndStack::runningWnd<kqBaseWnd>(kqWnd::CommomTip)) tip->hide();
}

}  // namespace

// ---- kqScoreAwardCard ------------------------------------------------------------------------

int kqScoreAwardCard::band(int position) { return position < 50 ? std::min((position - 1) / 10 + 1, 5) : 5; }

// Ten positions share a colour and the last one covers everything from 41 up: position 23 gives
// (23 - 1) / 10 + 1 = 3, the third tint. The clamp keeps the index inside the table for positions
// low enough to give band 0, such as -9.
engine::Color3B kqScoreAwardCard::tint(int position) {
    static constexpr engine::Color3B kTints[] = {{127, 250, 151}, {137, 171, 249}, {233, 152, 249}, {249, 216, 139}, {249, 124, 124}};
    return kTints[std::clamp(band(position), 1, 5) - 1];
}

engine::RefPtr<kqScoreAwardCard> kqScoreAwardCard::create(engine::Node* layoutNode, const char* cellLayout, float cellScale,
                                                         bool withClaimButton, std::function<void(int)> onClaim) {
    // A null node is a normal case: fillList() passes one when no layout could be read, and stops
    // making cards on the null result.
    if (!layoutNode) return nullptr;
    auto card = engine::make<kqScoreAwardCard>();
    card->m_node = layoutNode;
    card->m_onClaim = std::move(onClaim);
    card->m_withClaimButton = withClaimButton;
    card->m_picture = child<engine::Sprite>(layoutNode, kSaCardPicture);
    card->m_lbScore = kqRankDigits::replace(layoutNode->getChildByTag(kSaCardScore), kSaDigitScale);
    card->m_claimable = layoutNode->getChildByTag(kSaCardClaimable);
    card->m_claimed = layoutNode->getChildByTag(kSaCardClaimed);
    card->m_locked = layoutNode->getChildByTag(kSaCardLocked);
    card->m_btnTouch = child<engine::ControlButton>(layoutNode, kSaCardTouch);
    card->m_btnClaim = child<engine::ControlButton>(layoutNode, kSaCardClaim);
    // Touches pass to the list, and a drag scrolls it rather than claiming.
    for (engine::ControlButton* b : {card->m_btnTouch, card->m_btnClaim})
        if (b) {
            b->setSwallowsTouches(false);
            b->setMoveThreshold(MOVE_TEST_DELTA);
        }
    // Just one of the two buttons claims, depending on the mode; the other is hidden.
    engine::ControlButton* claims = withClaimButton ? card->m_btnClaim : card->m_btnTouch;
    setShown(withClaimButton ? card->m_btnTouch : card->m_btnClaim, false);
    // The handler gets a plain pointer because a counted one would make a cycle: the card holds
    // the node, the node its button, and the button the handler.
    kqScoreAwardCard* raw = card.get();
    onClick(claims, [raw] { raw->getAward(); });
    // Both lists get an entry for every index, null or not, so that m_cells[k] always belongs to
    // m_slots[k].
    for (int k = 0; k < kCells; ++k) {
        engine::Node* slot = layoutNode->getChildByTag(kSaCardFirstSlot + k);
        card->m_slots.push_back(slot);
        card->m_cells.push_back(saCell(slot, cellLayout, cellScale));
    }
    return card;
}

// Sets every part of the card's state anew, because the same card may have shown another row
// before.
void kqScoreAwardCard::refresh(const kqCsvRecord& row, int position, const Json* scoreInfo) {
    m_score = static_cast<int>(row.number("score").value_or(0));
    kqRankDigits::show(m_lbScore, m_score);
    if (m_picture) m_picture->setColor(tint(position));
    // Claimed is tested first, since a claimed score has normally been reached too and would
    // otherwise look claimable. With a TotalScore of 300, an unclaimed card for 300 is claimable
    // and one for 400 is locked. Without a score record every card is locked.
    if (!scoreInfo) m_state = kLocked;
    else if (saClaimed(scoreInfo, m_score)) m_state = kClaimed;
    else m_state = m_score <= kqRecord::number(*scoreInfo, "TotalScore") ? kClaimable : kLocked;
    setShown(m_claimable, m_state == kClaimable);
    setShown(m_claimed, m_state == kClaimed);
    setShown(m_locked, m_state == kLocked);
    if (m_withClaimButton && m_btnClaim) {
        // The claim button stays on a card not reached yet, but greyed and dead, so the card
        // never offers a claim beside its "not reached" label.
        setShown(m_btnClaim, m_state != kClaimed);
        m_btnClaim->setEnabled(m_state == kClaimable);
        kqNodeKit::setGray(m_btnClaim, m_state != kClaimable);
    }
    saGreyTree(m_node.get(), m_state == kClaimed);
    const kqAwardList* awards = row.awards("awardList");
    for (size_t k = 0; k < m_slots.size(); ++k) {
        // A slot shows only if the row has an award for it and its cell was built; the rest are
        // hidden, so a shorter award list leaves nothing behind from the previous row.
        const bool has = awards && k < awards->size() && m_cells[k];
        setShown(m_slots[k], has);
        if (!has) continue;
        const kqAwardEntry& a = (*awards)[k];
        m_cells[k]->refresh(static_cast<int>(a.type.value_or(0)), static_cast<int>(a.value.value_or(0)), a.number);
    }
}

void kqScoreAwardCard::getAward() {
    // The touch button is never disabled by refresh(), so this check is what keeps a tap on a
    // locked or claimed card from claiming.
    if (m_state != kClaimable || !m_onClaim) return;
    m_onClaim(m_score);
}

// ---- kqScoreAwardWnd -------------------------------------------------------------------------

std::vector<kqScoreAward> kqScoreAwardWnd::totalAward(const kqCsvRecords& rows, const Json& scoreInfo) {
    // Awards of the same type and id are merged, in order of first appearance. If the claimed rows
    // hold {1, 5, 10} and then {1, 5, 20} and {2, 0, 3}, as type, id and number, the result is {1,
    // 5, 30} and {2, 0, 3}. Claimed scores without a matching row add nothing, and a list that
    // isn't an array gives an empty sum.
    std::vector<kqScoreAward> total;
    const Json& taken = kqRecord::at(scoreInfo, "ScoreAwardList");
    if (!taken.is_array()) return total;
    for (const Json& value : taken) {
        if (!value.is_number()) continue;
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const kqCsvRecord& r) { return r.number("score") == value.get<double>(); });
        const kqAwardList* awards = row == rows.end() ? nullptr : row->awards("awardList");
        if (!awards) continue;
        for (const kqAwardEntry& a : *awards) {
            const int type = static_cast<int>(a.type.value_or(0)), id = static_cast<int>(a.value.value_or(0));
            auto same = std::find_if(total.begin(), total.end(),
                                     [&](const kqScoreAward& t) { return t.awardType == type && t.awardId == id; });
            // An award without a number counts as 0 but still gets its entry.
            if (same != total.end()) same->awardNum += a.number.value_or(0);
            else total.push_back({type, id, a.number.value_or(0)});
        }
    }
    return total;
}

// Only the layout root and the panel are required; a missing child leaves a null pointer that
// later code checks.
bool kqScoreAwardWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayoutName, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kSaTagPanel);
    if (!panel) return false;
    m_headFrame = child<engine::Sprite>(panel, kSaTagHeadFrame);
    m_head = child<engine::Sprite>(panel, kSaTagHead);
    m_lbTotal = kqRankDigits::replace(panel->getChildByTag(kSaTagTotal), kSaDigitScale);
    m_btnInfo = child<engine::ControlButton>(panel, kSaTagInfo);
    m_infoPanel = panel->getChildByTag(kSaTagInfoPanel);
    setShown(m_infoPanel, false);
    if (m_btnInfo) {
        using engine::ControlEvent;
        m_btnInfo->addHandler(engine::eventMask(ControlEvent::TouchDown),
                              [this](engine::Control*, ControlEvent) { setShown(m_infoPanel, true); });
        // The info panel is visible only while the button is held. Both release events are needed,
        // or sliding the finger off the button would leave the panel open.
        m_btnInfo->addHandler(engine::eventMask(ControlEvent::TouchUpInside) | engine::eventMask(ControlEvent::TouchUpOutside),
                              [this](engine::Control*, ControlEvent) { setShown(m_infoPanel, false); });
    }
    // As on the cards, slots and cells stay paired by index, with nulls kept.
    for (int k = 0; k < kSumCells; ++k) {
        engine::Node* slot = panel->getChildByTag(kSaTagFirstSum + k);
        m_sumSlots.push_back(slot);
        m_sumCells.push_back(saCell(slot, kSaSumLayout, kSaSumScale));
    }
    m_sumMark = panel->getChildByTag(kSaTagSumMark);
    m_listArea = panel->getChildByTag(kSaTagList);
    m_arrowLeft = panel->getChildByTag(kSaTagLeft);
    m_arrowRight = panel->getChildByTag(kSaTagRight);
    using namespace engine;
    // Each arrow pulses without end between the mode's high opacity and 20.
    for (Node* arrow : {m_arrowLeft, m_arrowRight})
        if (arrow)
            arrow->runAction(RepeatForever::create(Sequence::create({FadeTo::create(m_mode.up, m_mode.high),
                                                                     FadeTo::create(m_mode.down, 20)}))
                                 .get());
    m_btnClose = child<engine::ControlButton>(panel, kSaTagClose);
    onClick(m_btnClose, [this] {
        // Keeps the window alive until the handler ends, even if hide() releases it.
        engine::RefPtr<kqScoreAwardWnd> hold(this);
        hideCommonTip();
        hide();
    });
    // The card layout is loaded into the factory here, and fillList() reads a node from it for
    // each new card.
    m_factory = kqTableViewHelper::create();
    m_factory->loadLayoutFile(kqScoreAwardCard::kLayoutName);
    useBackground(false, false);
    return true;
}

void kqScoreAwardWnd::refresh() {
    if (g_GameData) kqUIEffect::refreshHeadFrameIcon(kqRecord::intNumber(kqRecord::at(*g_GameData, "BaseInfo"), "HeadIconId"),
                                                     m_headFrame, m_head);
    // Everything that depends on the score record is hidden first, so an opening without one shows
    // no old totals.
    for (engine::Node* slot : m_sumSlots) setShown(slot, false);
    setShown(m_sumMark, false);
    setShown(m_lbTotal, false);
    const Json* info = scoreInfo();
    const kqCsvRecords& table = rows();
    if (info) {
        setShown(m_lbTotal, true);
        kqRankDigits::show(m_lbTotal, kqRecord::id(*info, "TotalScore"));
        const std::vector<kqScoreAward> total = totalAward(table, *info);
        setShown(m_sumMark, !total.empty());
        // Award kinds beyond the number of sum cells are left out.
        for (size_t k = 0; k < total.size() && k < m_sumCells.size(); ++k) {
            if (!m_sumCells[k]) continue;
            m_sumCells[k]->refresh(total[k].awardType, total[k].awardId, total[k].awardNum);
            setShown(m_sumSlots[k], true);
        }
    }
    const int rowCount = static_cast<int>(table.size());
    // The first opening allows one batch; later ones keep what was already loaded, cut down if the
    // table has shrunk. If kBatch were 10, a table of 35 rows would start at 10, and after one
    // extension would reopen with 20.
    m_haveLoadNum = m_haveLoadNum == 0 ? std::min(kBatch, rowCount) : std::min(m_haveLoadNum, rowCount);
    if (m_list) m_list->clear();
    if (m_listView) m_listView->removeFromParentAndCleanup(true);
    // Cleared before the early returns below, because scrolledToEnd() and loadViewItems() take a
    // null view to mean there is no list.
    m_listView = nullptr;
    m_listed = 0;
    if (!m_listArea) return;
    m_list = kqTableViewHelper::create();
    const engine::Size area = m_listArea->getContentSize();
    m_listView = m_list->createTableView(area, area, 0, this);
    if (!m_listView) return;
    m_listView->setPosition({0, 0});
    m_listArea->addChild(m_listView);
    m_list->setMaskPanel(m_arrowLeft, m_arrowRight, nullptr, nullptr);
    // Positions count from 1, so this fills the list from its first card.
    fillList(1);
}

// Lists the unclaimed rows from the given position on, up to m_haveLoadNum. Cards before that
// position are left alone, which lets loadViewItems() append to a list already on screen.
void kqScoreAwardWnd::fillList(int fromPosition) {
    const kqCsvRecords& table = rows();
    const Json* info = scoreInfo();
    while (static_cast<int>(m_cards.size()) < m_haveLoadNum) {
        engine::RefPtr<kqScoreAwardCard> card =
            kqScoreAwardCard::create(m_factory ? m_factory->readLayoutNode().get() : nullptr, m_mode.cardCellLayout,
                                     m_mode.cardCellScale, m_mode.claimButton, [this](int score) { claim(score); });
        // If a card can't be made, the list ends at the cards there are; the check on
        // m_cards.size() below relies on this.
        if (!card) break;
        m_cards.push_back(card);
    }
    int position = 0;
    for (const kqCsvRecord& row : table) {
        // Without a score record the rows appear, all locked, only in modes that allow it.
        if (!info && !m_mode.listWithoutScore) break;
        // Claimed rows are skipped before counting, so positions have no gaps. With scores 10 to
        // 50 in steps of 10, and 10 and 30 claimed, the rows 20, 40 and 50 get positions 1, 2 and
        // 3 and use cards 0, 1 and 2.
        if (saClaimed(info, row.number("score").value_or(0))) continue;
        ++position;
        if (position > m_haveLoadNum || position > static_cast<int>(m_cards.size())) break;
        if (position < fromPosition) continue;
        kqScoreAwardCard& card = *m_cards[static_cast<size_t>(position - 1)];
        card.refresh(row, position, info);
        // A node can have only one parent, so a reused card leaves its old one first. Passing
        // false spares it the cleanup meant for nodes that are done with.
        if (card.node()->getParent()) card.node()->removeFromParentAndCleanup(false);
        m_list->addCell(card.node());
        ++m_listed;
    }
    m_list->refreshTabelView();
    if (m_btnClose) m_list->setTouchPriority(m_btnClose->getTouchPriority());
}

bool kqScoreAwardWnd::scrolledToEnd() const {
    if (!m_listView) return false;
    const engine::Size view = m_listView->getViewSize(), all = m_listView->getContentSize();
    // A list that fits the view, or is wider by no more than about 5 percent, never counts as
    // scrolled to its end: a view of 600 needs content of roughly 632 or more.
    if (all.width <= 0 || view.width > all.width * 0.95f) return false;
    // Scrolling right lowers the offset towards its minimum. One unit of slack absorbs rounding:
    // with a minimum of -400, an offset of -399 is already the end.
    return m_listView->getContentOffset().x <= m_listView->minContainerOffset().x + 1;
}

void kqScoreAwardWnd::onFrameUpdate(double) {
    // This runs every frame, but costs little once all rows are allowed, since loadViewItems()
    // then returns early.
    if (scrolledToEnd()) loadViewItems();
}

void kqScoreAwardWnd::loadViewItems() {
    const int rowCount = static_cast<int>(rows().size());
    const int before = m_haveLoadNum;
    m_haveLoadNum = std::min(m_haveLoadNum + kBatch, rowCount);
    // An unchanged count means the whole table is already covered.
    if (m_haveLoadNum == before || !m_list || !m_listView) return;
    // Saved before filling, because refreshing the list may move it.
    const engine::Vec2 offset = m_listView->getContentOffset();
    fillList(before + 1);
    const engine::Vec2 least = m_listView->minContainerOffset();
    // Restores the old place so the player keeps seeing the same cards while new ones join on the
    // right. If the minimum goes from -400 to -1000, an offset of -400 stays; one below the new
    // minimum is raised to it.
    m_listView->setContentOffset(offset.x > least.x ? offset : least);
    hideCommonTip();
}
