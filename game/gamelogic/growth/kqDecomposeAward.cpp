/*
 * Shows what a decomposition would return and holds the caller's callback until the player
 * decides. init builds the cells once and measures their centre, then each refresh reuses them for
 * a new list, so create() has to succeed before refresh. The sure button goes through OnConfirm,
 * which consumes the callback; closing leaves it held until the next refresh replaces it.
 */
#include "game/gamelogic/growth/kqDecomposeAward.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using namespace kqNodeKit;

namespace {
constexpr int kStrEquipLine = 600472, kStrHeroLine = 600473;
}

engine::RefPtr<kqDecomposeAward> kqDecomposeAward::create() {
    auto wnd = engine::make<kqDecomposeAward>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqDecomposeAward::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    if (!panel) return false;
    if (auto* title = child<engine::Label>(panel, kTagTitle)) ui::setTTFStroke(title);
    m_desc = child<engine::Label>(panel, kTagDesc);
    m_btnSure = child<engine::ControlButton>(panel, kTagSure);
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    if (m_btnSure) ui::setButtonStroke(m_btnSure, engine::Color3B{255, 255, 255}, 24);
    onClick(m_btnSure, [this] { OnConfirm(); });
    onClick(m_btnClose, [this] {
        engine::RefPtr<kqDecomposeAward> hold(this);
        hide();
    });
    if (engine::Node* row = panel->getChildByTag(kTagCells))
        kqForceAwardItem::placeOnPlaceholders(row, kCells, {kCellWidth, kCellHeight}, kCellScale, kNameFontSize,
                                              m_awardItems);
    // A name of the cell's type may take two lines: its box is widened to the cells' pitch and
    // grows downwards from where the cell's own box begins, clear of the icon.
    for (kqForceAwardItem* cell : m_awardItems)
        if (engine::Label* name = cell->lbName()) {
            // Finds the upper edge of the old box so that it stays put when the height changes.
            // With y 100, height 30 and anchor 0.5 the edge is at 115; the new y is 115 - 60 * 0.5
            // = 85, and the box then spans 55 to 115.
            const float top = name->getPositionY() + name->getDimensions().height * (1 - name->getAnchorPoint().y);
            name->setDimensions(kNameBoxWidth, kNameBoxHeight);
            name->setPositionY(top - kNameBoxHeight * (1 - name->getAnchorPoint().y));
        }
    // The centre is the midpoint of the first and last cell, taken only when the row is complete;
    // otherwise it stays 0.
    if (m_awardItems.size() == kCells)
        m_centerPos = (m_awardItems.front()->getPositionX() + m_awardItems.back()->getPositionX()) / 2;
    setLocalZOrder(ZORDER_TOP);
    return true;
}

void kqDecomposeAward::refresh(const std::vector<kqAwardGetEntry>* awards, std::function<void()> onConfirm, int kind) {
    m_confirm = std::move(onConfirm);
    if (!awards) return;
    std::vector<engine::Node*> shown;
    // All cells are hidden first, so that a shorter list leaves none over from the previous one:
    // after three entries, a list of two shows two cells.
    for (kqForceAwardItem* cell : m_awardItems) cell->setVisible(false);
    // Both bounds are needed: entries beyond the cells are ignored, and an empty list shows no
    // cell.
    for (size_t i = 0; i < awards->size() && i < m_awardItems.size(); ++i) {
        const kqAwardGetEntry& award = (*awards)[i];
        m_awardItems[i]->refresh(award.awardType, static_cast<int>(award.awardId), static_cast<double>(award.awardNum), false);
        m_awardItems[i]->setVisible(true);
        shown.push_back(m_awardItems[i]);
    }
    kqUIEffect::centerStar(shown, m_centerPos);
    // Any other kind leaves the line with the text it had before.
    if (kind == E_DecomposeType::E_EQUIP) setText(m_desc, getStringTable(kStrEquipLine));
    if (kind == E_DecomposeType::E_HERO) setText(m_desc, getStringTable(kStrHeroLine));
}

void kqDecomposeAward::OnConfirm() {
    if (!m_confirm) return;
    engine::RefPtr<kqDecomposeAward> hold(this);
    // The callback is taken out before it runs, so a second confirm arriving during the call finds
    // nothing to run. The explicit null is needed because a moved-from std::function is not
    // guaranteed to be empty.
    std::function<void()> confirm = std::move(m_confirm);
    m_confirm = nullptr;
    confirm();
    hide();
}
