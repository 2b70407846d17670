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
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::setShown;

namespace {

int numberOf(const std::optional<double>& v) { return v ? static_cast<int>(*v) : 0; }

const rvHeroRecord* heroRecord(int templateId) {
    return kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
}
kqHeroHandler* heroes() { return g_Self ? g_Self->kHeroHandler.get() : nullptr; }
kqFragHandler* frags() { return g_Self ? g_Self->kFragHandler.get() : nullptr; }

double needOf(int templateId) {
    const kqFragHandler* f = frags();
    return f ? f->getHeroComposeNeeds(templateId).needFrag : 0;
}

void setTreeGray(engine::Node* node, bool gray) {
    if (!node) return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setGray(gray);
    for (const auto& c : node->getChildren()) setTreeGray(c.get(), gray);
}

void padToRow(std::vector<kqHeroDesc>& list) {
    while (list.size() % 3 != 0) {
        kqHeroDesc empty;
        empty.isEmpty = true;
        list.push_back(empty);
    }
}

// The glow of a card's tip: to full over 1 s, back to 100 over 1 s, for ever.
void blink(engine::Node* node) {
    node->stopAllActions();
    node->setOpacity(100);
    node->runAction(engine::RepeatForever::create(
                        engine::Sequence::create({engine::FadeTo::create(1, 255), engine::FadeTo::create(1, 100)}))
                        .get());
}

}  // namespace

std::vector<kqHeroDesc> buildHeroDescList(const std::vector<Json>& fragList, const std::vector<Json>& owned,
                                          const std::function<double(int)>& need, int* separatorRow) {
    std::vector<kqHeroDesc> list;
    auto fragDesc = [](const Json& entry) {
        kqHeroDesc desc;
        desc.isFrag = true;
        desc.heroTemplateId = entry.value("TemplateId", -1);
        desc.fragCount = entry.value("Count", 0.0);
        return desc;
    };
    auto recruits = [&](const Json& entry) { return entry.value("Count", 0.0) >= need(entry.value("TemplateId", -1)); };
    for (const Json& entry : fragList)
        if (recruits(entry)) list.push_back(fragDesc(entry));
    for (const Json& hero : owned) {
        kqHeroDesc desc;
        desc.heroTemplateId = hero.value("TemplateId", -1);
        desc.heroLevel = hero.value("Level", 0);
        list.push_back(desc);
    }
    padToRow(list);
    if (separatorRow) *separatorRow = static_cast<int>(list.size() / 3) + 1;
    kqHeroDesc bar;
    bar.isSpeartor = true;
    list.push_back(bar);
    kqHeroDesc companion;
    companion.isSpeartor2 = true;
    list.push_back(companion);
    list.push_back(companion);
    for (const Json& entry : fragList)
        if (!recruits(entry)) list.push_back(fragDesc(entry));
    padToRow(list);
    return list;
}

bool heroListLoadRule(int& loaded, int rows, bool rebuild) {
    const int before = loaded;
    if (rebuild && loaded > 0) {
        loaded = std::min(loaded, rows);
    } else if (loaded < rows) {
        loaded = std::min(loaded + kqHeroList::kRowsPerLoad, rows);
    } else {
        loaded = rows;
    }
    return loaded != before;
}

double heroFragBarPercent(double count, double need) {
    return need > 0 ? std::min(std::ceil(100 * count / need), 100.0) : 0;
}

// ---- the card ------------------------------------------------------------------------------

engine::RefPtr<kqHeroCard> kqHeroCard::create(engine::Node* layoutNode) {
    auto card = engine::make<kqHeroCard>();
    card->setContentSize({HeroCard_Width, HeroCard_Height});
    if (!layoutNode) return card;
    card->addChild(layoutNode);
    engine::Node* content = layoutNode->getChildByTag(kTagContent);
    card->layerContent = content;
    card->layerSeparator = layoutNode->getChildByTag(kTagSeparator);
    card->background = child<engine::Sprite>(content, kTagBackground);
    card->frame = child<engine::Sprite>(content, kTagFrame);
    card->head = child<engine::Sprite>(card->frame, kTagHead);
    if (card->head && MASK_NOMRML_TEX) card->head->setMaskTexture(MASK_NOMRML_TEX);
    card->level = child<engine::Label>(card->frame, kTagLevel);
    card->stars = card->frame ? card->frame->getChildByTag(kTagStars) : nullptr;
    card->name = child<engine::Label>(content, kTagName);
    card->heroKind = child<engine::Sprite>(content, kTagHeroKind);
    card->attackKind = child<engine::Sprite>(content, kTagAttackKind);
    card->fightPlate = content ? content->getChildByTag(kTagFightPlate) : nullptr;
    if (engine::Node* place = card->fightPlate ? card->fightPlate->getChildByTag(kTagFight) : nullptr) {
        if (auto number = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+')) {
            number->setAnchorPoint(place->getAnchorPoint());
            number->setPosition(place->getPosition());
            number->setScale(0.5f);
            card->fightPlate->addChild(number.get());
            card->fight = number.get();
        }
        place->setVisible(false);
    }
    card->fragIcon = content ? content->getChildByTag(kTagFrag) : nullptr;
    if (engine::Node* place = card->fragIcon ? card->fragIcon->getChildByTag(kTagBar) : nullptr) {
        if (auto picture = engine::Sprite::create("image/herodetail/exp_pre.png")) {
            if (auto bar = engine::ProgressTimer::create(picture.get())) {
                bar->setMidpoint({0, 0.5f});
                bar->setBarChangeRate({1, 0});
                bar->setAnchorPoint(place->getAnchorPoint());
                bar->setPosition(place->getPosition());
                card->fragIcon->addChild(bar.get(), place->getLocalZOrder());
                card->fragBar = bar.get();
            }
        }
        place->setVisible(false);
    }
    card->fragCount = child<engine::Label>(card->fragIcon, kTagCount);
    card->tip = child<engine::Sprite>(content, kTagTip);
    if (engine::Node* place = content ? content->getChildByTag(kTagDot) : nullptr) {
        if (auto dot = engine::Sprite::create(NOTIFY_TAG_PATH)) {
            dot->setPosition(place->getPosition());
            content->addChild(dot.get(), 5);
            kqUIEffect::createNotifyTagScaleAction(dot.get());
            card->redDot = dot.get();
        }
        place->setVisible(false);
    }
    ui::setTTFStroke(card->level);
    ui::setTTFStroke(card->name);
    ui::setTTFStroke(card->fragCount);
    card->button = child<engine::ControlButton>(content, kTagButton);
    if (engine::ControlButton* b = card->button) {
        // The list scrolls under the cards: touches go on to it, and a drag is no tap.
        b->setSwallowsTouches(false);
        b->setZoomOnTouchDown(false);
        b->setMoveThreshold(MOVE_TEST_DELTA);
        kqHeroCard* self = card.get();
        b->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                      [self](engine::Control*, engine::ControlEvent) {
                          if (self->layerContent) self->layerContent->setScale(1.05f);
                      });
        b->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd),
                      [self](engine::Control*, engine::ControlEvent) {
                          if (self->layerContent) self->layerContent->setScale(1);
                      });
        kqNodeKit::onClick(b, [self] {
            engine::RefPtr<kqHeroCard> hold(self);
            self->onTouch();
        });
    }
    return card;
}

void kqHeroCard::refresh(const kqHeroDesc& desc) {
    if (desc.isSpeartor || desc.isSpeartor2) {
        heroDesc = desc;
        setShown(layerContent, false);
        setShown(layerSeparator, true);
        setContentSize({HeroCard_Line_Width, HeroCard_Line_Height});
        setVisible(desc.isSpeartor);
        return;
    }
    if (desc.isEmpty) {
        heroDesc = desc;
        setVisible(false);
        return;
    }
    const rvHeroRecord* record = heroRecord(desc.heroTemplateId);
    if (!record) {
        echo("error hero template id: " + std::to_string(desc.heroTemplateId));
        return;
    }
    heroDesc = desc;
    setVisible(true);
    setContentSize({HeroCard_Width, HeroCard_Height});
    setShown(layerContent, true);
    setShown(layerSeparator, false);
    const kqHeroHandler* handler = heroes();
    const kqFragHandler* fragHandler = frags();
    const Json* hero = desc.isFrag || !handler ? nullptr : handler->getHeroByTemplateId(desc.heroTemplateId);
    const int quality = numberOf(record->quality);

    if (background) background->setTexture("image/shared/bg_card_" + std::to_string(quality) + ".png");
    if (frame) frame->setTexture(kqColor::getHeroFrameTex(quality));
    if (head) {
        const std::string icon = record->getIconPath();
        if (!icon.empty()) head->setTexture(icon);
    }
    if (handler && heroKind) handler->refreshSpriteTexByHeroType(heroKind, desc.heroTemplateId);
    if (attackKind)
        attackKind->setTexture(numberOf(record->attackType) == E_AttackType::E_PhysicAttack ? "image/hero/attackPhysic.png"
                                                                                             : "image/hero/attackMagic.png");
    if (name) {
        name->setString(record->name);
        name->setColor(kqColor::getHeroColor(quality).first);
    }

    bool gray = false;
    if (hero) {
        kqNodeKit::setText(level, std::to_string(hero->value("Level", 0)));
        setShown(level, true);
        RefreshHeroStarLevel(stars, hero);
        setShown(fightPlate, true);
        if (fight) fight->setString(std::to_string(static_cast<long long>(hero->value("FightValue", 0.0))));
        setShown(fragIcon, false);
    } else {
        setShown(level, false);
        setShown(fightPlate, false);
        setShown(fragIcon, true);
        const double count = fragHandler ? fragHandler->getHeroFragCount(desc.heroTemplateId) : 0;
        const double need = needOf(desc.heroTemplateId);
        heroDesc.fragCount = count;
        heroDesc.fragNeedCount = need;
        kqNodeKit::setText(fragCount, std::to_string(static_cast<long long>(count)) + "/" +
                                          std::to_string(static_cast<long long>(need)));
        if (fragBar) fragBar->setPercentage(static_cast<float>(heroFragBarPercent(count, need)));
        RefreshHeroStar(stars, numberOf(record->startNum));
        gray = count < need;
    }
    setTreeGray(background, gray);
    setTreeGray(head, gray);
    if (stars) {
        std::vector<engine::Node*> shown;
        for (int i = 1; i <= 5; ++i)
            if (engine::Node* s = stars->getChildByTag(i); s && s->isVisible()) shown.push_back(s);
        if (engine::Node* middle = stars->getChildByTag(3)) kqUIEffect::centerStar(shown, middle->getPosition().x);
    }

    bool dot = false;
    if (hero && handler) {
        dot = handler->heroHasItemCanEquip(hero).value_or(false) || handler->getHeroCanskillUp(hero) ||
              handler->heroEquipCanUpgrade(hero);
        for (int slot = EEquipType::EEquipType_Weapon; !dot && slot <= EEquipType::EEquipType_Magic; ++slot)
            dot = handler->hasBestEquipCanChange(hero, slot).value_or(false);
        dot = dot || handler->hasGemsOrGemshole(hero);
    }
    if (tip) tip->stopAllActions();
    if (hero) {
        if (fragHandler && fragHandler->getHeroCanStarUp(desc.heroTemplateId)) {
            if (tip) tip->setTexture("image/hero/tip_canStar.png");
            setShown(tip, true);
            if (tip) tip->setOpacity(255);
            dot = false;
        } else {
            setShown(tip, false);
        }
    } else if (heroDesc.fragCount >= heroDesc.fragNeedCount) {
        if (tip) {
            tip->setTexture("image/hero/tip_recruit.png");
            tip->setVisible(true);
            blink(tip);
        }
    } else {
        setShown(tip, false);
    }
    setShown(redDot, dot);
}

void kqHeroCard::onTouch() {
    if (heroDesc.heroTemplateId < 0 || heroDesc.isEmpty || heroDesc.isSpeartor || heroDesc.isSpeartor2) return;
    const int id = heroDesc.heroTemplateId;
    kqWndStack* stack = kqWndStack::running();
    if (!stack) return;
    engine::RefPtr<engine::Ref> hold(&stack->stackHolder());
    if (!heroDesc.isFrag) {
        kqBaseWnd* roster = stack->getWnd(kqWnd::Hero);
        kqBaseWnd* detail = kqWnd::showHeroDetail(*stack, id);
        if (detail && roster && detail != roster) {
            detail->setPrevWnd(roster);
            roster->setVisibleWithBackGround(false);
        }
    } else if (heroDesc.fragCount >= heroDesc.fragNeedCount) {
        kqWnd::showFragHeroCompose(*stack, id);
    } else {
        kqWnd::showHeroGetWay(*stack, id);
    }
}

// ---- one tab's list ------------------------------------------------------------------------

kqHeroList::kqHeroList(engine::Node* layer, int type, engine::ControlButton* priorityButton)
    : heroType(type), layerContent(layer), m_priorityButton(priorityButton) {
    scrollNode = layer ? layer->getChildByTag(kTagScroll) : nullptr;
}

kqHeroList::~kqHeroList() {
    if (tableViewHelper) tableViewHelper->clear();
}

std::vector<kqHeroDesc> kqHeroList::getHeroDescList() {
    const kqFragHandler* f = frags();
    const kqHeroHandler* h = heroes();
    return buildHeroDescList(f ? f->getSortedHeroFragsByType(heroType) : std::vector<Json>{},
                             h ? h->getSortedHerosByType(heroType) : std::vector<Json>{}, needOf, &lineSperatorIndex);
}

bool kqHeroList::refreshLoadItems(bool rebuild) { return heroListLoadRule(haveLoadTaskNum, rowCount(), rebuild); }

void kqHeroList::makeRows(int upTo) {
    while (static_cast<int>(lines.size()) < upTo) {
        auto row = engine::make<engine::Node>();
        row->setContentSize({kRowWidth, kqHeroCard::HeroCard_Height});
        for (int k = 0; k < 3; ++k) {
            engine::RefPtr<engine::Node> node = engine::LayoutReader::create()->readNodeGraphFromFile(kqHeroCard::kLayout);
            auto card = kqHeroCard::create(node.get());
            card->setPosition({kqHeroCard::HeroCard_Width * k, 0});
            row->addChild(card.get());
            items.push_back(card);
        }
        lines.push_back(row);
    }
}

void kqHeroList::addRows(int from, int to) {
    for (int row = from; row < to && row < static_cast<int>(lines.size()); ++row) {
        const float height = row + 1 == lineSperatorIndex ? kqHeroCard::HeroCard_Line_Height : kqHeroCard::HeroCard_Height;
        lines[row]->setContentSize({kRowWidth, height});
        tableViewHelper->addCell(lines[row].get());
    }
}

void kqHeroList::drawCards(int from, int to) {
    for (int k = from; k < to && k < static_cast<int>(items.size()); ++k) {
        if (k < static_cast<int>(heroDescList.size())) {
            items[k]->setVisible(true);
            items[k]->refresh(heroDescList[k]);
        } else {
            items[k]->setVisible(false);
        }
    }
}

void kqHeroList::refresh() {
    for (auto& line : lines)
        if (line->getParent()) line->removeFromParentAndCleanup(false);
    if (tableView) {
        if (tableViewHelper) tableViewHelper->clear();
        tableView->removeFromParentAndCleanup(true);
        tableView = nullptr;
    }
    if (!layerContent) return;
    heroDescList = getHeroDescList();
    refreshLoadItems(true);
    const engine::Size area = layerContent->getContentSize();
    tableViewHelper = kqTableViewHelper::create();
    tableView = tableViewHelper->createTableView(area, area, 1, layerContent);
    tableView->setPosition({0, 0});
    layerContent->addChild(tableView);
    makeRows(haveLoadTaskNum);
    addRows(0, haveLoadTaskNum);
    tableViewHelper->setMaskPanel(nullptr, nullptr, layerContent->getChildByTag(kTagShadeTop),
                                  layerContent->getChildByTag(kTagShadeBottom));
    for (auto& card : items) card->setVisible(false);
    drawCards(0, haveLoadTaskNum * 3);
    tableViewHelper->refreshTabelView();
    if (m_priorityButton) tableViewHelper->setTouchPriority(m_priorityButton->getTouchPriority());
    scrollBar = ui::createScrollBarView(tableView, scrollNode, kScrollTrack, [this] { loadViewItems(); });
}

void kqHeroList::loadViewItems() {
    const int before = haveLoadTaskNum;
    if (!refreshLoadItems(false) || !tableViewHelper) return;
    makeRows(haveLoadTaskNum);
    addRows(before, haveLoadTaskNum);
    for (int k = before * 3; k < static_cast<int>(items.size()); ++k) items[k]->setVisible(false);
    drawCards(before * 3, haveLoadTaskNum * 3);
    tableViewHelper->refreshTabelView();
    if (m_priorityButton) tableViewHelper->setTouchPriority(m_priorityButton->getTouchPriority());
    if (scrollBar) scrollBar->refreshViewOffset();
}

void kqHeroList::frame() {
    if (scrollBar) scrollBar->update();
}

// ---- the roster ----------------------------------------------------------------------------

engine::RefPtr<kqHeroWnd> kqHeroWnd::create() {
    auto wnd = engine::make<kqHeroWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

kqHeroWnd::~kqHeroWnd() { kqGameEventMgr::unregisterAllEvents(this); }

kqHeroList* kqHeroWnd::list(int tab) const { return tab >= 1 && tab <= 4 ? module[tab - 1].get() : nullptr; }

bool kqHeroWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    btnClose = child<engine::ControlButton>(root, kTagClose);
    kqNodeKit::onClick(btnClose, [this] {
        engine::RefPtr<kqHeroWnd> hold(this);
        hide();
    });
    static constexpr int kTypes[] = {EHeroType::EHeroType_All, EHeroType::EHeroType_Intelligence,
                                     EHeroType::EHeroType_Force, EHeroType::EHeroType_Tili};
    std::vector<engine::ControlButton*> buttons;
    std::vector<engine::Node*> layers;
    for (int tab = EHeroTab::All; tab <= EHeroTab::Magic; ++tab) {
        auto* button = child<engine::ControlButton>(root, kTagTabButton + tab - 1);
        if (button) button->setZoomOnTouchDown(true);
        engine::Node* layer = root->getChildByTag(kTagTabLayer + tab - 1);
        buttons.push_back(button);
        layers.push_back(layer);
        module[tab - 1] = std::make_unique<kqHeroList>(layer, kTypes[tab - 1], btnClose);
    }
    initTab(buttons, layers);
    moneyPanel = createMoneyPanel({EResIconType::Food, EResIconType::Gold, EResIconType::Diamond}, [this] {
        engine::RefPtr<kqHeroWnd> hold(this);
        hide();
    });
    if (moneyPanel && moneyPanel->node()) addChild(moneyPanel->node().get(), 5);
    useBackground(false, false);
    setShowCallback([this] { doShow(); });
    setVisibleStateCallback([this] { doSelectTab(); });
    if (g_GameEventMgr) {
        g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_Update_Hero);
        g_GameEventMgr->registerEvent(this, [this] { refreshNew(); }, kqGameEvent::Event_Update_NewHero);
    }
    return true;
}

void kqHeroWnd::doShow() {
    refreshTag[EHeroTab::All - 1] = true;
    selectTab(EHeroTab::All);
}

void kqHeroWnd::refresh() {
    if (!isShow() || !visibleState()) {
        refreshTag.fill(true);
        return;
    }
    if (kqHeroList* l = list(m_currTab)) {
        l->refresh();
        refreshTag[m_currTab - 1] = false;
    }
}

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
    refreshTag.fill(true);
    refresh();
}

void kqHeroWnd::doSelectTab() {
    const int tab = m_currTab;
    kqHeroList* l = list(tab);
    if (!l || !refreshTag[tab - 1]) return;
    l->refresh();
    refreshTag[tab - 1] = false;
}

void kqHeroWnd::onFrameUpdate(double) {
    if (kqHeroList* l = list(m_currTab)) l->frame();
}

bool kqHeroWnd::isAllHeroPanelShow() const { return m_currTab == EHeroTab::All; }

void kqHeroWnd::doDestroy() {
    if (moneyPanel) {
        moneyPanel->free();
        if (moneyPanel->node()) moneyPanel->node()->removeFromParent();
        moneyPanel = nullptr;
    }
    if (g_GameEventMgr) {
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Update_Hero);
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Update_NewHero);
    }
}
