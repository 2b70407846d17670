#pragma once
// A pause is the fight's own state: a fighter's flag and its clock's hold, an effect's timed
// steps, the battle system's flag. What the screen draws of them freezes with them, at the
// moment they change, so that a drawn fight's pictures wait exactly as long as its rules do;
// the screen's folder does that to its nodes. A fight no screen watches has nothing for them
// to freeze.
class kqFighter;
class kqBaseEffect;

// The pictures hung on the fighter's figure: its buff marks and the bound effects' pictures,
// whose effects hold their timed steps with them.
void pauseHeroPictures(kqFighter& fighter, bool paused);
// An effect's picture and what hangs on it; the effect holds its timed steps with it.
void pauseEffectPicture(kqBaseEffect& effect, bool paused);
// The bubbles' layer.
void pauseBubblePictures(bool paused);
