/*
 * Sends frame values through the window, one family after another, and checks both results: the
 * record a value lands in and the pages or announcements that follow it. Each test builds its own
 * rig, reports a device, a property and a value, reads the record back through the window's
 * getters and compares the log. take() hands over the entries since the previous call, so a bare
 * take() drops what earlier reports left and the next comparison sees its own reports alone. The
 * order of the entries counts in these comparisons.
 */
#include "FrameValueRig.h"

#include "foundation/Debug.h"
#include "model/VideoFormat.h"
#include "support/MessageCapture.h"
#include "support/ReportedFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Lets a test write the slot as it stands in the device text, 12 for "3 12 2". The cast checks no
// range.
SlotNumber FamilySlot(int n) {
    return static_cast<SlotNumber>(n);
}

// "KY_PVWPGM" carries both flags in one number; anything outside -1 to 2 leaves the record alone.
TEST(KeyValues, programAndPreviewFollowTheBridgesEncoding) {
    const struct {
        const char* value;
        int program;
        // 7, 7 stands for a record left alone. "x" ends like "0", because text that is no number
        // reads as 0.
        int preview;
    } cases[] = {{"2", 1, 0}, {"1", 1, 0}, {"0", 0, 1}, {"-1", 0, 0}, {"3", 7, 7}, {"x", 0, 1}};
    FrameValueRig rig;
    KeyInfo* key = rig.window->getKeyInfoPointer(2U);
    for (const auto& c : cases) {
        // Neither flag takes the value 7, so a 7 found afterwards proves that nothing was written.
        // Set again for each case, or the result of the case before would pass for this one's.
        key->iProgram = 7;
        key->iPreview = 7;
        rig.report("M/E 2, Key 1", "KY_PVWPGM", c.value);
        EXPECT_EQ(key->iProgram, c.program) << c.value;
        EXPECT_EQ(key->iPreview, c.preview) << c.value;
        // The pages are told even for "3", which the record refuses. The parentheses around
        // Log{...} keep the preprocessor from splitting the macro's argument at the comma.
        EXPECT_EQ(rig.take(), (Log{"Keyer Menu", "DVE Menu"})) << c.value;
    }
}

TEST(KeyValues, recordNamesWriteTheKeyOfTheDevice) {
    FrameValueRig rig;
    rig.report("DSK", "KY_PIPMode", "2");
    rig.report("DSK", "KY_DVEMode", "1");
    rig.report("DSK", "KY_PVWPGM_LED", "1");
    // The device "DSK" owns key record 4, the last of the five that the loop below goes through.
    const KeyInfo* dsk = rig.window->getKeyInfoPointer(4U);
    EXPECT_TRUE(dsk->bPIPMode);
    EXPECT_EQ(dsk->iDVEMode, 1);
    EXPECT_TRUE(dsk->bPVWPGMLED);
    // A device that names no key changes nothing, and the pages are still told.
    rig.take();
    rig.report("M/E 3, Key 1", "KY_DVEMode", "5");
    // The DSK record holds 1 from above, so a 5 in one of the five would mean that the value fell
    // into a wrong key.
    for (unsigned int k = 0; k < 5; ++k)
        EXPECT_NE(rig.window->getKeyInfoPointer(k)->iDVEMode, 5);
    EXPECT_EQ(rig.take(), (Log{"Keyer Menu", "DVE Menu"}));
}

TEST(AuxValues, outMapFillsTheElementAndRefusesNumbersOutOfRange) {
    FrameValueRig rig;
    MessageCapture messages;
    rig.report("", "AUX_OutMap", "5|1|12|4|3|Stage");
    // The text counts aux outputs from 1 and the pointer from 0, so aux 5 is element 4. In
    // "5|1|12|4|3|Stage" 12 is the slot, 4 the module type, 3 the index and the last field the
    // name.
    const CtrlAuxOutElement* e = rig.window->getAUXOutputPointer(4);
    EXPECT_EQ(e->GetSlotNumber(), 12);
    EXPECT_EQ(e->GetModuleType(), MODULE_NAC);
    EXPECT_EQ(e->GetIndex(), 3);
    EXPECT_EQ(e->GetName(), "Stage");
    EXPECT_EQ(rig.take(), (Log{"auxOut 5", "Screens Menu", "Aux Menu"}));

    rig.report("", "AUX_OutMap", "5|1|13|4|2");
    EXPECT_EQ(e->GetSlotNumber(), 13);
    EXPECT_EQ(e->GetName(), "Stage") << "five fields keep the name";
    rig.take();

    // A copy, not a second pointer, so that the comparison below notices a change in the element.
    // The refused numbers 31 and 0 log no "auxOut" entry, but the pages are told after each of
    // them.
    const CtrlAuxOutElement before = *e;
    rig.report("", "AUX_OutMap", "31|1|11|4|1|Far");
    rig.report("", "AUX_OutMap", "0|1|11|4|1|Far");
    EXPECT_EQ(*e, before);
    EXPECT_TRUE(messages.Contains("parameter out of range in  slotFrameValueChanged"));
    EXPECT_EQ(rig.take(), (Log{"Screens Menu", "Aux Menu", "Screens Menu", "Aux Menu"}));
}

TEST(AuxValues, inNameTakesTheNumberAtTheStartOfTheDevice) {
    FrameValueRig rig;
    MessageCapture messages;
    // The number 7 is read from the front and the rest ignored; counted from 0 it is element 6.
    rig.report("7 extra", "AUX_InName", "Lobby");
    EXPECT_EQ(rig.window->getAUXOutputPointer(6)->GetName(), "Lobby");
    // A device without a number is passed over without a message, while 0 is a number and out of
    // range. This check has to come before the report for "0", because the capture keeps its
    // messages until Clear().
    rig.report("Aux", "AUX_InName", "Nobody");
    EXPECT_FALSE(messages.Contains("parameter out of range"));
    rig.report("0", "AUX_InName", "Nobody");
    EXPECT_TRUE(messages.Contains("parameter out of range in  slotFrameValueChanged"));
    EXPECT_EQ(rig.take(), (Log{"Screens Menu", "Aux Menu", "Screens Menu", "Aux Menu", "Screens Menu", "Aux Menu"}));

    // The line goes to Qt's debug stream also while the debug switch is off, for both aux numbers out of range.
    messages.Clear();
    DebugInfoSetMode(MSG_DEBUG, false);
    rig.report("31", "AUX_InName", "Nobody");
    rig.report("", "AUX_OutMap", "31|1|11|4|1|Far");
    // The switch is not part of the rig and would stay off for later tests, so it is turned on
    // again here.
    DebugInfoSetMode(MSG_DEBUG, true);
    EXPECT_EQ(messages.Messages(), (std::vector<std::string>(2, "parameter out of range in  slotFrameValueChanged")));
}

TEST(AuxValues, mixerTypesAndCardNamesAnnounceOnlyChanges) {
    FrameValueRig rig;
    // The device reads module type, slot, output. M/E and NAC mixers are looked up from 0, so
    // output 2 is index 1 and output 8 is index 7, but a converter channel keeps its number: "3 11
    // 2" is channel 2.
    rig.report("0 8 2", "AUX_OutMixerType", "3");
    EXPECT_EQ(rig.window->getAUXMEPointer(1)->iMixerType, 3);
    EXPECT_EQ(rig.take(), (Log{"auxDest 0 8 2|AUX_OutMixerType|3", "Screens Menu", "Aux Menu"}));
    // The same type again: the "auxDest" announcement is missing, the two pages are still told.
    rig.report("0 8 2", "AUX_OutMixerType", "3");
    EXPECT_EQ(rig.take(), (Log{"Screens Menu", "Aux Menu"}));
    rig.report("4 12 8", "AUX_OutMixerType", "2");
    EXPECT_EQ(rig.window->getAUXNACPointer(FamilySlot(12), 7)->iMixerType, 2);
    rig.report("3 11 2", "AUX_OutMixerType", "1");
    EXPECT_EQ(rig.window->getUOCMapPointer(FamilySlot(11), 2)->iAuxMixerType, 1);
    rig.take();
    // Too few fields, an output out of range, a module without mixers: nothing stored.
    rig.report("0 8", "AUX_OutMixerType", "4");
    rig.report("0 8 7", "AUX_OutMixerType", "4");
    rig.report("4 12 9", "AUX_OutMixerType", "4");
    rig.report("5 14 1", "AUX_OutMixerType", "4");
    // Cut to eight bits, 257 would become 1 (257 - 256). The range has to be checked on the full
    // number, and channel 1 still holding 0 shows that it was.
    rig.report("3 11 257", "AUX_OutMixerType", "4");
    EXPECT_EQ(rig.window->getUOCMapPointer(FamilySlot(11), 1)->iAuxMixerType, 0) << "257 is not channel 1";
    // rfind with position 0 looks at the start of the entry only, so this asks whether it begins
    // with "auxDest".
    for (const std::string& entry : rig.take())
        EXPECT_EQ(entry.rfind("auxDest", 0), std::string::npos) << entry;

    rig.report("4 12 3", "AUX_OutCardPvwName", "Stage");
    // The last argument chooses between two names: false reads the one just written, true the
    // other, which stays empty.
    EXPECT_EQ(rig.window->getAuxOutputName(MODULE_NAC, FamilySlot(12), 3, false), "Stage");
    EXPECT_EQ(rig.window->getAuxOutputName(MODULE_NAC, FamilySlot(12), 3, true), "");
    rig.report("4 12 3", "AUX_OutCardPvwName", "Stage");
    EXPECT_EQ(rig.take(),
              (Log{"auxDest 4 12 3|AUX_OutCardPvwName|Stage", "Screens Menu", "Aux Menu", "Screens Menu", "Aux Menu"}));
    rig.report("", "AUX_ClearAll", "1");
    EXPECT_EQ(rig.take(), (Log{"auxDest |AUX_ClearAll|1", "Screens Menu", "Aux Menu"}));
}

TEST(WidescreenValues, assignedOutputsChangeOnlyWhenTheListDiffers) {
    FrameValueRig rig;
    rig.report("1", "WS_ASSIGN_OUTPUTS", "1,,3");
    // Empty parts are dropped from the stored list, while the announcement carries the text as it
    // was reported.
    EXPECT_EQ(rig.window->GetScreensAsCommaDelimitedString(1), "1,3");
    EXPECT_EQ(rig.take(), (Log{"wsValue 1|WS_ASSIGN_OUTPUTS|1,,3"}));
    // The comparison is with the stored list "1,3" and not with the last text "1,,3", so this
    // counts as no change.
    rig.report("1", "WS_ASSIGN_OUTPUTS", "1,3");
    EXPECT_EQ(rig.take(), Log{}) << "the same list changes nothing and tells nobody";
    rig.report("1", "WS_ASSIGN_OUTPUTS", "2");
    EXPECT_EQ(rig.window->GetScreensAsCommaDelimitedString(1), "2");

    rig.report("2", "WS_H_GAMMA", "1.5");
    rig.report("2", "WS_SOURCE_V_POS", "-40");
    EXPECT_FLOAT_EQ(rig.window->GetWideScreenInfo(2)->getHGamma(), 1.5f);
    EXPECT_EQ(rig.window->GetWideScreenInfo(2)->getSourceVPos(), -40);
    rig.take();
    rig.report("3", "WS_TYPE", "2");
    EXPECT_EQ(rig.take(), (Log{"wsValue 3|WS_TYPE|2"})) << "no record, still announced";
}

TEST(LearnedColorValues, needThreeNumbersAndAColorOneToSix) {
    FrameValueRig rig;
    rig.report("6", "ColorLearn", "10 20  30");
    // Colours count from 1 in the device and from 0 in the list, so colour 6 is entry 5. The
    // double space does not make an empty number.
    EXPECT_EQ(rig.window->getUserColors()[5], (ColorComponents{10, 20, 30}));
    EXPECT_EQ(rig.take(), (Log{"colorLearn 6"}));
    // Two numbers do not overwrite the first two parts of the colour: the report is refused as a
    // whole, and nothing is announced for it or for colours 7 and 0.
    rig.report("6", "ColorLearn", "1 2");
    rig.report("7", "ColorLearn", "1 2 3");
    rig.report("0", "ColorLearn", "1 2 3");
    EXPECT_EQ(rig.window->getUserColors()[5], (ColorComponents{10, 20, 30}));
    EXPECT_EQ(rig.take(), Log{});
}

TEST(OutputConverterValues, formatReachesTheChannelAndItsPages) {
    FrameValueRig rig;
    const std::string format = reportedFormatText("1280x720p @50").toStdString();
    // These four are told after each "UOC_Format" report. "Out Setup" comes before them only if
    // the device has three fields and the format parses; the slot need not have a channel record.
    const Log finalPages = {"System Menu > Out Setup > SOC Setup", "System Menu > Widescreen Setup",
                            "System Menu > Widescreen Setup > Setup", "System Menu > Output Test Patterns"};
    Log withOutSetup = finalPages;
    withOutSetup.insert(withOutSetup.begin(), "System Menu > Out Setup");

    rig.report("3 12 2", "UOC_Format", format.c_str());
    EXPECT_STREQ(rig.window->getUOCMapPointer(FamilySlot(12), 2)->format.FormatGetName(), "1280x720p @50");
    EXPECT_EQ(rig.take(), withOutSetup);
    rig.report("3 12", "UOC_Format", format.c_str());
    EXPECT_EQ(rig.take(), finalPages) << "a device of two fields";
    rig.report("3 14 1", "UOC_Format", format.c_str());
    EXPECT_EQ(rig.take(), withOutSetup) << "a slot without a channel record";
    rig.report("3 12 1", "UOC_Format", "1280x720p,1,2");
    EXPECT_EQ(rig.take(), finalPages) << "a format that does not parse";

    // Colour corrections belong to the channel record, which tells its own pages.
    rig.report("3 12 1", "OCC_Hue", "5");
    EXPECT_EQ(rig.window->getUOCMapPointer(FamilySlot(12), 1)->colorCorrection.hue, 5);
    rig.take();
    // Another converter value tells two of the pages, not the whole list that a format does.
    rig.report("3 12 1", "UOC_Sharpness", "5");
    EXPECT_EQ(rig.take(), (Log{"System Menu > Out Setup > SOC Setup", "System Menu > Widescreen Setup > Setup"}));
}

TEST(InputValues, errorReportingListsFillTheConnectorsInCardOrder) {
    FrameValueRig rig;
    auto nicReporting = [&](int slot, int input) {
        return rig.window->getInputMapPointerNIC(FamilySlot(slot), static_cast<unsigned char>(input))
            ->GetCardConnectorInfo(CONNECTOR_BNC)
            ->iErrorReporting;
    };
    QStringList items;
    // Item 9 alone differs, to show where it lands. With eight inputs to a card and slots starting
    // at 1, 9 = 8 + 1 is slot 2, input 2, and the last item, 31, is slot 4, input 8.
    for (int k = 0; k < 31; ++k)
        items << QString::number(k == 9 ? 7 : 5);
    rig.report("NIC_ERR_RPT", "QueryErrReporting", items.join(',').toLatin1().constData());
    // 1 is what the connector held before. A list that is one item short is refused whole, not
    // filled in as far as it goes.
    EXPECT_EQ(nicReporting(2, 2), 1) << "31 items change nothing";
    items << "5";
    rig.report("NIC_ERR_RPT", "QueryErrReporting", items.join(',').toLatin1().constData());
    EXPECT_EQ(nicReporting(2, 2), 7);
    EXPECT_EQ(nicReporting(2, 1), 5);
    EXPECT_EQ(nicReporting(4, 8), 5);

    QStringList universal;
    // Items 6, 7 and 8 get 16, 17 and 18, different numbers so that swapped connectors would show.
    // They belong to the BNC, HD15 and DVI connectors of slot 4, input 1.
    for (int k = 0; k < 30; ++k)
        universal << QString::number(k >= 6 && k <= 8 ? 10 + k : 0);
    rig.report("UIC_ERR_RPT", "QueryErrReporting", universal.join(',').toLatin1().constData());
    CardInputInfoUIC* input = rig.window->getInputMapPointerUIC(FamilySlot(4), 1);
    EXPECT_EQ(input->GetCardConnectorInfo(CONNECTOR_BNC)->iErrorReporting, 16);
    EXPECT_EQ(input->GetCardConnectorInfo(CONNECTOR_HD15)->iErrorReporting, 17);
    EXPECT_EQ(input->GetCardConnectorInfo(CONNECTOR_DVI)->iErrorReporting, 18);
    EXPECT_EQ(rig.take(), Log{});
}

// Each input name selects its element; the cache's announcement carries the element number.
TEST(InputValues, cardNamesSelectTheirElements) {
    const struct {
        const char* property;
        const char* value;
        Log expected;
    } cases[] = {
        {"Name", "CAM 1", {"inputSlot 2 3 1"}},
        {"ING_FreezeMode", "1", {"inputSlot 2 3 2"}},
        {"ING_FreezeType", "1", {"inputSlot 2 3 3"}},
        {"ING_ActiveConn", "3", {"inputSlot 2 3 7"}},
        {"ING_FrameSyncMode", "1", {"inputSlot 2 3 16"}},
        {"ING_HwFrameSyncMode", "1", {"inputSlot 2 3 17"}},
        {"ING_Unknown", "1", {}},
    };
    FrameValueRig rig;
    for (const auto& c : cases) {
        // The second and third numbers of the device are slot and input, which come back as "2 3"
        // in the announcement, followed by the element's number. An unknown name announces
        // nothing.
        rig.report("1 2 3 1", c.property, c.value);
        EXPECT_EQ(rig.take(), c.expected) << c.property;
    }
}

TEST(InputValues, connectorNamesWriteTheirConnectorFields) {
    FrameValueRig rig;
    // The slot becomes a native input card before the values arrive, since the record read back
    // below is that card's.
    rig.window->setCardType(FamilySlot(1), MODULE_NATIVE_INPUT);
    // Slot 1, input 4 and, as the last number, the BNC connector.
    const char* device = "1 1 4 1";
    rig.report(device, "INC_Sharpness", "9");
    rig.report(device, "INC_ErrorReporting", "0");
    rig.report(device, "INC_MotionThreshold", "12");
    rig.report(device, "INV_Hue", "33");
    rig.report(device, "INC_Unknown", "1");
    const CardConnectorInfo* c = rig.window->getInputConnectorPointerNIC(FamilySlot(1), 4, CONNECTOR_BNC);
    EXPECT_EQ(c->sharpness, 9);
    EXPECT_EQ(c->iErrorReporting, 0);
    EXPECT_EQ(c->iMotionThreshold, 12);
    EXPECT_EQ(c->colorInfo.hue, 33);
    // The record announces each element it took; an unlisted name never reaches it.
    EXPECT_EQ(rig.take(), (Log{"frameValue 1 1 4 1|INC_Sharpness|9", "frameValue 1 1 4 1|INC_ErrorReporting|0",
                               "frameValue 1 1 4 1|INC_MotionThreshold|12", "frameValue 1 1 4 1|INV_Hue|33"}));
}

TEST(DVEValues, handledChannelValuesAnnounceOrTellTheDVEPage) {
    FrameValueRig rig;
    rig.report("", "DVEL_LinkInfo", "5");
    EXPECT_EQ(rig.window->GetLinkInfo(), 5U);
    // Turned straight into an unsigned number, -3 would set every bit of the mask but one.
    rig.report("", "DVEL_LinkInfo", "-3");
    EXPECT_EQ(rig.window->GetLinkInfo(), 0U) << "a negative mask reads as 0";
    EXPECT_EQ(rig.take(), (Log{"DVE Menu", "DVE Menu"}));

    // This value is announced and no page is told; the sharpness below does the opposite.
    rig.report("6 9 1", "DVE_Other", "1");
    EXPECT_EQ(rig.take(), (Log{"frameValue 6 9 1|DVE_Other|1"}));
    rig.report("6 9 1", "DVEKF_AdvSharpness", "5");
    EXPECT_EQ(rig.take(), (Log{"DVE Menu"}));
    // One take() covers both reports: a name that is not handled for slot 9, and slot 11, where
    // the name that slot 9 announced above has no effect.
    rig.report("6 9 1", "DVEM_LastMem", "7");
    rig.report("6 11 1", "DVE_Other", "1");
    EXPECT_EQ(rig.take(), Log{}) << "unhandled values end silently";
}

// Hostile key-frame values as the observer passes them on (the opacity as two-decimal text, the widths and the
// shadow's opacity as numbers): a value past the operator's range is stored as reported; one whose hundredths do not
// fit an int, or that is no number, changes nothing.
TEST(DVEValues, hostileKeyFrameFractionsReachTheCacheAsReportedOrRefused) {
    FrameValueRig rig;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    DVEKeyFrameInfo* frame = rig.window->getDVEKeyFramePointer(static_cast<SlotNumber>(9), 1, 1);
    ASSERT_NE(frame, nullptr);
    // Calls the window directly, because the rig's report() is given text and these cases also
    // need numbers inside the QVariant.
    const auto report = [&](const char* property, const QVariant& value) {
        rig.window->FrameValueChanged(QStringLiteral("6 9 1 1"), QString::fromLatin1(property), value);
    };
    report("DVEKF_Opacity", QStringLiteral("100000000000.00"));
    // 30000000.00 is 3000000000 hundredths, more than the 2147483647 an int can hold. The opacity
    // keeps the 100 it had before.
    report("DVEKF_Opacity", QStringLiteral("30000000.00"));
    report("DVEKF_Opacity", QStringLiteral("nan"));
    EXPECT_FLOAT_EQ(frame->fOpacity, 100);
    report("DVEB_BorderWidth", QVariant(1e11));
    EXPECT_FLOAT_EQ(frame->fBorderWidth, 0);
    // 409600 hundredths fit, so the width is stored. The NaN after it must leave 4096 in place and
    // not reset it to 0.
    report("DVEB_BorderWidth", QVariant(4096.0));
    EXPECT_FLOAT_EQ(frame->fBorderWidth, 4096);
    report("DVEB_BorderWidth", QVariant(nan));
    EXPECT_FLOAT_EQ(frame->fBorderWidth, 4096);
    // The lower end works the same way: -3000000000 hundredths are below the int range and
    // refused, while -5.0 is -500 hundredths and stored, although negative.
    report("DVEB_ShadowOpacity", QVariant(-3e7));
    EXPECT_FLOAT_EQ(frame->fShadowOpacity, 100);
    report("DVEB_ShadowOpacity", QVariant(-5.0));
    EXPECT_FLOAT_EQ(frame->fShadowOpacity, -5);
    report("DVEB_ShadowOpacity", QVariant(nan));
    EXPECT_FLOAT_EQ(frame->fShadowOpacity, -5);
}

TEST(OutputSettingValues, numbersAnnounceOnlyChanges) {
    FrameValueRig rig;
    rig.report("", "OS_VLock", "1");
    EXPECT_EQ(rig.window->getOutputInfo()->iVLock, 1);
    rig.report("", "OS_VLock", "1");
    rig.report("", "OS_VidReferenceType", "1");
    // Three reports, one entry: the first changed the lock, the repeat and the reference type
    // announce nothing.
    EXPECT_EQ(rig.take(), (Log{"outSetting"}));
    rig.report("", "OS_SDIHOffset", "-4");
    EXPECT_EQ(rig.window->getOutputInfo()->iSDIHOffset, -4);
    rig.take();

    rig.report("", "OS_OutSyncLock", "1");
    rig.report("", "OS_OutSyncLock", "1");
    EXPECT_EQ(rig.take(), (Log{"outSetting"}));
    // The number is compared before it becomes a flag. 5 differs from the held 1 and is announced,
    // yet 1 is stored again, which is why the 2 further down is announced as well.
    rig.report("", "OS_OutSyncLock", "5");
    EXPECT_EQ(rig.take(), (Log{"outSetting"})) << "compared as a number with the flag's 1";
    EXPECT_EQ(rig.window->getOutputInfo()->iOutSyncLock, 1) << "held as a flag";
    rig.report("", "OS_OutSyncLock", "1");
    EXPECT_EQ(rig.take(), Log{}) << "the flag already held 1";
    rig.report("", "OS_OutSyncLock", "2");
    EXPECT_EQ(rig.take(), (Log{"outSetting"}));
    rig.report("", "OS_OutSyncLock", "0");
    EXPECT_EQ(rig.take(), (Log{"outSetting"}));
}

TEST(OutputSettingValues, aNewFormatIsAnnouncedBeforeTheSettingsChange) {
    FrameValueRig rig;
    const std::string format = reportedFormatText("1280x720p @50").toStdString();
    rig.report("", "OS_Format", format.c_str());
    EXPECT_EQ(rig.window->getNativeFormatName(), "1280x720p @50");
    // A format that parses is told to two pages and announced before the general "outSetting". One
    // that does not parse leaves the name alone and logs "outSetting" only.
    EXPECT_EQ(rig.take(), (Log{"System Menu > Multiviewer > Output Setup", "System Menu > Output Test Patterns",
                               "frameValue |OS_Format|" + format, "outSetting"}));
    rig.report("", "OS_Format", "broken,1");
    EXPECT_EQ(rig.window->getNativeFormatName(), "1280x720p @50");
    EXPECT_EQ(rig.take(), (Log{"outSetting"}));
}

TEST(ReferenceValues, everyNameAnnouncesAndListedNamesAreStored) {
    FrameValueRig rig;
    const struct {
        const char* property;
        // A pointer to member, so that the loop can read the field belonging to each name from the
        // one record.
        int VidRefInfo::*field;
    } cases[] = {
        {"RT_VRef", &VidRefInfo::iRefType},
        {"RT_VFormat", &VidRefInfo::iRefFormat},
        {"RT_VSync", &VidRefInfo::iRefSync},
        {"RT_OutRefHOffset", &VidRefInfo::iOutRefHOffset},
        {"RT_OutRefVOffset", &VidRefInfo::iOutRefVOffset},
    };
    // Goes up by one per name, 3 to 7, so that a value written to a neighbouring field would not
    // match.
    int value = 3;
    for (const auto& c : cases) {
        rig.report("", c.property, std::to_string(value).c_str());
        EXPECT_EQ(rig.window->getVidRefInfo()->*c.field, value) << c.property;
        EXPECT_EQ(rig.take(), (Log{"vidRef"})) << c.property;
        ++value;
    }
    // No field is listed for this name, and it is announced all the same.
    rig.report("", "RT_Other", "99");
    EXPECT_EQ(rig.take(), (Log{"vidRef"}));
}

// The cache's own announcements leave the window as its signals.
TEST(CacheSignals, bucketAndBusRowChangesBecomeWindowSignals) {
    FrameValueRig rig;
    std::vector<int> buckets;
    std::vector<std::string> rows;
    // A connection to a bare lambda calls it at the moment of the signal, so the lists are filled
    // when report() returns and no events need processing.
    QObject::connect(rig.window.get(), &TouchScreenWindow::signalColorBucketChanged,
                     [&](unsigned char bucket) { buckets.push_back(bucket); });
    // Qt hands over a signal's arguments in order from the first, so the lambda has to accept the
    // unused ones to reach the label.
    QObject::connect(rig.window.get(), &TouchScreenWindow::onBusInputKeyFillMappingChanged,
                     [&](int row, int, SrcType, XPTInput xpt, eTestPattern, unsigned int, unsigned int, unsigned int,
                         ModuleType, QString label) {
                         rows.push_back(std::to_string(row) + " " + std::to_string(xpt) + " " + label.toStdString());
                     });
    rig.report("3", "ColorBucket", "1 2 3");
    rig.report("1", "BusLinearKeyCut", "4|1|0|1|12|0|0|0|0|1|VT");
    EXPECT_EQ(buckets, std::vector<int>{3});
    // From "4|1|0|1|12|0|0|0|0|1|VT" the first field is the row, the fifth the input and the last
    // the label.
    EXPECT_EQ(rows, std::vector<std::string>{"4 12 VT"});
}

} // namespace
