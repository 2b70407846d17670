#pragma once
// The lineup questions and the one-key lineup step that several guides share.
#include <functional>
#include <optional>

class kqBaseFormation;

namespace kqGuideFormationHelper {

// The formation window's close hook: an answer of exactly false keeps the window open.
using CloseFunc = std::function<std::optional<bool>()>;

// True for a lineup whose working heroes (owned heroes in its cells) are fewer than a lineup
// takes and fewer than the player owns; false without a lineup.
bool isNeedFormation(const kqBaseFormation* lineup);

// With the formation window and the overlay showing: when every owned hero already stands in
// the lineup, the overlay hides and only the close hook is handed on; otherwise the finger points
// at the one-key button, whose tap fills the lineup and hides the overlay, the adviser hides and
// the close hook goes to the window. False, and nothing done, without a lineup or a shown
// overlay; true once the step is set.
bool startFormationGuide(kqBaseFormation* lineup, CloseFunc closeCallback);

}  // namespace kqGuideFormationHelper
