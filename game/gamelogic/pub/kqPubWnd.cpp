/*
 * Runs the tavern: three panels for common, advanced and featured-hero draws, a pot animation and
 * a result panel. init() binds the panels by name and wires the buttons; while the window is
 * shown, onFrameUpdate() rewrites prices, free-draw texts and countdowns from BarInfo. A buy
 * button checks the cost and calls startDraw(), which remembers the kind and sends the request.
 * Event_BarGameAck then hides the menu, plays the pot and after kPotSeconds opens the result for
 * the remembered kind. The hero items are refilled only on show.
 */
#include "game/gamelogic/pub/kqPubWnd.hpp"
#include "game/gamelogic/pub/kqPubKit.hpp"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Skeleton.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqNetMsgShop.hpp"
#include "game/gamecore/shop/kqPubHandler.hpp"
#include "game/gamelogic/pub/kqPubWnd_Result.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqHeroItem.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "protocol/ERequestTypes.hpp"

using namespace kqNodeKit;
using namespace kqPubKit;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrCountdownTail = 400255, kStrFree = 400256, kStrFreeCount = 400338, kStrNoFree = 400339,
              kStrSoulExchange = 400340, kStrOpensAt = 400336, kStrOpensAtEnd = 400337,
              kStrHeroVip = 500115, kStrMysteryShop = 500114;
constexpr int kSoulShopLevel = 21;
constexpr const char* kPotSound = "sound/skill_dirt_attack.mp3";
constexpr const char* kFeaturedSkeleton = "effect/spine/ui_gaojizhuangbei/ui_gaojizhuangbei";
constexpr const char* kPotSkeleton = "effect/spine/ui_jiuhupengzhuang/ui_jiuhupengzhuang";


// The `bar` prices of the common configuration.
const Json& barPrices() {
    const Json* common = kqTables::json<kqCommonCfg>();
    return common ? kqRecord::at(*common, "bar") : kqRecord::none();
}

double wealth(const char* field) {
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), field) : 0;
}

// Whole numbers are written without a point, others with up to 14 significant digits.
std::string priceText(double v) {
    // 280.0 becomes 280 and 2.5 stays 2.5; a plain to_string(double) would write 280.000000.
    if (std::floor(v) == v) return std::to_string(static_cast<long long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}

// Red means the player holds less than the price; holding exactly the price stays white. This is
// for display only, the draw handlers make their own check.
void showPrice(engine::Label* label, double price, double held) {
    if (!label) return;
    label->setString(priceText(price));
    label->setColor(price <= held ? FONT_COLOR_WHITE : FONT_COLOR_RED);
}


// An element's name is a stem plus the panel's suffix, as in costIcon1_common or buyBtn10_advance.
// The hero panel sells single draws only and its names drop the 1, as in buyBtn_hero. A name that
// is not in the layout leaves its pointer null.
kqPubPanel bindPanel(engine::Node* layer, const std::string& suffix) {
    kqPubPanel p;
    p.layer = layer;
    auto n = [&](const char* stem) { return (stem + suffix); };
    p.freeCount = namedAs<engine::Label>(layer, n("freeCount").c_str());
    p.costFree = namedAs<engine::Label>(layer, n("costFree").c_str());
    p.costIcon1 = named(layer, n(suffix == "_hero" ? "costIcon" : "costIcon1").c_str());
    p.costValue1 = namedAs<engine::Label>(layer, n(suffix == "_hero" ? "costValue" : "costValue1").c_str());
    p.buyBtn1 = namedAs<engine::ControlButton>(layer, n(suffix == "_hero" ? "buyBtn" : "buyBtn1").c_str());
    p.costIcon10 = named(layer, n("costIcon10").c_str());
    p.costValue10 = namedAs<engine::Label>(layer, n("costValue10").c_str());
    p.buyBtn10 = namedAs<engine::ControlButton>(layer, n("buyBtn10").c_str());
    return p;
}

// Level 0 without a role keeps the level-gated windows closed.
int roleLevel() { return g_Self ? g_Self->getLevel() : 0; }

}  // namespace

engine::RefPtr<kqPubWnd> kqPubWnd::create() {
    auto wnd = engine::make<kqPubWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Removes registrations that doDestroy() did not, for a window that is freed without it.
kqPubWnd::~kqPubWnd() { kqGameEventMgr::unregisterAllEvents(this); }

// Only a missing layout makes it fail; another missing element just leaves a null pointer. Pot
// layer and notify dots start hidden.
bool kqPubWnd::init() {
    m_curOpt = -1;
    m_curOptimes = -1;
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_menuRoot = named(root, "menuRoot");
    m_resultRoot = named(root, "resultRoot");
    m_common = bindPanel(named(m_menuRoot, "menuLayer_common"), "_common");
    m_advance = bindPanel(named(m_menuRoot, "menuLayer_advance"), "_advance");
    m_hero = bindPanel(named(m_menuRoot, "menuLayer_hero"), "_hero");
    m_lbNextFreeNeedCount = namedAs<engine::Label>(m_advance.layer, "lbNextFreeNeedCount_advance");
    m_lbCountdownHero = namedAs<engine::Label>(m_hero.layer, "lbCountdownHero");
    // The layout may carry the label under either name; the second is tried only if the first
    // gives none.
    if (!m_lbCountdownHero) m_lbCountdownHero = namedAs<engine::Label>(m_hero.layer, "lbCountdown_hero");
    m_layerHulu = named(root, "layerHulu");
    engine::Node* bottom = named(root, "node_btn");
    m_previewBtn = namedAs<engine::ControlButton>(bottom, "previewBtn");
    m_soulDecomposeBtn = namedAs<engine::ControlButton>(bottom, "soulDecomposeBtn");
    m_soulShopBtn = namedAs<engine::ControlButton>(bottom, "soulShopBtn");
    m_btnClose = namedAs<engine::ControlButton>(root, "btnClose");

    // A handler may close the window, so the reference keeps it alive until the member call has
    // returned. The button's callback itself captures a bare this and adds no reference.
    auto wire = [this](engine::ControlButton* b, void (kqPubWnd::*what)()) {
        onClick(b, [this, what] {
            engine::RefPtr<kqPubWnd> hold(this);
            (this->*what)();
        });
    };
    wire(m_common.buyBtn1, &kqPubWnd::onCommonGameOneTime);
    wire(m_common.buyBtn10, &kqPubWnd::onCommonGameTenTime);
    wire(m_advance.buyBtn1, &kqPubWnd::onAdvanceGameOneTime);
    wire(m_advance.buyBtn10, &kqPubWnd::onAdvanceGameTenTime);
    wire(m_hero.buyBtn1, &kqPubWnd::onHeroGame);
    wire(m_previewBtn, &kqPubWnd::onPreview);
    wire(m_soulDecomposeBtn, &kqPubWnd::onSoulDecompose);
    wire(m_soulShopBtn, &kqPubWnd::onSoulShop);
    wire(m_btnClose, &kqPubWnd::onClose);

    // The four featured heroes stand where their placeholders stood, at their scale.
    for (int i = 0; i < 4; ++i) {
        engine::Node* place = named(m_hero.layer, ("heroPos" + std::to_string(i + 1)).c_str());
        auto layout = engine::LayoutReader::create()->readNodeGraphFromFile(kqHeroItem::kLayout);
        if (!place || !layout) continue;
        m_heroItems[static_cast<size_t>(i)] = kqHeroItem::create(layout.get());
        kqHeroItem* item = m_heroItems[static_cast<size_t>(i)].get();
        // Position and scale are copied before the placeholder goes; after its removal place may
        // point at a freed node.
        item->setPosition(place->getPosition());
        item->setScale(place->getScaleX());
        item->setAnchorPoint({0.5f, 0.5f});
        m_hero.layer->addChild(item);
        place->removeFromParentAndCleanup(true);
    }
    // The effect takes the first item's place and scale and lies behind it at order -1. That item
    // shows the main hero, HeroTid.
    if (kqHeroItem* first = m_heroItems[0].get()) {
        m_texiao = engine::SkeletonAnimation::create(std::string(kFeaturedSkeleton) + ".json",
                                                     std::string(kFeaturedSkeleton) + ".atlas");
        if (m_texiao) {
            m_texiao->setAnimation(0, "animation", true);
            m_texiao->setPosition(first->getPosition());
            m_texiao->setScale(first->getScaleX());
            m_hero.layer->addChild(m_texiao.get(), -1);
        }
    }
    setShown(m_layerHulu, false);

    // The tavern's own close stands below the money bar, which brings none of its own.
    m_moneyPanel = createMoneyPanel({EResIconType::Gold, EResIconType::Diamond});
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);

    // Red dots on the advanced and the common one-draw buttons.
    engine::ControlButton* dotted[2] = {m_advance.buyBtn1, m_common.buyBtn1};
    for (size_t i = 0; i < 2; ++i) {
        if (!dotted[i]) continue;
        m_notify[i] = engine::Sprite::create(NOTIFY_TAG_PATH);
        if (!m_notify[i]) continue;
        // Over the button's top right corner, whatever its size.
        const engine::Size size = dotted[i]->getContentSize();
        // On a button of 200 by 60 the dot sits at (185, 69).
        m_notify[i]->setPosition({size.width - 15, size.height + 9});
        dotted[i]->addChild(m_notify[i].get(), 10);
        kqUIEffect::createNotifyTagScaleAction(m_notify[i].get());
        m_notify[i]->setVisible(false);
    }
    for (engine::ControlButton* b : {m_common.buyBtn1, m_common.buyBtn10, m_advance.buyBtn1, m_advance.buyBtn10, m_hero.buyBtn1})
        if (b) ui::setButtonStroke(b, FONT_COLOR_WHITE, std::nullopt, BTN_YELLOW_STOKE_COLOR);
    ui::setTTFStroke(m_lbNextFreeNeedCount);
    ui::setTTFStroke(m_lbCountdownHero);
    const engine::Size frame = engine::Director::getInstance()->getWinSize();
    // Only at exactly this window size are the outer panels moved, the common one to -320 and the
    // hero one to 320; the advanced panel keeps its place.
    if (frame.width == 960 && frame.height == 640) {
        if (m_common.layer) m_common.layer->setPositionX(-320);
        if (m_hero.layer) m_hero.layer->setPositionX(320);
    }
    m_result = createPubWndResult(this, m_resultRoot);
    setShown(m_menuRoot, true);
    useBackground(false, false);
    setHideCallback([] {});
    setShowCallback([this] { onShowCallback(); });
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { onGameAck(); }, kqGameEvent::Event_BarGameAck);
    return true;
}

// Called on each show, but the skeleton is built once: a set m_fxHulu ends the call. A failed load
// leaves it null, so the next show tries again.
void kqPubWnd::doCreate() {
    if (m_fxHulu || !m_layerHulu) return;
    m_fxHulu = engine::SkeletonAnimation::create(std::string(kPotSkeleton) + ".json", std::string(kPotSkeleton) + ".atlas");
    if (!m_fxHulu) return;
    m_fxHulu->setPosition({568, 320});
    m_layerHulu->addChild(m_fxHulu.get());
}

void kqPubWnd::doDestroy() {
    if (m_moneyPanel) {
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParentAndCleanup(true);
        m_moneyPanel = nullptr;
    }
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_BarGameAck);
}

// Puts a window that was shown before back to its starting state. The final onFrameUpdate(0) fills
// prices and texts at once instead of leaving old ones until the next frame.
void kqPubWnd::onShowCallback() {
    doCreate();
    if (m_result) m_result->hide();
    updateHeroItems();
    m_curOpt = -1;
    onFrameUpdate(0);
}

// Runs the whole detail update each time because the free-draw countdowns must tick; a hidden
// window stops at the isShow() test.
void kqPubWnd::onFrameUpdate(double dt) {
    if (!isShow()) return;
    updateDetail();
    if (m_result) m_result->onFrameUpdate(dt);
}

// One button with two meanings: with the menu visible it closes the window, otherwise, as after a
// draw, it only tells the result panel to hide.
void kqPubWnd::onClose() {
    if (m_menuRoot && m_menuRoot->isVisible()) {
        hide();
        return;
    }
    if (m_result) m_result->hide();
}

void kqPubWnd::updateCommon() {
    const Json& common = kqRecord::at(barInfo(), "Common");
    if (!common.is_object()) return;
    const double freeCount = kqRecord::number(common, "FreeCount");
    const double countdown = kqRecord::number(common, "FreeCountdown");
    const double price = kqRecord::number(kqRecord::at(barPrices(), "commonCostForOne"), "value");
    const double discount = kqRecord::number(kqRecord::at(barPrices(), "commonCostForTen"), "discount");
    const double gold = wealth("MoneyGold");
    // Free needs both a draw left and no cooldown. FreeCount 3 with 90 seconds to wait shows the
    // countdown and the price; 3 with no wait shows the free count and no price; 0 shows
    // kStrNoFree and the price.
    const bool free = freeCount > 0 && countdown <= 0;
    if (freeCount > 0 && countdown > 0)
        setText(m_common.freeCount, kqUtil::SprintfHHMMSSNo24(countdown) + getStringTable(kStrCountdownTail));
    else if (free)
        setText(m_common.freeCount, getStringTable(kStrFreeCount) + std::to_string(static_cast<long long>(freeCount)) + "/" +
                                        std::to_string(kFreeCountMax));
    else
        setText(m_common.freeCount, getStringTable(kStrNoFree));
    setShown(m_common.costIcon1, !free);
    setShown(m_common.costValue1, !free);
    setShown(m_common.costFree, free);
    if (free) setText(m_common.costFree, getStringTable(kStrFree));
    showPrice(m_common.costValue1, price, gold);
    // Ten draws at a price of 100 and a discount of 0.9 show 900.
    showPrice(m_common.costValue10, price * 10 * discount, gold);
    setShown(m_notify[1].get(), free);
}

void kqPubWnd::updateAdvance() {
    const Json& advance = kqRecord::at(barInfo(), "Advance");
    if (!advance.is_object()) return;
    const double countdown = kqRecord::number(advance, "FreeCountdown");
    const double price = kqRecord::number(kqRecord::at(barPrices(), "advanceCostForOne"), "value");
    const double discount = kqRecord::number(kqRecord::at(barPrices(), "advanceCostForTen"), "discount");
    const double diamonds = diamondsHeld();
    // Shown free only when the draw is free, so that a free look never ends in a charge.
    const bool free = g_Self && g_Self->kPubHandler && g_Self->kPubHandler->isFreeGame(EBarGameType::Advance);
    // The countdown only feeds this text; whether the draw is free comes from the handler, so the
    // label can be blank while a price is still shown.
    setText(m_advance.freeCount, countdown > 0 ? kqUtil::SprintfHHMMSSNo24(countdown) + getStringTable(kStrCountdownTail) : "");
    setShown(m_advance.costIcon1, !free);
    setShown(m_advance.costValue1, !free);
    setShown(m_advance.costFree, free);
    if (free) setText(m_advance.costFree, getStringTable(kStrFree));
    showPrice(m_advance.costValue1, price, diamonds);
    showPrice(m_advance.costValue10, price * 10 * discount, diamonds);
    setShown(m_notify[0].get(), free);
}

void kqPubWnd::updateHeroCountdown() {
    const Json& hero = kqRecord::at(barInfo(), "BarHero");
    if (!hero.is_object() || !m_lbCountdownHero) return;
    const Json& end = kqRecord::at(hero, "EndTime");
    if (!end.is_number()) {
        m_lbCountdownHero->setVisible(false);
        return;
    }
    const double now = g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0;
    // Clamped at zero, so a featured draw that has ended hides the label instead of printing a
    // negative time.
    const double left = std::max(end.get<double>() - now + TIME_DELT, 0.0);
    m_lbCountdownHero->setString(kqUtil::SprintfHHMMSSNo24(left));
    m_lbCountdownHero->setVisible(left > 0);
}

// Runs on show only, not with each update like the prices. Slot 0 takes HeroTid, slots 1 to 3 take
// HeroTids in order.
void kqPubWnd::updateHeroItems() {
    const Json& hero = kqRecord::at(barInfo(), "BarHero");
    if (!hero.is_object()) return;
    if (kqRecord::hasNumber(hero, "NeedDiamond")) setText(m_hero.costValue1, priceText(kqRecord::number(hero, "NeedDiamond")));
    // A slot that gets no id below stays hidden, instead of keeping the hero of an earlier show.
    for (auto& item : m_heroItems)
        if (item) item->setVisible(false);
    if (m_heroItems[0] && kqRecord::hasNumber(hero, "HeroTid")) m_heroItems[0]->refresh(kqRecord::intNumber(hero, "HeroTid"));
    size_t i = 1;
    kqRecord::forEach(kqRecord::at(hero, "HeroTids"), [&](const Json& id) {
        // The index advances even for an entry that is not a number, so entries keep their places:
        // with [11, "x", 13] slots 1 and 3 are filled and 2 stays hidden. Entries past the third
        // are ignored.
        if (i < m_heroItems.size() && id.is_number() && m_heroItems[i]) m_heroItems[i]->refresh(kqRecord::whole(id));
        ++i;
    });
    updateHeroCountdown();
}

void kqPubWnd::updateDetail() {
    if (!barInfo().is_object() || !kqRecord::at(barInfo(), "Common").is_object()) return;
    updateCommon();
    updateAdvance();
    updateHeroCountdown();
    updateFirstTip();
}

void kqPubWnd::updateFirstTip() {
    const Json& advance = kqRecord::at(barInfo(), "Advance");
    // With IsMoneyFirst at 1 the number of earlier buys does not matter and the label reads 1.
    if (kqRecord::intNumber(advance, "IsMoneyFirst") == 1) {
        setText(m_lbNextFreeNeedCount, "1");
        return;
    }
    const int times = g_Self && g_Self->kPubHandler ? g_Self->kPubHandler->getAdvanceBuyTimes() : 0;
    // Runs from 10 down to 1: 0 buys show 10, 7 show 3, and 10 show 10 again. Adding 10 before the
    // second % keeps a negative count in range, as % keeps the sign: -3 becomes 7 and shows 3.
    setText(m_lbNextFreeNeedCount, std::to_string(10 - ((times % 10) + 10) % 10));
}

// Does no cost check, so callers test first. The kind is stored before sending, because
// onGameAck() takes no argument and later passes m_curOpt to the result panel.
void kqPubWnd::startDraw(int kind, int times) {
    m_curOpt = kind;
    m_curOptimes = times;
    kqNetMsgShop::BarGame_Req(kind, times);
}

void kqPubWnd::onCommonGameOneTime() {
    // Without a role the draw ends in the same bubble as too little gold; no request leaves before
    // the check passes. The next three handlers follow this pattern, the advanced ones with the
    // prompt to buy diamonds.
    if (!g_Self || !g_Self->kPubHandler->checkOnceMoneyEnough(EBarGameType::Common)) return goldShort();
    startDraw(EBarGameType::Common, EBarGameTimeType::OneTime);
}

void kqPubWnd::onCommonGameTenTime() {
    if (!g_Self || !g_Self->kPubHandler->checkTenMoneyEnough(EBarGameType::Common)) return goldShort();
    startDraw(EBarGameType::Common, EBarGameTimeType::TenTime);
}

void kqPubWnd::onAdvanceGameOneTime() {
    if (!g_Self || !g_Self->kPubHandler->checkOnceMoneyEnough(EBarGameType::Advance)) return diamondsShort();
    startDraw(EBarGameType::Advance, EBarGameTimeType::OneTime);
}

void kqPubWnd::onAdvanceGameTenTime() {
    if (!g_Self || !g_Self->kPubHandler->checkTenMoneyEnough(EBarGameType::Advance)) return diamondsShort();
    startDraw(EBarGameType::Advance, EBarGameTimeType::TenTime);
}

void kqPubWnd::onHeroGame() {
    const Json& hero = kqRecord::at(barInfo(), "BarHero");
    const int vip = g_Self ? g_Self->getVipLevel() : 0;
    const int needVip = kqRecord::intNumber(hero, "NeedVipLevel");
    // The VIP level is tested before the diamonds: a VIP 2 player facing a need of 5 sees only the
    // VIP5 bubble, whatever the purse holds. Both limits are inclusive, so level 5 passes.
    if (vip < needVip) return bubble("VIP" + std::to_string(needVip) + getStringTable(kStrHeroVip));
    if (diamondsHeld() < kqRecord::number(hero, "NeedDiamond")) return diamondsShort();
    startDraw(EBarGameType::Hero, EBarGameTimeType::OneTime);
}

// Hides menu and result while the pot plays; when the delay ends, the result panel opens for the
// kind startDraw() stored.
void kqPubWnd::onGameAck() {
    setShown(m_menuRoot, false);
    setShown(m_resultRoot, false);
    setShown(m_layerHulu, true);
    if (m_fxHulu) m_fxHulu->setAnimation(0, "animation", false);
    if (g_Audio) g_Audio->playSound(kPotSound);
    if (m_layerHulu) {
        // A second answer during the animation cancels the first delay, so the result opens once,
        // kPotSeconds after the latest answer.
        m_layerHulu->stopAllActions();
        // A RefPtr captured in the action would tie window, layer and action into a cycle until
        // the action ended; the reference is taken only when the callback runs.
        kqPubWnd* self = this;
        m_layerHulu->runAction(engine::Sequence::create({engine::DelayTime::create(static_cast<float>(kPotSeconds)),
                                                         engine::CallFunc::create([self] {
                                                             engine::RefPtr<kqPubWnd> hold(self);
                                                             setShown(self->m_layerHulu, false);
                                                             self->onFrameUpdate(0);
                                                             if (self->m_result) self->m_result->show(self->m_curOpt);
                                                         })})
                                   .get());
    }
    updateFirstTip();
}

void kqPubWnd::onPreview() {
    onWndStack([](kqWndStack& stack) { kqWnd::showHeroPreview(stack); });
}

void kqPubWnd::onSoulDecompose() {
    // A level equal to the limit passes; a lower one gets a bubble built from the feature name,
    // the opening text and the level.
    if (roleLevel() < OPEN_SOALDECOPOSE_LEVEL)
        return bubble(getStringTable(kStrSoulExchange) + getStringTable(kStrOpensAt) + std::to_string(OPEN_SOALDECOPOSE_LEVEL) +
                      getStringTable(kStrOpensAtEnd));
    onWndStack([](kqWndStack& stack) { kqWnd::showHeroDecompose(stack); });
}

void kqPubWnd::onSoulShop() {
    if (roleLevel() < kSoulShopLevel)
        return bubble(getStringTable(kStrMysteryShop) + getStringTable(kStrOpensAt) + std::to_string(kSoulShopLevel) +
                      getStringTable(kStrOpensAtEnd));
    // The tavern is hidden, not closed, and self keeps it alive while the shop opens. It is handed
    // over as the shop's previous window only after showShop(), since getWnd() can find the shop
    // only once it exists.
    engine::RefPtr<kqPubWnd> self(this);
    setVisibleWithBackGround(false);
    onWndStack([self](kqWndStack& stack) {
        kqWnd::showShop(stack, EShopType::EShopType_Mystery);
        if (kqBaseWnd* shop = stack.getWnd(kqWnd::Shop)) shop->setPrevWnd(self.get());
    });
}
