/*
 * Types into an edit box through simulated taps, text and keys, then checks its text, its events
 * and what it draws. The fixture's box writes its events to a shared log. One box at a time has
 * the focus, held statically, and typed text goes there; opening a box takes the focus, and
 * Return, Escape, a touch elsewhere or removal from the scene gives it up. Lengths and deletions
 * count characters, not bytes, which the Vietnamese strings make visible.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Backend.hpp"
#include "engine/Director.hpp"
#include "engine/EditBox.hpp"
#include "engine/Font.hpp"
#include "engine/Label.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// A 300 x 40 box with its lower-left corner at (100, 100).
struct EditFixture : ::testing::Test {
    engine::testing::Harness h;
    RefPtr<Scene> scene = Scene::create();
    RefPtr<EditBox> box = EditBox::create({300, 40}, Scale9Sprite::create("tests/fixtures/engine/button_30x20.png").get());
    Log events;

    void SetUp() override {
        Director::getInstance()->runWithScene(scene.get());
        box->setAnchorPoint({0, 0});
        box->setPosition(100, 100);
        box->setEditHandler([this](EditBoxEvent e, EditBox*) { events.push_back(editBoxEventName(e)); });
        scene->addChild(box.get());
    }
    void TearDown() override {
        // The focus is shared by all boxes, so one left open here would still be taking text and
        // keys when the next test starts.
        if (EditBox* f = EditBox::getFocused()) f->closeKeyboard();
    }

    // The texts of the Text commands the box draws.
    std::vector<std::string> drawnTexts() {
        // Empty strings are left out, so a label with nothing to show does not count as drawn
        // text.
        std::vector<std::string> out;
        for (auto& c : h.draw())
            if (c.kind == DrawCommand::Kind::Text && !c.text.empty()) out.push_back(c.text);
        return out;
    }
};

TEST(Utf8, CountsCutsAndCleansByCharacter) {
    // Here "ệ" takes three bytes and the emoji four, so counting bytes would give 6 for "ệệ" and 5
    // for "😀a" instead of 2.
    struct Case {
        std::string text;
        size_t length;
        size_t keep;
        std::string prefix;
    } cases[] = {
        {"", 0, 3, ""},
        {"abc", 3, 2, "ab"},
        {"Việt Nam", 8, 3, "Việ"},
        {"Trường Sơn", 10, 6, "Trường"},
        {"ệệ", 2, 1, "ệ"},
        {"😀a", 2, 1, "😀"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(utf8::length(c.text), c.length) << c.text;
        EXPECT_EQ(utf8::prefix(c.text, c.keep), c.prefix) << c.text;
    }
    EXPECT_EQ(utf8::dropLast("Việ"), "Vi");
    EXPECT_EQ(utf8::dropLast("a😀"), "a");
    EXPECT_EQ(utf8::dropLast("a\xE1\xBB"), "a\xE1");  // a stray byte goes alone
    EXPECT_EQ(utf8::dropLast(""), "");
    // Broken sequences, overlong forms, surrogates and control characters are dropped.
    EXPECT_EQ(utf8::clean("a\xE1\xBB"), "a");
    // C0 AF is a two-byte spelling of the one-byte "/". Both bytes go, and the slash does not
    // appear.
    EXPECT_EQ(utf8::clean("x\xC0\xAFy"), "xy");
    // These three bytes would decode to U+D800, half of a surrogate pair, which UTF-8 does not
    // allow.
    EXPECT_EQ(utf8::clean("\xED\xA0\x80z"), "z");
    // The tab, the line break and the delete character (7F) go; the letters around them close up.
    EXPECT_EQ(utf8::clean("a\tb\nc\x7F"), "abc");
    EXPECT_EQ(utf8::clean("Hà Nội"), "Hà Nội");
}

TEST_F(EditFixture, ATapOpensEditingAndTypingReachesTheFocusedBox) {
    // With no box in focus the text has nowhere to go, and the call says so by returning false.
    EXPECT_FALSE(EditBox::insertText("x"));
    h.tap({150, 120});
    EXPECT_EQ(EditBox::getFocused(), box.get());
    EXPECT_TRUE(isTextInputActive());
    dispatchTextInput("Xin chào");  // as the window backend delivers typed text
    // "à" takes two bytes here and one Backspace removes both. The typed string counts as one
    // change however long it is, so two "changed" events follow "began".
    dispatchKey(Key::Backspace);
    EXPECT_EQ(box->getText(), "Xin chà");
    EXPECT_EQ(events, (Log{"began", "changed", "changed"}));
}

TEST_F(EditFixture, TheMaximumLengthCountsVietnameseCharactersNotBytes) {
    box->setMaxLength(6);
    box->openKeyboard();
    // Text that is too long is cut to what fits and not refused as a whole: the first six
    // characters stay.
    EditBox::insertText("Trường Sơn");  // 10 characters, 14 bytes
    EXPECT_EQ(box->getText(), "Trường");
    EXPECT_EQ(utf8::length(box->getText()), 6u);
    events.clear();
    EditBox::insertText("ệ");  // full: nothing changes, nothing is reported
    EXPECT_EQ(box->getText(), "Trường");
    EXPECT_TRUE(events.empty());
    EditBox::deleteBackward();
    EXPECT_EQ(box->getText(), "Trườn");
    // Five characters leave room for one more, so the first "ệ" goes in and the second is dropped.
    EditBox::insertText("ệệ");
    EXPECT_EQ(box->getText(), "Trườnệ");
    // One for the deletion and one for the insertion that was cut short.
    EXPECT_EQ(events, (Log{"changed", "changed"}));
}

TEST_F(EditFixture, TypedTextNeverSplitsASequence) {
    box->openKeyboard();
    // The two loose bytes are dropped as they come in. If they were kept until the rest arrived,
    // the next character would follow broken text and the deletions below would remove the wrong
    // thing.
    EditBox::insertText("ab\xE1\xBB");  // a sequence cut short by the input
    EXPECT_EQ(box->getText(), "ab");
    EditBox::insertText("ệ");
    // From "abệ" the first deletion takes all three bytes of "ệ" and the second takes the "b".
    EditBox::deleteBackward();
    EditBox::deleteBackward();
    EXPECT_EQ(box->getText(), "a");
}

TEST_F(EditFixture, PasswordModeDrawsBulletsAndKeepsTheRealText) {
    box->setInputFlag(EditBoxInputFlag::Password);
    box->openKeyboard();
    EditBox::insertText("mật khẩu");
    EXPECT_EQ(box->getText(), "mật khẩu");
    std::string bullets;
    // One bullet for each of the eight characters of "mật khẩu", the space included; its bytes
    // would give more.
    for (int i = 0; i < 8; ++i) bullets += EditBox::kBullet;
    EXPECT_EQ(box->getDisplayedText(), bullets);
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{bullets}));
    box->setInputFlag(EditBoxInputFlag::Normal);
    // Only the display was masked, so switching the flag back brings the real text out again.
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"mật khẩu"}));
}

TEST_F(EditFixture, ThePlaceholderShowsInItsColourWhileTheTextIsEmpty) {
    box->setPlaceHolder("Tên tài khoản");
    box->setPlaceholderFontColor({128, 128, 128});
    box->setFontColor({10, 20, 30});
    // Finds the first text that is not empty, whether hint or typed text, so the same helper
    // serves both halves of the test.
    auto placeholderCommand = [&]() -> std::optional<DrawCommand> {
        for (auto& c : h.draw())
            if (c.kind == DrawCommand::Kind::Text && !c.text.empty()) return c;
        return std::nullopt;
    };
    auto c = placeholderCommand();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text, "Tên tài khoản");
    EXPECT_EQ(c->color, Color4B(128, 128, 128, 255));
    // Inside the box and cut off at its edges.
    ASSERT_TRUE(c->clip);
    EXPECT_EQ(*c->clip, Rect(100, 100, 300, 40));
    box->setText("abc");
    c = placeholderCommand();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text, "abc");
    EXPECT_EQ(c->color, Color4B(10, 20, 30, 255));
    // A single text is drawn, so the hint is gone and not merely covered.
    EXPECT_EQ(drawnTexts().size(), 1u);
}

// A hint is read whole: one wider than the 300-point box is drawn smaller until it fits, down
// to a floor below which it is cut as typed text is; one that fits keeps its size.
TEST_F(EditFixture, APlaceholderWiderThanTheBoxShrinksToFitIt) {
    struct Case {
        const char* hint;
        float asked;
        bool fits;       // whole within the box once drawn
        bool asAsked;    // at the size asked
    };
    const Case cases[] = {
        {"Tên tài khoản", 25, true, true},
        {"Nhập tên nhân vật (tối đa 12 ký tự)", 25, true, false},
        {"Nhập tên nhân vật của bạn, tối đa mười hai ký tự, không dấu cách", 25, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        box->setPlaceholderFontSize(c.asked);
        box->setPlaceHolder(c.hint);
        std::optional<DrawCommand> drawn;
        // The command is matched by the full hint, so a version shortened with dots would not be
        // found.
        for (auto& cmd : h.draw())
            if (cmd.kind == DrawCommand::Kind::Text && cmd.text == c.hint) drawn = cmd;
        ASSERT_TRUE(drawn);
        const float width = font::measureText(drawn->text, drawn->font, drawn->fontSize).size.width;
        // The room for text is the box less the inset on both sides. The width is measured again
        // from the font and size of the drawn command, so the check does not rely on the box's own
        // sums.
        EXPECT_EQ(width <= 300 - 2 * EditBox::kTextInset, c.fits) << width << " at " << drawn->fontSize;
        EXPECT_EQ(drawn->fontSize == c.asked, c.asAsked);
        // The floor is the asked size times the scale, rounded down. The longest hint is still too
        // wide there, which is why it is expected not to fit.
        EXPECT_GE(drawn->fontSize, std::floor(c.asked * EditBox::kSmallestHintScale));
    }
    // Typed text is not shrunk.
    box->setText("Nhập tên nhân vật (tối đa 12 ký tự)");
    for (auto& cmd : h.draw())
        if (cmd.kind == DrawCommand::Kind::Text) {
            EXPECT_EQ(cmd.fontSize, EditBox::kDefaultFontSize);
        }
}

TEST_F(EditFixture, ACaretInTheTextColourStandsAfterTheTextWhileTheBoxHasTheFocus) {
    box->setFontColor({10, 20, 30});
    box->setPlaceHolder("Mật khẩu");
    // The drawn caret: a rectangle of the caret node, or nothing.
    auto caret = [&]() -> std::optional<DrawCommand> {
        // Matched by node as well as by kind, since other nodes may draw rectangles too.
        for (auto& c : h.draw())
            if (c.kind == DrawCommand::Kind::Rect && c.node == box->getCaret()) return c;
        return std::nullopt;
    };
    auto textEnd = [&]() {
        // The right edge of the text furthest to the right, or 0 if none is drawn.
        float end = 0;
        for (auto& c : h.draw())
            if (c.kind == DrawCommand::Kind::Text && !c.text.empty()) end = std::max(end, c.worldRect.maxX());
        return end;
    };
    EXPECT_FALSE(caret()) << "no caret without the focus";
    h.tap({150, 120});
    auto atStart = caret();
    ASSERT_TRUE(atStart);
    EXPECT_EQ(atStart->color, Color4B(10, 20, 30, 255));
    // The hint is showing at this point, but the caret must stand where typing will begin and not
    // after the hint.
    EXPECT_NEAR(atStart->worldRect.minX(), 100 + EditBox::kTextInset, 2) << "at the start over the hint";
    EXPECT_GT(atStart->worldRect.size.height, 10);
    // An intersection equal to the caret itself means that no part of it sticks out of the box.
    EXPECT_TRUE(Rect(100, 100, 300, 40).intersection(atStart->worldRect) == atStart->worldRect) << "inside the box";
    dispatchTextInput("Quan Vũ");
    auto after = caret();
    ASSERT_TRUE(after);
    EXPECT_NEAR(after->worldRect.minX(), textEnd() + 1, 2) << "just after the typed text";
    dispatchKey(Key::Return);
    EXPECT_FALSE(caret()) << "gone with the focus";
}

// The editing is over before the return is reported, so "return" is the last of the four events.
TEST_F(EditFixture, ReturnEndsEditingThenReportsTheReturn) {
    h.tap({150, 120});
    dispatchTextInput("ok");
    dispatchKey(Key::Return);
    EXPECT_EQ(events, (Log{"began", "changed", "ended", "return"}));
    EXPECT_EQ(EditBox::getFocused(), nullptr);
    EXPECT_FALSE(isTextInputActive());
    EXPECT_FALSE(EditBox::insertText("more"));
    EXPECT_EQ(box->getText(), "ok");
}

TEST_F(EditFixture, ATouchElsewhereOrAnotherBoxEndsEditing) {
    // Made without a background picture; it must take touches and focus all the same.
    auto second = EditBox::create({300, 40}, nullptr);
    second->setAnchorPoint({0, 0});
    second->setPosition(100, 300);
    Log secondEvents;
    second->setEditHandler([&](EditBoxEvent e, EditBox*) { secondEvents.push_back(editBoxEventName(e)); });
    scene->addChild(second.get());

    h.tap({150, 120});
    // One tap does two things: it ends the editing in the first box and opens the second.
    h.tap({150, 320});
    EXPECT_EQ(events, (Log{"began", "ended"}));
    EXPECT_EQ(secondEvents, (Log{"began"}));
    EXPECT_EQ(EditBox::getFocused(), second.get());

    // This point lies outside both boxes, so nothing takes the focus over.
    h.tap({800, 500});
    EXPECT_EQ(secondEvents, (Log{"began", "ended"}));
    EXPECT_EQ(EditBox::getFocused(), nullptr);
}

TEST_F(EditFixture, LeavingTheSceneEndsEditingAndGivesTheKeyboardHooksBack) {
    Log keys;
    // The host's handler is set before the box opens, because the box takes over the key hook on
    // opening and passes on the keys it does not use to the handler it found there.
    auto before = setKeyHandler([&](Key) { keys.push_back("host"); });
    box->openKeyboard();
    dispatchKey(Key::Tab);  // not the box's: passed on
    box->removeFromParentAndCleanup(true);
    EXPECT_EQ(events, (Log{"began", "ended"}));
    EXPECT_EQ(EditBox::getFocused(), nullptr);
    // In a focused box this key would have ended the editing. It reaches the host now, so the
    // removal gave the hook back.
    dispatchKey(Key::Return);
    EXPECT_EQ(keys, (Log{"host", "host"}));
    // The handler set above refers to a local log, so the earlier one must return before that log
    // goes.
    setKeyHandler(before);
}

TEST_F(EditFixture, EscapeEndsTheEditingAndGoesOnToWhoeverListenedBefore) {
    // The window holding a focused box answers Escape at the first press, as without a box.
    Log keys;
    auto before = setKeyHandler([&](Key) { keys.push_back("host"); });
    box->openKeyboard();
    // The box acts on Escape and passes it on, so this one press both ends the editing and reaches
    // the host. The next press goes to the host directly.
    dispatchKey(Key::Escape);
    EXPECT_EQ(events, (Log{"began", "ended"}));
    EXPECT_EQ(EditBox::getFocused(), nullptr);
    EXPECT_EQ(keys, (Log{"host"})) << "the box kept Escape to itself";
    dispatchKey(Key::Escape);
    EXPECT_EQ(keys, (Log{"host", "host"}));
    setKeyHandler(before);
}

// A disabled box neither takes the focus nor reports a "began" that no "ended" would follow.
TEST_F(EditFixture, ADisabledBoxDoesNotOpen) {
    box->setEnabled(false);
    h.tap({150, 120});
    EXPECT_EQ(EditBox::getFocused(), nullptr);
    EXPECT_TRUE(events.empty());
}

}  // namespace
