#pragma once
// The rename window, opened from the role window: the name box (12 characters, the player's
// name when the window is made, whatever it held at later openings), the random button, the
// cost of a rename in diamonds (the server decides whether the player has them) and the change
// button, which asks for confirmation. The answer hides the window; a refusal leaves it open.
#include "engine/EditBox.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqNicknameWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqNicknameWnd> create();
    const char* kindName() const override { return "kqNicknameWnd"; }
    ~kqNicknameWnd() override;

    // Loads the layout, makes the box, wires the buttons, shows the cost, darkens the city
    // keeping its head panel and money bar, then refresh(). False without the layout.
    bool init();
    void doDestroy() override;
    // The player's name in the box.
    void refresh();
    // A random name in the box; the button's picture alternates at every press.
    void onRandom();
    // A blank name shows toast 400608; otherwise asks, and yes sends a name without a listed
    // word (one with a listed word shows toast 500206 and empties the box).
    void onChangeReq();
    // The rename was accepted.
    void onPlayerNameChangeAck();

    // The rename's cost in diamonds, from the common settings; 0 without one.
    static int renameCost();

    engine::ControlButton* btnClose() const { return m_btnClose; }
    const engine::RefPtr<engine::EditBox>& editName() const { return m_editName; }
    engine::ControlButton* btnRandom() const { return m_btnRandom; }
    engine::Label* lbCost() const { return m_lbCost; }
    engine::ControlButton* btnChange() const { return m_btnChange; }
    const char* randomImage() const { return m_randomImage; }

    // --- the layout "nickname" --------------------------------------------------------------
    static constexpr const char* kLayout = "nickname";
    static constexpr int kTagNameSlot = 2, kTagRandom = 3, kTagDiamond = 4, kTagCost = 5, kTagChange = 6;
    static constexpr int kMaxNameChars = 12;
    static constexpr const char* kRandomImageFirst = "image/rolecreate/random2.png";
    static constexpr const char* kRandomImageSecond = "image/rolecreate/random1.png";
    static constexpr const char* kDiamondImage = "image/common/diamond.png";

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
    // --- parts ------------------------------------------------------------------------------
    engine::Node* m_panel = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<engine::EditBox> m_editName;
    engine::ControlButton* m_btnRandom = nullptr;
    engine::Label* m_lbCost = nullptr;
    engine::ControlButton* m_btnChange = nullptr;
    // The picture the random button shows now.
    const char* m_randomImage = kRandomImageFirst;
};
