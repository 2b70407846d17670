#pragma once
// Friend family: the friend list, removing a friend, applications (sent, accepted, refused
// one by one or all), friendly actions, the search by role name, the recommended list, and
// the three friend notices. The duel against a friend's lineup is the battle's
// (gamelogic/friend/kqNetMsgFriendFight).
#include <string>

#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

// The last search answer and the last recommended list are held by the friend handler.
namespace kqNetMsgFriend {

void FriendInfo_Req();
void FriendDel_Req(long long playerId);
void FriendsApply_Req(long long playerId);
void FriendsApplyAdd_Req(long long playerId);
void FriendsApplyDel_Req(long long playerId);
void FriendsApplyDelAll_Req();
// entry: {id, actionType} of the interaction window.
void FriendsAction_Req(const nlohmann::ordered_json& entry);
void SearchFriends_Req(const std::string& roleName);
void FriendSelectList_Req();

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgFriend
