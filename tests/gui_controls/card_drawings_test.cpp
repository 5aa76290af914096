// The M/E and multiviewer card drawings: their connectors, states, selection frames and presses.

#include "gui/controls/FrameCard.h"
#include "gui/controls/MEC.h"
#include "gui/controls/MVR.h"
#include "gui/controls/NIC.h"
#include "gui/controls/Stub.h"
#include "gui/controls/UCOutput.h"
#include "gui/controls/UIC.h"

#include "gui/kit/Colors.h"

#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "support/GuiApplication.h"

#include <gtest/gtest.h>

namespace {

// Building the application in the constructor makes it exist before a test body creates its first
// widget, which Qt requires. The four fixtures do the same and differ only in the name their tests
// are grouped under.
class CardDrawingsME : public testing::Test {
protected:
    CardDrawingsME() { ensureGuiApplication(); }
};

class CardDrawingsMultiviewer : public testing::Test {
protected:
    CardDrawingsMultiviewer() { ensureGuiApplication(); }
};

class CardDrawingsInputs : public testing::Test {
protected:
    CardDrawingsInputs() { ensureGuiApplication(); }
};

class CardDrawingsOutputs : public testing::Test {
protected:
    CardDrawingsOutputs() { ensureGuiApplication(); }
};

constexpr FrameCard::ConnectorState kW = FrameCard::ConnectorWhite;
constexpr FrameCard::ConnectorState kG = FrameCard::ConnectorGrey;

// A drawing shown at a slot's size and made available, as a frame slot shows it.
template <typename Drawing>
struct CardDrawingRig {
    // The arguments follow the parent in the drawing's own constructor, so a rig for MEC takes a
    // bool and one for MVR or NIC takes a number.
    template <typename... Args>
    explicit CardDrawingRig(Args... args) : card(new Drawing(&parent, args...)) {
        // The parent is larger than the card, so the whole card is exposed. The height of 480 set
        // on the next line is what the row and label arithmetic in the tests below starts from.
        parent.resize(200, 500);
        card->setGeometry(0, 0, 100, 480);
        parent.show();
        card->setCardAvailable(true);
    }
    // A snapshot of every connector's state, so that a test can compare the card before and after
    // a call as one value.
    QVector<FrameCard::ConnectorState> states() {
        QVector<FrameCard::ConnectorState> all;
        for (int i = 0; i < card->getConnectorCount(); ++i)
            all.append(card->getConnectorState(i));
        return all;
    }
    // Declared before the card because members are built in this order and the card's constructor
    // takes its address. The card is its child, so it is deleted with the parent and needs no
    // delete here.
    QWidget parent;
    Drawing* card;
};

TEST_F(CardDrawingsME, eighteenLabelledConnectorsWithTheDskInputsGrey) {
    CardDrawingRig<MEC> t(true);
    const char* labels[] = {"PGM", "PVW", "CLN",      "PGM1",  "PVW1", "CLN1", "PGM2", "PVW2", "CLN2",
                            "PGM", "DSK Cut", "DSK Fill", "Aux 1", "2",    "3",    "4",    "5",    "6"};
    ASSERT_EQ(t.card->getConnectorCount(), 18);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(t.card->connectorLabel(i), labels[i]) << i;
        EXPECT_EQ(t.card->getConnectorState(i), i == 10 || i == 11 ? kG : kW) << i;
    }
    EXPECT_EQ(t.card->getModuleType(), MODULE_ME);
    EXPECT_EQ(t.card->toolTip(), "M/E");
    EXPECT_EQ(t.card->width(), 100);

    // The false flag swaps the two colours: the DSK inputs at 10 and 11 turn white and the other
    // sixteen turn grey.
    QWidget parent;
    MEC unusable(&parent, false);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(unusable.getConnectorState(i), i == 10 || i == 11 ? kW : kG) << i;
}

TEST_F(CardDrawingsME, auxOnlyAndAuxDisplayedRecolour) {
    CardDrawingRig<MEC> t(true);
    const QVector<FrameCard::ConnectorState> initial = t.states();
    // Only the aux connectors, 12 to 17, stay white. Turning the mode off must bring back the grey
    // of 10 and 11 too, hence the comparison with the whole snapshot and not with plain white.
    t.card->setAuxOnlyDisplayed(true);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(t.card->getConnectorState(i), i >= 12 ? kW : kG) << i;
    t.card->setAuxOnlyDisplayed(false);
    EXPECT_EQ(t.states(), initial);

    // A green connector outside the aux group shows that hiding the aux outputs greys 12 to 17 and
    // leaves the rest alone: 3 stays green, and 10 keeps its initial grey.
    t.card->setConnectorState(3, FrameCard::ConnectorGreen);
    t.card->setAuxIsDisplayed(false);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(t.card->getConnectorState(i), i >= 12 ? kG : i == 3 ? FrameCard::ConnectorGreen : initial[i]) << i;
}

TEST_F(CardDrawingsME, selectionFramesSkipGreyConnectorsAndJoinTheProgramRow) {
    struct MecFrameCase {
        const char* name;
        int selected;
        bool all;
        bool auxOnly;
        QVector<int> framed;
        bool programRow;
    };
    // What select-all should frame one by one: 1 to 8 and 12 to 17. Connectors 0 and 9 are left
    // out because the two program connectors are framed together as a row, and 10 and 11 because
    // they are grey.
    QVector<int> allUsable;
    for (int i = 1; i < 18; ++i)
        if (i != 9 && i != 10 && i != 11)
            allUsable.append(i);
    // Selecting either program connector, 0 or 9, frames the row and adds nothing to the framed
    // list. A grey connector gets no frame, even when selected directly or as part of select-all.
    const MecFrameCase cases[] = {
        {"program left", 0, false, false, {}, true},
        {"program right", 9, false, false, {}, true},
        {"preview", 1, false, false, {1}, false},
        {"aux 3", 14, false, false, {14}, false},
        {"grey DSK cut is never framed", 10, false, false, {}, false},
        {"select all", -1, true, false, allUsable, true},
        {"select all, aux only", -1, true, true, {12, 13, 14, 15, 16, 17}, false},
        {"program while aux only (grey)", 0, false, true, {}, false},
    };
    for (const MecFrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new card for each case, so that no selection or aux mode carries over from the one
        // before.
        CardDrawingRig<MEC> t(true);
        t.card->setAuxOnlyDisplayed(c.auxOnly);
        t.card->setSelectedInput(c.selected, 1);
        t.card->setSelectAll(c.all);
        // The selection is kept even when nothing is framed for it: 10 is read back although the
        // DSK cut is grey. It is set with 1 as second argument and read with 0, which on the
        // universal card would be different entries.
        EXPECT_EQ(t.card->selectedInput(0), c.selected);
        EXPECT_EQ(t.card->framedConnectors(), c.framed);
        EXPECT_EQ(t.card->programRowFramed(), c.programRow);
        // Grabbing renders the card, so the painting code also runs for each combination of
        // frames.
        EXPECT_FALSE(t.card->grab().isNull());
    }
}

TEST_F(CardDrawingsME, pressesGiveTheRowOfTheirHalf) {
    CardDrawingRig<MEC> t(true);
    QSignalSpy spy(t.card, &FrameCard::onNewConnectorClicked);
    // Nine rows to a half: (480 - 3) / 9 = 53 pixels each. A press at (80, 79) falls in row 1 of
    // the right half and gives 9 + 1 = 10; the same row on the left would give 1. The rows end at
    // 477, so y = 479 belongs to none.
    const int hr = (t.card->height() - 3) / 9;
    struct MecPressCase {
        QPoint at;
        int emitted; // -1: nothing
    };
    const MecPressCase cases[] = {
        {{80, hr + hr / 2}, 10},       // right half, second row
        {{10, hr / 2}, 0},             // left half, first row
        {{10, 8 * hr + 2}, 8},         // left, last row
        {{80, 8 * hr + 2}, 17},        // right, last row
        {{80, t.card->height() - 1}, -1}, // below the last full row: dropped
    };
    for (const MecPressCase& c : cases) {
        // Clearing first makes the count below that of this press alone.
        spy.clear();
        QTest::mouseClick(t.card, Qt::LeftButton, {}, c.at);
        if (c.emitted < 0) {
            EXPECT_EQ(spy.count(), 0) << c.at.y();
        } else {
            // An assertion and not an expectation, because the next line reads the first signal
            // and must not run when there is none.
            ASSERT_EQ(spy.count(), 1) << c.at.y();
            EXPECT_EQ(spy.at(0).at(0).toInt(), c.emitted);
        }
    }
    // The point is one that gave 10 in the loop above, so the silence comes from the button or the
    // availability and not from the position. Both presses share one count: either of them getting
    // through would fail it.
    spy.clear();
    QTest::mouseClick(t.card, Qt::RightButton, {}, cases[0].at);
    t.card->setCardAvailable(false);
    QTest::mouseClick(t.card, Qt::LeftButton, {}, cases[0].at);
    EXPECT_EQ(spy.count(), 0) << "right button, or a card not available";
}

TEST_F(CardDrawingsME, stateIndexesAreBoundsChecked) {
    CardDrawingRig<MEC> t(true);
    const QVector<FrameCard::ConnectorState> before = t.states();
    // 18 is one past the last connector. Writes outside 0 to 17 are dropped without touching a
    // neighbour, while reads outside that range answer red, and the rectangle there is empty.
    t.card->setConnectorState(18, FrameCard::ConnectorGreen);
    t.card->setConnectorState(-1, FrameCard::ConnectorGreen);
    EXPECT_EQ(t.states(), before);
    EXPECT_EQ(t.card->getConnectorState(18), FrameCard::ConnectorRed);
    EXPECT_EQ(t.card->getConnectorState(-1), FrameCard::ConnectorRed);
    EXPECT_TRUE(t.card->connectorRect(18).isEmpty());
}

TEST_F(CardDrawingsME, notInstalledUntilAvailable) {
    // Built by hand because the rig makes its card available at once, and this test needs the
    // state before that.
    QWidget parent;
    parent.resize(200, 500);
    auto* card = new MEC(&parent, true);
    card->setGeometry(0, 0, 100, 480);
    parent.show();
    card->grab();
    EXPECT_TRUE(card->getBottomLabel()->isVisible());
    EXPECT_EQ(card->getBottomLabel()->text(), "Not\nInstalled");
    // The label is placed from the card's size: its top is 480 - 51 = 429 and its width 100 - 5 =
    // 95. The empty slot further down follows the same rule with a 50 by 300 card.
    EXPECT_EQ(card->getBottomLabel()->geometry(), QRect(2, 480 - 51, 95, 40));
    card->setCardAvailable(true);
    card->grab();
    EXPECT_FALSE(card->getBottomLabel()->isVisible());
}

TEST_F(CardDrawingsMultiviewer, connectorsLabelsAndGroups) {
    CardDrawingRig<MVR> t(12);
    const char* labels[] = {"", "", "1", "2", "", "L TC"};
    ASSERT_EQ(t.card->getConnectorCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(t.card->connectorLabel(i), labels[i]) << i;
        EXPECT_EQ(t.card->getConnectorState(i), kW) << i;
    }
    EXPECT_EQ(t.card->toolTip(), "MVR12");
    EXPECT_EQ(t.card->getModuleType(), MODULE_MULTIVIEWER);
    EXPECT_EQ(t.card->separator()->frameShape(), QFrame::StyledPanel);
    // The line lies across the middle: 477 / 2 = 238, less 1, gives a top of 237, and the width is
    // the card's 100 less 3.
    EXPECT_EQ(t.card->separator()->geometry(), QRect(0, ((480 - 3) / 2) - 1, 97, 2));

    // The flag starts false so that only the call can raise it. It is put back before the second
    // call, which selects the same group and must leave it false.
    bool changed = false;
    t.card->setSelectedGroup(1, &changed);
    EXPECT_TRUE(changed);
    changed = false;
    t.card->setSelectedGroup(1, &changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(t.card->selectedGroup(), 1);

    // Labels: a list of two names the two BNC outputs; any other length clears them all.
    for (const QStringList& wrong : {QStringList{"A"}, QStringList{"A", "B", "C"}}) {
        t.card->setBNCLabels(wrong);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(t.card->connectorLabel(i), "") << wrong.size() << " " << i;
    }
    // The names go to connectors 2 and 3. The fixed "L TC" at 5 does not come back: once a list
    // has been given, the other connectors have no label.
    t.card->setBNCLabels({"A", "B"});
    EXPECT_EQ(t.card->connectorLabel(2), "A");
    EXPECT_EQ(t.card->connectorLabel(3), "B");
    EXPECT_EQ(t.card->connectorLabel(5), "");

    t.card->setConnectorState(6, FrameCard::ConnectorGreen);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(t.card->getConnectorState(i), kW) << "index 6 is past the end";
}

TEST_F(CardDrawingsMultiviewer, allGreyIgnoresPresses) {
    CardDrawingRig<MVR> t(11);
    QSignalSpy spy(t.card, &FrameCard::onNewConnectorClicked);
    // Six rows of 477 / 6 = 79 pixels, so the point is at y = 158 + 39 = 197, in the middle of
    // connector 2's row.
    const int row = (t.card->height() - 3) / 6;
    const QPoint third(50, 2 * row + row / 2);
    t.card->setConnectorsDisabled();
    EXPECT_FALSE(t.card->anyConnectorsEnabled());
    QTest::mouseClick(t.card, Qt::LeftButton, {}, third);
    EXPECT_EQ(spy.count(), 0);
    // One enabled connector is enough to open the whole card to presses: 5 turns green, yet the
    // press that is then answered is on 2, whose own state was not set again. The check is made
    // for the card and not for the connector pressed.
    t.card->setConnectorState(5, FrameCard::ConnectorGreen);
    EXPECT_TRUE(t.card->anyConnectorsEnabled());
    QTest::mouseClick(t.card, Qt::LeftButton, {}, third);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
    QTest::mouseClick(t.card, Qt::LeftButton, {}, QPoint(50, t.card->height() - 1));
    EXPECT_EQ(spy.count(), 1) << "below the sixth row: dropped";
}

TEST_F(CardDrawingsInputs, nativeCardLabelsStatesAndFrames) {
    CardDrawingRig<NIC> t(3);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(t.card->connectorLabel(i), QString::number(i + 1));
        EXPECT_EQ(t.card->getConnectorState(i), kW);
    }
    EXPECT_EQ(t.card->toolTip(), "NIC3");
    // The native card takes exactly eight labels. A list of another length leaves the old ones
    // standing, unlike the multiviewer and the universal card, which clear theirs.
    t.card->setBNCLabels({"a", "b", "c", "d", "e", "f", "g"});
    EXPECT_EQ(t.card->connectorLabel(6), "7") << "seven labels change nothing";
    t.card->setBNCLabels({"a", "b", "c", "d", "e", "f", "g", "h"});
    EXPECT_EQ(t.card->connectorLabel(7), "h");
    t.card->setConnectorState(4, kG);
    t.card->setSelectedInput(4, 1);
    EXPECT_EQ(t.card->selectedInput(0), 4) << "a grey connector is still selected and framed";
    EXPECT_FALSE(t.card->grab().isNull());
}

TEST_F(CardDrawingsInputs, universalCardLabelsAndChannelEntries) {
    CardDrawingRig<UIC> t(5);
    const char* labels[] = {"Analog 1", "DVI 1", "SDI 1", "SDI 2", "DVI 2", "Analog 2"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(t.card->connectorLabel(i), labels[i]) << i;
    EXPECT_EQ(t.card->toolTip(), "UIC5");
    // The second argument picks the channel whose entry is written, and each channel keeps its
    // own.
    t.card->setSelectedInput(0, 1);
    EXPECT_EQ(t.card->selectedInput(1), 0);
    EXPECT_EQ(t.card->selectedInput(0), -1) << "channel 1's SDI, not connector 0";
    t.card->setBNCLabels({"1", "2"});
    const char* outputLabels[] = {"", "", "1", "2", "", ""};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(t.card->connectorLabel(i), outputLabels[i]) << i;
    t.card->setBNCLabels({"1"});
    EXPECT_EQ(t.card->connectorLabel(2), "") << "any other list clears them all";
    t.card->grab();
    EXPECT_TRUE(t.card->separator()->isVisible());
    EXPECT_EQ(t.card->separator()->geometry(), QRect(0, ((480 - 3) / 2) - 1, 97, 2));
}

// A press answers its row: eight rows on the native card, six on the universal one; nothing below the last.
TEST_F(CardDrawingsInputs, pressesAnswerTheirRow) {
    CardDrawingRig<NIC> nic(1);
    CardDrawingRig<UIC> uic(2);
    struct InputsPressCase {
        FrameCard* card;
        int rows;
        int y;
        int emitted;
    };
    // 477 / 8 = 59 and 477 / 6 = 79. On the native card y = 178 is in row 3 and y = 471 is the
    // last pixel of row 7; 479 lies past the end at 472. On the universal card the rows end at
    // 474, so y = 475 is dropped.
    const int nicRow = (480 - 3) / 8, uicRow = (480 - 3) / 6;
    const InputsPressCase cases[] = {
        {nic.card, 8, 0, 0},           {nic.card, 8, nicRow * 3 + 1, 3}, {nic.card, 8, nicRow * 8 - 1, 7},
        {nic.card, 8, 479, -1},        {uic.card, 6, uicRow * 5 + 2, 5}, {uic.card, 6, uicRow * 2 + 1, 2},
        {uic.card, 6, uicRow * 6 + 1, -1},
    };
    for (const InputsPressCase& c : cases) {
        QSignalSpy spy(c.card, &FrameCard::onNewConnectorClicked);
        QTest::mouseClick(c.card, Qt::LeftButton, {}, QPoint(20, c.y));
        if (c.emitted < 0) {
            EXPECT_EQ(spy.count(), 0) << c.rows << " " << c.y;
        } else {
            ASSERT_EQ(spy.count(), 1) << c.rows << " " << c.y;
            EXPECT_EQ(spy.at(0).at(0).toInt(), c.emitted);
        }
    }
    // Every connector's picture centre answers its own index.
    for (FrameCard* card : {static_cast<FrameCard*>(nic.card), static_cast<FrameCard*>(uic.card)}) {
        // The rectangles come from ConnectorCard, so both cards must derive from it. Pressing at
        // their centres ties the place where a connector is drawn to the row that answers for it.
        auto* connectors = qobject_cast<ConnectorCard*>(card);
        for (int i = 0; i < card->getConnectorCount(); ++i) {
            QSignalSpy spy(card, &FrameCard::onNewConnectorClicked);
            QTest::mouseClick(card, Qt::LeftButton, {}, connectors->connectorRect(i).center());
            ASSERT_EQ(spy.count(), 1) << i;
            EXPECT_EQ(spy.at(0).at(0).toInt(), i);
        }
    }
}

TEST_F(CardDrawingsOutputs, channelDrawingsPlaceTheirThreeConnectors) {
    CardDrawingRig<UCOutput> first(0);
    CardDrawingRig<UCOutput> second(1);
    EXPECT_EQ(first.card->toolTip(), "UOC0");
    EXPECT_EQ(first.card->getModuleType(), MODULE_UNIVERSAL_OUTPUT);
    // The spacing is 470 / 3 cut down to 156, and the first connector sits at 9. Channel 0 then
    // has tops of 9, 165 and 326, and channel 1 has 9, 161 and 317: the same spacing with
    // different corrections.
    const int r = static_cast<int>((478 - 1 - 7) / 3.0);
    const int top = 1 + 8;
    struct OutputsPlaceCase {
        UCOutput* card;
        int connector;
        int top; // -1: not drawn
    };
    // Connector numbers run on across the two channels, 0 to 2 on the first drawing and 3 to 5 on
    // the second. Asking a drawing for the other channel's connector gives an empty rectangle.
    const OutputsPlaceCase cases[] = {
        {first.card, 0, top},          {first.card, 1, top + r},      {first.card, 2, top + 2 * r + 5},
        {first.card, 3, -1},           {second.card, 3, top},         {second.card, 4, top + r - 4},
        {second.card, 5, top + 2 * r - 4}, {second.card, 2, -1},
    };
    for (const OutputsPlaceCase& c : cases) {
        const QRect where = c.card->connectorRect(c.connector);
        if (c.top < 0)
            EXPECT_TRUE(where.isEmpty()) << c.card->channel() << " " << c.connector;
        else
            EXPECT_EQ(where.top(), c.top) << c.card->channel() << " " << c.connector;
        EXPECT_EQ(c.card->connectorLabel(c.connector), "");
    }
    QSignalSpy spy(first.card, &FrameCard::onNewConnectorClicked);
    // The press lands on a connector that is drawn, so the silence is the output card's own and
    // not a missed target.
    QTest::mouseClick(first.card, Qt::LeftButton, {}, first.card->connectorRect(0).center());
    EXPECT_EQ(spy.count(), 0) << "no presses on an output drawing";
    first.card->setSelectedInput(1, 0);
    EXPECT_EQ(first.card->selectedInput(0), -1) << "nothing to select";
}

TEST_F(CardDrawingsOutputs, emptySlotStaysGreyAndNotInstalled) {
    QWidget parent;
    auto* stub = new Stub(&parent);
    parent.resize(60, 320);
    stub->setGeometry(0, 0, 50, 300);
    parent.show();
    stub->setNoBackground(true);
    // Making the slot available does not change its text: an empty slot goes on saying that
    // nothing is installed until another text is set.
    stub->setCardAvailable(true);
    EXPECT_EQ(stub->getModuleType(), MODULE_NONE);
    EXPECT_EQ(stub->getConnectorCount(), 0);
    EXPECT_EQ(stub->getBottomLabel()->text(), "Not\nInstalled");
    EXPECT_EQ(stub->getBottomLabel()->geometry(), QRect(2, 300 - 51, 45, 40));
    // The point is well above the label, which starts at y = 249, so the colour read is that of
    // the slot itself.
    EXPECT_EQ(stub->grab().toImage().pixelColor(25, 100), Colors::gray) << "grey even without background";
    stub->setBottomLabelText("Card\nError");
    EXPECT_EQ(stub->getBottomLabel()->text(), "Card\nError");
}

} // namespace
