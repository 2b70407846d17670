#pragma once
// Login family: the login road (login server, area server, admission to the game server),
// the logout, the channel login with its answers, and the login and area servers' errors.
#include <string>

#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgLogin {

// To the login server (kqLogin::loginServerUrl), in a POST body, as they carry a password, a
// token or the device's id. A login and a quick play give up every request still in flight.
void LS_LoginReq(int tokenType, const std::string& token);
void LS_FastGameUserReq(const std::string& imei);
void LS_FastRegUserReq(const std::string& userName, const std::string& pass, const std::string& rePass);
// To the area server at `url`.
void AS_AreaList_Req(const nlohmann::ordered_json& msg, const std::string& url);
void AS_RoleInfoReq(const nlohmann::ordered_json& msg, const std::string& url);
// Admission to the selected game server, which every game request goes to from then on; in a
// POST body, as it carries the login ticket. Its answer gives up what the login screen still
// has in flight.
void EnterGame_Req();
// The logout; the account's state in the network object, and its requests in flight, go at
// once.
void Logout_Req();
// The new role's name, figure (the role's number, 1 or 2) and head icon.
void FirstRoleInfoSet_Req(const std::string& name, int avatarId, int headIconId);

// The answers above and the servers' errors; the channel's login and logout answers and its
// errors; and the channel's hooks: its URL (the selected server's), its login as soon as it
// opens, and that a player in the game with a role keeps it open.
void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgLogin
