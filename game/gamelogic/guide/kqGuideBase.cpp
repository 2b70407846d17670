/*
 * Holds the state shared by the guides and keeps one progress value per guide in the device
 * configuration. Its key joins account, server and the guide's section name, so initMy must set
 * the section before load or save runs. The value has three states: 0 for not done, another number
 * for done, and none for a text that spells no number, which also counts as done.
 */
#include "game/gamelogic/guide/kqGuideBase.hpp"

#include <cctype>
#include <charconv>
#include <string_view>

#include "game/gamelogic/net/kqLoginSession.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqGameCore.hpp"

namespace {

// The number a stored text spells (surrounding blanks allowed), or none.
std::optional<double> spelledNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: " 1 " gives 1 after trimming, while "1x" stops at the x and
    // gives none.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// create calls this before initMy; the other way round it would wipe the section, prerequisite and
// start flag the guide had just set.
void kqGuideBase::initBase() {
    m_guiding = false;
    m_canExec = false;
    m_guildOver = false;
    m_preStepId = 0;
    m_subStep = 0;
    m_guideSection.clear();
}

// For account "abc" on server 7 and section "arena" the full key becomes abc_7_guide9_arena.
std::string kqGuideBase::getPrefixSectionKey() {
    return kqLoginSession::account() + "_" + std::to_string(kqLoginSession::lastServerId()) + "_guide9_";
}

void kqGuideBase::save() const {
    // A value that spelled no number stays as it was stored: it already counts as done.
    if (!m_subStep) return;
    kqGameCore::Instance().setConfigValue(getPrefixSectionKey() + m_guideSection, *m_subStep);
}

void kqGuideBase::load() {
    const std::optional<std::string> stored = kqGameCore::Instance().getConfigValue(getPrefixSectionKey() + m_guideSection);
    // A missing or empty entry leaves the value alone, which is 0 on a fresh guide, so the lesson
    // runs.
    if (!stored || stored->empty()) return;
    m_subStep = spelledNumber(*stored);
}

// Guiding is switched on even when the lesson proves done, so the caller has to go by the result
// and not by isGuiding.
bool kqGuideBase::startKeepingProgress() {
    m_guiding = true;
    load();
    if (!isSubStepDone()) return true;
    m_guildOver = true;
    return false;
}

void kqGuideBase::stopQuietly() {
    m_guiding = false;
    m_guildOver = true;
    m_canExec = false;
}

void kqGuideBase::stopGuide() {
    // The flags change first, so the guide ends even when no window stack is running.
    stopQuietly();
    kqWndStack* stack = kqWndStack::running();
    if (!stack) return;
    if (kqGuideWnd* overlay = stack->getWnd<kqGuideWnd>(kqWnd::Guide)) {
        engine::RefPtr<kqGuideWnd> hold(overlay);
        overlay->setTouchFunction(nullptr);
        overlay->hide();
    }
}
