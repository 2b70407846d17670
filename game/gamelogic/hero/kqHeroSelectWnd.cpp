/*
 * Lets the player pick one of their heroes for a given use: feeding experience, swapping equipment
 * or rebirth. The window owns one kqHeroListSelect per tab; the current one asks
 * heroSelectDescList for the heroes the use admits and shows them on cached cards, two to a line.
 * A hero update or a tab change refreshes that list, in place when the number of entries allows
 * it. A tap on a card finds the running picker through the window stack and acts on its use, so
 * the card itself stores no use.
 */
#include "game/gamelogic/hero/kqHeroSelectWnd.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/bag/kqBagScreens.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqGrowthOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::setShown;

namespace {

// Returns null both for an unknown id and when the hero table is not loaded, so callers need a
// single test.
const rvHeroRecord* pickerHeroRecord(int templateId) {
    return kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
}
kqHeroHandler* pickerHeroes() { return g_Self ? g_Self->kHeroHandler.get() : nullptr; }
// An absent value counts as 0 and a fraction is cut off.
int pickerWhole(const std::optional<double>& v) { return v ? static_cast<int>(*v) : 0; }

// Rebirth gives back levels, stars above the starting ones and skill points: a hero that has
// none of these to give is not offered.
constexpr double kRebirthSkillPoints = 5;

// Decides whether one hero is offered for the use; a use it does not know admits nobody.
bool pickerAdmits(int useFor, const Json& hero, const rvHeroRecord& record, int sourceAttackType) {
    switch (useFor) {
        case E_HEROSELWND_USEFOR::E_EAT_EXP:
            return true;
        case E_HEROSELWND_USEFOR::E_SWAP_EQUIP:
            return pickerWhole(record.attackType) == sourceAttackType;
        // One of the three is enough. A hero at level 1 with 3 stars, who started with 3, is left
        // to its skill points: 4 keep it out and 5 let it in. The handler is asked only when level
        // and stars have not settled it.
        case E_HEROSELWND_USEFOR::E_HERO_BACK: {
            if (kqRecord::intNumber(hero, "Level", 0) > 1) return true;
            if (kqRecord::intNumber(hero, "Star", 0) - pickerWhole(record.startNum) >= 1) return true;
            const kqHeroHandler* h = pickerHeroes();
            return h && h->getHeroBackDataByTemplateId(kqRecord::intNumber(hero, "TemplateId", 0), false).skillPoints >= kRebirthSkillPoints;
        }
        default:
            return false;
    }
}

std::string pickerKindIcon(int heroType) {
    if (heroType == EHeroType::EHeroType_Tili) return "image/icon/herotag/type_ti.png";
    if (heroType == EHeroType::EHeroType_Intelligence) return "image/icon/herotag/type_zhi.png";
    // Any type other than the two above gets this icon, including a record without a type.
    return "image/icon/herotag/type_li.png";
}

}  // namespace

// Builds the entries of one tab in the handler's sorted order. The source matters only for the
// equipment swap, which offers the other heroes of the same attack type and returns an empty list
// when the source is absent or unknown.
std::vector<kqHeroDesc> heroSelectDescList(int useFor, int heroType, std::optional<int> source) {
    std::vector<kqHeroDesc> list;
    const kqHeroHandler* h = pickerHeroes();
    if (!h) return list;
    int sourceAttackType = 0;
    if (useFor == E_HEROSELWND_USEFOR::E_SWAP_EQUIP) {
        const rvHeroRecord* sourceRecord = source ? pickerHeroRecord(*source) : nullptr;
        if (!sourceRecord) {
            echo("error hero template id: " + (source ? std::to_string(*source) : std::string("none")));
            return list;
        }
        sourceAttackType = pickerWhole(sourceRecord->attackType);
    }
    for (const Json& hero : h->getSortedHerosByTemplateId(heroType)) {
        const int id = kqRecord::intNumber(hero, "TemplateId", 0);
        if (useFor == E_HEROSELWND_USEFOR::E_SWAP_EQUIP && source && id == *source) continue;
        const rvHeroRecord* record = pickerHeroRecord(id);
        if (!record || !pickerAdmits(useFor, hero, *record, sourceAttackType)) continue;
        kqHeroDesc desc;
        desc.heroTemplateId = id;
        desc.heroLevel = kqRecord::intNumber(hero, "Level", 0);
        list.push_back(desc);
    }
    // The list builds size / 2 lines, so an odd count would lose its last hero: 5 heroes are
    // padded to 6 and fill 3 lines. The pad's card is hidden. An empty list stays empty.
    if (list.size() % 2 != 0) {
        kqHeroDesc pad;
        pad.isEmpty = true;
        list.push_back(pad);
    }
    return list;
}

// Rounds up and stops at 100: 1 of 1000 gives 1 rather than 0, and 150 of 100 gives 100. A need of
// 0 or less counts as full, which also avoids the division.
double heroSelectExpPercent(double exp, double need) {
    return need > 0 ? std::min(std::ceil(100 * exp / need), 100.0) : 100.0;
}

// ---- the card ------------------------------------------------------------------------------

engine::RefPtr<kqHeroSelectCard> kqHeroSelectCard::create(engine::Node* layoutNode) {
    auto card = engine::make<kqHeroSelectCard>();
    card->setContentSize({HeroCard_WidthSel, HeroCard_HeightSel});
    // Without a layout the card is blank but keeps its size, so its line still holds two places.
    if (!layoutNode) return card;
    card->addChild(layoutNode);
    engine::Node* content = layoutNode->getChildByTag(kTagContent);
    card->m_content = content;
    card->m_background = child<engine::Sprite>(content, kTagBackground);
    card->m_frame = child<engine::Sprite>(content, kTagFrame);
    card->m_head = child<engine::Sprite>(card->m_frame, kTagHead);
    if (card->m_head && MASK_NOMRML_TEX) card->m_head->setMaskTexture(MASK_NOMRML_TEX);
    card->m_kind = child<engine::Sprite>(content, kTagKind);
    card->m_name = child<engine::Label>(content, kTagName);
    card->m_level = child<engine::Label>(content, kTagLevel);
    card->m_stars = content ? content->getChildByTag(kTagStars) : nullptr;
    card->m_expBar = heroCardBarAtPlace(content, content ? content->getChildByTag(kTagExpBar) : nullptr);
    card->m_expText = child<engine::Label>(content, kTagExpText);
    ui::setTTFStroke(card->m_name);
    ui::setTTFStroke(card->m_level);
    ui::setTTFStroke(card->m_expText);
    card->m_button = child<engine::ControlButton>(content, kTagButton);
    if (engine::ControlButton* b = card->m_button) {
        // The list scrolls under the cards: touches go on to it, and a drag is no pick.
        b->setSwallowsTouches(false);
        b->setZoomOnTouchDown(false);
        b->setMoveThreshold(MOVE_TEST_DELTA);
        // A plain pointer, because the button lives inside the card: a counted reference stored in
        // its handler would make a cycle and the card would never be freed. The handler takes a
        // counted one only while it runs, as the pick may hide the picker or rebuild its list.
        kqHeroSelectCard* self = card.get();
        kqNodeKit::onClick(b, [self] {
            engine::RefPtr<kqHeroSelectCard> hold(self);
            self->onTouch();
        });
    }
    return card;
}

// Redraws the card for an entry. A pad or an unknown id hides it, and since cards are reused, a
// valid entry has to make it visible again.
void kqHeroSelectCard::refresh(const kqHeroDesc& heroDesc) {
    m_heroDesc = heroDesc;
    if (heroDesc.isEmpty) {
        setVisible(false);
        return;
    }
    const rvHeroRecord* record = pickerHeroRecord(heroDesc.heroTemplateId);
    if (!record) {
        echo("error hero template id: " + std::to_string(heroDesc.heroTemplateId));
        setVisible(false);
        return;
    }
    setVisible(true);
    const kqHeroHandler* h = pickerHeroes();
    const Json* hero = h ? h->getHeroByTemplateId(heroDesc.heroTemplateId) : nullptr;
    const int quality = pickerWhole(record->quality);
    if (m_frame) m_frame->setTexture(kqColor::getHeroFrameTex(quality));
    if (m_head) {
        const std::string icon = record->getIconPath();
        if (!icon.empty()) m_head->setTexture(icon);
    }
    if (m_background) m_background->setTexture("image/shared/bg_card_" + std::to_string(quality) + ".png");
    if (m_kind) m_kind->setTexture(pickerKindIcon(pickerWhole(record->heroType)));
    if (m_name) {
        m_name->setString(record->name);
        m_name->setColor(kqColor::getHeroColor(quality).first);
    }
    // The player's current record wins over the level stored when the list was built; that one is
    // used only if the hero cannot be found.
    const int level = hero ? kqRecord::intNumber(*hero, "Level", 0) : heroDesc.heroLevel;
    kqNodeKit::setText(m_level, std::to_string(level));
    RefreshHeroStarLevel(m_stars, hero);
    // Follows the star update, so the centring works on the row as it now stands.
    heroCardCentreStars(m_stars);
    const double exp = hero ? kqRecord::number(*hero, "Exp", 0.0) : 0;
    // Without the hero table the need is taken as 1, which keeps the bar and the text defined.
    const double need = kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getHeroUpgradeNeedExp(level) : 1;
    if (m_expBar) m_expBar->setPercentage(static_cast<float>(heroSelectExpPercent(exp, need)));
    kqNodeKit::setText(m_expText, std::to_string(static_cast<long long>(exp)) + "/" +
                                      std::to_string(static_cast<long long>(need)));
}

// Acts only on a real hero entry and only while the picker is found on the running window stack;
// otherwise the tap does nothing.
void kqHeroSelectCard::onTouch() {
    if (m_heroDesc.isEmpty || m_heroDesc.isFrag || m_heroDesc.heroTemplateId <= 0) return;
    kqWndStack* stack = kqWndStack::running();
    kqHeroSelectWnd* picker = stack ? stack->getWnd<kqHeroSelectWnd>(kqWnd::SelHero) : nullptr;
    if (!picker) return;
    // Hiding the picker below may release it, and the stack is still used after that, so both are
    // held to the end of the method.
    engine::RefPtr<engine::Ref> hold(&stack->stackHolder());
    engine::RefPtr<kqHeroSelectWnd> keep(picker);
    const int id = m_heroDesc.heroTemplateId;
    switch (picker->usefor()) {
        case E_HEROSELWND_USEFOR::E_EAT_EXP:
            // The picker stays for the next feed; the answer's hero change redraws the card.
            kqScreens::show(kqBagUseExpOnHero{id});
            break;
        case E_HEROSELWND_USEFOR::E_SWAP_EQUIP:
            picker->hide();
            // Sends only the hero picked here; the other side of the swap is the source that
            // kqNetMsgHero keeps and that the list was built from.
            kqNetMsgHero::SwapHeroAllEquip_Req(id);
            break;
        case E_HEROSELWND_USEFOR::E_HERO_BACK:
            picker->hide();
            kqWnd::pickHeroBack(*stack, id);
            break;
        default:
            break;
    }
}

// ---- one tab's list ------------------------------------------------------------------------

kqHeroListSelect::kqHeroListSelect(kqHeroSelectWnd& wnd, engine::Node* layer, int heroType, engine::Node* scrollNode)
    : m_wnd(wnd), m_layer(layer), m_heroType(heroType), m_scrollNode(scrollNode) {}

kqHeroListSelect::~kqHeroListSelect() {
    if (m_tableViewHelper) m_tableViewHelper->clear();
}

// Reads the use and the swap source afresh at each call, so a refresh follows a change of either.
std::vector<kqHeroDesc> kqHeroListSelect::getHeroDescList() const {
    return heroSelectDescList(m_wnd.usefor(), m_heroType, kqNetMsgHero::swapSourceHero());
}

// Lines are added but never dropped, so there can be more cards than entries: after a list of 8, a
// list of 6 leaves two cards, which are hidden here.
void kqHeroListSelect::fillCards() {
    for (size_t k = 0; k < m_items.size(); ++k) {
        if (k < m_heroList.size())
            m_items[k]->refresh(m_heroList[k]);
        else
            m_items[k]->setVisible(false);
    }
}

// Builds a new table view and reuses the cached lines, which must first be detached from the old
// view. This starts the scrolling over; refreshData avoids it where it can.
void kqHeroListSelect::refresh() {
    detachHeroListView(m_lines, m_tableView, m_tableViewHelper.get());
    if (!m_layer) return;
    m_heroList = getHeroDescList();
    m_heroCount = static_cast<int>(m_heroList.size());
    const engine::Size area = m_layer->getContentSize();
    m_tableViewHelper = kqTableViewHelper::create();
    m_tableView = m_tableViewHelper->createTableView(area, area, 1, m_layer);
    m_tableView->setPosition({0, 0});
    m_layer->addChild(m_tableView);
    // Exact, since heroSelectDescList always returns an even number of entries.
    const size_t lines = m_heroList.size() / 2;
    // Adds only the lines still lacking. Cards go into m_items left before right, line by line,
    // which is the order fillCards relies on: entry 3 is the right card of the second line.
    while (m_lines.size() < lines) {
        engine::RefPtr<engine::Node> line = engine::LayoutReader::create()->readNodeGraphFromFile("tb_line");
        if (!line) line = engine::make<engine::Node>();
        line->setContentSize({2 * kqHeroSelectCard::HeroCard_WidthSel, kqHeroSelectCard::HeroCard_HeightSel});
        for (int k = 0; k < 2; ++k) {
            engine::RefPtr<engine::Node> node = engine::LayoutReader::create()->readNodeGraphFromFile(kqHeroSelectCard::kLayout);
            auto card = kqHeroSelectCard::create(node.get());
            card->setPosition({kqHeroSelectCard::HeroCard_WidthSel * k, 0});
            line->addChild(card.get());
            m_items.push_back(card);
        }
        m_lines.push_back(line);
    }
    // Only the lines this list needs are added; spare ones stay cached outside the view.
    for (size_t k = 0; k < lines; ++k) m_tableViewHelper->addCell(m_lines[k].get());
    fillCards();
    m_tableViewHelper->refreshTabelView();
    if (engine::ControlButton* close = m_wnd.btnClose()) m_tableViewHelper->setTouchPriority(close->getTouchPriority());
    // Made again each time because the bar is tied to the table view that was just replaced.
    m_scrollBar = ui::createScrollBarView(m_tableView, m_scrollNode, kScrollTrack);
}

// Redraws the cards in place when the number of entries is unchanged, which keeps the view and its
// scroll position. The count includes the pad, so going from 5 heroes to 6 still compares 6 with 6
// and needs no new line. An empty list, a changed count or a view not yet made goes through the
// full refresh.
void kqHeroListSelect::refreshData() {
    std::vector<kqHeroDesc> list = getHeroDescList();
    if (!list.empty() && static_cast<int>(list.size()) == m_heroCount && m_tableView) {
        m_heroList = std::move(list);
        fillCards();
        return;
    }
    refresh();
}

void kqHeroListSelect::frame() {
    if (m_scrollBar) m_scrollBar->update();
}

// ---- the picker ----------------------------------------------------------------------------

engine::RefPtr<kqHeroSelectWnd> kqHeroSelectWnd::create() {
    auto wnd = engine::make<kqHeroSelectWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Removes whatever registrations are left, as the event handler holds a plain pointer to the
// window.
kqHeroSelectWnd::~kqHeroSelectWnd() { kqGameEventMgr::unregisterAllEvents(this); }

// Tabs count from 1; a number outside 1 to 4 gives null, which the callers test.
kqHeroListSelect* kqHeroSelectWnd::list(int tab) const {
    return tab >= 1 && tab <= 4 ? m_module[tab - 1].get() : nullptr;
}

bool kqHeroSelectWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_btnClose = child<engine::ControlButton>(root, kTagClose);
    kqNodeKit::onClick(m_btnClose, [this] {
        engine::RefPtr<kqHeroSelectWnd> hold(this);
        hide();
    });
    // Indexed by tab - 1, so the order has to match the tabs' numbering.
    static constexpr int kTypes[] = {EHeroType::EHeroType_All, EHeroType::EHeroType_Intelligence,
                                     EHeroType::EHeroType_Force, EHeroType::EHeroType_Tili};
    engine::Node* scrollNode = root->getChildByTag(kTagScroll);
    std::vector<engine::ControlButton*> buttons;
    std::vector<engine::Node*> layers;
    for (int tab = EHeroTab::All; tab <= EHeroTab::Magic; ++tab) {
        auto* button = child<engine::ControlButton>(root, kTagTabButton + tab - 1);
        engine::Node* layer = root->getChildByTag(kTagTabLayer + tab - 1);
        buttons.push_back(button);
        layers.push_back(layer);
        // The list keeps a reference to the window. That holds because the window owns the list
        // and so outlives it.
        m_module[tab - 1] = std::make_unique<kqHeroListSelect>(*this, layer, kTypes[tab - 1], scrollNode);
    }
    // Selects tab 1 before any use is known: an empty list, which the opener's refresh rebuilds.
    initTab(buttons, layers);
    useBackground(true, true);
    setShowCallback([this] { onShowCallback(); });
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { refresh(m_usefor); }, kqGameEvent::Event_Update_Hero);
    return true;
}

// The use is taken over only while the window is shown. A call made while it is hidden, a hero
// update included, just sets a flag that sends the next showing back to the first tab.
void kqHeroSelectWnd::refresh(int usefor) {
    if (!isShow()) {
        m_refreshTag = true;
        return;
    }
    m_usefor = usefor;
    if (kqHeroListSelect* l = list(m_currTab)) l->refreshData();
}

void kqHeroSelectWnd::onShowCallback() {
    if (m_refreshTag) {
        // Picks the first tab instead of refreshing the current one; without the flag the tab last
        // open is rebuilt in full.
        selectTab(EHeroTab::All);
        m_refreshTag = false;
        return;
    }
    if (kqHeroListSelect* l = list(m_currTab)) l->refresh();
}

// Always a full rebuild, since the tab's list may date from another use or from before a hero
// update.
void kqHeroSelectWnd::doSelectTab() {
    if (kqHeroListSelect* l = list(m_currTab)) l->refresh();
}

void kqHeroSelectWnd::onFrameUpdate(double) {
    if (!isShow()) return;
    // Only the current tab's scroll bar is updated; the other tabs' bars wait until their tab is
    // chosen.
    if (kqHeroListSelect* l = list(m_currTab)) l->frame();
}

void kqHeroSelectWnd::doDestroy() {
    // Ends the hero updates as soon as the window is destroyed, even if a remaining reference
    // delays its destructor.
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Update_Hero);
}
