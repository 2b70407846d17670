#pragma once
// The role's windows in the city: the role window with the three it leads to (rename, head
// icon, settings). Their ids in the main scene's window
// table, their rows and their openers.
#include "engine/ControlButton.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqBaseWnd;
class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId RoleDetail{"wndRoleDetail"};
inline constexpr kqWndId RoleHeadIcon{"wndRoleHeadIcon"};
inline constexpr kqWndId Setting{"wndSetting"};
inline constexpr kqWndId Nickname{"wndNickname"};

void registerRoleWnds(kqWndTable& table);

// The role window; the head button of the city opens it. Shown, then filled.
void showRoleDetail(kqWndStack& stack);
// The three windows the role window leads to. The rename window keeps what its box held; the
// head-icon chooser and the settings are filled afresh at each opening.
void showNickname(kqWndStack& stack);
void showRoleHeadIcon(kqWndStack& stack);
void showSetting(kqWndStack& stack);

// How the role window and its three open: the layout in the window (kept by `reader`), its
// panel (tag 1) with the close button (tag 31), which hides the window, and the full-screen
// button (tag 0), where a tap outside the panel hides it too; the city darkens behind it,
// keeping its head panel and money bar.
struct RoleDialog {
    engine::RefPtr<engine::LayoutReader> reader;
    engine::Node* root = nullptr;
    engine::Node* panel = nullptr;
    engine::ControlButton* close = nullptr;

    static constexpr int kTagTouchTest = 0, kTagPanel = 1, kTagClose = 31;
};
// Loads and wires the layout; `root` stays null when it cannot be read.
RoleDialog loadRoleDialog(kqBaseWnd& wnd, const char* layout);

}  // namespace kqWnd
