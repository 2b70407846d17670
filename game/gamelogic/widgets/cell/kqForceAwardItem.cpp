/*
 * Fills one reward cell from an award's type, id and count, and lays out a row of such cells over
 * placeholders. The creator binds the controls from the layout's child tagged 1, and a refresh
 * then stores the award for the tip and hands the controls to kqAwardHelper to draw. Each control
 * may be absent in a layout, so its pointer can stay null.
 */
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqAwardHelper.hpp"

namespace {
// The least size a fitted name takes before it breaks into lines.
constexpr float kSmallestNameFontSize = 14;
}  // namespace

engine::RefPtr<kqForceAwardItem> kqForceAwardItem::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqForceAwardItem>();
    cell->init(layoutNode);
    return cell;
}

void kqForceAwardItem::init(engine::Node* layoutNode) {
    m_awardType = -1;
    m_awardId = -1;
    m_awardNum = 0;
    m_canShowTips = true;
    m_layerDetail = layoutNode->getChildByTag(1);
    if (m_layerDetail) {
        m_btnFrame = dynamic_cast<engine::ControlButton*>(m_layerDetail->getChildByTag(1));
        m_spriteIcon = dynamic_cast<engine::Sprite*>(m_layerDetail->getChildByTag(2));
        m_lbName = dynamic_cast<engine::Label*>(m_layerDetail->getChildByTag(3));
    }
    m_tipAnchor = m_layerDetail;
    wireFrameButton(m_btnFrame);
    addChild(layoutNode);
    if (m_layerDetail) m_layerDetail->setVisible(true);
    setContentSize({110, 110});
}

void kqForceAwardItem::refresh(int type, int id, std::optional<double> count, std::optional<bool> showTips) {
    m_awardType = type;
    m_awardId = id;
    m_awardNum = count.value_or(0);
    // An omitted flag leaves the earlier choice standing, so a cell that was told to show no tips
    // stays that way across plain refreshes.
    if (showTips) m_canShowTips = *showTips;
    kqAwardHelper::refreshAwardIcon(type, id, m_btnFrame, m_spriteIcon, m_lbName, nullptr, nullptr, count);
}

void kqForceAwardItem::fitName(float width, float size) { ui::fitLabelWidthOrWrap(m_lbName, width, size, kSmallestNameFontSize); }

void kqForceAwardItem::onTouchDown() {
    if (!m_canShowTips) return;
    kqAwardCell::onTouchDown();
}

bool kqForceAwardItem::placeOnPlaceholders(engine::Node* content, int count, engine::Size size, float scale,
                                           float nameFontSize, std::vector<kqForceAwardItem*>& out) {
    // Placeholders are tagged from 0, so a count of 3 looks up tags 0, 1 and 2. A missing
    // placeholder only costs the cell its position; the cell is still made and listed.
    for (int k = 0; k < count; ++k) {
        engine::Node* place = content->getChildByTag(k);
        LayoutLoadResult cellLayout =
            LayoutLoader("tb_singleitem", engine::LayoutReader::create().get(), true, "", true, true);
        auto cell = kqForceAwardItem::create(cellLayout.root.get());
        // Cells made before a failure stay in the content and in the out list.
        if (!cell) return false;
        cell->setContentSize(size);
        cell->setScale(scale);
        if (cell->m_lbName && nameFontSize > 0) cell->m_lbName->setFontSize(nameFontSize);
        if (place) {
            cell->setPosition(place->getPosition());
            place->setVisible(false);
        }
        cell->setVisible(false);
        content->addChild(cell.get());
        // The list holds plain pointers: the parent's reference is what keeps each cell alive once
        // the local one goes at the end of the pass.
        out.push_back(cell.get());
    }
    return true;
}
