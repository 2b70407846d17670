#pragma once
// Log lines of the network object that show a message text leave out the values of every
// credential member (passwords, tickets, tokens, signatures, store receipts), at whatever
// depth they stand: development logs get copied around, and a ticket in one is a login.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// Whether a member of that name holds a credential: Pass, Ticket, Token, token, Sign and
// their kin (any letter case; names ending in Pwd, Password, Token, Ticket or Receipt),
// ExtraStr, which carries the store receipt, and a payment order's OrderId and CallBackStr,
// with which the order can be paid or claimed.
bool isCredentialMember(std::string_view name);

// A copy of the value with each credential member's value replaced by "***". A value nested
// deeper than kJsonMaxDepth (which no decoded message is) is not walked: it gives a discarded
// value.
nlohmann::ordered_json withoutCredentials(const nlohmann::ordered_json& value);

// The compact JSON of a message for a log line, credentials left out; a value nested deeper
// than the limit is shown only as such.
std::string logSafeJson(const nlohmann::ordered_json& value);

// One line per message sent or received, when logging is on: "<prefix><name> (<id>), <n>
// bytes"; at the debug level the whole text, shown safely, in its place. The text is not even
// looked at when logging is off (phones), since answers can be large.
void echoMessage(std::string_view prefix, const std::string& text);
// "<prefix><text shown safely>", at the debug level only.
void echoMessageBody(std::string_view prefix, const std::string& text);
void echoMessageBody(std::string_view prefix, const nlohmann::ordered_json& value);

// What a message text is, for the one line of echoMessage: "LS_Login_Ack (1002), 95 bytes";
// the native client's own texts as they are; other text by its size alone.
std::string messageSummary(const std::string& text);

// A text received from a server, for a log line: JSON is shown with its credentials left out
// (an answer in the short-key form with its keys expanded, so that the check sees the
// names); the native client's own texts are shown as they are; any other text only by size.
std::string logSafeText(const std::string& text);
