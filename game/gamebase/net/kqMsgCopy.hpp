#pragma once
// The one walk the network makes over a whole message: a copy rebuilt member by member, as
// the short-key expansion (mapMsg) and the log's copy without credentials need. It stops at
// the nesting limit of protocol/kqJsonLimit.hpp rather than recursing further, so a message
// built deeper than any decoded one can be cannot exhaust the stack.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// How a member of an object goes into the copy: under `name`, and with `replacement` in place
// of its value when given (the value is then not walked).
struct kqMemberCopy {
    std::string name;
    std::optional<nlohmann::ordered_json> replacement;
};

// The copy of `value`, every member of every object as `member(its name)` says, list
// positions kept. A value nested deeper than kJsonMaxDepth gives a discarded value
// (is_discarded()), which no reader takes for a message.
nlohmann::ordered_json kqCopyMembers(const nlohmann::ordered_json& value,
                                     const std::function<kqMemberCopy(const std::string& name)>& member);
