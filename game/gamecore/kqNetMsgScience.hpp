#pragma once
// Science family.
namespace kqNetMsgScience {

// Asks for the science data again (a new player level may open sciences); no fields.
void ScienceInfo_Req();

}  // namespace kqNetMsgScience
