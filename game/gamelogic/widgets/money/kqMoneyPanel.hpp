#pragma once

// The money bar (kqMoneyPanel, below) and the rules of its currency counters that do not
// depend on nodes: which kinds offer a "+" button, which kinds are counted from the bag, how
// an amount is printed, and the numbers a rising amount passes through while it counts up.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"
#include "game/gamecore/kqEnums.hpp"

class kqWndStack;
namespace engine {
class Node;
class Label;
}  // namespace engine

namespace kqMoneyRules {

// Steps of a count-up and the threshold below which a change is written at once.
inline constexpr int kCountUpSteps = 20;
inline constexpr double kCountUpDelay = 0.2;     // seconds before the first step
inline constexpr double kCountUpStepWait = 0.05;  // seconds after each step

// True for the kinds whose counter shows the "+" button (they can be topped up somewhere).
bool hasAddButton(int kind);

// True for the kinds whose amount is an item count in the bag (the kind is an item template id).
bool isBagKind(int kind);

// The counter's text: "cur/max" for stamina orders, the comma-grouped number otherwise.
std::string amountText(int kind, long long amount, long long maxAmount = 0);

// Writes a counter's text into its label; a figure too wide for the label's box at the
// counter's type (a gold of ten million and more) takes a smaller one, so that it stays
// between the icon and the "+".
inline constexpr float kAmountFontSize = 18, kAmountSmallestFontSize = 14;
void writeAmount(engine::Label* label, const std::string& text);

// The numbers shown by a count-up from `oldNum` to `newNum`: one per step (20 of them), then
// the exact new amount. Empty when the rise is below 20 (or a fall): such a change is
// written at once and pulsed instead.
std::vector<long long> countUpSteps(long long oldNum, long long newNum);

// What a tap on a counter (or its "+") leads to. `open` is the opener of the window to show,
// null for none; a spent exchange opens the VIP-limit pop-up of `vipHint` instead. A refused tap (level too low) has no `open` and `refusedLevel` > 0: the
// bubble reads string `refusedStringId` after string 400193 and the level.
struct AddMoneyAction {
    void (*open)(kqWndStack&) = nullptr;
    std::optional<E_VipHint> vipHint;  // for kqWnd::showLimitVipPopWnd
    int goldTouchKind = 0;    // the currency gold touch exchanges (EResIconType; goldTouchTypeOf), else 0
    bool hideShop = false;    // hide the shop (kqWnd::Shop) before opening
    int refusedLevel = 0;
    int refusedStringId = 0;
};

// The GoldTouch field counting today's exchanges left for a kind ("GoldCount", "FoodCount",
// "SkillBookCount", "JunlingCount"); "" for kinds without an exchange.
std::string goldTouchCountField(int kind);

// The gold touch kind (EGoldTouchType) of a currency with an exchange; 0 for others.
int goldTouchTypeOf(int kind);

// The action of a counter of `kind`, given the exchanges left in its GoldTouch field and the
// player's level.
AddMoneyAction addMoneyAction(int kind, double exchangesLeft, int playerLevel);

// The currency whose counter receives the flying money of an emitter kind: EMIT_MONEY_GOLD
// (diamonds) -> Diamond, EMIT_MONEY_SILVER (coins) -> Gold, EMIT_MONEY_FOOD -> Food; 0 otherwise.
int kindForEmitter(int emitKind);

// Shows a changed amount on a counter: stops the slot's running sequence, then for stamina
// writes "cur/max" and pulses; for other kinds writes `oldNum` and either counts up to `newNum`
// as one sequence on `slot` (a rise of 20 or more) or writes `newNum` at once and pulses.
void showChange(engine::Node* slot, engine::Label* label, int kind, long long oldNum, long long newNum,
                long long maxNum = 0);

}  // namespace kqMoneyRules

// ---- the bar -------------------------------------------------------------------------------
namespace engine {
class ControlButton;
}
class kqMoneyEmitter;
class kqMoneyItem;

// The money bar: up to four currency counters in the top right corner of a window, kept
// current by the wealth, bag and stamina-order events. A plain object; `node` is what the
// owning window adds to itself. The window calls free() when it is destroyed and removes the
// node. Made only by createMoneyPanel.
class kqMoneyPanel : public engine::Ref {
public:
    // Tags of the layout "moneypanel": slots 1 to 4, the tip box (with its name and
    // description labels) and the close button.
    static constexpr int kTipTag = 5, kTipNameTag = 1, kTipDescTag = 2, kCloseTag = 31;
    static constexpr int kSlots = 4;
    // The name of its node, by which a walk over a window's controls knows the bar.
    static constexpr const char* kNodeName = "moneypanel";
    // The bar whose node `node` is (its user data while the bar lives); null for any other.
    static kqMoneyPanel* ofNode(const engine::Node* node);

    ~kqMoneyPanel() override;

    // Unregisters the events and releases the emitters.
    void free();
    // Replaces the kinds and sets every counter up again, without animation.
    void setMoneyTypeList(std::vector<int> typeList);
    // The handler of the three events: without animation while the bar is not on a shown
    // window, else each listed counter shows its change.
    void onWealthChanged();
    // Hides the four counters and sets the listed ones up, without animation.
    void onWealthInit();
    // On the slot button or "+" of a visible counter.
    bool isInPanel(float x, float y) const;
    // Flies `count` pieces of emitter kind `kind` from a point to the counter of its currency.
    void emit(engine::Node* window, int kind, engine::Vec2 fromPosition, int count);
    kqMoneyEmitter* getEmitter(int kind) const;
    // The world position of the icon of the first counter showing the emitter's currency.
    std::optional<engine::Vec2> getEmitterEndPos(engine::Node* window, int kind) const;
    void stopAllEmitter();
    void unRegisterEvents();

    const engine::RefPtr<engine::Node>& node() const { return m_node; }
    const std::array<engine::RefPtr<kqMoneyItem>, kSlots>& moneyItemList() const { return m_moneyItemList; }
    engine::Node* moneyTips() const { return m_moneyTips; }
    engine::Label* moneyName() const { return m_moneyName; }
    engine::Label* moneyDesc() const { return m_moneyDesc; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    const engine::RefPtr<kqMoneyEmitter>& emitterGold() const { return m_emitterGold; }
    const engine::RefPtr<kqMoneyEmitter>& emitterFood() const { return m_emitterFood; }

private:
    friend engine::RefPtr<kqMoneyPanel> createMoneyPanel(std::vector<int>, std::function<void()>);
    void registerEvents();
    bool m_registered = false;
    engine::RefPtr<engine::Node> m_node;
    // EResIconType kinds by position; 0 is an empty position.
    std::vector<int> m_moneyTypeList;
    std::array<engine::RefPtr<kqMoneyItem>, kSlots> m_moneyItemList;
    engine::Node* m_moneyTips = nullptr;
    engine::Label* m_moneyName = nullptr;
    engine::Label* m_moneyDesc = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<kqMoneyEmitter> m_emitterGold;
    engine::RefPtr<kqMoneyEmitter> m_emitterSilver;
    engine::RefPtr<kqMoneyEmitter> m_emitterFood;
};

// Loads the layout, makes the counters and emitters, places the bar in the top right corner
// (a close button shows only with a callback), sets the listed counters up and listens to
// the events. Null (logged) when the layout cannot be read.
engine::RefPtr<kqMoneyPanel> createMoneyPanel(std::vector<int> typeList, std::function<void()> closeCallback = nullptr);
