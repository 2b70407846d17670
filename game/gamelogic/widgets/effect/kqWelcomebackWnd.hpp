#pragma once
// The welcome-back toast: greets the player by name when the app returns to the foreground
// during play. Made once by the main scene, kept and reused; shown without a modal layer above
// everything, as a main layer (the city neither counts it nor hides it). The layout's
// "Default Timeline" brings it in, holds it and takes it out.
//
// The toast never takes itself off: after its first popup it stays shown with nothing
// visible once the timeline has played out, and each later popup sets the text and replays
// the timeline from its start. A first showing through the window table (show without
// popup) greets just as popup does; a player without a name gets nothing.
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class Label;
}

class kqWelcomebackWnd : public kqBaseWnd {
public:
    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqWelcomebackWnd> create();
    const char* kindName() const override { return "kqWelcomebackWnd"; }

    // With a role name: the tip becomes text 400747 followed by the name, the timeline runs
    // from its start and the window shows over `parent` (already shown: it stays so). Without
    // a name, nothing.
    void popup(engine::Node* parent);

    engine::Node* background() const { return m_background; }
    engine::Label* lbTip() const { return m_lbTip; }
    engine::AnimationManager* animMgr() const { return m_animMgr; }

    static constexpr const char* kTimeline = "Default Timeline";

private:
    bool init();
    // Sets the text and starts the timeline; false without a role name.
    bool greet();
    engine::RefPtr<engine::LayoutReader> m_reader;
    bool m_inPopup = false;
    engine::Node* m_background = nullptr;
    engine::Label* m_lbTip = nullptr;
    engine::AnimationManager* m_animMgr = nullptr;
};
