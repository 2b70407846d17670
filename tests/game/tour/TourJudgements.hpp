#pragma once
// What a player judges in a window beyond its opening, closing and laying out its own texts,
// each read from the drawn tree as the tour already sees it: one function a judgement, each
// returning the faults it meets in the words the tour's list keeps.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Renderer.hpp"

namespace engine {
class Node;
}

namespace tour {

// Text reads as text: no markup or format mark reaches the screen ("<b>", "[color=...]", "%s",
// "%d", "{0}"), no bracket is left open, a weekday is named as the language names it ("thứ Tư",
// never "thứ Bốn") and a hero is spelled one way. The error notice's own "text.[code]" is
// closed, and passes.
std::vector<std::string> textFaults(const std::string& text);
// The same, of every text drawn under `root`.
std::vector<std::string> drawnTextFaults(const std::vector<engine::DrawCommand>& drawn, const engine::Node* root);

// Figures of a text that no game state gives: a date in 1970 (a time the answer lacked, read as
// zero), the year joined to a month or a day as the windows write a date, where a damage or a
// power of those digits is no date; and a count of what is left today, "a/b", beyond its daily
// maximum (what a player holds, stamina or fragments, may pass what a bar or a recipe shows).
std::vector<std::string> figureFaults(const std::string& text);

// Nothing covers what must be read or tapped: of the commands drawn after the first of `top`
// (so over it), none that `coverOf` names (another window, the city's own layer: a name; what
// may lie over the window, such as a window opened over it, a toast or a bubble: "") lies over
// a text of `top` or a button a player must tap there. Within `top`, a picture drawn over a
// button of its own that is no part of that button hides most of it.
std::vector<std::string> coverFaults(const std::vector<engine::DrawCommand>& drawn, const engine::Node* top,
                                     const std::function<std::string(const engine::Node*)>& coverOf);

// A lesson's finger stands on the control its words name, and its tap does what they say. One
// step as the player meets it: the adviser's words there, what the tour calls the control under
// the fingertip and the one under the tap ring ("" for none), and what the tap at the tip was
// seen to do, in the words of the lessons' table ("" for nothing seen; none: not tapped yet, so
// not judged). Words the table names a control for are held to it; any step's tip must stand on
// some control.
struct LessonStep {
    std::string words;
    std::string underTip;
    std::string underRing;
    std::optional<std::string> tapDid;
};
std::vector<std::string> lessonStepFaults(const LessonStep& step);
// What the lessons' table says a tap on the control the words name does ("" for words it does
// not know): the words a tour uses for what it saw a tap do.
std::string lessonTapPromise(const std::string& words);

// A lesson appears when its condition is met. Given the role's level and its current stage of
// force 1 (a campaign level id) as the player stood in the city with nothing over it, and
// the lessons (guide ids) that came up from then on, the lessons the table says were due and did
// not come.
std::vector<std::string> lessonDueFaults(int level, int currentStage, const std::set<int>& appeared);

// Every lit control does something. A tap, read once what it set going has come to rest (its
// animations ended, its requests answered), opened or closed a window, sent a request, asked a
// question, showed a bubble or a toast (`answered`), or left the screen looking otherwise: a
// tab's page, a toggle's picture, a list's rows. Else it did nothing, unless the game's rules
// leave that control without an effect though it is drawn lit (the table beside this judgement).
// A control drawn grey says so itself, and one that draws nothing and lets the touch through to
// what lies under it is ground for a slide or a swipe, not a control: neither is a fault. What
// a press shows only while the finger stays (a rule beside a "?"), and a figure that plays a
// sequence of its own (read as the finger lifts, `answered`), are answers too: the look while
// pressed, outside the control itself (which shows itself pressed), is not the look before.
struct Tap {
    std::string window;  // the window the control lies in
    std::string label;   // the control as the tour names it
    bool lit = true;     // drawn in colour, not greyed, and no bare ground for a slide
    bool answered = false;
    std::vector<std::string> lookBefore, lookAfter;  // lookOf() before the tap and at rest after it
    std::vector<std::string> lookPressed;            // lookOf() while the finger was down, if read
    engine::Rect pressed;                            // where the control stood, pressed
};
std::vector<std::string> tapFaults(const Tap& tap);
// What a tap may change that the player sees: each picture and text as much of it as shows (a
// list's view cuts it), where it stands, the picture's part of its texture, its colour and
// opacity, greyed or not. What `playsByItself` names (an effect, a pulse, a ticker) is left out.
std::vector<std::string> lookOf(const std::vector<engine::DrawCommand>& drawn,
                                const std::function<bool(const engine::DrawCommand&)>& playsByItself);

// One figure a window shows: the quantity, in the same words wherever it shows ("the VIP level",
// "the level of arena rival Tào Tháo"), the window, the text drawn, and what the role's record
// holds ("" where only the other windows showing it are there to compare with).
struct ShownFigure {
    std::string what;
    std::string window;
    std::string text;
    std::string held;
};
// A figure agrees with itself: each reads as the record holds it, and one quantity reads the same
// in every window that shows it, the one on top and those still open beneath. Figures compare by
// their number: "Lv18" reads as 18, "1,200" as 1200, and a text without digits as itself.
std::vector<std::string> sameFigureFaults(const std::vector<ShownFigure>& shown);

// What the role's record holds that a window promises, pays or shows: the lord's level and
// experience within it, his gold, and each hero's level, experience within it, skill points,
// fight value and the levels of the pieces it wears, by template id.
struct HeroHeld {
    int level = 0;
    long long exp = 0, skillPoints = 0;
    double power = 0;
    std::vector<int> pieceLevels;  // in the order it wears them
};
struct Holdings {
    int level = 0;
    long long exp = 0, gold = 0;
    std::map<int, HeroHeld> heroes;
};

// The figure a text shows, as a player reads it: the first number in it, its thousands marked
// by a dot or a comma ("1.200", "1,200"), a sign or a multiplier before it ("+20", "x30") no
// part of it; none where the text holds no digit.
std::optional<double> figureIn(const std::string& text);

// Growth shows: what a win or a strengthen promised a hero reaches its record.
struct GrowthPromised {
    // A won stage: the heroes it fought with, and the experience and skill points its dialog
    // promised each.
    std::vector<int> fighters;
    long long heroExp = 0, skillPoints = 0;
    // The experience a hero's level takes to pass, and the level no hero passes (the lord's).
    std::function<long long(int level)> need;
    int cap = 0;
    // A strengthen of every piece a hero wears: the hero, the gold its window showed, and the
    // level it said each piece reaches.
    int strengthened = 0;
    long long cost = 0;
    int toLevel = 0;
};
// A fighter of a win that pays experience rises (and passes its level once the experience
// reaches what the level takes, below the cap), its promised skill points arrive, and a
// strengthen takes the gold it showed and brings each piece to the level it said.
std::vector<std::string> growthFaults(const Holdings& before, const Holdings& after, const GrowthPromised& promised);

// What a window promised before an action, or showed of its result, against what the action
// paid: the figure in `shown` ("+20", "x30", "1.200") is what was paid, and a result that paid
// something shows a figure of it.
struct Promise {
    std::string what;   // the window's figure, in a player's words
    std::string shown;  // its text as drawn; "" where the window showed nothing of it
    long long paid = 0;
};
std::vector<std::string> promiseFaults(const std::vector<Promise>& promises);

// A lineup opens as it was left: each window showing one mode's lineup (the lineup window
// before its fight, the hero window's row of it) shows the heroes, slot by slot, that its last
// fight went out with on this device (`left`; none where no fight of it went out yet), and every
// one of them shows the same.
struct LineupShown {
    std::string window;
    std::vector<int> heroes;  // slot by slot, 0 for an empty slot
};
std::vector<std::string> lineupFaults(const std::optional<std::vector<int>>& left, const std::vector<LineupShown>& shown);

// A won stage pays its role experience as its dialog said it: the lord gains the figure of its
// role-experience label and each role-experience cell among its awards beside it (the force's
// payment of every win and the stage's own award are two payments, each shown once).
struct StageWinPaid {
    std::string label;               // the label as drawn ("+10"); "" where it showed none
    std::vector<std::string> cells;  // the counts of its role-experience cells as drawn
    long long paid = 0;              // the lord's experience the win paid
};
std::vector<std::string> stageWinFaults(const StageWinPaid& win);

// A map shows its progress: a stage tag shows the stars its stage was won with, where its kind
// shows stars at all (a general stage or the boss's; in nightmare mode only places 9 and 15,
// the mode's only stages), each at its own place. A won soldier stage shows as passed, never
// with stars, though its record holds them.
struct StageStarsShown {
    int levelId = 0;
    int levelMode = 1;  // 1 normal, 2 elite, 3 nightmare
    int won = 0;        // the stars its record holds in the mode
    std::vector<engine::Vec2> stars;  // where each shown star stands
};
std::vector<std::string> stageStarFaults(const StageStarsShown& tag);

// A power shown follows the role's record: a hero's is its record's fight value, a lineup's
// the sum of its heroes' and of what adds to every lineup (the science's, the god equipment's).
struct PowerShown {
    std::string what;
    std::string shown;
    std::vector<int> heroes;  // template ids, 0 for an empty slot
    long long beside = 0;     // what adds to the heroes' sum
};
std::vector<std::string> powerFaults(const std::vector<PowerShown>& shown, const Holdings& held);

}  // namespace tour
