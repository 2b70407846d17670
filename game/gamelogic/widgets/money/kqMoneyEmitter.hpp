#pragma once
// The reward flourish of a money bar: up to 15 pieces of one currency burst from a point and
// fly, spinning and fading, along random curves into the bar's counter of that currency.
// An emitter is idle (no parent) until a flight attaches it to a window; the flight's last
// piece detaches it again. Its pieces are made once and reused by every flight.
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/Node.hpp"

namespace engine {
class Sprite;
}

// Emitter kinds, by the piece they throw: diamonds, gold coins, food.
inline constexpr int EMIT_MONEY_GOLD = 1;
inline constexpr int EMIT_MONEY_SILVER = 2;
inline constexpr int EMIT_MONEY_FOOD = 3;

class kqMoneyEmitter : public engine::Node {
public:
    static constexpr int kMaxPieces = 15;

    static engine::RefPtr<kqMoneyEmitter> create(int kind);
    const char* kindName() const override { return "kqMoneyEmitter"; }

    // Flies min(count, 15) pieces from `from` to `to`, attached to `parent`; a flight still
    // running is taken over from its new start.
    void emit(engine::Node* parent, engine::Vec2 from, engine::Vec2 to, int count);
    void emitSingle(int i);
    void checkParticleExist();
    // Stops the pieces of the current flight where they are and detaches them.
    void stopEmitter();

    // The flight time of one piece over that distance, and the easing rate it flies with.
    static float flightDuration(engine::Vec2 from, engine::Vec2 to);
    static float flightEaseRate(float duration);

    int count() const { return m_count; }
    const engine::Vec2& srcPos() const { return m_srcPos; }
    const std::vector<engine::RefPtr<engine::Sprite>>& spriteParticles() const { return m_spriteParticles; }

private:
    int m_moneyType = 0;
    int m_count = 0;
    engine::Vec2 m_srcPos;
    engine::Vec2 m_dstPos;
    std::vector<engine::RefPtr<engine::Sprite>> m_spriteParticles;
};
