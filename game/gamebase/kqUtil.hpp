#pragma once
// The client's general toolbox (`kqUtil`): hit tests and screen size, freeing windows, edit
// boxes, button titles and button-state pictures, clock and date texts, time-ago texts,
// number texts, name checks, splitting, list-view scrolling, deep copies, the serialiser
// and random sampling. A few helpers are globals of their own (createTexture, rvSerialize,
// copyTab, cclog); rvUnserialize and serialize are those of GlobalVars.hpp.
//
// Texts shown to the player come from the string table by number. Clock texts are two-digit
// fields joined by ":" (other code compares them as texts, so the zeros matter). Times are
// seconds, with a fraction allowed: since the epoch (server or device clock) or durations.
// Calendar maths on the server clock first subtracts TIME_DELT.
//
// Random numbers outside battles come from this module's own generator (battles use the
// native seeded one). It is seeded with the clock's whole seconds on first use; a test seeds
// it with randomSeed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

class kqBaseWnd;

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

// ---- Windows and controls ------------------------------------------------------------------

// Frees a window: freeDestroy(), then it is forgotten by the main scene's lists, then the
// opener's reference goes. An absent window is ignored.
void freeWnd(kqBaseWnd* wnd);
// The same for the field an opener keeps the window in; the field is emptied.
template <class Wnd>
void freeWnd(engine::RefPtr<Wnd>& wnd) {
    if (!wnd) return;
    engine::RefPtr<Wnd> hold = wnd;
    wnd.reset();
    kqBaseWnd* base = hold.get();
    freeWnd(base);
}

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

// ---- Clock and date texts ------------------------------------------------------------------
// The functions of seconds first take the nearest whole second (half up).

// "HH:MM:SS" with the hours mod 24.
std::string SprintfHHMMSS(double seconds);
// "HH:MM:SS" with the whole hours (no wrap).
std::string SprintfHHMMSSNo24(double seconds);
// "HH:MM" with the hours mod 24.
std::string SprintfHHMM(double seconds);
// "MM:SS" with the minutes mod 60.
std::string SprintfMMSS(double seconds);
// As SprintfMMSS, but "60:00" for 3600 s or more.
std::string SprintfMMSSHave60(double seconds);
// "YYYY-MM-DD" of the device-local date of a time stamp.
std::string SprintfYYYYMMDD(double timeStamp);
std::string getDateBySecond(double timeStamp);
// Of a date-time text "YYYY-MM-DD HH:MM:SS" as the server sends event times: "HH:00"; and
// "DD.MM " (with a trailing blank). "" (logged) for a text of another form.
std::string SprintfHHCh(std::string_view dateTime);
std::string SprintfMMDDCh(std::string_view dateTime);
// The time stamp of a device-local date-time text; nothing (logged) for a text of another form.
std::optional<long long> GetTimeByDate(std::string_view dateTime);
// Seconds from now until the clock time "HH:MM:SS" of today, negative when it has passed;
// now is the server time (the server-clock handler's) less TIME_DELT, on the device's
// calendar. Nothing (logged) for a clock text of another form.
std::optional<long long> getNextRefreshTime(std::string_view clock, double serverTime);
// The same on the player object's server clock (g_Self->kSeasonHandler); nothing (logged)
// before the player object exists.
std::optional<long long> getNextRefreshTime(std::string_view clock);

// ---- Time-ago texts ------------------------------------------------------------------------
// Windows pass the seconds since an event; hours are capped at 72. A negative duration (an
// event ahead of the clock) counts as none.

// Strings 600321 (2 or 3 days), 600322 (days, hours), 600323 (hours, minutes), 600324
// (minutes) or 400020 (under a minute).
std::string getPassTime(double seconds);
// Strings 600321 (days), 600325 (hours), 600324 (minutes) or 400020.
std::string getPassTimeShort(double seconds);
// Strings 600326 (days, hours), 600327 (hours, minutes), 600328 (minutes), or the seconds
// rounded up followed by string 400021.
std::string getPassTime2(double seconds);

// ---- Numbers and texts ---------------------------------------------------------------------

// The numeral in words for 1 to 10 (strings 600329 to 600338); "0" for 0 or less; "" above 10.
std::string getNumberBig(int n);
// The week-day word for 1 to 7 (600329 to 600334, then 600339); "0" for 0 or less; "" above 7.
std::string getWeekBig(int n);
// The decimal digits with a comma before every group of three from the right: 1,110,001.
std::string foramatCurrency(long long n);
template <class T>
T clamp(T value, T low, T high) {
    if (value > high) return high;
    if (value < low) return low;
    return value;
}
// The characters of a UTF-8 text, stepped by their lead bytes.
size_t getWordsCount(std::string_view text);
// The text unchanged: no colour span is added.
std::string getRichColorString(const std::string& text, std::string_view color = "");
// (valid, kept): kept is the text reduced to ASCII letters, digits and underscores; valid
// when nothing was removed.
std::pair<bool, std::string> isValidNameWith_1to9And_AtoZ(std::string_view text);
// The same with digits and underscores only.
std::pair<bool, std::string> isValidNameWith_0to9(std::string_view text);
// The pieces of the text between separators (a plain text). Without a separator in the text,
// the text alone. A limit of 1 or more keeps only that many pieces and drops the rest;
// otherwise the text after the last separator is the last piece (empty when the text ends
// with the separator).
std::vector<std::string> Split(std::string_view text, std::string_view separator, int limit = 0);
// A text of the string table with its format directives (%d, %02d, %s, ...) filled in order
// with whole numbers; "%%" is a percent sign. The text is never given to printf, so a
// directive without a number, or one of another kind, stays as written.
std::string formatString(std::string_view format, const std::vector<long long>& numbers);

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

// ---- Random --------------------------------------------------------------------------------

// Reseeds the generator (tests; start-up leaves it to seed itself from the clock).
void randomSeed(uint64_t seed);
// A whole number from low to high, both included; low when high < low (logged).
int random(int low, int high);
// k distinct numbers from 1 to n in the order drawn: draw r from 1 to n + 1 - i, take the
// r-th number not yet taken. k defaults to n (a permutation); a k above n is taken as n
// (logged).
std::vector<int> getRandomIndex(int n, std::optional<int> k = std::nullopt);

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
