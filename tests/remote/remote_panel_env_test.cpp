// The remote panels on the program's own answers: the lamp rule of the button displays, the bus translator and the
// custom translator, not a stand-in.
#include "foundation/DataDirFixture.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/FrameStatus.h"
#include "live/BusTranslator.h"
#include "model/NICard.h"
#include "panel/CustomTranslator.h"
#include "remote/AuxRemotePanel.h"
#include "remote/CustomRemotePanel.h"
#include "remote/RemotePanelEnv.h"
#include "remote/RemotePanelTranslator.h"
#include "remote/RemotePanelVars.h"
#include "remote/UserDefinedListServices.h"
#include "support/RecordingGui.h"
#include "support/RecordingPanelRequests.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Requests = std::vector<std::string>;
const std::string kEnvPanel = "10.0.0.31";
// The slot and the input source under test both carry this module type, so the source refers to a
// card the frame has.
constexpr ModuleType kNativeCard = static_cast<ModuleType>(1);
// Slot 1 native input 2: input 1 of network-input card 0.
constexpr int kFaultyXpt = 47;

// Hears the custom-button events a press announces.
class CustomButtonEvents : public FrameObserverInterface {
public:
    // Keeps each event as its number, a blank and its text, so one string comparison checks both.
    int ObserverUpdate(eFrameListenerEvent event, char* text) override {
        seen.push_back(std::to_string(event) + " " + text);
        return 0;
    }
    std::vector<std::string> seen;
};

// Builds the frame, the panel variables and the translator on the program's own environment, with
// one discovered panel. The GUI and the panel requests are recorded, so a test changes frame or
// translator state and compares what would go out.
class ProgramEnvPanels : public DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        frame = std::make_unique<Frame>();
        auto handler = std::make_unique<CtrlHandler>();
        // The handler gets the address of a fixture member; TearDown drops the handler while that
        // member is still alive.
        handler->GetCustomHandler().RegisterObserver(&events);
        frame->SetCtrlHandler(std::move(handler));
        GetFrameStatus()->SetSlotState(static_cast<SlotNumber>(1), SlotState{2});
        GetFrameStatus()->SetSlotModuleType(static_cast<SlotNumber>(1), kNativeCard);

        vars = std::make_unique<RemotePanelVars>(nullptr);
        translator = std::make_unique<RemotePanelTranslator>(vars.get(), ProgramRemotePanelEnv());
        SetRemotePanelTranslator(translator.get());
        // Both panels are watched before any discovery data arrives, so no request escapes the
        // recording.
        requests.Watch(*translator->auxPanel());
        requests.Watch(*translator->customPanel());
        vars->setDiscoveryData(QStringLiteral("ZRV-AuxPanel"),
                               QString::fromStdString("hostname=P|ip=" + kEnvPanel + "|type=ZRV-AuxPanel||"), 0);
        vars->setDiscoveryMode(false, true);
        // Drops whatever the discovery caused, so a test's first Take holds only its own requests.
        requests.Take();
    }
    void TearDown() override {
        // The global pointer is cleared first, since the translator it names is destroyed with the
        // fixture.
        SetRemotePanelTranslator(nullptr);
        frame->SetCtrlHandler(nullptr);
    }

    static CtrlBusElement FaultyInputSource() {
        CtrlBusElement source;
        source.InitToXPTInput("CAM1", static_cast<XPTInput>(kFaultyXpt), kNativeCard);
        return source;
    }
    // Error reporting on; the input has lost sync or not.
    static void InputSync(bool sync) {
        GetFrameSettings()->GetNICardSettings(0)->GetNativeInputSettings(1)->GetInputSettings()->SetErrorReportingMode(
            MODE_ON);
        InputStatus* status = GetFrameStatus()->GetNICardStatus(0)->GetNativeInputStatus(1)->GetInputStatus();
        status->SetSyncDetected(sync ? 1 : 0);
        // The format always matches, so sync is the one condition that differs between the two
        // states.
        status->SetNativeFormatMatch(1);
    }
    QString Ip() const { return QString::fromStdString(kEnvPanel); }

    // Members are destroyed in reverse order: the translator goes before the variables it points
    // to, and the frame before the recorders.
    RecordingGui gui;
    CustomButtonEvents events;
    std::unique_ptr<Frame> frame;
    std::unique_ptr<RemotePanelVars> vars;
    std::unique_ptr<RemotePanelTranslator> translator;
    RecordingPanelRequests requests;
};

TEST_F(ProgramEnvPanels, aStandardButtonTurnsRedWhileItsInputReportsAFault) {
    ASSERT_GE(GetBusTranslator()->SetInputInfo(5, FaultyInputSource(), false, true), 0);
    translator->handleRemotePanelAssigment(Ip(), REMOTE_CONTROL_AUX, 1);
    requests.Take();

    const struct {
        bool sync;
        const char* colour;
    } cases[] = {{false, "red"}, {true, "green"}};
    // The fault comes first, so green in the second round also shows that a red button recovers.
    for (const auto& c : cases) {
        InputSync(c.sync);
        // The update takes a writable char pointer, hence an array instead of a literal; its text
        // is the button's number.
        char button[] = "5";
        translator->ProcessObserverUpdate(static_cast<eFrameListenerEvent>(RemotePanelEvent::kBusInput), button);
        const Requests sent = requests.Take();
        ASSERT_EQ(sent.size(), 1U) << c.colour;
        // Only the start of the request and its last word are compared, so the label text between
        // the quotes is left open.
        EXPECT_EQ(sent[0].rfind("label " + kEnvPanel + " 5 '", 0), 0U) << sent[0];
        EXPECT_EQ(sent[0].substr(sent[0].rfind(' ') + 1), c.colour) << sent[0];
    }
}

TEST_F(ProgramEnvPanels, aUserListKeyWarnsOfTheSameFault) {
    const CtrlBusElement source = FaultyInputSource();
    CtrlBusElement unassigned;
    unassigned.InitToUnassigned();
    InputSync(false);
    EXPECT_TRUE(ProgramUserDefinedLists().SourceShowsFault(source));
    // Asked while the input is still at fault, so the answer depends on the source given and not
    // on the frame's state alone.
    EXPECT_FALSE(ProgramUserDefinedLists().SourceShowsFault(unassigned));
    InputSync(true);
    EXPECT_FALSE(ProgramUserDefinedLists().SourceShowsFault(source));
}

TEST_F(ProgramEnvPanels, aCustomPanelShowsPressesAndNamesTheCustomBusItself) {
    // Custom bus 0, button 3 (panel button 4) is " ALLTRAN" from the start.
    translator->handleRemotePanelAssigment(Ip(), REMOTE_CONTROL_CUSTOM, 1);
    EXPECT_EQ(requests.Take(), (Requests{"master " + kEnvPanel, "init " + kEnvPanel + " 1", "all " + kEnvPanel}));
    // Labels and colours are looked up by panel button, one above the bus's button number: button
    // 3 is found under 4.
    EXPECT_EQ(requests.lastLabels.value(4), CustomRemotePanel::prepareLabel(QStringLiteral(" ALLTRAN")));
    EXPECT_EQ(requests.lastColors.value(4).toStdString(), "green");

    translator->doButtonPress(Ip(), 4);
    // One press announces two events for bus 0, button 3, which differ in the last figure: 1, then
    // 0.
    EXPECT_EQ(events.seen, (std::vector<std::string>{"344 0 3 1 0 1", "344 0 3 1 0 0"}));

    ASSERT_EQ(GetCustomTranslator()->setCustomMapName(0, "Effects"), SYS_OK);
    const Requests renamed = requests.Take();
    ASSERT_FALSE(renamed.empty());
    // The bus's name appears on panel button 12, split after four characters into "Effe" and "cts"
    // and filled with blanks. Only the first request is pinned; others may follow it.
    EXPECT_EQ(renamed[0], "label " + kEnvPanel + " 12 ' Effe  cts        ' green");
}

} // namespace
