#pragma once
// The pop-up that tells the player the day's uses of an exchange or a reset allowed at the
// current VIP level are spent, with its title by kind (E_VipHint) and a way to the VIP
// privileges. A tap on the content keeps it; a tap beside it or on the close button hides it.
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqLimitVipPopWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "limitVipPop";
    static constexpr const char* kSheet = "ui/image/plist/shopicon_list.plist";
    // Tags: the screen-wide button, the content layer with the title and the VIP layer (its
    // two texts, the VIP button and the confirm button), the close button.
    static constexpr int kTagTouch = 0, kTagContent = 1, kTagTitle = 2, kTagVipLayer = 3, kTagVip = 3, kTagSure = 4,
                         kTagClose = 31;

    static engine::RefPtr<kqLimitVipPopWnd> create();
    const char* kindName() const override { return "kqLimitVipPopWnd"; }

    // Loads the sheet of the titles and the layout; false without the layout.
    bool init();
    // The title of the kind; a kind without a frame in the sheet keeps the title shown.
    void refresh(E_VipHint hint);
    // Hides the pop-up, then opens the VIP window on its privileges page.
    void onVip();

    // The title frame of a kind; nullptr for none.
    static const char* titleFrame(E_VipHint hint);

    engine::Sprite* title_sp() const { return m_title_sp; }
    engine::ControlButton* btn_vip() const { return m_btn_vip; }
    engine::ControlButton* sure() const { return m_sure; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Sprite* m_title_sp = nullptr;
    engine::Node* m_layer_vip = nullptr;
    engine::ControlButton* m_btn_vip = nullptr;
    engine::ControlButton* m_sure = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
