/*
 * Implements a one-line text field on top of Control, with the UTF-8 helpers it needs to count and
 * cut whole characters. A release inside the box opens editing: the box becomes the single focused
 * one, saves the keyboard hooks in force and installs its own. Those hooks call static methods
 * that act on whichever box has the focus, change its text, rebuild its labels and then send an
 * event. Closing gives the saved hooks back before the Ended event goes out. The labels and caret
 * are derived from the stored text, fonts and focus by refreshLabels, so a change to these must be
 * followed by a call to it.
 */
#include "engine/EditBox.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/Backend.hpp"
#include "engine/ErrorHook.hpp"
#include "engine/Label.hpp"
#include "engine/Renderer.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Scene.hpp"

namespace engine {

// --- UTF-8 ------------------------------------------------------------------------------------

namespace utf8 {
namespace {
// The length of the well-formed sequence at i (its code point in cp), or 0 when the bytes
// there are not one: overlong forms, surrogates and values past U+10FFFF are refused.
size_t sequenceAt(std::string_view s, size_t i, uint32_t& cp) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        // Two-byte leads start at 0xC2 because 0xC0 and 0xC1 could only begin overlong forms.
        n = 2, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before any byte past the end is read.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC,
        // with length 3.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
    if (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
    return n;
}

// One character's bytes: a well-formed sequence, or a single stray byte.
size_t stepAt(std::string_view s, size_t i) {
    // The result is at least 1, so loops that advance by it always end, even on malformed text.
    uint32_t cp;
    size_t n = sequenceAt(s, i, cp);
    return n ? n : 1;
}

// Covers tab and line breaks too, so clean removes them from typed or pasted text.
bool isControl(uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }
}  // namespace

size_t length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += stepAt(text, i)) ++count;
    return count;
}

std::string clean(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t cp;
        size_t n = sequenceAt(text, i, cp);
        if (n == 0) {
            // Only one byte is skipped, so a good character right after a stray byte is kept.
            ++i;
            continue;
        }
        if (!isControl(cp)) out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

// The result is a view into the caller's text and must not outlive it. Asking for more characters
// than there are gives the whole text.
std::string_view prefix(std::string_view text, size_t characters) {
    size_t i = 0;
    for (size_t c = 0; c < characters && i < text.size(); ++c) i += stepAt(text, i);
    return text.substr(0, i);
}

std::string_view dropLast(std::string_view text) {
    if (text.empty()) return text;
    // The last character starts at most three bytes before the end.
    for (size_t back = std::min<size_t>(4, text.size()); back > 1; --back) {
        size_t start = text.size() - back;
        uint32_t cp;
        if (sequenceAt(text, start, cp) == back) return text.substr(0, start);
    }
    return text.substr(0, text.size() - 1);
}
}  // namespace utf8

// --- focus ------------------------------------------------------------------------------------

namespace {
// The keyboard hooks that were in force before a box took the focus; given back when it goes.
TextInputHandler& previousTextHandler() {
    static TextInputHandler h;
    return h;
}
KeyHandler& previousKeyHandler() {
    static KeyHandler h;
    return h;
}
}  // namespace

const char* editBoxEventName(EditBoxEvent e) {
    switch (e) {
        case EditBoxEvent::Began: return "began";
        case EditBoxEvent::Changed: return "changed";
        case EditBoxEvent::Ended: return "ended";
        case EditBoxEvent::Return: return "return";
    }
    return "";
}

// Returns a reference, so callers both read and set the focus through it. The pointer does not own
// the box, which is why the destructor has to clear it.
EditBox*& EditBox::focused() {
    static EditBox* box = nullptr;
    return box;
}

RefPtr<EditBox> EditBox::create(Size size, Scale9Sprite* background) {
    auto box = make<EditBox>();
    if (background) {
        if (background->getParent()) background->removeFromParentAndCleanup(false);
        box->m_background = background;
        box->addChild(background, 0);
    }
    // Set after the background is in place, because setContentSize is what stretches the
    // background to the box.
    box->setContentSize(size);
    return box;
}

EditBox::EditBox() {
    m_textLabel = Label::create("", kDefaultFont, kDefaultFontSize);
    m_placeholderLabel = Label::create("", kDefaultFont, kDefaultFontSize);
    for (Label* l : {m_textLabel.get(), m_placeholderLabel.get()}) {
        if (!l) continue;
        // Anchored at the left edge and mid-height, so a label placed at half the box's height is
        // centred vertically and grows to the right.
        l->setAnchorPoint({0, 0.5f});
        addChild(l, 1);
    }
    m_caret = LayerColor::create(Color4B{255, 255, 255, 255}, kCaretWidth, kDefaultFontSize);
    if (m_caret) addChild(m_caret.get(), 2);
    refreshLabels();
}

const Node* EditBox::getCaret() const { return m_caret.get(); }

EditBox::~EditBox() {
    // Uses releaseFocus, not closeKeyboard, since sending Ended would take a new reference to an
    // object already being destroyed.
    if (focused() == this) releaseFocus();
}

// --- text -------------------------------------------------------------------------------------

void EditBox::setText(const std::string& text) {
    // Text set by code is stored as given: the cleaning, the length limit and the Changed event
    // belong to insertText.
    m_text = text;
    refreshLabels();
}

void EditBox::setPlaceHolder(const std::string& text) {
    m_placeholder = text;
    refreshLabels();
}

void EditBox::setInputFlag(EditBoxInputFlag flag) {
    m_inputFlag = flag;
    refreshLabels();
}

std::string EditBox::getDisplayedText() const {
    if (m_text.empty()) return m_placeholder;
    if (m_inputFlag != EditBoxInputFlag::Password) return m_text;
    std::string bullets;
    // One bullet a character, not a byte: three characters of three bytes each show three bullets.
    // An empty password box has already returned its hint above, unmasked.
    for (size_t i = utf8::length(m_text); i > 0; --i) bullets += kBullet;
    return bullets;
}

// --- look -------------------------------------------------------------------------------------

void EditBox::setFont(const std::string& font, float size) {
    setFontName(font);
    setFontSize(size);
}

void EditBox::setFontName(const std::string& font) {
    if (m_textLabel) m_textLabel->setFontName(font);
}

void EditBox::setFontSize(float size) {
    if (m_textLabel) m_textLabel->setFontSize(size);
    refreshLabels();
}

void EditBox::setFontColor(Color3B c) {
    m_fontColor = c;
    refreshLabels();
}

void EditBox::setPlaceholderFont(const std::string& font, float size) {
    setPlaceholderFontName(font);
    setPlaceholderFontSize(size);
}

void EditBox::setPlaceholderFontName(const std::string& font) {
    if (m_placeholderLabel) m_placeholderLabel->setFontName(font);
}

void EditBox::setPlaceholderFontSize(float size) {
    m_placeholderFontSize = size;
    refreshLabels();
}

void EditBox::setPlaceholderFontColor(Color3B c) {
    m_placeholderColor = c;
    refreshLabels();
}

void EditBox::setContentSize(Size s) {
    Node::setContentSize(s);
    if (m_background) {
        m_background->setPreferredSize(s);
        Vec2 a = m_background->getAnchorPoint();
        // Placing the background by its own anchor makes it cover the box whatever that anchor is:
        // a centre anchor in a box of 200 by 40 gives (100, 20).
        m_background->setPosition(a.x * s.width, a.y * s.height);
    }
    refreshLabels();
}

void EditBox::refreshLabels() {
    Size s = getContentSize();
    bool empty = m_text.empty();
    if (m_textLabel) {
        // Without text getDisplayedText returns the hint, which belongs to the other label, so
        // this one is given an empty string.
        m_textLabel->setString(empty ? std::string() : getDisplayedText());
        m_textLabel->setColor(m_fontColor);
        m_textLabel->setPosition(kTextInset, s.height / 2);
        m_textLabel->setVisible(!empty);
    }
    if (m_placeholderLabel) {
        m_placeholderLabel->setString(m_placeholder);
        // A hint wider than the box is drawn smaller, to a floor, so that it is read whole
        // rather than cut at the edge; typed text is the person's own and stays as set.
        const float room = s.width - 2 * kTextInset;
        float size = m_placeholderFontSize;
        // Starts again from the full size each time, so a hint that was shrunk grows back when the
        // box widens or the hint gets shorter. The loop then takes off one point at a time until
        // the hint fits or the floor is reached.
        m_placeholderLabel->setFontSize(size);
        while (size > m_placeholderFontSize * kSmallestHintScale && m_placeholderLabel->getContentSize().width > room)
            m_placeholderLabel->setFontSize(--size);
        m_placeholderLabel->setColor(m_placeholderColor);
        m_placeholderLabel->setPosition(kTextInset, s.height / 2);
        m_placeholderLabel->setVisible(empty);
    }
    if (m_caret) {
        const float height = m_textLabel ? m_textLabel->getFontSize() : kDefaultFontSize;
        const float after = !empty && m_textLabel ? m_textLabel->getContentSize().width : 0;
        m_caret->setContentSize({kCaretWidth, height});
        m_caret->setColor(m_fontColor);
        // The caret stands one point after the text, but stops at the right edge when the text is
        // wider than the box. The inner maximum keeps it at 0 in a box narrower than the caret.
        m_caret->setPosition(std::min(kTextInset + after + 1, std::max(s.width - kCaretWidth, 0.0f)), (s.height - height) / 2);
        m_caret->setVisible(focused() == this);
    }
}

void EditBox::visitChildren(Renderer& r, const AffineTransform& toWorld) {
    Size s = getContentSize();
    // Typed text is not shrunk to fit, so the clip is what keeps a long line from drawing outside
    // the box. The push and the pop must stay paired around the children.
    r.pushClip(toWorld.applyRect(Rect(0, 0, s.width, s.height)));
    Control::visitChildren(r, toWorld);
    r.popClip();
}

// --- editing ----------------------------------------------------------------------------------

void EditBox::send(EditBoxEvent e) {
    if (!m_editHandler) return;
    // The handler may release the box or replace m_editHandler while it runs, so both the box and
    // a copy of the function are held for the call.
    RefPtr<EditBox> hold(this);
    auto fn = m_editHandler;
    guarded("edit box event", [&] { fn(e, this); });
}

void EditBox::openKeyboard() {
    if (focused() == this || !isRunning()) return;
    // Closing the other box runs its Ended handler, which may drop the last outside reference to
    // this one.
    RefPtr<EditBox> hold(this);
    if (EditBox* other = focused()) other->closeKeyboard();
    // The other box's Ended handler may have given the focus elsewhere.
    if (focused()) return;
    // The focus is set before the hooks go in because they find their box through it; they capture
    // nothing and so keep no box alive.
    focused() = this;
    refreshLabels();
    previousTextHandler() = setTextInputHandler([](const std::string& text) { EditBox::insertText(text); });
    previousKeyHandler() = setKeyHandler([](Key key) {
        switch (key) {
            case Key::Backspace: EditBox::deleteBackward(); break;
            case Key::Return: EditBox::returnPressed(); break;
            case Key::Escape: {
                // Escape ends the editing and then goes on as it would without a box, so the
                // window holding the box answers it (closes) at the first press.
                KeyHandler prev = previousKeyHandler();
                if (EditBox* box = EditBox::getFocused()) box->closeKeyboard();
                if (prev) prev(key);
                break;
            }
            default:
                // Keys the box has no use for go on to whoever listened before it.
                if (KeyHandler prev = previousKeyHandler()) prev(key);
                break;
        }
    });
    setTextInputActive(true);
    // Sent last, when the hooks and text input are already on, so a handler may close the box
    // again at once.
    send(EditBoxEvent::Began);
}

void EditBox::releaseFocus() {
    if (focused() != this) return;
    // Cleared before the refresh, which shows the caret only on the focused box.
    focused() = nullptr;
    refreshLabels();
    setTextInputHandler(std::move(previousTextHandler()));
    setKeyHandler(std::move(previousKeyHandler()));
    // A moved-from handler need not be empty, so the saved ones are cleared explicitly.
    previousTextHandler() = nullptr;
    previousKeyHandler() = nullptr;
    setTextInputActive(false);
}

void EditBox::closeKeyboard() {
    if (focused() != this) return;
    RefPtr<EditBox> hold(this);
    // The focus is free before Ended is sent, so the handler can open another box without this one
    // being closed a second time.
    releaseFocus();
    send(EditBoxEvent::Ended);
}

// False means only that no box has the focus; true means the input was taken, even if nothing
// could be added. A limit of zero or less means no limit.
bool EditBox::insertText(std::string_view text) {
    EditBox* box = focused();
    if (!box) return false;
    RefPtr<EditBox> hold(box);
    std::string typed = utf8::clean(text);
    if (box->m_maxLength > 0) {
        size_t have = utf8::length(box->m_text);
        // With a limit of 10 and 8 characters present, room is 2 and the first two typed are kept.
        // The comparison comes first because setText may have stored more than the limit, and the
        // unsigned subtraction would then wrap round.
        size_t room = have >= static_cast<size_t>(box->m_maxLength) ? 0 : box->m_maxLength - have;
        // A new string is built before the assignment, as prefix returns a view into typed itself.
        typed = std::string(utf8::prefix(typed, room));
    }
    if (typed.empty()) return true;
    box->m_text += typed;
    box->refreshLabels();
    box->send(EditBoxEvent::Changed);
    return true;
}

bool EditBox::deleteBackward() {
    EditBox* box = focused();
    if (!box) return false;
    // Nothing to delete still counts as handled, but sends no Changed event.
    if (box->m_text.empty()) return true;
    RefPtr<EditBox> hold(box);
    box->m_text = std::string(utf8::dropLast(box->m_text));
    box->refreshLabels();
    box->send(EditBoxEvent::Changed);
    return true;
}

bool EditBox::returnPressed() {
    EditBox* box = focused();
    if (!box) return false;
    RefPtr<EditBox> hold(box);
    // Editing ends first, so handlers see Ended and then Return; the reference above keeps the box
    // alive between the two.
    box->closeKeyboard();
    box->send(EditBoxEvent::Return);
    return true;
}

void EditBox::didTouchUpInside() { openKeyboard(); }

bool EditBox::onTouchBegan(Touch& t) {
    // A touch elsewhere puts the keyboard away.
    if (isEditing() && !isTouchInside(t.location)) closeKeyboard();
    // The base class declines a touch outside the box, so the check for one has to come before
    // this call.
    return Control::onTouchBegan(t);
}

void EditBox::onExit() {
    // Closed before the base class takes the box off the scene, so the keyboard hooks never stay
    // with a box that has left it.
    closeKeyboard();
    Control::onExit();
}

}  // namespace engine
