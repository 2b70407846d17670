/*
 * Gives an effect its picture in the battle scene: a view node carrying either a loaded layout or
 * a skeleton. The effect drives it through the kqEffectPicture interface, while the free functions
 * at the end let screen code reach the nodes behind it. The view points back at its effect to
 * pause and resume the effect's timed steps as it leaves and enters the running scene. That link
 * is cut when the picture is destroyed.
 */
#include "game/gamecore/battleview/kqEffectView.hpp"

#include <cmath>
#include <vector>

#include "engine/Action.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/battleview/kqFightSkeleton.hpp"
#include "game/gamecore/battleview/kqViewPlace.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "game/gamecore/data/kqTimingTable.hpp"
#include "game/gamecore/effect/kqEffectPicture.hpp"

engine::RefPtr<kqEffectView> kqEffectView::create(kqBaseEffect* owner) {
    return engine::RefPtr<kqEffectView>(new kqEffectView(owner));
}

const char* kqEffectView::kindName() const { return m_owner ? m_owner->kindName() : "kqEffectView"; }

// The timed steps resume only after the node itself has entered; onExit keeps the mirrored order
// and pauses them before the node leaves.
void kqEffectView::onEnter() {
    engine::Node::onEnter();
    if (m_owner) m_owner->pauseTimed(false);
}

void kqEffectView::onExit() {
    if (m_owner) m_owner->pauseTimed(true);
    engine::Node::onExit();
}

kqEffectLayout loadEffectLayout(const std::string& path) {
    kqEffectLayout out;
    auto reader = engine::LayoutReader::create();
    LayoutLoadResult layout = LayoutLoader(path, reader.get(), false, "", true);
    // Either everything is filled in or nothing is, so callers need only test the result as a
    // bool.
    if (!layout || !layout.reader->getAnimationManager()) return out;
    // The reader is handed out along with the animation manager, which is a plain pointer and
    // holds nothing alive by itself.
    out.reader = layout.reader;
    out.node = layout.root;
    out.animMgr = layout.reader->getAnimationManager();
    return out;
}

namespace {

// The view node and what it shows: a layout (its timelines held while they play) or a skeleton.
class kqEffectViewPicture final : public kqEffectPicture {
public:
    explicit kqEffectViewPicture(kqBaseEffect& owner) : m_view(kqEffectView::create(&owner)) {}
    // The parent may hold the view longer than this picture does. Without letGo, a later onExit
    // would call into an effect that is gone.
    ~kqEffectViewPicture() override { m_view->letGo(); }

    engine::Node* node() const { return m_view.get(); }
    void setPosition(kqVec2 p) override { m_view->setPosition(toEngine(p)); }
    kqVec2 getPosition() const override { return toModel(m_view->getPosition()); }
    void setRotation(float degrees) override { m_view->setRotation(degrees); }
    float getRotation() const override { return m_view->getRotation(); }
    void setScale(float s) override { m_view->setScale(s); }
    float getScale() const override { return m_view->getScale(); }
    void setVisible(bool visible) override { m_view->setVisible(visible); }
    bool isVisible() const override { return m_view->isVisible(); }
    void setAnchorPoint(kqVec2 anchor) override { m_view->setAnchorPoint(toEngine(anchor)); }
    int getLocalZOrder() const override { return m_view->getLocalZOrder(); }
    bool isRunning() const override { return m_view->isRunning(); }

    // Hangs the view on the fighter's own figure, or beside it on the figure's parent. When no
    // such node exists the view stays detached, and so doesn't run.
    void attachWith(const kqFighter* fighter, bool onFigure, int zOrder) override {
        if (engine::Node* parent = onFigure ? figureOf(fighter) : figureParentOf(fighter))
            parent->addChild(m_view.get(), zOrder);
    }

    void remove() override {
        m_view->stopAllActions();
        m_view->removeFromParentAndCleanup(true);
    }

    // On failure nothing is changed and the view stays empty. On success the reader is stored too,
    // as m_timelines is only a plain pointer.
    bool showLayout(const std::string& path) override {
        kqEffectLayout layout = loadEffectLayout(path);
        if (!layout) return false;
        m_reader = layout.reader;
        m_layout = layout.node;
        m_timelines = layout.animMgr;
        m_timelines->runAnimationsForSequenceNamed("Default Timeline");
        m_view->addChild(m_layout.get());
        return true;
    }

    // Reports whether the skeleton is known and whether it has the sequence, even if nothing could
    // be drawn. A deferred look is added without an animation and waits for a later playSequence.
    kqEffectSkeletonShown showSkeleton(const kqEffectSkeletonLook& look) override {
        kqFightSkeleton body = makeFightSkeleton(look.file, look.atlas);
        m_skeleton = body.skeleton;
        if (m_skeleton) {
            if (look.timeScale) m_skeleton->setTimeScale(*look.timeScale);
            if (!look.deferred) playSequence(look);
            m_view->addChild(m_skeleton.get());
        }
        return {body.known, body.plays(look.file, look.sequence)};
    }

    void playSequence(const kqEffectSkeletonLook& look) override {
        if (!m_skeleton) return;
        // Old tracks are cleared first so that nothing from the former sequence blends into the
        // new one. m_track then stands for the latest sequence played.
        m_skeleton->clearTracks();
        m_track = m_skeleton->setAnimation(0, look.sequence, look.loop);
        // Needs the entry just made, because the timing table is applied to that track and not to
        // the skeleton as a whole.
        if (look.followTiming) kqTimingTable::followTimingTable(m_track.get(), look.file, look.sequence);
    }

    void mirror(bool mirrored) override {
        if (m_skeleton) {
            m_skeleton->setFlipX(mirrored);
        } else if (m_layout) {
            // The absolute value makes repeated calls settle instead of flipping back: a layout at
            // −0.5 gives 0.5, so mirrored sets −0.5 again and unmirrored 0.5. Only the layout's
            // scale changes; the view's own, set by setScale, is left alone.
            const float sx = std::fabs(m_layout->getScaleX());
            m_layout->setScaleX(mirrored ? -sx : sx);
        }
    }

    // A curve runs alone and takes no account of fadeIn. Otherwise the steps run one after
    // another: with a fade of 0.2 s and a line of 1 s, the move starts at 0.2 s and ends at 1.2 s.
    void fly(const kqEffectFlight& flight) override {
        if (flight.path == kqEffectFlight::Path::Curve) {
            engine::BezierConfig curve;
            curve.controlPoint_1 = toEngine(flight.control1);
            curve.controlPoint_2 = toEngine(flight.control2);
            curve.endPosition = toEngine(flight.end);
            m_view->runAction(engine::BezierTo::create(flight.time, curve).get());
            return;
        }
        std::vector<engine::ActionPtr> look;
        if (flight.fadeIn > 0) look.push_back(engine::FadeIn::create(flight.fadeIn));
        if (flight.path == kqEffectFlight::Path::Line) look.push_back(engine::MoveTo::create(flight.time, toEngine(flight.end)));
        // With neither a fade nor a line there is no step to run, and no empty sequence is built.
        if (!look.empty()) m_view->runAction(engine::Sequence::create(look).get());
    }

    engine::RefPtr<kqEffectView> m_view;
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::RefPtr<engine::Node> m_layout;
    engine::AnimationManager* m_timelines = nullptr;
    engine::RefPtr<engine::SkeletonAnimation> m_skeleton;
    engine::RefPtr<engine::TrackEntry> m_track;
};

// The cast is unchecked: it relies on an effect's picture having been made by makeEffectPicture.
// An effect without a picture gives null, which the functions below pass on as nothing.
const kqEffectViewPicture* drawnPicture(const kqBaseEffect* effect) {
    return effect ? static_cast<const kqEffectViewPicture*>(effect->picture()) : nullptr;
}

}  // namespace

std::unique_ptr<kqEffectPicture> makeEffectPicture(kqBaseEffect& owner) {
    return std::make_unique<kqEffectViewPicture>(owner);
}

engine::Node* effectNode(const kqBaseEffect* effect) {
    const kqEffectViewPicture* p = drawnPicture(effect);
    return p ? p->node() : nullptr;
}

// Also null while the view is attached nowhere, for instance after remove.
engine::Node* effectParent(const kqBaseEffect* effect) {
    const engine::Node* node = effectNode(effect);
    return node ? node->getParent() : nullptr;
}

engine::Node* effectLayoutNode(const kqBaseEffect* effect) {
    const kqEffectViewPicture* p = drawnPicture(effect);
    return p ? p->m_layout.get() : nullptr;
}

// A plain pointer that shares no ownership; the picture's reader stands behind it, so don't keep
// it beyond the picture's life.
engine::AnimationManager* effectTimelines(const kqBaseEffect* effect) {
    const kqEffectViewPicture* p = drawnPicture(effect);
    return p ? p->m_timelines : nullptr;
}

engine::SkeletonAnimation* effectSkeleton(const kqBaseEffect* effect) {
    const kqEffectViewPicture* p = drawnPicture(effect);
    return p ? p->m_skeleton.get() : nullptr;
}

// Null until a sequence has been played, so also for a deferred skeleton still waiting for its
// first one.
engine::TrackEntry* effectTrack(const kqBaseEffect* effect) {
    const kqEffectViewPicture* p = drawnPicture(effect);
    return p ? p->m_track.get() : nullptr;
}
