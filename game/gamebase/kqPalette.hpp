#pragma once
// The client's palette: label colours, the matching rich-text colours, the outline colours of
// labels and button titles, and the chat channel colours. Plain values; what a quality's
// colour is lives in kqColor, over these.
#include "engine/Geometry.hpp"

// ---- Label colours -------------------------------------------------------------------------
inline constexpr engine::Color3B FONT_COLOR_GRAY{128, 128, 128};
inline constexpr engine::Color3B FONT_COLOR_WHITE{255, 255, 255};
inline constexpr engine::Color3B FONT_COLOR_BLUE{93, 215, 255};
inline constexpr engine::Color3B FONT_COLOR_GREEN{97, 226, 62};
inline constexpr engine::Color3B FONT_COLOR_YELLOW{254, 249, 112};
inline constexpr engine::Color3B FONT_COLOR_RED{255, 0, 0};
inline constexpr engine::Color3B FONT_COLOR_PURPLE{205, 124, 246};
inline constexpr engine::Color3B FONT_COLOR_PINK{255, 204, 204};
inline constexpr engine::Color3B FONT_COLOR_ORANGE{240, 179, 49};
inline constexpr engine::Color3B FONT_COLOR_GOLD{255, 181, 30};
inline constexpr engine::Color3B FONT_COLOR_BLACK{0, 0, 0};
// The main attribute of a piece of equipment, and its secondary attributes.
inline constexpr engine::Color3B FONT_COLOR_ZHU{0, 255, 60};
inline constexpr engine::Color3B FONT_COLOR_SUB{20, 160, 255};

// ---- Rich-text colours (for "[color=0x...]" spans) ------------------------------------------
// The same as the label colour of the same name, except blue: the rich-text blue is 0x7070FF.
inline constexpr const char* HEX_FONT_COLOR_GRAY = "0x808080";
inline constexpr const char* HEX_FONT_COLOR_WHITE = "0xFFFFFF";
inline constexpr const char* HEX_FONT_COLOR_BLUE = "0x7070FF";
inline constexpr const char* HEX_FONT_COLOR_GREEN = "0x61E23E";
inline constexpr const char* HEX_FONT_COLOR_YELLOW = "0xFEF970";
inline constexpr const char* HEX_FONT_COLOR_RED = "0xFF0000";
inline constexpr const char* HEX_FONT_COLOR_PURPLE = "0xCD7CF6";
inline constexpr const char* HEX_FONT_COLOR_PINK = "0xFFCCCC";
inline constexpr const char* HEX_FONT_COLOR_ORANGE = "0xF0B331";
inline constexpr const char* HEX_FONT_COLOR_GOLD = "0xFFB51E";
inline constexpr const char* HEX_FONT_COLOR_BLACK = "0x000000";

// ---- Outline colours of labels -------------------------------------------------------------
inline constexpr engine::Color3B STROKE_COLOR_WHITE{40, 40, 40};
inline constexpr engine::Color3B STROKE_COLOR_GREEN{10, 40, 10};
inline constexpr engine::Color3B STROKE_COLOR_BLUE{20, 20, 40};
inline constexpr engine::Color3B STROKE_COLOR_PURPLE{40, 10, 40};
inline constexpr engine::Color3B STROKE_COLOR_GOLD{50, 30, 10};
// The default outline of titles (ui::setTTFStroke).
inline constexpr engine::Color3B TITLE_STROKE_COLOR{90, 70, 50};

// ---- Outline colours of button titles ------------------------------------------------------
inline constexpr engine::Color3B BTN_WHITE_STOKE_COLOR{255, 255, 255};
// The default of ui::setButtonStroke.
inline constexpr engine::Color3B BTN_YELLOW_STOKE_COLOR{90, 70, 40};
inline constexpr engine::Color3B BTN_RED_STOKE_COLOR{110, 30, 30};
inline constexpr engine::Color3B BTN_GREEN_STOKE_COLOR{40, 120, 50};
inline constexpr engine::Color3B BTN_BLACK_STOKE_COLOR{0, 0, 0};

// ---- Chat channel colours ------------------------------------------------------------------
inline constexpr engine::Color3B CHAT_COLOR_SYSTEM{252, 222, 4};
inline constexpr engine::Color3B CHAT_COLOR_GUILD{51, 204, 51};
inline constexpr engine::Color3B CHAT_COLOR_PRIVATE{255, 115, 248};
inline constexpr engine::Color3B CHAT_COLOR_GREEN{97, 226, 62};
inline constexpr engine::Color3B CHAT_COLOR_WORLD{10, 172, 105};
inline constexpr engine::Color3B CHAT_COLOR_GM{255, 255, 0};
