// The DVE link manager on the page rig's window (its cache and recording controller): the walk over linked
// channels, the window batch a change sends, the link-ratio arithmetic, the window message, and the border, shadow
// and colour operations with their fan-out to linked channels.
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CMaskWrapperScaled.h"
#include "gui/controls/CRectangle.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/controls/DVEKeyFrameInfo.h"
#include "gui/controls/DVEShadowGeometry.h"
#include "gui/menus/dve/LinkManager.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/PageRig.h"
#include "support/ReportedFormat.h"
#include "support/SentTriple.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Casts without a range check, so tests can also pass slots that have no DVE channel, such as 7, 8
// or 11.
SlotNumber dveMgrSlot(int n) {
    return static_cast<SlotNumber>(n);
}

// A window message for a full-raster input shown in the given output window, no mask, 16:9.
QString dveMgrWindowText(int hpos, int vpos, int hsize, int vsize) {
    // Builds 18 comma-separated fields: the output window, the 1920 x 1080 input, the output
    // window once more, four zeros for the mask, and the aspect as 1778 and 1.778. The tests on
    // sent messages count on the same 18 fields.
    return QString::asprintf("%d,%d,%d,%d,0,0,1920,1080,%d,%d,%d,%d,0,0,0,0,1778,1.778", hpos, vpos, hsize, vsize, hpos,
                             vpos, hsize, vsize);
}

// Both DVE cards running (a stopped card's channels take no part in a link), the window on a 1080 raster, the four
// channels' windows reported, a link mask, the ratios at identity.
class DVEMgrRig {
public:
    // Card 0 serves slot 9 and card 1 slot 10. The manager is a single shared instance, so ratios
    // left by an earlier test would leak into this one without the reset. The last step empties
    // the record, so tests see only their own sends.
    explicit DVEMgrRig(unsigned int mask = 0) {
        for (int card = 0; card < 2; ++card)
            rig.window().cardStateRecord(MODULE_DVE, card)->iCardState = 2;
        rig.report(QString(), QStringLiteral("OS_Format"), reportedFormatText("1920x1080i @59.94"));
        // Slot, channel and key frame are the last three numbers. Only key frame 1 is reported, so
        // key frame 2 has no window, which the window message test relies on. The list order gives
        // the windows' offsets: (9,1) at 0,0, (9,2) at 100,50, (10,1) at 200,100 and (10,2) at
        // 300,150.
        const char* const devices[] = {"6 9 1 1", "6 9 2 1", "6 10 1 1", "6 10 2 1"};
        for (int i = 0; i < 4; ++i)
            rig.report(QString::fromLatin1(devices[i]), QStringLiteral("DVEW_Window"),
                       dveMgrWindowText(100 * i, 50 * i, 960, 540));
        link(mask);
        manager().ResetLinkRatios();
        rig.takeSent();
    }

    // Goes in as a report from the frame, so it changes the cached mask without adding a send to
    // the record.
    void link(unsigned int mask) { rig.report(QString(), QStringLiteral("DVEL_LinkInfo"), QString::number(mask)); }
    static LinkManager& manager() { return *LinkManager::Instance(); }
    // The pointer is dereferenced without a check, so call this only for a slot and channel that
    // have a record: slots 9 and 10, channels 1 and 2.
    static CardDVEChannelInfo& channel(int slot, int number) {
        return *GetDUZData()->getDVEMapPointer(dveMgrSlot(slot), static_cast<unsigned char>(number));
    }
    // Key frames are numbered from 1 and stored from 0, so frameNumber must be at least 1.
    static DVEKeyFrameInfo& keyFrame(int slot, int number, int frameNumber = 1) {
        return channel(slot, number).keyFrames[frameNumber - 1];
    }
    static CRectangle centred(int slot, int number, int frameNumber = 1) {
        CRectangle r;
        keyFrame(slot, number, frameNumber).window.getOWinCenterBased(&r);
        return r;
    }
    // Writes key frame 1 straight into the data, with no message sent and no linked channel moved.
    // The sizes go in before the positions, because the distance between a window's centre and its
    // edge depends on its size.
    static void place(int slot, int number, const CRectangle& centre) {
        CMaskWrapperScaled& w = keyFrame(slot, number).window;
        w.setOWinHSizeCenterBased(centre.hsize, false);
        w.setOWinVSizeCenterBased(centre.vsize, false);
        w.setOWinHPosCenterBased(centre.hpos);
        w.setOWinVPosCenterBased(centre.vpos);
    }
    PageRig rig;
};

// For each mask the walk is asked for both neighbours and for the channel's place among the linked
// ones. Mask 11 is 1 + 2 + 8, so from (9,2) the next is (10,2), passing over (10,1), the previous
// is (9,1), and the index is 1 because one linked channel comes before it.
TEST(DVELinkManager, walksTheLinkedChannelsInLinkOrder) {
    // mask bits: (9,1) 1, (9,2) 2, (10,1) 4, (10,2) 8
    const struct {
        // Mask 6 links (9,2) and (10,1): from (10,1) nothing follows, (9,2) precedes and the index
        // is 1. Neither end wraps around, as mask 15 shows at (10,2) and (9,1).
        unsigned int mask;
        int slot;
        int channel;
        int next;     // slot * 10 + channel, 0 for the end of the chain
        int previous; // the same
        int index;
    } cases[] = {
        {11, 92, 0, 102, 91, 1}, {8, 92, 0, 102, 0, 0}, // (9,2) not linked: the walk still finds (10,2); its index is 0
        {15, 102, 0, 0, 101, 3}, {15, 91, 0, 92, 0, 0}, {6, 101, 0, 0, 92, 1}, {0, 91, 0, 0, 0, 0},
    };
    DVEMgrRig t;
    for (const auto& c : cases) {
        t.link(c.mask);
        // Undoes the slot * 10 + channel packing: 102 gives slot 10, channel 2. It works because a
        // channel number is a single digit.
        const SlotNumber slot = dveMgrSlot(c.slot / 10);
        const auto channel = static_cast<unsigned char>(c.slot % 10);
        SlotNumber outSlot = dveMgrSlot(0);
        unsigned char outChannel = 0;
        // A return of 0 means a neighbour was found. The out values are read only then, since a
        // failed call may leave those of an earlier one in place.
        const int next = t.manager().GetNextLinkedChannelAndSlot(slot, channel, &outSlot, &outChannel) == 0
                             ? outSlot * 10 + outChannel
                             : 0;
        const int previous = t.manager().GetPreviousLinkedChannelAndSlot(slot, channel, &outSlot, &outChannel) == 0
                                 ? outSlot * 10 + outChannel
                                 : 0;
        EXPECT_EQ(next, c.next) << c.mask << " " << c.slot;
        EXPECT_EQ(previous, c.previous) << c.mask << " " << c.slot;
        EXPECT_EQ(t.manager().GetLinkRatioIndex(slot, channel), c.index) << c.mask << " " << c.slot;
    }
    // Sevens mark the out parameters, so a write on the failing path would show. Slots 11 and 8
    // lie on either side of the DVE slots, and both directions must refuse them with -9999.
    SlotNumber untouched = dveMgrSlot(7);
    unsigned char untouchedChannel = 7;
    EXPECT_EQ(t.manager().GetNextLinkedChannelAndSlot(dveMgrSlot(11), 1, &untouched, &untouchedChannel), -9999);
    EXPECT_EQ(t.manager().GetPreviousLinkedChannelAndSlot(dveMgrSlot(8), 2, &untouched, &untouchedChannel), -9999);
    EXPECT_EQ(untouched, 7);
    EXPECT_EQ(untouchedChannel, 7);
}

// The changed channel goes first, then the linked ones after it in link order, then those before
// it, going backward. From (10,1) with mask 15 that is (10,2), (9,2), (9,1). With mask 13 (1 + 4 +
// 8) the changed (9,2) is not linked itself, so it goes out alone.
TEST(DVELinkManager, aWindowChangeSendsItsLinkedChannelsInOneBatch) {
    const struct {
        const char* what;
        unsigned int mask;
        int slot;
        int channel;
        std::vector<std::string> devices;
    } cases[] = {
        {"nothing linked", 0, 9, 2, {"6 9 2 1"}},
        {"the changed channel not linked", 13, 9, 2, {"6 9 2 1"}},
        {"forward, then backward", 11, 9, 2, {"6 9 2 1", "6 10 2 1", "6 9 1 1"}},
        {"all four from (10,1)", 15, 10, 1, {"6 10 1 1", "6 10 2 1", "6 9 2 1", "6 9 1 1"}},
    };
    for (const auto& c : cases) {
        DVEMgrRig t(c.mask);
        EXPECT_EQ(t.manager().UpdateLinkedOWINs(dveMgrSlot(c.slot), static_cast<unsigned char>(c.channel), 1), 0);
        const std::vector<SentTriple> sends = t.rig.takeSent();
        // The two extra sends are the COMM "1" and COMM "0" around the batch. It is an ASSERT
        // because the lines below index into the list.
        ASSERT_EQ(sends.size(), c.devices.size() + 2) << c.what;
        EXPECT_EQ(sends.front(), sent("", "COMM", "1")) << c.what;
        EXPECT_EQ(sends.back(), sent("", "COMM", "0")) << c.what;
        for (size_t i = 0; i < c.devices.size(); ++i) {
            EXPECT_EQ(sends[i + 1].device.toStdString(), c.devices[i]) << c.what;
            EXPECT_EQ(sends[i + 1].property, "DVEW_Window") << c.what;
            EXPECT_EQ(sends[i + 1].value.toString().split(',').size(), 18) << c.what;
        }
    }
}

// Ratios are taken between neighbours in link order: size over size, and the distance of the
// centres over the size of the earlier window. Going forward a window is scaled by the ratio,
// going backward it is divided by it.
TEST(DVELinkManager, linkedWindowsKeepTheirRelationToTheChangedOne) {
    DVEMgrRig t(1 | 2 | 8);
    DVEMgrRig::place(9, 1, CRectangle(-400, 100, 800, 400));
    DVEMgrRig::place(9, 2, CRectangle(0, 0, 400, 200));
    DVEMgrRig::place(10, 2, CRectangle(200, -100, 200, 100));
    ASSERT_EQ(DVEMgrRig::centred(9, 2), CRectangle(0, 0, 400, 200));
    // From (9,1) to (9,2) the sizes give 400 / 800 = 0.5 and 200 / 400 = 0.5, and the positions (0
    // + 400) / 800 = 0.5 and (0 - 100) / 400 = -0.25. The ratios must be taken before (9,2) is
    // moved, as they hold the relation that the update restores.
    EXPECT_EQ(t.manager().CalcLinkRatios(), 0);
    const tag_sLinkRatios& first = t.manager().linkRatios(0); // (9,1) to (9,2)
    EXPECT_FLOAT_EQ(first.fHSizeRatio, 0.5f);
    EXPECT_FLOAT_EQ(first.fVSizeRatio, 0.5f);
    EXPECT_FLOAT_EQ(first.fHPosRatio, 0.5f);
    EXPECT_FLOAT_EQ(first.fVPosRatio, -0.25f);
    // Entry i belongs to the i-th linked channel and the next linked one, so entry 1 spans (9,2)
    // to (10,2), although (10,1) lies between them. Its vertical position is -100 / 200 = -0.5.
    const tag_sLinkRatios& second = t.manager().linkRatios(1); // (9,2) to (10,2)
    EXPECT_FLOAT_EQ(second.fHSizeRatio, 0.5f);
    EXPECT_FLOAT_EQ(second.fHPosRatio, 0.5f);
    EXPECT_FLOAT_EQ(second.fVPosRatio, -0.5f);

    // (9,2) grows to twice its size and moves: the others scale and move around it.
    DVEMgrRig::place(9, 2, CRectangle(100, 40, 800, 400));
    t.manager().UpdateLinkedOWINs(dveMgrSlot(9), 2, 1);
    // Offsets are rounded by adding a half and truncating: -199.5 becomes -199.
    EXPECT_EQ(DVEMgrRig::centred(10, 2), CRectangle(100 + 400, 40 - 199, 400, 200));
    // Backward, the size is 800 / 0.5 = 1600 by 400 / 0.5 = 800. The position then uses the new
    // size: 100 - 0.5 * 1600 = -700 and 40 + 0.25 * 800 = 240.
    EXPECT_EQ(DVEMgrRig::centred(9, 1), CRectangle(100 - 800, 40 + 200, 1600, 800));
    const std::vector<SentTriple> sends = t.rig.takeSent();
    ASSERT_EQ(sends.size(), 5u);
    // Index 2 is (10,2): the opening COMM is 0, the changed (9,2) is 1, and the forward neighbour
    // follows.
    QStringList tenTwo = sends[2].value.toString().split(',');
    CRectangle plain;
    DVEMgrRig::keyFrame(10, 2).window.getOWin(&plain);
    EXPECT_EQ(tenTwo.mid(0, 4), (QStringList{QString::number(plain.hpos), QString::number(plain.vpos),
                                             QString::number(plain.hsize), QString::number(plain.vsize)}))
        << "the message carries the plain window, not the centre-based one";
}

// Channels 2, 3 and 4 linked, channel 3 half channel 2's width and channel 4 twice channel 3's. Slot 9's card stops
// (channel 2 leaves the link) and channel 3's window grows: channel 4 keeps its own ratio to channel 3, not channel
// 2's, whose place among the linked channels channel 3 now has.
TEST(DVELinkManager, aLinkedChannelKeepsItsOwnRatioWhenACardStops) {
    // The sizes make the two ratios differ clearly: 482 / 964 = 0.5 from (9,2) to (10,1), and 964
    // / 482 = 2 from (10,1) to (10,2).
    DVEMgrRig t(2 | 4 | 8);
    DVEMgrRig::place(9, 2, CRectangle(0, 0, 964, 542));
    DVEMgrRig::place(10, 1, CRectangle(0, 0, 482, 271));
    DVEMgrRig::place(10, 2, CRectangle(0, 0, 964, 542));
    t.manager().CalcLinkRatios();
    // Stops slot 9's card after the ratios were taken. The mask still names (9,2), but the channel
    // no longer counts, so (10,1) moves from index 1 to index 0 among the linked channels.
    t.rig.window().cardStateRecord(MODULE_DVE, 0)->iCardState = 3;
    DVEMgrRig::place(10, 1, CRectangle(0, 0, 490, 276));
    t.manager().UpdateLinkedOWINs(dveMgrSlot(10), 1, 1);
    // 490 * 2 = 980 and 276 * 2 = 552. Looking the ratio up by the new index 0 would apply 0.5 and
    // give a width of 245 instead.
    EXPECT_EQ(DVEMgrRig::centred(10, 2).hsize, 980u);
    EXPECT_EQ(DVEMgrRig::centred(10, 2).vsize, 552u);
    EXPECT_EQ(DVEMgrRig::centred(9, 2).hsize, 964u) << "a channel of the stopped card moves no more";
    t.rig.takeSent();
}

TEST(DVELinkManager, aSlaveWithoutSizeLeavesTheMasterAlone) {
    DVEMgrRig t(1 | 2);
    DVEMgrRig::place(9, 1, CRectangle(0, 0, 800, 400));
    // The ratios as taken while (9,2) had no window: zero sizes.
    tag_sLinkRatios zero{0.0f, 0.0f, 0.0f, 0.0f};
    // The master's size is the slave's divided by the ratio, so a zero ratio has no result. The
    // call must fail before it writes anything, which the unchanged 800 x 400 window confirms.
    EXPECT_EQ(t.manager().UpdateMasterWinProp(dveMgrSlot(9), 1, 1, dveMgrSlot(9), 2, 1, zero), -9999);
    EXPECT_EQ(DVEMgrRig::centred(9, 1), CRectangle(0, 0, 800, 400));
    // A missing key frame: nothing changes either way.
    EXPECT_EQ(t.manager().UpdateSlaveWinProp(dveMgrSlot(9), 1, 3, dveMgrSlot(9), 2, 1, tag_sLinkRatios{}), -9999);
    // The twos show whether a failed calculation writes to its output. Slot 11 has no channel
    // record, so there is no second window to compare with.
    tag_sLinkRatios untouched{2.0f, 2.0f, 2.0f, 2.0f};
    EXPECT_EQ(t.manager().CalcLinkRatio(dveMgrSlot(9), 1, dveMgrSlot(11), 1, &untouched), -9999);
    EXPECT_FLOAT_EQ(untouched.fHSizeRatio, 2.0f);
}

// A null window, an empty device, an empty property and a window without reported data are each
// refused with -9998, and none of them may leave a partial message behind.
TEST(DVELinkManager, windowMessageNeedsAWindowADeviceAndAProperty) {
    DVEMgrRig t;
    CMaskWrapperScaled& window = DVEMgrRig::keyFrame(9, 1).window;
    EXPECT_EQ(LinkManager::SendWindowPropertyMessage(nullptr, "6 9 1 1", "DVEW_Window"), -9998);
    EXPECT_EQ(LinkManager::SendWindowPropertyMessage(&window, QString(), "DVEW_Window"), -9998);
    EXPECT_EQ(LinkManager::SendWindowPropertyMessage(&window, "6 9 1 1", QString()), -9998);
    EXPECT_EQ(LinkManager::SendWindowPropertyMessage(&DVEMgrRig::keyFrame(9, 1, 2).window, "6 9 1 2", "DVEW_Window"),
              -9998)
        << "a window the frame never reported";
    EXPECT_TRUE(t.rig.takeSent().empty());

    EXPECT_EQ(LinkManager::SendWindowPropertyMessage(&window, "6 9 1 1", "DVEW_Window"), 0);
    const std::vector<SentTriple> first = t.rig.takeSent();
    ASSERT_EQ(first.size(), 1u);
    // Channel (9,1) is the first in the rig's list, so its window starts at 0,0. The text matches
    // what dveMgrWindowText() reported for it, so a window survives the way in and out unchanged.
    EXPECT_EQ(first[0].value.toString(), "0,0,960,540,0,0,1920,1080,0,0,960,540,0,0,0,0,1778,1.778");
    window.setOWinAspectRatioCustomFlag(true);
    LinkManager::SendWindowPropertyMessage(&window, "6 9 1 1", "DVEW_Window");
    // Fields 16 and 17 are the last two of the 18. The flag turns 1778 into 0 and leaves 1.778
    // alone.
    const QStringList custom = t.rig.takeSent().at(0).value.toString().split(',');
    EXPECT_EQ(custom.mid(16), (QStringList{"0", "1.778"})) << "custom: no aspect code, the ratio still carried";
}

TEST(DVEShadowGeometry, convertsLumaFormsAndSizes) {
    // The pairs follow percent * 601.59, rounded: 50 gives 30079.5 and so 30080, and 1 gives 602.
    // Zero is the exception with 4096. On the plain scale that would fall between 6 and 7 percent,
    // so the way back has to recognise it as 0.
    const std::pair<unsigned int, uint16_t> lumas[] = {{0, 4096}, {100, 60159}, {50, 30080}, {1, 602}};
    for (const auto& [percent, y] : lumas) {
        EXPECT_EQ(CalcShadowY(percent), y) << percent;
        EXPECT_EQ(CalcShadowLuma(y), percent) << y;
    }
    CRectangle window(0, 0, 120, 100);
    // The position moves by half of what the size exceeds 100: 0 - (120 - 100) / 2 = -10. The
    // conversion for the GUI undoes this, so the pair has to stay inverse.
    ConvertShadowForFrame(&window);
    EXPECT_EQ(window, CRectangle(-10, 0, 120, 100));
    ConvertShadowForGUI(&window);
    EXPECT_EQ(window, CRectangle(0, 0, 120, 100));
    CRectangle tall(3, 7, 100, 150);
    // The vertical axis also changes its sign: -(7 + (150 - 100) / 2) = -32. The width is exactly
    // 100, so the horizontal position stays at 3.
    ConvertShadowForGUI(&tall);
    EXPECT_EQ(tall, CRectangle(3, -32, 100, 150));

    // The width is the height times the aspect, held to 100..200. If it had to be held, the height
    // is worked out again from it. For 2.0 and 150 that is 300, held to 200, and 200 / 2.0 = 100;
    // for 0.4 and 100 it is 40, raised to 100, and 100 / 0.4 = 250.
    const struct {
        float aspect;
        unsigned int vsize;
        CRectangle expected;
    } fits[] = {
        {2.0f, 150, CRectangle(0, 0, 200, 100)},
        {0.4f, 100, CRectangle(0, 0, 100, 250)}, // the recomputed height may leave the range
        {1.5f, 120, CRectangle(0, 0, 180, 120)},
        {5.0f, 100, CRectangle(0, 0, 200, 40)},  // and likewise below it
        {0.0f, 150, CRectangle(0, 0, 7, 150)},   // no ratio: untouched
    };
    for (const auto& c : fits) {
        // The width of 7 lies outside the range on purpose: it survives only where the function
        // leaves the rectangle untouched, as with a ratio of 0.
        CRectangle r(0, 0, 7, c.vsize);
        AdjustTrackShadowSize(&r, c.aspect);
        EXPECT_EQ(r, c.expected) << c.aspect;
    }
}

// Border and shadow operations with (9,1), (9,2) and (10,2) linked; the edited channel is (9,2), key frame 1; the
// linked channels edit their selected key frames ((10,2) has key frame 2 selected).
class DVEMgrColourRig : public DVEMgrRig {
public:
    DVEMgrColourRig() : DVEMgrRig(1 | 2 | 8) {
        // Sets (10,2) apart from the others, so its messages must be addressed to "6 10 2 2". An
        // operation that reused the edited channel's key frame number would send "6 10 2 1".
        channel(10, 2).selectedKeyFrame = 2;
        for (DVEKeyFrameInfo* k : {&keyFrame(9, 1), &keyFrame(9, 2), &keyFrame(10, 2, 2)}) {
            k->shadowLuma = 40;
            k->borderHue = 100;
            k->borderSaturation = 50;
            k->borderLightness = 50;
            k->iShadowMode = 1;
            k->shadowWindow = CRectangle(0, 0, 100, 100);
        }
        // These two must follow the loop, which would overwrite them. Luma 5 lies close enough to
        // 0, and hue 350 close enough to 360, for a relative change to run into the limit on a
        // linked channel but not on every other.
        keyFrame(9, 1).shadowLuma = 5;
        keyFrame(10, 2, 2).borderHue = 350;
    }
};

// In these operations the edited channel is sent first and the linked ones follow in link order,
// (9,1) before (10,2), unlike the forward-then-backward order of the window batch. The shadow
// window is stored as the GUI shows it and converted as it is sent, so a reset to 10,10,150,100
// goes out as 10 - 25 = -15 and -10.
TEST(DVELinkManager, borderAndShadowReachEveryLinkedChannel) {
    const QString grey30 = QString::asprintf("%d 32768 32768", CalcShadowY(30));
    // An absolute change gives each channel the same value, a relative one adds the same
    // difference: luma 40 to 30 is -10, so 5 is held at 0 (sent as 4096) and the other 40 becomes
    // 30. The bracket is sent even when no channel has anything to say, as with border component
    // 3.
    const struct {
        const char* what;
        std::function<void(LinkManager&)> act;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"shadow luma 50, absolute",
         [](LinkManager& m) { m.processShadowColor(dveMgrSlot(9), 2, 1, 50, false); },
         {sent("", "COMM", "1"), sent("6 9 2 1", "DVEB_ShadowColor", "30080 32768 32768"),
          sent("6 9 1 1", "DVEB_ShadowColor", "30080 32768 32768"),
          sent("6 10 2 2", "DVEB_ShadowColor", "30080 32768 32768"), sent("", "COMM", "0")}},
        {"shadow luma 40 to 30, relative: 5 goes to 0, not below",
         [](LinkManager& m) { m.processShadowColor(dveMgrSlot(9), 2, 1, 30, true); },
         {sent("", "COMM", "1"), sent("6 9 2 1", "DVEB_ShadowColor", grey30.toLatin1().constData()),
          sent("6 9 1 1", "DVEB_ShadowColor", "4096 32768 32768"),
          sent("6 10 2 2", "DVEB_ShadowColor", grey30.toLatin1().constData()), sent("", "COMM", "0")}},
        {"border colour from the wheel, as picked",
         [](LinkManager& m) { m.processBorderColorWheel(dveMgrSlot(9), 2, 1, 100, 200, 300); },
         {sent("", "COMM", "1"), sent("6 9 2 1", "DVEB_BorderColor", "100 200 300"),
          sent("6 9 1 1", "DVEB_BorderColor", "100 200 300"), sent("6 10 2 2", "DVEB_BorderColor", "100 200 300"),
          sent("", "COMM", "0")}},
        {"border component 3 sends no colour",
         [](LinkManager& m) { m.processBorderColorKnob(dveMgrSlot(9), 2, 1, 3, 5, false); },
         {sent("", "COMM", "1"), sent("", "COMM", "0")}},
        {"shadow horizontal position 20, relative: each moves by 20",
         [](LinkManager& m) { m.processKnobShadow(dveMgrSlot(9), 2, 1, 2, 20, true, false); },
         {sent("", "COMM", "1"), sent("6 9 2 1", "DVEB_ShadowWindow", "20,0,100,100"),
          sent("6 9 1 1", "DVEB_ShadowWindow", "20,0,100,100"), sent("6 10 2 2", "DVEB_ShadowWindow", "20,0,100,100"),
          sent("", "COMM", "0")}},
        {"shadow horizontal size 120 with the aspect lock",
         [](LinkManager& m) { m.processKnobShadow(dveMgrSlot(9), 2, 1, 0, 120, false, true); },
         {sent("", "COMM", "1"), sent("6 9 2 1", "DVEB_ShadowWindow", "-10,-10,120,120"),
          sent("6 9 1 1", "DVEB_ShadowWindow", "-10,-10,120,120"),
          sent("6 10 2 2", "DVEB_ShadowWindow", "-10,-10,120,120"), sent("", "COMM", "0")}},
        {"joystick: a move that changes nothing sends only the bracket",
         [](LinkManager& m) { m.processJoystickShadow(dveMgrSlot(9), 2, 1, 0, 0, -5); },
         {sent("", "COMM", "1"), sent("", "COMM", "0")}},
        {"joystick with the edited shadow off does nothing",
         [](LinkManager& m) {
             // With the edited channel's shadow off the call ends before the bracket opens, so not
             // even COMM is sent. This differs from the case before it, where the size change of
             // -5 is held at 100 and an empty bracket remains.
             DVEMgrRig::keyFrame(9, 2).iShadowMode = 0;
             m.processJoystickShadow(dveMgrSlot(9), 2, 1, 5, 5, 0);
         },
         {}},
        {"joystick skips a linked channel whose shadow is off",
         [](LinkManager& m) {
             // Only the linked (9,1) is off, so the bracket and the other two channels still go
             // out. The horizontal move of 150 is held to 100, and the vertical 5 is sent as -5
             // because of the sign change.
             DVEMgrRig::keyFrame(9, 1).iShadowMode = 0;
             m.processJoystickShadow(dveMgrSlot(9), 2, 1, 150, 5, 0);
         },
         {sent("", "COMM", "1"), sent("6 9 2 1", "DVEB_ShadowWindow", "100,-5,100,100"),
          sent("6 10 2 2", "DVEB_ShadowWindow", "100,-5,100,100"), sent("", "COMM", "0")}},
        {"reset: the given window on every linked channel",
         [](LinkManager& m) { m.processResetShadow(dveMgrSlot(9), 2, 1, 10, 10, 150, 100); },
         {sent("", "COMM", "1"), sent("6 9 2 1", "DVEB_ShadowWindow", "-15,-10,150,100"),
          sent("6 9 1 1", "DVEB_ShadowWindow", "-15,-10,150,100"),
          sent("6 10 2 2", "DVEB_ShadowWindow", "-15,-10,150,100"), sent("", "COMM", "0")}},
        {"a channel without a record: nothing at all",
         [](LinkManager& m) { m.processShadowColor(dveMgrSlot(11), 1, 1, 50, false); },
         {}},
    };
    for (const auto& c : cases) {
        // A new rig for each case, since the operations change the stored values that the relative
        // cases start from.
        DVEMgrColourRig t;
        c.act(t.manager());
        EXPECT_EQ(t.rig.takeSent(), c.sends) << c.what;
    }
}

// Checks the stored key frames as well as the messages, because the next relative change starts
// from what was stored, not from what was asked for.
TEST(DVELinkManager, colourKnobsStoreWhatTheySend) {
    DVEMgrColourRig t;
    // Hue +300 from 100 to 400 on (9,2): held to 360; (10,2) at 350 moves by the same 300 and is held to 360 too.
    t.manager().processBorderColorKnob(dveMgrSlot(9), 2, 1, 0, 400, true);
    EXPECT_EQ(DVEMgrRig::keyFrame(9, 2).borderHue, 360);
    EXPECT_EQ(DVEMgrRig::keyFrame(10, 2, 2).borderHue, 360);
    EXPECT_EQ(DVEMgrRig::keyFrame(9, 1).borderHue, 360);
    // Component 2 is the lightness. The value is absolute here, so -20 is held to 0 on each linked
    // channel.
    t.manager().processBorderColorKnob(dveMgrSlot(9), 2, 1, 2, -20, false);
    const DVEKeyFrameInfo& edited = DVEMgrRig::keyFrame(9, 2);
    EXPECT_EQ(edited.borderLightness, 0);
    EXPECT_EQ(edited.borderY, 4096) << "lightness 0 is black";
    const std::vector<SentTriple> sends = t.rig.takeSent();
    // Two operations with five sends each: the opening COMM, three channels and the closing COMM.
    // Index 5 therefore opens the second batch and index 6 is the edited channel's colour.
    ASSERT_EQ(sends.size(), 10u);
    EXPECT_EQ(sends[6], sent("6 9 2 1", "DVEB_BorderColor",
                             QString::asprintf("%d %d %d", edited.borderY, edited.borderCb, edited.borderCr)));
    // The edited reference looks at the live key frame, so the checks below see the new values
    // without fetching it again.
    t.manager().processShadowColor(dveMgrSlot(9), 2, 1, 50, false);
    EXPECT_EQ(edited.shadowLuma, 50);
    EXPECT_EQ(edited.shadowY, 30080);
    EXPECT_EQ(edited.shadowCb, 32768);

    // Without the aspect lock a size knob keeps the new ratio; the reset keeps the given one, for its channel only.
    t.manager().processKnobShadow(dveMgrSlot(9), 2, 1, 0, 150, false, false);
    // 150 wide by 100 high gives 1.5. The linked channels store it as well, which the last check
    // of this test depends on.
    EXPECT_FLOAT_EQ(edited.fShadowAspectRatio, 1.5f);
    t.manager().processResetShadow(dveMgrSlot(9), 2, 1, 0, 0, 100, 200);
    // 100 / 200 = 0.5 is stored for the edited channel alone. (9,1) still has the 1.5 of the knob,
    // although a reset sends its window to the linked channels too.
    EXPECT_FLOAT_EQ(edited.fShadowAspectRatio, 0.5f);
    EXPECT_FLOAT_EQ(DVEMgrRig::keyFrame(9, 1).fShadowAspectRatio, 1.5f);
}

} // namespace

namespace {

// Key-frame and effect commands with (9,1), (9,2) and (10,1) linked; (9,1) and (9,2) stand at key frame 1 with one
// key frame, (10,1) at key frame 2; opacities 95, 50 and 70.
class DVEMgrEffectRig : public DVEMgrRig {
public:
    // The active key frame is where a channel stands; the selected one is what the GUI edits. The
    // opacities are written to key frame 1, also for (10,1), which stands at 2, because a setting
    // goes to the selected key frame: the opacity case addresses "6 10 1 1".
    DVEMgrEffectRig() : DVEMgrRig(1 | 2 | 4) {
        for (int c = 1; c <= 2; ++c) {
            channel(9, c).activeKeyFrame = 1;
            channel(9, c).keyFrameTotal = 1;
        }
        channel(10, 1).activeKeyFrame = 2;
        channel(10, 1).keyFrameTotal = 2;
        keyFrame(9, 1).fOpacity = 95;
        keyFrame(9, 2).fOpacity = 50;
        keyFrame(10, 1).fOpacity = 70;
    }
};

TEST(DVELinkManager, keyFrameAndEffectCommandsReachTheLinkedChannels) {
    // Run, total and clear address a linked channel at the key frame where it stands. So a run
    // toward 2 leaves out (10,1), which is already there, and a run toward 1 takes (10,1) along
    // but not (9,1). For the opacity, 50 to 60 is +10: 95 would be 105 and is held to 100, and 70
    // becomes 80.
    const struct {
        const char* what;
        std::function<void(LinkManager&)> act;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"run toward key frame 2: only the linked channels at key frame 1 follow",
         [](LinkManager& m) { m.HandleDVERunButton(dveMgrSlot(9), 1, 1, true, 2); },
         {sent("", "COMM", "1"), sent("6 9 1 1", "DVEE_ATRN", "2"), sent("6 9 2 1", "DVEE_ATRN", "2"),
          sent("", "COMM", "0")}},
        {"run toward key frame 1 from (9,2): (10,1) follows from key frame 2",
         [](LinkManager& m) { m.HandleDVERunButton(dveMgrSlot(9), 2, 1, false, 1); },
         {sent("", "COMM", "1"), sent("6 9 2 1", "DVEE_ATRN", "1"), sent("6 10 1 2", "DVEE_ATRN", "1"),
          sent("", "COMM", "0")}},
        {"selecting key frame 2 asks for two key frames where there is one, without a bracket",
         [](LinkManager& m) { m.SetGUISelectedKeyFrame(dveMgrSlot(9), 2, 2); },
         {sent("6 9 1 1", "DVEE_ChangeKeyframeTotal", 2), sent("6 9 2 1", "DVEE_ChangeKeyframeTotal", 2)}},
        {"selecting key frame 1 sends nothing",
         [](LinkManager& m) { m.SetGUISelectedKeyFrame(dveMgrSlot(9), 2, 1); },
         {}},
        {"key-frame total",
         [](LinkManager& m) { m.SetKeyFrameTotal(dveMgrSlot(10), 1, 2, 2); },
         {sent("", "COMM", "1"), sent("6 10 1 2", "DVEE_ChangeKeyframeTotal", 2),
          sent("6 9 1 1", "DVEE_ChangeKeyframeTotal", 2), sent("6 9 2 1", "DVEE_ChangeKeyframeTotal", 2),
          sent("", "COMM", "0")}},
        {"clear key frame",
         [](LinkManager& m) { m.ClearKeyFrame(dveMgrSlot(10), 1, 2); },
         {sent("", "COMM", "1"), sent("6 10 1 2", "DVEE_ClearKeyframe", 2), sent("6 9 1 1", "DVEE_ClearKeyframe", 1),
          sent("6 9 2 1", "DVEE_ClearKeyframe", 1), sent("", "COMM", "0")}},
        {"a mode without the batch flag has no bracket",
         [](LinkManager& m) { m.UpdateGenericKFMode(dveMgrSlot(9), 2, 1, "DVEB_ShadowMode", 1, false); },
         {sent("6 9 2 1", "DVEB_ShadowMode", 1), sent("6 9 1 1", "DVEB_ShadowMode", 1),
          sent("6 10 1 1", "DVEB_ShadowMode", 1)}},
        {"opacity 50 set to 60, relative: 95 moves to 100, not beyond; 70 to 80",
         [](LinkManager& m) { m.UpdateKFSettings(dveMgrSlot(9), 2, 1, "DVEKF_Opacity", 60.0, 0.0, 100.0, true, true); },
         {sent("", "COMM", "1"), sent("6 9 2 1", "DVEKF_Opacity", 60.0), sent("6 9 1 1", "DVEKF_Opacity", 100.0),
          sent("6 10 1 1", "DVEKF_Opacity", 80.0), sent("", "COMM", "0")}},
        {"colour settings are clamped and always bracketed",
         [](LinkManager& m) { m.UpdateColorSettings(dveMgrSlot(9), 1, 1, "DVEV_Hue", 500, -180, 180, false); },
         {sent("", "COMM", "1"), sent("6 9 1 1", "DVEV_Hue", 180), sent("6 9 2 1", "DVEV_Hue", 180),
          sent("6 10 1 1", "DVEV_Hue", 180), sent("", "COMM", "0")}},
    };
    for (const auto& c : cases) {
        // A new rig for each case, because a selection or a setting changes the channels that the
        // next case would start from.
        DVEMgrEffectRig t;
        c.act(t.manager());
        EXPECT_EQ(t.rig.takeSent(), c.sends) << c.what;
    }
}

TEST(DVELinkManager, selectedKeyFrameAndRatiosFollowTheCommands) {
    DVEMgrEffectRig t;
    // Key frame 2 is chosen on one channel and has to show on the three linked ones. (10,2) is
    // outside the mask and keeps key frame 1.
    t.manager().SetGUISelectedKeyFrame(dveMgrSlot(9), 2, 2);
    for (const auto& [slot, number] : {std::pair{9, 1}, std::pair{9, 2}, std::pair{10, 1}})
        EXPECT_EQ(DVEMgrRig::channel(slot, number).selectedKeyFrame, 2) << slot << number;
    EXPECT_EQ(DVEMgrRig::channel(10, 2).selectedKeyFrame, 1) << "not linked";

    // Unlinked: only that channel's choice changes, and nothing is sent.
    t.link(0);
    t.manager().SetGUISelectedKeyFrame(dveMgrSlot(9), 1, 1);
    EXPECT_EQ(DVEMgrRig::channel(9, 1).selectedKeyFrame, 1);
    EXPECT_EQ(DVEMgrRig::channel(9, 2).selectedKeyFrame, 2);
    // Drops the requests for a second key frame that the first selection sent, so the final
    // comparison holds only the clear command.
    t.rig.takeSent();

    // Clearing a key frame of an unlinked channel still puts every ratio back to identity.
    t.link(1 | 2 | 4);
    // Only key frame 1 has reported windows, so the channels still on key frame 2 go back to it
    // before the ratios are taken. (9,1) was already put back by the selection above.
    DVEMgrRig::channel(9, 2).selectedKeyFrame = 1;
    DVEMgrRig::channel(10, 1).selectedKeyFrame = 1;
    t.manager().CalcLinkRatios();
    // Makes sure there is something to reset: (9,2) lies 100 to the right of (9,1), which is 960
    // wide, so the ratio is about 0.1. If it were 0 already, the checks below would prove nothing.
    ASSERT_NE(t.manager().linkRatios(0).fHPosRatio, 0.0f);
    t.link(0);
    t.manager().ClearKeyFrame(dveMgrSlot(9), 1, 1);
    // Identity is 1 for the sizes and 0 for the positions: same size, same centre. All four
    // entries are checked, not just those used by the three linked channels.
    for (int i = 0; i < 4; ++i) {
        const tag_sLinkRatios& r = t.manager().linkRatios(i);
        EXPECT_EQ(r.fHSizeRatio, 1.0f) << i;
        EXPECT_EQ(r.fVSizeRatio, 1.0f) << i;
        EXPECT_EQ(r.fHPosRatio, 0.0f) << i;
        EXPECT_EQ(r.fVPosRatio, 0.0f) << i;
    }
    // With the mask at 0 the command goes to (9,1) alone, yet it is still bracketed by COMM.
    EXPECT_EQ(t.rig.takeSent(),
              (std::vector<SentTriple>{sent("", "COMM", "1"), sent("6 9 1 1", "DVEE_ClearKeyframe", 1),
                                       sent("", "COMM", "0")}));
}

} // namespace
