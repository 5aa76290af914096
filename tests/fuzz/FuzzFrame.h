#pragma once

// The frame root as the property setter's fuzz targets use it: built once, with a command and a fader-bar link that
// are never opened, so that every document the setter builds is dropped instead of sent. The bus translator and the
// tally manager are set up as at start-up; the GUI hears nothing.
#include "FuzzSupport.h"

#include "foundation/GenericMUTEX.h"
#include "foundation/GuiControl.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "live/BusTranslator.h"
#include "panel/TallyMgr.h"

#include <QCoreApplication>

namespace fuzz {

// A GUI that takes every change and keeps none.
class QuietGui : public IGuiControlInterface {
public:
    QuietGui() { SetGUIControl(this); }
    void FrameValueChanged(QString, QString, QVariant) override {}
};

struct FrameGround {
    FrameGround() {
        DataDirectory();
        for (FrameComm* link : {&command, &fader})
            link->SetGlobalMutex(&global);
        frame.SetServices(FrameServices{&command, &fader, nullptr, nullptr, nullptr});
        GetBusTranslator()->Initialize(0, false);
        GetTallyMgr()->Initialize(false);
    }

    GenericMUTEX global{"Global FrameComm mutex"};
    FrameComm command{eFrameLinkRole::Command, "FrameComm"};
    FrameComm fader{eFrameLinkRole::FaderBar, "FastFrameComm"};
    Frame frame;
    QuietGui gui;
};

inline QCoreApplication& CoreApplication() {
    static int argc = 1;
    static char name[] = "zrv-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Never destroyed: the controller's threads and statics may still reach it at exit.
inline FrameGround& Ground() {
    CoreApplication();
    static auto* ground = new FrameGround;
    return *ground;
}

} // namespace fuzz
