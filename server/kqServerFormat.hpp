#pragma once
// The stand-in game server's wire formats: the query of a game-server request, the answer
// envelope, and the short-key form of answers. Pure functions, no network.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kqserver {

using Json = nlohmann::ordered_json;

// The protocol version the server writes into every answer header.
inline constexpr long long kProtoVersion = 1454470775;

// Decodes a query value as a form decoder does: "%XX" gives that byte and "+" a space.
// Nothing for a "%" not followed by two hexadecimal digits.
std::optional<std::string> percentDecode(std::string_view text);

// The decoded value of the field `name` of a form such as "data=%7B%7D&x=1" (a query, or a
// form body), or nothing when it is absent or badly encoded.
std::optional<std::string> formField(std::string_view form, std::string_view name);

// The decoded value of the parameter `name` in a request target such as
// "/index.php?data=%7B%7D", or nothing when it is absent or badly encoded.
std::optional<std::string> queryParameter(std::string_view target, std::string_view name);

// The path of a request target, without its query.
std::string_view targetPath(std::string_view target);

// The number of the answer to a request: the message named like the request with "_Ack"
// in place of "_Req" (the environment request keeps its older answer name). 0 when the
// catalogue has no such answer.
int answerIdFor(int requestId);

// An answer envelope: Header {MsgID, ProtoVersion, NoticeEventList when not empty} and Msg.
Json makeAnswer(int msgId, Json msg, const std::vector<int>& notices = {});

// A game-server success body: {Ret: 0, RetData}.
Json successMsg(Json retData);

// A refusal: the answer `answerId` (ErrorCode_Ack or a login-, area- or channel-server kin)
// whose Msg holds Ret and RetCode.
Json makeRefusal(int answerId, int retCode, const std::vector<int>& notices = {});

// The refusal of a game-server request: ErrorCode_Ack with RetCode.
Json makeErrorAnswer(int retCode, const std::vector<int>& notices = {});

// The message id of a request envelope: its Header's MsgID, when the envelope is an object
// whose Header is an object holding an integer MsgID in the range of an int. Nothing for
// anything else (a number written as text, a fraction, a missing header).
std::optional<int> envelopeMsgId(const Json& envelope);

// The short-key form of a value: every member name with a code in the short-key table is
// replaced by its code, at every depth. Names without a code stay as they are.
Json toShortKeys(const Json& value);

}  // namespace kqserver
