#pragma once
// Gem family: composing gems into one of the next level.
#include <vector>

#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgGem {

// One template id per chosen gem.
void GemCompose_Req(const std::vector<int>& gemTemplateIds);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgGem
