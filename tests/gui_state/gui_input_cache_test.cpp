/*
 * Feeds reported input values into the frame state as text and checks what is stored, what is
 * refused and what is announced. A device text names card kind, slot, input and connector, and it
 * selects the record; the element number selects the setting. Format texts become format records,
 * and window texts become mask wrappers, which for universal inputs need a known input format
 * first. Refused input shows up as a captured message or an unchanged record, and accepted input
 * as an entry in the told list. The window functions are also called directly, without a state
 * around them.
 */
#include "FrameStateRig.h"
#include "foundation/Debug.h"
#include "gui/state/InputWindowGeometry.h"
#include "support/MessageCapture.h"
#include "support/ReportedFormat.h"

#include <gtest/gtest.h>

namespace {

SlotNumber InputSlot(int n) {
    return static_cast<SlotNumber>(n);
}
tag_eCardInputElement Element(int n) {
    return static_cast<tag_eCardInputElement>(n);
}

// An 18-field window text: output, input and uncropped output windows, mask edges, aspect code and ratio.
QString WindowText(const char* owin, const char* iwin, int aspectCode, double aspect) {
    // The first call fills %1 and %2 in one pass, which puts the output window in twice. Four
    // windows or edge groups of four numbers plus the two aspect values make the 18 fields.
    return QString("%1,%2,%1,0,0,0,0,%3,%4").arg(owin, iwin).arg(aspectCode).arg(aspect);
}

// The text has nineteen fields, and the surplus last one is ignored. Fields without a check here,
// such as the 40 and 110 around the active pixels, still count for the position of those after
// them.
TEST(TranslateValueToVidF, readsTheEighteenFieldsInRecordOrder) {
    tag_vidf record{};
    ASSERT_EQ(TranslateValueToVidF(&record, "A very long format name here,45000,40,1280,110,1650,59.940000,5,720,5,750,"
                                            "74.175000,80,78,1.777000,80,3,42,extra"),
              0);
    // The name is cut to 19 characters plus the terminating zero.
    EXPECT_STREQ(record.szName, "A very long format ");
    EXPECT_EQ(record.uliHorFreq, 45000U);
    EXPECT_EQ(record.usHorActivePixels, 1280);
    EXPECT_EQ(record.usHorTotalPixels, 1650);
    EXPECT_FLOAT_EQ(record.fVertFreq, 59.94f);
    EXPECT_EQ(record.usVertActiveLines, 720);
    EXPECT_EQ(record.usVertTotalLines, 750);
    EXPECT_FLOAT_EQ(record.fPixelClock, 74.175f);
    // Polarity and scan type arrive as character codes: 80 is 'P' and 78 is 'N'.
    EXPECT_EQ(record.cHSyncPolarity, 'P');
    EXPECT_EQ(record.cVSyncPolarity, 'N');
    EXPECT_FLOAT_EQ(record.fAspectRatio, 1.777f);
    EXPECT_EQ(record.cInterlaced, 'P');
    EXPECT_EQ(record.eType, 3);
    EXPECT_EQ(record.eFormatNumber, 42);
}

TEST(TranslateValueToVidF, refusesSeventeenFieldsAndKeepsTheRecord) {
    MessageCapture messages;
    tag_vidf record{};
    // A marker value: the refusal must come before the first field is written, or a short text
    // would leave a half-changed record.
    record.usHorActivePixels = 77;
    EXPECT_EQ(TranslateValueToVidF(&record, "x,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"), -9999);
    EXPECT_EQ(TranslateValueToVidF(nullptr, reportedFormatText("1280x720p @50")), -9999);
    EXPECT_EQ(record.usHorActivePixels, 77);
    EXPECT_TRUE(messages.Contains("Error:TranslateValueToVidF missing params x,1,2"));

    // The cache's diagnostics go to Qt's debug stream, whatever the debug switch of the message log says.
    messages.Clear();
    DebugInfoSetMode(MSG_DEBUG, false);
    EXPECT_EQ(TranslateValueToVidF(&record, "y,1"), -9999);
    // The switch applies to the whole process, so it is turned on again before the check that
    // could fail.
    DebugInfoSetMode(MSG_DEBUG, true);
    EXPECT_TRUE(messages.Contains("Error:TranslateValueToVidF missing params y,1")) << messages.All();
}

// One reported value and the number expected in the record. The reader converts to int so that
// fields of different types and widths fit into the same table.
struct ConnectorCase {
    const char* property;
    int element;
    const char* value;
    int (*read)(CardConnectorInfo&);
    int expected;
};

// Native connector 1 of slot 1 input 2 and universal connector 3 of slot 4 input 1 take the same elements.
const ConnectorCase kConnectorCases[] = {
    {"INC_Sharpness", 5, "70000", [](CardConnectorInfo& c) { return int(c.sharpness); }, 4464},
    {"INC_FLicker", 6, "-1", [](CardConnectorInfo& c) { return int(c.flicker); }, 65535},
    {"INC_SyncStatus", 4, "7", [](CardConnectorInfo& c) { return c.iSyncStatus; }, 7},
    {"INC_AutoAcq", 8, "2", [](CardConnectorInfo& c) { return c.iAutoAcq; }, 1},
    {"INC_AutoAcq", 8, "0", [](CardConnectorInfo& c) { return c.iAutoAcq; }, 0},
    {"INC_ErrorReporting", 31, "5", [](CardConnectorInfo& c) { return c.iErrorReporting; }, 1},
    {"INC_MotionThreshold", 15, "abc", [](CardConnectorInfo& c) { return c.iMotionThreshold; }, 0},
    {"INV_Colorspace", 18, "1", [](CardConnectorInfo& c) { return c.colorInfo.colorSpace; }, 1},
    {"INV_Brightness", 19, "-20", [](CardConnectorInfo& c) { return int(c.colorInfo.brightness); }, -20},
    {"INV_Gamma", 21, "1.25", [](CardConnectorInfo& c) { return int(c.colorInfo.gamma * 100); }, 125},
    {"INV_Saturation", 29, "65636", [](CardConnectorInfo& c) { return int(c.colorInfo.saturation); }, 100},
    {"INV_Hue", 28, "-30", [](CardConnectorInfo& c) { return int(c.colorInfo.hue); }, -30},
    {"INV_RedContrast", 25, "-5", [](CardConnectorInfo& c) { return int(c.colorInfo.redContrast); }, -5},
};

// In "2 4 1 3" the parts are universal card, slot 4, input 1 and connector 3. Values are narrowed
// to the width of their field: 70000 becomes 70000 - 65536 = 4464, and -1 becomes 65535. Switches
// turn a non-zero number such as 2 into 1, and text that is no number gives 0.
TEST(InputConnectorCache, storesReportedConnectorValuesAndPassesTheTripleOn) {
    for (const ConnectorCase& c : kConnectorCases) {
        for (const char* device : {"1 1 2 1", "2 4 1 3"}) {
            FrameStateRig state;
            state.UpdateInputConnectorSetting(device, c.property, c.value, Element(c.element));
            // This lookup takes no card kind. It finds the right record because a fresh state
            // already has a native card in slot 1 and a universal card in slot 4.
            CardConnectorInfo* connector = QString(device).startsWith('1')
                                               ? state.getInputConnector(InputSlot(1), 2, CONNECTOR_BNC)
                                               : state.getInputConnector(InputSlot(4), 1, CONNECTOR_DVI);
            ASSERT_NE(connector, nullptr);
            EXPECT_EQ(c.read(*connector), c.expected) << c.property << " " << c.value << " " << device;
            // The notification carries the original text and not the stored number, so 70000 is
            // passed on unchanged.
            EXPECT_EQ(state.told,
                      std::vector<std::string>{"frameValue " + std::string(device) + "|" + c.property + "|" + c.value})
                << c.property;
        }
    }
}

// A bad format text still counts as handled: the connector keeps 1280 pixels from the first
// report, yet both reports are passed on. Compare the refusals in the next test, which are not.
TEST(InputConnectorCache, aFormatTextWithMissingFieldsKeepsTheFormatButIsPassedOn) {
    FrameStateRig state;
    MessageCapture messages;
    state.UpdateInputConnectorSetting("2 3 1 1", "INC_Format", reportedFormatText("1280x720p @50"), Element(9));
    CardConnectorInfo* connector = state.getInputConnector(InputSlot(3), 1, CONNECTOR_BNC);
    EXPECT_EQ(connector->videoFormat.FormatGetHorActivePixels(), 1280);
    state.UpdateInputConnectorSetting("2 3 1 1", "INC_Format", "x,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", Element(9));
    EXPECT_EQ(connector->videoFormat.FormatGetHorActivePixels(), 1280);
    EXPECT_TRUE(messages.Contains("Error:TranslateValueToVidF missing params"));
    EXPECT_EQ(state.told.size(), 2U);
}

// A refused report leaves no notification and produces a message with the device and property. The
// window rules follow the card kind in the device text: four fields for a native input, 18 for a
// universal one.
TEST(InputConnectorCache, refusesDevicesAndElementsThatNameNoConnectorSetting) {
    const struct {
        const char* device;
        const char* property;
        int element;
        QString value;
    } cases[] = {
        {"1 8 1 1", "INC_Sharpness", 5, "3"},             // no native slot 8
        {"1 1 1", "INC_Sharpness", 5, "3"},               // a native connector needs four parts
        {"2 3 1 4", "INC_Sharpness", 5, "3"},             // no connector 4
        {"1 1 1 1", "ING_FreezeMode", 2, "1"},            // a card-level element
        {"2 3 1 1", "INC_NIC_Window", 32, "0,0,720,486"}, // universal rules want 18 fields
        {"1 1 1 1", "INC_UIC_Window", 33, WindowText("0,0,720,486", "0,0,720,486", 1333, 1.333)},
    };
    for (const auto& c : cases) {
        FrameStateRig state;
        MessageCapture messages;
        state.UpdateInputConnectorSetting(c.device, c.property, c.value, Element(c.element));
        EXPECT_TRUE(state.told.empty()) << c.device << " " << c.property;
        EXPECT_TRUE(messages.Contains(std::string("UpdateInputConnectorSetting invalid: \"") + c.device + "\" \"" +
                                      c.property + "\""))
            << c.device << " " << c.property;
    }
}

// A three-part device starts with the slot, so "3 2 9" means slot 3, input 2, and the card kind is
// looked up from the slot.
TEST(InputCardCache, threePartDevicesTakeTheSlotsCardType) {
    FrameStateRig state;
    MessageCapture messages;
    state.UpdateInputCardSetting("3 2 9", "Camera 2", Element(1));
    EXPECT_EQ(state.getInputMapPointerUIC(InputSlot(3), 2)->sName, "Camera 2");
    // With no card in the slot the report is dropped silently, unlike the two-part device below,
    // which is reported as an error.
    state.setCardType(InputSlot(3), MODULE_NONE);
    state.UpdateInputCardSetting("3 1 9", "Camera 1", Element(1));
    EXPECT_TRUE(state.getInputMapPointerUIC(InputSlot(3), 1)->sName.isEmpty());
    EXPECT_EQ(state.told, std::vector<std::string>{"inputSlot 3 2 1"});
    EXPECT_FALSE(messages.Contains("UpdateInputCardSetting"));
    state.UpdateInputCardSetting("3 2", "x", Element(1));
    EXPECT_TRUE(messages.Contains("Error in UpdateInputCardSetting -invalid Card description \"3 2\""));
}

// Whether a report is announced depends on the element and on the kind of record. Freeze value -1
// leaves an input record unfrozen but freezes a DSK record, and the name and active connector
// count only when they change.
TEST(InputCardCache, decidesWhatToStoreAndWhetherToAnnounce) {
    const struct {
        const char* device;
        int element;
        const char* value;
        bool announced;
    } cases[] = {
        {"1 1 1 1", 2, "-1", false},                                  // input record: freeze only above 0, so unchanged
        {"0 8 1 1", 2, "-1", true},                                   // DSK record: any non-zero freezes
        {"1 1 1 1", 7, "1", false},                                   // active connector already BNC
        {"1 1 1 1", 16, "2", true},    {"1 1 1 1", 4, "9", true},     // other elements are announced without a change
        {"0 8 2 1", 30, "0", true},                                   // DSK enable is always announced
        {"0 8 2 1", 16, "1", false},                                  // DSK frame sync already 1
        {"0 8 2 1", 1, "name", false}, {"0 8 3 1", 30, "1", false},   // no third DSK input
        {"5 11 1 1", 16, "2", false},  {"1 1 257 1", 16, "2", false}, // not input 1
    };
    // Each row gets a fresh state, so "already BNC" and "already 1" refer to the starting values.
    for (const auto& c : cases) {
        FrameStateRig state;
        state.UpdateInputCardSetting(c.device, c.value, Element(c.element));
        EXPECT_EQ(!state.told.empty(), c.announced) << c.device << " element " << c.element;
    }
    // The table above looks only at announcements. This part checks that the two readings of -1
    // also reach the stored freeze flags.
    FrameStateRig state;
    state.UpdateInputCardSetting("0 8 1 1", "-1", Element(2));
    state.UpdateInputCardSetting("1 2 3 1", "-1", Element(2));
    EXPECT_TRUE(state.getDSKExtCard(0)->bFreezeMode);
    EXPECT_FALSE(state.getInputMapPointerNIC(InputSlot(2), 3)->bFreezeMode);
    // The DSK freeze above was announced, so the list is emptied before the names are counted.
    state.told.clear();
    state.UpdateInputCardSetting("1 2 3 1", "Cam", Element(1));
    state.UpdateInputCardSetting("1 2 3 1", "Cam", Element(1));
    EXPECT_EQ(state.told, std::vector<std::string>{"inputSlot 2 3 1"}) << "the same name again is not announced";
}

// The active connector is stored as the frame reports it, also one a universal channel has not got; a change is
// announced.
TEST(InputCardCache, storesTheActiveConnectorAsReported) {
    // The value is stored without a check against the connectors that exist: 7 and -2 are kept,
    // and "x" is stored as 0.
    const struct {
        int channel;
        const char* value;
        int stored; // the record's active connector afterwards (BNC before)
    } cases[] = {
        {2, "3", CONNECTOR_DVI}, {1, "2", CONNECTOR_HD15}, {2, "7", 7}, {2, "0", 0}, {1, "-2", -2}, {1, "x", 0},
        {2, "1", CONNECTOR_BNC},
    };
    for (const auto& c : cases) {
        const QString device = QString("2 5 %1 1").arg(c.channel);
        SCOPED_TRACE((device + " = " + c.value).toStdString());
        FrameStateRig state;
        state.UpdateInputCardSetting(device, c.value, Element(7));
        EXPECT_EQ(state.getInputMapPointerUIC(InputSlot(5), static_cast<unsigned char>(c.channel))->iActiveConnector,
                  c.stored);
        // The record starts with BNC, so a report that leaves it at BNC is the only one without an
        // announcement.
        EXPECT_EQ(state.told.size(), c.stored == CONNECTOR_BNC ? 0U : 1U);
    }
    // A three-part device takes the slot's card type: the same rule.
    FrameStateRig state;
    state.setCardType(InputSlot(5), MODULE_UNIVERSAL_INPUT);
    state.UpdateInputCardSetting("5 2 9", "4", Element(7));
    EXPECT_EQ(state.getInputMapPointerUIC(InputSlot(5), 2)->iActiveConnector, 4);
    state.UpdateInputCardSetting("5 2 9", "3", Element(7));
    EXPECT_EQ(state.getInputMapPointerUIC(InputSlot(5), 2)->iActiveConnector, CONNECTOR_DVI);
}

// The lookups differ in how they choose the card kind: some take it from the slot's current card,
// and getInputMapPointer also accepts it as an argument.
TEST(InputCardCache, connectorLookupsForUnknownPositionsAnswerNull) {
    FrameStateRig state;
    // Slot 5 does have universal records, but with a multiviewer set as its card the lookups must
    // not return them.
    state.setCardType(InputSlot(5), MODULE_MULTIVIEWER);
    EXPECT_EQ(state.getInputConnector(InputSlot(5), 1, CONNECTOR_BNC), nullptr);
    EXPECT_EQ(state.getInputConnectorPointer(InputSlot(5), 1, CONNECTOR_BNC), nullptr);
    EXPECT_EQ(state.getInputConnector(InputSlot(1), 9, CONNECTOR_BNC), nullptr);
    // Slot 8 leads to the DSK inputs, numbered from 1, so input 2 is DSK connector 1. The
    // requested DVI connector makes no difference here.
    EXPECT_EQ(state.getInputConnectorPointer(InputSlot(8), 2, CONNECTOR_DVI), state.getDSKExtConnector(1));
    EXPECT_EQ(state.getInputConnectorPointer(InputSlot(8), 3, CONNECTOR_BNC), nullptr);
    // MODULE_NONE stands for "use the slot's own card", while an explicit kind that does not fit
    // gives null.
    EXPECT_EQ(state.getInputMapPointer(InputSlot(4), 1, MODULE_NONE), state.getInputMapPointerUIC(InputSlot(4), 1));
    EXPECT_EQ(state.getInputMapPointer(InputSlot(4), 1, MODULE_MULTIVIEWER), nullptr);
}

// Supplies a 1920 pixel wide output format. The assertion in SetUp stops a test before its body if
// that format could not be built, since the window sizes expected below depend on it.
class WindowGeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        tag_eSysErrors status{};
        output = VideoFormatContainer("1920x1080p @50", &status);
        ASSERT_EQ(output.FormatGetHorActivePixels(), 1920);
    }
    VideoFormatContainer output;
};

TEST_F(WindowGeometryTest, nativeWindowsTakeExactlyFourFields) {
    CardConnectorInfoNIC connector;
    QStringList five = QString("0,0,720,486,1").split(',');
    // The field count is checked before the wrapper is touched, so a refused window leaves it
    // uninitialised.
    EXPECT_FALSE(SetInputWindow(&connector, five, output, CONNECTOR_BNC));
    EXPECT_FALSE(connector.maskWrapper.isInitialised());
    QStringList four = QString("10,20,720,486").split(',');
    EXPECT_TRUE(SetInputWindow(&connector, four, output, CONNECTOR_BNC));
    EXPECT_TRUE(connector.maskWrapper.isInitialised());
    QStringList wide = QString("0,0,4000,486").split(',');
    // The wrapper took its limit of 1920 pixels from the successful call before, so a requested
    // width of 4000 is stored as 1920.
    SetInputWindow(&connector, wide, output, CONNECTOR_BNC);
    CRectangle window;
    connector.maskWrapper.getWin(&window);
    EXPECT_EQ(window.getHSize(), 1920U) << "cut to the output active size given at initialisation";
}

// A universal window is scaled from the input format to the output format, so the input format has
// to be reported before the window.
TEST_F(WindowGeometryTest, aUniversalWindowWithoutAUsableFormatLeavesTheWrapperButIsTaken) {
    FrameStateRig state;
    // With the output format set, the connector's own missing format is the only reason for the
    // wrapper to stay uninitialised.
    state.m_outputFormat = output;
    MessageCapture messages;
    const QString text = WindowText("0,0,1920,1080", "0,0,1280,720", 1778, 1.778);
    state.UpdateInputConnectorSetting("2 3 1 1", "INC_UIC_Window", text, Element(33));
    CardConnectorInfoUIC* connector = state.getInputConnectorPointerUIC(InputSlot(3), 1, CONNECTOR_BNC);
    EXPECT_FALSE(connector->maskWrapper.isInitialised());
    EXPECT_EQ(state.told.size(), 1U) << "the triple is still passed on";
    EXPECT_FALSE(messages.Contains("UpdateInputConnectorSetting invalid"));

    state.UpdateInputConnectorSetting("2 3 1 1", "INC_Format", reportedFormatText("1280x720p @50"), Element(9));
    // The same window text is sent again because the first one was not kept for later use.
    state.UpdateInputConnectorSetting("2 3 1 1", "INC_UIC_Window", text, Element(33));
    EXPECT_TRUE(connector->maskWrapper.isInitialised());
    EXPECT_EQ(state.told.size(), 3U);
}

// The code field wins when it is not zero, so 1333 is used despite a ratio of 1.778. Otherwise the
// ratio is multiplied by 1000 and rounded: 1.3335 gives 1333.5 and becomes 1334.
TEST_F(WindowGeometryTest, aspectCodeComesFromTheThousandthsOrTheRatio) {
    EXPECT_EQ(WindowTextAspectCode(WindowText("0,0,1,1", "0,0,1,1", 0, 1.778).split(',')), 1778U);
    EXPECT_EQ(WindowTextAspectCode(WindowText("0,0,1,1", "0,0,1,1", 1333, 1.778).split(',')), 1333U);
    EXPECT_EQ(WindowTextAspectCode(WindowText("0,0,1,1", "0,0,1,1", 0, 1.3335).split(',')), 1334U);
}

// Both wrappers receive the same windows, but each must own its crop. With a shared crop, a later
// move of the working window would shift the copy as well.
TEST_F(WindowGeometryTest, theCopyOfAWrapperPairKeepsACropOfItsOwn) {
    CMaskWrapperScaled working(CMaskWrapperScaled::Scaled);
    CMaskWrapperScaled copy(CMaskWrapperScaled::Scaled);
    bool changed = true;
    QStringList first = WindowText("0,0,960,540", "0,0,1920,1080", 1778, 1.778).split(',');
    ASSERT_TRUE(UpdateWindowProperty(first, working, copy, output, output, changed));
    EXPECT_TRUE(changed);
    QStringList second = WindowText("100,100,960,540", "0,0,1920,1080", 1778, 1.778).split(',');
    ASSERT_TRUE(UpdateWindowProperty(second, working, copy, output, output, changed));
    EXPECT_TRUE(changed);
    EXPECT_NE(copy.crop(), working.crop());
    CRectangle copyWindow;
    copy.getOWin(&copyWindow);
    EXPECT_EQ(copyWindow.getHPos(), 100);
    // Moves only the working wrapper; the copy has to stay at the position 100 that came with the
    // second text.
    working.setOWinHPosCenterBased(-300);
    copy.getOWin(&copyWindow);
    EXPECT_EQ(copyWindow.getHPos(), 100) << "a later change of the working window leaves the copy alone";

    // Preset to true, so the false below must have been written by the call. The working window
    // has been moved since, and that does not count as a change.
    changed = true;
    ASSERT_TRUE(UpdateWindowProperty(second, working, copy, output, output, changed));
    EXPECT_FALSE(changed) << "the same windows again are nothing to pass on";
}

// The formats are passed as input first and output second, so here the output format is the empty
// one. Both are named in the messages, and the change flag is cleared even though the update
// fails.
TEST_F(WindowGeometryTest, aPairWithoutFormatsStaysUninitialised) {
    CMaskWrapperScaled working(CMaskWrapperScaled::Scaled);
    CMaskWrapperScaled copy(CMaskWrapperScaled::Scaled);
    VideoFormatContainer empty;
    MessageCapture messages;
    bool changed = true;
    QStringList text = WindowText("0,0,960,540", "0,0,1920,1080", 1778, 1.778).split(',');
    EXPECT_FALSE(UpdateWindowProperty(text, working, copy, output, empty, changed));
    EXPECT_FALSE(changed);
    EXPECT_FALSE(working.isInitialised());
    EXPECT_TRUE(messages.Contains(" Window inputFormat.IsEmpty() false"));
    EXPECT_TRUE(messages.Contains(" Window outputFormat.IsEmpty() true"));
}

// Three windows are set to the full 1920 pixels: BNC and HD15 of native input 5 in slot 2, and the
// first DSK input. After the switch to 1280 pixels only the BNC window is cut down.
TEST_F(WindowGeometryTest, anOutputFormatChangeResizesOnlyTheNativeBNCWindows) {
    FrameStateRig state;
    state.m_outputFormat = output;
    for (const char* device : {"1 2 5 1", "1 2 5 2", "0 8 1 1"})
        state.UpdateInputConnectorSetting(device, "INC_NIC_Window", "0,0,1920,1080", Element(32));
    tag_eSysErrors status{};
    state.m_outputFormat = VideoFormatContainer("1280x720p @50", &status);
    // Assigning the format does not touch existing windows. This call carries the new active size
    // to them and has to follow the assignment.
    state.UpdateNICOutputActive();
    CRectangle bnc;
    CRectangle hd15;
    CRectangle dsk;
    state.getInputMapPointerNIC(InputSlot(2), 5)->connectors[CONNECTOR_BNC].maskWrapper.getWin(&bnc);
    state.getInputMapPointerNIC(InputSlot(2), 5)->connectors[CONNECTOR_HD15].maskWrapper.getWin(&hd15);
    state.getDSKExtConnector(0)->maskWrapper.getWin(&dsk);
    EXPECT_EQ(bnc.getHSize(), 1280U);
    EXPECT_EQ(hd15.getHSize(), 1920U);
    EXPECT_EQ(dsk.getHSize(), 1920U);
}

} // namespace
