#pragma once
// An effect's picture (kqBaseEffect): made with the effect when a screen watches the fight,
// from what the effect says it shows (game/gamecore/effect/kqEffectPicture.hpp).
#include <string>

#include "engine/LayoutReader.hpp"
#include "engine/Node.hpp"
#include "engine/Ref.hpp"
#include "engine/Skeleton.hpp"

class kqBaseEffect;

// An effect's picture in the battle scene. It holds its effect's timed steps while it is off
// the running scene, as a node holds its actions.
class kqEffectView : public engine::Node {
public:
    static engine::RefPtr<kqEffectView> create(kqBaseEffect* owner);
    const char* kindName() const override;
    kqBaseEffect* owner() const { return m_owner; }
    void letGo() { m_owner = nullptr; }

protected:
    void onEnter() override;
    void onExit() override;

private:
    explicit kqEffectView(kqBaseEffect* owner) : m_owner(owner) {}
    kqBaseEffect* m_owner;
};

// The node an effect's picture draws with, and the node it stands on; nothing in a fight no
// screen watches.
engine::Node* effectNode(const kqBaseEffect* effect);
engine::Node* effectParent(const kqBaseEffect* effect);
// What an effect's picture shows; nothing in a fight no screen watches, or when it shows
// something else.
engine::Node* effectLayoutNode(const kqBaseEffect* effect);
engine::AnimationManager* effectTimelines(const kqBaseEffect* effect);
engine::SkeletonAnimation* effectSkeleton(const kqBaseEffect* effect);
// The track entry of the sequence the effect's skeleton started with.
engine::TrackEntry* effectTrack(const kqBaseEffect* effect);

// Loads an effect's layout at its designed size; nothing (the loader logs why) when it
// cannot be read or has no timeline.
struct kqEffectLayout {
    engine::RefPtr<engine::LayoutReader> reader;
    engine::RefPtr<engine::Node> node;
    engine::AnimationManager* animMgr = nullptr;
    explicit operator bool() const { return node && animMgr; }
};
kqEffectLayout loadEffectLayout(const std::string& path);
