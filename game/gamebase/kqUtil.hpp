#pragma once
// The client's UI toolbox (`kqUtil`): hit tests and screen size, edit boxes, button titles
// and button-state pictures, progress bars, list-view scrolling, and deep copies of tables.
// A few helpers are globals of their own (createTexture, rvSerialize, copyTab, cclog);
// rvUnserialize and serialize are those of GlobalVars.hpp.
//
// The rest of kqUtil sits in headers by what it holds: kqTimeUtil.hpp (clock and date
// texts), kqNumberUtil.hpp, kqTextUtil.hpp and kqRandomUtil.hpp beside this one; the texts of
// the string table and the server calendar in game/gamecore (kqGameText.hpp,
// kqServerCalendar.hpp); freeing windows in game/gamelogic/wnd/kqWndUtil.hpp.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"

namespace engine {
class ControlButton;
class EditBox;
class Node;
class ProgressTimer;
class ScrollView;
class Sprite;
class Texture;
}  // namespace engine

// Fill orders of a table view, as the list offset operation takes them.
inline constexpr int kTableViewFillTopDown = 0;
inline constexpr int kTableViewFillBottomUp = 1;

namespace kqUtil {

// ---- Hit tests and screen ------------------------------------------------------------------

// True when the node and every ancestor up to the root is visible.
bool hasVisibleParent(const engine::Node* node);
// Whether the world point, taken into the node's parent space, lies in the node's bounding
// box; false for an absent node, a hidden one or one with a hidden ancestor. The touch
// handlers of windows use it.
bool PointInCtrl(const engine::Node* node, float x, float y);
// The same without the visibility conditions (false only for an absent node).
bool PointInCtrlEx(const engine::Node* node, float x, float y);
// The engine's frame; on screens of 4:3 or narrower, less the two letterbox bars.
engine::Size getScreenSize();
// The x of the visible origin: the whole frame is visible, so 0.
float getVisibleOriginX();

// ---- Controls ------------------------------------------------------------------------------

// An edit box as wide as `parent` and 40 high, at (0, 0) anchored at its lower-left corner,
// over a nine-slice of the background picture; the game's font at size 25, the given text
// colour, a grey placeholder, the maximum length in characters, a "done" return key. It is
// returned, not added: the parent only gives the width. Nothing without a parent.
inline constexpr const char* kDefaultEditBoxImage = "image/login/green_edit.png";
engine::RefPtr<engine::EditBox> createEditBox(engine::Node* parent, const std::string& placeholder, int maxLength,
                                              const std::string& backgroundImage = kDefaultEditBoxImage,
                                              float fontSize = 22,
                                              engine::Color3B fontColor = engine::Color3B(128, 128, 128));
// One title for the states normal, highlighted, disabled and selected.
void setButtonTitle(engine::ControlButton* button, const std::string& text);
// Scales the button's title label and the title labels of its four states that exist.
void scaleButtonBMTitle(engine::ControlButton* button, float scale);
// A full bar over a sprite of the image, filling from the left, both anchored at their
// lower-left corner, centred in the parent and added to it. The returned reference is the
// caller's. Nothing without a parent or a picture.
engine::RefPtr<engine::ProgressTimer> createProgressTimer(engine::Node* parent, const std::string& image);

// ---- Button-state pictures -----------------------------------------------------------------
// A non-empty mask path gives the picture its alpha.

void setNormalSprite(engine::ControlButton* button, const std::string& image, const std::string& mask = "");
// Brightened, as pressed buttons look.
void setHighlightSprite(engine::ControlButton* button, const std::string& image, const std::string& mask = "");
// Drawn grey.
void setDisableSprite(engine::ControlButton* button, const std::string& image, const std::string& mask = "");
void setNormalSpriteEx(engine::ControlButton* button, engine::Sprite* sprite);
void setHighlightSpriteEx(engine::ControlButton* button, engine::Sprite* sprite);
// On Android only: the sprite draws the colour image with the mask image as its alpha.
void setSpriteAndroidTex(engine::Sprite* sprite, const std::string& image, const std::string& mask);
// Kept for the windows that call them; they do nothing on any platform.
template <class... Args>
void setButtonAndroidTex(Args&&...) {}
template <class... Args>
void setTabButtonAndroidTex(Args&&...) {}
template <class... Args>
void setTabButtonAndroidTexIngoreDisable(Args&&...) {}

// ---- List views ----------------------------------------------------------------------------

// Scrolls a list so that cell `index` is in view. `direction` is the scroll view's
// (engine::ScrollDirection: 1 vertical, 0 horizontal), `fillOrder` the table's
// (kTableViewFillTopDown or kTableViewFillBottomUp). Nothing when index < firstPage (the cell
// is on the first page) or index > total.
void setTableViewOffset(engine::ScrollView* tableView, int direction, int fillOrder, int firstPage, int total,
                        float cellSize, int index);
// Calls the callback when a paged list stands at (or beyond) its end, and returns whether it
// did. Direction 0 measures the height against `length` (at either end), any other direction
// the width (at the far end). False without a view or a callback, or when at least 0.95 of
// the content fits.
bool refreshTableViewLoad(engine::ScrollView* view, float length, int direction, const std::function<void()>& callback);

// ---- Values --------------------------------------------------------------------------------

// A deep copy; an absent table gives an empty one.
nlohmann::ordered_json copyTable(const nlohmann::ordered_json& table);

}  // namespace kqUtil

// ---- Globals -------------------------------------------------------------------------------

// The texture of an image file from the engine's texture cache, loaded on first use; nothing
// (and a log line) when the file is missing.
engine::RefPtr<engine::Texture> createTexture(const std::string& path);
// The literal form of serialize (GlobalVars.hpp): tables written as "{", one "[key]=value,"
// line per entry, "}"; absent gives no text. A value without a literal form throws
// "can not rvSerialize a <kind> type.".
std::optional<std::string> rvSerialize(const nlohmann::ordered_json& value);
// The same deep copy as kqUtil::copyTable.
nlohmann::ordered_json copyTab(const nlohmann::ordered_json& table);
// Writes the formatted line to the log (formats are checked at compile time).
void cclog(const char* format, ...) __attribute__((format(printf, 1, 2)));
