#pragma once
// The prompt of a player short of diamonds for what he chose: yes leads to the recharge side
// of the VIP and recharge window, no closes it. Its texts are the layout's own.
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqBuyDiamondWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "vipRecharge";
    // Tags: the panel, its title, the yes and no buttons.
    static constexpr int kTagPanel = 1, kTagTitle = 2, kTagYes = 3, kTagNo = 4;

    static engine::RefPtr<kqBuyDiamondWnd> create();
    const char* kindName() const override { return "kqBuyDiamondWnd"; }

    // Hides the prompt, then opens the recharge side.
    void onYes();

    engine::ControlButton* btnYes() const { return m_btnYes; }
    engine::ControlButton* btnNo() const { return m_btnNo; }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::ControlButton* m_btnYes = nullptr;
    engine::ControlButton* m_btnNo = nullptr;
};
