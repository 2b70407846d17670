/*
 * Backs the account windows with free functions that keep no state of their own: they work on the
 * Page passed in, the configuration store and the login and bubble globals. Pages come from
 * makePage, are switched by selectPage and have their boxes read through text. The two code
 * requests run their checks through refuse, so the first failure shows one bubble and nothing is
 * posted.
 */
#include "game/gamelogic/login/kqOvantaWndKit.hpp"

#include <algorithm>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginWndKit.hpp"
#include "game/gamelogic/login/kqOvantaPost.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "native/kqGameCore.hpp"

namespace kqOvantaWndKit {

std::string stored(const char* key) { return kqGameCore::Instance().getConfigValue(key).value_or(""); }

void storeValue(const char* key, const std::string& value) {
    kqGameCore& store = kqGameCore::Instance();
    store.setConfigValue(key, value);
    store.saveConfig();
}

// Sets both keys and saves once, so no save happens with a new account beside an old password, as
// two storeValue calls would cause.
void storeAccount(const std::string& account, const std::string& pwd) {
    kqGameCore& store = kqGameCore::Instance();
    store.setConfigValue(kAccountKey, account);
    store.setConfigValue(kPwdKey, pwd);
    store.saveConfig();
}

engine::RefPtr<engine::EditBox> makeBox(engine::Node* slot, const std::string& placeholder, int maxLength,
                                        bool password) {
    if (!slot) return nullptr;
    auto box = kqUtil::createEditBox(slot, placeholder, maxLength, kBoxBackground);
    if (!box) return nullptr;
    if (password) box->setInputFlag(engine::EditBoxInputFlag::Password);
    slot->addChild(box.get());
    return box;
}

std::string text(const engine::RefPtr<engine::EditBox>& box) {
    return box ? kqLoginWndKit::trimBlanks(box->getText()) : std::string();
}

// Hands failed back unchanged even when there is no bubble to show, so a caller's early return
// depends on the check alone.
bool refuse(bool failed, int stringId) {
    if (failed && g_Bubble) g_Bubble->bubbleInfo(getStringTable(stringId));
    return failed;
}

Page makePage(engine::Node* panel, int layerTag, BoxText name, BoxText code, BoxText pwd) {
    using kqLoginWndKit::child;
    Page page;
    page.layer = child<engine::Node>(panel, layerTag);
    page.name = makeBox(child<engine::Node>(page.layer, kTagName), getStringTable(name.placeholder), name.maxLength);
    page.code = makeBox(child<engine::Node>(page.layer, kTagCode), getStringTable(code.placeholder), code.maxLength);
    page.pwd = makeBox(child<engine::Node>(page.layer, kTagPwd), getStringTable(pwd.placeholder), pwd.maxLength, true);
    page.getCode = child<engine::ControlButton>(page.layer, kTagGetCode);
    return page;
}

void selectPage(int type, Page& phone, Page& mail, engine::ControlButton* phoneTab, engine::ControlButton* mailTab) {
    const bool onPhone = type == 1;
    if (phone.layer) phone.layer->setVisible(onPhone);
    if (mail.layer) mail.layer->setVisible(!onPhone);
    if (phoneTab) phoneTab->setEnabled(!onPhone);
    if (mailTab) mailTab->setEnabled(onPhone);
}

bool isPhoneNumber(const std::string& text) {
    // The size counts bytes, so exactly 11 characters from 0 to 9 pass: "01234567890" does,
    // "+01234567890" with its 12 does not.
    return text.size() == kPhoneDigits && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool requestMobileCode(const std::string& phone, const CodeTexts& texts) {
    // Empty is tested first because an empty text would also fail isPhoneNumber and show the
    // too-short message instead.
    if (refuse(phone.empty(), texts.phoneEmpty)) return false;
    if (refuse(!isPhoneNumber(phone), texts.phoneShort)) return false;
    if (!g_Login) return false;
    return kqOvantaPost::send(kqOvantaPost::mobileCode(*g_Login, phone, kqOvantaPost::now()),
                              E_OVANTAGAME_MSG_MOBILECODE);
}

bool requestMailCode(const std::string& mail, const CodeTexts& texts, std::string* sentTo) {
    if (refuse(mail.empty(), texts.mailEmpty)) return false;
    if (refuse(mail.size() < 6, texts.mailShort)) return false;
    // Filled before the post, so the caller has the address even when the request returns false
    // from here on.
    if (sentTo) *sentTo = mail;
    if (!g_Login) return false;
    return kqOvantaPost::send(kqOvantaPost::emailCode(*g_Login, mail, kqOvantaPost::now()), E_OVANTAGAME_MSG_MAILCODE);
}

}  // namespace kqOvantaWndKit
