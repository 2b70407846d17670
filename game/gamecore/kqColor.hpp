#pragma once
// Colour as the client's vocabulary of quality: every item, piece of equipment and hero has
// a quality from white up to red, and its name, icon frame and name plate take that
// quality's colour everywhere. Here: the quality-to-colour and quality-to-frame lookups
// (namespace kqColor), over the palette of kqPalette.hpp.
//
// Qualities are the numbers of EEquipQuality and EHeroQuality (kqEnums.hpp), 1 to 6.
#include <string>
#include <utility>

#include "engine/Geometry.hpp"
#include "game/gamebase/kqPalette.hpp"

namespace engine {
class ControlButton;
}

namespace kqColor {

// A label colour with its rich-text form.
using ColorPair = std::pair<engine::Color3B, std::string>;

// The rich-text colour of a kingdom (ECountryType): Wei blue, Shu green, Wu red, any other white.
std::string getCountryColor(int country);
// The colours of an equipment quality; an unknown quality logs
// "kqColor.getEquipColor invalidcolor: <value>" and gives white.
ColorPair getEquipColor(int quality);
// The same for a hero quality ("kqColor.getHeroColor invalidcolor: <value>").
ColorPair getHeroColor(int quality);

// Equipment frames, for the quality clamped to 1..EEquipQuality_MaxNum.
std::string getEquipFrameTex(int quality);
std::string getEquipFragFrameTex(int quality);
// The equipment name plate, for the quality clamped to 1..6.
std::string getEquipNameFrameTex(int quality);
// Hero frames and name plates, for the quality clamped to 1..5: heroes have no orange frame,
// their fifth frame is the red one, and every quality above 5 takes it.
std::string getHeroFrameTex(int quality);
std::string getHeroFragFrameTex(int quality);
std::string getHeroNameFrameTex(int quality);

// Set a frame button's backgrounds; each does nothing without a button. The equipment frame
// goes to the normal, highlighted and disabled states, the others to normal and highlighted.
void refreshEquipFrameTex(engine::ControlButton* button, int quality);
void refreshEquipFragFrameTex(engine::ControlButton* button, int quality);
void refreshHeroFrameTex(engine::ControlButton* button, int quality);
void refreshHeroFragFrameTex(engine::ControlButton* button, int quality);

}  // namespace kqColor
