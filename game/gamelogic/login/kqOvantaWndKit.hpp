#pragma once
// What the publisher's account windows share: their edit boxes (trimmed texts measured in
// bytes), the checks that stop an action with a bubble, the phone and mail pages of the
// binding, registration and reset windows, the code requests, and the account keys of the
// configuration store, which are saved at once (a client killed right after a registration
// keeps the account it registered).
#include <functional>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/EditBox.hpp"
#include "engine/Node.hpp"

namespace kqOvantaWndKit {

// --- the account keys ----------------------------------------------------------------------
inline constexpr const char* kAccountKey = "ovantagame_account";
inline constexpr const char* kPwdKey = "ovantagame_pwd";  // sealed by the store
inline constexpr const char* kGuestKey = "ovantagame_account_onekey";
inline constexpr const char* kBoundKey = "ovantagame_bangding";
std::string stored(const char* key);
// Stores the account and its password and saves the store.
void storeAccount(const std::string& account, const std::string& pwd);
void storeValue(const char* key, const std::string& value);

// --- boxes and checks ----------------------------------------------------------------------
inline constexpr const char* kBoxBackground = "image/common/button_transparent.png";
// An edit box as wide as its slot, added to it; a password box hides its text.
engine::RefPtr<engine::EditBox> makeBox(engine::Node* slot, const std::string& placeholder, int maxLength,
                                        bool password = false);
// The box's text trimmed of blanks at both ends ("" without a box).
std::string text(const engine::RefPtr<engine::EditBox>& box);
// Shows the bubble and gives true when the check failed.
bool refuse(bool failed, int stringId);

// --- the phone and mail pages ----------------------------------------------------------------
// One page: its layer, the account (phone number or mail address), code and password boxes,
// and its get-code button.
struct Page {
    engine::Node* layer = nullptr;
    engine::RefPtr<engine::EditBox> name;
    engine::RefPtr<engine::EditBox> code;
    engine::RefPtr<engine::EditBox> pwd;
    engine::ControlButton* getCode = nullptr;
};
struct BoxText {
    int placeholder = 0;  // string id
    int maxLength = 20;
};
// The page of the layer with tag `layerTag` in `panel`: its slots and button by the tags of
// the layouts (kTagName ... kTagGetCode).
inline constexpr int kTagName = 1, kTagCode = 2, kTagPwd = 3, kTagGetCode = 4;
Page makePage(engine::Node* panel, int layerTag, BoxText name, BoxText code, BoxText pwd);
// Type 1 shows the phone page and disables its tab button; any other the mail page.
void selectPage(int type, Page& phone, Page& mail, engine::ControlButton* phoneTab, engine::ControlButton* mailTab);

// The get-code checks of the binding and reset windows; each posts when they pass and gives
// whether it did. The mail request gives the address back through `sentTo`.
struct CodeTexts {
    int phoneEmpty, phoneShort, mailEmpty, mailShort;
};
// A phone number is kPhoneDigits digits, in every window: registration, binding and reset.
inline constexpr size_t kPhoneDigits = 11;
bool isPhoneNumber(const std::string& text);
bool requestMobileCode(const std::string& phone, const CodeTexts& texts);
bool requestMailCode(const std::string& mail, const CodeTexts& texts, std::string* sentTo);

}  // namespace kqOvantaWndKit
