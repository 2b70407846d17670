#pragma once
// The request spinner: shown while a request is out. It blocks every touch (the engine's
// touch dispatching is off while it shows) and shows a turning icon once the request has
// taken a second. Its full-screen layer draws nothing of its own; it is made once, lives to
// the end of the run, and is on the running scene only while the spinner shows.
#include "engine/Ref.hpp"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

class kqNetTitle {
public:
    // The icon's picture.
    static constexpr const char* kIconImage = "image/common/loading.png";
    // The layout's design width, by which the icon scales with the frame.
    static constexpr float kDesignWidth = 1136;

    kqNetTitle();
    ~kqNetTitle();
    // Makes the layer and the icon.
    void init();
    // Onto the running scene (moved there from wherever it was), touches off, the icon hidden
    // for 1 s and then turning anticlockwise, one turn a second. Nothing without a running scene.
    void show();
    // Off the scene and touches back on, whether or not it was showing.
    void hide();
    bool isShow() const;
    // Does nothing: the layer lives to the end of the run.
    void free() {}

    engine::LayerColor* layer() const { return m_wnd.get(); }
    engine::Sprite* icon() const { return m_sprite.get(); }

private:
    engine::RefPtr<engine::LayerColor> m_wnd;
    engine::RefPtr<engine::Sprite> m_sprite;
};

// Makes the spinner and runs its init.
kqNetTitle* createNetTitle();
