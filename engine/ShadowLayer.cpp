/*
 * Draws a coloured rectangle with an optional round hole, passing the circle along in the draw
 * command and testing points against the same circle.
 */
#include "engine/ShadowLayer.hpp"

#include "engine/Director.hpp"
#include "engine/Renderer.hpp"

namespace engine {

RefPtr<ShadowLayer> ShadowLayer::create(Color4B color, float width, float height) {
    auto l = make<ShadowLayer>();
    Size s = Director::getInstance()->getWinSize();
    l->setContentSize({width > 0 ? width : s.width, height > 0 ? height : s.height});
    l->setColor({color.r, color.g, color.b});
    l->setOpacity(color.a);
    return l;
}

void ShadowLayer::setHole(Vec2 centre, float radius) {
    m_centre = centre;
    m_radius = radius;
}

// The rim counts as inside. The radius test comes first because at radius 0 the centre itself
// would otherwise pass.
bool ShadowLayer::isInHole(Vec2 local) const { return m_radius > 0 && local.distance(m_centre) <= m_radius; }

void ShadowLayer::draw(Renderer& r, const AffineTransform& toWorld) {
    auto cmd = r.commandFor(DrawCommand::Kind::Rect, this, toWorld, getContentSize());
    if (r.isClippedOut(cmd.worldRect)) return;
    if (m_radius > 0) {
        cmd.hasHole = true;
        cmd.holeCenter = m_centre;
        cmd.holeRadius = m_radius;
    }
    r.submit(cmd);
}

}  // namespace engine
