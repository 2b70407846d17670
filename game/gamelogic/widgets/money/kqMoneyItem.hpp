#pragma once
// One currency counter of the money bar: the icon with its recurring shine, the amount, the
// slot button (a tap leads to where more can be had, a long press shows the currency's tip)
// and the "+" button. It is a plain object over a slot node of the bar's layout; the bar
// (kqMoneyPanel) owns it.
#include <string>
#include <utility>

#include "engine/Node.hpp"
#include "engine/Ref.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
class SkeletonAnimation;
}  // namespace engine

class kqMoneyPanel;

class kqMoneyItem : public engine::Ref {
public:
    // Tags of a slot's controls in the layout "moneypanel".
    static constexpr int kIconTag = 1, kCountTag = 2, kSlotButtonTag = 3, kAddButtonTag = 4;
    // How long a finger must stay down for the tip to show.
    static constexpr float kTipDelay = 0.3f;

    // Sets the counter up for a kind: icon (and, the first time, its shine), the "+" button
    // by the kind, and with `setLabel` the amount written and stored. Returns the kind's
    // amount and its name text.
    std::pair<long long, std::string> initMoneyItem(int kind, bool setLabel);
    // Shows the changed amount of `kind`: a rise of 20 or more counts up, anything else is
    // written at once with a pulse; stamina always shows current/maximum.
    void refresh(int kind);
    // The action of the counter's kind; nothing while the tip is shown.
    void onAddMoney();
    bool isInCtrl(float x, float y) const;
    void onTouchDown();
    void onShowTips();
    void onTouchEnd();

    // The amount of a kind as the counter shows it, and the stamina maximum.
    static long long amountOf(int kind);
    static long long staminaMax();

    // The bar whose tip the counter fills; none once the bar is gone.
    kqMoneyPanel* panel() const { return m_parent; }
    // The bar is being destroyed: the counter stops reaching it.
    void forgetPanel() { m_parent = nullptr; }

    int moneyType() const { return m_moneyType; }
    long long moneyNum() const { return m_moneyNum; }
    bool showTips() const { return m_showTips; }
    engine::Node* node() const { return m_node; }
    engine::Sprite* moneyIcon() const { return m_moneyIcon; }
    engine::Label* lbmoneyNum() const { return m_lbmoneyNum; }
    engine::ControlButton* moneyBtn() const { return m_moneyBtn; }
    engine::ControlButton* moneyAddBtn() const { return m_moneyAddBtn; }
    const engine::RefPtr<engine::SkeletonAnimation>& fxIcon() const { return m_fxIcon; }

private:
    // Stops the slot's running sequence (a pending tip or a count-up) and writes the exact
    // stored amount.
    void stopSlot();
    kqMoneyPanel* m_parent = nullptr;
    friend engine::RefPtr<kqMoneyItem> createMoneyItem(engine::Node* slotNode, kqMoneyPanel* panel);
    int m_moneyType = -1;
    long long m_moneyNum = 0;
    bool m_showTips = false;
    engine::Node* m_node = nullptr;
    engine::Sprite* m_moneyIcon = nullptr;
    engine::Label* m_lbmoneyNum = nullptr;
    engine::ControlButton* m_moneyBtn = nullptr;
    engine::ControlButton* m_moneyAddBtn = nullptr;
    engine::RefPtr<engine::SkeletonAnimation> m_fxIcon;
};

// Takes the slot's controls and wires its touches. Null without a slot node.
engine::RefPtr<kqMoneyItem> createMoneyItem(engine::Node* slotNode, kqMoneyPanel* panel);
