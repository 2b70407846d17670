#include "game/gamelogic/wnd/kqBroadcastLine.hpp"

engine::RefPtr<kqBroadcastLine> kqBroadcastLine::create(engine::Node* layoutNode) {
    auto line = engine::make<kqBroadcastLine>();
    line->init(layoutNode);
    return line;
}

void kqBroadcastLine::init(engine::Node* layoutNode) {
    layer = layoutNode;
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    if (!layer) return;
    for (int tag = 1; tag <= 4; ++tag) {
        labels[tag] = dynamic_cast<engine::Label*>(layer->getChildByTag(tag));
        if (labels[tag]) labels[tag]->setVisible(false);
    }
    addChild(layer.get());
    setContentSize({layer->getContentSize().width, AttributeText_Height});
}

float kqBroadcastLine::refresh(const std::string& text) {
    if (richText) {
        richText->removeFromParent();
        richText.reset();
    }
    engine::Label* measure = labels[1];
    if (!layer || !measure) return 0;
    measure->setString(stripColorTags(text));
    const engine::Size size = measure->getTxtBound(0);
    richText = RichLabelTTF::create(size.width, size.height, measure->getFontSize(), measure->getFontName(),
                                    engine::Color3B::white(), false);
    richText->setRichString(text);
    richText->setPosition(0, 0);
    layer->addChild(richText.get());
    setVisible(true);
    return size.width;
}
