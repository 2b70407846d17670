#pragma once
// The error dialog (g_ScriptErrorDialog): the layout "scripterror" in a modal layer, showing
// the last error report over whatever scene runs. Made hidden at start-up, shown by the error
// trap, hidden by its close button or by the next report, freed at exit.
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "native/ModalLayer.hpp"

class kqScriptErrorDialog {
public:
    // Loads the layout (fitted and centred); under the root's child tagged 1, the label
    // tagged 1 shows the text and the button tagged 101 hides the dialog.
    void init();
    void show(const std::string& text);
    void hide();
    // Hides the dialog and releases its modal layer with the layout.
    void free();

    engine::RefPtr<engine::Node> layer;
    engine::Label* content = nullptr;
    engine::ControlButton* exitBtn = nullptr;
    engine::RefPtr<ModalLayer> modelLayer;
};

kqScriptErrorDialog* createScriptErrorDialog();

extern kqScriptErrorDialog* g_ScriptErrorDialog;
