/*
 * Fills a ticker line in two steps: a hidden layout label measures the bare text, then a fresh
 * rich label of that size draws it with its colours. The caller places the line by the width
 * refresh returns.
 */
#include "game/gamelogic/wnd/kqBroadcastLine.hpp"

engine::RefPtr<kqBroadcastLine> kqBroadcastLine::create(engine::Node* layoutNode) {
    auto line = engine::make<kqBroadcastLine>();
    line->init(layoutNode);
    return line;
}

void kqBroadcastLine::init(engine::Node* layoutNode) {
    m_layer = layoutNode;
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    if (!m_layer) return;
    for (int tag = 1; tag <= 4; ++tag) {
        labels[tag] = dynamic_cast<engine::Label*>(m_layer->getChildByTag(tag));
        if (labels[tag]) labels[tag]->setVisible(false);
    }
    addChild(m_layer.get());
    setContentSize({m_layer->getContentSize().width, AttributeText_Height});
}

float kqBroadcastLine::refresh(const std::string& text) {
    // The old text goes before the checks below, so a line without its measuring label ends up
    // empty, with width 0.
    if (m_richText) {
        m_richText->removeFromParent();
        m_richText.reset();
    }
    engine::Label* measure = labels[1];
    if (!m_layer || !measure) return 0;
    // Tags are stripped because they are not drawn and would make the measured line too wide.
    measure->setString(stripColorTags(text));
    const engine::Size size = measure->getTxtBound(0);
    m_richText = RichLabelTTF::create(size.width, size.height, measure->getFontSize(), measure->getFontName(),
                                    engine::Color3B::white(), false);
    m_richText->setRichString(text);
    m_richText->setPosition(0, 0);
    m_layer->addChild(m_richText.get());
    setVisible(true);
    return size.width;
}
