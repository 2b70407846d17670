#pragma once
// What the rest of the game reads of this login: the account, the server chosen last and the
// login's ticket, which every battle ticket signs. Empty (the server -1) before a login. The
// login keeps them and defines these (login/kqLogin.cpp): the login folder sits above this one.
#include <string>

namespace kqLoginSession {

std::string account();
int lastServerId();
std::string ticket();

}  // namespace kqLoginSession
