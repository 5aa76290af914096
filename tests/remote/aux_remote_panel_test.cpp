#include "remote/AuxRemotePanel.h"

#include "RemotePanelRig.h"
#include "foundation/AuxUserDefined.h"
#include "foundation/RemotePanelTranslatorIF.h"
#include "support/FakeUserListServices.h"
#include "support/MessageCapture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Requests = std::vector<std::string>;
const std::string kPanel = "10.0.0.7";
const std::string kShift = "'    SHIFT    '";

CtrlBusElement Source(int input, const std::string& label) {
    return FakeUserListServices::Crosspoint(input, label);
}

class AuxRemotePanelTest : public RemotePanelRig {
protected:
    void SetUp() override {
        RemotePanelRig::SetUp();
        AddPanels({kPanel});
    }
    // "REMOTE_PanelAssigned" with "0 <aux + 1>".
    void AssignAux(int aux) { translator->handleRemotePanelAssigment(Ip(kPanel), REMOTE_CONTROL_AUX, aux + 1); }
    void Press(int button) { translator->doButtonPress(Ip(kPanel), button); }
};

TEST_F(AuxRemotePanelTest, aStandardKeyShowsFourCharactersOfEachOfItsTwoBusButtons) {
    env.standard[1] = Source(3, "CAMER");
    env.standard[12] = Source(4, "VT");
    env.colours[2] = BACKLIGHT_RED;
    translator->ProcessObserverUpdate(RemotePanelEvent::kBusInput, const_cast<char*>("1"));
    const IntStringMap& labels = translator->auxPanel()->standardLabels();
    ASSERT_EQ(labels.size(), 10);
    EXPECT_EQ(labels[1].toStdString(), "CAME ------     ");
    EXPECT_EQ(labels[2].toStdString(), "     ------ VT  ");
    EXPECT_EQ(translator->auxPanel()->standardColors()[2].toStdString(), "red");
    EXPECT_EQ(translator->auxPanel()->standardColors()[1].toStdString(), "green");
}

TEST_F(AuxRemotePanelTest, aBusButtonChangeReachesTheKeyThatShowsItAndNoOther) {
    env.standard[13] = Source(3, "CAMERA");
    AssignAux(2);
    requests.Take();
    const struct {
        const char* text;
        Requests sent;
    } cases[] = {
        {"13", {"label " + kPanel + " 3 '     ------ CAME' green"}},
        {"0", {}},
        {"21", {}}, // no key shows a bus button beyond 20
        {"-2147483648", {}},
    };
    for (const auto& c : cases) {
        translator->ProcessObserverUpdate(RemotePanelEvent::kBusInput, const_cast<char*>(c.text));
        EXPECT_EQ(requests.Take(), c.sent) << c.text;
    }
}

TEST_F(AuxRemotePanelTest, assignmentShowsThePageOfTheCurrentSourceAndSHIFTPagesBackAndForth) {
    env.colours[4] = BACKLIGHT_RED;
    translator->ProcessObserverUpdate(RemotePanelEvent::kSlotState, nullptr);
    env.selected[2] = 14;
    requests.Take();

    AssignAux(2);
    EXPECT_EQ(requests.Take(),
              (Requests{"master " + kPanel, "init " + kPanel + " 1", "light " + kPanel + " 4 amber",
                        "label " + kPanel + " 11 " + kShift + " amber", "label " + kPanel + " 12 '' off"}));
    const sRemotePanelData rec = Record(kPanel);
    EXPECT_EQ(rec.controlType, REMOTE_CONTROL_AUX);
    EXPECT_EQ(rec.auxAssignment, 2);
    EXPECT_TRUE(rec.shifted);
    EXPECT_EQ(rec.currentButton, 14);

    Press(11);
    EXPECT_EQ(requests.Take(),
              (Requests{"light " + kPanel + " 4 red", "label " + kPanel + " 11 " + kShift + " green"}));
    Press(11);
    EXPECT_EQ(requests.Take(),
              (Requests{"label " + kPanel + " 11 " + kShift + " amber", "light " + kPanel + " 4 amber"}));
}

TEST_F(AuxRemotePanelTest, pressesRouteSourcesAndAutoTransitionsOnlyOnAnAuxMixer) {
    env.selected[4] = 14;
    AssignAux(4);
    Press(3);
    EXPECT_EQ(env.pushes, (std::vector<std::pair<int, int>>{{4, 13}}));
    Press(12);
    EXPECT_TRUE(env.auxTransitions.empty());
    env.mixers.insert(4);
    Press(12);
    EXPECT_EQ(env.auxTransitions, std::vector<std::string>{"5"});
    // A press changes no lamp by itself.
    requests.Take();
    Press(5);
    EXPECT_TRUE(requests.Take().empty());
}

TEST_F(AuxRemotePanelTest, anUnavailableOrUnassignedPanelIgnoresPresses) {
    env.unavailable.insert(6);
    AssignAux(6);
    EXPECT_EQ(requests.Take().at(1), "clear " + kPanel + " amber");
    Press(1);
    translator->handleRemotePanelAssigment(Ip(kPanel), REMOTE_CONTROL_NONE, -1);
    Press(2);
    EXPECT_TRUE(env.pushes.empty());
    EXPECT_EQ(Record(kPanel).controlType, REMOTE_CONTROL_NONE);
    EXPECT_EQ(Record(kPanel).auxAssignment, -1);
    EXPECT_TRUE(requests.Take().empty()); // no panel server: the release sends nothing
}

TEST_F(AuxRemotePanelTest, anAuxOutputThatLosesItsMappingClearsItsPanels) {
    AssignAux(2);
    requests.Take();
    env.unmapped.insert(2);
    translator->ProcessObserverUpdate(RemotePanelEvent::kAuxOutputMap, const_cast<char*>("2"));
    EXPECT_EQ(requests.Take(), (Requests{"clear " + kPanel + " green"}));
    const sRemotePanelData rec = Record(kPanel);
    EXPECT_EQ(rec.controlType, REMOTE_CONTROL_AUX);
    EXPECT_EQ(rec.auxAssignment, -1);
}

TEST_F(AuxRemotePanelTest, aNewSourceOnTheAuxOutputMovesTheLamp) {
    env.selected[3] = 2;
    AssignAux(3);
    requests.Take();
    env.selected[3] = 17;
    // Bucket 3 is the program of the M/E card's aux bus 3.
    translator->ProcessObserverUpdate(RemotePanelEvent::kSourceBucket, const_cast<char*>("3 0 0"));
    EXPECT_EQ(requests.Take(), (Requests{"light " + kPanel + " 2 ", "label " + kPanel + " 11 " + kShift + " amber",
                                         "light " + kPanel + " 7 amber"}));
    EXPECT_EQ(Record(kPanel).currentButton, 17);
}

TEST_F(AuxRemotePanelTest, theTranslatorRoutesOnlyWhatThePanelTypeTakes) {
    translator->handleRemotePanelAssigment(Ip(kPanel), 2, 1); // no such type: only logged
    translator->handleRemotePanelAssigment(Ip(kPanel), REMOTE_CONTROL_CUSTOM, 2);
    requests.Take();
    translator->handleUserDefinedChange(Ip(kPanel), 1); // a custom panel has no user-defined list
    EXPECT_EQ(Record(kPanel).userDefinedIndex, -1);
    EXPECT_TRUE(requests.Take().empty());
    // An unknown panel gets the master request but nothing else.
    translator->handleRemotePanelAssigment(QStringLiteral("10.9.9.9"), REMOTE_CONTROL_AUX, 1);
    EXPECT_EQ(requests.Take(), Requests{"master 10.9.9.9"});
}

// A model event the aux panels cannot take is reported as an error; the custom panels' answer is not looked at.
TEST_F(AuxRemotePanelTest, onlyTheAuxPanelsFailureToTakeAnEventIsReported) {
    AddPanels({kPanel, "10.0.0.8"});
    translator->handleRemotePanelAssigment(QStringLiteral("10.0.0.8"), REMOTE_CONTROL_CUSTOM, 4);
    env.customTranslator = false;
    MessageCapture capture;
    // Bucket 99 is no aux output's source.
    translator->ProcessObserverUpdate(RemotePanelEvent::kSourceBucket, const_cast<char*>("99 0 0"));
    EXPECT_EQ(capture.Messages(),
              std::vector<std::string>{"ERROR: RemotPanelTranslator::ObserverUpdate: Event 61, Error -9999"});
    capture.Clear();
    // A refresh of one button of bus 3 without the custom translator fails in the custom panels only.
    translator->ProcessObserverUpdate(RemotePanelEvent::kCustomButtonRefresh, const_cast<char*>("3 4"));
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"*** got CUSTOM_PANEL_REFRESH event: bus=3 button=4"});
}

// The main loop reports a model change while the GUI thread works on the list: the main loop is not held up, and the
// panels follow the change on the translator's thread once it is free.
TEST_F(AuxRemotePanelTest, aModelEventFromAnotherThreadIsAppliedOnTheTranslatorsThread) {
    char name[] = "remote_tests";
    char* argv[] = {name, nullptr};
    int argc = 1;
    QCoreApplication app(argc, argv);
    AssignAux(2);
    requests.Take();
    env.unmapped.insert(2);
    QThread* appliedOn = nullptr;
    QObject::connect(translator->auxPanel(), &RemotePanelBase::clearAllButtonText,
                     [&appliedOn] { appliedOn = QThread::currentThread(); });
    {
        GenericMutexLocker guard(vars->lock());
        std::unique_ptr<QThread> loop(QThread::create(
            [this] { translator->ProcessObserverUpdate(RemotePanelEvent::kAuxOutputMap, const_cast<char*>("2")); }));
        loop->start();
        EXPECT_TRUE(loop->wait(QDeadlineTimer(10000)));
        EXPECT_TRUE(requests.Take().empty());
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(requests.Take(), (Requests{"clear " + kPanel + " green"}));
    EXPECT_EQ(appliedOn, QThread::currentThread());
}

// A user-defined list on a panel, with the list store notifying the registered translator.
class UserListPanelTest : public AuxRemotePanelTest {
protected:
    void SetUp() override {
        AuxRemotePanelTest::SetUp();
        lists.SetServices(&services);
        env.userLists = &lists;
        SetRemotePanelTranslator(translator.get());
    }
    void TearDown() override {
        SetRemotePanelTranslator(nullptr);
        AuxRemotePanelTest::TearDown();
    }

    FakeUserListServices services;
    AuxUserDefined lists;
};

TEST_F(UserListPanelTest, aChangedLitButtonReLightsTheButtonThatNowCarriesTheSource) {
    lists.setButtonValue(0, 2, Source(20, "LIT"));
    lists.setButtonValue(0, 12, Source(20, "LIT2"));
    services.onAux[2] = Source(20, "LIT");
    AssignAux(2);
    translator->handleUserDefinedChange(Ip(kPanel), 0);
    ASSERT_EQ(Record(kPanel).currentButton, 3);
    EXPECT_EQ(requests.lastLabels[3].toStdString(), "LIT  ------ LIT2");
    requests.Take();

    lists.setButtonValue(0, 2, Source(21, "NEW"));
    EXPECT_EQ(requests.Take(),
              (Requests{"label " + kPanel + " 3 'NEW  ------ LIT2' green",
                        "label " + kPanel + " 11 " + kShift + " amber", "light " + kPanel + " 3 amber"}));
    EXPECT_EQ(Record(kPanel).currentButton, 13);
    EXPECT_TRUE(Record(kPanel).shifted);

    // A press on a user-defined list routes the list's source and remembers the button.
    Press(5);
    EXPECT_EQ(Record(kPanel).pressedButton, 15);
    ASSERT_EQ(services.routed.size(), 1u);
    EXPECT_EQ(std::get<0>(services.routed[0]), 2);
}

// A press is checked against the panel's twelve buttons before the page offset is added: a hostile number neither
// overflows nor reaches the aux output, on either list and either page.
TEST_F(UserListPanelTest, numbersOutsideThePanelsButtonsPressNothing) {
    lists.setButtonValue(0, 0, Source(20, "ONE"));
    AssignAux(2);
    for (const int list : {-1, 0}) {
        translator->handleUserDefinedChange(Ip(kPanel), list);
        for (const bool shifted : {false, true}) {
            if (Record(kPanel).shifted != shifted)
                Press(11);
            for (const int button : {INT_MIN, -1, 0, 13, INT_MAX}) {
                SCOPED_TRACE("list " + std::to_string(list) + (shifted ? " shifted " : " ") + std::to_string(button));
                requests.Take();
                Press(button);
                EXPECT_TRUE(env.pushes.empty());
                EXPECT_TRUE(services.routed.empty());
                EXPECT_EQ(Record(kPanel).pressedButton, -1);
                EXPECT_EQ(Record(kPanel).shifted, shifted);
                EXPECT_TRUE(requests.Take().empty());
            }
        }
    }
    // Shifted, the first button still routes source 11 of the list; unshifted, source 1.
    Press(1);
    EXPECT_EQ(Record(kPanel).pressedButton, 11);
    Press(11);
    Press(1);
    EXPECT_EQ(Record(kPanel).pressedButton, 1);
    ASSERT_EQ(services.routed.size(), 2u);
    EXPECT_EQ(std::get<1>(services.routed[1]), Source(20, "ONE"));
}

TEST_F(UserListPanelTest, anotherListOrAnInvalidListChangesNothingOnThePanel) {
    AssignAux(2);
    translator->handleUserDefinedChange(Ip(kPanel), 1);
    requests.Take();
    lists.setButtonValue(0, 4, Source(30, "OTHER"));
    EXPECT_TRUE(requests.Take().empty());
    translator->handleUserDefinedChange(Ip(kPanel), 4);
    EXPECT_EQ(Record(kPanel).userDefinedIndex, 1);
    lists.setButtonValue(1, 4, Source(30, "MINE"));
    EXPECT_EQ(requests.Take(), (Requests{"label " + kPanel + " 5 'MINE ------     ' green"}));
}

// A crosspoint's new name reaches the keys of the user lists that show it. The name follows the number and "|" and
// ends at the first blank; a report without a name, or with anything between the number and "|", is an error and
// changes no label.
TEST_F(UserListPanelTest, aCrosspointNameReachesTheKeysThatShowItAndAReportWithoutANameChangesNothing) {
    lists.setButtonValue(0, 1, Source(20, "OLD"));
    AssignAux(2);
    translator->handleUserDefinedChange(Ip(kPanel), 0);
    requests.Take();
    const struct {
        const char* text;
        int status;
        Requests sent;
    } cases[] = {
        {"20|CAM2", SYS_OK, {"label " + kPanel + " 2 'CAM2 ------     ' green"}},
        {"20|  CAM3 SPARE", SYS_OK, {"label " + kPanel + " 2 'CAM3 ------     ' green"}},
        {"21|CAM9", SYS_OK, {}}, // no key shows crosspoint 21
        {"20|", SYS_FAILURE, {}},
        {"20|   ", SYS_FAILURE, {}},
        {"20 |CAM4", SYS_FAILURE, {}},
        {"20", SYS_FAILURE, {}},
        {"x|CAM5", SYS_FAILURE, {}},
    };
    for (const auto& c : cases) {
        int status = SYS_OK;
        {
            GenericMutexLocker guard(vars->lock());
            status = translator->auxPanel()->ProcessObserverUpdate(RemotePanelEvent::kXPTInputName, c.text);
        }
        EXPECT_EQ(status, c.status) << c.text;
        EXPECT_EQ(requests.Take(), c.sent) << c.text;
    }
    EXPECT_EQ(Record(kPanel).buttonLabels.value(2).toStdString(), "CAM3 ------     ");
}

// A one-based aux number the record's short cannot hold names no output: it neither wraps onto a real one (65537
// onto aux 0) nor overflows on the way (the lowest int).
TEST_F(AuxRemotePanelTest, anAssignmentBeyondTheRecordsRangeNamesNoOutput) {
    for (int index : {std::numeric_limits<int>::min(), 32769, 65537, std::numeric_limits<int>::max()}) {
        AssignAux(1);
        translator->handleRemotePanelAssigment(Ip(kPanel), REMOTE_CONTROL_AUX, index);
        const sRemotePanelData rec = Record(kPanel);
        EXPECT_EQ(rec.controlType, REMOTE_CONTROL_AUX) << index;
        EXPECT_EQ(rec.auxAssignment, -1) << index;
        EXPECT_FALSE(rec.available) << index;
    }
    // The highest the record holds is still taken as given.
    translator->handleRemotePanelAssigment(Ip(kPanel), REMOTE_CONTROL_AUX, 32768);
    EXPECT_EQ(Record(kPanel).auxAssignment, 32767);
}

// A factory reset reaches the remote-panel list's file through the translator, which has the list remove it.
TEST_F(AuxRemotePanelTest, theTranslatorErasesTheListsFileForAFactoryReset) {
    ASSERT_TRUE(Exists(DataFile("RemotePanel.txt")));
    EXPECT_EQ(translator->deleteRemotePanelsNV(), SYS_OK);
    EXPECT_FALSE(Exists(DataFile("RemotePanel.txt")));
}

} // namespace
