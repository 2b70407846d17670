#pragma once
// The award popups and toasts: the award list, the award box, the tower sweep awards, the award
// box preview of a world city, the rewards-received and upgrade-award toasts and the use-item
// toast. Their ids in the main scene's window table, their rows and their openers.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqAwardGetEntry.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId ShowAward{"wndShowAward"};
inline constexpr kqWndId CommonAward{"wndCommonAward"};
inline constexpr kqWndId PataSweepAward{"wndPataSweepAward"};
inline constexpr kqWndId AwardboxView{"wndAwardboxView"};
inline constexpr kqWndId CommonAwardShow{"wndCommonAwardShow"};
inline constexpr kqWndId UpgradeAwardShow{"wndUpgradeAwardShow"};
inline constexpr kqWndId UsetItemResult{"wndUsetItemResult"};

void registerAwardWnds(kqWndTable& table);
// Registers what opens the award toasts that the model asks for (kqScreens), at start-up.
void registerAwardScreens();

// The award list popup with the next online award (at most three cells), modal.
void showShowAward(kqWndStack& stack, const kqAwardGetList& list);
// The award-box popup of a box kind (EGiftBoxAwardType) with its server award records and the
// record of the task it belongs to (or null), modal.
void showCommonItemAward(kqWndStack& stack, int kind, const nlohmann::ordered_json& list,
                         const nlohmann::ordered_json& info);
// The tower sweep-award window with its server award records, modal.
void showPataSweepAward(kqWndStack& stack, const nlohmann::ordered_json& list);
// The award box preview of a world city node, modal.
void showAwardboxView(kqWndStack& stack, int nodeId);
// The common award toast: at most five award cells in list order, the crit multiple shown when
// extra is above 1; it rises, fades and hides itself. No modal layer.
void showCommonAwardShow(kqWndStack& stack, const kqAwardGetList& list, double extra);
// The upgrade award toast (at most three cells) under a description line; no modal layer. The
// player model's upgrade list comes with `extra`, which this toast does not show, and the
// level-up line, text 600394.
void showUpgradeAwardShow(kqWndStack& stack, const kqAwardGetList& list, const std::string& text);
void showUpgradeAwardShow(kqWndStack& stack, const kqAwardGetList& list, double extra);
// The use-item toast (kind: E_EATITEM_TYPE), appearing after `delay` seconds; no modal layer.
void showUseItemResult(kqWndStack& stack, int kind, int itemId, double count, double delay);

}  // namespace kqWnd
