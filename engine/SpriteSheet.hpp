#pragma once
// Sprite-frame sheets: one image holding many pictures, and a file naming the rectangle of
// each. The sheet files keep the ".plist" names the data uses, but hold our own JSON:
//
//   { "texture": "friend.png",
//     "frames": {
//       "friends1.png": { "rect": [0, 0, 40, 40] },
//       "friends2.png": { "rect": [40, 0, 40, 40],
//                         "offset": [0, 0], "sourceSize": [40, 40] } } }
//
// "texture" is looked up beside the sheet file first, then as a resource path; without it,
// the sheet's path with ".png" in place of its extension. "rect" is in the image's pixels,
// top-left origin. "offset" and "sourceSize" describe trimmed pictures and default to none
// and the rectangle's size. See ui/README-sheets.md.
#include <string>

namespace engine {

namespace SpriteSheet {

// Adds every frame of the sheet to the sprite-frame cache, once per sheet: a sheet already
// loaded is not read again. False (and a log line) when the sheet or its image cannot be
// read; then no frame of it is added.
bool load(const std::string& path);

}  // namespace SpriteSheet

}  // namespace engine
