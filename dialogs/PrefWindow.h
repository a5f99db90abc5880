#pragma once

#include "core/GrovalModule.h"
#include "platform/ControlSet.h"
#include "platform/Controls.h"
#include "platform/Window.h"

namespace quillo {

// The preferences window. It is built anew for every opening and always starts from its layout,
// not from the settings.
class PrefWindow : public Window {
public:
    PrefWindow();

    PushButton PBCancel;
    TabPanel TabPanel1;

    // 一般
    ControlSet<Label> PrefLabel;
    GroupBox GroupBox1;
    ControlSet<RadioButton> FileOpenBB;
    TextField TextField1;
    PopupMenu PopUpWindow;
    PopupMenu PopupName;
    PopupMenu PopupSize;
    PopupMenu PopupColor;
    PopupMenu PopupVoice;

    // 書類/開く/保存
    ControlSet<Label> PrefLabel2;
    GroupBox GroupBox2;
    ControlSet<RadioButton> FindButton;
    ControlSet<TextField> PTF;
    ControlSet<CheckBox> OCB;

    PushButton PBDefort;
    PushButton PBClose;

private:
    void BindEvents();
    void PBDefort_Action();
    void PBCancel_Action();

    const HeldSettings saved_ = GrovalModule::Settings;
};

}  // namespace quillo
