/*
 * Fills and drives the tabbed bag of equipment pieces and fragments. The window decides when a tab
 * is rebuilt; the tab's list then takes its records from the bag handler of g_Self and hands
 * record i to cell i, and the cell works out from the record's flags what to show. Taps travel the
 * other way, from the cell through the window stack to the window they open. Rows and cells are
 * reused between rebuilds, so each refresh has to undo what the previous record left behind.
 * Layout nodes are looked up by tag and kept as raw pointers, owned by the node tree.
 */
#include "game/gamelogic/equip/kqEquipForgeBagWnd.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Log.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/equip/kqEquipLook.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/widgets/tip/kqEquipForgeDetail_Gem_Item.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using namespace kqNodeKit;
using Json = nlohmann::ordered_json;

namespace {

constexpr float kBagLevelScale = 0.45f;
constexpr const char* kBagFragBar = "image/herodetail/exp_pre.png";
constexpr uint8_t kBagPulseHigh = 255, kBagPulseLow = 100;
constexpr float kBagPulseSeconds = 1;

int bagWhole(const std::optional<double>& v) { return static_cast<int>(v.value_or(0)); }

// Null while there is no own role or it has no fragment handler.
const kqFragHandler* bagFrags() { return g_Self ? g_Self->kFragHandler.get() : nullptr; }

// Held and needed of a fragment: the need is the first of the compose needs (0 without an
// item record, which the bag reads as composable).
std::pair<double, double> bagFragCounts(int templateId) {
    const kqFragHandler* frags = bagFrags();
    if (!frags) return {0, 0};
    return {frags->getEquipFragCount(templateId), frags->getEquipComposeNeeds(templateId).first};
}

// The bar's percentage: a need of nothing is met in full.
float bagFragPercent(double held, double need) {
    // Returning here also avoids dividing by zero. Otherwise the share is rounded up and capped: 1
    // of 30 is 3.33 and gives 4, so a single fragment already shows, and 45 of 30 is 150 and gives
    // 100. Whether a fragment can be composed is decided from the counts, not from this value.
    if (need <= 0) return 100;
    return static_cast<float>(std::min(std::ceil(100 * held / need), 100.0));
}

// Counts arrive as doubles; %.14g prints whole ones without a decimal point, so 30.0 becomes "30"
// and 2.5 stays "2.5".
std::string bagCount(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}

void bagGrey(engine::Sprite* sprite, bool grey) {
    if (sprite) sprite->setGray(grey);
}

// The name fills the card right of the portrait: a long one takes a smaller type, and one too
// long even so goes on two lines of the name's box rather than past the card's edge.
constexpr float kBagNameWidth = 180, kBagNameFontSize = 18, kBagNameSmallestFontSize = 14;

void bagName(engine::Label* label, const rvItemRecord& record) {
    // The text has to be in the label before its width can be fitted.
    kqEquipLook::name(label, record);
    ui::fitLabelWidth(label, kBagNameWidth, kBagNameFontSize, kBagNameSmallestFontSize);
}

}  // namespace

// ---- cell ----------------------------------------------------------------------------------

engine::RefPtr<kqEquipForgeBagItem> kqEquipForgeBagItem::create(engine::Node* layoutNode) {
    auto cell = engine::make<kqEquipForgeBagItem>();
    // Without a layout the result is an empty cell rather than null, because the list positions
    // and adds it without a check.
    if (!layoutNode) return cell;
    cell->addChild(layoutNode);
    cell->setContentSize(layoutNode->getContentSize());
    // Tags are unique only within one parent: 1 is the content node here and the card inside it.
    // Each lookup must therefore start from the right node.
    engine::Node* content = layoutNode->getChildByTag(kTagContent);
    cell->m_content = content;
    cell->m_separator = layoutNode->getChildByTag(kTagSeparator);
    cell->m_btnTouch = child<engine::ControlButton>(layoutNode, kTagTouch);
    cell->m_card = child<engine::Sprite>(content, kTagCard);
    cell->m_btnFrame = child<engine::ControlButton>(content, kTagFrame);
    // The frame lets touches through, so it does not take them from m_btnTouch, which carries the
    // tap handler.
    if (cell->m_btnFrame) cell->m_btnFrame->setSwallowsTouches(false);
    cell->m_icon = child<engine::Sprite>(content, kTagIcon);
    cell->m_lbName = child<engine::Label>(content, kTagName);
    cell->m_wear = content ? content->getChildByTag(kTagWear) : nullptr;
    cell->m_lbWearName = child<engine::Label>(cell->m_wear, kTagWearName);
    cell->m_levelBadge = content ? content->getChildByTag(kTagLevel) : nullptr;
    cell->m_lbLevel = kqRankDigits::replace(
        cell->m_levelBadge ? cell->m_levelBadge->getChildByTag(kTagLevelDigits) : nullptr, kBagLevelScale);
    cell->m_gems = content ? content->getChildByTag(kTagGems) : nullptr;
    // The markers are tagged 1 to 5 and stored at indexes 0 to 4.
    for (int i = 0; i < kGemHoles; ++i) cell->m_dummy[i] = cell->m_gems ? cell->m_gems->getChildByTag(i + 1) : nullptr;
    cell->m_fragProgress = content ? content->getChildByTag(kTagFragProgress) : nullptr;
    cell->m_lbFragRate = child<engine::Label>(cell->m_fragProgress, kTagFragRate);
    cell->m_fragMark = content ? content->getChildByTag(kTagFragMark) : nullptr;
    cell->m_canCompose = content ? content->getChildByTag(kTagCanCompose) : nullptr;
    cell->m_redDot = content ? content->getChildByTag(kTagRedDot) : nullptr;
    // The frame's own dot is left out: no rule says when it would tell anything.
    kqEquipLook::tapsTo(cell->m_btnTouch, cell.get(), &kqEquipForgeBagItem::onTouch);
    return cell;
}

// Both halves of the cell are hidden first, so a reused cell shows only what the new record turns
// on. The separator and filler flags are tested before the fragment and piece cases; a record that
// fits none of them leaves both halves hidden.
void kqEquipForgeBagItem::refreshData(const kqEquipCell& record) {
    m_data = record;
    setShown(m_content, false);
    setShown(m_separator, false);
    if (record.isSpeartor) {
        setVisible(true);
        setShown(m_separator, true);
        // One cell draws the separator for its whole row: 940 wide covers three cells at a pitch
        // of 313, which is 939. The records flagged isSpeartor2 and isSpeartor3 hide their cells
        // below.
        setContentSize({kSeparatorWidth, kSeparatorHeight});
        return;
    }
    if (record.isSpeartor2 || record.isSpeartor3 || record.isEmpty) {
        setVisible(false);
        return;
    }
    if (record.isFrag) {
        setShown(m_content, true);
        refreshFrag(record.equip);
    } else if (record.equip.is_object()) {
        setShown(m_content, true);
        refresh(record.equip);
    }
}

// Shows a piece. The wearer is read from m_data and not from the argument, so refreshData has to
// store the record before it calls this.
void kqEquipForgeBagItem::refresh(const Json& equip) {
    m_frag = Json();
    m_hasFrag = false;
    setVisible(true);
    setShown(m_levelBadge, true);
    setShown(m_fragProgress, false);
    setShown(m_fragMark, false);
    setShown(m_canCompose, false);
    const int templateId = kqRecord::intNumber(equip, "TemplateId");
    const rvItemRecord* record = kqModelTables::item(templateId);
    if (!record) {
        // The cell keeps the last piece's look; only the wearer, the dot and the grey reset.
        engine::logLine("kqEquipForgeBagItem:refresh invalidId: " + std::to_string(templateId));
    } else {
        // A copy, so a later tap can still read the item id after the list has replaced its
        // records.
        m_equip = equip;
        m_hasEquip = true;
        const int quality = bagWhole(record->quality);
        kqColor::refreshEquipFrameTex(m_btnFrame, quality);
        kqEquipLook::icon(m_icon, *record, MASK_NOMRML_TEX);
        bagName(m_lbName, *record);
        kqRankDigits::show(m_lbLevel, kqRecord::intNumber(equip, "Level"));
        if (m_card) m_card->setTexture("image/shared/bg_card_" + std::to_string(quality) + ".png");
        // The holes of purple and better: the opened ones, then the next only once the piece's
        // level reaches it.
        for (auto& hole : m_holeItem)
            if (hole->getParent()) hole->removeFromParent();
        // The old holes are off the strip and released before new ones are made; otherwise a
        // reused cell would stack one strip on another.
        m_holeItem.clear();
        const bool holes = quality > EEquipQuality::EEquipQuality_Blue && m_gems;
        setShown(m_gems, holes);
        if (holes) {
            auto reader = kqTableViewHelper::create();
            const bool layout = reader->loadLayoutFile("tb_equip_forge_gem");
            // The layout file is loaded once and read again for each hole. If loading failed, the
            // loop does not run and m_holeItem stays empty, which the size checks below allow for.
            for (int i = 0; i < kGemHoles && layout; ++i) {
                auto hole = kqEquipForgeDetail_Gem_Item::create(reader->readLayoutNode().get(), i + 1);
                if (!hole) continue;
                hole->setScale(kGemScale);
                hole->setAnchorPoint({0.5f, 0.5f});
                if (m_dummy[i]) {
                    // The hole takes the marker's position and the marker is hidden. The hole
                    // itself stays hidden until a gem or the next-hole rule below shows it.
                    hole->setPosition(m_dummy[i]->getPosition());
                    m_dummy[i]->setVisible(false);
                }
                m_gems->addChild(hole.get());
                hole->setVisible(false);
                m_holeItem.push_back(hole);
            }
            const Json& gemList = kqRecord::at(equip, "GemList");
            int k = 0;
            kqRecord::forEach(gemList, [&](const Json& gem) {
                // Gems beyond the holes that were made are counted but not shown.
                if (k < static_cast<int>(m_holeItem.size())) {
                    m_holeItem[k]->refreshBagItem(&gem, equip);
                    m_holeItem[k]->setVisible(true);
                }
                ++k;
            });
            const int opened = kqRecord::intNumber(equip, "GemListLen");
            const int next = opened + 1;
            const kqOpenHoleCostRecord* cost = kqModelTables::openHoleCost(next);
            // With 2 holes opened, next is 3, so the cost record of hole 3 gives the level needed,
            // while index 2 is that same hole in the zero-based list. It appears if the piece
            // allows more than 2 holes and its level is high enough. The size check must come
            // before the indexing.
            if (opened < bagWhole(record->maxGemHole) && opened < static_cast<int>(m_holeItem.size()) && cost &&
                kqRecord::intNumber(equip, "Level") >= bagWhole(cost->needEquipLevel)) {
                // No gem is passed, as this hole has not been opened yet.
                m_holeItem[opened]->refreshBagItem(nullptr, equip);
                m_holeItem[opened]->setVisible(true);
            }
        }
    }
    // The wearer, or 400065 for a piece in the bag.
    setShown(m_wear, true);
    if (m_lbWearName) {
        m_lbWearName->setString(getStringTable(kStrNotWorn));
        m_lbWearName->setColor({255, 255, 255});
        const int heroId = m_data.heroTemplateId.value_or(0);
        // Without a hero id, or with one that has no record, the text and white colour set above
        // remain.
        if (const rvHeroRecord* hero = heroId > 0 ? kqModelTables::hero(heroId) : nullptr) {
            m_lbWearName->setString(hero->name);
            m_lbWearName->setColor(kqColor::getHeroColor(bagWhole(hero->quality)).first);
        }
    }
    setShown(m_redDot, false);
    // The cell may last have shown a fragment short of its need, which is greyed; a piece is not.
    bagGrey(m_card, false);
    bagGrey(m_icon, false);
}

// Puts a fresh progress bar where the current one stands. On the first call that is the layout's
// own node, which is only hidden; on later calls it is the previous timer, which is removed. If
// the picture cannot be loaded, whatever was there stays.
void kqEquipForgeBagItem::replaceFragBar() {
    if (!m_fragProgress) return;
    engine::Node* place = m_fragBar ? static_cast<engine::Node*>(m_fragBar) : m_fragProgress->getChildByTag(kTagFragBar);
    auto picture = engine::Sprite::create(kBagFragBar);
    auto bar = picture ? engine::ProgressTimer::create(picture.get()) : nullptr;
    if (!bar) return;
    // With the midpoint at the left edge and change in x only, the bar grows from left to right.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    if (place) {
        bar->setAnchorPoint(place->getAnchorPoint());
        bar->setPosition(place->getPosition());
        m_fragProgress->addChild(bar.get(), place->getLocalZOrder());
        // The old timer may go only now that its anchor, position and z-order have been taken
        // over: m_fragBar is a raw pointer and does not keep it alive.
        if (place == m_fragBar)
            place->removeFromParent();
        else
            place->setVisible(false);
    } else {
        m_fragProgress->addChild(bar.get());
    }
    // The pointer stays valid because m_fragProgress owns the bar as its child.
    m_fragBar = bar.get();
}

// Shows a fragment: the parts that belong to a piece are hidden and those of a fragment shown, the
// reverse of refresh.
void kqEquipForgeBagItem::refreshFrag(const Json& fragment) {
    replaceFragBar();
    m_equip = Json();
    // onTouch tests m_hasEquip first, so a flag left over from a piece would make a tap on this
    // fragment open the forge.
    m_hasEquip = false;
    m_frag = fragment;
    m_hasFrag = true;
    setVisible(true);
    setShown(m_fragProgress, true);
    setShown(m_fragMark, true);
    setShown(m_levelBadge, false);
    setShown(m_gems, false);
    setShown(m_wear, false);
    const int templateId = kqRecord::intNumber(fragment, "TemplateId");
    if (const rvItemRecord* record = kqModelTables::item(templateId)) {
        const int quality = bagWhole(record->quality);
        kqColor::refreshEquipFragFrameTex(m_btnFrame, quality);
        kqEquipLook::icon(m_icon, *record, MASK_FRAG_TEX);
        bagName(m_lbName, *record);
        if (m_card) m_card->setTexture("image/shared/bg_card_" + std::to_string(quality) + ".png");
    } else {
        engine::logLine("kqEquipForgeBagItem:refreshFrag invalidId: " + std::to_string(templateId));
    }
    const auto [held, need] = bagFragCounts(templateId);
    if (m_fragBar) m_fragBar->setPercentage(bagFragPercent(held, need));
    setText(m_lbFragRate, bagCount(held) + "/" + bagCount(need));
    setShown(m_redDot, false);
    // Reaching the need is enough: 30 of 30 can be composed, 29 of 30 cannot and turns the card
    // and icon grey.
    const bool composable = held >= need;
    if (m_canCompose) {
        // Every refresh starts a new endless pulse, so the former one is stopped first; otherwise
        // they would pile up on the same node.
        m_canCompose->stopAllActions();
        m_canCompose->setVisible(composable);
        if (composable) {
            // One second up to opacity 255, one second down to 100, repeated for as long as the
            // mark is kept.
            auto pulse = engine::Sequence::create({engine::FadeTo::create(kBagPulseSeconds, kBagPulseHigh),
                                                   engine::FadeTo::create(kBagPulseSeconds, kBagPulseLow)});
            m_canCompose->runAction(engine::RepeatForever::create(pulse).get());
        }
    }
    bagGrey(m_card, !composable);
    bagGrey(m_icon, !composable);
}

void kqEquipForgeBagItem::onTouch() {
    if (m_hasEquip) {
        // The ids are copied to locals, so the callback does not depend on this cell still showing
        // the same piece once windows start to change.
        const long long itemId = kqRecord::id(m_equip, "ItemId");
        const int hero = m_data.heroTemplateId.value_or(0);
        onWndStack([itemId, hero](kqWndStack& stack) {
            kqBaseWnd* bag = stack.getWnd(kqWnd::EquipForgeBag);
            if (bag) bag->setVisibleWithBackGround(false);
            kqBaseWnd* forge = kqWnd::showEquipForgeDetail(stack, itemId, hero);
            // The bag becomes the forge's previous window, but only if both exist and are
            // different windows, so that a window is never linked to itself.
            if (forge && bag && forge != bag) forge->setPrevWnd(bag);
        });
    } else if (m_hasFrag) {
        // A local copy, because a window opening may cause a rebuild that gives this cell another
        // record. The lambda below takes it by reference and so must run before onTouch returns.
        const Json frag = m_frag;
        const int templateId = kqRecord::intNumber(frag, "TemplateId");
        const auto [held, need] = bagFragCounts(templateId);
        const bool enough = held >= need;
        onWndStack([&, templateId, enough](kqWndStack& stack) {
            if (enough)
                kqWnd::showFragCompose(stack, frag);
            else
                kqWnd::showItemGetWay(stack, templateId);
        });
    }
}

// ---- list ----------------------------------------------------------------------------------

kqEquipForgeBagList::kqEquipForgeBagList(engine::Node* tabLayer, int tabId, int equipType, engine::Node* upperHint,
                                         engine::Node* lowerHint, kqEquipForgeBagWnd* wnd)
    : m_layer(tabLayer), m_tabType(tabId), m_itemType(equipType), m_maskUp(upperHint), m_maskDown(lowerHint),
      m_wnd(wnd) {}

// Rebuilds the tab: a new view and helper each time, with the rows and cells of earlier rebuilds
// put back in. Further rows are made only when the records need more than there are.
void kqEquipForgeBagList::refresh() {
    if (!m_layer) return;
    // The rows leave the old view without cleanup before that view is destroyed with cleanup, so
    // the destruction does not reach them. The references in m_lines keep them alive in between.
    for (auto& line : m_lines)
        if (line->getParent()) line->removeFromParentAndCleanup(false);
    if (m_tableView) m_tableView->removeFromParentAndCleanup(true);
    m_helper = kqTableViewHelper::create();
    m_tableView = kqEquipLook::verticalListOver(m_layer, *m_helper, this);
    m_helper->setMaskPanel(nullptr, nullptr, m_maskUp, m_maskDown);

    const kqBagHandler* bag = g_Self ? g_Self->kBagHandler.get() : nullptr;
    if (bag) {
        auto [records, separatorRow] = bag->getEquipList(m_itemType);
        m_records = std::move(records);
        m_separatorRow = separatorRow;
    } else {
        m_records.clear();
        m_separatorRow = 1;
    }
    // Rounded up to whole rows: 7 records give (7 + 2) / 3 = 3 rows, and none give 0.
    const size_t rows = (m_records.size() + kPerRow - 1) / kPerRow;
    // The kept rows go in first and in their old order, so the position of a row in the view
    // matches its index in m_lines. Rows beyond the number needed are kept but not added.
    for (size_t r = 0; r < rows && r < m_lines.size(); ++r) m_helper->addCell(m_lines[r].get());
    if (m_lines.size() < rows) {
        // One loading of the cell layout, copied for every new cell.
        auto factory = kqTableViewHelper::create();
        if (!factory->loadLayoutFile("tb_equip_bag")) {
            engine::logLine("kqEquipForgeBagList: no cell layout tb_equip_bag");
        } else {
            while (m_lines.size() < rows) {
                engine::RefPtr<engine::Node> line = m_helper->addListItem();
                if (!line) line = engine::make<engine::Node>();
                line->setContentSize({kRowWidth, kRowHeight});
                for (int i = 0; i < kPerRow; ++i) {
                    auto cell = kqEquipForgeBagItem::create(factory->readLayoutNode().get());
                    cell->setPosition({kPitch * static_cast<float>(i), 0});
                    line->addChild(cell.get());
                    // The cells are stored flat, row after row: cell 7 is the second one of the
                    // third row. This is what lets records and cells be paired by index below.
                    m_items.push_back(cell);
                }
                m_helper->addCell(line.get());
                m_lines.push_back(line);
            }
        }
    }
    // If the cell layout could not be loaded there are fewer rows than needed, and only those that
    // exist count as shown.
    m_rowsShown = std::min(rows, m_lines.size());
    for (size_t r = 0; r < m_rowsShown; ++r) {
        // m_separatorRow counts from 1 and r from 0: a separator row of 3 makes the line at r = 2
        // the low one. The height is set on every row shown, since the separator can move between
        // rebuilds.
        const bool separator = static_cast<int>(r) + 1 == m_separatorRow;
        m_lines[r]->setContentSize({kRowWidth, separator ? kSeparatorRowHeight : kRowHeight});
    }
    for (size_t i = 0; i < m_items.size() && i < m_records.size(); ++i) m_items[i]->refreshData(m_records[i]);
    // Called after the row heights and cell contents are set, so the view is refreshed with their
    // final values.
    m_helper->refreshTabelView();
    // The list takes the touch priority of the close button. m_wnd is null once the window has
    // detached the list.
    if (m_wnd && m_wnd->btnClose()) m_helper->setTouchPriority(m_wnd->btnClose()->getTouchPriority());
}

// ---- window --------------------------------------------------------------------------------

engine::RefPtr<kqEquipForgeBagWnd> kqEquipForgeBagWnd::create() {
    auto wnd = engine::make<kqEquipForgeBagWnd>();
    wnd->initBase();
    // When the layout is missing, the half-made window is released here and the caller gets null.
    if (!wnd->init()) return nullptr;
    return wnd;
}

kqEquipForgeBagWnd::~kqEquipForgeBagWnd() {
    // A list is reference-counted and could outlive the window, so its raw pointer back is
    // cleared. The entries are still null if init failed before making them.
    for (auto& l : m_module)
        if (l) l->detach();
    kqGameEventMgr::unregisterAllEvents(this);
}

namespace {

// init registers and doDestroy unregisters from this one array, so the two cannot drift apart.
constexpr const char* kBagWndEvents[] = {kqGameEvent::Event_Update_Bag, kqGameEvent::Event_SaleItem_Ack,
                                         kqGameEvent::Event_EquipFragCompose_Ack};

engine::RefPtr<engine::Sprite> addBagTabDot(engine::Node* button) {
    if (!button) return nullptr;
    auto dot = engine::Sprite::create(NOTIFY_TAG_PATH);
    if (!dot) return nullptr;
    dot->setPosition({kqEquipForgeBagWnd::kDotX, kqEquipForgeBagWnd::kDotY});
    button->addChild(dot.get(), 10);
    kqUIEffect::createNotifyTagScaleAction(dot.get());
    // Hidden until refreshNotify finds a reason to show it.
    dot->setVisible(false);
    return dot;
}

}  // namespace

bool kqEquipForgeBagWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* upper = root->getChildByTag(kTagUpperHint);
    engine::Node* lower = root->getChildByTag(kTagLowerHint);
    std::vector<engine::ControlButton*> buttons;
    std::vector<engine::Node*> layers;
    for (int tab = 1; tab <= kTabs; ++tab) {
        // Tabs 1 to 6 have their buttons at tags 11 to 16 and their layers at tags 21 to 26.
        engine::ControlButton* button = child<engine::ControlButton>(root, kTagTabButton + tab - 1);
        if (button) button->setZoomOnTouchDown(true);
        // A missing button is pushed as null all the same, so that the index stays equal to the
        // tab number minus one.
        buttons.push_back(button);
        layers.push_back(root->getChildByTag(kTagTabLayer + tab - 1));
        m_dots[tab - 1] = addBagTabDot(button);
        // The tab ids are the slots' equipment types.
        m_module[tab - 1] = engine::make<kqEquipForgeBagList>(layers.back(), tab, tab, upper, lower, this);
    }
    // Every tab starts out marked, so each one is built when it is first selected.
    m_refreshTag.fill(true);
    m_btnClose = child<engine::ControlButton>(root, kTagClose);
    m_btnShow = child<engine::ControlButton>(root, kTagShow);
    initTab(buttons, layers);
    onClick(m_btnClose, [this] {
        // hide() may drop the last other reference to the window; this one keeps it alive until
        // the handler has returned.
        engine::RefPtr<kqEquipForgeBagWnd> hold(this);
        hide();
    });
    onClick(m_btnShow, [this] {
        engine::RefPtr<kqEquipForgeBagWnd> hold(this);
        onEquipShow();
    });
    m_moneyPanel = createMoneyPanel({EResIconType::Gold, EResIconType::Diamond}, [this] {
        engine::RefPtr<kqEquipForgeBagWnd> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    useBackground(false, false);
    setShowCallback([this] { onShown(); });
    setHideCallback([this] {
        // The callback is moved out and the member cleared before the call, so it cannot run a
        // second time, and a new one set from inside it is not wiped afterwards.
        auto f = std::move(m_closeFunc);
        m_closeFunc = nullptr;
        if (f) f();
    });
    // A bag that comes back into sight, for instance after the forge opened over it, is brought up
    // to date here.
    setVisibleStateCallback([this] { refresh(); });
    if (g_GameEventMgr)
        for (const char* name : kBagWndEvents) g_GameEventMgr->registerEvent(this, [this] { refresh(); }, name);
    return true;
}

engine::ControlButton* kqEquipForgeBagWnd::tabButton(int tab) const {
    return tab >= 1 && tab <= static_cast<int>(m_tabButtons.size()) ? m_tabButtons[tab - 1].get() : nullptr;
}

void kqEquipForgeBagWnd::onShown() {
    // A bag opened for the first time starts on the weapon tab. The explicit doSelectTab costs
    // nothing if selectTab has already built the list, because the mark is cleared by then.
    if (m_refreshTag[EEquipBagTab::Weapon - 1]) {
        selectTab(EEquipBagTab::Weapon);
        doSelectTab();
    }
    // Clearing happens on showing, so a close callback has to be set after the bag is shown; one
    // set earlier is dropped.
    m_closeFunc = nullptr;
}

void kqEquipForgeBagWnd::refresh() {
    if (!isShow()) return;
    m_refreshTag.fill(true);
    // Covered by another window, the bag only keeps its marks; the visible-state callback calls
    // this again later.
    if (!visibleState()) return;
    // The mark of the current tab is not cleared here; only doSelectTab clears one.
    if (auto* l = list(m_currTab)) l->refresh();
    refreshNotify();
}

void kqEquipForgeBagWnd::refreshNotify() {
    const kqBagHandler* bag = g_Self ? g_Self->kBagHandler.get() : nullptr;
    // Without a bag handler all the dots are hidden.
    for (int tab = 1; tab <= kTabs; ++tab) setShown(m_dots[tab - 1].get(), bag && bag->hasFragNotify(tab));
}

void kqEquipForgeBagWnd::doSelectTab() {
    kqEquipForgeBagList* l = list(m_currTab);
    // list() returns null for a tab outside 1 to 6, so the index into m_refreshTag is valid once
    // it has passed.
    if (!l || !m_refreshTag[m_currTab - 1]) return;
    l->refresh();
    m_refreshTag[m_currTab - 1] = false;
}

void kqEquipForgeBagWnd::onEquipShow() {
    engine::RefPtr<kqEquipForgeBagWnd> hold(this);
    setVisibleWithBackGround(false);
    onWndStack([this](kqWndStack& stack) {
        // The catalogue gets the bag as its previous window, unless it could not be opened.
        kqBaseWnd* show = kqWnd::showEquipWnd(stack);
        if (show && show != this) show->setPrevWnd(this);
    });
}

// The panel's own free() runs while its node is still attached; then the node leaves the window
// and the reference is dropped. Setting the pointer to null makes a second call skip this part.
void kqEquipForgeBagWnd::doDestroy() {
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    if (g_GameEventMgr)
        for (const char* name : kBagWndEvents) g_GameEventMgr->unregisterEvent(this, name);
}
