#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqAwardHelper.hpp"

engine::RefPtr<kqForceAwardItem> kqForceAwardItem::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqForceAwardItem>();
    cell->init(layoutNode);
    return cell;
}

void kqForceAwardItem::init(engine::Node* layoutNode) {
    awardType = -1;
    awardId = -1;
    awardNum = 0;
    canShowTips = true;
    layerDetail = layoutNode->getChildByTag(1);
    if (layerDetail) {
        btnFrame = dynamic_cast<engine::ControlButton*>(layerDetail->getChildByTag(1));
        spriteIcon = dynamic_cast<engine::Sprite*>(layerDetail->getChildByTag(2));
        lbName = dynamic_cast<engine::Label*>(layerDetail->getChildByTag(3));
    }
    m_tipAnchor = layerDetail;
    wireFrameButton(btnFrame);
    addChild(layoutNode);
    if (layerDetail) layerDetail->setVisible(true);
    setContentSize({110, 110});
}

void kqForceAwardItem::refresh(int type, int id, std::optional<double> count, std::optional<bool> showTips) {
    awardType = type;
    awardId = id;
    awardNum = count.value_or(0);
    if (showTips) canShowTips = *showTips;
    kqAwardHelper::refreshAwardIcon(type, id, btnFrame, spriteIcon, lbName, nullptr, nullptr, count);
}

void kqForceAwardItem::onTouchDown() {
    if (!canShowTips) return;
    kqAwardCell::onTouchDown();
}

bool kqForceAwardItem::placeOnPlaceholders(engine::Node* content, int count, engine::Size size, float scale,
                                           float nameFontSize, std::vector<kqForceAwardItem*>& out) {
    for (int k = 0; k < count; ++k) {
        engine::Node* place = content->getChildByTag(k);
        LayoutLoadResult cellLayout =
            LayoutLoader("tb_singleitem", engine::LayoutReader::create().get(), true, "", true, true);
        auto cell = kqForceAwardItem::create(cellLayout.root.get());
        if (!cell) return false;
        cell->setContentSize(size);
        cell->setScale(scale);
        if (cell->lbName && nameFontSize > 0) cell->lbName->setFontSize(nameFontSize);
        if (place) {
            cell->setPosition(place->getPosition());
            place->setVisible(false);
        }
        cell->setVisible(false);
        content->addChild(cell.get());
        out.push_back(cell.get());
    }
    return true;
}
