/*
 * Shows one text row in either of two modes that replace each other: a rich label built afresh for
 * colour markup, or the layout's own plain label. Both modes first drop the previous rich label,
 * then set the mark, whose state gives the x offset of the text, and end by making the row
 * visible. In markup mode the plain label stays hidden and serves as the ruler for the rich one.
 */
#include "game/gamelogic/widgets/cell/kqAttributeLine.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using namespace kqNodeKit;

// A null layout still gives a line, but one with no controls and no size; the refresh methods test
// each control before using it. The value and added-value children are hidden once here and not
// shown again by this class.
engine::RefPtr<kqAttributeLine> kqAttributeLine::create(engine::Node* layoutNode) {
    auto line = engine::make<kqAttributeLine>();
    line->m_layer = layoutNode;
    if (!layoutNode) return line;
    line->addChild(layoutNode);
    line->m_name = child<engine::Label>(layoutNode, kTagName);
    line->m_mark = layoutNode->getChildByTag(kTagMark);
    setShown(layoutNode->getChildByTag(kTagValue), false);
    setShown(layoutNode->getChildByTag(kTagAddValue), false);
    line->m_touch = child<engine::ControlButton>(layoutNode, kTagTouch);
    if (line->m_touch) {
        line->m_touch->setMoveThreshold(MOVE_TEST_DELTA);
        line->m_touch->setSwallowsTouches(false);
    }
    line->setContentSize({layoutNode->getContentSize().width, kHeight});
    line->setAnchorPoint({0, 0});
    return line;
}

kqAttributeLine::~kqAttributeLine() = default;

// Any flag other than 1 hides the mark: flag 1 gives 25, flags 0 and 2 both give 0.
float kqAttributeLine::applyMark(int markFlag) {
    setShown(m_mark, markFlag == 1);
    return markFlag == 1 ? kMarkOffset : 0.f;
}

void kqAttributeLine::dropRichText() {
    if (!m_richText) return;
    m_richText->removeFromParentAndCleanup(true);
    // The pointer holds no reference, so it is cleared along with the removal; a second call then
    // returns at once.
    m_richText = nullptr;
}

// The width returned leaves the mark out. A text measuring 120 with flag 1 starts at 25, ends at
// 145 and still returns 120.
float kqAttributeLine::refresh(const std::string& markedText, int markFlag) {
    dropRichText();
    const float offset = applyMark(markFlag);
    engine::Size bound;
    float fontSize = RichLabelTTF::kDefaultFontSize;
    std::string fontName;
    if (m_name) {
        // The plain label only measures: the rich label draws the text.
        m_name->setString(stripColorTags(markedText));
        m_name->setVisible(false);
        bound = m_name->getTxtBound(0);
        fontSize = m_name->getFontSize();
        fontName = m_name->getFontName();
    }
    auto rich = RichLabelTTF::create(bound.width, bound.height, fontSize, fontName, engine::Color3B::white(), false);
    rich->setRichString(markedText);
    rich->setPosition({offset, 0});
    if (m_layer) m_layer->addChild(rich.get());
    m_richText = rich.get();
    // Only the width follows the new text; the touch area keeps its height.
    if (m_touch) m_touch->setPreferredSize({rich->width(), m_touch->getContentSize().height});
    setVisible(true);
    return bound.width;
}

// The text goes in without stripping, so colour tags are not interpreted here. The label must be
// made visible again because refresh hides it.
void kqAttributeLine::refreshLable(const std::string& text, int markFlag, engine::Color3B colour) {
    dropRichText();
    const float offset = applyMark(markFlag);
    if (m_name) {
        m_name->setString(text);
        m_name->setColor(colour);
        m_name->setVisible(true);
        m_name->setPosition({offset, 0});
    }
    setVisible(true);
}
