#pragma once
// The in-house registration window: a new account name, its password twice, and quick play.
// Reached only from the account window; the registration answer hides it and leads back to
// the account window filled in.
#include "engine/EditBox.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqRegisterWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqRegisterWnd> create();
    const char* kindName() const override { return "kqRegisterWnd"; }
    // Loads the layout, makes the three boxes, wires the three buttons.
    void init();

    // Checks the form (each failed check shows its bubble and stops) and asks for the
    // registration.
    void onSure();
    // Back to the account window.
    void onReturn();
    void onFastGame();

    // --- the layout "register" -------------------------------------------------------------
    static constexpr const char* kLayout = "register";
    static constexpr int kTagPanel = 1;
    static constexpr int kTagAccountSlot = 2, kTagPwdSlot = 3, kTagRepeatSlot = 4;
    static constexpr int kTagReturn = 5, kTagSure = 6, kTagFastGame = 7;
    // The shortest account name, in bytes of the trimmed text.
    static constexpr size_t kMinNameBytes = 6;

    const engine::RefPtr<engine::EditBox>& editAccount() const { return m_editAccount; }
    const engine::RefPtr<engine::EditBox>& editPwd() const { return m_editPwd; }
    const engine::RefPtr<engine::EditBox>& editRepeat() const { return m_editRepeat; }

private:
    engine::RefPtr<engine::EditBox> m_editAccount;
    engine::RefPtr<engine::EditBox> m_editPwd;
    engine::RefPtr<engine::EditBox> m_editRepeat;
    engine::ControlButton* m_btnReturn = nullptr;
    engine::ControlButton* m_btnSure = nullptr;
    engine::ControlButton* m_btnFastGame = nullptr;
};
