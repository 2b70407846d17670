/*
 * Drives the gem page of the forge: the constructor looks up the controls and builds the hole
 * cells for all three group sizes up front. Each refresh copies the hero and the piece, resolves
 * the piece's record, lets checkCondition choose between content and notice, and then shows the
 * group that matches the record's hole count. The copies, the record and the re-roll price stay in
 * members, so the re-roll button works from what the last refresh stored. The re-roll itself ends
 * in a request; no hole is changed here.
 */
#include "game/gamelogic/equip/kqEquipForgeDetail_Gem.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Log.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqNetMsgEquip.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/equip/kqEquipText.hpp"
#include "game/gamelogic/widgets/tip/kqEquipForgeDetail_Gem_Item.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"
#include "protocol/ERequestTypes.hpp"

using namespace kqNodeKit;

namespace {
// The hole-opening material's picture, the cost icon of a re-roll.
constexpr const char* EQUIP_FORGE_COST_OPEN_HOLE = "image/common/icon_diamond.png";
}  // namespace

kqEquipForgeDetail_Gem::kqEquipForgeDetail_Gem(engine::Node* layer, kqEquipForgePanel* panel)
    : m_layer(layer), m_parent(panel) {
    // Without a layer no control is looked up, no cell is built and no click is bound.
    if (!layer) return;
    m_lbName = child<engine::Label>(layer, kTagName);
    m_icon = child<engine::Sprite>(layer, kTagIcon);
    if (m_icon) m_icon->setMaskTexture(MASK_NOMRML_TEX);
    m_frame = child<engine::ControlButton>(layer, kTagFrame);
    // The head's frame only frames the piece's picture, which the detail beside it shows and
    // whose tip it holds: here it takes no touch, so it does not invite one.
    if (m_frame) m_frame->setEnabled(false);
    // The first cost pair is hidden here and not shown again; the price uses the second pair,
    // which refresh shows or hides.
    setShown(layer->getChildByTag(kTagCostIconA), false);
    setShown(layer->getChildByTag(kTagCostA), false);
    m_costIcon = layer->getChildByTag(kTagCostIconB);
    if (auto* icon = dynamic_cast<engine::Sprite*>(m_costIcon)) icon->setTexture(EQUIP_FORGE_COST_OPEN_HOLE);
    m_lbCost = child<engine::Label>(layer, kTagCostB);
    m_btnXiLian = child<engine::ControlButton>(layer, kTagXiLian);
    ui::setButtonStroke(m_btnXiLian);
    onClick(m_btnXiLian, [this] { onXiLian(); });
    // Each group's placeholders become hole cells, numbered in order.
    auto reader = kqTableViewHelper::create();
    // If the layout fails to load, the placeholders stay in place and m_holes stays empty, which
    // processHole tolerates through its size checks.
    const bool cells = reader->loadLayoutFile("tb_equip_forge_gem");
    // Group g has g + 3 holes and the tag kTagGroup3 + g, so g = 2 is tag 13 with placeholders 1
    // to 5. The three group tags must therefore stay consecutive.
    for (int g = 0; g < 3; ++g) {
        m_groups[g] = layer->getChildByTag(kTagGroup3 + g);
        for (int i = 1; i <= g + 3 && m_groups[g] && cells; ++i) {
            engine::Node* place = m_groups[g]->getChildByTag(i);
            // A cell's index is its hole number minus one as long as no placeholder is skipped;
            // processHole relies on that.
            if (!place) continue;
            auto cell = kqEquipForgeDetail_Gem_Item::create(reader->readLayoutNode().get(), i);
            if (!cell) continue;
            cell->setAnchorPoint({0.5f, 0.5f});
            ui::replaceCtrl(place, cell.get());
            m_holes[g].push_back(cell);
        }
    }
}

// Reads m_equip and m_equipRecord, so refresh stores both before calling it. A record without a
// quality counts as 0 and is not served.
bool kqEquipForgeDetail_Gem::checkCondition() {
    const bool served = m_equip.is_object() && m_equipRecord && m_equipRecord->quality.value_or(0) >= kPurple;
    setShown(m_layer, served);
    if (m_parent) {
        if (served)
            m_parent->setDiablePanelVisible(false);
        else
            m_parent->setDiablePanelVisible(true, &m_equip, EEquipForgeTab::Gem);
    }
    return served;
}

void kqEquipForgeDetail_Gem::refresh(const Json* hero, const Json* equip) {
    // A null hero becomes a null Json, which processHole and onXiLian recognise by is_object()
    // being false: the piece then lies in the bag.
    m_hero = hero ? *hero : Json();
    if (!equip) return;
    m_equip = *equip;
    const int tid = kqRecord::intNumber(*equip, "TemplateId");
    const rvItemRecord* record = kqModelTables::item(tid);
    if (!record) {
        engine::logLine("fail to get item record: " + std::to_string(tid));
        return;
    }
    m_equipRecord = record;
    if (!checkCondition()) return;
    // The price row is keyed by the number of open holes: with 2 open, row 2 gives the need. With
    // none open there is nothing to re-roll, so icon, price and button are hidden.
    const int opened = kqRecord::intNumber(m_equip, "GemListLen");
    const kqOpenHoleCostRecord* row = opened > 0 ? kqModelTables::openHoleCost(opened) : nullptr;
    m_refreshNeed = row ? row->refreshNeed.value_or(0) : 0;
    setShown(m_costIcon, opened > 0);
    setShown(m_lbCost, opened > 0);
    setShown(m_btnXiLian, opened > 0);
    setText(m_lbCost, kqEquipText::number(m_refreshNeed));
    const int quality = static_cast<int>(record->quality.value_or(0));
    if (m_lbName) {
        m_lbName->setString(record->name);
        m_lbName->setColor(kqColor::getEquipColor(quality).first);
    }
    if (m_icon && !record->getIconPath().empty()) m_icon->setTexture(record->getIconPath());
    kqColor::refreshEquipFrameTex(m_frame, quality);
    const int count = static_cast<int>(record->maxGemHole.value_or(0));
    // Only 3 to 5 holes have a group. The check must precede the lookup below, where a count of 4
    // becomes index 1.
    if (count < 3 || count > 5) return;
    for (int g = 0; g < 3; ++g) setShown(m_groups[g], g + 3 == count);
    processHole(m_holes[count - 3], count);
}

// Works in two passes: the entries of GemList go to the cells in order, then the cells after
// GemListLen get a null hole. With count 4 and GemListLen 2, cells 0 and 1 get entries and cells 2
// and 3 get null. The passes meet exactly when GemList has GemListLen entries.
void kqEquipForgeDetail_Gem::processHole(std::vector<engine::RefPtr<kqEquipForgeDetail_Gem_Item>>& cells, int count) {
    const Json* hero = m_hero.is_object() ? &m_hero : nullptr;
    size_t k = 0;
    kqRecord::forEach(kqRecord::at(m_equip, "GemList"), [&](const Json& hole) {
        if (k < cells.size()) cells[k++]->refresh(&hole, m_equipRecord, hero, m_equip);
    });
    for (int i = kqRecord::intNumber(m_equip, "GemListLen") + 1; i <= count && i <= static_cast<int>(cells.size()); ++i)
        cells[i - 1]->refresh(nullptr, m_equipRecord, hero, m_equip);
}

void kqEquipForgeDetail_Gem::onXiLian() {
    const kqBagHandler* bag = g_Self ? g_Self->kBagHandler.get() : nullptr;
    const double held = bag ? bag->getItemCount(EItemType::EItemType_Other, EOtherType::EOtherType_OpenHoleMat) : 0;
    // A worn piece is addressed by its hero's TemplateId, a bag piece by -1; ItemId names the
    // piece in both cases.
    const kqItemSlot slot = m_hero.is_object()
                                ? kqItemSlot{EBagType::EBagType_HeroEquip, kqRecord::intNumber(m_hero, "TemplateId"),
                                             kqRecord::id(m_equip, "ItemId")}
                                : kqItemSlot{EBagType::EBagType_NormalBag, -1, kqRecord::id(m_equip, "ItemId")};
    const double need = m_refreshNeed;
    if (!g_MessageBox) return;
    // The callback captures slot, need and held by value and not the page, so a refresh while the
    // box is open cannot change which piece is re-rolled or the price compared. The shortage is
    // tested in the callback, so the box opens even when material is lacking; holding exactly the
    // need is enough.
    g_MessageBox->showYesNo(getStringTable(kStrRefreshTitle),
                            getStringTable(kStrRefreshAsk) + kqEquipText::number(need) + getStringTable(kStrRefreshAsk2),
                            [slot, need, held] {
                                if (need > held) {
                                    showToast(kStrMaterialShort);
                                    return;
                                }
                                kqNetMsgEquip::EquipGemHoleRefresh_Req(slot);
                            });
}
