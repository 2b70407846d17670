#pragma once
// What the training windows and their picker share: the hero handler, the configuration's
// rows, prices and whole numbers as texts.
#include <string>

#include <nlohmann/json.hpp>

class kqHeroHandler;

namespace kqGrowthHelper {

kqHeroHandler* heroes();
// A row of the common configuration's skillTrain list (trainRoom by room number, trainMode by
// mode), or of a list of the legion game configuration (trainRoomList, trainMode); the null
// record when absent.
const nlohmann::ordered_json& skillTrainRow(const char* list, int number);
const nlohmann::ordered_json& legionGameRow(const char* list, int number);
// A number rounded to the nearest whole, as text.
std::string whole(double value);
// The money's name of a price (its pay texture's name).
std::string moneyName(int moneyType);
// Whether the player can pay `amount` of a money; else bubbles the money's name followed by
// " không đủ" (400500).
bool canPayOrBubble(int moneyType, double amount);

}  // namespace kqGrowthHelper
