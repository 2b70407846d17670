/*
 * Shows the heroes that can be sent on a world task in tabs by hero type, two cards a line, and
 * hands the chosen template id to whoever opened the picker. Each tab owns a list that turns the
 * sorted heroes into descriptors, builds a new scroll view at each refresh and reuses its lines
 * and cards. A tap ends in the card's onSelect, which runs the callback and then closes the
 * picker. The callback passes from window to list to card, and a card loses it on refresh, so it
 * must be set again after each one.
 */
#include "game/gamelogic/world/kqWorldTaskHeroSelectWnd.hpp"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/world/kqWorldLooks.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {
// The card layout: its content (1) with the background (10), the frame (11, the head 1 in it),
// the kind icon (12), the name (13), the level (14), the stars (15), the fight value (16), the
// tag icons (21 to 24) and the card's button (19).
constexpr int kHcContent = 1, kHcBackground = 10, kHcFrame = 11, kHcHead = 1, kHcKind = 12, kHcName = 13, kHcLevel = 14,
              kHcStars = 15, kHcFight = 16, kHcButton = 19, kHcFirstTag = 21;
constexpr float kHcPressedScale = 0.95f;

const kqHeroTable* hcHeroes() { return kqTables::find<kqHeroTable>(); }
}  // namespace

// The result always has an even length, because the lists lay out two cards a line: five heroes
// give six descriptors, the last one marked empty. Without a player or world handler the list is
// empty and no line is made.
std::vector<kqWorldTaskHeroDesc> worldTaskHeroDescList(int heroType) {
    std::vector<kqWorldTaskHeroDesc> out;
    const kqWorldHandler* w = g_Self ? g_Self->kWorldHandler.get() : nullptr;
    if (w)
        for (const Json& hero : w->getSortedHerosByNotHasWorldTask(heroType))
            out.push_back({kqRecord::intNumber(hero, "TemplateId"), kqRecord::intNumber(hero, "Level"), false});
    if (out.size() % 2 == 1) out.push_back({0, 0, true});
    return out;
}

// --- a card ------------------------------------------------------------------------------------------

engine::RefPtr<kqWorldTaskHeroCard> kqWorldTaskHeroCard::createWorldTaskHeroCard(engine::Node* layoutNode) {
    auto card = engine::make<kqWorldTaskHeroCard>();
    card->setContentSize({HeroCard_WidthSel, HeroCard_HeightSel});
    card->setAnchorPoint({0, 0});
    // A card without a layout still comes back with its size but no parts, so a line always has
    // two cards and card positions keep matching descriptor positions.
    if (!layoutNode) return card;
    card->addChild(layoutNode);
    engine::Node* content = layoutNode->getChildByTag(kHcContent);
    card->m_content = content;
    card->m_background = child<engine::Sprite>(content, kHcBackground);
    card->m_frame = child<engine::Sprite>(content, kHcFrame);
    card->m_head = child<engine::Sprite>(card->m_frame, kHcHead);
    if (card->m_head && MASK_NOMRML_TEX) card->m_head->setMaskTexture(MASK_NOMRML_TEX);
    card->m_kind = child<engine::Sprite>(content, kHcKind);
    card->m_name = child<engine::Label>(content, kHcName);
    card->m_level = child<engine::Label>(content, kHcLevel);
    card->m_stars = content ? content->getChildByTag(kHcStars) : nullptr;
    card->m_fight = kqWorldDigitsInPlace(child<engine::Label>(content, kHcFight), 0.5f);
    for (int k = 0; k < kTags; ++k) card->m_tags[static_cast<size_t>(k)] = child<engine::Sprite>(content, kHcFirstTag + k);
    card->m_button = child<engine::ControlButton>(content, kHcButton);
    if (engine::ControlButton* b = card->m_button) {
        // The list scrolls under a finger that slides; the card's content dips while pressed.
        b->setZoomOnTouchDown(false);
        b->setSwallowsTouches(false);
        b->setMoveThreshold(MOVE_TEST_DELTA);
        // The button lies inside the card, so the handlers keep a plain pointer; a counted one
        // would make the card hold itself.
        kqWorldTaskHeroCard* self = card.get();
        b->addHandler(engine::eventMask(engine::ControlEvent::TouchDown), [self](engine::Control*, engine::ControlEvent) {
            if (self->m_content) self->m_content->setScale(kHcPressedScale);
        });
        b->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd), [self](engine::Control*, engine::ControlEvent) {
            if (self->m_content) self->m_content->setScale(1);
        });
        kqNodeKit::onClick(b, [self] { self->onSelect(); });
    }
    return card;
}

void kqWorldTaskHeroCard::refresh(const kqWorldTaskHeroDesc& heroDesc) {
    m_heroDesc = heroDesc;
    // Drops the choice callback of the previous use, so a caller has to set the new one after
    // refresh, not before.
    m_callback = nullptr;
    setVisible(true);
    // The blank half of the last line.
    setShown(m_content, !heroDesc.isEmpty);
    // A blank card keeps its old pictures under the hidden content; the next refresh with a hero
    // paints over them.
    if (heroDesc.isEmpty) return;
    const kqHeroTable* heroes = hcHeroes();
    const rvHeroRecord* record = heroes ? heroes->getRecord(heroDesc.heroTemplateId) : nullptr;
    if (!record) return;
    // The player's own record is preferred over the descriptor. If it is not found, the level
    // falls back to the descriptor's and the fight value shows 0.
    const Json* hero = g_Self && g_Self->kHeroHandler ? g_Self->kHeroHandler->getHeroByTemplateId(heroDesc.heroTemplateId) : nullptr;
    // The quality comes from the hero's template, with 1 when the table gives none, and picks the
    // frame, the name colour and the background: quality 3 loads image/shared/bg_card_3.png.
    const int quality = static_cast<int>(record->quality.value_or(1));
    if (m_frame) m_frame->setTexture(kqColor::getHeroFrameTex(quality));
    if (m_head && !record->getIconPath().empty()) m_head->setTexture(record->getIconPath());
    if (m_background) m_background->setTexture("image/shared/bg_card_" + std::to_string(quality) + ".png");
    if (g_Self && g_Self->kHeroHandler) g_Self->kHeroHandler->refreshSpriteTexByHeroType(m_kind, heroDesc.heroTemplateId);
    if (m_name) {
        m_name->setString(record->name);
        m_name->setColor(kqColor::getHeroColor(quality).first);
    }
    setText(m_level, std::to_string(hero ? kqRecord::intNumber(*hero, "Level") : heroDesc.heroLevel));
    RefreshHeroStarLevel(m_stars, hero);
    if (m_stars) {
        std::vector<engine::Node*> shown;
        float centre = 0;
        if (engine::Node* middle = m_stars->getChildByTag(3)) centre = middle->getPosition().x;
        for (int i = 1; i <= 5; ++i)
            if (engine::Node* s = m_stars->getChildByTag(i); s && s->isVisible()) shown.push_back(s);
        kqUIEffect::centerStar(shown, centre);
    }
    // The cast cuts off the fraction, so a fight value of 1234.9 is drawn as 1234.
    if (m_fight) m_fight->setString(std::to_string(static_cast<long long>(hero ? kqRecord::number(*hero, "FightValue") : 0)));
    // Cards are reused, so all tag icons are hidden first; otherwise a hero with two tags would
    // still show the third and fourth of the hero before.
    for (engine::Sprite* tag : m_tags) setShown(tag, false);
    const std::vector<std::string> icons = heroes->getHeroTagIconList(heroDesc.heroTemplateId, false);
    for (size_t k = 0; k < icons.size() && k < m_tags.size(); ++k) {
        // An empty icon path leaves its place blank; the tags after it keep their own positions
        // instead of moving up.
        if (!m_tags[k] || icons[k].empty()) continue;
        m_tags[k]->setTexture(icons[k]);
        m_tags[k]->setVisible(true);
    }
}

void kqWorldTaskHeroCard::onSelect() {
    if (m_heroDesc.isEmpty || m_heroDesc.heroTemplateId <= 0) return;
    // The callback and the closing of the picker may both release the list that owns this card, so
    // the card holds itself until the end.
    engine::RefPtr<kqWorldTaskHeroCard> hold(this);
    // The picker closes after the choice; its previous window, the detail, comes back.
    kqBaseWnd* picker = kqWndStack::runningWnd(kqWnd::WorldTaskHeroSelect);
    // The picker is looked up and held before the callback runs, so the window closed afterwards
    // is the one the tap came from, even if the callback changes the window stack.
    engine::RefPtr<engine::Node> keep(picker);
    if (m_callback) m_callback(m_heroDesc.heroTemplateId);
    if (picker) picker->hide();
}

// --- a tab's list --------------------------------------------------------------------------------------

kqWorldTaskHeroSelectList::kqWorldTaskHeroSelectList(kqWorldTaskHeroSelectWnd& wnd, engine::Node* layer, int heroType,
                                                     engine::Node* scrollNode)
    : m_wnd(wnd), m_layer(layer), m_heroType(heroType), m_scrollNode(scrollNode) {}

// Detaches the lines and removes the view from the tab's layer, which would otherwise keep showing
// it after the list is gone.
kqWorldTaskHeroSelectList::~kqWorldTaskHeroSelectList() { free(); }

// Takes down the view but keeps the lines and cards for the next refresh. Calling it again does no
// harm, as the second run finds no parented line and no table.
void kqWorldTaskHeroSelectList::free() {
    // The lines leave their parent before the view is removed, and without cleanup, because the
    // view's own removal cleans up whatever is still inside it and these lines are to be used
    // again.
    for (auto& line : m_lines)
        if (line->getParent()) line->removeFromParentAndCleanup(false);
    if (m_list) {
        m_list->clear();
        if (engine::ScrollView* view = m_list->getTableView()) view->removeFromParentAndCleanup(true);
    }
    m_list = nullptr;
    m_scrollBar = nullptr;
    // With no line shown, onSelect refuses every index until the next refresh fills the list.
    m_shown = 0;
}

void kqWorldTaskHeroSelectList::refresh() {
    // (1) The lines go back to the kept ones; the old view goes.
    free();
    if (!m_layer) return;
    // (2) A new view over the tab's layer.
    const engine::Size area = m_layer->getContentSize();
    m_list = kqTableViewHelper::create();
    engine::ScrollView* view = m_list->createTableView(area, area, 1, m_layer);
    if (!view) return;
    view->setPosition({0, 0});
    m_layer->addChild(view);
    // (3) The candidates, two a line.
    const std::vector<kqWorldTaskHeroDesc> descs = getHeroDescList();
    // The division is exact because the descriptors are padded to an even number: six descriptors
    // make three lines.
    const size_t lines = descs.size() / 2;
    // (4) The kept lines first, then new ones with their two cards.
    while (m_lines.size() < lines) {
        // The store of lines only grows. If ten lines were built and three are needed now, the
        // other seven stay in store without a parent.
        engine::RefPtr<engine::Node> line = engine::LayoutReader::create()->readNodeGraphFromFile("tb_line");
        // An unreadable line layout is replaced by a plain node, so the cards still have something
        // to sit in.
        if (!line) line = engine::make<engine::Node>();
        line->setContentSize({2 * kqWorldTaskHeroCard::HeroCard_WidthSel, kqWorldTaskHeroCard::HeroCard_HeightSel});
        for (int k = 0; k < 2; ++k) {
            engine::RefPtr<engine::Node> node = engine::LayoutReader::create()->readNodeGraphFromFile(kqWorldTaskHeroCard::kLayout);
            engine::RefPtr<kqWorldTaskHeroCard> card = kqWorldTaskHeroCard::createWorldTaskHeroCard(node.get());
            card->setPosition({kqWorldTaskHeroCard::HeroCard_WidthSel * static_cast<float>(k), 0});
            line->addChild(card.get());
            // Cards are stored in reading order, so line k, counted from 0, holds cards 2k and 2k
            // + 1; the filling below and onSelect both rely on this.
            m_items.push_back(card);
        }
        m_lines.push_back(line);
    }
    for (size_t k = 0; k < lines; ++k) m_list->addCell(m_lines[k].get());
    m_shown = lines;
    // (5) Card i takes descriptor i and the list's callback.
    for (size_t k = 0; k < descs.size() && k < m_items.size(); ++k) {
        // The refresh has to come first, as it clears the card's callback; in the other order a
        // tap would close the picker without reporting a hero.
        m_items[k]->refresh(descs[k]);
        m_items[k]->setSelectCallback(m_callback);
    }
    // (6) Laid out, with the shared scroll bar and the picker's touch priority.
    m_list->refreshTabelView();
    if (engine::ControlButton* close = m_wnd.btnClose()) m_list->setTouchPriority(close->getTouchPriority());
    m_scrollBar = ui::createScrollBarView(view, m_scrollNode, kScrollTrack);
}

// The index counts from 1 in reading order. The limit is the lines shown, not the cards stored,
// which may include leftovers of a longer list. With five heroes on three lines, 7 is refused,
// while 6 reaches the blank card, which ignores it.
void kqWorldTaskHeroSelectList::onSelect(int index) {
    if (index < 1 || static_cast<size_t>(index) > m_shown * 2 || static_cast<size_t>(index) > m_items.size()) return;
    m_items[static_cast<size_t>(index - 1)]->onSelect();
}

// The scroll bar is updated from here on each call, and the window calls it only for the current
// tab.
void kqWorldTaskHeroSelectList::frame() {
    if (m_scrollBar) m_scrollBar->update();
}

// --- the picker ----------------------------------------------------------------------------------------

engine::RefPtr<kqWorldTaskHeroSelectWnd> kqWorldTaskHeroSelectWnd::create() {
    auto wnd = engine::make<kqWorldTaskHeroSelectWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Tabs count from 1 to 4 and the array from 0; any other number gives null, which the callers
// test.
kqWorldTaskHeroSelectList* kqWorldTaskHeroSelectWnd::list(int tab) const {
    return tab >= 1 && tab <= 4 ? m_module[static_cast<size_t>(tab - 1)].get() : nullptr;
}

bool kqWorldTaskHeroSelectWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_btnClose = child<engine::ControlButton>(root, kTagClose);
    kqNodeKit::onClick(m_btnClose, [this] {
        // Holds the window until the handler ends, since hiding it may drop the last other
        // reference.
        engine::RefPtr<kqWorldTaskHeroSelectWnd> hold(this);
        hide();
    });
    ui::setTTFStroke(child<engine::Label>(root, kTagTitle));
    // Entry tab - 1 is the hero type of that tab, so the order here must follow the tab numbers;
    // the button and layer tags are offset in the same way.
    static constexpr int kKinds[] = {EHeroType::EHeroType_All, EHeroType::EHeroType_Intelligence, EHeroType::EHeroType_Force,
                                     EHeroType::EHeroType_Tili};
    engine::Node* scrollNode = root->getChildByTag(kTagScroll);
    std::vector<engine::ControlButton*> buttons;
    std::vector<engine::Node*> layers;
    for (int tab = EHeroTab::All; tab <= EHeroTab::Magic; ++tab) {
        buttons.push_back(child<engine::ControlButton>(root, kTagTabButton + tab - 1));
        engine::Node* layer = root->getChildByTag(kTagTabLayer + tab - 1);
        layers.push_back(layer);
        // The four lists have to exist before initTab below, whose first selection already fills
        // one of them.
        m_module[static_cast<size_t>(tab - 1)] = std::make_unique<kqWorldTaskHeroSelectList>(*this, layer, kKinds[tab - 1], scrollNode);
    }
    // Selects tab 1, which fills the All list at once.
    initTab(buttons, layers);
    useBackground();
    setShowCallback([this] { onShowCallback(); });
    return true;
}

// Rebuilds only the current tab's list; the others keep their contents.
void kqWorldTaskHeroSelectWnd::refresh() {
    if (kqWorldTaskHeroSelectList* l = list(m_currTab)) l->refresh();
}

// The lists get their own copy because they set it on the cards at each refresh, after the card
// has dropped the old one.
void kqWorldTaskHeroSelectWnd::setCallback(kqWorldTaskHeroCard::Callback callback) {
    m_callback = std::move(callback);
    for (auto& l : m_module)
        if (l) l->setSelectCallback(m_callback);
}

// Counts from 1 within the current tab and ends in the same card method as a tap, so the picker
// closes here too.
void kqWorldTaskHeroSelectWnd::selectHeroByIndex(int index) {
    if (kqWorldTaskHeroSelectList* l = list(m_currTab)) l->onSelect(index);
}

void kqWorldTaskHeroSelectWnd::onFrameUpdate(double) {
    if (!isShow()) return;
    if (kqWorldTaskHeroSelectList* l = list(m_currTab)) l->frame();
}

// Frees the views while the window's nodes still exist. The list objects stay, and their
// destructors later call free again with nothing left to detach.
void kqWorldTaskHeroSelectWnd::doDestroy() {
    for (auto& l : m_module)
        if (l) l->free();
}
