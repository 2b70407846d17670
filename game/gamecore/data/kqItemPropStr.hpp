#pragma once
// Display names of the hero attributes (EAttrType) as the string table gives them.
#include <string>

// The name of an attribute type; string 400065 for a type without a name.
std::string getItemPropStr(int attrType);
