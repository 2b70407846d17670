/*
 * Puts a RichLabelTTF in place of a plain label: start hides the plain one and gives the new one
 * its size, font size, position and parent, while free removes the new one but leaves the plain
 * one hidden.
 */
#include "game/gamelogic/ui/kqPrinterRichLabel.hpp"

#include "game/gamebase/GlobalVars.hpp"

std::unique_ptr<kqPrinterRichLabel> kqPrinterRichLabel::create() { return std::make_unique<kqPrinterRichLabel>(); }

void kqPrinterRichLabel::start(engine::Label* plain, const std::string& text, std::optional<engine::Color3B> color) {
    label = plain;
    content = text;
    defaultColor = color.value_or(engine::Color3B::black());
    // Takes away the rich label of an earlier start, which would otherwise stay in its parent.
    free();
    if (!label) return;
    label->setString(stripColorTags(content));
    label->setVisible(false);

    const engine::Size size = label->getContentSize();
    richText = RichLabelTTF::create(size.width, size.height, label->getFontSize(), DefaultFontTypeName, defaultColor,
                                    false);
    richText->setPosition(label->getPosition());
    richText->setRichString(content);
    if (engine::Node* parent = label->getParent()) parent->addChild(richText.get());
}

void kqPrinterRichLabel::setRichVisible(bool flag) {
    if (richText) richText->setVisible(flag);
}

void kqPrinterRichLabel::free() {
    if (!richText) return;
    richText->removeFromParent();
    richText.reset();
}
