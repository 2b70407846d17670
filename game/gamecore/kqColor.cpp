/*
 * Turns a quality number into a label colour or an image path, and puts frame images on buttons.
 * Paths come from fixed tables through pick, which clamps the quality, so an out-of-range number
 * still gives a picture. Colours go through a switch instead, where an unknown number is logged
 * and becomes white. The refresh functions combine a path lookup with setting the button's
 * pictures.
 */
#include "game/gamecore/kqColor.hpp"

#include <optional>

#include "engine/ControlButton.hpp"
#include "game/gamebase/kqNumberUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace kqColor {

namespace {

// Entry order is the quality order, lowest first: pick reads index quality - 1, so quality 3 gives
// the blue frame.
const char* const kEquipFrames[] = {
    "image/frame/frame_01_white.png",  "image/frame/frame_02_green.png", "image/frame/frame_03_blue.png",
    "image/frame/frame_04_purple.png", "image/frame/frame_05_orang.png", "image/frame/frame_06_red.png",
};
const char* const kEquipFragFrames[] = {
    "image/frame/frag_01_white.png",  "image/frame/frag_02_green.png", "image/frame/frag_03_blue.png",
    "image/frame/frag_04_purple.png", "image/frame/frag_05_orang.png", "image/frame/frag_06_red.png",
};
// Shared by equipment and heroes. Heroes are clamped to 5, so the sixth plate is reached by
// equipment only.
const char* const kNameFrames[] = {
    "image/common/name_frame1.png", "image/common/name_frame2.png", "image/common/name_frame3.png",
    "image/common/name_frame4.png", "image/common/name_frame5.png", "image/common/name_frame6.png",
};
// There is no orange entry, so the file numbers stop matching the quality at the end: quality 5
// gives frame_06_red.
const char* const kHeroFrames[] = {
    "image/frame/frame_01_white.png",  "image/frame/frame_02_green.png", "image/frame/frame_03_blue.png",
    "image/frame/frame_04_purple.png", "image/frame/frame_06_red.png",
};
const char* const kHeroFragFrames[] = {
    "image/frame/frag_01_white.png",  "image/frame/frag_02_green.png", "image/frame/frag_03_blue.png",
    "image/frame/frag_04_purple.png", "image/frame/frag_06_red.png",
};
// Must equal the length of both hero tables, and not exceed that of kNameFrames, since pick trusts
// it as the upper bound.
constexpr int kHeroFrameCount = 5;

// `top` is the number of entries of the table.
std::string pick(const char* const* table, int quality, int top) { return table[kqUtil::clamp(quality, 1, top) - 1]; }

// The six grades share one palette for equipment and heroes.
std::optional<ColorPair> qualityColor(int quality) {
    // No clamping here: 0 or 7 gives no colour, while the frame lookups turn them into the nearest
    // valid quality. A hero of quality 5 gets the gold text colour although its frame is red.
    switch (quality) {
        case 1: return ColorPair{FONT_COLOR_WHITE, HEX_FONT_COLOR_WHITE};
        case 2: return ColorPair{FONT_COLOR_GREEN, HEX_FONT_COLOR_GREEN};
        case 3: return ColorPair{FONT_COLOR_BLUE, HEX_FONT_COLOR_BLUE};
        case 4: return ColorPair{FONT_COLOR_PURPLE, HEX_FONT_COLOR_PURPLE};
        case 5: return ColorPair{FONT_COLOR_GOLD, HEX_FONT_COLOR_GOLD};
        case 6: return ColorPair{FONT_COLOR_RED, HEX_FONT_COLOR_RED};
        default: return std::nullopt;
    }
}

// The name in `who` only labels the log line, so equipment and heroes share this fallback.
ColorPair colorOrWhite(int quality, const char* who) {
    if (auto c = qualityColor(quality)) return *c;
    echo(std::string(who) + " invalidcolor: " + std::to_string(quality));
    return {FONT_COLOR_WHITE, HEX_FONT_COLOR_WHITE};
}

}  // namespace

std::string getCountryColor(int country) {
    switch (country) {
        case ECountryType::ECountryType_Wei: return "0x0000FF";
        case ECountryType::ECountryType_Shu: return "0x00FF00";
        case ECountryType::ECountryType_Wu: return "0xFF0000";
        default: return "0xFFFFFF";
    }
}

ColorPair getEquipColor(int quality) { return colorOrWhite(quality, "kqColor.getEquipColor"); }
ColorPair getHeroColor(int quality) { return colorOrWhite(quality, "kqColor.getHeroColor"); }

std::string getEquipFrameTex(int quality) {
    // EEquipQuality_MaxNum must not exceed the six entries of either equipment table, or pick
    // would read past the end.
    return pick(kEquipFrames, quality, EEquipQuality::EEquipQuality_MaxNum);
}
std::string getEquipFragFrameTex(int quality) {
    return pick(kEquipFragFrames, quality, EEquipQuality::EEquipQuality_MaxNum);
}
std::string getEquipNameFrameTex(int quality) { return pick(kNameFrames, quality, 6); }
std::string getHeroFrameTex(int quality) { return pick(kHeroFrames, quality, kHeroFrameCount); }
std::string getHeroFragFrameTex(int quality) { return pick(kHeroFragFrames, quality, kHeroFrameCount); }
std::string getHeroNameFrameTex(int quality) { return pick(kNameFrames, quality, kHeroFrameCount); }

void refreshEquipFrameTex(engine::ControlButton* button, int quality) {
    if (!button) return;
    const std::string frame = getEquipFrameTex(quality);
    // The third picture is for the disabled state; the other refresh functions leave that argument
    // to its default.
    ui::setButtonPic(button, frame, frame, frame);
}

void refreshEquipFragFrameTex(engine::ControlButton* button, int quality) {
    if (!button) return;
    const std::string frame = getEquipFragFrameTex(quality);
    ui::setButtonPic(button, frame, frame);
}

// Qualities 5 and 6 look the same on the button, as both resolve to the red frame.
void refreshHeroFrameTex(engine::ControlButton* button, int quality) {
    if (!button) return;
    const std::string frame = getHeroFrameTex(quality);
    ui::setButtonPic(button, frame, frame);
}

void refreshHeroFragFrameTex(engine::ControlButton* button, int quality) {
    if (!button) return;
    // Quality 9, for example, is clamped to 5 and read at index 4, giving frag_06_red.
    const std::string frame = getHeroFragFrameTex(quality);
    ui::setButtonPic(button, frame, frame);
}

}  // namespace kqColor
