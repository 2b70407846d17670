#pragma once
// The luxury sign-in page: a daily award of up to three items that the server makes
// claimable; while it cannot be taken the page offers the way to the recharge window.
#include <array>

#include "engine/Ref.hpp"
#include "game/gamelogic/activity/kqActivityPage.hpp"

class kqTbItem;
namespace engine {
class ControlButton;
class Label;
class Node;
}  // namespace engine

class kqActivityWnd_LuxurySign : public kqActivityPage {
public:
    // In the page layer: the upper panel (1) with its two labels (1, 2), the award area (2)
    // with the three cell places (1 to 3), the recharge button (3), the claim button (4) and
    // the taken label (5).
    static constexpr int kTagShow = 1, kTagContent = 2, kTagRecharge = 3, kTagGet = 4, kTagTaken = 5;
    static constexpr const char* kRechargePicture = "image/activity/luxurySign/btn_Recharge.png";
    static constexpr const char* kGetPicture = "image/activity/vip/get.png";
    static constexpr float kCellScale = 0.8f;

    kqActivityWnd_LuxurySign();
    ~kqActivityWnd_LuxurySign() override;
    void create(engine::Node* layer, engine::ControlButton* priorityButton) override;
    void refresh() override;
    void free() override;
    void onGet();
    // Hides the welfare window, then opens the recharge side of the VIP window.
    void onRecharge();

    engine::ControlButton* btnRecharge() const { return m_btnRecharge; }
    engine::ControlButton* btnGet() const { return m_btnGet; }
    engine::Label* lbGet() const { return m_lbGet; }
    // Cell k from 1.
    kqTbItem* item(int k) const;

private:
    engine::Node* m_layer = nullptr;
    engine::ControlButton* m_btnPriority = nullptr;
    std::array<engine::RefPtr<kqTbItem>, 3> m_items;
    engine::ControlButton* m_btnRecharge = nullptr;
    engine::ControlButton* m_btnGet = nullptr;
    engine::Label* m_lbGet = nullptr;
};

// The VIP sign-in page: empty. The window never shows its tab and refuses every switch to it.
class kqActivityWnd_VIPSign : public kqActivityPage {
public:
    void create(engine::Node*, engine::ControlButton* priorityButton) override { m_btnPriority = priorityButton; }
    void refresh() override {}
    void free() override {}
    // Called by no control: the bubble that the VIP sign-in is closed.
    static void onGet();
    static void onRecharge() { onGet(); }

private:
    engine::ControlButton* m_btnPriority = nullptr;
};
