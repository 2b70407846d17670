/*
 * Builds the hero roster: recruitable fragments and owned heroes come first, then a separator,
 * then the fragments still short of their need, shown three cards to a row in a scrolling list per
 * hero tab. A hero event reaches the window, which either rebuilds the current tab or marks tabs
 * stale until they are selected. A list turns handler data into flat entries, decides how many
 * rows to load, then makes, adds and draws them. Entry k, card k and row k / 3 must stay in step
 * throughout. Cards look up their own record and counts, and a tap leads on to the next window.
 */
#include "game/gamelogic/hero/kqHeroWnd.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/hero/kqHeroScreens.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamelogic/hero/kqHeroList_Formation.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::setShown;

namespace {

// An absent table number counts as 0, and a fraction is cut off, so 3.7 gives 3.
int numberOf(const std::optional<double>& v) { return v ? static_cast<int>(*v) : 0; }

// The name stands between the portrait and the red dot in the card's top right corner; a long
// name takes a smaller type rather than run under the dot.
constexpr float kNameWidth = 164, kNameFontSize = 18, kNameSmallestFontSize = 14;

// The table is looked up before it is read, so a template id asked for without a hero table gives
// null, as an unknown hero is expected to.
const rvHeroRecord* heroRecord(int templateId) {
    return kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
}
kqHeroHandler* heroes() { return g_Self ? g_Self->kHeroHandler.get() : nullptr; }
kqFragHandler* frags() { return g_Self ? g_Self->kFragHandler.get() : nullptr; }

// Passed to buildHeroDescList as its need function and used again by the card, so the grouping and
// the count text work from the same number. Without a fragment handler the need is 0.
double needOf(int templateId) {
    const kqFragHandler* f = frags();
    return f ? f->getHeroComposeNeeds(templateId).needFrag : 0;
}

// Walks the whole subtree, because pictures may be nested; nodes that are not sprites are passed
// through to their children. It is called with false as well, since a reused card may still be
// gray from its last entry.
void setTreeGray(engine::Node* node, bool gray) {
    if (!node) return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setGray(gray);
    for (const auto& c : node->getChildren()) setTreeGray(c.get(), gray);
}

// Fills the last row with invisible entries so that the next group starts in the first column: 7
// entries become 9, while 0, 3 or 6 stay as they are.
void padToRow(std::vector<kqHeroDesc>& list) {
    while (list.size() % 3 != 0) {
        kqHeroDesc empty;
        empty.isEmpty = true;
        list.push_back(empty);
    }
}

// The glow of a card's tip: to full over 1 s, back to 100 over 1 s, for ever.
void blink(engine::Node* node) {
    // A card can be refreshed while its tip is already blinking; stopping the old fades first
    // keeps several loops from running on one node.
    node->stopAllActions();
    node->setOpacity(100);
    node->runAction(engine::RepeatForever::create(
                        engine::Sequence::create({engine::FadeTo::create(1, 255), engine::FadeTo::create(1, 100)}))
                        .get());
}

}  // namespace

// Order decides position here, because entry k is drawn by card k. Both groups are padded to whole
// rows and the separator takes exactly one row of three, so the result is a multiple of three.
// With no heroes and no fragments, the separator row alone remains.
std::vector<kqHeroDesc> buildHeroDescList(const std::vector<Json>& fragList, const std::vector<Json>& owned,
                                          const std::function<double(int)>& need, int* separatorRow) {
    std::vector<kqHeroDesc> list;
    auto fragDesc = [](const Json& entry) {
        kqHeroDesc desc;
        desc.isFrag = true;
        desc.heroTemplateId = kqRecord::intNumber(entry, "TemplateId", -1);
        desc.fragCount = kqRecord::number(entry, "Count", 0.0);
        return desc;
    };
    // Both passes over the fragments use this one test, once as it is and once negated, so an
    // entry lands in exactly one group and keeps its incoming order there. A count equal to the
    // need is enough.
    auto recruits = [&](const Json& entry) { return kqRecord::number(entry, "Count", 0.0) >= need(kqRecord::intNumber(entry, "TemplateId", -1)); };
    for (const Json& entry : fragList)
        if (recruits(entry)) list.push_back(fragDesc(entry));
    for (const Json& hero : owned) {
        kqHeroDesc desc;
        desc.heroTemplateId = kqRecord::intNumber(hero, "TemplateId", -1);
        desc.heroLevel = kqRecord::intNumber(hero, "Level", 0);
        list.push_back(desc);
    }
    padToRow(list);
    // Counted from 1 and taken before the separator is appended. 2 recruitable fragments and 5
    // owned heroes make 7 entries, padded to 9: 9 / 3 + 1 = 4, so the separator is the fourth row,
    // entries 9 to 11.
    if (separatorRow) *separatorRow = static_cast<int>(list.size() / 3) + 1;
    kqHeroDesc bar;
    bar.isSpeartor = true;
    list.push_back(bar);
    // The separator is drawn by the first card of its row; these two entries occupy the other two
    // places so that the entries after them still start a new row.
    kqHeroDesc companion;
    companion.isSpeartor2 = true;
    list.push_back(companion);
    list.push_back(companion);
    for (const Json& entry : fragList)
        if (!recruits(entry)) list.push_back(fragDesc(entry));
    padToRow(list);
    return list;
}

// Decides how many rows are loaded and tells whether that number changed. A rebuild keeps the rows
// the player had already loaded, cut to the new row count: 6 loaded stay 6 of 10, but become 5 of
// 5. The first build, with 0 loaded, takes the second branch and loads one step, as a later
// request for more does.
bool heroListLoadRule(int& loaded, int rows, bool rebuild) {
    const int before = loaded;
    if (rebuild && loaded > 0) {
        loaded = std::min(loaded, rows);
    } else if (loaded < rows) {
        loaded = std::min(loaded + kqHeroList::kRowsPerLoad, rows);
    } else {
        // Reached with the list fully loaded, where nothing changes and the result is false, or on
        // a request for more when the list has become shorter, where the count is cut back.
        loaded = rows;
    }
    return loaded != before;
}

// Rounding up lets the smallest progress show: 7 of 30 is 23.3 and gives 24, and 45 of 30 is held
// at 100. A need of 0 gives 0 instead of a division by zero.
double heroFragBarPercent(double count, double need) {
    return need > 0 ? std::min(std::ceil(100 * count / need), 100.0) : 0;
}

// Puts a progress bar where the layout has a placeholder, copying its anchor, position and draw
// order. The placeholder is hidden even if the picture can't be made. The returned pointer does
// not own the bar; the parent it was added to does.
engine::ProgressTimer* heroCardBarAtPlace(engine::Node* parent, engine::Node* place) {
    if (!parent || !place) return nullptr;
    place->setVisible(false);
    auto picture = engine::Sprite::create("image/herodetail/exp_pre.png");
    auto bar = picture ? engine::ProgressTimer::create(picture.get()) : nullptr;
    if (!bar) return nullptr;
    // The fill grows from the left edge: the midpoint fixes x = 0, and the change rate lets the
    // width alone vary.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setAnchorPoint(place->getAnchorPoint());
    bar->setPosition(place->getPosition());
    parent->addChild(bar.get(), place->getLocalZOrder());
    return bar.get();
}

// Only visible stars are collected, so this has to run after the star level has been set. The x of
// star 3, the middle of the five, is the centre: with 2 stars shown, the pair is centred there.
void heroCardCentreStars(engine::Node* stars) {
    if (!stars) return;
    std::vector<engine::Node*> shown;
    for (int i = 1; i <= 5; ++i)
        if (engine::Node* s = stars->getChildByTag(i); s && s->isVisible()) shown.push_back(s);
    if (engine::Node* middle = stars->getChildByTag(3)) kqUIEffect::centerStar(shown, middle->getPosition().x);
}

// The rows come out first and without cleanup, because they are kept and used again in the next
// view; removed together with the view, they would go through its cleanup. The view pointer is
// taken by reference and set to null, so calling this before a view exists, or twice, does no more
// than detach rows.
void detachHeroListView(const std::vector<engine::RefPtr<engine::Node>>& lines, engine::ScrollView*& tableView,
                        kqTableViewHelper* helper) {
    for (const auto& line : lines)
        if (line->getParent()) line->removeFromParentAndCleanup(false);
    if (!tableView) return;
    if (helper) helper->clear();
    tableView->removeFromParentAndCleanup(true);
    tableView = nullptr;
}

// ---- the card ------------------------------------------------------------------------------

engine::RefPtr<kqHeroCard> kqHeroCard::create(engine::Node* layoutNode) {
    // The members are plain pointers into the layout tree, which the card holds as its child.
    // Without a layout node the card comes back sized but with null members, which is why refresh
    // tests them before use.
    auto card = engine::make<kqHeroCard>();
    card->setContentSize({HeroCard_Width, HeroCard_Height});
    if (!layoutNode) return card;
    card->addChild(layoutNode);
    engine::Node* content = layoutNode->getChildByTag(kTagContent);
    card->m_layerContent = content;
    card->m_layerSeparator = layoutNode->getChildByTag(kTagSeparator);
    card->m_background = child<engine::Sprite>(content, kTagBackground);
    card->m_frame = child<engine::Sprite>(content, kTagFrame);
    card->m_head = child<engine::Sprite>(card->m_frame, kTagHead);
    if (card->m_head && MASK_NOMRML_TEX) card->m_head->setMaskTexture(MASK_NOMRML_TEX);
    card->m_level = child<engine::Label>(card->m_frame, kTagLevel);
    card->m_stars = card->m_frame ? card->m_frame->getChildByTag(kTagStars) : nullptr;
    card->m_name = child<engine::Label>(content, kTagName);
    card->m_heroKind = child<engine::Sprite>(content, kTagHeroKind);
    card->m_attackKind = child<engine::Sprite>(content, kTagAttackKind);
    card->m_fightPlate = content ? content->getChildByTag(kTagFightPlate) : nullptr;
    if (engine::Node* place = card->m_fightPlate ? card->m_fightPlate->getChildByTag(kTagFight) : nullptr) {
        // The glyph picture begins at '+', code 43, so '0', code 48, is its sixth cell. The
        // placeholder gives only the anchor and position, and is hidden afterwards.
        if (auto number = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+')) {
            number->setAnchorPoint(place->getAnchorPoint());
            number->setPosition(place->getPosition());
            number->setScale(0.5f);
            card->m_fightPlate->addChild(number.get());
            card->m_fight = number.get();
        }
        place->setVisible(false);
    }
    card->m_fragIcon = content ? content->getChildByTag(kTagFrag) : nullptr;
    card->m_fragBar =
        heroCardBarAtPlace(card->m_fragIcon, card->m_fragIcon ? card->m_fragIcon->getChildByTag(kTagBar) : nullptr);
    card->m_fragCount = child<engine::Label>(card->m_fragIcon, kTagCount);
    card->m_tip = child<engine::Sprite>(content, kTagTip);
    if (engine::Node* place = content ? content->getChildByTag(kTagDot) : nullptr) {
        if (auto dot = engine::Sprite::create(NOTIFY_TAG_PATH)) {
            dot->setPosition(place->getPosition());
            content->addChild(dot.get(), 5);
            kqUIEffect::createNotifyTagScaleAction(dot.get());
            card->m_redDot = dot.get();
        }
        place->setVisible(false);
    }
    ui::setTTFStroke(card->m_level);
    ui::setTTFStroke(card->m_name);
    ui::setTTFStroke(card->m_fragCount);
    card->m_button = child<engine::ControlButton>(content, kTagButton);
    if (engine::ControlButton* b = card->m_button) {
        // The list scrolls under the cards: touches go on to it, and a drag is no tap.
        b->setSwallowsTouches(false);
        b->setZoomOnTouchDown(false);
        b->setMoveThreshold(MOVE_TEST_DELTA);
        // The handlers keep a plain pointer: the button sits inside the card's own tree, and a
        // counted reference there would make a cycle that keeps the card from being freed.
        kqHeroCard* self = card.get();
        b->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                      [self](engine::Control*, engine::ControlEvent) {
                          // The press effect scales the content layer, not the card, so the card's
                          // place and size in its row stay unchanged.
                          if (self->m_layerContent) self->m_layerContent->setScale(1.05f);
                      });
        b->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd),
                      [self](engine::Control*, engine::ControlEvent) {
                          if (self->m_layerContent) self->m_layerContent->setScale(1);
                      });
        kqNodeKit::onClick(b, [self] {
            // The tap opens windows, and that can lead to the list letting go of its cards; the
            // reference keeps this one alive until onTouch has returned.
            engine::RefPtr<kqHeroCard> hold(self);
            self->onTouch();
        });
    }
    return card;
}

// Cards are reused for entries of another kind, so each path sets again whatever an earlier one
// may have hidden, resized or coloured. The separator and empty entries return early, before any
// hero lookup.
void kqHeroCard::refresh(const kqHeroDesc& desc) {
    if (desc.isSpeartor || desc.isSpeartor2) {
        m_heroDesc = desc;
        setShown(m_layerContent, false);
        setShown(m_layerSeparator, true);
        setContentSize({HeroCard_Line_Width, HeroCard_Line_Height});
        // The card with isSpeartor draws the line for the whole row; its two companions take the
        // same size but stay invisible.
        setVisible(desc.isSpeartor);
        return;
    }
    if (desc.isEmpty) {
        m_heroDesc = desc;
        setVisible(false);
        return;
    }
    const rvHeroRecord* record = heroRecord(desc.heroTemplateId);
    if (!record) {
        echo("error hero template id: " + std::to_string(desc.heroTemplateId));
        return;
    }
    m_heroDesc = desc;
    setVisible(true);
    setContentSize({HeroCard_Width, HeroCard_Height});
    setShown(m_layerContent, true);
    setShown(m_layerSeparator, false);
    const kqHeroHandler* handler = heroes();
    const kqFragHandler* fragHandler = frags();
    // Null for a fragment entry, without a handler, or when the hero isn't found. From here on,
    // hero alone chooses between the owned look (level, stars, fight value) and the fragment look.
    const Json* hero = desc.isFrag || !handler ? nullptr : handler->getHeroByTemplateId(desc.heroTemplateId);
    const int quality = numberOf(record->quality);

    if (m_background) m_background->setTexture("image/shared/bg_card_" + std::to_string(quality) + ".png");
    if (m_frame) m_frame->setTexture(kqColor::getHeroFrameTex(quality));
    if (m_head) {
        const std::string icon = record->getIconPath();
        if (!icon.empty()) m_head->setTexture(icon);
    }
    if (handler && m_heroKind) handler->refreshSpriteTexByHeroType(m_heroKind, desc.heroTemplateId);
    if (m_attackKind)
        m_attackKind->setTexture(numberOf(record->attackType) == E_AttackType::E_PhysicAttack
                                     ? "image/hero/attackPhysic.png"
                                     : "image/hero/attackMagic.png");
    if (m_name) {
        m_name->setString(record->name);
        ui::fitLabelWidth(m_name, kNameWidth, kNameFontSize, kNameSmallestFontSize);
        m_name->setColor(kqColor::getHeroColor(quality).first);
    }

    bool gray = false;
    if (hero) {
        kqNodeKit::setText(m_level, std::to_string(kqRecord::intNumber(*hero, "Level", 0)));
        setShown(m_level, true);
        RefreshHeroStarLevel(m_stars, hero);
        setShown(m_fightPlate, true);
        if (m_fight) m_fight->setString(std::to_string(static_cast<long long>(kqRecord::number(*hero, "FightValue", 0.0))));
        setShown(m_fragIcon, false);
    } else {
        setShown(m_level, false);
        setShown(m_fightPlate, false);
        setShown(m_fragIcon, true);
        // The count is read afresh rather than taken from the entry, and stored with the need in
        // m_heroDesc. The tip below and onTouch then decide by the same numbers the card shows.
        const double count = fragHandler ? fragHandler->getHeroFragCount(desc.heroTemplateId) : 0;
        const double need = needOf(desc.heroTemplateId);
        m_heroDesc.fragCount = count;
        m_heroDesc.fragNeedCount = need;
        kqNodeKit::setText(m_fragCount, std::to_string(static_cast<long long>(count)) + "/" +
                                            std::to_string(static_cast<long long>(need)));
        if (m_fragBar) m_fragBar->setPercentage(static_cast<float>(heroFragBarPercent(count, need)));
        RefreshHeroStar(m_stars, numberOf(record->startNum));
        // A hero short of fragments is gray: 7 of 30 is gray, 30 of 30 is in colour.
        gray = count < need;
    }
    setTreeGray(m_background, gray);
    setTreeGray(m_head, gray);
    heroCardCentreStars(m_stars);

    // The red dot means that something can be done for an owned hero: an item to put on, a skill
    // or equipment to raise, a better piece for a slot, or gems. The checks stop at the first hit,
    // and a check without an answer counts as no. Fragment entries get no dot.
    bool dot = false;
    if (hero && handler) {
        dot = handler->heroHasItemCanEquip(hero).value_or(false) || handler->getHeroCanskillUp(hero) ||
              handler->heroEquipCanUpgrade(hero);
        for (int slot = EEquipType::EEquipType_Weapon; !dot && slot <= EEquipType::EEquipType_Magic; ++slot)
            dot = handler->hasBestEquipCanChange(hero, slot).value_or(false);
        dot = dot || handler->hasGemsOrGemshole(hero);
    }
    // The tip may still be blinking from a recruitable entry this card showed before. The fade has
    // to end here, or it would go on changing the opacity of the star tip, which is set to full
    // below.
    if (m_tip) m_tip->stopAllActions();
    if (hero) {
        if (fragHandler && fragHandler->getHeroCanStarUp(desc.heroTemplateId)) {
            if (m_tip) m_tip->setTexture("image/hero/tip_canStar.png");
            setShown(m_tip, true);
            if (m_tip) m_tip->setOpacity(255);
            // The star tip already calls for attention, so it replaces the red dot instead of
            // appearing beside it.
            dot = false;
        } else {
            setShown(m_tip, false);
        }
    } else if (m_heroDesc.fragCount >= m_heroDesc.fragNeedCount) {
        if (m_tip) {
            m_tip->setTexture("image/hero/tip_recruit.png");
            m_tip->setVisible(true);
            blink(m_tip);
        }
    } else {
        setShown(m_tip, false);
    }
    setShown(m_redDot, dot);
}

// An owned hero opens the detail window; a fragment entry opens the compose window once the count
// covers the need, and otherwise the window on ways to get the hero. Places without a hero are
// ignored, as is a negative id, which is what a record without a TemplateId yields.
void kqHeroCard::onTouch() {
    if (m_heroDesc.heroTemplateId < 0 || m_heroDesc.isEmpty || m_heroDesc.isSpeartor || m_heroDesc.isSpeartor2) return;
    // Copied to a local, with the stack held as well, so that nothing below depends on m_heroDesc
    // or on the stack's other owners while windows open.
    const int id = m_heroDesc.heroTemplateId;
    kqWndStack* stack = kqWndStack::running();
    if (!stack) return;
    engine::RefPtr<engine::Ref> hold(&stack->stackHolder());
    if (!m_heroDesc.isFrag) {
        kqBaseWnd* roster = stack->getWnd(kqWnd::Hero);
        kqBaseWnd* detail = kqWnd::showHeroDetail(*stack, id);
        // The roster is hidden only after the detail window exists and knows it as its previous
        // window; if the detail window doesn't open, the roster stays in view.
        if (detail && roster && detail != roster) {
            detail->setPrevWnd(roster);
            roster->setVisibleWithBackGround(false);
        }
    } else if (m_heroDesc.fragCount >= m_heroDesc.fragNeedCount) {
        kqWnd::showFragHeroCompose(*stack, id);
    } else {
        kqWnd::showHeroGetWay(*stack, id);
    }
}

// ---- one tab's list ------------------------------------------------------------------------

kqHeroList::kqHeroList(engine::Node* layer, int type, engine::ControlButton* priorityButton)
    : m_heroType(type), m_layerContent(layer), m_priorityButton(priorityButton) {
    m_scrollNode = layer ? layer->getChildByTag(kTagScroll) : nullptr;
}

kqHeroList::~kqHeroList() {
    // The helper is first made by refresh, so a tab that was not opened has none.
    if (m_tableViewHelper) m_tableViewHelper->clear();
}

// Also sets m_lineSperatorIndex, which addRows reads, so the entries must be fetched before rows
// are added. A missing handler contributes an empty list.
std::vector<kqHeroDesc> kqHeroList::getHeroDescList() {
    const kqFragHandler* f = frags();
    const kqHeroHandler* h = heroes();
    return buildHeroDescList(f ? f->getSortedHeroFragsByType(m_heroType) : std::vector<Json>{},
                             h ? h->getSortedHerosByType(m_heroType) : std::vector<Json>{}, needOf,
                             &m_lineSperatorIndex);
}

bool kqHeroList::refreshLoadItems(bool rebuild) { return heroListLoadRule(m_haveLoadTaskNum, rowCount(), rebuild); }

// Only makes what is missing; rows from earlier builds are kept. Three cards are appended per row,
// so card k belongs to row k / 3 and column k % 3: card 7 is the second card of the third row.
// Drawing by entry index depends on this.
void kqHeroList::makeRows(int upTo) {
    while (static_cast<int>(m_lines.size()) < upTo) {
        auto row = engine::make<engine::Node>();
        row->setContentSize({kRowWidth, kqHeroCard::HeroCard_Height});
        for (int k = 0; k < 3; ++k) {
            engine::RefPtr<engine::Node> node = engine::LayoutReader::create()->readNodeGraphFromFile(kqHeroCard::kLayout);
            auto card = kqHeroCard::create(node.get());
            card->setPosition({kqHeroCard::HeroCard_Width * k, 0});
            row->addChild(card.get());
            m_items.push_back(card);
        }
        m_lines.push_back(row);
    }
}

// Adds the rows from `from` up to but not including `to`; they must have been made already.
// m_lineSperatorIndex counts from 1 and row from 0, hence the + 1: index 4 matches row 3.
void kqHeroList::addRows(int from, int to) {
    for (int row = from; row < to && row < static_cast<int>(m_lines.size()); ++row) {
        const float height =
            row + 1 == m_lineSperatorIndex ? kqHeroCard::HeroCard_Line_Height : kqHeroCard::HeroCard_Height;
        // Set on each adding, because rows are reused and the separator moves with the number of
        // heroes; the row that held it last time needs its full height back.
        m_lines[row]->setContentSize({kRowWidth, height});
        m_tableViewHelper->addCell(m_lines[row].get());
    }
}

void kqHeroList::drawCards(int from, int to) {
    for (int k = from; k < to && k < static_cast<int>(m_items.size()); ++k) {
        if (k < static_cast<int>(m_heroDescList.size())) {
            m_items[k]->setVisible(true);
            m_items[k]->refresh(m_heroDescList[k]);
        } else {
            m_items[k]->setVisible(false);
        }
    }
}

// Rebuilds the view but reuses rows and cards. The order matters: the rows leave the old view
// first, and the entries come before the load count, the row heights and the drawing that depend
// on them. The number of loaded rows survives, apart from being cut to a shorter list.
void kqHeroList::refresh() {
    detachHeroListView(m_lines, m_tableView, m_tableViewHelper.get());
    if (!m_layerContent) return;
    m_heroDescList = getHeroDescList();
    refreshLoadItems(true);
    const engine::Size area = m_layerContent->getContentSize();
    m_tableViewHelper = kqTableViewHelper::create();
    m_tableView = m_tableViewHelper->createTableView(area, area, 1, m_layerContent);
    m_tableView->setPosition({0, 0});
    m_layerContent->addChild(m_tableView);
    makeRows(m_haveLoadTaskNum);
    addRows(0, m_haveLoadTaskNum);
    m_tableViewHelper->setMaskPanel(nullptr, nullptr, m_layerContent->getChildByTag(kTagShadeTop),
                                    m_layerContent->getChildByTag(kTagShadeBottom));
    // This also covers cards in rows beyond the loaded ones, left from a longer list, so none
    // shows an old hero before it is drawn again.
    for (auto& card : m_items) card->setVisible(false);
    drawCards(0, m_haveLoadTaskNum * 3);
    m_tableViewHelper->refreshTabelView();
    // The view takes the close button's touch priority; the helper is new, so it has to be told
    // again.
    if (m_priorityButton) m_tableViewHelper->setTouchPriority(m_priorityButton->getTouchPriority());
    // The scroll bar gets loadViewItems as its callback, which is how further rows are loaded
    // after the first step.
    m_scrollBar = ui::createScrollBarView(m_tableView, m_scrollNode, kScrollTrack, [this] { loadViewItems(); });
}

// Appends the next rows without touching those already there. If the count goes from 4 to 6, rows
// 4 and 5 are added and cards 12 to 17 drawn. With nothing left to load it returns before doing
// any work.
void kqHeroList::loadViewItems() {
    const int before = m_haveLoadTaskNum;
    if (!refreshLoadItems(false) || !m_tableViewHelper) return;
    makeRows(m_haveLoadTaskNum);
    addRows(before, m_haveLoadTaskNum);
    for (int k = before * 3; k < static_cast<int>(m_items.size()); ++k) m_items[k]->setVisible(false);
    drawCards(before * 3, m_haveLoadTaskNum * 3);
    m_tableViewHelper->refreshTabelView();
    if (m_priorityButton) m_tableViewHelper->setTouchPriority(m_priorityButton->getTouchPriority());
    // The content has grown, so the scroll bar has to work out its offset again.
    if (m_scrollBar) m_scrollBar->refreshViewOffset();
}

void kqHeroList::frame() {
    if (m_scrollBar) m_scrollBar->update();
}

// ---- the roster ----------------------------------------------------------------------------

engine::RefPtr<kqHeroWnd> kqHeroWnd::create() {
    auto wnd = engine::make<kqHeroWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The registered handlers capture a plain this, so none may outlive the window, even if doDestroy
// did not run.
kqHeroWnd::~kqHeroWnd() { kqGameEventMgr::unregisterAllEvents(this); }


// Tabs count from 1, the array from 0. Numbers outside 1 to 4 give null, and the callers here test
// for it.
kqHeroList* kqHeroWnd::list(int tab) const { return tab >= 1 && tab <= 4 ? m_module[tab - 1].get() : nullptr; }

bool kqHeroWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    // Fetched before the tabs are built, because the lists take it as their source of touch
    // priority.
    m_btnClose = child<engine::ControlButton>(root, kTagClose);
    kqNodeKit::onClick(m_btnClose, [this] {
        engine::RefPtr<kqHeroWnd> hold(this);
        hide();
    });
    // In tab order: the loop below reads entry tab - 1, so this table and EHeroTab must change
    // together.
    static constexpr int kTypes[] = {EHeroType::EHeroType_All, EHeroType::EHeroType_Intelligence,
                                     EHeroType::EHeroType_Force, EHeroType::EHeroType_Tili};
    std::vector<engine::ControlButton*> buttons;
    std::vector<engine::Node*> layers;
    for (int tab = EHeroTab::All; tab <= EHeroTab::Magic; ++tab) {
        auto* button = child<engine::ControlButton>(root, kTagTabButton + tab - 1);
        if (button) button->setZoomOnTouchDown(true);
        engine::Node* layer = root->getChildByTag(kTagTabLayer + tab - 1);
        // A missing button or layer is added as null rather than skipped, so that position tab - 1
        // means the same tab in both vectors.
        buttons.push_back(button);
        layers.push_back(layer);
        m_module[tab - 1] = std::make_unique<kqHeroList>(layer, kTypes[tab - 1], m_btnClose);
    }
    // The formation tab exists only if the layout has its button; it has a list class of its own
    // and stays outside m_module and the stale flags.
    if (auto* button = child<engine::ControlButton>(root, kTagTabButton + kTabFormation - 1)) {
        button->setZoomOnTouchDown(true);
        buttons.push_back(button);
        layers.push_back(root->getChildByTag(kTagTabLayer + kTabFormation - 1));
        m_formationList = std::make_unique<kqHeroList_FormationList>(layers.back(), m_btnClose);
    }
    initTab(buttons, layers);
    m_moneyPanel = createMoneyPanel({EResIconType::Food, EResIconType::Gold, EResIconType::Diamond}, [this] {
        engine::RefPtr<kqHeroWnd> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    useBackground(false, false);
    setShowCallback([this] { doShow(); });
    setVisibleStateCallback([this] { doSelectTab(); });
    if (g_GameEventMgr) {
        g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_Update_Hero);
        g_GameEventMgr->registerEvent(this, [this] { refreshNew(); }, kqGameEvent::Event_Update_NewHero);
    }
    return true;
}

// Opening returns to the All tab. The flag is set before the selection, so that doSelectTab
// rebuilds the list even if no event came in since the last time.
void kqHeroWnd::doShow() {
    m_refreshTag[EHeroTab::All - 1] = true;
    selectTab(EHeroTab::All);
}

// While the window is closed or hidden, rebuilding would be wasted work: the tabs are marked
// stale, and doSelectTab, also registered as the visible-state callback, rebuilds the current one
// later.
void kqHeroWnd::refresh() {
    if (!isShow() || !visibleState()) {
        m_refreshTag.fill(true);
        return;
    }
    if (kqHeroList* l = list(m_currTab)) {
        l->refresh();
        m_refreshTag[m_currTab - 1] = false;
    }
}

// Handles one new hero per event. An id of 0 or less means there is none to present, and the end
// event is sent instead. Without a record or a star number, the hero is presented with 1 star.
void kqHeroWnd::refreshNew() {
    const kqHeroHandler* handler = heroes();
    const int id = handler ? handler->getNewHeroTemplateId() : 0;
    if (id <= 0) {
        if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_Update_NewHeroEnd);
        return;
    }
    const rvHeroRecord* record = heroRecord(id);
    const int star = record && record->startNum ? numberOf(record->startNum) : 1;
    kqScreens::show(kqShowHeroNewShowWnd{Json::array({{{"TemplateId", id}, {"Star", star}, {"IsFrag", false}}}), nullptr});
    // A new hero can belong to more than one tab, so all are marked; refresh then rebuilds the
    // current one if the window is in view and clears that flag alone.
    m_refreshTag.fill(true);
    refresh();
}

// Hero tabs are rebuilt only when marked stale, so switching back and forth is cheap. The
// formation tab has no flag and refreshes on each selection.
void kqHeroWnd::doSelectTab() {
    const int tab = m_currTab;
    if (tab == kTabFormation) {
        if (m_formationList) m_formationList->refresh();
        return;
    }
    kqHeroList* l = list(tab);
    if (!l || !m_refreshTag[tab - 1]) return;
    l->refresh();
    m_refreshTag[tab - 1] = false;
}

void kqHeroWnd::onFrameUpdate(double) {
    // Just the current tab's scroll bar needs updating; the formation tab gives null here and is
    // passed over.
    if (kqHeroList* l = list(m_currTab)) l->frame();
}

bool kqHeroWnd::isAllHeroPanelShow() const { return m_currTab == EHeroTab::All; }

// The panel is freed before its node leaves the window, and the pointer is cleared, so a second
// call skips that part. Unregistering here stops hero events from reaching a closed window that
// something still holds.
void kqHeroWnd::doDestroy() {
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    if (g_GameEventMgr) {
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Update_Hero);
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Update_NewHero);
    }
}
