/*
 * Fills the read-only page from two sources: the piece's own JSON record and the item table row
 * its TemplateId points to. The constructor finds the labels and blocks once, notes where the
 * blocks stand and puts the info block into the scroll area. refresh stores the piece and its row
 * and draws the heading; refreshAtrribute then draws attributes, gems and set from that stored
 * pair. The gem and set blocks are placed from the noted height, not from where they last stood,
 * so repeated refreshes do not make them drift.
 */
#include "game/gamelogic/equip/kqEquipForgeDetail_Detail.hpp"

#include <cmath>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Log.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/equip/kqEquipLook.hpp"
#include "game/gamelogic/equip/kqEquipText.hpp"
#include "game/gamelogic/widgets/cell/kqBagDetailItem.hpp"
#include "game/gamelogic/widgets/cell/kqEmboitementItem.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using namespace kqNodeKit;
using Json = nlohmann::ordered_json;

namespace {

// Serves both a piece without a wearer and a fate line whose table is missing.
constexpr int kDetailStrNobody = 400065;

// A missing value counts as 0 and a fraction is cut off, so 2.9 becomes 2. Used for types,
// qualities and ids.
int detailWhole(const std::optional<double>& v) { return static_cast<int>(v.value_or(0)); }
double detailValue(const std::optional<double>& v) { return v.value_or(0); }

}  // namespace

kqEquipForgeDetail_Detail::kqEquipForgeDetail_Detail(engine::Node* layer) : m_layer(layer) {
    if (!layer) return;
    m_icon = kqBagDetailItem::create(layer->getChildByTag(kTagIcon));
    // The page shows the level in its own digits, m_lbLevel.
    if (m_icon && m_icon->lbLevel()) m_icon->lbLevel()->setVisible(false);
    m_lbName = child<engine::Label>(layer, kTagName);
    m_lbDesc = child<engine::Label>(layer, kTagDesc);
    m_lbWearer = child<engine::Label>(layer, kTagWearer);
    m_lbLevel = kqRankDigits::replace(layer->getChildByTag(kTagLevel), kLevelScale);
    m_btnDetail = child<engine::ControlButton>(layer, kTagDetail);
    ui::setButtonStroke(m_btnDetail);
    onClick(m_btnDetail, [this] { onDetail(); });
    m_info = layer->getChildByTag(kTagInfo);
    m_lbMain = child<engine::Label>(m_info, kTagMain);
    m_lbSub = child<engine::Label>(m_info, kTagSub);
    m_lbFate = child<engine::Label>(m_info, kTagFate);
    m_gemBlock = m_info ? m_info->getChildByTag(kTagGems) : nullptr;
    // Read before the info block moves into the scroll area and before refreshAtrribute first
    // shifts this block, so it is the layout's own height.
    if (m_gemBlock) m_gemHomeY = m_gemBlock->getPositionY();
    for (int i = 0; i < kGemLines; ++i) m_gemLines[i] = child<engine::Label>(m_gemBlock, i + 1);
    m_setBlock = m_info ? m_info->getChildByTag(kTagSet) : nullptr;
    if (m_setBlock) m_setHomeY = m_setBlock->getPositionY();
    for (int i = 0; i < kSetLines; ++i) m_setLines[i] = child<engine::Label>(m_setBlock, i + 1);
    m_setPieces = kqEquipLook::setPiecesAt(m_setBlock, kTagSetPiece, kSetPieceScale);
    // The info block scrolls in the layout's scroll area, hinted at above and below.
    m_scroll = kqEquipLook::scrollInto(layer->getChildByTag(kTagScrollArea), m_info);
    m_hintUp = layer->getChildByTag(kTagHintUp);
    m_hintDown = layer->getChildByTag(kTagHintDown);
    kqEquipLook::pulseHint(m_hintUp);
    kqEquipLook::pulseHint(m_hintDown);
    for (engine::Label* l : {m_lbName, m_lbDesc, m_lbWearer, m_lbMain, m_lbSub, m_lbFate}) ui::setTTFStroke(l);
}

void kqEquipForgeDetail_Detail::refresh(int heroTemplateId, const Json& equip) {
    // Cleared first: if the lookup below fails, refreshAtrribute returns at once instead of
    // pairing the old row with the new piece.
    m_equipRecord = nullptr;
    m_equip = equip;
    setText(m_lbSub, "");
    const int tid = kqRecord::intNumber(equip, "TemplateId");
    const rvItemRecord* record = kqModelTables::item(tid);
    // An unknown template is logged and ends the refresh here, so the labels below keep their
    // earlier text.
    if (!record) {
        engine::logLine("kqEquipForgeDetail_Detail:refresh invalidId: " + std::to_string(tid));
        return;
    }
    m_equipRecord = record;
    kqRankDigits::show(m_lbLevel, kqRecord::intNumber(equip, "Level"));
    if (m_icon) m_icon->refreshEquip(equip);
    if (m_lbName) {
        m_lbName->setString(record->name);
        m_lbName->setColor(kqColor::getEquipColor(kqRecord::intNumber(equip, "Quality")).first);
    }
    setText(m_lbDesc, record->description);
    if (m_lbWearer) {
        const rvHeroRecord* hero = heroTemplateId > 0 ? kqModelTables::hero(heroTemplateId) : nullptr;
        m_lbWearer->setString(hero ? hero->name : getStringTable(kDetailStrNobody));
        // The colour is set in both cases; otherwise an unworn piece would keep the colour of the
        // last wearer.
        m_lbWearer->setColor(hero ? kqColor::getHeroColor(detailWhole(hero->quality)).first : engine::Color3B{255, 255, 255});
    }
    setShown(m_info, true);
    refreshAtrribute();
}

void kqEquipForgeDetail_Detail::refreshAtrribute() {
    const rvItemRecord* record = m_equipRecord;
    if (!record) return;
    // The scroll goes back to its start on each refresh, including one set off by a bag or hero
    // event for the same piece.
    if (m_scroll) m_scroll->setContentOffset({0, kScrollStartY});
    const int kind = detailWhole(record->itemClass), slot = detailWhole(record->subClass);
    // Gems, mounts and books give a share that grows with level, worked out from the table: base
    // 0.05 and 0.01 a level make 0.15 at level 10. Other pieces show the value stored in their own
    // record.
    const bool share = kind == EItemType::EItemType_Gem ||
                       (kind == EItemType::EItemType_Equip &&
                        (slot == EEquipType::EEquipType_Mount || slot == EEquipType::EEquipType_Book));
    const std::string main =
        share ? kqEquipText::percent(detailValue(record->mainPropRelaBasePer) +
                                     detailValue(record->mainPropRelaGroupPer) * kqRecord::intNumber(m_equip, "Level"))
              : kqEquipText::whole(kqRecord::number(m_equip, "MainAttributeValue"));
    setText(m_lbMain, kqEquipText::attrLine(detailWhole(record->mainPropType), main));
    // Stays empty when the row has no sub attributes, which also decides the block positions
    // further down.
    std::string sub;
    if (record->subPropValue)
        for (const auto& e : *record->subPropValue)
            sub += getItemPropStr(detailWhole(e.type)) + "+" + kqEquipText::number(detailValue(e.value)) + "  ";
    setText(m_lbSub, sub);
    const auto* fates = kqTables::find<kqFateTable>();
    setText(m_lbFate, fates ? fates->getFateName(kqRecord::intNumber(m_equip, "TemplateId")) : getStringTable(kDetailStrNobody));
    // One gem line a filled hole, in the gem's quality colour.
    int filled = 0;
    // Lines left over from a piece with more gems must go before the new ones are filled in.
    for (auto* line : m_gemLines) setShown(line, false);
    setShown(m_gemBlock, false);
    kqRecord::forEach(kqRecord::at(m_equip, "GemList"), [&](const Json& hole) {
        const int gemId = kqRecord::intNumber(hole, "TemplateId");
        const rvItemRecord* gem = gemId > 0 ? kqModelTables::item(gemId) : nullptr;
        // Leaves this hole only, not the loop. Empty holes and unknown gems take no line, so gem,
        // empty, gem fills the first two lines; gems past the fifth are not shown.
        if (!gem || filled >= kGemLines) return;
        // Counted before the label is checked, so the spacing below follows the gems even where
        // the layout lacks a line.
        engine::Label* line = m_gemLines[filled++];
        setShown(m_gemBlock, true);
        if (!line) return;
        line->setString(getItemPropStr(detailWhole(gem->mainPropType)) + " +" +
                        kqEquipText::gemValue(detailValue(gem->mainPropValue), detailValue(gem->mainPropRelaBasePer),
                                              detailValue(gem->mainPropRelaGroupPer)));
        line->setColor(kqColor::getEquipColor(detailWhole(gem->quality)).first);
        line->setVisible(true);
    });
    // The blocks make room for the sub attributes, and the set block closes up over the
    // gem lines left empty, two at a time.
    const bool subs = !sub.empty();
    // The 2.0f keeps the half row that ceil rounds up. Two gems leave three lines empty: 1.5
    // becomes 2 rows, a lift of 50. No gems give 75, five give 0.
    const float lift = std::ceil((kGemLines - filled) / 2.0f) * kGemLineStep;
    if (m_gemBlock) m_gemBlock->setPositionY(m_gemHomeY + (subs ? -15.f : 10.f));
    // Measured from the gem block's height, not the set block's own. With that height at 200, sub
    // attributes and two gems, the gem block goes to 185 and the set block to 200 - 115 + 50 =
    // 135.
    if (m_setBlock) m_setBlock->setPositionY(m_gemHomeY - (subs ? 115.f : 105.f) + lift);
    const int setId = detailWhole(record->emboitement);
    // Only a set piece's info is taller than its area.
    setShown(m_setBlock, setId > 0);
    setShown(m_hintUp, setId > 0);
    setShown(m_hintDown, setId > 0);
    if (setId <= 0) return;
    const auto* sets = kqTables::find<kqEmboitementTable>();
    const rvEmboitementRecord* set = sets ? sets->getRecord(setId) : nullptr;
    if (!set) return;
    for (auto& piece : m_setPieces)
        if (piece) piece->refresh(*set);
    const std::vector<kqSetEffect>* bonuses[kSetLines] = {&set->abilityTwo, &set->abilityThr, &set->abilityFour};
    for (int i = 0; i < kSetLines; ++i) {
        std::string line;
        // All effects of one step are joined on a single line; a step without effects clears its
        // line.
        for (const kqSetEffect& e : *bonuses[i])
            line += kqEquipText::setBonus(detailWhole(e.type), detailWhole(e.attrType), detailValue(e.value));
        setText(m_setLines[i], line);
    }
}

void kqEquipForgeDetail_Detail::onDetail() {
    // Taken from the piece's record, not the table row, so it does not need the lookup in refresh
    // to have succeeded.
    const int tid = kqRecord::intNumber(m_equip, "TemplateId");
    if (tid <= 0) return;
    // Captures the id by value and not this, so the callback does not depend on the page.
    onWndStack([tid](kqWndStack& stack) { kqWnd::showItemGetWay(stack, tid); });
}
