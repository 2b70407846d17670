#include "game/gamelogic/widgets/getway/kqMoneyGetWayWnd.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
constexpr int kMoneyWayPanelTag = 1, kMoneyWayTitleTag = 2, kMoneyWayHintTag = 3, kMoneyWayListTag = 4,
              kMaskLeftTag = 5, kMaskRightTag = 6, kMoneyWayCloseTag = 31;
constexpr int kMoneyWayIconTag = 1, kCardTitleTag = 2, kLinkTag = 3;

struct Texts {
    int title;
    int hint;
};

// The fixed title and hint of a currency; null for another award type.
const Texts* awardTexts(int awardType) {
    static const Texts diamond{409014, 409015};
    static const Texts gold{409016, 409017};
    static const Texts food{409018, 409019};
    switch (awardType) {
    case EAwardType_Diamond: return &diamond;
    case EAwardType_Gold: return &gold;
    case EAwardType_Food: return &food;
    default: return nullptr;
    }
}
}  // namespace

// ---- kqMoneyGetWayItem ----------------------------------------------------------------------

engine::RefPtr<kqMoneyGetWayItem> kqMoneyGetWayItem::create(engine::Node* node) {
    if (!node) return nullptr;
    auto card = engine::make<kqMoneyGetWayItem>();
    card->setContentSize({MoneyGetWayItem_Width, MoneyGetWayItem_Height});
    card->addChild(node);
    card->layerContent = node->getChildByTag(1);
    if (engine::Node* c = card->layerContent) {
        card->spriteIcon = dynamic_cast<engine::Sprite*>(c->getChildByTag(kMoneyWayIconTag));
        card->bmTitle = dynamic_cast<engine::Label*>(c->getChildByTag(kCardTitleTag));
        card->btnLink = dynamic_cast<engine::ControlButton*>(c->getChildByTag(kLinkTag));
    }
    if (engine::ControlButton* button = card->btnLink) {
        ui::setButtonStroke(button, FONT_COLOR_WHITE, 24, BTN_YELLOW_STOKE_COLOR);
        button->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
        button->setSwallowsTouches(false);
        kqMoneyGetWayItem* self = card.get();
        button->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                           [self](engine::Control*, engine::ControlEvent) {
                               engine::RefPtr<kqMoneyGetWayItem> keep(self);
                               self->onLink();
                           });
    }
    return card;
}

void kqMoneyGetWayItem::refresh(const kqMoneyGetWay& way, float width) {
    getWayItem = way;
    if (spriteIcon) {
        engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
        spriteIcon->setTexture(way.icon + "1.jpg");
        spriteIcon->setMaskTexture(cache->addImage(way.icon + "2.jpg").get());
    }
    if (bmTitle) bmTitle->setString(way.title);
    if (width > 0) {
        setContentSize({width, MoneyGetWayItem_Height});
        if (layerContent) {
            layerContent->setAnchorPoint({0.5f, 0.5f});
            layerContent->setPosition({width / 2, MoneyGetWayItem_Height / 2});
        }
    }
}

void kqMoneyGetWayItem::onLink() {
    if (!g_QuickLink || !g_QuickLink->execLink(getWayItem.link)) return;
    if (kqBaseWnd* wnd = kqWndStack::runningWnd(kqWnd::MoneyGetWay)) wnd->hide();
}

// ---- kqMoneyGetWayWnd -----------------------------------------------------------------------

engine::RefPtr<kqMoneyGetWayWnd> kqMoneyGetWayWnd::create() {
    auto wnd = engine::make<kqMoneyGetWayWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqMoneyGetWayWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    engine::Node* panel = layout.root->getChildByTag(kMoneyWayPanelTag);
    if (!panel) return false;
    bmTitle = dynamic_cast<engine::Label*>(panel->getChildByTag(kMoneyWayTitleTag));
    bmHint = dynamic_cast<engine::Label*>(panel->getChildByTag(kMoneyWayHintTag));
    layerContent = panel->getChildByTag(kMoneyWayListTag);
    maskLeft = panel->getChildByTag(kMaskLeftTag);
    maskRight = panel->getChildByTag(kMaskRightTag);
    btnClose = dynamic_cast<engine::ControlButton*>(panel->getChildByTag(kMoneyWayCloseTag));
    if (!layerContent) return false;
    if (btnClose)
        btnClose->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                             [this](engine::Control*, engine::ControlEvent) {
                                 engine::RefPtr<kqBaseWnd> keep(this);
                                 hide();
                             });
    useBackground(false, false);
    addChild(layout.root.get());
    return true;
}

void kqMoneyGetWayWnd::refresh(int awardType) {
    for (auto& card : moneyGetWay)
        if (card->getParent()) card->removeFromParentAndCleanup(false);
    if (tableView) {
        if (tableViewHelper) tableViewHelper->clear();
        tableView->removeFromParentAndCleanup(true);
        tableView = nullptr;
    }

    const std::vector<kqMoneyGetWay> ways =
        (g_Self && g_Self->kGetWayHandler) ? g_Self->kGetWayHandler->getMoneyGetWays(awardType)
                                           : std::vector<kqMoneyGetWay>{};
    const size_t n = ways.size();
    const engine::Size area = layerContent->getContentSize();
    tableViewHelper = kqTableViewHelper::create();
    tableView = tableViewHelper->createTableView(
        {static_cast<float>(n) * kqMoneyGetWayItem::MoneyGetWayItem_Width, kqMoneyGetWayItem::MoneyGetWayItem_Height},
        area, 0, this);
    tableView->setPosition({0, 0});
    layerContent->addChild(tableView);
    tableViewHelper->setMaskPanel(maskLeft, maskRight, nullptr, nullptr);

    while (moneyGetWay.size() < n) {
        auto node = engine::LayoutReader::create()->readNodeGraphFromFile(kqMoneyGetWayItem::kLayoutName);
        auto card = kqMoneyGetWayItem::create(node ? node.get() : engine::Node::create().get());
        moneyGetWay.push_back(card);
    }
    const float width = n == 0 ? kqMoneyGetWayItem::MoneyGetWayItem_Width : area.width / static_cast<float>(n);
    for (size_t k = 0; k < n; ++k) {
        moneyGetWay[k]->refresh(ways[k], width);
        tableViewHelper->addCell(moneyGetWay[k].get());
    }
    tableViewHelper->refreshTabelView();
    if (btnClose) tableViewHelper->setTouchPriority(btnClose->getTouchPriority());

    if (const Texts* texts = awardTexts(awardType)) {
        if (bmTitle) bmTitle->setString(getStringTable(texts->title));
        if (bmHint) bmHint->setString(getStringTable(texts->hint));
    }
}
