#pragma once
// The tavern: three draw panels side by side (the common draw for gold, with free draws out of
// five and a count-down to the next; the advanced draw for diamonds, free when its own
// count-down has run out, with the draws still needed to the next tenth; the featured heroes'
// draw from a VIP level, with the time left), the draw-pool preview, the soul exchange and the
// soul shop below them, and the money bar that closes it. The window checks the price and sends
// the draw; the server draws. After the answer the pot plays for 5/6 s and the result panel
// (kqPubWnd_Result) shows what came, from where the same draw can be made again.
//
// Views: the panels; the pot; the result panel. The close leads from the result back to the
// panels, and from the panels out of the window.
#include <array>

#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqHeroItem;
class kqMoneyPanel;
class kqPubWnd_Result;
namespace engine {
class ControlButton;
class Label;
class SkeletonAnimation;
}  // namespace engine

// The elements of one draw panel; the featured panel has only the one-draw price and button.
struct kqPubPanel {
    engine::Node* layer = nullptr;
    engine::Label* freeCount = nullptr;
    engine::Label* costFree = nullptr;
    engine::Node* costIcon1 = nullptr;
    engine::Label* costValue1 = nullptr;
    engine::ControlButton* buyBtn1 = nullptr;
    engine::Node* costIcon10 = nullptr;
    engine::Label* costValue10 = nullptr;
    engine::ControlButton* buyBtn10 = nullptr;
};

class kqPubWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "pub";
    static constexpr int kFreeCountMax = 5;
    static constexpr double kPotSeconds = 5.0 / 6.0;

    static engine::RefPtr<kqPubWnd> create();
    ~kqPubWnd() override;
    const char* kindName() const override { return "kqPubWnd"; }

    bool init();
    const kqMoneyPanel* moneyPanel() const { return m_moneyPanel.get(); }
    void onShowCallback();
    void onFrameUpdate(double dt) override;
    void onClose();
    void updateHeroItems();
    void updateDetail();
    void updateFirstTip();
    void onPreview();
    void onSoulDecompose();
    void onSoulShop();
    void onCommonGameOneTime();
    void onCommonGameTenTime();
    void onAdvanceGameOneTime();
    engine::ControlButton* btnClose() const { return m_btnClose; }
    void onAdvanceGameTenTime();
    void onHeroGame();
    void onGameAck();
    void doCreate() override;
    void doDestroy() override;

    // --- what the result panel reads and writes --------------------------------------------
    int curOpt() const { return m_curOpt; }
    int curOptimes() const { return m_curOptimes; }
    void setCurOptimes(int times) { m_curOptimes = times; }
    engine::Node* menuRoot() const { return m_menuRoot; }
    const kqPubPanel& commonPanel() const { return m_common; }
    const kqPubPanel& advancePanel() const { return m_advance; }
    const kqPubPanel& heroPanel() const { return m_hero; }
    kqPubWnd_Result* resultWnd() const { return m_result.get(); }

    // --- for tests ---------------------------------------------------------------------------
    engine::Sprite* notifyAdvance() const { return m_notify[0].get(); }
    engine::Sprite* notifyCommon() const { return m_notify[1].get(); }
    engine::Label* lbNextFreeNeedCount() const { return m_lbNextFreeNeedCount; }
    engine::Label* lbCountdownHero() const { return m_lbCountdownHero; }
    const std::array<engine::RefPtr<kqHeroItem>, 4>& heroItems() const { return m_heroItems; }
    engine::Node* layerHulu() const { return m_layerHulu; }
    engine::ControlButton* previewBtn() const { return m_previewBtn; }
    engine::ControlButton* soulDecomposeBtn() const { return m_soulDecomposeBtn; }
    engine::ControlButton* soulShopBtn() const { return m_soulShopBtn; }

private:
    // Sends the draw when the check passed, remembering it for the result panel.
    void startDraw(int kind, int times);
    void updateCommon();
    void updateAdvance();
    void updateHeroCountdown();
    engine::RefPtr<engine::LayoutReader> m_reader;
    int m_curOpt = -1;
    int m_curOptimes = -1;
    engine::Node* m_menuRoot = nullptr;
    engine::Node* m_resultRoot = nullptr;
    engine::RefPtr<kqPubWnd_Result> m_result;
    kqPubPanel m_common, m_advance, m_hero;
    engine::Label* m_lbNextFreeNeedCount = nullptr;
    engine::Label* m_lbCountdownHero = nullptr;
    std::array<engine::RefPtr<kqHeroItem>, 4> m_heroItems;
    engine::RefPtr<engine::SkeletonAnimation> m_texiao;
    engine::Node* m_layerHulu = nullptr;
    engine::RefPtr<engine::SkeletonAnimation> m_fxHulu;
    // On the advanced and the common one-draw buttons.
    std::array<engine::RefPtr<engine::Sprite>, 2> m_notify;
    engine::ControlButton* m_previewBtn = nullptr;
    engine::ControlButton* m_soulDecomposeBtn = nullptr;
    engine::ControlButton* m_soulShopBtn = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
};
