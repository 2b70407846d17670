#pragma once
// The message templates of the game protocol: one named layout per message body and per
// record nested in bodies, each also kept at run time as one shared, mutable record.
//
// A template's record starts with only the members its layout declares as containers, each
// an empty object (on the wire an empty list and an empty record are both "{}"); every plain
// field is absent until a builder sets it. A builder that fills a template sets only its own
// fields, so whatever an earlier request of the run left in the record goes out again.
// The records live until exit, but are put back to their first state at every logout
// (resetMsgTemplates), so that nothing of one account goes out in another's requests.
//
// The envelope of every request is built from two of these records, PacketHeader
// {MsgID} and NodMsg {Header, Msg}; encodeRequest fills and encodes them in one step.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct kqTemplateField {
    std::string_view name;
    bool container = false;
};

struct kqTemplateLayout {
    std::string_view name;
    std::vector<kqTemplateField> fields;
};

// The layouts the protocol knows, nested records first, then message bodies. A message
// whose body layout is not listed has a template with no declared fields.
const std::vector<kqTemplateLayout>& msgTemplateLayouts();

// The shared record of a template by name (every template of a catalogue message, and the
// nested ones). Throws std::out_of_range for a name the protocol does not know.
nlohmann::ordered_json& msgTemplate(std::string_view name);
// The shared record of a message's template, by message number (MESSAGE_MAP).
nlohmann::ordered_json& msgTemplateOf(int msgId);
// Whether a template of that name exists.
bool hasMsgTemplate(std::string_view name);
// A template's record as it starts: its containers, empty.
nlohmann::ordered_json freshMsgTemplate(std::string_view name);

// Puts every shared record (PacketHeader and NodMsg included) back to its first state.
void resetMsgTemplates();

// Fills PacketHeader and NodMsg and encodes the envelope: {"Header":{"MsgID":id}} and,
// when `msg` is given, "Msg" (a record, or a text such as the logout request's ""). The
// text is compact JSON; text that is not valid UTF-8 is replaced, never thrown on.
std::string encodeRequest(const nlohmann::ordered_json* msg, int msgId);
