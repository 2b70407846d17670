#pragma once
// What the shop's windows share about currencies and goods: a currency's icon and name by
// award type, how many of a good the player holds and its name, and the drawing of a good's
// icon. Whether the player holds enough of a currency is kqAwardHelper::checkMoneyEnough.
#include <string>
#include <utility>

namespace engine {
class ControlButton;
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace kqShopHelper {

// The icon path and the name of a currency (EAwardType); two empty texts for another type.
std::pair<std::string, std::string> getPayMonetyTex(int moneyType);
// "Cần" (text 400369), the amount and the currency's hint name.
std::string getBuyResultHint(int moneyType, double amount);
// How many of a good (EShopItemType) the player holds: the bag's count of an item, the
// fragments of an equipment or a hero, 1 for a hero held; 0 for another kind.
double gethaveShopItem(int itemType, int templateId);
// The good's name: the item's or hero's, a fragment's followed by text 400371; texts 400370
// and 400375 for an item or hero the tables lack; "" for another kind.
std::string getShopItemName(int itemType, int templateId);
// Draws a good: its frame (by quality, a fragment's frame for fragments) on the frame button's
// states, its icon with the normal or the fragment mask, its name, its quality for items, the
// fragment mark of its kind. A record the tables lack draws nothing of these.
void refreshItemIcon(int itemType, int templateId, engine::ControlButton* frameButton, engine::Sprite* iconSprite,
                     engine::Label* nameLabel, engine::Label* qualityLabel, engine::Node* qualityNode,
                     engine::Node* heroFragMark, engine::Node* itemFragMark);

}  // namespace kqShopHelper
