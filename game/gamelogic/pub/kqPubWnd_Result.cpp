/*
 * Shows what a tavern draw brought and offers the same draw again. show() takes the handler's last
 * answer and picks the one-card or the ten-card layer; a card is then filled by refreshAwardNode,
 * waits for a hero reveal if it has one, and flies to its place, after which the next card or the
 * bottom buttons follow. These steps finish later through callbacks, so m_run numbers the showings
 * and a callback from an older one does nothing. Prices and free-draw texts are not worked out
 * here: refreshDetail copies them from the parent's panels on each frame update.
 */
#include "game/gamelogic/pub/kqPubWnd_Result.hpp"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqNetMsgShop.hpp"
#include "game/gamecore/shop/kqPubHandler.hpp"
#include "game/gamelogic/pub/kqPubKit.hpp"
#include "game/gamelogic/pub/kqPubWnd.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "protocol/ERequestTypes.hpp"

using namespace kqNodeKit;
using namespace kqPubKit;
using Json = nlohmann::ordered_json;

namespace {

// The ids with Measure in their names give the text that is measured for the hint's width; the
// tagged hint itself is put together from the other pieces.
constexpr int kStrCommonTen = 400342, kStrCommonFirst = 400343, kStrCommonFirstHero = 400344, kStrAdvanceTen = 400345,
              kStrNextPurpleMeasure = 400346, kStrNextPurple = 400347, kStrPurple = 400348, kStrStill = 400349,
              kStrStillMeasure = 400350, kStrDrawsTo = 400351, kStrFirstMeasure = 400352, kStrFirst = 400353;
constexpr const char* kCardSound = "sound/ui_xingji.mp3";
// Colour tags for the rich hint label; each opened colour has to be ended with kClose before plain
// text follows.
constexpr const char* kBlue = "[color=0x64A0FF]", *kPink = "[color=0xFF50C8]", *kGreen = "[color=0x00FF00]",
                      *kClose = "[/color]";



// Copies the text, and the colour only on request, so a label can keep the colour of its own
// layout. If either label is missing nothing changes.
void copyLabel(engine::Label* to, const engine::Label* from, bool colour) {
    if (!to || !from) return;
    to->setString(from->getString());
    if (colour) to->setColor(from->getColor());
}

void copyShown(engine::Node* to, const engine::Node* from) {
    if (to && from) to->setVisible(from->isVisible());
}

}  // namespace

engine::RefPtr<kqPubWnd_Result> createPubWndResult(kqPubWnd* parentWnd, engine::Node* layer) {
    return engine::make<kqPubWnd_Result>(parentWnd, layer);
}

// Binds the cards and buttons of a layer that the parent's layout already holds; the panel builds
// no nodes of its own here. Without a layer it stays unbound, and isVisible() then reports false.
kqPubWnd_Result::kqPubWnd_Result(kqPubWnd* parentWnd, engine::Node* layer) : m_parent(parentWnd), m_layer(layer) {
    m_curOptType = EBarGameType::Common;
    if (!layer) return;
    m_layerOne = named(layer, "resultLayerForOne");
    m_layerTen = named(layer, "resultLayerForTen");
    // The index ties a card to its award: -1 stands for the single card, and tenRetRoot1 to
    // tenRetRoot10 become 0 to 9, the same positions as in m_awards.
    auto bindCard = [this](engine::Node* root, Card& card, int index) {
        card.root = root;
        if (!root) return;
        card.frame = namedAs<engine::ControlButton>(root, "frame");
        card.icon = namedAs<engine::Sprite>(root, "icon");
        card.name = namedAs<engine::Label>(root, "name");
        card.effect = named(root, "effect");
        card.heroFrag = named(root, "heroFrag");
        card.itemFrag = named(root, "itemFrag");
        if (card.icon) card.icon->setMaskTexture(MASK_NOMRML_TEX);
        // The layout position is the target of the flight, so it must be saved before the card is
        // moved to the start point on the next line.
        card.place = root->getPosition();
        root->setPosition({kStartX, kStartY});
        if (card.frame) {
            card.frame->setZoomOnTouchDown(false);
            kqPubWnd_Result* self = this;
            card.frame->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                                   [self, index](engine::Control*, engine::ControlEvent) {
                                       // The handler captures a bare pointer. This reference keeps
                                       // the panel alive until the call returns, even if opening
                                       // the tip lets go of the last other one.
                                       engine::RefPtr<kqPubWnd_Result> hold(self);
                                       self->showTip(index < 0 ? self->m_one : self->m_ten[static_cast<size_t>(index)], index);
                                   });
            card.frame->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd),
                                   [self](engine::Control*, engine::ControlEvent) { self->hideTips(); });
        }
    };
    bindCard(named(m_layerOne, "oneRetRoot"), m_one, -1);
    setShown(m_one.effect, false);
    for (int k = 0; k < kTenCards; ++k)
        bindCard(named(m_layerTen, ("tenRetRoot" + std::to_string(k + 1)).c_str()), m_ten[static_cast<size_t>(k)], k);

    m_bottom = named(layer, "bottomOptLayer");
    // Remembered once as the resting place, because showBottomMenu moves the layer away from it
    // before each slide.
    if (m_bottom) m_bottomPos = m_bottom->getPosition();
    m_lblbottom = namedAs<engine::Label>(m_bottom, "lblbottom");
    // The three button groups share one structure but not the same layout names, so the icon,
    // value and button names are passed in.
    auto bindGroup = [this](const char* name, Group& g, const char* icon, const char* value, const char* button) {
        g.root = named(m_bottom, name);
        g.freeCount = namedAs<engine::Label>(g.root, "freeCount");
        g.title = namedAs<engine::Label>(g.root, "title10");
        g.costFree = namedAs<engine::Label>(g.root, "costFree");
        g.costIcon = namedAs<engine::Sprite>(g.root, icon);
        g.costValue = namedAs<engine::Label>(g.root, value);
        g.discount = namedAs<engine::Sprite>(g.root, "discount");
        g.buyBtn = namedAs<engine::ControlButton>(g.root, button);
    };
    bindGroup("retBuy1", m_buy1, "costIcon1", "costValue1", "buyBtn1");
    bindGroup("retBuy10", m_buy10, "costIcon10", "costValue10", "buyBtn10");
    bindGroup("retBuyHero", m_buyHero, "costIconHero", "costValueHero", "buyBtnHero");
    for (engine::ControlButton* b : {m_buy1.buyBtn, m_buy10.buyBtn})
        if (b) ui::setButtonStroke(b, FONT_COLOR_WHITE, std::nullopt, BTN_YELLOW_STOKE_COLOR);
    ui::setTTFStroke(namedAs<engine::Label>(m_buyHero.root, "tipHero"));
    // Same precaution as for the cards: a reference is held while the member function runs, since
    // a click can open windows or change what owns this panel.
    auto wire = [this](engine::ControlButton* b, void (kqPubWnd_Result::*what)()) {
        onClick(b, [this, what] {
            engine::RefPtr<kqPubWnd_Result> hold(this);
            (this->*what)();
        });
    };
    wire(m_buy1.buyBtn, &kqPubWnd_Result::onGameOneTime);
    wire(m_buy10.buyBtn, &kqPubWnd_Result::onGameTenTime);
    wire(m_buyHero.buyBtn, &kqPubWnd_Result::onGameHero);
    // The featured price as it stood when the panel was made.
    m_heroPrice = kqRecord::number(kqRecord::at(barInfo(), "BarHero"), "NeedDiamond");
    if (m_buyHero.costValue) m_buyHero.costValue->setString(std::to_string(static_cast<long long>(m_heroPrice)));
    hideBottomMenu();
}

bool kqPubWnd_Result::isVisible() const { return m_layer && m_layer->isVisible(); }

// The run number goes up first, so callbacks of the showing before can no longer move cards or
// bring up the buttons. Both card layers are hidden before refreshBarResult, which turns on the
// one that fits; if there is no draw to show, both stay hidden.
void kqPubWnd_Result::show(int kind) {
    ++m_run;
    setShown(m_layer, true);
    if (m_parent) setShown(m_parent->menuRoot(), false);
    m_curOptType = kind;
    setShown(m_layerOne, false);
    setShown(m_layerTen, false);
    m_heroList.clear();
    hideBottomMenu();
    refreshCost();
    refreshBarResult();
    refreshDetail();
}

// Raising the run number drops any flight or reveal still pending. The parent's panels come back
// first and are then refreshed, as a draw may have changed prices and free counts meanwhile.
void kqPubWnd_Result::hide() {
    ++m_run;
    setShown(m_layer, false);
    if (m_parent) {
        setShown(m_parent->menuRoot(), true);
        m_parent->updateDetail();
    }
}

// The free-draw texts and prices on the parent's panels can change while the result is open, so
// they are copied afresh each time.
void kqPubWnd_Result::onFrameUpdate(double) { refreshDetail(); }

void kqPubWnd_Result::refreshCost() {
    const char* icon = m_curOptType == EBarGameType::Common ? "image/common/money_gold.png" : "image/common/diamond.png";
    for (Group* g : {&m_buy1, &m_buy10})
        if (g->costIcon) g->costIcon->setTexture(icon);
}

// Returns early, leaving cards and buttons as they are, when there is no handler or the last draw
// brought nothing.
void kqPubWnd_Result::refreshBarResult() {
    const kqPubHandler* pub = g_Self ? g_Self->kPubHandler.get() : nullptr;
    if (!pub || pub->lastDraw().drawn <= 0) return;
    hideBottomMenu();
    m_heroList.clear();
    // Works on its own list, because refreshAwardNode rewrites entries when a hero turns into
    // fragments.
    m_awards = pub->lastDraw().awards;
    // The list's own size decides: a count that promises more than the list holds shows none.
    if (m_awards.size() == 1) onGameResultForOne();
    else if (m_awards.size() == static_cast<size_t>(kTenCards)) onGameResultForTen();
    const bool paid = m_curOptType == EBarGameType::Common || m_curOptType == EBarGameType::Advance;
    // The groups are chosen here, but they sit inside the bottom layer, which stays hidden until
    // the cards have landed.
    setShown(m_buy1.root, paid);
    setShown(m_buy10.root, paid);
    setShown(m_buyHero.root, m_curOptType == EBarGameType::Hero);
}

// Fills one card and notes the hero to reveal for it. For a hero entry awardNum holds the star,
// not an amount. A hero that is not new is rewritten in place as fragments, so the tip opened from
// the card later shows fragments too.
void kqPubWnd_Result::refreshAwardNode(kqAwardGetEntry& award, Card& card) {
    m_heroList.clear();
    if (award.awardType == EAwardType_Hero) {
        const int id = static_cast<int>(award.awardId);
        const int star = static_cast<int>(award.awardNum);
        // Noted before the change to fragments below, so a hero already owned gets its reveal as
        // well, with the star that was drawn.
        if (kqModelTables::hero(id)) m_heroList.push_back({id, star});
        if (!(g_Self && g_Self->isNewHero(id))) {
            const double need = kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getHeroStarUpNeedFrag(id, star) : 0;
            const bool starKnown = star >= 1 && star <= 5;
            award.awardType = EAwardType_HeroFrag;
            // Seven tenths of the fragments needed for the star, rounded up: a need of 25 gives
            // 17.5 and so 18. When the table has no positive need, 10 is taken and the result is
            // 7. A star outside 1 to 5 gives 0.
            award.awardNum = !starKnown ? 0 : static_cast<long long>(std::ceil(0.7 * (need > 0 ? need : 10)));
        }
    }
    kqAwardHelper::refreshAwardIcon(award.awardType, static_cast<int>(award.awardId), card.frame, card.icon, card.name,
                                    nullptr, nullptr, static_cast<double>(award.awardNum), card.heroFrag, card.itemFrag,
                                    nullptr, card.effect);
}

// Runs next at once if the card has no hero to reveal, otherwise hands it to the hero window as
// its continuation. The list is emptied before that window opens, so the same hero is not shown
// again with the following card.
void kqPubWnd_Result::revealThen(std::function<void()> next) {
    if (m_heroList.empty()) {
        next();
        return;
    }
    Json list = Json::array();
    for (const auto& [id, star] : m_heroList) list.push_back({{"TemplateId", id}, {"Star", star}});
    m_heroList.clear();
    onWndStack([&](kqWndStack& stack) { kqWnd::showHeroNewShowWnd(stack, list, next); });
}

void kqPubWnd_Result::onGameResultForOne() {
    setShown(m_layerOne, true);
    if (m_awards.empty()) return;
    refreshAwardNode(m_awards[0], m_one);
    // The card is filled but kept out of sight until the reveal is over; flyOne makes it visible
    // again.
    setShown(m_one.root, false);
    const int run = m_run;
    engine::RefPtr<kqPubWnd_Result> self(this);
    revealThen([self, run] {
        if (self->m_run == run) self->flyOne();
    });
}

void kqPubWnd_Result::flyOne() {
    if (g_Audio) g_Audio->playSound(kCardSound);
    engine::Node* root = m_one.root;
    // With no card to animate no sequence would end, so the buttons are brought up directly.
    if (!root) {
        showBottomMenu();
        return;
    }
    // An earlier flight leaves the card at its place in full size, so position, scale and rotation
    // are all set back before the new one.
    root->stopAllActions();
    root->setVisible(true);
    root->setPosition({kStartX, kStartY});
    root->setScale(0.1f);
    root->setRotation(0);
    engine::RefPtr<kqPubWnd_Result> self(this);
    const int run = m_run;
    // The steps take 0.2 s for the flight, 0.1 s to swell while turning and 0.1 s to shrink back,
    // so the buttons come about 0.4 s after the start.
    root->runAction(engine::Sequence::create({
                        engine::MoveTo::create(0.2f, m_one.place),
                        engine::Spawn::create({engine::RotateTo::create(0.05f, 1080), engine::ScaleTo::create(0.1f, 1.5f)}),
                        engine::ScaleTo::create(0.1f, 1.0f),
                        engine::CallFunc::create([self, run] {
                            if (self->m_run == run) self->showBottomMenu();
                        }),
                    }).get());
}

// Hides all the cards and puts them back at the start, then begins the chain with card 0. The
// other cards are filled one after another as their turn comes.
void kqPubWnd_Result::onGameResultForTen() {
    setShown(m_layerTen, true);
    for (Card& card : m_ten) {
        if (!card.root) continue;
        card.root->stopAllActions();
        card.root->setPosition({kStartX, kStartY});
        card.root->setScale(0.1f);
        card.root->setVisible(false);
    }
    tenStep(0);
}

// One link of the chain: fill card k, reveal its hero, then flyTen(k), which calls this again with
// k + 1. Past the last card or the last award it brings up the buttons instead.
void kqPubWnd_Result::tenStep(int k) {
    if (k >= kTenCards || static_cast<size_t>(k) >= m_awards.size()) {
        showBottomMenu();
        return;
    }
    // Filled only now: the reveals of the earlier cards have taken their heroes off the new list.
    refreshAwardNode(m_awards[static_cast<size_t>(k)], m_ten[static_cast<size_t>(k)]);
    const int run = m_run;
    engine::RefPtr<kqPubWnd_Result> self(this);
    revealThen([self, run, k] {
        if (self->m_run == run) self->flyTen(k);
    });
}

void kqPubWnd_Result::flyTen(int k) {
    Card& card = m_ten[static_cast<size_t>(k)];
    if (g_Audio) g_Audio->playSound(kCardSound);
    const int run = m_run;
    engine::RefPtr<kqPubWnd_Result> self(this);
    auto next = engine::CallFunc::create([self, run, k] {
        if (self->m_run == run) self->tenStep(k + 1);
    });
    // A card missing from the layout is passed over without a delay, so the cards after it and the
    // buttons still appear.
    if (!card.root) {
        tenStep(k + 1);
        return;
    }
    card.root->setVisible(true);
    // Each card takes 0.27 s, of which 0.2 s is the pause before the next one; ten cards without
    // reveals need about 2.7 s.
    card.root->runAction(engine::Sequence::create({
                             engine::MoveTo::create(0.01f, card.place),
                             engine::ScaleTo::create(0.01f, 3.0f),
                             engine::ScaleTo::create(0.05f, 1.0f),
                             engine::DelayTime::create(0.2f),
                             next,
                         }).get());
}

// Starts the layer at kBottomDrop with its own x and slides it to the resting place in 0.2 s.
// Running actions are stopped first, so two slides never pull at it together.
void kqPubWnd_Result::showBottomMenu() {
    if (!m_bottom) return;
    m_bottom->stopAllActions();
    m_bottom->setVisible(true);
    m_bottom->setPosition({m_bottomPos.x, kBottomDrop});
    m_bottom->runAction(engine::MoveTo::create(0.2f, m_bottomPos).get());
}

void kqPubWnd_Result::hideBottomMenu() { setShown(m_bottom, false); }

// Rebuilds the hint from nothing on each call and goes by the parent's curOpt and curOptimes, not
// by m_curOptType. The hint appears only after a single common or advanced draw; after ten draws
// the discount picture is set instead.
void kqPubWnd_Result::refreshDetail() {
    // The labels are children of the bottom layer and the list holds plain pointers, so it is
    // cleared right after they are removed.
    for (RichLabelTTF* label : m_richTexts) label->removeFromParentAndCleanup(true);
    m_richTexts.clear();
    m_hintText.clear();
    setShown(m_lblbottom, false);
    if (!m_parent) return;
    const int opt = m_parent->curOpt();
    const bool ten = m_parent->curOptimes() == EBarGameTimeType::TenTime;
    std::string measure, hint;
    if (opt == EBarGameType::Common || opt == EBarGameType::Advance) {
        const kqPubPanel& p = opt == EBarGameType::Common ? m_parent->commonPanel() : m_parent->advancePanel();
        copyLabel(m_buy1.freeCount, p.freeCount, false);
        copyShown(m_buy1.costValue, p.costValue1);
        copyShown(m_buy1.costIcon, p.costIcon1);
        copyShown(m_buy1.costFree, p.costFree);
        copyLabel(m_buy1.costFree, p.costFree, false);
        // The prices take the panel's colour along with the text, while the free-draw labels above
        // keep their own.
        copyLabel(m_buy1.costValue, p.costValue1, true);
        copyLabel(m_buy10.costValue, p.costValue10, true);
        setText(m_buy10.title, getStringTable(opt == EBarGameType::Common ? kStrCommonTen : kStrAdvanceTen));
        if (ten) {
            if (m_buy10.discount)
                m_buy10.discount->setTexture(opt == EBarGameType::Common ? "image/pub/discount_9.png" : "image/pub/discount_95.png");
        } else if (opt == EBarGameType::Common) {
            if (kqRecord::intNumber(kqRecord::at(barInfo(), "Common"), "IsMoneyFirst") == 1) {
                measure = m_lblbottom ? m_lblbottom->getString() : "";
                hint = getStringTable(kStrCommonFirst) + kBlue + getStringTable(kStrCommonFirstHero) + kClose;
            }
        } else if (kqRecord::intNumber(kqRecord::at(barInfo(), "Advance"), "IsMoneyFirst") == 1) {
            measure = getStringTable(kStrFirstMeasure);
            hint = getStringTable(kStrFirst) + kPink + getStringTable(kStrPurple) + kClose;
        } else {
            const int times = g_Self && g_Self->kPubHandler ? g_Self->kPubHandler->getAdvanceBuyTimes() : 0;
            // Draws left to the next multiple of ten, from 1 to 10: 13 draws made give 7, 19 give
            // 1, and 20 give 10, not 0. Adding 10 before the second remainder keeps the result in
            // range for a negative count.
            const int n = 10 - ((times % 10) + 10) % 10;
            if (n == 1) {
                measure = getStringTable(kStrNextPurpleMeasure);
                hint = getStringTable(kStrNextPurple) + kPink + getStringTable(kStrPurple) + kClose;
            } else {
                measure = getStringTable(kStrStill) + std::to_string(n) + getStringTable(kStrStillMeasure);
                hint = getStringTable(kStrStill) + kGreen + std::to_string(n) + kClose + getStringTable(kStrDrawsTo) + kPink +
                       getStringTable(kStrPurple) + kClose;
            }
        }
    }
    if (hint.empty() || !m_lblbottom || !m_bottom) return;
    // The hint has colour tags in it, so the tagless text is put into the plain label just to
    // learn its size; that label is then hidden.
    m_lblbottom->setString(measure);
    const engine::Size size = m_lblbottom->getTxtBound(0);
    auto rich = RichLabelTTF::create(size.width + 50, 25, 22, "", engine::Color3B::white(), false);
    rich->setRichString(hint);
    const engine::Vec2 at = m_lblbottom->getPosition();
    // Half the measured width to the left and half the height plus 10 down: a text of 200 by 20 at
    // (300, 100) puts the rich label at (200, 80).
    rich->setPosition({at.x - size.width / 2, at.y - size.height / 2 - 10});
    m_bottom->addChild(rich.get());
    m_richTexts.push_back(rich.get());
    m_hintText = hint;
    m_lblbottom->setVisible(false);
}

// The price is checked before anything is sent, and without a self role the draw counts as not
// affordable. The parent's times are set before the request, because refreshDetail reads them to
// choose between hint and discount.
void kqPubWnd_Result::onGameOneTime() {
    if (!g_Self || !g_Self->kPubHandler->checkOnceMoneyEnough(m_curOptType)) {
        if (m_curOptType == EBarGameType::Common) goldShort();
        else diamondsShort();
        return;
    }
    if (m_parent) m_parent->setCurOptimes(EBarGameTimeType::OneTime);
    kqNetMsgShop::BarGame_Req(m_curOptType, EBarGameTimeType::OneTime);
}

void kqPubWnd_Result::onGameTenTime() {
    if (!g_Self || !g_Self->kPubHandler->checkTenMoneyEnough(m_curOptType)) {
        if (m_curOptType == EBarGameType::Common) goldShort();
        else diamondsShort();
        return;
    }
    if (m_parent) m_parent->setCurOptimes(EBarGameTimeType::TenTime);
    kqNetMsgShop::BarGame_Req(m_curOptType, EBarGameTimeType::TenTime);
}

void kqPubWnd_Result::onGameHero() {
    // The price is read again from the bar info at the click, not taken from m_heroPrice, which
    // dates from when the panel was made.
    if (diamondsHeld() < kqRecord::number(kqRecord::at(barInfo(), "BarHero"), "NeedDiamond")) {
        diamondsShort();
        return;
    }
    if (m_parent) m_parent->setCurOptimes(EBarGameTimeType::OneTime);
    kqNetMsgShop::BarGame_Req(m_curOptType, EBarGameTimeType::OneTime);
}

void kqPubWnd_Result::showTip(const Card& card, int index) {
    // An index without an award gives no tip, which covers a press on a card when the list is
    // shorter than the cards.
    const kqAwardGetEntry* award = index < 0 ? (m_awards.empty() ? nullptr : &m_awards[0])
                                             : (static_cast<size_t>(index) < m_awards.size() ? &m_awards[static_cast<size_t>(index)] : nullptr);
    if (!award || !card.root) return;
    const engine::Vec2 touch = engine::Director::getInstance()->getTouchDispatcher()->getCurrentTouch().getLocation();
    // The touch is converted into the space of the topmost ancestor, not of the card, so the
    // card's own scale and position do not shift the tip.
    engine::Node* top = card.root;
    while (top->getParent()) top = top->getParent();
    const engine::Vec2 point = top->convertToNodeSpace(touch);
    const int type = award->awardType, id = static_cast<int>(award->awardId);
    onWndStack([&](kqWndStack& stack) { kqWnd::showAwardTypeCommonTip(stack, type, id); });
    // The tip can be placed only once it is open, so it is looked up on the window stack after the
    // call that shows it.
    if (auto* tip = kqWndStack::runningWnd<kqTipCommonWnd>(kqWnd::CommomTip)) tip->refreshPos(point);
}

void kqPubWnd_Result::hideTips() {
    if (auto* tip = kqWndStack::runningWnd<kqTipCommonWnd>(kqWnd::CommomTip)) tip->hideTips();
}
