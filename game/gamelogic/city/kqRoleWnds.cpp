/*
 * Registers the role window and its three children in the window table, opens them, and gives them
 * a shared way to load and wire their layout. An opener goes through the window stack and, except
 * for the rename window, then calls refresh(), so the contents are filled at each opening.
 * loadRoleDialog() is the common first step of a window's init().
 */
#include "game/gamelogic/city/kqRoleWnds.hpp"

#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/city/kqNicknameWnd.hpp"
#include "game/gamelogic/city/kqRoleHeadIconWnd.hpp"
#include "game/gamelogic/city/kqRoleWnd.hpp"
#include "game/gamelogic/city/kqSettingWnd.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

namespace kqWnd {

void registerRoleWnds(kqWndTable& table) {
    table.add({
        {RoleDetail, "kqRoleWnd", kqMadeBy<kqRoleWnd>, {}},
        {RoleHeadIcon, "kqRoleHeadIconWnd", kqMadeBy<kqRoleHeadIconWnd>, {}},
        {Setting, "kqSettingWnd", kqMadeBy<kqSettingWnd>, {}},
        {Nickname, "kqNicknameWnd", kqMadeBy<kqNicknameWnd>, {}},
    });
}

namespace {

// Opens the row's window and fills it when it is the row's own class (not the stand-in a
// missing layout leaves).
template <class W>
void openAndRefresh(kqWndStack& stack, kqWndId id) {
    // Keeps the stack's owner alive while opening and refreshing run.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<W>(id)) {
        engine::RefPtr<W> keep(wnd);
        keep->refresh();
    }
}

}  // namespace

void showRoleDetail(kqWndStack& stack) { openAndRefresh<kqRoleWnd>(stack, RoleDetail); }
// No refresh() here: the window's text box keeps what it held.
void showNickname(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    stack.openWnd(Nickname);
}
void showRoleHeadIcon(kqWndStack& stack) { openAndRefresh<kqRoleHeadIconWnd>(stack, RoleHeadIcon); }
void showSetting(kqWndStack& stack) { openAndRefresh<kqSettingWnd>(stack, Setting); }

RoleDialog loadRoleDialog(kqBaseWnd& wnd, const char* layout) {
    using kqNodeKit::child;
    RoleDialog dialog;
    LayoutLoadResult loaded = LayoutLoader(layout, engine::LayoutReader::create().get(), false, "");
    if (!loaded) return dialog;
    dialog.reader = loaded.reader;
    dialog.root = loaded.root.get();
    // `loaded` gives up its reference at the end of this function; being a child of the window
    // keeps the root alive, and with it the bare pointers in `dialog`.
    wnd.addChild(dialog.root);
    dialog.panel = dialog.root->getChildByTag(RoleDialog::kTagPanel);
    dialog.close = child<engine::ControlButton>(dialog.panel, RoleDialog::kTagClose);
    kqBaseWnd* owner = &wnd;
    kqNodeKit::onClick(dialog.close, [owner] {
        // hide() may drop the last other reference to the window while its own button is still
        // calling.
        engine::RefPtr<kqBaseWnd> hold(owner);
        owner->hide();
    });
    wnd.bindTouchTest(child<engine::ControlButton>(dialog.root, RoleDialog::kTagTouchTest), dialog.panel, dialog.close);
    wnd.useBackground();
    return dialog;
}

}  // namespace kqWnd
