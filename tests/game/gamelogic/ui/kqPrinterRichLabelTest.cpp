/*
 * Runs a rich label printer against a plain label and checks that the plain one becomes a hidden
 * placeholder. The printer puts a rich label with the same position and size under the same
 * parent, shows the whole text at once, and keeps at most one such label however often it is
 * started. Freeing the printer takes the rich label out of the parent again.
 */
#include "game/gamelogic/ui/kqPrinterRichLabel.hpp"

#include <gtest/gtest.h>

#include "engine/RenderTexture.hpp"
#include "engine/testing/Harness.hpp"

namespace {

// Finds the first text command drawn by a direct child of the rich label, or null if there is
// none. The pointer is borrowed, so callers fetch it again after each start.
const engine::DrawCommand* textOf(const RichLabelTTF& rich) {
    for (const auto& child : rich.getChildren())
        if (auto* s = dynamic_cast<const engine::TargetSprite*>(child.get()))
            for (const auto& c : s->picture().commands)
                if (c.kind == engine::DrawCommand::Kind::Text) return &c;
    return nullptr;
}

TEST(kqPrinterRichLabel, ShowsTheWholeTextInPlaceOfThePlainLabel) {
    engine::testing::Harness h;
    auto parent = engine::Node::create();
    // The 300 by 80 box and the position set next are what the rich label has to take over.
    auto plain = engine::Label::create("", "Arial", 22, engine::Size(300, 80));
    plain->setPosition(40, 50);
    parent->addChild(plain.get());

    auto printer = kqPrinterRichLabel::create();
    printer->start(plain.get(), "Chào [color=0xFF0000]chúa công[/color]!");
    EXPECT_TRUE(printer->isEnd());
    EXPECT_FALSE(plain->isVisible());
    // The plain label gets the text with its colour tags stripped.
    EXPECT_EQ(plain->getString(), "Chào chúa công!");
    ASSERT_TRUE(printer->richText);
    EXPECT_EQ(printer->richText->getParent(), parent.get());
    EXPECT_EQ(printer->richText->getPosition().x, 40);
    EXPECT_EQ(printer->richText->width(), 300);
    EXPECT_EQ(printer->richText->height(), 80);
    const engine::DrawCommand* text = textOf(*printer->richText);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Chào chúa công!");
    // No colour given: black.
    EXPECT_EQ(text->color.r, 0);
    EXPECT_EQ(text->color.g, 0);

    // A new line replaces the rich label of the last one.
    engine::RefPtr<RichLabelTTF> first = printer->richText;
    // Holding the first label keeps it alive, so the new one cannot reuse its address and its lost
    // parent can still be checked.
    printer->start(plain.get(), "Lần nữa", engine::Color3B{255, 255, 0});
    EXPECT_NE(printer->richText.get(), first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    int rich = 0;
    for (const auto& c : parent->getChildren()) rich += dynamic_cast<RichLabelTTF*>(c.get()) != nullptr;
    EXPECT_EQ(rich, 1);
    EXPECT_EQ(textOf(*printer->richText)->color.g, 255);

    printer->setRichVisible(false);
    EXPECT_FALSE(printer->richText->isVisible());
    printer->free();
    EXPECT_FALSE(printer->richText);
    // Only the plain label is left in the parent.
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

}  // namespace
