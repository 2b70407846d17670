/*
 * Rebuilds a JSON value by depth-first recursion, asking the caller's rule about each object
 * member; exceeding the depth limit unwinds the whole walk, and the half-built copy is dropped for
 * a discarded value.
 */
#include "game/gamebase/net/kqMsgCopy.hpp"

#include "protocol/kqJsonLimit.hpp"

using Json = nlohmann::ordered_json;
using MemberRule = std::function<kqMemberCopy(const std::string&)>;

namespace {

// Copies `value` into `out`; false, with `out` unfinished, when it nests deeper than the
// limit (`depth` containers enclose it).
bool copyInto(const Json& value, Json& out, const MemberRule& member, int depth) {
    if (!value.is_structured()) {
        out = value;
        return true;
    }
    // Only containers count: with a limit of 2, [[1]] copies and [[[]]] fails.
    if (depth >= kJsonMaxDepth) return false;
    if (value.is_object()) {
        out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            kqMemberCopy copy = member(it.key());
            // Two members given the same name share one slot, so the later value wins.
            Json& slot = out[copy.name];
            if (copy.replacement) slot = std::move(*copy.replacement);
            else if (!copyInto(it.value(), slot, member, depth + 1)) return false;
        }
        return true;
    }
    out = Json::array();
    for (const auto& v : value) {
        out.push_back(Json());
        if (!copyInto(v, out.back(), member, depth + 1)) return false;
    }
    return true;
}

}  // namespace

Json kqCopyMembers(const Json& value, const MemberRule& member) {
    Json out;
    if (!copyInto(value, out, member, 0)) return Json(Json::value_t::discarded);
    return out;
}
