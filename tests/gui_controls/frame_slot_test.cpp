/*
 * Checks the frame slot, which shows the card plugged into it, and the card pictures by
 * themselves. A test writes a card type and state into the fake GUI data and then calls
 * doSlotCardStatusChanged, which makes the slot read them and update its title, picture and status
 * text; writing the data alone changes nothing. Touches on a picture travel through the slot to
 * the receiver's list. The remaining tests build pictures directly and check connectors, channel
 * selection and the DVE channel buttons.
 */
#include "gui/controls/DVE.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/MEC.h"
#include "gui/controls/MVR.h"
#include "gui/controls/NIC.h"
#include "gui/controls/Stub.h"
#include "gui/controls/UCOutput.h"
#include "gui/controls/UIC.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"

#include "support/FakeGuiData.h"
#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

namespace {

// A setup screen as the slot reports to it.
class ConnectorReceiver : public QObject {
    Q_OBJECT
public slots:
    // Connected by its text signature through SLOT in the fixture, so a change of name or
    // parameters is noticed only at run time, when no touch arrives. The class is declared in a
    // source file, which is why the .moc file is included at the end.
    void onNewConnectorClicked(int iInstance) { touched.append(iInstance); }

public:
    QList<int> touched;
};

// The title's colours are carried by its palette: the Window role for the background here,
// WindowText for the lettering below.
QColor titleBack(const FrameSlot& slot) {
    return slot.titleLabel()->palette().color(QPalette::Window);
}
QColor titleText(const FrameSlot& slot) {
    return slot.titleLabel()->palette().color(QPalette::WindowText);
}

class FrameSlotTest : public ::testing::Test {
protected:
    FrameSlotTest() {
        ensureGuiApplication();
        slot = std::make_unique<FrameSlot>(nullptr, &receiver, SLOT(onNewConnectorClicked(int)));
        slot->resize(56, 460);
        // The number has to match the slot the tests fill with setCard, or the status updates
        // would read another slot's card.
        slot->setSlotNumber(3);
        slot->show();
    }

    // Data and receiver are declared before the slot and so outlive it; the slot holds a
    // connection to the receiver.
    FakeGuiData data;
    ConnectorReceiver receiver;
    std::unique_ptr<FrameSlot> slot;
};

TEST_F(FrameSlotTest, titlesAndColoursByCardType) {
    struct Case {
        ModuleType type;
        const char* title;
        QColor back;
        QColor text;
        ModuleType picture;
    };
    // The last column is the type the picture reports, which is not always the card's: a universal
    // output card is drawn with the universal input picture, and a NAC card with the native input
    // one.
    const Case cases[] = {
        {MODULE_ME, "M/E", Colors::functionButtonColor, Colors::white, MODULE_ME},
        {MODULE_NATIVE_INPUT, "NIC", Colors::functionButtonColor, Colors::white, MODULE_NATIVE_INPUT},
        {MODULE_UNIVERSAL_INPUT, "UIC", Colors::amber, Colors::black, MODULE_UNIVERSAL_INPUT},
        // The controller runs in the older configuration, whose output cards read "SOC".
        {MODULE_UNIVERSAL_OUTPUT, "SOC", Colors::lightBlue, Colors::black, MODULE_UNIVERSAL_INPUT},
        {MODULE_NAC, "NAC", Colors::functionButtonColor, Colors::white, MODULE_NATIVE_INPUT},
        {MODULE_MULTIVIEWER, "MVR", QColor(204, 153, 255), Colors::black, MODULE_MULTIVIEWER},
        {MODULE_DVE, "DVE", Colors::plum, Colors::white, MODULE_DVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // State 2 is the ready state, the one in which a picture is built. The same slot serves
        // all rows, so each row also replaces the picture of the one before.
        data.setCard(3, c.type, 2);
        slot->doSlotCardStatusChanged();
        EXPECT_EQ(slot->titleLabel()->text(), c.title);
        EXPECT_EQ(titleBack(*slot), c.back);
        EXPECT_EQ(titleText(*slot), c.text);
        EXPECT_EQ(slot->getModuleType(), c.picture);
        EXPECT_TRUE(slot->cardAvailable());
        // The slot is the picture's parent and therefore deletes it.
        EXPECT_EQ(slot->currentCard()->parent(), slot.get());
    }
}

TEST_F(FrameSlotTest, statusTextsForEveryState) {
    struct Case {
        int state;
        const char* text;
    };
    // State 2 is left out because a ready card shows its picture instead of a status text. The
    // line breaks belong to the texts.
    const Case cases[] = {{0, "Not\nInstalled"}, {1, "Card\nLoading"}, {3, "Card\nError"}, {4, "Card\nDisabled"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        data.setCard(3, MODULE_NATIVE_INPUT, c.state);
        slot->doSlotCardStatusChanged();
        EXPECT_FALSE(slot->cardAvailable());
        EXPECT_EQ(slot->currentCard()->getBottomLabel()->text(), c.text);
    }
}

TEST_F(FrameSlotTest, loadingThenReadyBuildsThePicture) {
    data.setCard(3, MODULE_NATIVE_INPUT, 1);
    slot->doSlotCardStatusChanged();
    // Until a card has been ready there is no picture, and the placeholder serves as the current
    // card and carries the status text.
    EXPECT_EQ(slot->currentCard(), slot->placeholder());
    EXPECT_EQ(slot->placeholder()->getBottomLabel()->text(), "Card\nLoading");
    data.setCard(3, MODULE_NATIVE_INPUT, 2);
    slot->doSlotCardStatusChanged();
    auto* card = qobject_cast<NIC*>(slot->currentCard());
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->cardAvailable());
    // The placeholder is hidden, not deleted, so the slot can fall back to it later.
    EXPECT_TRUE(slot->placeholder()->isHidden());
    // Built from two corners, the rectangle runs from (1, 16) to (56, 443) inclusive, which makes
    // it 56 wide and 428 high.
    EXPECT_EQ(card->geometry(), QRect(QPoint(1, 16), QPoint(56, 460 - 17)));
    // Ready again with the same type keeps the picture.
    slot->doSlotCardStatusChanged();
    EXPECT_EQ(slot->currentCard(), card);
}

TEST_F(FrameSlotTest, errorKeepsThePictureAndClearsThenRestoresTheTitle) {
    data.setCard(3, MODULE_UNIVERSAL_INPUT, 2);
    slot->doSlotCardStatusChanged();
    FrameCard* card = slot->currentCard();
    // A direct error call writes on the existing picture and blanks the title in gray. The status
    // update that follows sets the title again from the card type, even though the state it reads
    // is the error state.
    slot->doCardError();
    EXPECT_EQ(slot->currentCard(), card);
    EXPECT_EQ(card->getBottomLabel()->text(), "Card\nError");
    EXPECT_EQ(titleBack(*slot), Colors::gray);
    EXPECT_EQ(slot->titleLabel()->text(), "");
    data.setCard(3, MODULE_UNIVERSAL_INPUT, 3);
    slot->doSlotCardStatusChanged();
    EXPECT_EQ(slot->titleLabel()->text(), "UIC");
    EXPECT_EQ(titleBack(*slot), Colors::amber);
}

TEST_F(FrameSlotTest, outputAndAuxCardsGetANewPictureAtEveryReadyReport) {
    for (ModuleType type : {MODULE_UNIVERSAL_OUTPUT, MODULE_NAC}) {
        SCOPED_TRACE(int(type));
        data.setCard(3, type, 2);
        slot->doSlotCardStatusChanged();
        // A QPointer turns null when its object is deleted. Comparing plain addresses would prove
        // less, since the new picture may be placed where the old one was.
        QPointer<FrameCard> first = slot->currentCard();
        slot->doSlotCardStatusChanged();
        EXPECT_TRUE(first.isNull()); // replaced and deleted
        EXPECT_NE(slot->currentCard(), nullptr);
    }
}

TEST_F(FrameSlotTest, unknownTypesAndStatesLeaveThingsAsTheyWere) {
    data.setCard(3, MODULE_DVE, 2);
    slot->doSlotCardStatusChanged();
    // Title and picture are decided separately. An unknown type has neither, so the old title
    // stays while the placeholder replaces the picture. Below, a known type in the unknown state 7
    // gets its title but no picture.
    data.setCard(3, static_cast<ModuleType>(9), 2);
    slot->doSlotCardStatusChanged();
    EXPECT_EQ(slot->currentCard(), slot->placeholder()); // no picture for the type
    EXPECT_EQ(slot->titleLabel()->text(), "DVE");        // title unchanged
    data.setCard(3, MODULE_ME, 7);
    slot->doSlotCardStatusChanged();
    EXPECT_EQ(slot->currentCard(), slot->placeholder());
    EXPECT_EQ(slot->titleLabel()->text(), "M/E");
}

TEST_F(FrameSlotTest, connectorTouchesReachTheReceiverOfTheCurrentPictureOnly) {
    data.setCard(3, MODULE_NATIVE_INPUT, 2);
    slot->doSlotCardStatusChanged();
    auto* card = qobject_cast<ConnectorCard*>(slot->currentCard());
    // Stops the test here if the picture has no connectors, since the pointer is used in the next
    // steps.
    ASSERT_NE(card, nullptr);
    // Connectors are reported by their index in the picture, the top one 0.
    QTest::mouseClick(card, Qt::LeftButton, {}, card->connectorRect(2).center());
    EXPECT_EQ(receiver.touched, QList<int>({2}));
    // A card that is not available does not answer touches.
    slot->doCardLoading();
    QTest::mouseClick(card, Qt::LeftButton, {}, card->connectorRect(0).center());
    EXPECT_EQ(receiver.touched, QList<int>({2}));
}

TEST_F(FrameSlotTest, picturesReportTheirKinds) {
    // Owns the pictures created in the table below, so they are deleted with it and need no delete
    // of their own.
    QWidget parent;
    struct Case {
        FrameCard* card;
        ModuleType type;
        int connectors;
    };
    const Case cases[] = {
        {new MEC(&parent, true), MODULE_ME, 18},
        {new NIC(&parent, 1), MODULE_NATIVE_INPUT, 8},
        {new UIC(&parent, 2), MODULE_UNIVERSAL_INPUT, 6},
        {new MVR(&parent, 12), MODULE_MULTIVIEWER, 6},
        {new UCOutput(&parent, 1), MODULE_UNIVERSAL_OUTPUT, 6},
        {new DVE(&parent, 9), MODULE_DVE, 0},
        {new Stub(&parent), MODULE_NONE, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.card->getModuleType(), c.type);
        EXPECT_EQ(c.card->getConnectorCount(), c.connectors);
        EXPECT_NE(c.card->getBottomLabel(), nullptr);
        // A new picture starts out as not installed, until it is told that its card is available.
        EXPECT_EQ(c.card->getBottomLabel()->text(), "Not\nInstalled");
    }
}

// The universal picture's connectors mirror each other across the channels, start white, and keep one highlighted
// connector per channel and one highlighted channel; the native picture has one group.
TEST_F(FrameSlotTest, universalPictureKeepsAConnectorPerChannelAndOneChannel) {
    QWidget parent;
    UIC uic(&parent, 3);
    // The order is symmetrical about the middle: 0 matches 5, 1 matches 4 and 2 matches 3. The
    // first three connectors belong to channel 1 and the others to channel 2, hence "SDI 2" at
    // index 3.
    const ConnectorCard::ConnectorKind kinds[] = {ConnectorCard::Hd15, ConnectorCard::Dvi, ConnectorCard::Bnc,
                                                  ConnectorCard::Bnc,  ConnectorCard::Dvi, ConnectorCard::Hd15};
    const QList<ConnectorCard::Connector> connectors = ConnectorCard::twoChannelConnectors();
    // Checked first, because the loop reads the list by index.
    ASSERT_EQ(connectors.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(connectors.at(i).kind, kinds[i]) << i;
        EXPECT_EQ(uic.getConnectorState(i), FrameCard::ConnectorWhite) << i;
    }
    EXPECT_EQ(connectors.at(0).label, "Analog 1");
    EXPECT_EQ(connectors.at(3).label, "SDI 2");
    EXPECT_EQ(uic.selectedGroup(), -1);
    // The setter takes the connector and then the channel group, while the getter takes the group.
    // Group 1 holds connector 0 and group 0 holds connector 2; setting the second must not disturb
    // the first.
    uic.setSelectedInput(0, 1);
    uic.setSelectedInput(2, 0);
    EXPECT_EQ(uic.selectedInput(1), 0);
    EXPECT_EQ(uic.selectedInput(0), 2);
    bool changed = false;
    uic.setSelectedGroup(1, &changed);
    EXPECT_TRUE(changed);
    // Reset by hand so that a leftover true from the first call cannot be mistaken for a new
    // change.
    changed = false;
    uic.setSelectedGroup(1, &changed);
    EXPECT_FALSE(changed) << "the same group again is no change";
    EXPECT_EQ(uic.selectedGroup(), 1);
    uic.setConnectorState(4, FrameCard::ConnectorRed);
    uic.setConnectorState(6, FrameCard::ConnectorGreen); // past the end: ignored
    EXPECT_EQ(uic.getConnectorState(4), FrameCard::ConnectorRed);

    NIC nic(&parent, 1);
    // Group 1 is given but the connector is found under group 0. Such a picture also reports group
    // 0 as selected without one being chosen, where the two-channel picture started at -1.
    nic.setSelectedInput(5, 1); // the group does not matter on a one-group picture
    EXPECT_EQ(nic.selectedInput(0), 5);
    EXPECT_EQ(nic.selectedGroup(), 0);
}

// Two channels can be selected at once (a widescreen's outputs); deselecting one of both leaves the other.
TEST_F(FrameSlotTest, universalPictureSelectsBothChannelsAndReleasesOne) {
    struct Step {
        int group;
        bool on;
        bool group0, group1;
        // The value expected from selectedGroup, which names a single channel even when both are
        // selected, and is -1 when none is.
        int selected;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Selecting 0 and then 1 turns both on while selectedGroup stays at 0; releasing 0 moves it to
    // 1, releasing 1 leaves it at 0. Selecting a channel twice does not toggle it, and group 2 is
    // ignored.
    const Case cases[] = {
        {"0 then 1, release 0", {{0, true, true, false, 0}, {1, true, true, true, 0}, {0, false, false, true, 1}}},
        {"0 then 1, release 1", {{0, true, true, false, 0}, {1, true, true, true, 0}, {1, false, true, false, 0}}},
        {"the selected channel again", {{1, true, false, true, 1}, {1, true, false, true, 1}}},
        {"release the only one", {{1, true, false, true, 1}, {1, false, false, false, -1}}},
        {"release one never selected", {{0, true, true, false, 0}, {1, false, true, false, 0}}},
        {"no third channel", {{2, true, false, false, -1}}},
    };
    QWidget parent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because the selection carries over from step to step.
        UIC card(&parent, 11);
        for (const Step& step : c.steps) {
            card.setGroupSelected(step.group, step.on);
            EXPECT_EQ(card.isGroupSelected(0), step.group0);
            EXPECT_EQ(card.isGroupSelected(1), step.group1);
            EXPECT_EQ(card.selectedGroup(), step.selected);
        }
    }
    UIC card(&parent, 12);
    card.setSelectAllGroups(true);
    EXPECT_TRUE(card.isGroupSelected(0) && card.isGroupSelected(1));
    NIC nic(&parent, 1);
    nic.setGroupSelected(0, true);
    EXPECT_FALSE(nic.isGroupSelected(0)) << "a one-group picture has no channels to select";
}

class DVEPictureTest : public ::testing::Test {
protected:
    DVEPictureTest() { ensureGuiApplication(); }
};

TEST_F(DVEPictureTest, slotNumberNamesTheChannels) {
    struct Case {
        int slot;
        const char* first;
        const char* second;
        const char* caption;
    };
    // Slot 9 holds channels 1 and 2, slot 10 channels 3 and 4; other slots, such as 5, get empty
    // texts. The argument of channelButton counts within the card, so button 1 in slot 10 reads
    // "3".
    const Case cases[] = {{9, "1", "2", "Channel\n1"}, {10, "3", "4", "Channel\n3"}, {5, "", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        DVE dve(nullptr, c.slot);
        EXPECT_EQ(dve.toolTip(), QStringLiteral("DVE%1").arg(c.slot));
        EXPECT_EQ(dve.channelButton(1)->text(), c.first);
        EXPECT_EQ(dve.channelButton(2)->text(), c.second);
        EXPECT_EQ(dve.channelCaption(1)->text(), c.caption);
    }
}

TEST_F(DVEPictureTest, touchingAChannelChoosesItAlone) {
    DVE dve(nullptr, 10);
    dve.resize(55, 420);
    dve.setCardAvailable(true);
    dve.show();
    dve.grab(); // painting shows the buttons of an available card
    ASSERT_TRUE(dve.channelButton(1)->isVisible());
    // Positions are measured from the bottom line of the 420 high picture, 419: the first button
    // is at 69, the second at 269.
    EXPECT_EQ(dve.channelButton(1)->geometry(), QRect(2, 419 - 350, 50, 50));
    EXPECT_EQ(dve.channelButton(2)->geometry(), QRect(2, 419 - 150, 50, 50));
    // Channel 1 is checked beforehand so that the touch on channel 2 has something to release, and
    // before the spy exists, so the spy counts just the touch.
    dve.setChannelChecked(1);
    QSignalSpy clicked(&dve, &DVE::onChannelClicked);
    QTest::mouseClick(dve.channelButton(2), Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    // The signal carries the slot number and the button's place on the card, 2, not the channel
    // number 4 written on it.
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 10);
    EXPECT_EQ(clicked.at(0).at(1).toInt(), 2);
    EXPECT_FALSE(dve.channelButton(1)->isChecked());
    EXPECT_TRUE(dve.channelButton(2)->isChecked());

    dve.setCardAvailable(false);
    // Painting is also what hides the buttons of an unavailable card, so the picture has to be
    // drawn again before the checks.
    dve.grab();
    EXPECT_FALSE(dve.channelButton(2)->isVisible());
    EXPECT_FALSE(dve.channelButton(2)->isChecked());
    EXPECT_TRUE(dve.getBottomLabel()->isVisible());
}

// A name's first eight characters, in two lines of four.
TEST_F(DVEPictureTest, channelNamesShowInTwoLinesOfFour) {
    DVE dve(nullptr, 9);
    // The first eight characters are "Studio A", shown as "Stud" and "io A"; getChannelName still
    // returns the full name.
    dve.setChannelName(1, "Studio A Left");
    dve.onChannelNameChange(2, "Pip");
    // The card has two channels, so a third name is dropped and reads back as empty.
    dve.setChannelName(3, "ignored");
    EXPECT_EQ(dve.channelButton(1)->text(), "Stud\nio A");
    EXPECT_EQ(dve.getChannelName(1), "Studio A Left");
    // A short name is padded to four characters and keeps the line break, with an empty second
    // line.
    EXPECT_EQ(dve.channelButton(2)->text(), "Pip \n");
    EXPECT_EQ(dve.getChannelName(3), "");
}

} // namespace

#include "frame_slot_test.moc"
