#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/PanelEnums.h"

#include <QString>

#include <string>

class AuxUserDefined;

// What the remote-panel logic asks of the rest of the controller: the bus translator, the panel hub, the frame root,
// the custom translator, the system variables and the user-defined aux lists. The program's answers come from those
// objects (each answer as when the object is absent while it is); a test stands in for them.
class RemotePanelEnv {
public:
    virtual ~RemotePanelEnv() = default;

    virtual bool HasBusTranslator();
    // The source of bus button 1 to 20 of the standard (left) table; false without a bus translator.
    virtual bool GetStandardSource(int busButton, CtrlBusElement* source);
    // The label the bus translator shows for a source; four blanks for an unassigned one.
    virtual std::string GetLogicalButtonLabel(const CtrlBusElement& source);
    // Aux output 0 to 29 as the bus translator has it; false without one or out of range.
    virtual bool GetAuxOutInfo(int aux, CtrlAuxOutElement* output);
    virtual bool CardAvailable(const CtrlAuxOutElement& output);
    // The backlight colour of standard source button 1 to 10; a negative status leaves *colour as it was.
    virtual int GetRemotePanelButtonLCDColorFromBtnIdx(int button, eBacklightColors* colour);

    virtual bool HasCtrlMain();
    virtual int GetSelectedRemotePanelButtonFromAuxOut(int aux, int* button);
    virtual bool isAuxMixer(int aux);
    virtual int SendRemoteAuxInputButtonPush(int aux, int button);

    virtual bool HasFrame();
    // An auto transition of the aux mixer named one-based in decimal text.
    virtual int ProcessAuxTrans(const QString& aux);

    virtual bool HasCustomTranslator();
    virtual int getNumberOfButtons(int bus);
    virtual bool isAssigned(int bus, int button);
    virtual bool isBtnME2Control(int bus, int button);
    virtual int GetCustomButtonLabel(int bus, int button, std::string& text);
    // A null text when the bus has no name.
    virtual QString getCustomMapName(int bus);
    virtual int HandleCustomButtonPress(int bus, int button, int state);

    // The M/E 2 control panel mode: both M/E 2 control flags of the system variables are on.
    virtual bool ME2ControlPanelMode();

    virtual AuxUserDefined* UserDefined();
};

// The program's answers.
RemotePanelEnv& ProgramRemotePanelEnv();
