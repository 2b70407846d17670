/*
 * Shows a tower result as stars and lets the player turn over up to three cards.
 * refreshResultData() resets the window for each result; after that a tap only sends a request,
 * and the card turns when the answer's event arrives. The list of turned cards drives the rest:
 * its length picks the next price and its entries tell which cards are done. The award list opened
 * by the answer handler is read for the card's content and ended halfway through the turn.
 */
#include "game/gamelogic/pata/kqPataBalanceWinWnd.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/pata/kqNetMsgPata.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

// Named, not anonymous: the unity build puts the tower's windows in one file.
namespace resultWnd {
// Tags are unique only among the children of one node, so 1 stands for the panel, the title, the
// pick button and the price label, each looked up on its own parent. Cards take 11 to 13 and stars
// 2 to 4.
constexpr int kTagPanel = 1, kTagEffect = 2, kTagTitleBg = 3, kTagCardFirst = 11, kTagReturn = 20, kTagDamage = 21;
// Parts of the title background and of a card.
constexpr int kTagTitle = 1, kTagFirstStar = 2;
constexpr int kTagPick = 1, kTagFree = 2, kTagQuestion = 3, kTagPriceNode = 4, kTagPrice = 1, kTagCell = 5;
constexpr const char* kCellLayout = "tb_rewardItem";
constexpr const char* kSweepTitle = "image/fuben/pata/rank/saodanghchenggong.png";
constexpr float kFirstStarDelay = 0.1f, kStarStep = 0.25f, kEffectTurn = 5.0f;
constexpr float kHalfTurn = 0.2f, kSecondHalfTurn = 0.3f;

kqFubenHandler* tower() { return g_Self ? g_Self->kFubenHandler.get() : nullptr; }

double diamonds() {
    // Counts as 0 without game data, so a card with a price then leads to the buy-diamond prompt.
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyDiamond") : 0;
}

// A whole number from first to last, else nothing: server numbers that pick a picture or a card.
std::optional<int> wholeIn(const Json& record, const char* key, int first, int last) {
    if (!kqRecord::hasNumber(record, key)) return std::nullopt;
    const double value = kqRecord::number(record, key);
    // The range is tested before the cast, so a huge number never reaches it. With 1 to 3 allowed,
    // 2.0 gives 2, while 2.5 and 4 give nothing.
    if (value != std::floor(value) || value < first || value > last) return std::nullopt;
    return static_cast<int>(value);
}
}  // namespace resultWnd

engine::RefPtr<kqPataBalanceWinWnd> kqPataBalanceWinWnd::create() {
    auto wnd = engine::make<kqPataBalanceWinWnd>();
    wnd->initBase();
    // A window that failed to set itself up is dropped here, so callers never hold a half-built
    // one.
    if (!wnd->init()) return nullptr;
    return wnd;
}

std::optional<int> kqPataBalanceWinWnd::priceAfter(size_t taken) {
    const kqFubenHandler* h = resultWnd::tower();
    if (!h) return std::nullopt;
    const Json& prices = kqRecord::at(h->pataNpc(), "randAwardDiamond");
    // The number of cards taken is the index of the next price. With prices 0, 20 and 50, none
    // taken gives 0, one taken gives 20, and three taken gives nothing.
    if (!prices.is_array() || taken >= prices.size() || !prices[taken].is_number()) return std::nullopt;
    return static_cast<int>(prices[taken].get<double>());
}

bool kqPataBalanceWinWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    engine::Node* panel = layout.root->getChildByTag(resultWnd::kTagPanel);
    if (!panel) return false;
    m_effect = panel->getChildByTag(resultWnd::kTagEffect);
    engine::Node* titleBg = panel->getChildByTag(resultWnd::kTagTitleBg);
    if (!titleBg) return false;
    m_title = child<engine::Sprite>(titleBg, resultWnd::kTagTitle);
    for (int k = 0; k < kStars; ++k) m_spriteStars[static_cast<size_t>(k)] = child<engine::Sprite>(titleBg, resultWnd::kTagFirstStar + k);
    m_btnReturn = child<engine::ControlButton>(panel, resultWnd::kTagReturn);
    m_btnDamage = child<engine::ControlButton>(panel, resultWnd::kTagDamage);
    // The later methods use the title, stars and both buttons without a null check, so the window
    // is refused when one is missing. The same goes for each card's node and pick button below;
    // the effect, badges, price and reward cell may be absent.
    if (!m_title || !m_btnReturn || !m_btnDamage ||
        std::any_of(m_spriteStars.begin(), m_spriteStars.end(), [](engine::Sprite* s) { return !s; }))
        return false;
    for (int k = 0; k < kCards; ++k) {
        Card& card = m_cards[static_cast<size_t>(k)];
        card.node = panel->getChildByTag(resultWnd::kTagCardFirst + k);
        if (!card.node) return false;
        card.btnPick = child<engine::ControlButton>(card.node, resultWnd::kTagPick);
        card.free = card.node->getChildByTag(resultWnd::kTagFree);
        card.question = card.node->getChildByTag(resultWnd::kTagQuestion);
        card.priceNode = card.node->getChildByTag(resultWnd::kTagPriceNode);
        card.price = card.priceNode ? child<engine::Label>(card.priceNode, resultWnd::kTagPrice) : nullptr;
        if (!card.btnPick) return false;
        if (engine::Node* slot = card.node->getChildByTag(resultWnd::kTagCell)) {
            LayoutLoadResult cellLayout = LayoutLoader(resultWnd::kCellLayout, engine::LayoutReader::create().get(), true, "", true, true);
            if (cellLayout) card.cell = kqRewardSingleItem::create(cellLayout.root.get());
            if (card.cell) {
                const engine::Size size = card.cell->getContentSize();
                // Moves the cell back by half its size from the slot's origin: a 100 by 80 cell
                // goes to (-50, -40).
                card.cell->setPosition({-size.width / 2, -size.height / 2});
                slot->addChild(card.cell.get());
            }
        }
        // Cards count from 1 in requests and answers and from 0 in m_cards. The number is captured
        // by value, so each button keeps its own.
        const int number = k + 1;
        onClick(card.btnPick, [this, number] { onGet(number); });
    }
    onClick(m_btnReturn, [this] { onReturn(); });
    onClick(m_btnDamage, [this] { onDamageStat(); });
    addChild(layout.root.get());
    if (m_effect)
        m_effect->runAction(engine::RepeatForever::create(engine::RotateBy::create(resultWnd::kEffectTurn, 360)).get());
    // Registered once nothing can fail any more. The callback holds a bare this, so doDestroy()
    // has to take it back.
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { refreshAwardIndex(); }, kqGameEvent::Event_PataRandAward);
    // The result covers the battle: its controls and heroes step out of sight.
    setShowCallback([] { kqScreens::show(kqHideCombatUI{}); });
    setHideCallback([] {
        onWndStack([](kqWndStack& stack) { stack.exitFightState(); });
    });
    return true;
}

const kqPataBalanceWinWnd::Card& kqPataBalanceWinWnd::cardAt(int card) const {
    // Out-of-range numbers are pulled to the nearest card: 0 gives the first and 9 the third.
    return m_cards[static_cast<size_t>(std::clamp(card, 1, kCards) - 1)];
}

void kqPataBalanceWinWnd::refreshResultData(const Json& result, bool isSweep) {
    m_sweep = isSweep;
    const bool graded = result.is_object() && kqRecord::hasNumber(result, "Result");
    if (graded) {
        // A grade beyond 1 to 3 names no picture: the stars it can show, the title as it was.
        const std::optional<int> grade = resultWnd::wholeIn(result, "Result", 1, kStars);
        if (!grade) echo("kqPataBalanceWinWnd: Result " + kqRecord::at(result, "Result").dump() + " is no grade");
        // The star count follows the number even when it is no grade: 2 shows two stars and
        // star2.png, 5 shows three stars and 0 none, both with the title unchanged. It must be set
        // before animEffect(), which reads it.
        m_starsShown = grade.value_or(std::clamp(kqUtil::wholeNumber<int>(kqRecord::number(result, "Result")), 0, kStars));
        if (grade) m_title->setTexture("image/balance/star" + std::to_string(*grade) + ".png");
    } else {
        m_starsShown = kStars;
        m_title->setTexture(resultWnd::kSweepTitle);
    }
    setShown(m_btnDamage, graded);
    animEffect();
    refreshAward();
}

void kqPataBalanceWinWnd::animEffect() {
    using namespace engine;
    for (int k = 0; k < kStars; ++k) {
        Sprite* star = m_spriteStars[static_cast<size_t>(k)];
        // Stops the delayed stars of an earlier result, which could otherwise appear among the new
        // ones. With two stars the delays are 0.1 and 0.35, and the third star stays hidden.
        star->stopAllActions();
        star->setVisible(false);
        if (k >= m_starsShown) continue;
        star->runAction(Sequence::create({DelayTime::create(resultWnd::kFirstStarDelay + resultWnd::kStarStep * static_cast<float>(k)),
                                          Show::create(), CallFunc::create([] {
                                              if (g_Audio) g_Audio->playSound(kStarSound);
                                          })}).get());
    }
}

int kqPataBalanceWinWnd::shownStars() const {
    // Counts the stars visible at this moment, so it starts at 0 after a refresh and climbs to
    // m_starsShown as the delays run out.
    return static_cast<int>(std::count_if(m_spriteStars.begin(), m_spriteStars.end(), [](engine::Sprite* s) { return s->isVisible(); }));
}

void kqPataBalanceWinWnd::refreshAward() {
    for (Card& card : m_cards) {
        // Ends a turn still running from the last result, whose callback would show a reward on a
        // card that lies face down again.
        card.node->stopAllActions();
        setShown(card.free, true);
        setShown(card.question, true);
        setShown(card.priceNode, false);
        setShown(card.cell.get(), false);
        card.btnPick->setEnabled(true);
    }
    // Also puts the price back to the first entry, since priceAfter() goes by this list's length.
    m_getIndex.clear();
    m_selIndex = 0;
    setShown(m_btnReturn, false);
}

void kqPataBalanceWinWnd::onGet(int card) {
    if (card < 1 || card > kCards) return;
    const std::optional<int> price = priceAfter(m_getIndex.size());
    // With a price of 20 and 15 diamonds the prompt opens and nothing is sent. A price of 0, or
    // none at all, lets the request through.
    if (price && *price > 0 && resultWnd::diamonds() < *price) {
        onWndStack([](kqWndStack& stack) { kqWnd::popupTipBuyDiamond(stack); });
        return;
    }
    // Only notes what was asked for. The card joins m_getIndex when the answer arrives, so the
    // price does not move on before that.
    m_selIndex = card;
    kqNetMsgPata::PataRandAward_Req(card);
}

void kqPataBalanceWinWnd::refreshAwardIndex() {
    const kqFubenHandler* h = resultWnd::tower();
    const std::optional<int> turned = h ? h->turnedCard() : std::nullopt;
    // The number comes from the server and indexes m_cards below, so it must be 1 to 3. A card
    // already turned is refused too, as counting it twice would skip a price.
    if (!turned || *turned < 1 || *turned > kCards ||
        std::find(m_getIndex.begin(), m_getIndex.end(), *turned) != m_getIndex.end()) {
        echo("kqPataBalanceWinWnd: a turned card " + (turned ? std::to_string(*turned) : std::string("none")) +
             " that is no card left; ignored");
        return;
    }
    setShown(m_btnReturn, true);
    const int number = *turned;
    m_getIndex.push_back(number);
    Card& turnedCard = m_cards[static_cast<size_t>(number - 1)];
    turnedCard.btnPick->setEnabled(false);
    bool filled = false;
    if (g_Self && !g_Self->awardListGet().empty() && turnedCard.cell) {
        // The first gain is copied into the cell now, while the list is open; the cell itself
        // stays hidden until the card is edge-on.
        const kqAwardGetEntry& first = g_Self->awardListGet().front();
        turnedCard.cell->refresh(first.awardType, static_cast<int>(first.awardId), static_cast<double>(first.awardNum));
        filled = true;
    }
    setShown(turnedCard.priceNode, false);
    setShown(turnedCard.question, false);
    // Taken after the push above, so it is the price of the card after this one: with one card
    // turned it reads the second entry. All cards left show this same price, or 0 once the prices
    // run out.
    const std::optional<int> next = priceAfter(m_getIndex.size());
    for (int k = 0; k < kCards; ++k) {
        Card& card = m_cards[static_cast<size_t>(k)];
        setShown(card.free, false);
        if (std::find(m_getIndex.begin(), m_getIndex.end(), k + 1) != m_getIndex.end()) continue;
        setShown(card.priceNode, true);
        setText(card.price, std::to_string(next.value_or(0)));
        setShown(card.question, true);
        setShown(card.cell.get(), false);
    }
    using namespace engine;
    engine::Node* node = turnedCard.node;
    // Null when there was no gain to fill in, so the turn does not reveal what the cell held from
    // an earlier result.
    kqRewardSingleItem* cell = filled ? turnedCard.cell.get() : nullptr;
    node->stopAllActions();
    // The first orbit turns the card from 0 to 90 degrees, where it is edge-on and the reward can
    // appear unnoticed. The second starts at 270 and ends at 360, so the card comes to rest facing
    // the player and not mirrored. The callback between them ends the award list that
    // PataRandAward_Ack left open.
    node->runAction(Sequence::create({OrbitCamera::create(resultWnd::kHalfTurn, 1, 0, 0, 90, 0, 0), CallFunc::create([cell] {
                                          if (cell) cell->setVisible(true);
                                          if (g_Self) g_Self->endShowAwardGetList();
                                      }),
                                      OrbitCamera::create(resultWnd::kSecondHalfTurn, 1, 0, 270, 90, 0, 0)})
                        .get());
}

void kqPataBalanceWinWnd::onReturn() {
    // m_sweep is read after hide(), so the window must outlive that call even if the last other
    // reference goes with it.
    engine::RefPtr<kqPataBalanceWinWnd> hold(this);
    hide();
    // A sweep had no battle to leave, so it sends none of the events below.
    if (m_sweep) return;
    kqScreens::show(kqLeaveBattle{kqGameEvent::Event_BalanceOver_Win});
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_BalanceOver_WndClose);
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_Update_Bag);
}

void kqPataBalanceWinWnd::onDamageStat() { kqScreens::show(kqShowDamageStat{}); }

void kqPataBalanceWinWnd::doDestroy() {
    // Matches the registration in init(); without it the event could call into a window that is
    // gone.
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_PataRandAward);
}
