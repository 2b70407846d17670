#pragma once
// The battle's camera shake, owned by the effect system. A skill's shake request ends in
// shake(), which shows nothing; shakeGround() would shake the battle screen's scene layer
// without end, and nothing asks for it; it is the screen's
// (game/gamecore/battleview/kqCameraShake.cpp).
namespace engine {
class Node;
}

class kqCameraShake {
public:
    void update(double dt) { (void)dt; }
    void shake() {}
    void free() {}
    // Eight moves of 0.05 s by 10 pixels (right, left, up, down, then the reverse of each),
    // repeated for ever; the layer is back at its place after every 0.4 s cycle.
    static void shakeGround(engine::Node* layerScene);
};
