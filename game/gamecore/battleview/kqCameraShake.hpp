#pragma once
// The ground shake of the battle screen's scene layer.
#include "engine/Node.hpp"

// Eight moves of 0.05 s by 10 pixels (right, left, up, down, then the reverse of each),
// repeated for ever; the layer is back at its place after every 0.4 s cycle.
void shakeGround(engine::Node* layerScene);
