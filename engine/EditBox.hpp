#pragma once
// A one-line text input over a nine-slice background.
//
// Editing: a tap on the box (a touch released inside it) gives it the focus; one box at a
// time has it (getFocused). While focused, typed text and keys reach it: the window backend
// feeds them through the keyboard hooks of Backend.hpp, and a test or host may call
// insertText, deleteBackward and returnPressed directly. Return ends editing, as does a touch
// that begins outside the box, another box taking the focus, or the box leaving the scene.
//
// Text: UTF-8 throughout; the maximum length counts characters (UTF-8 sequences), not bytes.
// Typed text is cleaned first: invalid UTF-8 bytes and control characters are dropped, so a
// sequence is never split. Typing past the maximum keeps the characters that fit and drops the
// rest. setText stores the text as given, without the limit, as it comes from the game.
//
// Drawing: the background, then the text (or, in password mode, one bullet per character) or,
// while the text is empty, the placeholder; left aligned, vertically centred, cut off at the
// box's edges. A placeholder wider than the box is drawn in a smaller size that fits (down to
// kSmallestHintScale of its own). While the box has the focus a caret in the text colour stands after the text
// (at the start while it is empty), so a person sees where typing goes.
//
// Events, each to the edit handler under the error trap: Began when the focus arrives,
// Changed after typing or deleting changed the text, Ended when the focus goes, Return when
// the return key ended editing (after Ended).
#include <functional>
#include <string>
#include <string_view>

#include "engine/ControlButton.hpp"

namespace engine {

class Label;
class LayerColor;
class Scale9Sprite;

enum class EditBoxInputFlag { Normal, Password };
// The kind of the keyboard's return key; kept for the platform keyboard, which shows it.
enum class KeyboardReturnType { Default, Done, Send, Search, Go };
enum class EditBoxEvent { Began, Changed, Ended, Return };
const char* editBoxEventName(EditBoxEvent e);

class EditBox : public Control {
public:
    using EditHandler = std::function<void(EditBoxEvent event, EditBox* box)>;
    static constexpr const char* kDefaultFont = "Arial";
    static constexpr float kDefaultFontSize = 24;
    // Space between the box's left edge and its text.
    static constexpr float kTextInset = 6;
    // The least part of its size a placeholder shrinks to so as to fit the box.
    static constexpr float kSmallestHintScale = 0.6f;
    // What password mode shows for each character.
    static constexpr const char* kBullet = "\xE2\x80\xA2";

    // `background` may be null: a box without one.
    static RefPtr<EditBox> create(Size size, Scale9Sprite* background);
    EditBox();
    ~EditBox() override;
    const char* kindName() const override { return "EditBox"; }

    // --- text ---------------------------------------------------------------------------
    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    // In characters; 0 or less: no limit.
    void setMaxLength(int characters) { m_maxLength = characters; }
    int getMaxLength() const { return m_maxLength; }
    void setInputFlag(EditBoxInputFlag flag);
    EditBoxInputFlag getInputFlag() const { return m_inputFlag; }
    void setReturnType(KeyboardReturnType t) { m_returnType = t; }
    KeyboardReturnType getReturnType() const { return m_returnType; }

    // --- look ---------------------------------------------------------------------------
    void setFont(const std::string& font, float size);
    void setFontName(const std::string& font);
    void setFontSize(float size);
    void setFontColor(Color3B c);
    Color3B getFontColor() const { return m_fontColor; }
    void setPlaceholderFont(const std::string& font, float size);
    void setPlaceholderFontName(const std::string& font);
    void setPlaceholderFontSize(float size);
    void setPlaceholderFontColor(Color3B c);
    Color3B getPlaceholderFontColor() const { return m_placeholderColor; }
    Scale9Sprite* getBackground() const { return m_background.get(); }
    // Resizes the background with the box.
    void setContentSize(Size s) override;
    // What the box shows now: the text, its bullets, or the placeholder.
    std::string getDisplayedText() const;
    // The caret, shown while the box has the focus.
    const Node* getCaret() const;
    static constexpr float kCaretWidth = 2;

    // --- editing ------------------------------------------------------------------------
    void setEditHandler(EditHandler h) { m_editHandler = std::move(h); }
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return focused() == this; }
    // The box being edited, or nothing.
    static EditBox* getFocused() { return focused(); }
    // Input for the focused box; each returns false when no box has the focus.
    static bool insertText(std::string_view utf8);
    static bool deleteBackward();
    static bool returnPressed();

    void onExit() override;

protected:
    void didTouchUpInside() override;
    bool onTouchBegan(Touch& t) override;
    void visitChildren(Renderer& r, const AffineTransform& toWorld) override;

private:
    static EditBox*& focused();
    void send(EditBoxEvent e);
    void refreshLabels();
    // Drops the focus without telling anyone (the box is going away).
    void releaseFocus();

    std::string m_text;
    std::string m_placeholder;
    int m_maxLength = 0;
    EditBoxInputFlag m_inputFlag = EditBoxInputFlag::Normal;
    KeyboardReturnType m_returnType = KeyboardReturnType::Default;
    Color3B m_fontColor = Color3B::white();
    Color3B m_placeholderColor{128, 128, 128};
    float m_placeholderFontSize = kDefaultFontSize;
    RefPtr<Scale9Sprite> m_background;
    RefPtr<Label> m_textLabel;
    RefPtr<Label> m_placeholderLabel;
    RefPtr<LayerColor> m_caret;
    EditHandler m_editHandler;
};

// UTF-8 helpers of the edit box, also for callers that count characters as it does.
namespace utf8 {
// The number of characters (well-formed sequences; each stray byte counts as one).
size_t length(std::string_view text);
// The text with invalid bytes and control characters removed.
std::string clean(std::string_view text);
// The first `characters` characters of a well-formed text.
std::string_view prefix(std::string_view text, size_t characters);
// The text without its last character.
std::string_view dropLast(std::string_view text);
}  // namespace utf8

}  // namespace engine
