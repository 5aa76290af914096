/*
 * Checks a message window by displaying messages of different severities and then reading its
 * labels, buttons, geometry and signals. The severity passed to display decides the tag, the
 * answer buttons, the Close button, the second row and the busy bar. An answer button sends its
 * signal first and then closes the window, unless the severity keeps it up. Listeners belong to
 * the message that was up when they connected, so the tests display first and connect afterwards.
 * Loops reuse one window and so also check that nothing is left over from the round before.
 */
#include "gui/controls/CardPainter.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/GuiApplication.h"
#include "support/MainWindowStandIn.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

class MessageWindowTest : public ::testing::Test {
protected:
    // The application comes first because widgets cannot be built without it. The fixture does not
    // delete window, which is made from main and must not outlive it.
    MessageWindowTest() {
        ensureGuiApplication();
        main = std::make_unique<MainWindowStandIn>();
        window = new MessageWindow(main.get());
    }

    void click(TouchButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5)); }
    QColor tagColour() const { return window->severityLabel()->palette().color(QPalette::Window); }
    // The answer buttons shown, left to right, with their texts.
    QStringList shownButtons() const {
        QStringList texts;
        // Index 0 is the rightmost button, so counting down from 2 gives the reading order.
        // isVisibleTo asks whether the button would show if the window were shown, so the result
        // does not depend on the window being up.
        for (int i = 2; i >= 0; --i) {
            TouchButton* button = window->buttons().at(i);
            if (button->isVisibleTo(window))
                texts << button->text();
        }
        return texts;
    }
    // The window's place in the main window.
    QRect placeInMain() const { return QRect(main->mapFromGlobal(window->pos()), window->size()); }

    std::unique_ptr<MainWindowStandIn> main;
    MessageWindow* window = nullptr;
};

// One row of the severity table. An empty buttons list means that no answer button shows, while a
// list holding one empty string means a single button with a blank caption, as for severity 18.
struct SeverityCase {
    int severity;
    const char* tag;
    QStringList buttons; // left to right
    bool close;          // after display with the Close flag set
    bool secondRow;
    bool busy;
};

TEST_F(MessageWindowTest, eachSeverityShowsItsTagButtonsAndRows) {
    // Close is asked for in each round, yet rows 6, 7, 11 and 17 expect none: their severity
    // overrules the flag. Here 11 and 12 differ in nothing else, and neither do 7 and 1.
    const std::vector<SeverityCase> cases = {
        {0, "Note", {}, true, false, false},
        {1, "Note", {}, true, true, true},
        {2, "Note", {}, true, false, false},
        {3, "Note", {}, true, false, false},
        {4, "Note", {}, true, false, false},
        {5, "Note", {}, true, false, false},
        {6, "Note", {}, false, false, false},
        {7, "Note", {}, false, true, true},
        {8, "Note", {}, true, false, false},
        {9, "Note", {"Get\nColor", "Apply"}, true, true, false},
        {10, "Caution", {}, true, false, false},
        {11, "Caution", {"Yes", "No"}, false, true, false},
        {12, "Caution", {"Yes", "No"}, true, true, false},
        {13, "Error", {}, true, false, false},
        {14, "Error", {"View\nError\nInfo"}, true, true, false},
        {15, "Error", {"View\nError\nInfo"}, true, true, false},
        {16, "Error", {"Clear\nError\nMsg", "Clear\nand\nIgnore", "View\nError\nInfo"}, true, true, false},
        {17, "Error", {"Yes", "No"}, false, true, false},
        {18, "Note", {""}, true, true, false},
        {19, "Note", {}, true, false, false},
    };
    for (const SeverityCase& c : cases) {
        SCOPED_TRACE(c.severity);
        // One window takes all the severities in turn, so each display must also undo the one
        // before. After 8, for instance, the Close button reads Restart, and 9 must bring back
        // Close.
        window->display("Message", "Title", MessageSeverity(c.severity), true);
        EXPECT_EQ(window->severityLabel()->text(), c.tag);
        const QColor expectedTag = QString(c.tag) == "Error"     ? Colors::brightRed
                                   : QString(c.tag) == "Caution" ? Colors::selectedTableRow
                                                                 : Colors::midGray;
        EXPECT_EQ(tagColour(), expectedTag);
        EXPECT_EQ(shownButtons(), c.buttons);
        EXPECT_EQ(window->closeButton()->isVisible(), c.close);
        EXPECT_EQ(window->closeButton()->text(), c.severity == 8 ? "Restart" : "Close");
        EXPECT_EQ(window->secondMessageLabel()->isVisible(), c.secondRow);
        EXPECT_EQ(window->busyBar()->isVisible(), c.busy);
        EXPECT_TRUE(window->isVisible());
        // Legend severities show their legend in place of the message.
        const QString legend = c.severity == 2                       ? MessageWindow::getLegendDisplay(false)
                               : c.severity == 3 || c.severity == 15 ? MessageWindow::getLegendDisplay(true)
                               : c.severity == 4                     ? MessageWindow::getAuxColorDisplay()
                               : c.severity == 19                    ? MessageWindow::getRemotePanelStatusDisplay()
                                                                     : QString("Message");
        EXPECT_EQ(window->firstMessageLabel()->text(), legend);
    }
}

TEST_F(MessageWindowTest, severityOutsideTheTableShowsAPlainNote) {
    for (int severity : {-1, 20, 1000}) {
        SCOPED_TRACE(severity);
        // A different message goes up first, so that the checks below show it replaced and not
        // merely right from the start.
        window->display("Lost", "Frame", MessageSeverity(eSeverityErrorClearOptions), true);
        window->display("Odd", "Kind", MessageSeverity(severity), true);
        EXPECT_EQ(window->severityLabel()->text(), "Note");
        EXPECT_EQ(window->severity(), eSeverityNote);
        EXPECT_TRUE(shownButtons().isEmpty());
        EXPECT_FALSE(window->secondMessageLabel()->isVisible());
        EXPECT_EQ(window->firstMessageLabel()->text(), "Odd");
    }
}

// One button press and its expected result. The answer is an int, not the enum, so that -1 can
// stand for a press that sends nothing.
struct AnswerCase {
    int severity;
    int button; // 0 right, 1 middle, 2 left
    int answer; // -1: no signal
    bool staysUp;
};

TEST_F(MessageWindowTest, answerButtonsReportTheirMeaningThenClose) {
    // The same position can mean different things: the middle button answers No under 11 but
    // eMsgButtonMiddleChoice under 12, though both show the captions Yes and No. Only the two rows
    // for 9 leave the window up.
    const std::vector<AnswerCase> cases = {
        {11, 2, eMsgButtonYes, false},
        {11, 1, eMsgButtonNo, false},
        {17, 2, eMsgButtonYes, false},
        {17, 1, eMsgButtonNo, false},
        {12, 2, eMsgButtonLeftChoice, false},
        {12, 1, eMsgButtonMiddleChoice, false},
        {9, 2, eMsgButtonLeftChoice, true},
        {9, 1, eMsgButtonMiddleChoice, true},
        {16, 2, eMsgButtonClearErrorMsg, false},
        {16, 1, eMsgButtonClearAndIgnore, false},
        {16, 0, eMsgButtonViewErrorInfo, false},
        {14, 0, eMsgButtonViewErrorInfo, false},
        {18, 1, eMsgButtonAction, false},
        // A button a caller made visible under a severity that does not map it closes without an answer.
        {0, 1, -1, false},
        {0, 2, -1, false},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(QString("severity %1 button %2").arg(c.severity).arg(c.button).toStdString());
        window->display("Sure?", "Question", MessageSeverity(c.severity), true);
        TouchButton* button = window->buttons().at(c.button);
        button->show();
        // Made after display and inside the loop: a listener hears just the message it was
        // connected for, and a fresh spy starts each count at zero.
        QSignalSpy answers(window, &MessageWindow::signalMessageWindowButtonClick);
        click(button);
        if (c.answer < 0) {
            EXPECT_EQ(answers.count(), 0);
        } else {
            ASSERT_EQ(answers.count(), 1);
            EXPECT_EQ(answers.at(0).at(0).value<eMessageWindowButton>(), c.answer);
        }
        EXPECT_EQ(window->isVisible(), c.staysUp);
        EXPECT_FALSE(button->isChecked());
    }
}

TEST_F(MessageWindowTest, answerButtonsWriteInTheFontOfEveryOtherButton) {
    window->display("Sure?", "Question", MessageSeverity(16), true);
    const QFont caption = AppSettings::fontValue(QStringLiteral("TouchButton/Font"));
    // Each button has two fonts, its own and that of its title bar, and they come from different
    // settings keys. Severity 16 shows all three buttons.
    for (TouchButton* button : window->buttons()) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_EQ(button->font(), AppSettings::fontValue(QStringLiteral("TestPatterns/ButtonFont")));
        EXPECT_EQ(button->titleBar()->font(), caption);
    }
}

TEST_F(MessageWindowTest, theCloseButtonTakesTheMessageFontAndWritesInTheButtonFont) {
    window->display("Sure?", "Question", eSeverityError, true);
    TouchButton* close = window->closeButton();
    EXPECT_EQ(close->font(), AppSettings::fontValue(QStringLiteral("MessageWindow/Font")));
    EXPECT_EQ(close->titleBar()->font(), AppSettings::fontValue(QStringLiteral("TouchButton/Font")));
    EXPECT_EQ(close->titleBar()->font(), window->buttons().at(0)->titleBar()->font());
}

TEST_F(MessageWindowTest, aMessagePutUpByTheReceiverIsClosedUnlessItStaysOpen) {
    // The receiver displays a second message while the first answer is still being handled. When
    // it returns, the severity now on display decides: a new Yes/No question is closed along with
    // the old one, while eSeverityNoteApplyGetColor stays up.
    for (MessageSeverity next : {eSeverityCautionYesNo, eSeverityNoteApplyGetColor}) {
        window->display("First?", "Question", eSeverityCautionYesNo, false);
        QMetaObject::Connection link = QObject::connect(window, &MessageWindow::signalMessageWindowButtonClick,
                                                        [&] { window->display("Next", "Second", next, false); });
        click(window->buttons().at(2));
        // The lambda takes next by reference and has no receiver object to end it, so the
        // connection is cut by its handle before the loop moves on.
        QObject::disconnect(link);
        EXPECT_EQ(window->isVisible(), next == eSeverityNoteApplyGetColor) << next;
    }
}

TEST_F(MessageWindowTest, closeResetsAndReportsOnlyWhenAsked) {
    window->display("Working", "Busy", eSeverityNoteBusy, true);
    window->setOwnerProperty("FrameStatus");
    window->setCloseButtonToActionLook("Stop");
    QSignalSpy answers(window, &MessageWindow::signalMessageWindowButtonClick);
    // False closes without an answer signal but runs the same reset. Owner and caption were
    // changed above so that the reset can be seen: the caption goes from Stop back to Close.
    window->onCloseButtonClick(false);
    EXPECT_EQ(answers.count(), 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->ownerProperty().isEmpty());
    EXPECT_EQ(window->closeButton()->text(), "Close");
    EXPECT_EQ(window->closeButton()->backColor(), Colors::subMenuButtonColor);
    // Uses isVisibleTo, because isVisible is false for any child of a hidden window and would
    // prove nothing.
    EXPECT_FALSE(window->busyBar()->isVisibleTo(window));

    window->display("Again", "Busy", eSeverityNote, true);
    // A connection hears only the message it was made for.
    QSignalSpy againAnswers(window, &MessageWindow::signalMessageWindowButtonClick);
    // The reset comes first, so a receiver finds the window down and clean.
    bool downWhenReported = false;
    QObject::connect(window, &MessageWindow::signalMessageWindowButtonClick,
                     [&] { downWhenReported = !window->isVisible(); });
    click(window->closeButton());
    EXPECT_EQ(answers.count(), 0);
    ASSERT_EQ(againAnswers.count(), 1);
    EXPECT_EQ(againAnswers.at(0).at(0).value<eMessageWindowButton>(), eMsgButtonClose);
    EXPECT_TRUE(downWhenReported);
}

// A question's receiver hears one answer to that question; taken down without an answer, or replaced, it hears of
// the withdrawal once and nothing of the next message.
TEST_F(MessageWindowTest, aReceiverHearsOnlyTheAnswerToItsOwnMessageOnce) {
    // In every row heard and withdrawn add up to 1: a listener gets either an answer or a
    // withdrawal, not both.
    const struct {
        const char* what;
        MessageSeverity severity;
        std::function<void(MessageWindow*)> end;
        int heard;
        int withdrawn;
    } cases[] = {
        {"answered Yes", eSeverityCautionYesNo, [this](MessageWindow* w) { click(w->buttons().at(2)); }, 1, 0},
        {"answered No", eSeverityCautionYesNo, [this](MessageWindow* w) { click(w->buttons().at(1)); }, 1, 0},
        {"closed by its Close button", eSeverityCaution, [this](MessageWindow* w) { click(w->closeButton()); }, 1, 0},
        {"hidden", eSeverityCautionYesNo, [](MessageWindow* w) { w->hide(); }, 0, 1},
        {"closed without an answer", eSeverityCaution, [](MessageWindow* w) { w->onCloseButtonClick(false); }, 0, 1},
        {"replaced", eSeverityCautionYesNo,
         [](MessageWindow* w) { w->display("Other", "Other", eSeverityNote, true); }, 0, 1},
        {"replaced by the static show", eSeverityCautionYesNo,
         [](MessageWindow*) { MessageWindow::show("Other", "Other", eSeverityNote); }, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Serves as the receiver of both connections. Qt drops them when asker is destroyed at the
        // end of the round, so the counters, captured by reference, are not touched in later
        // rounds.
        QObject asker;
        int heard = 0;
        int withdrawn = 0;
        window->display("Delete?", "Question", c.severity, true);
        QObject::connect(window, &MessageWindow::signalMessageWindowButtonClick, &asker, [&heard] { ++heard; });
        QObject::connect(window, &MessageWindow::signalMessageWithdrawn, &asker, [&withdrawn] { ++withdrawn; });
        c.end(window);
        // The next message, another page's, answered by its Yes, then a note closed.
        QObject other;
        // An answer adds 1 and a withdrawal 10, so one number tells them apart: 1 is the Yes
        // alone, 2 would mean that closing the later note was heard too, and 11 a withdrawal after
        // the answer.
        int otherHeard = 0;
        window->display("Other?", "Other", eSeverityCautionYesNo, true);
        QObject::connect(window, &MessageWindow::signalMessageWindowButtonClick, &other, [&otherHeard] { ++otherHeard; });
        QObject::connect(window, &MessageWindow::signalMessageWithdrawn, &other, [&otherHeard] { otherHeard += 10; });
        click(window->buttons().at(2));
        window->display("Note", "Note", eSeverityNote, true);
        click(window->closeButton());
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(withdrawn, c.withdrawn);
        EXPECT_EQ(otherHeard, 1) << "its Yes, and no withdrawal";
    }
}

// Apply and Get Color stay up for another press; a receiver that puts up a new message keeps hearing that one.
TEST_F(MessageWindowTest, aMessageThatStaysUpOrFollowsTheAnswerKeepsItsReceiver) {
    QObject asker;
    int applied = 0;
    window->display("Colour", "Colour", eSeverityNoteApplyGetColor, true);
    QObject::connect(window, &MessageWindow::signalMessageWindowButtonClick, &asker, [&applied] { ++applied; });
    // Index 1 is Apply under this severity. Nothing is displayed or connected again between the
    // presses, so a count of 2 proves that the connection survives an answer that leaves the
    // message up.
    click(window->buttons().at(1));
    click(window->buttons().at(1));
    EXPECT_EQ(applied, 2);

    QObject follower;
    std::vector<eMessageWindowButton> followed;
    window->display("First?", "Question", eSeverityCautionYesNo, true);
    // Replaces the message and connects to the new one from inside the first answer. This outer
    // connection must end with its own message, or the second press would display Next again.
    QObject::connect(window, &MessageWindow::signalMessageWindowButtonClick, &follower, [&](eMessageWindowButton) {
        window->display("Next", "Colour", eSeverityNoteApplyGetColor, true);
        QObject::connect(window, &MessageWindow::signalMessageWindowButtonClick, &follower,
                         [&](eMessageWindowButton b) { followed.push_back(b); });
    });
    click(window->buttons().at(2));
    ASSERT_TRUE(window->isVisible());
    // The left button is now Get Color, reported as eMsgButtonLeftChoice. A single entry shows
    // that the inner listener heard this press but not the Yes that was still being sent when it
    // connected.
    click(window->buttons().at(2));
    EXPECT_EQ(followed, std::vector<eMessageWindowButton>{eMsgButtonLeftChoice});
    EXPECT_EQ(applied, 2);
}

TEST_F(MessageWindowTest, emptyTextsKeepTheLabelsExceptThroughTheStaticShow) {
    window->display("First message", "First title", eSeverityNote, true);
    // display takes an empty text as nothing to write and keeps the label's words. The static show
    // writes both texts as given, so below it clears them.
    window->display("", "", eSeverityCaution, true);
    EXPECT_EQ(window->firstMessageLabel()->text(), "First message");
    EXPECT_EQ(window->titleLabel()->text(), "First title");

    // display shows a legend in place of the message; the static show replaces the legend with the message.
    window->display("Ignored", "Inputs", eSeverityNoteMappingLegend, true);
    EXPECT_EQ(window->firstMessageLabel()->text(), MessageWindow::getLegendDisplay(true));
    MessageWindow::show("", "", eSeverityNoteMappingLegend);
    EXPECT_EQ(window->firstMessageLabel()->text(), "");
    EXPECT_EQ(window->titleLabel()->text(), "");
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MessageWindowTest, secondRowTextsFollowTheirPrefixOnlyWhileShown) {
    window->display("Copying", "Backup", eSeverityNote, true);
    // Called by name, so the compiler does not notice a renamed method. Caller and window share a
    // thread, so the call has finished when the label is read.
    QMetaObject::invokeMethod(window, "updateSecondMessageLabel", Q_ARG(QVariant, QVariant("12%")));
    QMetaObject::invokeMethod(window, "updateStaticMessage", Q_ARG(QVariant, QVariant("done")));
    EXPECT_EQ(window->secondMessageLabel()->text(), "");

    // This overload adds the row's text and its prefix, joined as given. updateSecondMessageLabel
    // then keeps the prefix and replaces the rest, while updateStaticMessage replaces the whole
    // row.
    window->display("Copying", "Backup", eSeverityNote, "3 of 9", "Files: ", true);
    EXPECT_EQ(window->secondMessageLabel()->text(), "Files: 3 of 9");
    QMetaObject::invokeMethod(window, "updateSecondMessageLabel", Q_ARG(QVariant, QVariant("4 of 9")));
    EXPECT_EQ(window->secondMessageLabel()->text(), "Files: 4 of 9");
    QMetaObject::invokeMethod(window, "updateStaticMessage", Q_ARG(QVariant, QVariant("Verifying")));
    EXPECT_EQ(window->secondMessageLabel()->text(), "Verifying");
}

TEST_F(MessageWindowTest, sitsThirtyPixelsRightOfCentreAndGrowsByItsSecondRow) {
    // In a main window of 800 by 600 the left edge is (800 - 502) / 2 + 30 = 179 and the top (600
    // - 202) / 2 = 199. The shift of 30 applies across only; from top to bottom the window is
    // centred.
    window->display("Short", "Title", eSeverityNote, true);
    EXPECT_EQ(placeInMain(), QRect(179, 199, 502, 202));
    EXPECT_EQ(window->severityLabel()->geometry(), QRect(1, 1, 60, 60));
    EXPECT_EQ(window->titleLabel()->geometry(), QRect(60, 1, 441, 60));
    EXPECT_EQ(window->closeButton()->geometry(), QRect(441 - 62, 2, 60, 56));
    EXPECT_EQ(window->firstMessageLabel()->geometry(), QRect(1, 60, 500, 141));

    window->display("Sure?", "Question", eSeverityCautionYesNo, true);
    // The second row adds 64 pixels, 202 + 64 = 266, and the window moves up by half of that, from
    // 199 to 167. The row starts at 201 and ends at 265, one pixel short of the window's edge.
    EXPECT_EQ(placeInMain(), QRect(179, 167, 502, 266));
    EXPECT_EQ(window->firstMessageLabel()->geometry(), QRect(1, 60, 500, 142));
    EXPECT_EQ(window->secondMessageLabel()->geometry(), QRect(1, 201, 500, 64));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(window->buttons().at(i)->geometry(), QRect(500 - (i + 1) * 66, 2, 60, 60)) << i;
    EXPECT_EQ(window->busyBar()->geometry(), QRect(20, 16, 500, 32));
}

// The busy bar starts 20 pixels into its row and is 500 wide, whatever busy severity shows it.
TEST_F(MessageWindowTest, theBusyBarKeepsItsPlaceInItsRow) {
    for (MessageSeverity severity : {eSeverityNoteBusy, eSeverityNoteBusyNoClose}) {
        SCOPED_TRACE(int(severity));
        window->display("Working", "Busy", severity, true);
        EXPECT_EQ(window->busyBar()->geometry(), QRect(20, 16, 500, 32));
    }
}

TEST_F(MessageWindowTest, aLongMessageGrowsTheWindowWhichStaysCentred) {
    // More than the room of 142 pixels, less than the free space below the window's top.
    QStringList lines;
    for (int i = 0; i < 14; ++i)
        lines << QString("Line %1 of a long report").arg(i);
    window->display(lines.join("<br>"), "Report", eSeverityNote, true);
    // The height the label wants depends on the font, so it is measured, and the two assertions
    // make sure that it lies in the range meant here, over 142 and under 341. With 242, for
    // example, the window is 202 + 100 = 302 high and its top is at 149.
    const int preferred = window->firstMessageLabel()->heightForWidth(500);
    ASSERT_GT(preferred, 142);
    ASSERT_LT(preferred, 600 - 199 - 60);
    const int height = 202 + (preferred - 142);
    EXPECT_EQ(placeInMain(), QRect(179, (600 - height) / 2, 502, height));

    // Longer than the free space below the window's top: it grows by exactly that space.
    lines.clear();
    for (int i = 0; i < 60; ++i)
        lines << QString("Line %1").arg(i);
    window->display(lines.join("<br>"), "Report", eSeverityNote, true);
    // The free space is counted from where the previous message left the window, not from 199, so
    // this part depends on the one before. Continuing with 242: top is 149, freeSpace 391, the
    // height 593 and the new top 3, as integer division drops the half.
    const int top = (600 - height) / 2;
    const int freeSpace = 600 - top - 60;
    EXPECT_EQ(window->height(), 202 + freeSpace);
    EXPECT_EQ(placeInMain().top(), (600 - (202 + freeSpace)) / 2);
}

// The connector legends show the card drawings' connector pictures, each line's in its colour, where their img
// tags name them.
TEST_F(MessageWindowTest, connectorLegendsDrawTheConnectorPictures) {
    const struct {
        MessageSeverity severity;
        std::vector<std::pair<QString, int>> pictures; // resource name, connector state of its colour
    } cases[] = {
        {eSeverityNoteSignalLegend, {{"BNCGreen", 0}, {"BNCRed", 2}}},
        {eSeverityNoteMappingLegend, {{"BNCGreen", 0}, {"BNCYellow", 1}, {"BNCRed", 2}, {"BNCWhite", 3}}},
        {eSeverityErrorViewInfoLegend, {{"BNCGreen", 0}, {"BNCYellow", 1}, {"BNCRed", 2}, {"BNCWhite", 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.severity));
        window->display(QString(), "Legend", c.severity, true);
        const QLabel* label = window->firstMessageLabel();
        // The label's own text document, given what the label gives it.
        QTextDocument document;
        // Must be set before the pictures are asked for, because the document looks up the names
        // in the img tags through this provider.
        document.setResourceProvider(label->resourceProvider());
        document.setHtml(label->text());
        // Walks the text blocks, those in table cells included, so the names come in reading order
        // and can be compared with pictures by position.
        QStringList named;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    named << it.fragment().charFormat().toImageFormat().name();
        ASSERT_EQ(named.size(), static_cast<qsizetype>(c.pictures.size()));
        for (int i = 0; i < named.size(); ++i) {
            const auto& [name, state] = c.pictures[static_cast<size_t>(i)];
            SCOPED_TRACE(name.toStdString());
            EXPECT_TRUE(named.at(i).contains(name));
            const QImage picture =
                document.resource(QTextDocument::ImageResource, QUrl(named.at(i))).value<QPixmap>().toImage();
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture.size(), QSize(40, 40));
            // The connector's shell is drawn in the colour of its line's state.
            const QRgb shell = CardPainter::connectorStateColour(state).rgb();
            // One pixel of exactly the state's colour is enough. rgb() gives an opaque value and
            // pixel() includes alpha, so a half-transparent edge pixel does not count.
            bool found = false;
            for (int y = 0; y < picture.height() && !found; ++y)
                for (int x = 0; x < picture.width() && !found; ++x)
                    found = picture.pixel(x, y) == shell;
            EXPECT_TRUE(found);
        }
    }
}

// These functions are static and need no fixture. The texts are compared character for character,
// spaces included, so a change to the markup has to be made here as well.
TEST(MessageWindowLegends, legendsReadExactly) {
    EXPECT_EQ(
        MessageWindow::getLegendDisplay(true).toStdString(),
        R"LEGEND(<html> <table width = 100% align = left valign = center ><TR height = 50% valign = middle><TD align = right><img width = 40 height = 40 src = ':/Connectors/Resources/BNCGreen.jpg'></TD> <TD align = left>Input mapped, signal OK</TD><TD align = right><img width = 40 height = 40   src = ':/Connectors/Resources/BNCYellow.jpg'></TD><TD align = left>Input un-mapped, signal present</TD></TR><TR height = 50% valign = middle><TD align = right ><img width = 40 height = 40   src = ':/Connectors/Resources/BNCRed.jpg'></TD><TD align = left>Input mapped, error or no signal</TD><TD align = right><img width = 40 height = 40   src = ':/Connectors/Resources/BNCWhite.jpg'></TD><TD align = left>Input un-mapped, no signal</TD></TR></table></html>)LEGEND");
    // False gives the shorter legend, with the green and red connectors; true adds the yellow and
    // white ones for un-mapped inputs.
    EXPECT_EQ(
        MessageWindow::getLegendDisplay(false).toStdString(),
        R"LEGEND(<html> <table width = 100% align = left valign = center ><TR height = 50% valign = middle><TD align = right><img width = 40 height = 40 src = ':/Connectors/Resources/BNCGreen.jpg'></TD> <TD align = left>Input signal OK</TD><TD align = right width = 40></TD><TD align = left width = 50%></TD></TR><TR height = 50% valign = middle><TD align = right ><img width = 40 height = 40   src = ':/Connectors/Resources/BNCRed.jpg'></TD><TD align = left>Input error or no signal</TD><TD align = right width = 50%></TD><TD align = left width = 50%></TD></TR></table></html>)LEGEND");
    // No pictures here: each row's colour is the bgcolor of its first cell, so the legend needs no
    // image resources.
    EXPECT_EQ(
        MessageWindow::getAuxColorDisplay().toStdString(),
        R"LEGEND(<html> <table  width = '80%'  align = center valign = center  cellspacing = '10', cellpadding = '4'><TR  valign = middle><TD align = right width = '10%'  bgcolor='#C0C0C0'></TD><TD align = left><b>Standard Aux output</b></TD></TR><TR  valign = middle><TD align = right  bgcolor='#00FF00'></TD><TD align = left><b>Aux Preview output</b></TD></TR><TR    valign = middle><TD align = right   bgcolor='#FF8900'></TD><TD align = left><b>Mixer Aux Program output</b></TD></TR><TR valign = middle><TD align = right   bgcolor='#993366'></TD><TD align = left><b>Non-Mixer Aux Program output</b></TD></TR></table></html>)LEGEND");
    EXPECT_EQ(
        MessageWindow::getRemotePanelStatusDisplay().toStdString(),
        R"LEGEND(<table  width = '80%'  align = center valign = center  cellspacing = '10', cellpadding = '4'><TR valign = middle><TD align = right   bgcolor='#FF0000'></TD><TD align = left><b>Not Connected</b></TD></TR><TR valign = middle><TD align = right  bgcolor='#FFFF00'></TD><TD align = left><b>Connected and Not Assigned</b></TD></TR><TR valign = middle><TD align = right width = '10%'  bgcolor='#00FF00'></TD><TD align = left><b>Connected and Assigned</b></TD></TR><TR valign = middle><TD align = right width = '10%'  bgcolor='#00FFFF'></TD><TD align = left><b>LX-740 Master IP Mismatch</b></TD></TR><TR valign = middle><TD colspan = 2 align = left><small><b>Any IP Addresses highlighted red are in conflict. Use LX-740 <br>Web server to correct. See LX-740 Users Guide for details.</b></small></TD></TR></table></html>)LEGEND");
}

} // namespace
