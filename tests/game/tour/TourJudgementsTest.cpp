// The tour's judgements of what is drawn, on hand-made texts and screens: what they fault and
// what they let pass.
#include <gtest/gtest.h>

#include "engine/ControlButton.hpp"
#include "engine/Font.hpp"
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
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Text;
    c.node = node;
    c.nodeKind = "Label";
    c.text = what;
    c.font = "Arial";
    c.fontSize = 22;
    const engine::Size ink = engine::font::measureText(c.text, c.font, c.fontSize).size;
    c.localRect = engine::Rect(at.x, at.y, ink.width, ink.height);
    c.worldRect = c.localRect;
    return c;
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

}  // namespace
}  // namespace tour
