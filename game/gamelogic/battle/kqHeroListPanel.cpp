/*
 * Fills the editor's hero list and turns touches on its cards into changes of the lineup. A
 * listing fetches the heroes allowed for the lineup type, pairs them by index with a pool of
 * reusable cards and puts those cards into a new table view. A touch then runs through a card's
 * down, move and end handlers, which share a drag flag and the window's one figure, and a valid
 * drop replaces the slot's hero and saves the lineup. Cards keep no lineup of their own but ask
 * the window for it each time. The lineup type must be set before cards are filled, and the
 * panel's event handler must be unregistered before the panel goes.
 */
#include "game/gamelogic/battle/kqHeroListPanel.hpp"

#include <algorithm>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamelogic/battle/kqFormationKit.hpp"
#include "game/gamelogic/battle/kqFormationSlotPanel.hpp"
#include "game/gamelogic/battle/kqFormationTips.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "native/kqTableViewHelper.hpp"

using kqFormationKit::heroRecord;
using kqFormationKit::numberOf;
using kqFormationKit::touchPoint;
using kqNodeKit::child;
using kqNodeKit::setShown;
using Json = nlohmann::ordered_json;

namespace {

// heroIslimit returns the last three as its refusal, and onTouchEnd passes that number straight to
// the string table.
constexpr int kStrDead = 500159, kStrListFull = 500156, kStrMen = 400435, kStrWomen = 400436, kStrCountry = 400437;
constexpr float kMoveTestDelta = MOVE_TEST_DELTA;
constexpr float kBarSeconds = 0.1f;

// Without a loaded hero table the answer is ESex_None, so a lineup limited to men or women then
// lists no heroes.
int sexOf(int templateId) {
    return kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getSex(templateId) : ESex::ESex_None;
}

// The engine's grey drawing over every picture of a subtree.
void setTreeGray(engine::Node* node, bool gray) {
    // Only sprites and nine-slice pictures turn grey. Other nodes, labels among them, are passed
    // over, but their children are still visited.
    if (!node) return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setGray(gray);
    if (auto* slice = dynamic_cast<engine::Scale9Sprite*>(node)) slice->setGray(gray);
    for (const auto& c : node->getChildren()) setTreeGray(c.get(), gray);
}

// A bar filling from the left over its background.
engine::ProgressTimer* makeBar(engine::Node* background, const char* image) {
    if (!background) return nullptr;
    engine::RefPtr<engine::Sprite> picture = engine::Sprite::create(image);
    if (!picture) return nullptr;
    engine::RefPtr<engine::ProgressTimer> bar = engine::ProgressTimer::create(picture.get());
    if (!bar) return nullptr;
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(100);
    bar->setAnchorPoint(background->getAnchorPoint());
    bar->setPosition(background->getPosition());
    // The parent's child list keeps the bar alive after the local reference ends, so callers may
    // hold the returned raw pointer as long as the card's nodes stand. The background must already
    // have a parent.
    background->getParent()->addChild(bar.get(), background->getLocalZOrder() + 1);
    return bar.get();
}

// Each run starts again from 0, whatever the bar showed before, and an earlier run is stopped
// first so that two actions never drive one bar. A negative target becomes 0: -5 runs to 0, while
// 37.5 runs from 0 to 37.5 in a tenth of a second.
void runBar(engine::ProgressTimer* bar, double to) {
    if (!bar) return;
    bar->stopAllActions();
    bar->runAction(engine::ProgressFromTo::create(kBarSeconds, 0, static_cast<float>(std::max(0.0, to))).get());
}

}  // namespace

// ---- the card ----------------------------------------------------------------------------------

engine::RefPtr<kqHeroListCard> kqHeroListCard::create(engine::Node* node, engine::Node* listArea, kqFormationWnd* window) {
    // A null node, which the panel passes when the layout did not load, still gives a card. The
    // pool thus keeps one card for each hero index.
    auto card = engine::make<kqHeroListCard>();
    card->m_wnd = window;
    card->m_listArea = listArea;
    card->setContentSize({kWidth, kHeight});
    if (node) card->addChild(node);
    card->m_spriteSelect = child<engine::Sprite>(node, kTagSelect);
    card->m_btnTouch = child<engine::ControlButton>(node, kTagButton);
    card->m_detail = node ? node->getChildByTag(kTagDetail) : nullptr;
    card->m_frame = child<engine::Sprite>(card->m_detail, kTagFrame);
    card->m_head = child<engine::Sprite>(card->m_detail, kTagHead);
    if (card->m_head && MASK_NOMRML_TEX) card->m_head->setMaskTexture(MASK_NOMRML_TEX);
    card->m_level = child<engine::Label>(card->m_detail, kTagLevel);
    card->m_stars = card->m_detail ? card->m_detail->getChildByTag(kTagStars) : nullptr;
    card->m_spriteWorking = child<engine::Sprite>(node, kTagWorking);
    card->m_name = child<engine::Label>(node, kTagName);
    ui::setTTFStroke(card->m_level);
    ui::setTTFStroke(card->m_name);
    setShown(card->m_spriteSelect, false);
    engine::Node* hpBg = card->m_detail ? card->m_detail->getChildByTag(kTagHpBg) : nullptr;
    engine::Node* mpBg = card->m_detail ? card->m_detail->getChildByTag(kTagMpBg) : nullptr;
    // Bars are made only when the layout has both backgrounds. Otherwise both pointers stay null,
    // and runBar ignores a null bar.
    if (hpBg && mpBg) {
        card->m_hpBar = makeBar(hpBg, "image/formation/hp_2.png");
        card->m_mpBar = makeBar(mpBg, "image/formation/mp_2.png");
    }
    if (engine::ControlButton* b = card->m_btnTouch) {
        b->setZoomOnTouchDown(false);
        // The touch has to pass on to the list as well, or a finger that lands on a card could not
        // scroll it.
        b->setSwallowsTouches(false);
        b->setMoveThreshold(kMoveTestDelta);
        // The handlers hold a plain pointer on purpose: the card owns the button and the button
        // owns the handlers, so a counted reference here would be a cycle that keeps the card from
        // being freed.
        kqHeroListCard* self = card.get();
        kqFormationKit::on(b, engine::ControlEvent::TouchDown, [self] { self->onTouchDown(); });
        kqFormationKit::on(b, engine::ControlEvent::TouchMove, [self] { self->onTouchMove(); });
        kqFormationKit::on(b, engine::ControlEvent::TouchEnd, [self] { self->onTouchEnd(); });
    }
    return card;
}

// Gives 0 until the first refresh, since the hero is not an object yet; isWorking takes 0 as no
// hero.
int kqHeroListCard::templateId() const { return m_hero.is_object() ? kqRecord::intNumber(m_hero, "TemplateId", 0) : 0; }

void kqHeroListCard::refresh(const Json& h, kqTableViewHelper* builder, int type) {
    m_hero = h;
    m_builder = builder;
    m_editType = type;
    // Cards are reused for other heroes, so the fallen state of the last one must not carry over.
    m_dieHero = false;
    const rvHeroRecord* record = heroRecord(templateId());
    if (!record) return;
    const int quality = numberOf(record->quality);
    if (m_frame) m_frame->setTexture(kqColor::getHeroFrameTex(quality));
    if (m_head) {
        const std::string head = record->getIconPath();
        if (!head.empty()) m_head->setTexture(head);
    }
    if (m_level) m_level->setString(std::to_string(kqRecord::intNumber(m_hero, "Level", 0)));
    if (m_name) {
        m_name->setString(record->name);
        ui::fitLabelWidth(m_name, kWidth, kNameFontSize, kNameFontSize - 4);
    }
    // Has to come before the block below, which picks the stars to centre by whether they are
    // visible.
    RefreshHeroStarLevel(m_stars, &m_hero);
    if (m_stars) {
        std::vector<engine::Node*> stars;
        for (int i = 1; i <= 5; ++i)
            if (engine::Node* s = m_stars->getChildByTag(i); s && s->isVisible()) stars.push_back(s);
        if (engine::Node* middle = m_stars->getChildByTag(3)) kqUIEffect::centerStar(stars, middle->getPosition().x);
    }
    // Only the expedition carries HP and MP over. The pair holds HP first, MP second; a hero
    // without an entry is shown with full HP and no MP, as 100 and 0.
    if (type == FormationType_Yuanzheng) {
        const kqYuanZhengHandler* expedition = g_Self ? g_Self->kYuanZhengHandler.get() : nullptr;
        if (std::optional<std::pair<double, double>> state =
                expedition ? expedition->getHeroHpMpData(templateId()) : std::nullopt) {
            runBar(m_hpBar, state->first);
            runBar(m_mpBar, state->second);
            // Fallen means HP of exactly 0; a hero with 0.5 left can still fight. A fallen hero
            // still in the lineup is taken out right here, so merely listing the heroes can change
            // and store the lineup.
            if (state->first == 0) {
                m_dieHero = true;
                kqBaseFormation* lineup = m_wnd ? m_wnd->getCurFormation() : nullptr;
                if (lineup && lineup->isWorking(templateId())) {
                    lineup->removeHero(templateId());
                    // Kept on the device too: the stored and the shown lineup stay one.
                    lineup->save();
                }
            }
        } else {
            runBar(m_hpBar, 100);
            runBar(m_mpBar, 0);
        }
    }
    setContentSize({kWidth, kHeight});
    // Runs after a fallen hero was removed, so that the mark is read from the updated lineup.
    refreshWorkingFlag();
    // Called for living heroes too: passing false takes the grey off a card that last showed a
    // fallen one.
    setTreeGray(this, m_dieHero);
}

// The lineup is looked up on every call, so a reused card follows whichever type the window is
// editing.
bool kqHeroListCard::isWorking() const {
    const kqBaseFormation* lineup = m_wnd ? m_wnd->getCurFormation() : nullptr;
    return templateId() > 0 && lineup && lineup->isWorking(templateId());
}

void kqHeroListCard::refreshWorkingFlag() { setShown(m_spriteWorking, isWorking()); }

// targetSlot counts from 1, and 0 stands for no slot. A hero without a record is refused under
// either gender limit.
std::optional<int> kqHeroListCard::heroIslimit(int targetSlot) const {
    const kqBaseFormation* lineup = m_wnd ? m_wnd->getCurFormation() : nullptr;
    if (!lineup || !lineup->E_Formation_Limite) return std::nullopt;
    const rvHeroRecord* record = heroRecord(templateId());
    switch (*lineup->E_Formation_Limite) {
    case E_Formation_Limite::E_MAN:
        if (!record || numberOf(record->gender) != ESex::ESex_Male) return kStrMen;
        return std::nullopt;
    case E_Formation_Limite::E_WOMAN:
        if (!record || numberOf(record->gender) != ESex::ESex_Female) return kStrWomen;
        return std::nullopt;
    case E_Formation_Limite::E_SAME_COUNTRY: {
        const int fighters = lineup->getWorkingHeroCount();
        // An empty lineup takes a hero of any country, who then sets the country for those that
        // follow.
        if (fighters == 0) return std::nullopt;
        const std::optional<int> first = lineup->getFirstHeroId();
        // A lone fighter may be swapped for a hero of another country, as nobody is left to
        // disagree with. With the only hero in slot 4, a drop on slot 4 finds him in slots[3] and
        // passes; a drop on slot 5 goes on to the country test.
        if (fighters == 1 && targetSlot >= 1 && first && lineup->slots[targetSlot - 1] == *first) return std::nullopt;
        const rvHeroRecord* firstRecord = first ? heroRecord(*first) : nullptr;
        const int country = record ? numberOf(record->country) : 0;
        if (!firstRecord || numberOf(firstRecord->country) != country) return kStrCountry;
        return std::nullopt;
    }
    default:
        // Dragging does not test the attack type: only the auto formation applies it.
        return std::nullopt;
    }
}

// A fallen hero brings up the message, yet the tip still opens. The stored point is the origin
// from which onTouchMove measures the drag distance.
void kqHeroListCard::onTouchDown() {
    if (m_dieHero) showToast(getStringTable(kStrDead));
    m_animationDraging = false;
    m_lastDownTouch = touchPoint();
    if (m_wnd && m_wnd->heroTip()) m_wnd->heroTip()->show(templateId());
}

void kqHeroListCard::onTouchMove() {
    if (!m_wnd) return;
    m_lastMoveTouch = touchPoint();
    if (m_animationDraging && m_wnd->heroTip()) m_wnd->heroTip()->hide();
    // Heroes already in the lineup and fallen ones are never lifted from the list; their touches
    // can only scroll it or show the tip.
    if (isWorking() || m_dieHero) return;
    kqUIAnimation* figure = m_wnd->editingAnimation();
    const float dx = m_lastMoveTouch.x - m_lastDownTouch.x, dy = m_lastMoveTouch.y - m_lastDownTouch.y;
    // Both conditions are needed: the finger must have left the list area and be more than 10
    // points from where it went down. An offset of 6 and 8 gives 36 + 64 = 100 and does not lift
    // the hero yet; 6 and 9 gives 117 and does.
    if (!m_animationDraging && !kqUtil::PointInCtrl(m_listArea, m_lastMoveTouch.x, m_lastMoveTouch.y) &&
        dx * dx + dy * dy > kDragSquared) {
        figure->refresh(templateId());
        figure->setAnimation(ANIMATION_SEQUENCE_PICKUP, true);
        figure->setVisible(true);
        m_animationDraging = true;
        if (m_wnd->heroTip()) m_wnd->heroTip()->hide();
        // The list stands still while the figure follows the finger; onTouchEnd lets it move
        // again.
        if (m_builder) m_builder->setCanMove(false);
    }
    if (!m_animationDraging) return;
    figure->setPosition(m_wnd->layerAnimation()->convertToNodeSpace(m_lastMoveTouch));
    // Every move first puts out each slot's highlight and then lights the unlocked slot under the
    // finger. The last one lit is remembered so that a refused drop can put it out.
    for (const auto& [index, slot] : m_wnd->panelFormationSlots()->slots()) {
        setShown(slot->spriteFormatinTip(), false);
        if (!slot->isLock() && kqUtil::PointInCtrl(slot, m_lastMoveTouch.x, m_lastMoveTouch.y)) {
            setShown(slot->spriteFormatinTip(), true);
            m_spriteFormatinTip = slot->spriteFormatinTip();
        }
    }
}

void kqHeroListCard::onTouchEnd() {
    if (!m_wnd) return;
    // Keeps the window alive until this handler ends, since the lineup change below sets off
    // further work in it.
    engine::RefPtr<kqFormationWnd> hold(m_wnd);
    const engine::Vec2 at = touchPoint();
    if (m_wnd->heroTip()) m_wnd->heroTip()->hide();
    setShown(m_wnd->editingAnimation(), false);
    const bool wasDragging = m_animationDraging;
    m_animationDraging = false;
    // Done ahead of all the early returns, so that a refused or missed drop cannot leave the list
    // frozen.
    if (m_builder) m_builder->setCanMove(true);
    setShown(m_spriteSelect, false);
    (void)wasDragging;
    if (m_dieHero) return;
    kqFormationSlot* target = nullptr;
    for (const auto& [index, slot] : m_wnd->panelFormationSlots()->slots())
        if (!slot->isLock() && kqUtil::PointInCtrl(slot, at.x, at.y)) {
            target = slot;
            break;
        }
    // The limit is tested even with no slot under the finger, as slot 0, but a refusal counts only
    // when there is a slot.
    if (std::optional<int> refused = heroIslimit(target ? target->slotIndex() : 0); refused && target) {
        showToast(getStringTable(*refused));
        setShown(m_spriteFormatinTip, false);
        return;
    }
    if (isWorking() || !target) return;
    kqBaseFormation* lineup = m_wnd->getCurFormation();
    if (!lineup) return;
    // Only an empty grid slot adds a fighter, so only that case meets the maximum. In a full
    // lineup a drop on an occupied slot still swaps heroes, and partner slots are not held to this
    // count.
    if (target->isEmpty() && !target->isPartSlot() && lineup->getWorkingHeroCount() >= kqBaseFormation::kFormationHeroes) {
        showToast(getStringTable(kStrListFull));
        setShown(m_spriteFormatinTip, false);
        return;
    }
    setShown(target->spriteFormatinTip(), false);
    // Reached only by a living hero who is not in the lineup yet, over an unlocked slot that the
    // limit accepts. Saving follows at once, so the stored lineup matches the one shown.
    lineup->replace(target->slotIndex(), templateId());
    lineup->save();
}

// ---- the panel ---------------------------------------------------------------------------------

kqHeroListPanel::kqHeroListPanel(engine::Node* node, engine::ControlButton* closeButton, kqFormationWnd* window,
                                 engine::Node* maskUp, engine::Node* maskDown)
    : layerContent(node), m_wnd(window), m_btnClose(closeButton), m_maskUp(maskUp), m_maskDown(maskDown) {
    // Either mask may be null. The others pulse without end, one second up to full opacity and 0.7
    // seconds down to 20.
    for (engine::Node* mask : {m_maskUp, m_maskDown}) {
        if (!mask) continue;
        mask->runAction(engine::RepeatForever::create(engine::Sequence::create(
                                                          {engine::FadeTo::create(1.0f, 255), engine::FadeTo::create(0.7f, 20)}))
                            .get());
    }
    // The callback captures this panel, so the registration must not outlive it; the destructor
    // therefore calls free().
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { refreshYuanZhengInfo(); }, kqGameEvent::Evetn_YuanZhengFightInfo_Ack);
}

kqHeroListPanel::~kqHeroListPanel() { free(); }

// Ends only the event registration; the cards and the table view stay until the panel itself is
// destroyed.
void kqHeroListPanel::free() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Evetn_YuanZhengFightInfo_Ack);
}

void kqHeroListPanel::refresh(int type) {
    // Expedition cards come from a different layout, so the pool is thrown away when the type
    // changes to or from the expedition. A change between two other types keeps the cards.
    if (editType && *editType != type && (*editType == FormationType_Yuanzheng || type == FormationType_Yuanzheng)) {
        // m_listed still points at these cards after the pool is emptied. It is cleared in
        // refreshHeroCardList, which has to follow before anyone walks that list.
        for (auto& card : m_items) card->removeFromParentAndCleanup(true);
        m_items.clear();
    }
    editType = type;
    if (type == FormationType_Yuanzheng) {
        refreshHeroCardList(std::nullopt, true);
        return;
    }
    std::optional<std::vector<int>> excluded = m_wnd->excludedHeroes(type);
    refreshHeroCardList(excluded, false);
}

void kqHeroListPanel::refreshHeroCardList(const std::optional<std::vector<int>>& excluded, bool expedition) {
    // The cards leave the old table view before it is destroyed, and without cleanup, because they
    // are used again. Left inside, they would be cleaned up along with the view.
    for (auto& card : m_items) card->removeFromParentAndCleanup(false);
    if (m_builder && m_builder->getTableView()) m_builder->getTableView()->removeFromParentAndCleanup(true);
    m_listed.clear();
    std::vector<Json> heroes;
    if (g_Self && g_Self->kHeroHandler)
        heroes = excluded ? g_Self->kHeroHandler->getSortedHerosByTypeAndLimit(EHeroType::EHeroType_All, *excluded)
                          : g_Self->kHeroHandler->getSortedHerosByType(EHeroType::EHeroType_All, true);
    // Each listing gets a new helper, so touch priority and masks have to be set on it again
    // below. The cards receive only a plain pointer to it, while the panel holds the reference.
    m_builder = kqTableViewHelper::create();
    const engine::Size size = layerContent ? layerContent->getContentSize() : engine::Size{1000, kqHeroListCard::kHeight};
    engine::ScrollView* view = m_builder->createTableView(size, size, 0);
    if (view && layerContent) {
        view->setPosition({0, 0});
        layerContent->addChild(view);
    }
    // This second helper serves only to read card layouts; the list itself belongs to m_builder.
    engine::RefPtr<kqTableViewHelper> cards = kqTableViewHelper::create();
    const bool loaded = cards->loadLayoutFile(expedition ? kqHeroListCard::kExpeditionLayout : kqHeroListCard::kLayout);
    // The pool only grows here. With 12 cards and 15 heroes three more are made; with 10 heroes
    // the last two cards stay detached and unlisted.
    while (m_items.size() < heroes.size()) {
        engine::RefPtr<engine::Node> copy = loaded ? cards->readLayoutNode() : nullptr;
        m_items.push_back(kqHeroListCard::create(copy.get(), layerContent, m_wnd));
    }
    const kqBaseFormation* lineup = m_wnd->getCurFormation();
    // The lineup's limit, 0 for none.
    const int limit = lineup && lineup->E_Formation_Limite ? *lineup->E_Formation_Limite : 0;
    for (size_t i = 0; i < heroes.size(); ++i) {
        const int id = kqRecord::intNumber(heroes[i], "TemplateId", 0);
        // A hero skipped here leaves the pool card of the same index unused. The country limit is
        // not applied in the list, since it depends on who already fights, and is tested at the
        // drop instead.
        if (!expedition && limit == E_Formation_Limite::E_MAN && sexOf(id) != ESex::ESex_Male) continue;
        if (!expedition && limit == E_Formation_Limite::E_WOMAN && sexOf(id) != ESex::ESex_Female) continue;
        kqHeroListCard* card = m_items[i].get();
        // editType is read without a check, so it must hold a value by now: refresh() sets it
        // first, and refreshYuanZhengInfo() goes on only when it is the expedition.
        card->refresh(heroes[i], m_builder.get(), *editType);
        m_builder->addCell(card);
        m_listed.push_back(card);
    }
    m_builder->refreshTabelView();
    if (m_btnClose) {
        // The list takes the close button's priority and the cards a value two lower: with the
        // button at -10, the list gets -10 and the cards -12.
        const int priority = m_btnClose->getTouchPriority();
        m_builder->setTouchPriority(priority);
        // The cards hear a move before the list does, and go on hearing it while the list
        // scrolls: a move inside the list scrolls it, and once the same touch leaves the list,
        // however slowly, it lifts the hero and stops the list.
        for (kqHeroListCard* card : m_listed)
            if (card->btnTouch()) card->btnTouch()->setTouchPriority(priority - 2);
    }
    if (engine::ScrollView* view = m_builder->getTableView()) view->setSharesDrags(true);
    m_builder->setMaskPanel(m_maskUp, m_maskDown, nullptr, nullptr);
}

void kqHeroListPanel::refreshWorkingFlag() {
    // Walks the cards on show, not the whole pool, whose spare cards may still hold heroes of an
    // earlier listing.
    for (kqHeroListCard* card : m_listed) card->refreshWorkingFlag();
}

void kqHeroListPanel::refreshYuanZhengInfo() {
    // The event can arrive while another type is edited or before the first refresh, when editType
    // is empty and equals nothing. In both cases the list is left alone.
    if (editType == FormationType_Yuanzheng) refreshHeroCardList(std::nullopt, true);
}
