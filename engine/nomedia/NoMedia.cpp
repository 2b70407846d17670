// The media library of a program that shows and plays nothing (the headless battle runner):
// it links no window, font, image or sound library. Texts are measured by the font code's
// estimate, pictures keep the size their header gives, and nothing is heard.
#include "engine/Media.hpp"

namespace engine::media {

FontLibrary* startFonts(std::string& why) {
    why = "this program reads no fonts";
    return nullptr;
}

bool decodeImage(const std::string&, std::vector<uint8_t>&, int&, int&, std::string& why) {
    why = "this program decodes no pictures";
    return false;
}

std::unique_ptr<SoundDevice> openSoundDevice(std::string& why) {
    why = "this program plays no sound";
    return nullptr;
}

}  // namespace engine::media
