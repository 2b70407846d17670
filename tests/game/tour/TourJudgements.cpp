/*
 * Judges what was recorded of a game's windows (draw commands, taps, lesson steps, figures,
 * holdings) and puts each fault into a sentence; an empty list means nothing to report. The
 * judgements keep no state between calls beyond constant tables and patterns, so they can be
 * called in any order. Draw commands are taken in drawing order, later ones lying over earlier
 * ones, and their nodes are followed up to their parents, so the node tree must still stand as it
 * was drawn. lookOf writes a picture as lines of text, whose last field lookOutside reads back.
 * Figures meant as amounts are read by figureIn, while sameFigureFaults compares bare digits.
 */
#include "tests/game/tour/TourJudgements.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <regex>

#include "engine/ControlButton.hpp"
#include "engine/Node.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"

namespace tour {
namespace {

using engine::DrawCommand;
using engine::Rect;

// A node counts as part of its own tree; a null node or a null root gives false.
bool inTree(const engine::Node* node, const engine::Node* root) {
    for (; node; node = node->getParent())
        if (node == root) return true;
    return false;
}
float areaOf(const Rect& r) { return r.size.width * r.size.height; }

// The marks a text is written with that its label reads and the player never should: a markup
// tag of either form, a format mark of the string table, a numbered slot.
const std::regex& markupMark() {
    // Compiled once, on the first call. A tag's name must begin with a letter right after the
    // bracket, so "<color=#fff>" and "</b>" match but "<3" and "a < b" do not. Of the square form
    // only color counts, so "[Boss]" passes.
    static const std::regex re(R"(</?[A-Za-z][A-Za-z0-9]*(\s*=[^>]*|\s+[^>]*)?/?>|\[/?color[^\]]*\])");
    return re;
}
const std::regex& formatMark() {
    // A space is not among the flags, so "50% damage" passes, while "%d", "%.2f" and "{0}" match.
    static const std::regex re(R"(%[-+0#]*[0-9]*(\.[0-9]+)?(ll|l|h)?[sdifuxXc@]|\{[0-9]+\})");
    return re;
}
// A bracket opened and not closed, or closed and never opened, by its pair.
struct Bracket {
    const char* open;
    const char* close;
};
// Strings and not single characters, since the full-width marks take several bytes in UTF-8.
constexpr Bracket kBrackets[] = {{"(", ")"}, {"[", "]"}, {"{", "}"}, {"（", "）"}, {"【", "】"}};
size_t countOf(const std::string& s, const std::string& what) {
    size_t n = 0;
    // Steps over each match whole, so matches do not overlap. The text sought must not be empty:
    // the step would be zero and the loop would not end.
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size())) ++n;
    return n;
}
// The weekdays and ordinals the language names otherwise: Monday is the second day ("thứ Hai"),
// Wednesday and the fourth are "thứ Tư", the first is "thứ nhất".
constexpr const char* kWrongOrdinals[] = {"thứ Một", "thứ một", "Thứ Một", "Thứ một", "thứ Bốn", "thứ bốn", "Thứ Bốn", "Thứ bốn"};
// A hero is named as his hero table and the stand-in name him: the other spelling a talk or a
// story uses, against that one.
struct Spelling {
    const char* other;
    const char* named;
};
constexpr Spelling kSpellings[] = {{"Lã Bố", "Lữ Bố"}};

std::string describe(const DrawCommand& c) {
    if (c.kind == DrawCommand::Kind::Text) return "\"" + c.text + "\"";
    if (!c.texturePath.empty()) {
        // Without a slash find_last_of gives npos, and npos + 1 is 0, so the whole path is kept; a
        // name without a dot is likewise kept whole. "ui/btn_ok.png" becomes "btn_ok".
        std::string s = c.texturePath.substr(c.texturePath.find_last_of('/') + 1);
        return s.substr(0, s.find_last_of('.'));
    }
    return c.nodeKind.empty() ? "a picture" : c.nodeKind;
}
// Commands that leave nothing to see must neither cover anything nor be covered: zero alpha, empty
// text, kinds other than text and image, and pictures with "transparent" in their path.
bool drawsAnything(const DrawCommand& c) {
    if (c.color.a == 0) return false;
    if (c.kind == DrawCommand::Kind::Text) return !c.text.empty();
    return c.kind == DrawCommand::Kind::Image && c.texturePath.find("transparent") == std::string::npos;
}
// What a player calls a button: its title, else the picture it shows.
std::string buttonTitle(const engine::ControlButton* b, const std::vector<DrawCommand>& drawn) {
    const std::string title = b->getTitleForState(engine::ControlState::Normal);
    if (!title.empty()) return "button \"" + title + "\"";
    // Takes the first visible picture below the button in drawing order; a button that draws none
    // is named by its tag.
    for (const DrawCommand& c : drawn)
        if (c.kind == DrawCommand::Kind::Image && drawsAnything(c) && inTree(c.node, b)) return "button " + describe(c);
    return "button " + std::to_string(b->getTag());
}
// The part of a rectangle a list's view shows of it.
Rect seenOf(const Rect& r, const engine::Node* node) {
    // The walk begins at the node itself and stops at the nearest scroll view, so an outer view
    // around that one does not cut further. A node in no scroll view keeps its rectangle.
    for (const engine::Node* n = node; n; n = n->getParent())
        if (auto* view = dynamic_cast<const engine::ScrollView*>(n)) {
            const engine::Vec2 o = view->convertToWorldSpace({0, 0});
            return r.intersection(Rect(o.x, o.y, view->getViewSize().width, view->getViewSize().height));
        }
    return r;
}

// The button a drawn node is part of, below `top`.
const engine::ControlButton* buttonHolding(const engine::Node* node, const engine::Node* top) {
    // Climbs from the node, so of nested buttons the innermost is returned. `top` itself is not
    // tested, even if it is a button.
    for (const engine::Node* n = node; n && n != top; n = n->getParent())
        if (auto* b = dynamic_cast<const engine::ControlButton*>(n)) return b;
    return nullptr;
}
// `slack` is how far, in world units, the inner rectangle may stick out on each side; 0 asks for
// true containment.
bool insideOf(const Rect& r, const Rect& outer, float slack = 2) {
    return r.minX() >= outer.minX() - slack && r.maxX() <= outer.maxX() + slack && r.minY() >= outer.minY() - slack &&
           r.maxY() <= outer.maxY() + slack;
}

// The words of a lesson's steps and the control they name, as the tour names a control (its
// title, else its picture), with what a tap there does. The battle's speed button is named by
// the speed it plays at when the lesson comes: the first.
struct LessonWords {
    const char* words;
    const char* control;
    const char* tapDoes;
};
constexpr LessonWords kLessonWords[] = {
    {"Chạm vào đây để bật tự động chiến đấu.", "\"Tự động\"", "the battle plays itself"},
    {"Chủ công, bấm vào đây để tăng tốc trận đấu!", "\"x1\"", "the battle runs faster"},
};
// The words must equal the table's to the byte. A lesson reworded in the game is no longer found
// here, and lessonStepFaults then checks only that the finger stands on some control.
const LessonWords* lessonWordsOf(const std::string& words) {
    for (const LessonWords& w : kLessonWords)
        if (words == w.words) return &w;
    return nullptr;
}

// The lessons a player meets as a condition of his role comes true: its level, or the stage of
// force 1 that is current (0: either).
struct LessonCondition {
    int guideId;
    const char* lesson;
    int level;
    int currentStage;
};
// A 0 leaves that half of the condition open, so each row here is tested on one value only.
constexpr LessonCondition kLessonConditions[] = {
    {GUIDE_STEP_WARPATH_5, "the stage-5 drag lesson", 0, 10005},
    {GUIDE_STEP_TASKOPEN, "the level-5 task lesson", 5, 0},
};

}  // namespace

std::vector<std::string> lessonStepFaults(const LessonStep& step) {
    std::vector<std::string> faults;
    const std::string said = step.words.empty() ? "a step without words" : "\"" + step.words + "\"";
    // This holds for each step, known words or not; what follows needs the control and the effect
    // from the table.
    if (step.underTip.empty()) faults.push_back("lesson: the finger's tip stands on no control at " + said);
    const LessonWords* named = lessonWordsOf(step.words);
    if (!named) return faults;
    // An empty tip was reported above, so it is left out here. The ring has no such earlier check,
    // so the next test reports an empty ring as well.
    if (!step.underTip.empty() && step.underTip != named->control)
        faults.push_back("lesson: the finger stands on " + step.underTip + " where " + said + " names " + named->control);
    if (step.underRing != named->control)
        faults.push_back("lesson: the tap ring stands on " + (step.underRing.empty() ? std::string("no control") : step.underRing) +
                         " where " + said + " names " + named->control);
    // An unset tapDid leaves the tap unjudged; a set but empty one means that the tap did nothing
    // seen, which is a fault against any promise in the table.
    if (step.tapDid && *step.tapDid != named->tapDoes)
        faults.push_back("lesson: the tap at the finger does " + (step.tapDid->empty() ? std::string("nothing seen") : *step.tapDid) +
                         " where " + said + " promises " + named->tapDoes);
    return faults;
}

// Gives an empty string for words the table does not hold, so a caller can tell that no effect is
// promised.
std::string lessonTapPromise(const std::string& words) {
    const LessonWords* named = lessonWordsOf(words);
    return named ? named->tapDoes : "";
}

std::vector<std::string> lessonDueFaults(int level, int currentStage, const std::set<int>& appeared) {
    std::vector<std::string> faults;
    for (const LessonCondition& c : kLessonConditions) {
        // Levels and stages are compared for equality, not as a minimum: the task lesson is due at
        // level 5 exactly, at any stage, and is not asked for at level 6.
        const bool met = (c.level == 0 || level == c.level) && (c.currentStage == 0 || currentStage == c.currentStage);
        if (met && !appeared.contains(c.guideId)) faults.push_back(std::string("lesson: ") + c.lesson + " does not appear when its condition is met");
    }
    return faults;
}

namespace {

// The controls the game's own rules leave without an effect though they are drawn lit, each
// with the rule as a player meets it: a tap on them is no fault.
struct NoEffect {
    const char* window;
    const char* label;  // the start of the control's label
    const char* why;
};
// Each row excuses a control in one window only. A new row silences tapFaults for that control
// altogether, so it belongs here only when the game's rules leave the tap without effect.
constexpr NoEffect kMayDoNothing[] = {
    {"kqWarForceWnd", "stage_passed", "a soldier's stage once won is done with for good: its tag shows it passed and opens nothing"},
    {"kqEmbattleWnd", "\"Xếp nhanh\"", "the quick lineup puts the strongest heroes in place: with them there already, nothing moves"},
    {"kqChatWnd", "\"Gửi\"", "with nothing typed in the line there is nothing to send, and the send button waits for the words"},
    {"kqActivityWnd", "card_bg", "a meal's card says why it cannot be eaten; in its hours, uneaten, its own \"Ăn\" eats it and the card grows under the finger only"},
    {"kqRuleLegionWnd", "button 10", "a page of rules is read, not pressed: a tap on it keeps the rules open, and only the close leaves them"},
    {"kqRuleLegionBossWnd", "button 10", "a page of rules is read, not pressed: a tap on it keeps the rules open, and only the close leaves them"},
    {"kqTechWnd_New", "frame_01_white", "the science marked chosen when the page opens shows its detail already: choosing it again shows the same"},
    {"kqHeroDetailWnd", "button 43", "the arrows step by the list's places: a star-up that re-sorts the list moves the hero shown, and the place beside his old one may hold him again"},
    {"kqFormationWnd", "button 6", "a lineup's slot moves its hero by a drag: a tap, which ends on the slot it began on, leaves the lineup as it stands, an empty stage or a placed hero alike"},
};
bool mayDoNothing(const std::string& window, const std::string& label) {
    // rfind from position 0 can match only at the start, so "stage_passed" covers "stage_passed_2"
    // but not "old_stage_passed". The window's name must match in full.
    for (const NoEffect& n : kMayDoNothing)
        if (window == n.window && label.rfind(n.label, 0) == 0) return true;
    return false;
}

// The look less what stands within `box`, by the place each part of it was seen at (the last
// field of its line).
std::vector<std::string> lookOutside(const std::vector<std::string>& look, const Rect& box) {
    // Widened by 4 on each side, since a button may grow under the finger: a box at (100, 50) of
    // 80 by 40 becomes (96, 46) of 88 by 48.
    const Rect near(box.origin.x - 4, box.origin.y - 4, box.size.width + 8, box.size.height + 8);
    std::vector<std::string> out;
    for (const std::string& line : look) {
        float x = 0, y = 0, w = 0, h = 0;
        // The last bar is sought because a drawn text, an earlier field of the line, may hold bars
        // of its own.
        const std::string seen = line.substr(line.rfind('|') + 1);
        // A line whose last field is not four numbers is kept, so it still counts as part of the
        // look.
        if (std::sscanf(seen.c_str(), "%f,%f,%f,%f", &x, &y, &w, &h) == 4 && insideOf(Rect(x, y, w, h), near, 0)) continue;
        out.push_back(line);
    }
    return out;
}

}  // namespace

std::optional<double> figureIn(const std::string& text) {
    // The grouped form is tried first and wants exactly three digits after each mark: "1.234.567"
    // is taken whole, while "12.5" falls to the plain form. A sign is not read, so "+120" gives
    // 120.
    static const std::regex number(R"((\d{1,3}(?:[.,]\d{3})+(?!\d)|\d+(?:\.\d+)?))");
    std::smatch m;
    if (!std::regex_search(text, m, number)) return std::nullopt;
    std::string digits = m.str();
    // Tells group marks from a decimal point by matching the found digits again: "1.250" loses its
    // mark and becomes 1250, while "1234.567" has four digits in front and stays a fraction.
    const bool grouped = std::regex_match(digits, std::regex(R"(\d{1,3}(?:[.,]\d{3})+)"));
    if (grouped) digits.erase(std::remove_if(digits.begin(), digits.end(), [](char c) { return c == '.' || c == ','; }), digits.end());
    return std::stod(digits);
}

namespace {

// Whole values are written without a fraction, as std::to_string would make 1250 into
// "1250.000000".
std::string figureText(double v) {
    const double whole = std::round(v);
    return std::abs(v - whole) < 1e-9 ? std::to_string(static_cast<long long>(whole)) : std::to_string(v);
}

}  // namespace

std::vector<std::string> tapFaults(const Tap& tap) {
    // What changes within the button while it is pressed does not count as an answer, or every
    // button that grows under the finger would pass. An empty lookPressed means there is no look
    // to compare, not an empty screen.
    const bool pressShows = !tap.lookPressed.empty() && lookOutside(tap.lookPressed, tap.pressed) != lookOutside(tap.lookBefore, tap.pressed);
    // Any one of these clears the tap: the control is not lit, the tap was answered, the press
    // showed something outside the button, the look changed afterwards, or the table excuses it.
    // The look afterwards is compared whole, the button included.
    if (!tap.lit || tap.answered || pressShows || tap.lookBefore != tap.lookAfter || mayDoNothing(tap.window, tap.label)) return {};
    return {"a lit control does nothing: " + tap.label};
}

// Writes one line for each visible command, in drawing order, so two looks are equal only if the
// same things are drawn in the same order. Whatever playsByItself accepts is left out, as an
// animation would otherwise make each look differ.
std::vector<std::string> lookOf(const std::vector<DrawCommand>& drawn,
                                const std::function<bool(const DrawCommand&)>& playsByItself) {
    std::vector<std::string> look;
    // Whole units, so that shifts which round to the same number do not count as a change.
    auto n = [](float v) { return std::to_string(std::lround(v)); };
    for (const DrawCommand& c : drawn) {
        if (c.color.a == 0 || playsByItself(c)) continue;
        const Rect seen = seenOf(c.clip ? c.worldRect.intersection(*c.clip) : c.worldRect, c.node);
        if (areaOf(seen) <= 0 && areaOf(c.worldRect) > 0) continue;  // scrolled out of its list's view
        const Rect& part = c.textureRect;
        // The fields are kind, picture, part of the texture, text, flags, colour and place.
        // lookOutside relies on the place coming last and on its four numbers being parted by
        // commas.
        look.push_back(std::to_string(static_cast<int>(c.kind)) + "|" + c.texturePath + "|" + n(part.origin.x) + "," +
                       n(part.origin.y) + "," + n(part.size.width) + "," + n(part.size.height) + "|" + c.text + "|" +
                       (c.gray ? "g" : "") + (c.flipX ? "x" : "") + (c.flipY ? "y" : "") + "|" + std::to_string(c.color.r) + "," +
                       std::to_string(c.color.g) + "," + std::to_string(c.color.b) + "," + std::to_string(c.color.a) + "|" +
                       n(seen.origin.x) + "," + n(seen.origin.y) + "," + n(seen.size.width) + "," + n(seen.size.height));
    }
    return look;
}

std::vector<std::string> textFaults(const std::string& text) {
    std::vector<std::string> faults;
    const std::string name = "\"" + text + "\"";
    std::smatch m;
    // Only the first mark of each kind is named, but a text can get a fault from each of these
    // checks.
    if (std::regex_search(text, m, markupMark())) faults.push_back("markup " + m.str() + " shows in " + name);
    if (std::regex_search(text, m, formatMark())) faults.push_back("a format mark " + m.str() + " shows in " + name);
    for (const char* wrong : kWrongOrdinals)
        if (text.find(wrong) != std::string::npos) faults.push_back(std::string("a day or an ordinal is named \"") + wrong + "\" in " + name);
    for (const Spelling& s : kSpellings)
        if (text.find(s.other) != std::string::npos)
            faults.push_back(std::string("a hero is spelled \"") + s.other + "\" where he is \"" + s.named + "\" elsewhere, in " + name);
    return faults;
}

// Compares counts, not positions, and answers with the first pair that has more opening marks than
// closing ones. More closing marks than opening ones give null.
static const char* unclosedBracket(const std::string& text) {
    for (const Bracket& p : kBrackets)
        if (countOf(text, p.open) > countOf(text, p.close)) return p.open;
    return nullptr;
}

std::vector<std::string> figureFaults(const std::string& text) {
    // The guards on both sides keep dates out: in "1/2/2024" neither "1/2" nor "2/2024" stands
    // free of a further slash.
    static const std::regex count(R"((^|[^0-9/])([0-9]+)/([0-9]+)($|[^0-9/]))");
    // The year needs a separator and a digit beside it, so "1970-01-01" and "01/01/1970" match and
    // a bare "1970" does not.
    static const std::regex year1970(R"((^|[^0-9])1970[-/.][0-9]|[0-9][-/.]1970($|[^0-9]))");
    std::vector<std::string> faults;
    if (std::regex_search(text, year1970)) faults.push_back("a date of 1970 shows: \"" + text + "\"");
    std::smatch m;
    // Only texts that say "Còn lại" are held to a maximum: "Còn lại: 7/5" is a fault, "7/5" alone
    // is not.
    if (text.find("Còn lại") != std::string::npos && std::regex_search(text, m, count)) {
        const long long a = std::stoll(m[2]), b = std::stoll(m[3]);
        // A maximum of 0 is not judged.
        if (b > 0 && a > b) faults.push_back("a count beyond its maximum: \"" + text + "\"");
    }
    return faults;
}

std::vector<std::string> drawnTextFaults(const std::vector<DrawCommand>& drawn, const engine::Node* root) {
    std::vector<std::string> faults;
    // Keeps pointers into `drawn` and measures each ink once, as the bracket search below goes
    // through all texts again.
    std::vector<std::pair<const DrawCommand*, Rect>> texts;
    for (const DrawCommand& c : drawn)
        if (c.kind == DrawCommand::Kind::Text && c.color.a > 0 && inTree(c.node, root)) texts.push_back({&c, e2etest::inkOf(c)});
    for (const auto& [c, ink] : texts) {
        for (std::string& f : textFaults(c->text)) faults.push_back("text: " + f);
        const char* open = unclosedBracket(c->text);
        if (!open) continue;
        // A count laid out as its own label closes the bracket its caption opened, on the same line.
        const std::string close = [open] {
            for (const Bracket& p : kBrackets)
                if (std::string(p.open) == open) return std::string(p.close);
            return std::string();
        }();
        const Rect line = ink;
        // The closing label must be level with this one to within 4 units and start no more than 4
        // before its end. If this text ends at x 200 with its middle at y 50, a label starting at
        // 196 or beyond, with its middle from 46 to 54, can close it.
        const bool closedBeside = std::any_of(texts.begin(), texts.end(), [&](const auto& t) {
            return t.first != c && std::abs(t.second.midY() - line.midY()) <= 4 && t.second.minX() >= line.maxX() - 4 &&
                   t.first->text.find(close) != std::string::npos;
        });
        if (!closedBeside) faults.push_back("text: a bracket " + std::string(open) + " is never closed in \"" + c->text + "\"");
    }
    return faults;
}

// Works in two passes: the first gathers the readable texts and enabled buttons of `top`, the
// second holds each against the commands drawn after it. Covers from outside `top` are reported
// under the name coverOf gives them, those from inside only where they hide a button.
std::vector<std::string> coverFaults(const std::vector<DrawCommand>& drawn, const engine::Node* top,
                                     const std::function<std::string(const engine::Node*)>& coverOf) {
    std::vector<std::string> faults;
    // What the player reads and taps in `top`, each with the first command that draws it.
    struct Mine {
        // Index in `drawn`: only commands after it can lie over this item.
        size_t at;
        Rect box;
        std::string name;
        const engine::ControlButton* button = nullptr;
    };
    std::vector<Mine> mine;
    std::vector<const engine::ControlButton*> buttonsSeen;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const DrawCommand& c = drawn[i];
        if (!inTree(c.node, top) || !drawsAnything(c) || e2etest::onMap(c.node)) continue;
        if (c.kind == DrawCommand::Kind::Text) {
            const Rect ink = seenOf(c.clip ? e2etest::inkOf(c).intersection(*c.clip) : e2etest::inkOf(c), c.node);
            // Up to 4 square units of visible ink is too little to judge; the same measure is used
            // for buttons and overlaps.
            if (areaOf(ink) > 4) mine.push_back({i, ink, "\"" + c.text + "\""});
            continue;
        }
        const engine::ControlButton* b = buttonHolding(c.node, top);
        // A button is drawn by several commands but is entered once, at its first; a disabled one
        // is not entered.
        if (!b || !b->isEnabled() || std::find(buttonsSeen.begin(), buttonsSeen.end(), b) != buttonsSeen.end()) continue;
        buttonsSeen.push_back(b);
        const Rect box = seenOf(b->getWorldBoundingBox(), b);
        if (areaOf(box) > 4) mine.push_back({i, box, buttonTitle(b, drawn), b});
    }
    std::vector<std::string> said;
    // A cover made of several commands would give the same sentence for each, so a sentence is
    // reported once.
    auto say = [&](std::string f) {
        if (std::find(said.begin(), said.end(), f) == said.end()) {
            said.push_back(f);
            faults.push_back(std::move(f));
        }
    };
    for (const Mine& m : mine)
        for (size_t k = m.at + 1; k < drawn.size(); ++k) {
            const DrawCommand& c = drawn[k];
            // An effect that plays a while and hides (a shine, a burst) is judged where it
            // stands whether it plays or not, by the check of what holds it.
            if (!drawsAnything(c) || c.nodeKind == "SkeletonAnimation") continue;
            const Rect over = (c.clip ? c.worldRect.intersection(*c.clip) : c.worldRect).intersection(m.box);
            if (areaOf(over) <= 4) continue;
            if (inTree(c.node, top)) {
                // Inside the window only pictures over buttons are judged. The button's own later
                // pictures are drawn after its first and would otherwise count as covering it.
                if (!m.button || c.kind != DrawCommand::Kind::Image || inTree(c.node, m.button)) continue;
                // Another button of the window over this one: the player cannot tell which he taps.
                // Two alike buttons stacked on one spot show as one.
                if (const engine::ControlButton* other = buttonHolding(c.node, top); other && other->isEnabled()) {
                    const Rect box = other->getWorldBoundingBox();
                    // A button nested in the other is left out, as are two that match to within 3
                    // units. The rest need an overlap above 15% of the smaller: for areas of 4000
                    // and 1800 the limit is 270, so 10 by 30 is reported and 8 by 30 is not.
                    if (!inTree(m.button, other) && !(insideOf(box, m.box, 3) && insideOf(m.box, box, 3)) &&
                        areaOf(over) > std::min(areaOf(m.box), areaOf(box)) * 0.15f)
                        say(buttonTitle(other, drawn) + " lies over " + m.name);
                    continue;
                }
                // A picture of no button that spills over it: an icon or a glow centred on its
                // frame is the cell's face, a badge at its corner is small beside it. Both are
                // judged against the whole button, of which a list may show only a strip as it
                // scrolls its cell out of view.
                const Rect pic = c.worldRect, whole = m.button->getWorldBoundingBox();
                // Centred means the middles lie within a quarter of the button's size: for a
                // button of 160 by 60, within 40 across and 15 up or down.
                const bool centred = std::abs(pic.midX() - whole.midX()) <= whole.size.width / 4 &&
                                     std::abs(pic.midY() - whole.midY()) <= whole.size.height / 4;
                // The size test uses the whole picture and button, the last one the visible parts.
                // For a fully visible button of 9600 square units, a picture below 2400 or an
                // overlap below 960 passes.
                if (centred || insideOf(pic, whole) || areaOf(pic) < areaOf(whole) / 4 || areaOf(over) < areaOf(m.box) / 10) continue;
                say(describe(c) + " lies over " + m.name);
                continue;
            }
            // An empty name means that the command's node is not to be reported as a cover.
            const std::string owner = coverOf(c.node);
            if (!owner.empty()) say(describe(c) + " of " + owner + " lies over " + m.name);
        }
    return faults;
}

namespace {

// The number a figure's text says: its digits, the group marks between them dropped, so that a
// label's prefix or suffix ("Lv", "Lực chiến ") does not part two showings of one figure.
std::string numberOf(const std::string& text) {
    std::string digits;
    for (char ch : text)
        if (ch >= '0' && ch <= '9') digits += ch;
    if (digits.empty()) return text;
    const size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

}  // namespace

std::vector<std::string> sameFigureFaults(const std::vector<ShownFigure>& shown) {
    std::vector<std::string> faults;
    std::vector<const ShownFigure*> firstOf;
    for (const ShownFigure& f : shown) {
        // The record goes first: a showing that contradicts it is reported once and does not
        // become the measure for later showings of the same figure.
        if (!f.held.empty() && numberOf(f.text) != numberOf(f.held)) {
            faults.push_back(f.what + " shown is not the role's record's: " + f.text + " where the record holds " + f.held);
            continue;
        }
        auto seen = std::find_if(firstOf.begin(), firstOf.end(), [&](const ShownFigure* o) { return o->what == f.what; });
        if (seen == firstOf.end()) {
            firstOf.push_back(&f);
            continue;
        }
        if (numberOf((*seen)->text) != numberOf(f.text))
            faults.push_back(f.what + " reads " + (*seen)->text + " in " + (*seen)->window + " and " + f.text + " in " + f.window);
    }
    return faults;
}

std::vector<std::string> growthFaults(const Holdings& before, const Holdings& after, const GrowthPromised& promised) {
    std::vector<std::string> faults;
    for (int id : promised.fighters) {
        const auto was = before.heroes.find(id), is = after.heroes.find(id);
        // A hero missing from either record cannot be compared and is passed over.
        if (was == before.heroes.end() || is == after.heroes.end()) continue;
        const HeroHeld &a = was->second, &b = is->second;
        const std::string hero = "hero " + std::to_string(id);
        // A hero already at the cap is not expected to gain experience.
        if (promised.heroExp > 0 && a.level < promised.cap) {
            // Two separate faults: nothing moved at all, or the level stayed though the experience
            // was enough. At level 4 with 90 experience, +20 and a need of 100, the sum of 110
            // should have raised the level. Without a `need` function only the first is judged.
            if (b.level == a.level && b.exp == a.exp)
                faults.push_back(hero + " stays at level " + std::to_string(a.level) + " with " + std::to_string(a.exp) +
                                 " experience after a win that promised it +" + std::to_string(promised.heroExp));
            else if (promised.need && b.level == a.level && a.exp + promised.heroExp >= promised.need(a.level))
                faults.push_back(hero + " stays at level " + std::to_string(a.level) + " though a win's +" +
                                 std::to_string(promised.heroExp) + " brought its " + std::to_string(a.exp) +
                                 " experience past the level's " + std::to_string(promised.need(a.level)));
        }
        // Only too small a gain is a fault; more points than promised pass.
        if (promised.skillPoints > 0 && b.skillPoints - a.skillPoints < promised.skillPoints)
            faults.push_back(hero + " gains " + std::to_string(b.skillPoints - a.skillPoints) +
                             " skill points after a win that promised it +" + std::to_string(promised.skillPoints));
    }
    // An id of 0 means that no strengthen took place, so neither gold nor pieces are compared.
    if (promised.strengthened) {
        const long long taken = before.gold - after.gold;
        if (taken != promised.cost)
            faults.push_back("a strengthen showed a cost of " + std::to_string(promised.cost) + " gold and took " + std::to_string(taken));
        const auto was = before.heroes.find(promised.strengthened), is = after.heroes.find(promised.strengthened);
        if (was != before.heroes.end() && is != after.heroes.end())
            for (size_t k = 0; k < was->second.pieceLevels.size() && k < is->second.pieceLevels.size(); ++k) {
                const int from = was->second.pieceLevels[k], to = is->second.pieceLevels[k];
                // Only pieces below the promised level are held to it, and they must land on it
                // exactly. For level 10, a piece going from 7 to 9 is a fault, and one already at
                // 12 is not judged.
                if (from < promised.toLevel && to != promised.toLevel)
                    faults.push_back("a strengthen said every piece reaches level " + std::to_string(promised.toLevel) + " and raised piece " +
                                     std::to_string(k + 1) + " from " + std::to_string(from) + " to " + std::to_string(to));
            }
    }
    return faults;
}

std::vector<std::string> promiseFaults(const std::vector<Promise>& promises) {
    std::vector<std::string> faults;
    for (const Promise& p : promises) {
        const std::optional<double> shown = figureIn(p.shown);
        if (!shown) {
            // A text without a number is a fault only if something was paid.
            if (p.paid != 0) faults.push_back(p.what + " shows nothing of the " + std::to_string(p.paid) + " it paid");
            continue;
        }
        if (std::llround(*shown) != p.paid)
            faults.push_back(p.what + " says \"" + p.shown + "\" and pays " + std::to_string(p.paid));
    }
    return faults;
}

namespace {

std::string heroesText(const std::vector<int>& heroes) {
    std::string t;
    for (int h : heroes) t += (t.empty() ? "" : " ") + std::to_string(h);
    return t;
}

}  // namespace

// With a known last lineup each window is held against it; without one, the first window shown is
// the measure. Order counts: the same heroes in other places are another lineup.
std::vector<std::string> lineupFaults(const std::optional<std::vector<int>>& left, const std::vector<LineupShown>& shown) {
    std::vector<std::string> faults;
    for (const LineupShown& s : shown) {
        if (left && s.heroes != *left)
            faults.push_back("the lineup opens otherwise than its last fight left it: " + heroesText(s.heroes) + " in " + s.window +
                             " where it went out with " + heroesText(*left));
        else if (!left && s.heroes != shown.front().heroes)
            faults.push_back("the lineup reads " + heroesText(shown.front().heroes) + " in " + shown.front().window + " and " +
                             heroesText(s.heroes) + " in " + s.window);
    }
    return faults;
}

std::vector<std::string> stageWinFaults(const StageWinPaid& win) {
    if (win.label.empty()) return {};
    long long cells = 0;
    for (const std::string& cell : win.cells) cells += std::llround(figureIn(cell).value_or(0));
    // The label must account for what the cells do not: with 150 paid and cells of 30 and 20 it
    // has to say 100. A cell without a number counts as 0.
    return promiseFaults({{"the stage's role experience", win.label, win.paid - cells}});
}

std::vector<std::string> stageStarFaults(const StageStarsShown& tag) {
    std::vector<std::string> faults;
    const int place = tag.levelId % 10000;
    // Stars are due only at certain places: 9 and 15 in mode 3, each third place otherwise.
    // Outside mode 3, stage 10006 won with 2 stars must show 2, while stage 10005 must show none,
    // however it was won.
    const bool showsStars = tag.levelMode == 3 ? place == 9 || place == 15 : place % 3 == 0;
    const int due = showsStars ? std::clamp(tag.won, 0, 3) : 0;
    if (static_cast<int>(tag.stars.size()) != due)
        faults.push_back("a won stage shows another count of stars than it won: stage " + std::to_string(tag.levelId) + " won " +
                         std::to_string(tag.won) + ", shows " + std::to_string(tag.stars.size()));
    for (size_t i = 0; i < tag.stars.size(); ++i)
        for (size_t j = i + 1; j < tag.stars.size(); ++j)
            if (tag.stars[i].distance(tag.stars[j]) < 4) {
                faults.push_back("two stars of won stage " + std::to_string(tag.levelId) + " stand on one spot");
                // One pair is enough: three stars on one spot would otherwise give three equal
                // sentences.
                return faults;
            }
    return faults;
}

std::vector<std::string> powerFaults(const std::vector<PowerShown>& shown, const Holdings& held) {
    std::vector<std::string> faults;
    for (const PowerShown& s : shown) {
        double sum = static_cast<double>(s.beside);
        bool known = true;
        for (int id : s.heroes) {
            // Ids of 0 or below stand for no hero and add nothing to the sum.
            if (id <= 0) continue;
            const auto hero = held.heroes.find(id);
            if (hero == held.heroes.end()) {
                // One hero missing from the record leaves the sum incomplete, so the whole figure
                // goes unjudged.
                known = false;
                break;
            }
            sum += hero->second.power;
        }
        const std::optional<double> figure = figureIn(s.shown);
        if (!known || !figure) continue;
        // A figure written without its fraction, cut or rounded.
        if (std::abs(*figure - sum) >= 1)
            faults.push_back(s.what + " shows a power of " + s.shown + " where the role's record holds " + figureText(sum));
    }
    return faults;
}

}  // namespace tour
