/*
 * Builds the currency window and its picture cards, each of which can follow a link to a source. A
 * refresh asks the player's get-way handler for the ways of one currency, makes a new horizontal
 * list and spreads the cards over the list area. Cards are pooled in the window: they are detached
 * before the old list goes and attached again as needed. Following a link runs through the global
 * quick link, and only a successful jump hides the window.
 */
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
    // The entries are static, so the returned pointers stay valid after the call.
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
    // A null node gives no card. Children missing from the layout stay null, and refresh skips
    // them.
    if (!node) return nullptr;
    auto card = engine::make<kqMoneyGetWayItem>();
    card->setContentSize({MoneyGetWayItem_Width, MoneyGetWayItem_Height});
    card->addChild(node);
    card->m_layerContent = node->getChildByTag(1);
    if (engine::Node* c = card->m_layerContent) {
        card->m_spriteIcon = dynamic_cast<engine::Sprite*>(c->getChildByTag(kMoneyWayIconTag));
        card->m_bmTitle = dynamic_cast<engine::Label*>(c->getChildByTag(kCardTitleTag));
        card->m_btnLink = dynamic_cast<engine::ControlButton*>(c->getChildByTag(kLinkTag));
    }
    if (engine::ControlButton* button = card->m_btnLink) {
        ui::setButtonStroke(button, FONT_COLOR_WHITE, 24, BTN_YELLOW_STOKE_COLOR);
        button->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
        button->setSwallowsTouches(false);
        // The button sits below the card in the node tree, so its handler holds a plain pointer; a
        // counted one would keep the card alive for good.
        kqMoneyGetWayItem* self = card.get();
        button->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                           [self](engine::Control*, engine::ControlEvent) {
                               // Following the link can hide the window and change the scene's
                               // windows, so the card is held until onLink has returned.
                               engine::RefPtr<kqMoneyGetWayItem> keep(self);
                               self->onLink();
                           });
    }
    return card;
}

void kqMoneyGetWayItem::refresh(const kqMoneyGetWay& way, float width) {
    // The way is stored by value, because the window's list of ways is a local that ends with its
    // refresh, while the link is needed at a later tap.
    m_getWayItem = way;
    if (m_spriteIcon) {
        engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
        // The icon field is a path stem: "shop" loads "shop1.jpg" as the picture and "shop2.jpg"
        // as its mask.
        m_spriteIcon->setTexture(way.icon + "1.jpg");
        m_spriteIcon->setMaskTexture(cache->addImage(way.icon + "2.jpg").get());
    }
    if (m_bmTitle) m_bmTitle->setString(way.title);
    // The default width of 0 leaves size and content place alone. A width of 200 puts the centre
    // of the content at (100, 143), half of 200 by 286.
    if (width > 0) {
        setContentSize({width, MoneyGetWayItem_Height});
        if (m_layerContent) {
            m_layerContent->setAnchorPoint({0.5f, 0.5f});
            m_layerContent->setPosition({width / 2, MoneyGetWayItem_Height / 2});
        }
    }
}

void kqMoneyGetWayItem::onLink() {
    // The jump comes first: without a quick link, or when the link is not executed, the window
    // stays open.
    if (!g_QuickLink || !g_QuickLink->execLink(m_getWayItem.link)) return;
    if (kqBaseWnd* wnd = kqWndStack::runningWnd(kqWnd::MoneyGetWay)) wnd->hide();
}

// ---- kqMoneyGetWayWnd -----------------------------------------------------------------------

engine::RefPtr<kqMoneyGetWayWnd> kqMoneyGetWayWnd::create() {
    auto wnd = engine::make<kqMoneyGetWayWnd>();
    wnd->initBase();
    // A failed init returns null, and the local reference then releases the half-built window.
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqMoneyGetWayWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    // The panel and its list area are required; the labels, masks and close button may be absent.
    engine::Node* panel = layout.root->getChildByTag(kMoneyWayPanelTag);
    if (!panel) return false;
    m_bmTitle = dynamic_cast<engine::Label*>(panel->getChildByTag(kMoneyWayTitleTag));
    m_bmHint = dynamic_cast<engine::Label*>(panel->getChildByTag(kMoneyWayHintTag));
    m_layerContent = panel->getChildByTag(kMoneyWayListTag);
    m_maskLeft = panel->getChildByTag(kMaskLeftTag);
    m_maskRight = panel->getChildByTag(kMaskRightTag);
    m_btnClose = dynamic_cast<engine::ControlButton*>(panel->getChildByTag(kMoneyWayCloseTag));
    // refresh uses the list area without a null test, so a window must not come into being without
    // one.
    if (!m_layerContent) return false;
    if (m_btnClose)
        m_btnClose->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                             [this](engine::Control*, engine::ControlEvent) {
                                 // Keeps the window alive until hide has returned, since the
                                 // handler belongs to a button inside it.
                                 engine::RefPtr<kqBaseWnd> keep(this);
                                 hide();
                             });
    useBackground(false, false);
    addChild(layout.root.get());
    return true;
}

void kqMoneyGetWayWnd::refresh(int awardType) {
    // Cards are taken out of the old list before it is removed with cleanup, so they survive for
    // reuse. Pooled cards that the last fill did not use have no parent, hence the test.
    for (auto& card : m_moneyGetWay)
        if (card->getParent()) card->removeFromParentAndCleanup(false);
    if (m_tableView) {
        if (m_tableViewHelper) m_tableViewHelper->clear();
        m_tableView->removeFromParentAndCleanup(true);
        m_tableView = nullptr;
    }

    // Without a player or a handler the list is empty, and the rest of the method runs with n = 0.
    const std::vector<kqMoneyGetWay> ways =
        (g_Self && g_Self->kGetWayHandler) ? g_Self->kGetWayHandler->getMoneyGetWays(awardType)
                                           : std::vector<kqMoneyGetWay>{};
    const size_t n = ways.size();
    const engine::Size area = m_layerContent->getContentSize();
    m_tableViewHelper = kqTableViewHelper::create();
    m_tableView = m_tableViewHelper->createTableView(
        {static_cast<float>(n) * kqMoneyGetWayItem::MoneyGetWayItem_Width, kqMoneyGetWayItem::MoneyGetWayItem_Height},
        area, 0, this);
    m_tableView->setPosition({0, 0});
    m_layerContent->addChild(m_tableView);
    m_tableViewHelper->setMaskPanel(m_maskLeft, m_maskRight, nullptr, nullptr);

    // The pool only grows: after 4 ways, a fill with 2 uses the first 2 cards and leaves the
    // others detached. A layout that fails to load gives a card over an empty node, so the entry
    // is not null.
    while (m_moneyGetWay.size() < n) {
        auto node = engine::LayoutReader::create()->readNodeGraphFromFile(kqMoneyGetWayItem::kLayoutName);
        auto card = kqMoneyGetWayItem::create(node ? node.get() : engine::Node::create().get());
        m_moneyGetWay.push_back(card);
    }
    // The cards share the width of the area evenly: 600 with 3 ways gives 200 each. The case for n
    // = 0 avoids a division by zero.
    const float width = n == 0 ? kqMoneyGetWayItem::MoneyGetWayItem_Width : area.width / static_cast<float>(n);
    for (size_t k = 0; k < n; ++k) {
        m_moneyGetWay[k]->refresh(ways[k], width);
        m_tableViewHelper->addCell(m_moneyGetWay[k].get());
    }
    m_tableViewHelper->refreshTabelView();
    // The helper is new at each refresh, so the close button's touch priority has to be handed
    // over again.
    if (m_btnClose) m_tableViewHelper->setTouchPriority(m_btnClose->getTouchPriority());

    if (const Texts* texts = awardTexts(awardType)) {
        if (m_bmTitle) m_bmTitle->setString(getStringTable(texts->title));
        if (m_bmHint) m_bmHint->setString(getStringTable(texts->hint));
    }
}
