#pragma once
// The card that announces a god equipment just obtained: its picture (pulsing), name, type
// badge and the type's description, with a confirm button. Its opener's callback runs once
// when the card hides, by the button or otherwise: the tutorial's dialog goes on, the
// campaign's chain shows the next card. Made once and kept, over battles too.
//
// Layout godequip_new: the dark veil, the panel (1) with the picture (1), the name (2), the
// type badge (3), the description (4), the confirm button (5) and the title (6).
#include <functional>
#include <optional>

#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqGodEquipNewWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "godequip_new";
    static constexpr int kTagPanel = 1, kTagIcon = 1, kTagName = 2, kTagType = 3, kTagDesc = 4, kTagConfirm = 5,
                         kTagTitle = 6;
    static constexpr int kStrConfirm = 600640, kStrTitle = 600641;

    static engine::RefPtr<kqGodEquipNewWnd> create();
    const char* kindName() const override { return "kqGodEquipNewWnd"; }
    bool init();

    // No template at all: the card keeps what it showed and keeps no callback. Any template
    // (0 or unknown too) keeps the callback; one the table knows is shown.
    void refreshGodEquip(std::optional<int> templateId, std::function<void()> callback);
    // The confirm button.
    void doHideCallBack();

    engine::Sprite* icon() const { return m_icon; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Sprite* typeBadge() const { return m_type; }
    engine::Label* lbDesc() const { return m_lbDesc; }
    engine::ControlButton* btnConfirm() const { return m_btnConfirm; }
    bool hasCallback() const { return static_cast<bool>(m_callfunc); }

private:
    // The hide callback: the opener's callback, once.
    void doHide();

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::function<void()> m_callfunc;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Sprite* m_type = nullptr;
    engine::Label* m_lbDesc = nullptr;
    engine::ControlButton* m_btnConfirm = nullptr;
};
