#pragma once
// A progress bar over a sprite: shows part of the sprite's picture by a percentage 0..100.
//
// Bar type: the midpoint is where the bar grows from (0..1 in each axis of the sprite) and
// the change rate says along which axes it grows (1: grows, 0: always full). The shown part
// along an axis with rate 1 is percentage/100 of the length, placed so it starts at the
// midpoint's side: midpoint (0, y) with rate (1, 0) fills from the left, (1, y) from the
// right, 0.5 from the centre outwards.
//
// The content size is the sprite's; drawing is one Image command of the shown part (none at 0 %).
#include "engine/Sprite.hpp"

namespace engine {

class ProgressTimer : public Node {
public:
    // Bars are the only kind the client draws.
    enum class Type { Bar };

    // Nothing (and a log line) without a sprite.
    static RefPtr<ProgressTimer> create(Sprite* sprite);
    ProgressTimer();
    const char* kindName() const override { return "ProgressTimer"; }

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite.get(); }
    void setType(Type t) { m_type = t; }
    Type getType() const { return m_type; }
    void setMidpoint(Vec2 p);
    Vec2 getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(Vec2 r);
    Vec2 getBarChangeRate() const { return m_rate; }
    // Clamped to 0..100.
    void setPercentage(float p);
    float getPercentage() const { return m_percentage; }

    // The part of the picture shown, in the node's space (bottom-left origin), for a bar.
    Rect shownRect() const;

    void draw(Renderer& r, const AffineTransform& toWorld) override;

private:
    RefPtr<Sprite> m_sprite;
    Type m_type = Type::Bar;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_rate{1, 1};
    float m_percentage = 0;
};

}  // namespace engine
