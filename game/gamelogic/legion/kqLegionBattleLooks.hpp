#pragma once
// What the legion battle's windows draw alike: a legion's emblem, a number in the ranking
// digits, a button greyed and disabled, and the rules of the legion battle's table.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/LayoutReader.hpp"
#include "engine/Ref.hpp"
#include "game/gamelogic/widgets/cell/kqLegionEmblem.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

namespace engine {
class ControlButton;
class Label;
class Node;
class LabelAtlas;
class Sprite;
}  // namespace engine

class kqBaseWnd;
class kqTbItem;
class kqLegionBattleHandler;
class kqWndStack;

namespace kqLegionBattleLooks {

// "Field a team with a hero first."
inline constexpr int kStrNoTeams = 500240;

// The player's legion battle handler, or nullptr.
kqLegionBattleHandler* handler();

inline constexpr const char* kEmblemFolder = kqLegionEmblem::kFolder;
inline constexpr const char* kDigits = "font/rank_num.png";

// The emblem of a legion's LegionIconId, as kqLegionEmblem draws it (0 or less, or none, is
// emblem 1; an id without an entry, or a missing sprite, leaves the picture as it was).
// Returns whether a picture was set.
bool setEmblem(engine::Sprite* sprite, const nlohmann::ordered_json& legionIconId);
// The emblem's picture path for an id, "" when no entry has it.
std::string emblemPath(const nlohmann::ordered_json& legionIconId);

// A number label in the ranking digits where the layout's label stands (same parent, place
// and anchor), at `scale`; the layout's label goes. Nothing without the label.
engine::LabelAtlas* digitsInPlace(engine::Label* place, float scale);
// A whole number as the labels show it: 2150, -5.
std::string wholeNumber(double value);
// A record's field as a label shows it: a text as it is, a number as a whole number, "" else.
std::string text(const nlohmann::ordered_json& value);

// The popup frame the legion's small windows share: loads `layout` onto `wnd`; its panel (tag
// kPopupPanel) carries the close button (kPopupClose), which hides the window, and the
// full-screen button (kPopupTouch) hides it for a touch outside the panel; the city darkens
// behind it without the head panel and the money bar. Returns the panel (`close` gets the
// close button), or nullptr when the layout or its panel is missing.
inline constexpr int kPopupTouch = 0, kPopupPanel = 1, kPopupClose = 31;
engine::Node* loadPopup(kqBaseWnd& wnd, const char* layout, engine::RefPtr<engine::LayoutReader>& reader,
                        engine::ControlButton*& close);

// Opens the window of `id` with `open` over `under`, which hides keeping its background and
// becomes the new window's previous one (shown again as it closes).
void openOver(kqBaseWnd& under, kqWndId id, const std::function<void(kqWndStack&)>& open);

// The legion battle's rule window over `under`.
void openRule(kqBaseWnd& under);
// The member's own part of the battle's state answer (LegionFightSelf), null when missing.
const nlohmann::ordered_json& selfPart(const nlohmann::ordered_json& state);

// An award cell of layout tb_item at `scale`, hidden, put where the place of `tag` under
// `parent` stands (the place goes) and given its tag; nullptr without the layout.
engine::RefPtr<kqTbItem> awardCellInPlace(engine::Node* parent, int tag, float scale);

// Greys the button's looks and disables it, or the other way round.
void greyButton(engine::ControlButton* button, bool grey);

// Whether one of the member's three legion battle teams holds a hero on a battle cell (a team
// of support heroes only fields none).
bool anyTeamFields();

// A whole-number field of the legion battle's table (0 when missing).
int rule(const char* key);
// The price of the n-th fight bought today (1 to buyfightcountmax), 0 outside the list.
int boughtFightPrice(int n);
// The day of the week (1 Monday to 7 Sunday) as the sign-up period prints it: "T2" to "T7",
// "CN".
std::string dayText(int day);

}  // namespace kqLegionBattleLooks
