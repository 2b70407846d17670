#pragma once
// The legion's treasure game (the main scene's wndLegionLuckyCat), played from the legion gate:
// five reels of seven faces, face 7 the head of the legion game's treasure hero. A game is
// started (so many a day), the reels not showing the head are rolled again (the first re-rolls
// free, then for diamonds) and the game is ended for the award of the heads showing, which the
// window previews. The server rolls and pays; the window draws the state it sends, rolls each
// reel towards its new face and previews the award row of the heads now showing. Made on first
// use and kept; the scene's frame update drives a roll, shown or not.
//
// Layout legionGame_LuckCat: the touch button (tag 0), the panel (1) with the hint (2), the
// start part (3: start button 1, games left 2), the game part (4: re-roll 1, end 2, the free
// part 3 with its count 1, the paid part 4 with its price 1), the award preview (5, the three
// cell places 1 to 3), the rule button (6), the reels' places (11 to 15), their strips (21 to
// 25: the head's frame button 1 holding the head picture 2, the other faces pictures) and the
// close button (31).
#include <array>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

namespace engine {
class ControlButton;
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

class kqTbItem;
class kqWndStack;

class kqLegionLuckyCatWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "legionGame_LuckCat";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagHint = 2, kTagStart = 3, kTagContinue = 4, kTagAward = 5,
                         kTagTip = 6, kTagReelPlace = 10, kTagStrip = 20, kTagClose = 31;
    // In the start part, the game part and its free and paid parts.
    static constexpr int kTagBtnStart = 1, kTagStartNum = 2, kTagBtnContinue = 1, kTagBtnEnd = 2, kTagFree = 3,
                         kTagUnFree = 4, kTagPartNum = 1;
    // On a strip.
    static constexpr int kTagFrame = 1, kTagIcon = 2;
    static constexpr int kReels = 5, kHeadFace = 7, kAwardCells = 3;
    // The re-rolls the free part counts down from: a number of the window, not of the table.
    static constexpr int kFreeShown = 5;
    static constexpr float kAwardScale = 0.55f;

    static engine::RefPtr<kqLegionLuckyCatWnd> create();
    ~kqLegionLuckyCatWnd() override;
    const char* kindName() const override { return "kqLegionLuckyCatWnd"; }

    // The offset that brings strip place n into view: face 1 stands at place 8, the others at
    // their own number.
    static float calHeight(int n) { return -790.0f + 79.0f * static_cast<float>(n); }

    void refresh();
    // Starts a roll towards the newest state.
    void calNum();
    void onFrameUpdate(double dt) override;
    void onStart();
    void onContinue();
    void onEnd();
    void onTip();
    void doDestroy() override;

    // --- what tests read -----------------------------------------------------------------
    bool rolling() const { return m_rolling; }
    // The content offset of reel i (1 to 5), or 0 without it.
    float reelOffset(int i) const;
    engine::Label* lbHint() const { return m_lbHint; }
    engine::Node* nodeStart() const { return m_nodeStart; }
    engine::Node* nodeContinue() const { return m_nodeContinue; }
    engine::Node* nodeAward() const { return m_nodeAward; }
    engine::Node* nodeFree() const { return m_nodeFree; }
    engine::Node* nodeUnFree() const { return m_nodeUnFree; }
    engine::Label* lbStartNum() const { return m_lbStartNum; }
    engine::Label* lbFreeNum() const { return m_lbFreeNum; }
    engine::Label* lbUnFreeNum() const { return m_lbUnFreeNum; }
    engine::ControlButton* btnStart() const { return m_btnStart; }
    engine::ControlButton* btnContinue() const { return m_btnContinue; }
    engine::ControlButton* btnEnd() const { return m_btnEnd; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    engine::Sprite* spriteIcon(int i) const { return i >= 1 && i <= kReels ? m_spriteIcon[i - 1] : nullptr; }
    kqTbItem* awardItem(int k) const { return k >= 1 && k <= kAwardCells ? m_items[k - 1].get() : nullptr; }

private:
    bool init();
    void buildReels(engine::Node* panel);
    void setButtonsEnabled(bool on);
    // The diamonds of the re-roll to come: the entry of RefreshCount + 1, the last entry past
    // the end (`listed` false then); 0 for an empty list.
    double rerollPrice(bool* listed) const;

    struct Reel {
        int passes = 0;
        float offset = -664.0f;
        bool stopped = false;
    };

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<engine::ScrollView*, kReels> m_scrollView{};
    std::array<engine::Sprite*, kReels> m_spriteIcon{};
    std::array<engine::ControlButton*, kReels> m_btnFrame{};
    // Faces as drawn by the last refresh and of the newest state, face 1 kept as 8.
    std::array<int, kReels> m_initHeroNum{6, 6, 6, 6, 6};
    std::array<int, kReels> m_initNum{6, 6, 6, 6, 6};
    std::array<float, kReels> m_num{-316, -316, -316, -316, -316};
    std::array<Reel, kReels> m_reel{};
    bool m_rolling = false;
    engine::Node* m_nodeAward = nullptr;
    std::array<engine::RefPtr<kqTbItem>, kAwardCells> m_items;
    engine::Label* m_lbHint = nullptr;
    engine::Node* m_nodeStart = nullptr;
    engine::ControlButton* m_btnStart = nullptr;
    engine::Label* m_lbStartNum = nullptr;
    engine::Node* m_nodeContinue = nullptr;
    engine::ControlButton* m_btnContinue = nullptr;
    engine::ControlButton* m_btnEnd = nullptr;
    engine::Node* m_nodeFree = nullptr;
    engine::Label* m_lbFreeNum = nullptr;
    engine::Node* m_nodeUnFree = nullptr;
    engine::Label* m_lbUnFreeNum = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::ControlButton* m_btnTip = nullptr;
};

namespace kqWnd {

inline constexpr kqWndId LegionLuckyCat{"wndLegionLuckyCat"};

// Made once and kept, modal, shown and refreshed with the stored treasure state.
void showLegionLuckyCatWnd(kqWndStack& stack);

}  // namespace kqWnd
