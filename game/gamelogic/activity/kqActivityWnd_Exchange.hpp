#pragma once
// The gift-code page: the player types a code and redeems it; the server checks it and grants
// its awards. The code goes exactly as typed (the box alone limits its length) and stays in the
// box after the answer.
#include "engine/Ref.hpp"
#include "game/gamelogic/activity/kqActivityPage.hpp"

namespace engine {
class ControlButton;
class EditBox;
class Label;
class Node;
}  // namespace engine

class kqActivityWnd_Exchange : public kqActivityPage {
public:
    // In the page layer: the caption (1), the input node (2) and the redeem button (3).
    static constexpr int kTagCaption = 1, kTagInput = 2, kTagGet = 3;
    static constexpr int kMaxCodeLength = 20;

    kqActivityWnd_Exchange();
    ~kqActivityWnd_Exchange() override;
    void create(engine::Node* layer, engine::ControlButton* priorityButton) override;
    void refresh() override;
    void free() override {}
    void onGet();

    engine::EditBox* inputBox() const { return m_inputBox.get(); }
    engine::ControlButton* btnGetExchange() const { return m_btnGetExchange; }

private:
    engine::RefPtr<engine::EditBox> m_inputBox;
    engine::ControlButton* m_btnGetExchange = nullptr;
};

// A share page with two share panels, which nothing creates.
class kqActivityWnd_Share : public kqActivityPage {
public:
    // In the page layer: the two panels (1, 2), each with its amount (1) and share button (2).
    void create(engine::Node* layer, engine::ControlButton* priorityButton) override;
    void refresh() override {}
    void free() override {}

    engine::ControlButton* btnShare(int k) const { return k == 1 ? m_btnShare1 : k == 2 ? m_btnShare2 : nullptr; }
    engine::Label* lbMoney(int k) const { return k == 1 ? m_lbMoney1 : k == 2 ? m_lbMoney2 : nullptr; }

private:
    engine::Node* m_weChat = nullptr;
    engine::Node* m_microblog = nullptr;
    engine::Label* m_lbMoney1 = nullptr;
    engine::Label* m_lbMoney2 = nullptr;
    engine::ControlButton* m_btnShare1 = nullptr;
    engine::ControlButton* m_btnShare2 = nullptr;
};
