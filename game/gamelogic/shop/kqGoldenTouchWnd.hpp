#pragma once
// Gold touch: diamonds exchanged for a fixed amount of gold, food, a skill book or stamina
// orders, a number of times a day that grows with the VIP level, each exchange of the day
// dearer than the last (the common configuration's goldTouch prices). The window shows one
// kind: what an exchange costs and gives and how many are left; with none left it gives way to
// the VIP-limit pop-up of the kind. The counts are the server's: only the answer moves them.
#include <optional>
#include <string>

#include "engine/LayoutReader.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class kqGoldenTouchWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "goldentouch";
    static constexpr const char* kSheet = "ui/image/plist/shopicon_list.plist";
    // Tags: the full-screen button, the panel (its title, the exchange panel, the result panel,
    // the close button); in the exchange panel the description, count line, price icon and
    // value, gain icon and value, the exchange button, the rate and the glow.
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagTitle = 2, kTagOperate = 3, kTagGet = 4, kTagClose = 31;
    static constexpr int kTagDesc = 1, kTagUsed = 2, kTagSrcIcon = 3, kTagSrcValue = 4, kTagDstIcon = 5,
                         kTagDstValue = 6, kTagUse = 7, kTagRate = 8, kTagGlow = 9;
    static constexpr int kStrLeftToday = 400380;

    // What one kind (EGoldTouchType) uses.
    struct Kind {
        const char* titleFrame;
        int descText;
        const char* gainIcon;
        const char* configKey;   // its section of goldTouch
        const char* gainKey;     // the gain in that section
        const char* leftField;   // GoldTouch: exchanges left today
        const char* todayField;  // GoldTouch: exchanges made today
        double defaultLimit;     // without a VIP row
        E_VipHint hint;
    };
    static const Kind* kindOf(int kind);
    // The price of the next exchange of a kind after `madeToday` of them: the list's entry
    // madeToday + 1, its last past its end; nothing without a list.
    static std::optional<double> priceOf(int kind, double madeToday);
    // The day's limit of a kind at the player's VIP level (the default without a row).
    static double dailyLimit(int kind);

    static engine::RefPtr<kqGoldenTouchWnd> create();
    const char* kindName() const override { return "kqGoldenTouchWnd"; }

    void refresh(int kind);
    void setOptType();
    void onUse();
    // Hides the window and opens the VIP-limit pop-up of the hint.
    void showLayerVip(E_VipHint hint);
    // Hides the window and opens the VIP window on its privileges.
    void onVip();
    void doDestroy() override;

    int optType() const { return m_optType; }
    engine::Node* layerOperate() const { return m_layerOperate; }
    engine::Label* lbOperateDesc() const { return m_lbOperateDesc; }
    engine::Label* lbUsedCount() const { return m_lbUsedCount; }
    engine::Label* lbSrcValue() const { return m_lbSrcValue; }
    engine::Label* lbDstValue() const { return m_lbDstValue; }
    engine::Sprite* spriteDstIcon() const { return m_spriteDstIcon; }
    engine::ControlButton* btnUse() const { return m_btnUse; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    // The kind's counts today: left and made.
    static double counter(const char* field);

    engine::RefPtr<engine::LayoutReader> m_reader;
    int m_optType = 1;
    engine::Sprite* m_spriteTitle = nullptr;
    engine::Node* m_layerOperate = nullptr;
    engine::Label* m_lbOperateDesc = nullptr;
    engine::Label* m_lbUsedCount = nullptr;
    engine::Sprite* m_spriteSrcIcon = nullptr;
    engine::Label* m_lbSrcValue = nullptr;
    engine::Sprite* m_spriteDstIcon = nullptr;
    engine::Label* m_lbDstValue = nullptr;
    engine::ControlButton* m_btnUse = nullptr;
    engine::Label* m_lbRate = nullptr;
    engine::Node* m_layerGet = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
