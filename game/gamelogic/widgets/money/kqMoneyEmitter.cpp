/*
 * Throws coin pictures from one point to another along random curves, each starting 0.1 s after
 * the one before. emit stores the flight's ends and count, which emitSingle then reads for each
 * piece, so emitSingle depends on emit having run. The pieces are made on the first flight and
 * reused, and the last one to launch detaches the emitter when it lands.
 */
#include "game/gamelogic/widgets/money/kqMoneyEmitter.hpp"

#include <algorithm>

#include "engine/Action.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqRandomUtil.hpp"
#include "game/gamecore/kqEnums.hpp"

namespace {
const char* pieceImage(int kind) {
    switch (kind) {
        case EMIT_MONEY_GOLD: return "image/common/diamond.png";
        case EMIT_MONEY_SILVER: return "image/common/money_gold.png";
        case EMIT_MONEY_FOOD: return "image/common/money_food.png";
        default: return "";
    }
}
}  // namespace

engine::RefPtr<kqMoneyEmitter> kqMoneyEmitter::create(int kind) {
    auto e = engine::make<kqMoneyEmitter>();
    e->m_moneyType = kind;
    e->setLocalZOrder(ZORDER_TOP);
    return e;
}

// The time grows with the square of the distance: 500 units take 250000 / 250000 = 1 s, and 1000
// units take 4 s.
float kqMoneyEmitter::flightDuration(engine::Vec2 from, engine::Vec2 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    return (dx * dx + dy * dy) / 250000.0f;
}

// Longer flights start more gently: 4 s gives a rate of 8, while 1 s or less gives 2. Both
// branches meet at 2 for a duration of 1.
float kqMoneyEmitter::flightEaseRate(float duration) { return duration > 1 ? 2 * duration : 2; }

void kqMoneyEmitter::checkParticleExist() {
    if (!m_spriteParticles.empty()) return;
    const std::string image = pieceImage(m_moneyType);
    for (int i = 0; i < kMaxPieces; ++i) {
        // A missing picture is logged by the sprite; the piece still exists so flights keep
        // their count.
        engine::RefPtr<engine::Sprite> piece = image.empty() ? nullptr : engine::Sprite::create(image);
        if (!piece) piece = engine::Sprite::create();
        m_spriteParticles.push_back(piece);
    }
}

void kqMoneyEmitter::emit(engine::Node* parent, engine::Vec2 from, engine::Vec2 to, int n) {
    if (!parent) return;
    checkParticleExist();
    m_srcPos = from;
    m_dstPos = to;
    m_count = std::clamp(n, 0, kMaxPieces);
    engine::RefPtr<kqMoneyEmitter> keep(this);
    if (getParent()) removeFromParentAndCleanup(false);
    parent->addChild(this);
    // Clears all the pieces, not just the first m_count, since the flight being replaced may have
    // used more. Each must be free of a parent before emitSingle adds it again.
    for (auto& piece : m_spriteParticles)
        if (piece->getParent()) piece->removeFromParentAndCleanup(true);
    for (int i = 1; i <= m_count; ++i) emitSingle(i);
}

void kqMoneyEmitter::emitSingle(int i) {
    // Pieces are numbered from 1, so piece i sits at index i - 1.
    if (i < 1 || i > static_cast<int>(m_spriteParticles.size())) return;
    engine::Sprite* piece = m_spriteParticles[i - 1].get();

    engine::BezierConfig curve;
    // The first control point scatters up to 100 units around the start; the second never lies to
    // the right of the target, so the curves differ but share their end.
    curve.controlPoint_1 = {m_srcPos.x + kqUtil::random(-100, 100), m_srcPos.y + kqUtil::random(-100, 100)};
    curve.controlPoint_2 = {m_dstPos.x + kqUtil::random(-100, 0), m_dstPos.y + kqUtil::random(-100, 50)};
    curve.endPosition = m_dstPos;
    const float d = flightDuration(m_srcPos, m_dstPos);

    piece->stopAllActions();
    piece->setCascadeOpacityEnabled(true);
    piece->setOpacity(0);
    piece->setScale(0.7f);
    piece->setPosition({m_srcPos.x + kqUtil::random(-10, 10), m_srcPos.y + kqUtil::random(-10, 10)});
    addChild(piece);

    // The steps run in order: piece 3 waits 0.3 s, fades in, flies, then fades out. The flight
    // stage lasts as long as its longer part, so the 1.5 s turn delays the fade-out of shorter
    // flights.
    std::vector<engine::ActionPtr> steps = {
        engine::DelayTime::create(0.1f * i),
        engine::FadeIn::create(0.125f),
        engine::Spawn::create({engine::EaseIn::create(engine::BezierTo::create(d, curve), flightEaseRate(d)),
                               engine::RotateBy::create(1.5f, 360.0f)}),
        engine::FadeOut::create(0.125f),
    };
    // All pieces take equally long after their delay, so the one with the longest delay ends last
    // and can close the flight for all.
    if (i == m_count) {
        engine::RefPtr<kqMoneyEmitter> self(this);
        steps.push_back(engine::CallFunc::create([self] {
            if (self->getParent()) self->removeFromParentAndCleanup(false);
        }));
    }
    piece->runAction(engine::Sequence::create(steps).get());
}

// Stopping the last piece also cancels its detaching step, so the emitter keeps its parent until
// the next emit moves it.
void kqMoneyEmitter::stopEmitter() {
    for (int i = 0; i < m_count && i < static_cast<int>(m_spriteParticles.size()); ++i) {
        m_spriteParticles[i]->stopAllActions();
        if (m_spriteParticles[i]->getParent()) m_spriteParticles[i]->removeFromParentAndCleanup(true);
    }
}
