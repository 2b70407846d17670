#pragma once
// What a window asks of the tutorial: whether a guide is running now, and whether it is
// switched on (both false while no guide controller exists, outside the city). The guide
// controller answers; it defines this (guide/kqGuide.cpp), as the guide folder sits above the
// windows that ask.

namespace kqTutorial {

bool isGuiding();
bool isPowerOn();
// No guide runs, and none due at once may still start: the controller has looked for one since
// it was switched on. True while no guide controller exists.
bool isSettled();
// Switches the tutorial on (the picture pages, once closed, let it start its guides); nothing
// while no guide controller exists.
void setPowerOn();

}  // namespace kqTutorial
