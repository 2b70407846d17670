/*
 * Turns one item record into the texts and pictures of a tip window and puts its panel next to a
 * touch point. create() builds the window and init() caches the layout's nodes and the root's
 * size. refresh() stores the record and fills the panel, calling refreshAtrribute() for the
 * attribute, set and fate texts. refreshPos() depends on the size read in init() and not on the
 * record. The record is held as a plain pointer and read again when the get button is clicked, so
 * it must outlive the tip's use of it.
 */
#include "game/gamelogic/equip/kqEquipShowTip.hpp"

#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/equip/kqEquipLook.hpp"
#include "game/gamelogic/equip/kqEquipShowWnd.hpp"
#include "game/gamelogic/equip/kqEquipText.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqNodeKit;

namespace {

int tipWhole(const std::optional<double>& v) { return static_cast<int>(v.value_or(0)); }
double tipValue(const std::optional<double>& v) { return v.value_or(0); }

}  // namespace

// Gives null when init() finds no layout root; the half-built window is then released with the
// local reference.
engine::RefPtr<kqEquipShowTip> kqEquipShowTip::create() {
    auto wnd = engine::make<kqEquipShowTip>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqEquipShowTip::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    // Kept for refreshPos(), which scales screen points into this root's space.
    m_rootSizeWidth = root->getContentSize().width;
    m_rootSizeHeight = root->getContentSize().height;
    // Tags are distinct only among siblings: kTagContent, kTagFrame, kTagSet and kTagFateLine are
    // all 1, so each lookup has to start from the right parent.
    m_content = root->getChildByTag(kTagContent);
    m_frame = child<engine::Sprite>(m_content, kTagFrame);
    m_icon = child<engine::Sprite>(m_content, kTagIcon);
    m_lbName = child<engine::Label>(m_content, kTagName);
    m_lbDesc = child<engine::Label>(m_content, kTagDesc);
    m_lbMain = child<engine::Label>(m_content, kTagMain);
    m_lbSub = child<engine::Label>(m_content, kTagSub);
    m_equipBlock = m_content ? m_content->getChildByTag(kTagEquipBlock) : nullptr;
    m_setBlock = m_equipBlock ? m_equipBlock->getChildByTag(kTagSet) : nullptr;
    // The lines carry tags 1 to 3 and the array runs from 0 to 2.
    for (int i = 0; i < kSetLines; ++i) m_setLines[i] = child<engine::Label>(m_setBlock, i + 1);
    engine::Node* fate = m_equipBlock ? m_equipBlock->getChildByTag(kTagFate) : nullptr;
    m_lbFate = child<engine::Label>(fate, kTagFateLine);
    m_btnGet = child<engine::ControlButton>(m_content, kTagGet);
    onClick(m_btnGet, [this] { clickOnbtnGet(); });
    // A tap outside the panel hides the tip.
    bindTouchTest(child<engine::ControlButton>(root, kTagTouchTest), m_content, nullptr);
    return true;
}

void kqEquipShowTip::refresh(const rvItemRecord* record) {
    m_record = record;
    // With a null record the panel keeps its earlier content, and the get button merely hides the
    // tip.
    if (!record) return;
    const std::string frame = equipShowFrame(kqEquipLook::quality(*record));
    // A quality outside 1 to 6 gives an empty path, and the sprite then keeps the texture it has.
    if (m_frame && !frame.empty()) m_frame->setTexture(frame);
    kqEquipLook::icon(m_icon, *record, MASK_NOMRML_TEX);
    kqEquipLook::name(m_lbName, *record);
    setText(m_lbDesc, record->description);
    setShown(m_equipBlock, true);
    refreshAtrribute();
}

void kqEquipShowTip::refreshAtrribute() {
    const rvItemRecord* record = m_record;
    if (!record) return;
    // The main attribute at level 1: mounts and books as a share, the others as a value.
    const int slot = tipWhole(record->subClass);
    // For example, a mount with shares 0.02 and 0.006 reads "2.6%", while another slot with value
    // 120.4 and growth 10.2 sums to 130.6 and reads "131".
    const std::string main =
        slot == EEquipType::EEquipType_Mount || slot == EEquipType::EEquipType_Book
            ? kqEquipText::percent(tipValue(record->mainPropRelaBasePer) + tipValue(record->mainPropRelaGroupPer))
            : kqEquipText::whole(tipValue(record->mainPropValue) + tipValue(record->mainPropGrouth));
    setText(m_lbMain, kqEquipText::attrLine(tipWhole(record->mainPropType), main));
    std::string sub;
    if (record->subPropValue)
        for (const auto& e : *record->subPropValue)
            sub += kqEquipText::attrLine(tipWhole(e.type), kqEquipText::number(tipValue(e.value))) + "  ";
    // Set even when there are no sub attributes, so that those of the previous piece are cleared.
    setText(m_lbSub, sub);
    const int setId = tipWhole(record->emboitement);
    const auto* sets = kqTables::find<kqEmboitementTable>();
    const rvEmboitementRecord* set = setId > 0 && sets ? sets->getRecord(setId) : nullptr;
    setShown(m_setBlock, setId > 0);
    if (set) {
        // Order matters: entry i fills line i, from the two-piece bonus to the four-piece one.
        // Several effects of one step run together on the same line, as setBonus() ends each with
        // its own blanks.
        const std::vector<kqSetEffect>* bonuses[kSetLines] = {&set->abilityTwo, &set->abilityThr, &set->abilityFour};
        for (int i = 0; i < kSetLines; ++i) {
            std::string line;
            for (const kqSetEffect& e : *bonuses[i])
                line += kqEquipText::setBonus(tipWhole(e.type), tipWhole(e.attrType), tipValue(e.value));
            setText(m_setLines[i], line);
        }
    }
    const auto* fates = kqTables::find<kqFateTable>();
    setText(m_lbFate, fates ? fates->getFateName(tipWhole(record->templateId)) : "");
}

void kqEquipShowTip::refreshPos(engine::Vec2 point) {
    if (!m_content) return;
    const engine::Size screen = kqUtil::getScreenSize();
    if (screen.width <= 0 || screen.height <= 0) return;
    const float offsetY = static_cast<float>(g_Layout ? g_Layout->fullScreenWndOffsetY() : 0);
    // The touch goes from screen units to root units; for y the layout's vertical offset comes off
    // before the scaling.
    const float x = point.x * m_rootSizeWidth / screen.width;
    const float y = (point.y - offsetY) * m_rootSizeHeight / screen.height;
    // The thresholds apply to the scaled point. A touch at x 300 puts the panel at 800, one at 700
    // puts it at 630; y 300 becomes 260 and y 100 becomes 180. The result is not clamped to the
    // root.
    m_content->setPosition({x < kLeftOf ? x + kRightShift : x - kLeftShift, y >= kHighFrom ? y - kHighShift : y + kLowShift});
}

void kqEquipShowTip::clickOnbtnGet() {
    const int templateId = m_record ? tipWhole(m_record->templateId) : 0;
    // Keeps the tip alive until hide() has returned, even if opening the other window drops the
    // last outside reference to it.
    engine::RefPtr<kqEquipShowTip> hold(this);
    // The id is captured by value, so the callback needs neither the tip nor its record. A missing
    // id counts as 0 and opens nothing.
    if (templateId > 0) onWndStack([templateId](kqWndStack& stack) { kqWnd::showItemGetWay(stack, templateId); });
    hide();
}
