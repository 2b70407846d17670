/*
 * Paints the settings rows and turns each press into a stored switch. Creation ends in refresh,
 * which draws every row from the audio system and the configuration store. A press on music or
 * sound flips the mute and repaints the whole window, while a press on a reminder redraws and
 * saves just its own row. That reminder press decides from m_notifyFlag, so refresh has to fill it
 * before a button can be used.
 */
#include "game/gamelogic/city/kqSettingWnd.hpp"

#include "game/gamelogic/city/kqRoleWnds.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqGameCore.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;

namespace {

constexpr const char* kOn = "1";
constexpr const char* kOff = "0";
// The reminders the player may not switch: the building's, the hero training's, and the
// stamina ones of 11 and 21 o'clock.
constexpr int kFixedOffRows[] = {6, 7, 3, 5};

}  // namespace

engine::RefPtr<kqSettingWnd> kqSettingWnd::create() {
    auto wnd = engine::make<kqSettingWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

const char* kqSettingWnd::reminderKey(int row) {
    switch (row) {
        case 3: return "tiLi11Flag";
        case 4: return "tiLi17Flag";
        case 5: return "tiLi21Flag";
        case 6: return "jianZhuFlag";
        case 7: return "heroTrainFlag";
        default: return nullptr;
    }
}

bool kqSettingWnd::init() {
    kqWnd::RoleDialog dialog = kqWnd::loadRoleDialog(*this, kLayout);
    if (!dialog.root) return false;
    m_reader = dialog.reader;
    m_panel = dialog.panel;
    m_btnClose = dialog.close;
    onClick(rowButton(kRowMusic), [this] { onMusic(); });
    onClick(rowButton(kRowSound), [this] { onSound(); });
    for (int row = 3; row <= kRowCount; ++row) {
        // With cascading on, the grey that showRow sets on the button also reaches the nodes
        // inside it; otherwise those would keep their normal colour.
        if (engine::ControlButton* button = rowButton(row)) button->setCascadeColorEnabled(true);
        onClick(rowButton(row), [this, row] { onButton(row); });
    }
    for (int row : {kRowMusic, kRowSound})
        if (engine::ControlButton* button = rowButton(row)) button->setCascadeColorEnabled(true);
    refresh();
    return true;
}

engine::ControlButton* kqSettingWnd::rowButton(int row) const {
    return child<engine::ControlButton>(child<engine::Node>(m_panel, kTagRowBase + row), kTagRowButton);
}

engine::Node* kqSettingWnd::rowTick(int row) const {
    return child<engine::Node>(child<engine::Node>(m_panel, kTagRowBase + row), kTagRowTick);
}

void kqSettingWnd::showRow(int row, bool on) {
    if (engine::Node* tick = rowTick(row)) tick->setVisible(on);
    if (engine::ControlButton* button = rowButton(row)) button->setColor(on ? engine::Color3B::white() : kOffColor);
}

void kqSettingWnd::refresh() {
    // Without an audio system this is true, so the row shows on and a press changes no mute.
    showRow(kRowMusic, !(g_Audio && g_Audio->isMusicMute()));
    showRow(kRowSound, !(g_Audio && g_Audio->isSoundMute()));
    kqGameCore& store = kqGameCore::Instance();
    for (int row = 3; row <= kRowCount; ++row) {
        // A key that was never stored reads as an empty string, which is not "0", so its row shows
        // on.
        m_notifyFlag[row] = store.getConfigValue(reminderKey(row)).value_or("");
        showRow(row, m_notifyFlag[row] != kOff);
    }
    for (int row : kFixedOffRows) {
        showRow(row, false);
        if (engine::ControlButton* button = rowButton(row)) button->setEnabled(false);
        store.setConfigValue(reminderKey(row), kOff);
        m_notifyFlag[row] = kOff;
    }
    // One save after the loop covers all the forced values.
    store.saveConfig();
}

void kqSettingWnd::onMusic() {
    if (g_Audio) g_Audio->setMusicMute(!g_Audio->isMusicMute());
    refresh();
}

void kqSettingWnd::onSound() {
    if (g_Audio) g_Audio->setSoundMute(!g_Audio->isSoundMute());
    refresh();
}

void kqSettingWnd::onButton(int row) {
    const char* key = reminderKey(row);
    if (!key) return;
    // An empty flag counts as on here too: the first press on a never stored reminder stores "0",
    // and the next one finds "0" and stores "1".
    const bool turnOn = m_notifyFlag[row] == kOff;
    showRow(row, turnOn);
    kqGameCore& store = kqGameCore::Instance();
    store.setConfigValue(key, turnOn ? kOn : kOff);
    store.saveConfig();
    m_notifyFlag[row] = turnOn ? kOn : kOff;
}
