// The tour's judgements of what is drawn, on hand-made texts and screens: what they fault and
// what they let pass.
#include <gtest/gtest.h>

#include "engine/ControlButton.hpp"
#include "engine/Node.hpp"
#include "engine/ScrollView.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"
#include "tests/game/tour/TourJudgements.hpp"

namespace tour {
namespace {

bool anyHas(const std::vector<std::string>& faults, const std::string& part) {
    for (const std::string& f : faults)
        if (f.find(part) != std::string::npos) return true;
    return false;
}

// The faults a case meets: none where it names none, else one holding its part.
void expectFaults(const std::vector<std::string>& faults, const char* fault, const std::string& what) {
    if (*fault == '\0') EXPECT_TRUE(faults.empty()) << what << ": " << (faults.empty() ? "" : faults.front());
    else EXPECT_TRUE(anyHas(faults, fault)) << what << " is not faulted with " << fault;
}

TEST(TourJudgements, TextReadsAsText) {
    struct Case {
        const char* text;
        const char* fault;  // a part of the fault met, or "" for none
    };
    for (const Case& c : {
             Case{"Quà mừng <b>tân thủ</b>", "markup <b>"},
             Case{"Trước Hổ Lao Quan, [color=0xFF4500]Lữ Bố[/color] ra trận", "markup [color=0xFF4500]"},
             Case{"Thông báo bảo trì %s", "a format mark %s"},
             Case{"Còn %d lượt", "a format mark %d"},
             Case{"Nhận {0} vàng", "a format mark {0}"},
             Case{"Gây 50% sát thương", ""},
             Case{"Khảm vào tăng 2% công.", ""},
             Case{"Giao chiến mở vào ngày thứ Bốn", "named \"thứ Bốn\""},
             Case{"Giao chiến mở vào ngày thứ Tư", ""},
             Case{"Lã Bố dũng mãnh vô song", "spelled \"Lã Bố\""},
             Case{"Truyền thuyết của Lữ Bố", ""},
             Case{"Không đủ vàng.[12]", ""},
             Case{"a < b > c", ""},
         }) {
        const std::vector<std::string> faults = textFaults(c.text);
        if (*c.fault == '\0') EXPECT_TRUE(faults.empty()) << c.text << ": " << (faults.empty() ? "" : faults.front());
        else EXPECT_TRUE(anyHas(faults, c.fault)) << c.text << " is not faulted with " << c.fault;
    }
}

// A date of 1970 is a time an answer lacked; a damage or a power of those digits is a figure
// (the damage statistics after a duel showed "1970", and a tour read it as a date).
TEST(TourJudgements, AFigureNoGameStateGivesIsAFault) {
    // Each text, and a part of the fault it meets ("" for none).
    const std::vector<std::pair<std::string, const char*>> cases = {
        {"1970", ""},
        {"Sát thương 21970", ""},
        {"Lực chiến 1970", ""},
        {"1970-01-01 08:00", "a date of 1970 shows"},
        {"Gửi lúc 01/01/1970", "a date of 1970 shows"},
        {"01.01.1970", "a date of 1970 shows"},
        {"2027-01-04 21:00", ""},
        {"Còn lại: 6/5", "a count beyond its maximum"},
        {"Còn lại: 5/5", ""},
        {"Thể lực 130/120", ""},
    };
    for (const auto& [text, fault] : cases) expectFaults(figureFaults(text), fault, text);
}

// A quantity reads as its record holds it and alike in every window: an arena rival's level on
// his card and in his detail, the legion's coin after a donation, a member's power.
TEST(TourJudgements, AFigureReadsAlikeInEveryWindowAndAsTheRecordHoldsIt) {
    struct Case {
        const char* name;
        std::vector<ShownFigure> shown;
        const char* fault;  // a part of the fault met, or "" for none
    };
    const Case cases[] = {
        {"a rival's card and detail", {{"the level of arena rival Tào Tháo", "kqArenaWnd", "Lv18", ""},
                                       {"the level of arena rival Tào Tháo", "kqArenaFightWnd", "20", ""}},
         "reads Lv18 in kqArenaWnd and 20 in kqArenaFightWnd"},
        {"one level written two ways", {{"the level of arena rival Tào Tháo", "kqArenaWnd", "Lv18", "18"},
                                        {"the level of arena rival Tào Tháo", "kqArenaFightWnd", "18", "18"}},
         ""},
        {"the coin before a donation", {{"the legion coin", "kqLegionShopWnd", "600", "640"}},
         "the legion coin shown is not the role's record's: 600 where the record holds 640"},
        {"grouped digits", {{"the legion coin", "kqLegionShopWnd", "1,200", "1200"}}, ""},
        {"a blank label", {{"the VIP level", "kqRoleWnd", "", "2"}}, "the VIP level shown is not the role's record's:"},
        {"a member's power", {{"the power of member Quan Vũ", "kqLegionMemberInfoWnd", "Lực chiến 0", "5400"}},
         "shown is not the role's record's: Lực chiến 0"},
        {"two quantities", {{"the legion points", "kqLegionBattle_Fight", "12", "12"}, {"the legion coin", "kqLegionWnd", "600", ""}},
         ""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = sameFigureFaults(c.shown);
        if (*c.fault == '\0') EXPECT_TRUE(faults.empty()) << c.name << ": " << (faults.empty() ? "" : faults.front());
        else EXPECT_TRUE(anyHas(faults, c.fault)) << c.name << " is not faulted with " << c.fault;
    }
}

engine::DrawCommand picture(const engine::Node* node, const char* path, engine::Rect world) {
    return e2etest::pictureCommand(node, path, world);
}
engine::DrawCommand text(const engine::Node* node, const char* what, engine::Vec2 at) {
    return e2etest::textCommand(node, what, 22, at);
}

// A bracket its own caption leaves open is closed by the count laid beside it on its line.
TEST(TourJudgements, ABracketIsClosedOnItsLine) {
    auto wnd = engine::make<engine::Node>();
    auto caption = engine::make<engine::Node>(), count = engine::make<engine::Node>();
    wnd->addChild(caption.get());
    wnd->addChild(count.get());
    const engine::DrawCommand open = text(caption.get(), "(Lương thảo: ", {100, 100});
    const float end = open.worldRect.maxX();
    EXPECT_TRUE(drawnTextFaults({open, text(count.get(), "120)", {end + 2, 100})}, wnd.get()).empty());
    EXPECT_TRUE(anyHas(drawnTextFaults({open, text(count.get(), "120", {end + 2, 100})}, wnd.get()), "is never closed"));
    EXPECT_TRUE(anyHas(drawnTextFaults({open, text(count.get(), "120)", {end + 2, 300})}, wnd.get()), "is never closed"));
}

// A text of the window on top, and pictures of others: one drawn after it over it covers it,
// unless it belongs to what may lie there (a window opened over it); one drawn before it lies
// under it.
TEST(TourJudgements, WhatAnotherWindowDrawsOverATextCoversIt) {
    auto scene = engine::make<engine::Node>();
    auto top = engine::make<engine::Node>(), city = engine::make<engine::Node>(), over = engine::make<engine::Node>();
    for (auto* n : {top.get(), city.get(), over.get()}) scene->addChild(n);
    auto coverOf = [&](const engine::Node* n) -> std::string {
        for (; n; n = n->getParent()) {
            if (n == city.get()) return "the city";
            if (n == over.get()) return "";
        }
        return "the scene";
    };
    const engine::DrawCommand title = text(top.get(), "Tiêu đề", {200, 200});
    const engine::Rect onIt(190, 190, 60, 40), beside(600, 200, 60, 40);
    struct Case {
        const char* what;
        std::vector<engine::DrawCommand> screen;
        bool covered;
    };
    for (const Case& c : {
             Case{"the city's button drawn over the title", {title, picture(city.get(), "mm_chat.png", onIt)}, true},
             Case{"the city's button drawn under the title", {picture(city.get(), "mm_chat.png", onIt), title}, false},
             Case{"the city's button beside the title", {title, picture(city.get(), "mm_chat.png", beside)}, false},
             Case{"a window opened over it", {title, picture(over.get(), "panel.png", onIt)}, false},
         }) {
        const std::vector<std::string> faults = coverFaults(c.screen, top.get(), coverOf);
        EXPECT_EQ(anyHas(faults, "mm_chat of the city lies over \"Tiêu đề\""), c.covered) << c.what;
        if (!c.covered) EXPECT_TRUE(faults.empty()) << c.what << ": " << faults.front();
    }
}

// A lesson's finger stands on the control its words name and its tap does what they say: the
// automatic-battle lesson with its finger and ring on the speed button ("x1") is the flaw a
// player met; words no table names a control for are held to a tip on some control only.
TEST(TourJudgements, ALessonsFingerStandsOnTheControlItsWordsName) {
    const std::string automatic = "Chạm vào đây để bật tự động chiến đấu.", speed = "Chủ công, bấm vào đây để tăng tốc trận đấu!";
    struct Case {
        const char* what;
        LessonStep step;
        const char* fault;  // a part of the fault met, or "" for none
    };
    for (const Case& c : {
             Case{"automatic, on its button", {automatic, "\"Tự động\"", "\"Tự động\"", "the battle plays itself"}, ""},
             Case{"automatic, on the speed button", {automatic, "\"x1\"", "\"x1\"", "the battle runs faster"},
                  "the finger stands on \"x1\" where"},
             Case{"automatic, its ring beside the button", {automatic, "\"Tự động\"", "", "the battle plays itself"},
                  "the tap ring stands on no control"},
             Case{"automatic, the tap did nothing", {automatic, "\"Tự động\"", "\"Tự động\"", ""}, "does nothing seen"},
             Case{"speed, on its button", {speed, "\"x1\"", "\"x1\"", "the battle runs faster"}, ""},
             Case{"speed, the tip beside its button", {speed, "", "\"x1\"", "the battle runs faster"}, "stands on no control"},
             Case{"other words, on a control", {"Hãy chọn võ tướng", "button 3", "", ""}, ""},
             Case{"other words, on nothing", {"Hãy chọn võ tướng", "", "", ""}, "stands on no control"},
             Case{"automatic, not tapped yet", {automatic, "\"Tự động\"", "\"Tự động\"", std::nullopt}, ""},
         }) {
        const std::vector<std::string> faults = lessonStepFaults(c.step);
        if (*c.fault == '\0') EXPECT_TRUE(faults.empty()) << c.what << ": " << (faults.empty() ? "" : faults.front());
        else EXPECT_TRUE(anyHas(faults, c.fault)) << c.what << " is not faulted with " << c.fault;
    }
    EXPECT_EQ(lessonTapPromise(speed), "the battle runs faster");
}

// Each lesson appears when its condition is met: the stage-5 drag lesson once stage 5 is current
// and the task lesson at level 5, whether the player entered with it so or reached it in play.
TEST(TourJudgements, ALessonAppearsWhenItsConditionIsMet) {
    EXPECT_TRUE(lessonDueFaults(4, 10005, {1012}).empty());
    EXPECT_TRUE(anyHas(lessonDueFaults(4, 10005, {}), "the stage-5 drag lesson does not appear"));
    EXPECT_TRUE(lessonDueFaults(4, 10004, {}).empty());
    EXPECT_TRUE(anyHas(lessonDueFaults(5, 10007, {1013}), "the level-5 task lesson does not appear"));
    EXPECT_TRUE(lessonDueFaults(5, 10007, {1014}).empty());
    EXPECT_TRUE(lessonDueFaults(6, 10007, {}).empty());
}

// A cell's icon is its frame's face even when the list has scrolled the frame half out of view
// and shows only a strip of it; a picture beside the frame that spills over it still covers it.
TEST(TourJudgements, AFramesOwnIconIsJudgedOnTheWholeFrame) {
    auto wnd = engine::make<engine::Node>();
    engine::RefPtr<engine::ScrollView> view = engine::ScrollView::create({300, 100});
    view->setDirection(engine::ScrollDirection::Vertical);
    view->setPosition({100, 100});
    wnd->addChild(view.get());
    auto cell = engine::make<engine::Node>();
    cell->setPosition({50, 90});  // its frame's top 10 points stand in the view
    view->getContainer()->addChild(cell.get());
    engine::RefPtr<engine::ControlButton> frame = engine::ControlButton::create();
    frame->setPreferredSize({100, 100});
    frame->setAnchorPoint({0, 0});
    cell->addChild(frame.get());
    auto icon = engine::make<engine::Node>(), frameFace = engine::make<engine::Node>();
    cell->addChild(icon.get());
    frame->addChild(frameFace.get());
    const engine::Rect whole = frame->getWorldBoundingBox();
    ASSERT_EQ(whole.minY(), 190);
    const engine::DrawCommand face = picture(frameFace.get(), "image/frame/frame_05_orange.png", whole);
    auto clipped = [&](engine::DrawCommand c) {
        c.clip = engine::Rect(100, 100, 300, 100);
        return c;
    };
    struct Case {
        const char* what;
        engine::Rect at;
        bool covers;
    };
    for (const Case& c : {
             Case{"the icon centred on the frame", {whole.minX() + 4, whole.minY() + 4, 92, 92}, false},
             Case{"a picture at the frame's side, over its strip", {whole.minX() + 60, whole.minY() - 10, 92, 92}, true},
         }) {
        const std::vector<engine::DrawCommand> screen = {clipped(face), clipped(picture(icon.get(), "image/icon/item/diamond.png", c.at))};
        const std::vector<std::string> faults = coverFaults(screen, wnd.get(), [](const engine::Node*) { return std::string(); });
        EXPECT_EQ(anyHas(faults, "diamond lies over button"), c.covers) << c.what << (faults.empty() ? "" : ": " + faults.front());
    }
}

// A tap answered by nothing the tour reads, on a screen that looks as it did, did nothing; a
// tab's other page, a toggle's tick or tint, a list's rows scrolled or a picture's other part
// of its texture is an answer, and so is a request, a window or a toast.
TEST(TourJudgements, ALitControlThatChangesNothingDoesNothing) {
    auto wnd = engine::make<engine::Node>();
    auto tick = engine::make<engine::Node>(), row = engine::make<engine::Node>();
    wnd->addChild(tick.get());
    wnd->addChild(row.get());
    const engine::Rect at(100, 100, 40, 40);
    const engine::DrawCommand ticked = picture(tick.get(), "tick.png", at), title = text(row.get(), "Nhắc nhở 17 giờ", {160, 100});
    engine::DrawCommand tinted = ticked;
    tinted.color = {120, 120, 120, 255};
    engine::DrawCommand otherFrame = ticked;
    otherFrame.textureRect = engine::Rect(40, 0, 40, 40);
    engine::DrawCommand scrolledOut = title;
    scrolledOut.clip = engine::Rect(0, 300, 400, 100);
    const auto nothingPlays = [](const engine::DrawCommand&) { return false; };
    auto look = [&](std::vector<engine::DrawCommand> screen) { return lookOf(screen, nothingPlays); };
    struct Case {
        const char* what;
        Tap tap;
        bool faulted;
    };
    for (const Case& c : {
             Case{"the screen as it was", {"kqSettingWnd", "button", true, false, look({ticked, title}), look({ticked, title})}, true},
             Case{"the control drawn grey", {"kqSettingWnd", "button", false, false, look({ticked, title}), look({ticked, title})}, false},
             Case{"a request, a window or a toast", {"kqSettingWnd", "button", true, true, look({ticked, title}), {}}, false},
             Case{"the tick hidden", {"kqSettingWnd", "button", true, false, look({ticked, title}), look({title})}, false},
             Case{"the tick tinted", {"kqSettingWnd", "button", true, false, look({ticked, title}), look({tinted, title})}, false},
             Case{"another picture of one texture", {"kqSettingWnd", "button", true, false, look({ticked}), look({otherFrame})}, false},
             Case{"a row scrolled out of its list", {"kqSettingWnd", "button", true, false, look({title}), look({scrolledOut})}, false},
             Case{"a tab's other page", {"kqSettingWnd", "\"Tab\"", true, false, look({title}), look({text(row.get(), "Trang 2", {160, 100})})}, false},
             Case{"a lineup already the strongest", {"kqEmbattleWnd", "\"Xếp nhanh\"", true, false, look({title}), look({title})}, false},
             Case{"a lineup's slot tapped, not dragged", {"kqFormationWnd", "button 6 #2", true, false, look({title}), look({title})}, false},
             Case{"another window's button 6", {"kqSettingWnd", "button 6", true, false, look({title}), look({title})}, true},
         }) {
        const std::vector<std::string> faults = tapFaults(c.tap);
        EXPECT_EQ(anyHas(faults, "a lit control does nothing: " + c.tap.label), c.faulted) << c.what;
        if (!c.faulted) EXPECT_TRUE(faults.empty()) << c.what << ": " << faults.front();
    }
    // A rule shown while the finger stays on "?" is its answer; the "?" drawn pressed is not.
    auto rule = engine::make<engine::Node>(), help = engine::make<engine::Node>();
    wnd->addChild(rule.get());
    wnd->addChild(help.get());
    const engine::Rect helpAt(500, 100, 40, 40);
    const engine::DrawCommand helpUp = picture(help.get(), "btn_yellow.png", helpAt);
    engine::DrawCommand helpDown = helpUp;
    helpDown.worldRect = engine::Rect(498, 98, 44, 44);
    Tap press{"kqLegionWnd", "\"?\"", true, false, look({title, helpUp}), look({title, helpUp})};
    press.pressed = helpDown.worldRect;
    press.lookPressed = look({title, helpDown});
    EXPECT_TRUE(anyHas(tapFaults(press), "a lit control does nothing")) << "only the button drawn pressed";
    press.lookPressed = look({title, helpDown, text(rule.get(), "Luật quân đoàn", {300, 300})});
    EXPECT_TRUE(tapFaults(press).empty()) << "the rule shown while pressed";

    // What plays by itself (a pulse) is no change of the tap's.
    auto pulse = engine::make<engine::Node>();
    wnd->addChild(pulse.get());
    engine::DrawCommand glow = picture(pulse.get(), "glow.png", at), dimmer = glow;
    dimmer.color.a = 90;
    const auto pulses = [&](const engine::DrawCommand& c) { return c.node == pulse.get(); };
    EXPECT_EQ(lookOf({title, glow}, pulses), lookOf({title, dimmer}, pulses));
}

// A hero's record with only what growth reads.
HeroHeld hero(int level, long long exp, long long skillPoints = 0, std::vector<int> pieces = {}) {
    HeroHeld h;
    h.level = level;
    h.exp = exp;
    h.skillPoints = skillPoints;
    h.pieceLevels = std::move(pieces);
    return h;
}
Holdings holding(std::map<int, HeroHeld> heroes, long long gold = 0) {
    Holdings held;
    held.level = 12;
    held.gold = gold;
    held.heroes = std::move(heroes);
    return held;
}

// A win that pays experience and skill points raises its fighters; heroes that stayed at level
// 1 with no skill point after every win, and a level that took 100 passed by 105, are faults.
TEST(TourJudgements, AWinRaisesItsFighters) {
    GrowthPromised win;
    win.fighters = {1001, 1002};
    win.heroExp = 10;
    win.skillPoints = 1;
    win.need = [](int level) { return 100LL * level; };
    win.cap = 12;
    struct Case {
        const char* what;
        std::map<int, HeroHeld> before, after;
        const char* fault;  // a part of the fault met, or "" for none
    };
    for (const Case& c : {
             Case{"both rise", {{1001, hero(1, 0)}, {1002, hero(3, 50, 2)}}, {{1001, hero(1, 10, 1)}, {1002, hero(3, 60, 3)}}, ""},
             Case{"both stay at level 1", {{1001, hero(1, 0)}, {1002, hero(1, 0)}}, {{1001, hero(1, 0, 1)}, {1002, hero(1, 0, 1)}},
                  "hero 1001 stays at level 1 with 0 experience after a win that promised it +10"},
             Case{"a level passed", {{1001, hero(1, 95)}, {1002, hero(2, 0)}}, {{1001, hero(2, 5, 1)}, {1002, hero(2, 10, 1)}}, ""},
             Case{"a level not passed", {{1001, hero(1, 95)}, {1002, hero(2, 0)}}, {{1001, hero(1, 105, 1)}, {1002, hero(2, 10, 1)}},
                  "past the level's 100"},
             Case{"at the lord's level", {{1001, hero(12, 1200)}, {1002, hero(2, 0)}}, {{1001, hero(12, 1200, 1)}, {1002, hero(2, 10, 1)}}, ""},
             Case{"no skill point", {{1001, hero(1, 0)}, {1002, hero(2, 0)}}, {{1001, hero(1, 10)}, {1002, hero(2, 10, 1)}},
                  "hero 1001 gains 0 skill points after a win that promised it +1"},
         }) {
        expectFaults(growthFaults(holding(c.before), holding(c.after), win), c.fault, c.what);
    }
}

// A strengthen of every piece takes the gold it showed and brings each piece to the level it
// said: one that showed 130, took 60 and raised one piece one level is faulted twice over.
TEST(TourJudgements, AStrengthenTakesWhatItShowedAndRaisesWhatItSaid) {
    GrowthPromised strengthen;
    strengthen.strengthened = 1001;
    strengthen.cost = 130;
    strengthen.toLevel = 12;
    const Holdings before = holding({{1001, hero(5, 0, 0, {10, 11, 12})}}, 1000);
    EXPECT_TRUE(growthFaults(before, holding({{1001, hero(5, 0, 0, {12, 12, 12})}}, 870), strengthen).empty());
    const std::vector<std::string> faults = growthFaults(before, holding({{1001, hero(5, 0, 0, {11, 11, 12})}}, 940), strengthen);
    EXPECT_TRUE(anyHas(faults, "a strengthen showed a cost of 130 gold and took 60"));
    EXPECT_TRUE(anyHas(faults, "raised piece 1 from 10 to 11"));
    EXPECT_TRUE(anyHas(faults, "raised piece 2 from 11 to 11"));
    EXPECT_EQ(faults.size(), 3u);
}

// What a window promised or showed of a result is what was paid, as the player read it.
TEST(TourJudgements, WhatAWindowPromisedIsWhatWasPaid) {
    struct Case {
        Promise promise;
        const char* fault;  // a part of the fault met, or "" for none
    };
    for (const Case& c : {
             Case{{"the sweep's role experience", "+20", 300}, "the sweep's role experience says \"+20\" and pays 300"},
             Case{{"the sweep's role experience", "+300", 300}, ""},
             Case{{"the weekly card of day 3", "x30", 80}, "says \"x30\" and pays 80"},
             Case{{"the weekly card of day 3", "x80", 80}, ""},
             Case{{"the gold cell", "1.200", 1200}, ""},
             Case{{"the gold cell", "1,200", 1200}, ""},
             Case{{"the limited hero draw", "", 1}, "the limited hero draw shows nothing of the 1 it paid"},
             Case{{"an empty result", "", 0}, ""},
         }) {
        expectFaults(promiseFaults({c.promise}), c.fault, c.promise.shown);
    }
}

// A lineup opens as its last fight left it, in the lineup window and in the hero window's row
// of it alike: a row still showing the heroes of before the fight (the lineup window had saved a
// copy of its own), or a lineup window showing another lineup than its row, is a fault.
TEST(TourJudgements, ALineupOpensAsItWasLeft) {
    const std::vector<int> fought = {0, 1001, 1002, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<int> before = {0, 1001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    struct Case {
        const char* what;
        std::optional<std::vector<int>> left;
        std::vector<LineupShown> shown;
        const char* fault;  // a part of the fault met, or "" for none
    };
    for (const Case& c : {
             Case{"both as left", fought, {{"kqEmbattleWnd", fought}, {"the hero window's lineup row", fought}}, ""},
             Case{"the row of before the fight",
                  fought,
                  {{"kqEmbattleWnd", fought}, {"the hero window's lineup row", before}},
                  "0 1001 0 0 0 0 0 0 0 0 0 0 in the hero window's lineup row where it went out with 0 1001 1002"},
             Case{"the lineup window of before", fought, {{"kqEmbattleWnd", before}}, "in kqEmbattleWnd where it went out with"},
             Case{"a first use, alike", std::nullopt, {{"kqEmbattleWnd", before}, {"the hero window's lineup row", before}}, ""},
             Case{"a first use, apart",
                  std::nullopt,
                  {{"kqEmbattleWnd", fought}, {"the hero window's lineup row", before}},
                  "the lineup reads 0 1001 1002 0 0 0 0 0 0 0 0 0 in kqEmbattleWnd and 0 1001 0"},
         }) {
        expectFaults(lineupFaults(c.left, c.shown), c.fault, c.what);
    }
}

// A hero's power and a lineup's follow the record after an action: a sword that raised the
// hero's record to 174 while its window kept 150, and a lineup that kept 726 whatever was done,
// are faults; an empty slot adds nothing, a hero the record lacks is not judged.
TEST(TourJudgements, APowerShownFollowsTheRecord) {
    Holdings held;
    held.heroes[1001].power = 174;
    held.heroes[1002].power = 500.4;
    struct Case {
        PowerShown shown;
        const char* fault;  // a part of the fault met, or "" for none
    };
    for (const Case& c : {
             Case{{"the hero's detail", "150", {1001}}, "the hero's detail shows a power of 150 where the role's record holds 174"},
             Case{{"the hero's detail", "174", {1001}}, ""},
             Case{{"the lineup", "726", {1001, 0, 1002}, 30}, "the lineup shows a power of 726 where the role's record holds"},
             Case{{"the lineup", "704", {1001, 0, 1002}, 30}, ""},
             Case{{"the lineup", "9", {1001, 1003}}, ""},
         }) {
        expectFaults(powerFaults({c.shown}, held), c.fault, c.shown.shown);
    }
}

// A won stage pays the lord both role-experience figures its dialog shows, its label's (the
// force's payment of every win) and its role-experience cell's (the stage's own award): two
// payments, each shown once, not one figure said twice.
TEST(TourJudgements, AWonStagePaysItsRoleExperienceLabelBesideItsCells) {
    struct Case {
        StageWinPaid win;
        const char* fault;  // a part of the fault met, or "" for none
    };
    for (const Case& c : {
             Case{{"+10", {"5"}, 15}, ""},
             Case{{"+10", {}, 10}, ""},
             Case{{"+10", {"5"}, 10}, "the stage's role experience says \"+10\" and pays 5"},
             Case{{"+10", {"5"}, 5}, "the stage's role experience says \"+10\" and pays 0"},
             Case{{"+20", {"5", "5"}, 30}, ""},
             Case{{"", {"5"}, 15}, ""},
         }) {
        expectFaults(stageWinFaults(c.win), c.fault, c.win.label + " paid " + std::to_string(c.win.paid));
    }
}

// A stage tag shows the stars its stage was won with where its kind shows stars: a general or
// the boss stage, and in nightmare mode places 9 and 15. A won soldier stage shows as passed
// with no star, whatever its record holds; two stars never stand on one spot.
TEST(TourJudgements, AStageTagShowsTheStarsItWasWonWithWhereItsKindShowsStars) {
    const std::vector<engine::Vec2> none, one{{100, 50}}, two{{90, 50}, {110, 50}}, three{{80, 50}, {100, 50}, {120, 50}},
        stacked{{100, 50}, {100, 50}, {120, 50}};
    struct Case {
        const char* name;
        StageStarsShown tag;
        const char* fault;  // a part of the fault met, or "" for none
    };
    const Case cases[] = {
        {"a won soldier stage shows none", {10001, 1, 3, none}, ""},
        {"a soldier stage showing stars", {10002, 1, 3, three}, "stage 10002 won 3, shows 3"},
        {"a general stage won with two", {10003, 1, 2, two}, ""},
        {"a general stage short of its stars", {10006, 1, 3, one}, "stage 10006 won 3, shows 1"},
        {"the boss stage won with three", {20015, 1, 3, three}, ""},
        {"an elite general stage without its stars", {30012, 2, 2, none}, "stage 30012 won 2, shows 0"},
        {"a nightmare place 9 won with one", {10009, 3, 1, one}, ""},
        {"a nightmare map's place 6 is no stage of the mode", {10006, 3, 0, none}, ""},
        {"stars on one spot", {10015, 1, 3, stacked}, "two stars of won stage 10015 stand on one spot"},
        {"a stage not won", {10012, 1, 0, none}, ""},
    };
    for (const Case& c : cases) expectFaults(stageStarFaults(c.tag), c.fault, c.name);
}

}  // namespace
}  // namespace tour
