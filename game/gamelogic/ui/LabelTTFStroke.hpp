#pragma once
// An outlined copy of a plain label, drawn into an offscreen render target whose picture
// becomes this node's child. The outline is the label drawn again and again in the stroke
// colour around its place, the label itself on top.
//
// The render target keeps draw commands, not pixels, so the copies are laid over one another
// as they are drawn; the additive blending of a pixel target is not reproduced.
#include <string>

#include "engine/Geometry.hpp"
#include "engine/Label.hpp"
#include "engine/RenderTexture.hpp"
#include "engine/Sprite.hpp"

class LabelTTFStroke : public engine::Sprite {
public:
    static engine::RefPtr<LabelTTFStroke> create();
    const char* kindName() const override { return "LabelTTFStroke"; }

    // Sets the label's text and draws an outlined copy of radius `strokeWidth`: the stroke
    // colour at 25 points of a circle around the centre, then the label in white.
    void setStrokeString(engine::Label* label, const std::string& text, float strokeWidth,
                         engine::Color3B strokeColor);
    // An outlined copy of the label's current text at the label's own position: the stroke
    // colour at `strokeWidth` left, down, right and up, then the label in the fill colour.
    void setStrokeStringEx(engine::Label* label, engine::Color3B fillColor, float strokeWidth,
                           engine::Color3B strokeColor);

    const engine::RefPtr<engine::RenderTexture>& renderTexture() const { return m_renderTexture; }

private:
    engine::RefPtr<engine::RenderTexture> m_renderTexture;
};
