#pragma once
// How an award triple (award type, id, count) becomes a cell on screen: its quality frame,
// masked icon, name and count text, and how each currency and resource is pictured and named.
// Stateless; every node argument may be null and a null node is left alone.
#include <optional>
#include <string>
#include <utility>

namespace engine {
class ControlButton;
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace kqAwardHelper {

// A resource's picture for prices and money bars, with its name and description texts
// (absent where the resource has none of its own).
struct PayMoneyTex {
    std::string icon;
    std::optional<std::string> name;
    std::optional<std::string> description;
};

// Fills a cell. `extra1` and `extra2` are hidden when given; the fragment marks show only for
// fragments; the highlight turns endlessly when the award is worth it.
void refreshAwardIcon(int awardType, int awardId, engine::ControlButton* frameButton, engine::Sprite* iconSprite,
                      engine::Label* nameLabel, engine::Node* extra1, engine::Node* extra2,
                      std::optional<double> count, engine::Node* heroFragMark = nullptr,
                      engine::Node* equipFragMark = nullptr, engine::Label* countLabel = nullptr,
                      engine::Node* highlight = nullptr);
// A count stands on the icon's lower right corner, from its right end leftwards: a long one
// ("15000", "2Vạn") drops its size until it stays inside the icon, or, set past the icon's edge,
// until it takes no more than the icon's right half, so the picture stays seen under it. For a
// count label right-aligned beside its icon in one cell.
void fitCountToCorner(engine::Label* countLabel, const engine::Sprite* icon);

// "0" for no count or 0; whole multiples of ten thousand as the number of ten-thousands and
// the unit text; any other count as it is.
std::string getMoneyNumString(std::optional<double> count);

// Fills a small cell: icon, " X<count>" and, when a frame sprite is given, the quality frame.
void setMiniAwardIcon(int awardType, int awardId, std::optional<double> count, engine::Label* countLabel,
                      engine::Sprite* iconSprite, engine::Sprite* frameSprite);

// By EResIconType; an unknown kind gives "" and no texts.
PayMoneyTex getPayMonetyTex(int resIconType);

// Whether the player holds at least `amount` of a money (an award type: diamonds, gold, food,
// expedition or arena money, soul, nightmare money); false for any other type.
bool checkMoneyEnough(int moneyType, double amount);

// The plain picture of a currency award; "" for every other type.
std::string getAwardIconPath(int awardType);

// The cell icon and name of an award; "" and "" when nothing matches.
std::pair<std::string, std::string> getAwardIconName(int awardType, int awardId);

}  // namespace kqAwardHelper
