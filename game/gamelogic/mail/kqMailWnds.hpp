#pragma once
// The mail windows: their ids in the window table, their rows and what opens them.
#include <nlohmann/json_fwd.hpp>

#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqBaseWnd;
class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId Mail{"wndMail"};
inline constexpr kqWndId MailContent{"wndMailContent"};

void registerMailWnds(kqWndTable& table);
// Registers what opens the mail box when the model asks for it (kqScreens), at start-up.
void registerMailScreens();

// The mail box: made once and kept, shown modal with the handler's mails.
void showMail(kqWndStack& stack);
// One mail, made once and kept, shown modal and filled; the window shown.
kqBaseWnd* showMailContent(kqWndStack& stack, const nlohmann::ordered_json& mail);

}  // namespace kqWnd
