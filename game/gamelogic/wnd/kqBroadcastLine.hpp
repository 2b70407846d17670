#pragma once
// One line of the broadcast ticker, made over a node of the layout broadcast_line: four
// hidden labels (label 1 measures the text) and the rich label that shows the current text.
// Anchored at its lower-left corner; as wide as its layout, AttributeText_Height high.
#include <string>

#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"

inline constexpr float AttributeText_Height = 30;

class kqBroadcastLine : public engine::Node {
public:
    static constexpr const char* kLayoutName = "broadcast_line";

    static engine::RefPtr<kqBroadcastLine> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqBroadcastLine"; }

    void init(engine::Node* layoutNode);
    // Shows the text (with its markup) in a new rich label and returns its measured width.
    float refresh(const std::string& text);

    engine::Label* labels[5] = {};  // tags 1 to 4 at [1] to [4]
    const engine::RefPtr<engine::Node>& layer() const { return m_layer; }
    const engine::RefPtr<RichLabelTTF>& richText() const { return m_richText; }

private:
    engine::RefPtr<engine::Node> m_layer;
    engine::RefPtr<RichLabelTTF> m_richText;
};
