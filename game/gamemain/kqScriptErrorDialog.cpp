/*
 * Builds the error window from a layout and puts it over the running scene through a modal layer.
 * init() binds the layout's root under that layer once; after that, show() and hide() switch the
 * root's visibility and put the layer on the scene or take it off. When the layout cannot be
 * loaded the widget pointers stay null, so the methods test each one before use.
 */
#include "game/gamemain/kqScriptErrorDialog.hpp"

#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/GlobalVars.hpp"

kqScriptErrorDialog* g_ScriptErrorDialog = nullptr;

void kqScriptErrorDialog::init() {
    LayoutLoadResult layout = LayoutLoader("scripterror", engine::LayoutReader::create().get(), false, "");
    modelLayer = ModalLayer::create();
    if (!layout) return;
    layer = layout.root;
    if (engine::Node* panel = layer->getChildByTag(1)) {
        content = dynamic_cast<engine::Label*>(panel->getChildByTag(1));
        exitBtn = dynamic_cast<engine::ControlButton*>(panel->getChildByTag(101));
    }
    if (exitBtn) {
        exitBtn->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                            [this](engine::Control*, engine::ControlEvent) { hide(); });
    }
    modelLayer->bindChild(layer.get());
    layer->setVisible(false);
}

void kqScriptErrorDialog::show(const std::string& text) {
    echo("kqScriptErrorDialog.show");
    // Taking down a report that is still open first lets the new text replace it.
    hide();
    if (content) content->setString(text);
    if (layer) layer->setVisible(true);
    // Without its layout the dialog would be an invisible wall over the scene.
    if (modelLayer && layer) modelLayer->doModel(nullptr);
}

void kqScriptErrorDialog::hide() {
    if (layer) layer->setVisible(false);
    if (modelLayer) modelLayer->exitModel();
}

void kqScriptErrorDialog::free() {
    hide();
    modelLayer.reset();
    layer.reset();
    // Both are bare pointers into the tree that layer held, so they must not outlive it.
    content = nullptr;
    exitBtn = nullptr;
}

kqScriptErrorDialog* createScriptErrorDialog() {
    auto* dialog = new kqScriptErrorDialog();
    dialog->init();
    return dialog;
}
