/*
 * Draws a label many times into an offscreen target, stroke copies first so that the fill copies
 * cover their middle, then adds the target's sprite as a child. Both drawing methods ask for a
 * target with r to spare on each side of the label, and return without adding a child if it cannot
 * be made. Each completed call adds a further child, while m_renderTexture keeps only the latest
 * target.
 */
#include "game/gamelogic/ui/LabelTTFStroke.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamelogic/ui/kqRenderTargetSize.hpp"

namespace {

// Draws the label into the target at the given points and colours, then puts the label back
// as it was: it belongs to a window.
class LabelStamp {
public:
    explicit LabelStamp(engine::Label* label)
        : m_label(label), m_position(label->getPosition()), m_anchor(label->getAnchorPoint()),
          m_color(label->getColor()) {}
    // Runs at the end of the inner block, before the target's end(). Position, anchor and colour
    // come back; the text, opacity and dimensions set by setStrokeString stay changed.
    ~LabelStamp() {
        m_label->setPosition(m_position);
        m_label->setAnchorPoint(m_anchor);
        m_label->setColor(m_color);
    }
    void at(engine::RenderTexture* target, engine::Vec2 p, engine::Color3B color) {
        m_label->setPosition(p);
        m_label->setColor(color);
        target->drawNode(m_label);
    }
    void centred() { m_label->setAnchorPoint({0.5f, 0.5f}); }

private:
    engine::Label* m_label;
    engine::Vec2 m_position;
    engine::Vec2 m_anchor;
    engine::Color3B m_color;
};

}  // namespace

engine::RefPtr<LabelTTFStroke> LabelTTFStroke::create() { return engine::make<LabelTTFStroke>(); }

void LabelTTFStroke::setStrokeString(engine::Label* label, const std::string& text, float r,
                                     engine::Color3B strokeColor) {
    if (!label) return;
    label->setString(text);
    label->setOpacity(255);
    echo("str = " + text);
    // Fits the box to the new text before the size is read, since the target and the centre are
    // derived from that size.
    label->setDimensions(label->getTxtBound(label->getDimensions().width));

    const engine::Size size = label->getContentSize();
    m_renderTexture =
        engine::RenderTexture::create(renderTargetSide(size.width + 2 * r), renderTargetSide(size.height + 2 * r));
    if (!m_renderTexture) return;
    // A 100 by 20 label with r = 2 has its centre at (52, 12) in a requested 104 by 24.
    const engine::Vec2 centre(size.width / 2 + r, size.height / 2 + r);

    m_renderTexture->begin();
    {
        LabelStamp stamp(label);
        stamp.centred();
        // With r = 2, 0 degrees lands 2 above the centre and 90 degrees 2 to its right; 360
        // repeats 0, so the 25 copies cover 24 places.
        for (int deg = 0; deg <= 360; deg += 15) {
            const double a = deg * std::numbers::pi / 180.0;
            stamp.at(m_renderTexture.get(),
                     {centre.x + static_cast<float>(std::sin(a)) * r, centre.y + static_cast<float>(std::cos(a)) * r},
                     strokeColor);
        }
        const float d = 0.1f * r;
        for (engine::Vec2 o : {engine::Vec2(-d, 0), engine::Vec2(0, -d), engine::Vec2(d, 0), engine::Vec2(0, d)})
            stamp.at(m_renderTexture.get(), {centre.x + o.x, centre.y + o.y}, engine::Color3B::white());
        stamp.at(m_renderTexture.get(), centre, engine::Color3B::white());
    }
    m_renderTexture->end();
    m_renderTexture->setAntiAliasTexParameters();
    addChild(m_renderTexture->getSprite());
}

void LabelTTFStroke::setStrokeStringEx(engine::Label* label, engine::Color3B fillColor, float r,
                                       engine::Color3B strokeColor) {
    if (!label) return;
    const engine::Size size = label->getContentSize();
    m_renderTexture =
        engine::RenderTexture::create(renderTargetSide(size.width + 2 * r), renderTargetSide(size.height + 2 * r));
    if (!m_renderTexture) return;
    // The anchor is not changed here, so the label's own position has to place it inside the
    // target with r to spare.
    const engine::Vec2 p = label->getPosition();

    m_renderTexture->begin();
    {
        LabelStamp stamp(label);
        for (engine::Vec2 o : {engine::Vec2(-r, 0), engine::Vec2(0, -r), engine::Vec2(r, 0), engine::Vec2(0, r)})
            stamp.at(m_renderTexture.get(), {p.x + o.x, p.y + o.y}, strokeColor);
        stamp.at(m_renderTexture.get(), p, fillColor);
    }
    m_renderTexture->end();
    m_renderTexture->getSprite()->setOpacity(255);
    addChild(m_renderTexture->getSprite());
}
