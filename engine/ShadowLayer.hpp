#pragma once
// A colour layer that covers everything but a round hole: the tutorial's mask, dark all over
// except where the player is meant to tap. The hole is a circle in the layer's own space.
//
// Drawing: one Rect command over the layer with hasHole set and the circle in the command's
// local space (DrawCommand::holeCenter, holeRadius); a radius of 0 or less draws no hole.
#include "engine/Scene.hpp"

namespace engine {

class ShadowLayer : public LayerColor {
public:
    // width, height 0: the design frame's size.
    static RefPtr<ShadowLayer> create(Color4B color, float width = 0, float height = 0);
    const char* kindName() const override { return "ShadowLayer"; }

    void setHole(Vec2 centre, float radius);
    void clearHole() { m_radius = 0; }
    Vec2 getHoleCenter() const { return m_centre; }
    float getHoleRadius() const { return m_radius; }
    // Whether a point of the layer's space lies inside the hole.
    bool isInHole(Vec2 local) const;

    void draw(Renderer& r, const AffineTransform& toWorld) override;

private:
    Vec2 m_centre;
    float m_radius = 0;
};

}  // namespace engine
