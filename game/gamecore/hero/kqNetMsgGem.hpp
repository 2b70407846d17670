#pragma once
// Gem family: composing gems into one of the next level.
#include <vector>

#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

// The last gem-compose answer, kept for the gem window: its member RetData, absent until an
// answer came. The window closes the award-get list after its animation when RetData is
// there.
extern nlohmann::ordered_json& GemComposeAck;

namespace kqNetMsgGem {

// One template id per chosen gem.
void GemCompose_Req(const std::vector<int>& gemTemplateIds);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgGem
