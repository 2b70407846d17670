#pragma once
// The dialogue printer of marked-up texts: it puts a rich label of the plain label's size in
// the plain label's stead and shows the whole text at once, wrapped like the plain label, in
// one colour. It keeps a typewriter's interface (start, update, isEnd, addSpeed), so a window
// drives it like one; the text is always complete.
#include <memory>
#include <optional>
#include <string>

#include "engine/Geometry.hpp"
#include "engine/Label.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"

class kqPrinterRichLabel {
public:
    static std::unique_ptr<kqPrinterRichLabel> create();

    // Shows the content over the label (hidden; it keeps the content without colour tags).
    // Without a colour the text is black. A rich label of an earlier start is removed.
    void start(engine::Label* label, const std::string& content,
               std::optional<engine::Color3B> defaultColor = std::nullopt);
    void setRichVisible(bool flag);
    bool isEnd() const { return true; }
    void addSpeed() {}
    void update(float) {}
    // Takes the rich label off its parent and forgets it.
    void free();

    engine::RefPtr<engine::Label> label;
    std::string content;
    engine::Color3B defaultColor = engine::Color3B::black();
    engine::RefPtr<RichLabelTTF> richText;
};
