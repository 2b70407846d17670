#pragma once
// One row of an attribute or description list over a node of layout "commonTextLine": one text,
// plain in one colour or with colour markup ([color=0x...]...[/color]), with an optional gem
// mark in front (the text then starts 25 to the right). The line is as wide as its layout node
// and 30 high, anchored at its lower left corner; its touch area lets touches through to the
// list beneath, so that a list of lines scrolls.
#include <string>

#include "engine/Geometry.hpp"
#include "engine/Node.hpp"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine
class RichLabelTTF;

class kqAttributeLine : public engine::Node {
public:
    static constexpr int kTagName = 1, kTagValue = 2, kTagAddValue = 3, kTagTouch = 4, kTagMark = 5;
    static constexpr float kHeight = 30, kMarkOffset = 25;
    static engine::RefPtr<kqAttributeLine> create(engine::Node* layoutNode);
    ~kqAttributeLine() override;
    const char* kindName() const override { return "kqAttributeLine"; }

    // A text that may hold colour markup, drawn by a rich label of exactly its measured size
    // (the label of the last call goes); returns the text's width.
    float refresh(const std::string& markedText, int markFlag);
    // A plain text in one colour.
    void refreshLable(const std::string& text, int markFlag, engine::Color3B colour);

    engine::Label* lbAttributName() const { return m_name; }
    engine::Node* tagAttribute() const { return m_mark; }
    engine::ControlButton* btnTouch() const { return m_touch; }
    RichLabelTTF* richText() const { return m_richText; }

private:
    // Shows the mark for flag 1 and gives the text's start.
    float applyMark(int markFlag);
    void dropRichText();
    engine::Node* m_layer = nullptr;
    engine::Label* m_name = nullptr;
    engine::Node* m_mark = nullptr;
    engine::ControlButton* m_touch = nullptr;
    RichLabelTTF* m_richText = nullptr;
};
