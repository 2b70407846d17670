#pragma once
// Science family: raising a science and re-reading the science state.
class kqNetMsgHandler;

namespace kqNetMsgScience {

// Asks for the science data again (a new player level may open sciences); no fields.
void ScienceInfo_Req();
// Raises a science by one level (the science window's detail panel).
void UpgradeScience_Req(int scienceId);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgScience
