#include "game/gamecore/battleview/kqEffectView.hpp"

#include "game/gamecore/effect/kqBaseEffect.hpp"

engine::RefPtr<kqEffectView> kqEffectView::create(kqBaseEffect* owner) {
    return engine::RefPtr<kqEffectView>(new kqEffectView(owner));
}

const char* kqEffectView::kindName() const { return m_owner ? m_owner->kindName() : "kqEffectView"; }

void kqEffectView::onEnter() {
    engine::Node::onEnter();
    if (m_owner) m_owner->pauseTimed(false);
}

void kqEffectView::onExit() {
    if (m_owner) m_owner->pauseTimed(true);
    engine::Node::onExit();
}
