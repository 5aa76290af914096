// The DVE menu on the page rig: its enumerations, and the channel another menu opens it for.
#include "foundation/Enum.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/kit/Colors.h"
#include "gui/menus/dve/DVEScreen.h"

#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

const char kDVEMenuTitle[] = "DVE Menu";

TEST(DVEScreen, registersItsEnumerationsAtStartUp) {
    const struct {
        const char* name;
        QStringList members;
        QStringList texts;
        QStringList abbreviations;
        QColor back;
    } cases[] = {
        {"DVEOnOff", {"Off", "On"}, {"Off", "On"}, {"Off", "On"}, Colors::functionButtonColor},
        {"DVEChannelAll",
         {"Channel1", "Channel2", "Channel3", "Channel4"},
         {"Channel\n1", "Channel\n2", "Channel\n3", "Channel\n4"},
         {"Ch 1", "Ch 2", "Ch 3", "Ch 4"},
         Colors::subMenuButtonColor},
        {"AspectRatio",
         {"Custom", "1:1", "3:2", "4:3", "5:4", "16:9"},
         {"Custom", "1:1", "3:2", "4:3", "5:4", "16:9"},
         {"Custom", "1:1", "3:2", "4:3", "5:4", "16:9"},
         Colors::functionButtonColor},
        {"DVEBorderMode",
         {"Off", "Hard", "Soft", "Halo", "Inside Halo", "Outside Halo"},
         {"Off", "Hard", "Soft", "Halo", "Inside Halo", "Outside Halo"},
         {"Off", "Hard", "Soft", "Halo", "In Halo", "Out Halo"},
         Colors::functionButtonColor},
        {"DVEBorderUnits",
         {"Pixels", "Percent"},
         {"Pixels", "Percent"},
         {"Pixels", "Percent"},
         Colors::functionButtonColor},
        {"DVEImageFlip",
         {"Off", "H", "V", "H+V"},
         {"Off", "H", "V", "H+V"},
         {"Off", "H", "V", "H+V"},
         Colors::functionButtonColor},
    };
    for (const auto& c : cases) {
        const Enum* e = Enum::all().value(QString::fromLatin1(c.name));
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(e->memberNames(), c.members) << c.name;
        for (int i = 0; i < c.members.size(); ++i) {
            EXPECT_EQ(e->multiline(i), c.texts[i]) << c.name << " " << i;
            EXPECT_EQ(e->abbreviation(i), c.abbreviations[i]) << c.name << " " << i;
            EXPECT_EQ(e->backColor(i), c.back) << c.name << " " << i;
            EXPECT_EQ(e->textColor(i), Colors::white) << c.name << " " << i;
        }
    }
    EXPECT_EQ(DVEScreen::m_eDVEEnumAll, Enum::all().value(QStringLiteral("DVEChannelAll")));
}

// Another menu opens the page for a channel by its member name; the page takes the channel's slot, card channel
// and selected key frame. A name that is no channel leaves the channel as it was.
TEST(DVEScreen, opensForTheChannelItIsAskedFor) {
    const struct {
        const char* name;
        int dveChannel;
        int slot;
        int cardChannel;
        int keyFrame;
    } cases[] = {
        {"Channel3", 3, 10, 1, 1}, {"Channel4", 4, 10, 2, 2},                           // its selected key frame is 2
        {"Channel9", 4, 10, 2, 2}, {"Channel2", 2, 9, 2, 1},  {"channel1", 2, 9, 2, 1}, // names are exact
    };
    PageRig rig;
    GetDUZData()->getDVEMapPointer(SlotNumber{10}, 2)->selectedKeyFrame = 2;
    for (const auto& c : cases) {
        rig.showPage(QString::fromLatin1(kDVEMenuTitle), {QString::fromLatin1(c.name)});
        const auto* page = rig.pageAs<DVEScreen>();
        ASSERT_NE(page, nullptr) << c.name;
        EXPECT_EQ(page->objectName(), "DVEMenuScreen");
        EXPECT_EQ(page->dveChannel(), c.dveChannel) << c.name;
        EXPECT_EQ(page->channelValue().value(), c.dveChannel - 1) << c.name;
        EXPECT_EQ(page->slot(), c.slot) << c.name;
        EXPECT_EQ(page->cardChannel(), c.cardChannel) << c.name;
        EXPECT_EQ(page->keyFrame(), c.keyFrame) << c.name;
        EXPECT_EQ(page->GetDVEMapPointer(),
                  GetDUZData()->getDVEMapPointer(SlotNumber{c.slot}, static_cast<unsigned char>(c.cardChannel)))
            << c.name;
        EXPECT_EQ(page->GetDVEKeyFramePointer(), &page->GetDVEMapPointer()->keyFrames[c.keyFrame - 1]) << c.name;
        EXPECT_EQ(page->GetDVEKeyFramePointer(3), nullptr) << c.name;
    }
}

} // namespace
