#pragma once
// The battle's camera shake, owned by the effect system. A skill's shake request ends in
// shake(), which shows nothing; shaking the battle screen's scene layer is the screen's
// (game/gamecore/battleview/kqCameraShake.hpp), and nothing asks for it.
class kqCameraShake {
public:
    void update(double dt) { (void)dt; }
    void shake() {}
    void free() {}
};
