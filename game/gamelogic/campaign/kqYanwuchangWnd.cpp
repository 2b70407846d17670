/*
 * Shows three activity cards, opened by player level, and sends their taps to the matching
 * handlers. Each refresh builds a new list of entries, creates the cards if their number does not
 * match, and copies one entry into each card. A tap is then judged by the card's own copy: a
 * locked card shows its unlock text and an open one runs the entry's function. Those functions
 * hold the window by plain pointer, so they rely on the window outliving its cards.
 */
#include "game/gamelogic/campaign/kqYanwuchangWnd.hpp"

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/ScrollView.hpp"
#include "engine/SpriteSheet.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/campaign/kqHeroTrialHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamelogic/campaign/kqCampaignLooks.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

constexpr int kYwTagList = 2, kYwTagLeft = 3, kYwTagRight = 4;
// Card, button and badge can all be 1 because each is looked up under a different parent: the
// layout, the card and the picture.
constexpr int kYwTagCard = 1, kYwTagButton = 1, kYwTagPicture = 2, kYwTagBadge = 1, kYwTagTitle = 3, kYwTagDot = 4,
              kYwTagDesc = 5;
// At this scale a card of 320 by 400 is drawn 288 by 360.
constexpr float kYwCardWidth = 320, kYwCardHeight = 400, kYwCardScale = 0.9f;
constexpr float kYwArrowSeconds = 1.5f;
constexpr int kYwStrOpensAt = 400561, kYwStrPata = 400651, kYwStrTrial = 400652, kYwStrBgz = 400653;
constexpr int kYwStrLevelBefore = 500106, kYwStrLevelAfter = 500109;

int ywPlayerLevel() { return g_Self ? g_Self->getLevel() : 0; }

// The double-drop play mode of a card's place.
int dropTypeOf(int place) {
    // Places count from 1 in the order of getShowList; any place other than 1 or 2 is treated as
    // the third card.
    switch (place) {
        case 1: return EFuBenType::EPata;
        case 2: return EFuBenType::EHeroTrial;
        default: return EFuBenType::EBgz;
    }
}

}  // namespace

// ---- kqYanwuchangListItem -----------------------------------------------------------------------

engine::RefPtr<kqYanwuchangListItem> kqYanwuchangListItem::create(engine::Node* layoutNode) {
    // No layout gives no item, and confirmCreateView then leaves that card out.
    if (!layoutNode) return nullptr;
    auto item = engine::make<kqYanwuchangListItem>();
    engine::Node* card = layoutNode->getChildByTag(kYwTagCard);
    item->m_button = child<engine::ControlButton>(card, kYwTagButton);
    item->m_picture = child<engine::Sprite>(card, kYwTagPicture);
    item->m_badge = child<engine::Sprite>(item->m_picture, kYwTagBadge);
    item->m_title = child<engine::Label>(card, kYwTagTitle);
    item->m_redDot = child<engine::Sprite>(card, kYwTagDot);
    item->m_desc = child<engine::Label>(card, kYwTagDesc);
    for (engine::Label* label : {item->m_title, item->m_desc})
        if (label) ui::setTTFStroke(label);
    // The card's picture is the button's own, drawn over its frame: what lies under a finger on
    // the card is the button, not a picture over it.
    kqNodeKit::drawOnButton(item->m_button, item->m_picture);
    if (item->m_button) {
        // A drag over the card scrolls the list.
        item->m_button->setSwallowsTouches(false);
        item->m_button->setMoveThreshold(MOVE_TEST_DELTA);
    }
    item->addChild(layoutNode);
    // A plain pointer avoids a cycle, since the item owns the button that keeps the callback.
    kqYanwuchangListItem* self = item.get();
    onClick(item->m_button, [self] { self->onTouch(); });
    return item;
}

void kqYanwuchangListItem::refresh(const kqYanwuchangEntry* e, int place) {
    // A null entry only makes the card deaf to taps; its looks stay as they were.
    m_hasEntry = e != nullptr;
    if (!e) return;
    // The entry is copied because the caller's list is a local of the window's refresh and is gone
    // by the time of a tap.
    m_entry = *e;
    // The sheet must be loaded before the frame is looked up by name. If the name is still not
    // found, the card keeps its current picture.
    engine::SpriteSheet::load(kSheet);
    if (m_picture && engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(m_entry.icon))
        m_picture->setSpriteFrame(m_entry.icon);
    const bool doubled = g_Self && g_Self->kSeasonHandler && g_Self->kSeasonHandler->doActivityDrop(dropTypeOf(place));
    // A locked card never shows the double-drop badge, even while the activity runs.
    setShown(m_badge, m_entry.state && doubled);
    m_greyed = !m_entry.state;
    kqCampaignLooks::setGreyTree(this, m_greyed);
    if (m_button) kqCampaignLooks::greyButton(m_button, m_greyed);
    // Only one of the two labels shows: the title, which carries the unlock text, on a locked
    // card, and the description on an open one.
    setShown(m_title, !m_entry.state);
    setShown(m_desc, m_entry.state);
    setText(m_desc, m_entry.desc);
    setText(m_title, m_entry.title);
    setShown(m_redDot, m_entry.notify);
}

void kqYanwuchangListItem::onTouch() {
    if (!m_hasEntry) return;
    if (!m_entry.state) {
        // The toast repeats the unlock text the locked card already displays.
        showToast(m_entry.title);
        return;
    }
    if (m_entry.func) m_entry.func();
}

// ---- kqYanwuchangWnd ----------------------------------------------------------------------------

engine::RefPtr<kqYanwuchangWnd> kqYanwuchangWnd::create() {
    auto wnd = engine::make<kqYanwuchangWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqYanwuchangWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_listArea = root->getChildByTag(kYwTagList);
    m_arrowLeft = child<engine::Sprite>(root, kYwTagLeft);
    m_arrowRight = child<engine::Sprite>(root, kYwTagRight);
    for (engine::Sprite* arrow : {m_arrowLeft, m_arrowRight}) {
        if (!arrow) continue;
        // The arrows pulse without end, 1.5 seconds up to opacity 200 and 1.5 down to 20, so they
        // never fade out fully.
        arrow->runAction(engine::RepeatForever::create(engine::Sequence::create({engine::FadeTo::create(kYwArrowSeconds, 200),
                                                                                 engine::FadeTo::create(kYwArrowSeconds, 20)}))
                             .get());
    }
    addBtnChat(this);
    m_moneyPanel = createMoneyPanel({EResIconType::Gold, EResIconType::Diamond}, [this] {
        // Keeps the window alive until hide() returns, since the panel that runs this callback
        // belongs to it.
        engine::RefPtr<kqYanwuchangWnd> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    useBackground(false, false);
    // Both callbacks rebuild the entries, so a level gained or a red dot cleared in the meantime
    // shows up without new cards being made.
    setShowCallback([this] { refresh(); });
    setVisibleStateCallback([this] { refresh(); });
    return true;
}

std::vector<kqYanwuchangEntry> kqYanwuchangWnd::getShowList() {
    const int level = ywPlayerLevel();
    auto gate = [](int at) { return std::to_string(at) + getStringTable(kYwStrOpensAt); };
    // The list has three entries at every level; locked ones are greyed, not dropped. Their order
    // is tied to dropTypeOf, so moving an entry here means changing the places there as well.
    std::vector<kqYanwuchangEntry> list(3);
    // The fields are icon, tap function, open state, title, description and red dot. The dot
    // repeats the level test, so a locked card shows none and its handler is not asked.
    list[0] = {"activity1.png", [this] { openPata(); }, level >= OPEN_PATA_LEVEL, gate(OPEN_PATA_LEVEL),
               getStringTable(kYwStrPata),
               level >= OPEN_PATA_LEVEL && g_Self && g_Self->kFubenHandler && g_Self->kFubenHandler->needShowRedNotify()};
    list[1] = {"activity2.png",
               [this] {
                   // The trial window comes back to the hub, which stays in its shown state.
                   setVisibleWithBackGround(false);
                   if (g_Self && g_Self->kHerotrialHandler) g_Self->kHerotrialHandler->openHeroTrial();
               },
               level >= OPEN_HEROTRIAL_LEVEL, gate(OPEN_HEROTRIAL_LEVEL), getStringTable(kYwStrTrial),
               level >= OPEN_HEROTRIAL_LEVEL && g_Self && g_Self->kHerotrialHandler &&
                   g_Self->kHerotrialHandler->hasHeroTrialRedNotify()};
    list[2] = {"activity3.png",
               [this] {
                   // This function is stored in a card the window owns, so the reference protects
                   // both the window and the running function while hide() works. Unlike the trial
                   // card, this one really closes the hub before the next window opens.
                   engine::RefPtr<kqYanwuchangWnd> hold(this);
                   hide();
                   if (g_Self && g_Self->kYuanZhengHandler) g_Self->kYuanZhengHandler->openYuanzhengWnd();
               },
               level >= OPEN_BGZ_LEVEL, gate(OPEN_BGZ_LEVEL), getStringTable(kYwStrBgz), false};
    return list;
}

void kqYanwuchangWnd::refresh() {
    // Cards are made before they are filled. On the first run they are filled twice with the same
    // entries, which does no harm.
    const std::vector<kqYanwuchangEntry> list = getShowList();
    confirmCreateView(list);
    refreshItems(list);
}

void kqYanwuchangWnd::confirmCreateView(const std::vector<kqYanwuchangEntry>& list) {
    // With three entries each time, cards normally get built once. If a layout failed to load, the
    // counts differ and the next refresh builds them all again.
    if (m_items.size() == list.size()) return;
    for (auto& item : m_items) item->removeFromParent();
    m_items.clear();
    // The old view has to be detached before m_list is replaced, as it is reached only through the
    // old helper.
    if (m_list && m_list->getTableView()) m_list->getTableView()->removeFromParent();
    const engine::Size area = m_listArea ? m_listArea->getContentSize() : engine::Size{900, 400};
    m_list = kqTableViewHelper::create();
    engine::ScrollView* view = m_list->createTableView(area, area, 0, this);
    if (m_listArea && view) m_listArea->addChild(view);
    m_list->setMaskPanel(m_arrowLeft, m_arrowRight, nullptr, nullptr);
    for (size_t n = 0; n < list.size(); ++n) {
        auto layout = engine::LayoutReader::create()->readNodeGraphFromFile(kqYanwuchangListItem::kLayout);
        engine::RefPtr<kqYanwuchangListItem> item = kqYanwuchangListItem::create(layout ? layout.get() : nullptr);
        if (!item) continue;
        item->setContentSize({kYwCardWidth, kYwCardHeight});
        item->setScale(kYwCardScale);
        // The list index counts from 0 and the place from 1, so the entry at index 0 is filled as
        // place 1. The card is complete before it joins the list.
        item->refresh(&list[n], static_cast<int>(n) + 1);
        m_list->addCell(item.get());
        m_items.push_back(item);
    }
    // Called once, after the last cell has been added.
    m_list->refreshTabelView();
    // The list takes the touch priority of the money bar's close button, which exists by now
    // because init makes the bar before any refresh can run.
    if (m_moneyPanel && m_moneyPanel->btnClose()) m_list->setTouchPriority(m_moneyPanel->btnClose()->getTouchPriority());
}

void kqYanwuchangWnd::refreshItems(const std::vector<kqYanwuchangEntry>& list) {
    // Bounded by both sizes, so neither a missing card nor a missing entry is indexed.
    for (size_t n = 0; n < m_items.size() && n < list.size(); ++n) m_items[n]->refresh(&list[n], static_cast<int>(n) + 1);
}

void kqYanwuchangWnd::openPata() {
    // The card's own state already blocks a low level; this test covers direct calls and reads the
    // level at the moment of the call.
    if (ywPlayerLevel() < OPEN_PATA_LEVEL) {
        showToast(getStringTable(kYwStrLevelBefore) + std::to_string(OPEN_PATA_LEVEL) + getStringTable(kYwStrLevelAfter));
        return;
    }
    if (g_Self && g_Self->kFubenHandler) g_Self->kFubenHandler->openPata();
}

void kqYanwuchangWnd::onFrameUpdate(double) {
    if (isShow()) updateChatNotify();
}

void kqYanwuchangWnd::doDestroy() {
    // The panel is freed first and its node detached after; the cleared pointer turns a repeated
    // call into nothing.
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
}

namespace kqWnd {

void registerYanwuchangWnds(kqWndTable& table) {
    table.add({
        {Yanwuchang, "kqYanwuchangWnd", kqMadeBy<kqYanwuchangWnd>, {.update = 22, .fullScreen = true}},
    });
}

// No refresh is needed here, because the show callback set in init does it.
void showYanwuchang(kqWndStack& stack) { stack.openWnd<kqYanwuchangWnd>(Yanwuchang); }

}  // namespace kqWnd
