#include "game/gamecore/data/kqItemPropStr.hpp"

#include <map>

#include "game/gamecore/kqStringTable.hpp"

namespace {

// EAttrType numbers as the data uses them (science bonuses, item attributes), each with its
// string-table name.
const std::map<int, int>& attrNameIds() {
    static const std::map<int, int> ids = {
        {1, 600364},   // force
        {2, 600365},   // intelligence
        {3, 400053},   // stamina
        {4, 600311},   // hit points
        {5, 600366},   // physical attack
        {6, 600367},   // physical defence
        {7, 600368},   // magic attack
        {8, 600369},   // magic defence
        {9, 600370},   // critical strike
        {10, 600371},  // toughness
        {11, 600372},  // hit
        {12, 600373},  // dodge
        {13, 600382},  // block
        {14, 600375},  // physical damage cut on a block
        {15, 600376},  // magic damage cut on a resist
        {16, 600377},  // resistance to abnormal states
        {17, 600378},  // counter-attack
        {18, 600379},  // counter-attack damage
        {19, 600380},  // morale regain
        {20, 600381},  // pierce damage
        {21, 600382},  // block (flat damage taken off)
        {22, 600383},  // critical damage
        {23, 600384},  // courage
        {24, 600385},  // learning
        {25, 600374},  // resistance
    };
    return ids;
}

}  // namespace

std::string getItemPropStr(int attrType) {
    auto it = attrNameIds().find(attrType);
    return getStringTable(it == attrNameIds().end() ? 400065 : it->second);
}
