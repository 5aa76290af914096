// The M/E and multiviewer card drawings in their states, side by side at a slot's size.
#include "gui/controls/FrameCard.h"
#include "gui/controls/MEC.h"
#include "gui/controls/MVR.h"
#include "gui/controls/NIC.h"
#include "gui/controls/Stub.h"
#include "gui/controls/UCOutput.h"
#include "gui/controls/UIC.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace picture;

constexpr int kCardsSceneWidth = 100;
constexpr int kCardsSceneHeight = 440;
// The step from one card to the next. It leaves 20 pixels between cards of 100, and 10 between
// their notes, which are 110 wide.
constexpr int kCardsScenePitch = 120;
// The multiviewer card sits in a narrow slot, as the pages place it.
constexpr int kMvrSceneWidth = 48;

// One column of the picture: the note under the card, and the change that brings a fresh,
// available card into the state the note names.
struct CardsSceneState {
    const char* note;
    std::function<void(MEC&)> apply;
};

std::unique_ptr<QWidget> meDrawings() {
    // An empty function, as for "new", leaves the card as it was constructed, apart from being
    // made available.
    const std::vector<CardsSceneState> states = {
        {"not installed", [](MEC& c) { c.setCardAvailable(false); }},
        {"new", [](MEC&) {}},
        {"PGM row selected", [](MEC& c) { c.setSelectedInput(9, 0); }},
        {"select all", [](MEC& c) { c.setSelectAll(true); }},
        {"aux only, Aux 3", [](MEC& c) {
             c.setAuxOnlyDisplayed(true);
             // Input 14 is the one the note calls Aux 3.
             c.setSelectedInput(14, 0);
         }},
        {"green, yellow, red", [](MEC& c) {
             c.setConnectorState(1, FrameCard::ConnectorGreen);
             c.setConnectorState(2, FrameCard::ConnectorYellow);
             c.setConnectorState(3, FrameCard::ConnectorRed);
             c.setConnectorState(12, FrameCard::ConnectorGreen);
             // Connector 3 is already red, so this shows how a selection and a connector state
             // look together.
             c.setSelectedInput(3, 0);
         }},
    };
    // The width follows the list: six states give 6 * 120 + 20 = 740 pixels. The last card starts
    // at 610 and its note ends at 720, so a state added to the list gets its room by itself.
    auto sheet = makeSheet(static_cast<int>(states.size()) * kCardsScenePitch + 20, kCardsSceneHeight + 60);
    int x = 10;
    for (const CardsSceneState& s : states) {
        auto* card = new MEC(sheet.get(), true);
        card->setGeometry(x, 10, kCardsSceneWidth, kCardsSceneHeight);
        // This must come before apply: "not installed" turns availability off again, and the other
        // order would undo it.
        card->setCardAvailable(true);
        s.apply(*card);
        note(sheet.get(), QString::fromLatin1(s.note), x, kCardsSceneHeight + 20, kCardsSceneWidth + 10);
        x += kCardsScenePitch;
    }
    return sheet;
}

struct MvrSceneState {
    const char* note;
    std::function<void(MVR&)> apply;
};

std::unique_ptr<QWidget> multiviewerDrawings() {
    const std::vector<MvrSceneState> states = {
        {"not installed", [](MVR& c) { c.setCardAvailable(false); }},
        {"new", [](MVR&) {}},
        {"output 1 selected", [](MVR& c) {
             // The call wants somewhere to report a change; the scene has no use for the answer.
             bool changed = false;
             c.setSelectedGroup(0, &changed);
         }},
        {"both, labels 1 2", [](MVR& c) {
             c.setBNCLabels({"1", "2"});
             c.setSelectAllGroups(true);
         }},
        {"TC green, out grey", [](MVR& c) {
             // The card state goes first and the time code after it, so that green is the last
             // value given to that connector.
             c.setCardState(FrameCard::ConnectorGrey);
             c.setConnectorState(MVR::kTimeCode, FrameCard::ConnectorGreen);
         }},
        {"TC red, yellow", [](MVR& c) {
             c.setConnectorState(MVR::kTimeCode, FrameCard::ConnectorRed);
             c.setConnectorState(2, FrameCard::ConnectorYellow);
         }},
        {"no time code", [](MVR& c) { c.m_bShowTimeCode = false; }},
    };
    auto sheet = makeSheet(static_cast<int>(states.size()) * kCardsScenePitch + 20, kCardsSceneHeight + 60);
    int x = 10;
    for (const MvrSceneState& s : states) {
        auto* card = new MVR(sheet.get(), 11);
        // The cards are 48 wide but keep the step of 120, because the notes below them still take
        // 110.
        card->setGeometry(x, 10, kMvrSceneWidth, kCardsSceneHeight);
        card->setCardAvailable(true);
        s.apply(*card);
        note(sheet.get(), QString::fromLatin1(s.note), x, kCardsSceneHeight + 20, kCardsSceneWidth + 10);
        x += kCardsScenePitch;
    }
    return sheet;
}

// The input, output and empty-slot drawings in a row of narrow slots: each with its note.
std::unique_ptr<QWidget> slotDrawings() {
    // Holds a function that makes the card, not one that changes it, since the drawings here are
    // of different classes with different constructor arguments. Each function sets up its card
    // before the loop places it.
    struct SlotSceneDrawing {
        const char* note;
        std::function<FrameCard*(QWidget*)> make;
    };
    const std::vector<SlotSceneDrawing> drawings = {
        {"NIC", [](QWidget* p) { return new NIC(p, 1); }},
        {"NIC states, 5 sel", [](QWidget* p) {
             auto* c = new NIC(p, 2);
             c->setCardAvailable(true);
             for (int i = 0; i < 5; ++i)
                 c->setConnectorState(i, static_cast<FrameCard::ConnectorState>(i));
             // Inputs count from 0, so index 4 is the fifth, as the note says.
             c->setSelectedInput(4, 0);
             return c;
         }},
        {"NIC select all", [](QWidget* p) {
             auto* c = new NIC(p, 3);
             c->setSelectAll(true);
             return c;
         }},
        {"UIC ch 2, SDI", [](QWidget* p) {
             auto* c = new UIC(p, 4);
             bool changed = false;
             // Groups count from 0 too: group 1 is channel 2 of the note, and the second argument
             // of setSelectedInput below names the same group.
             c->setSelectedGroup(1, &changed);
             c->setSelectedInput(0, 1);
             return c;
         }},
        {"UIC both, states", [](QWidget* p) {
             auto* c = new UIC(p, 5);
             c->setSelectAllGroups(true);
             for (int i = 0; i < 5; ++i)
                 c->setConnectorState(i, static_cast<FrameCard::ConnectorState>(i));
             return c;
         }},
        {"UIC out 1 2", [](QWidget* p) {
             auto* c = new UIC(p, 6);
             c->setBNCLabels({"1", "2"});
             c->setSelectAll(true);
             return c;
         }},
        {"UOC ch 0", [](QWidget* p) {
             auto* c = new UCOutput(p, 0);
             c->setConnectorState(0, FrameCard::ConnectorGrey);
             return c;
         }},
        {"UOC ch 1", [](QWidget* p) {
             auto* c = new UCOutput(p, 1);
             c->setConnectorState(3, FrameCard::ConnectorGreen);
             c->setConnectorState(5, FrameCard::ConnectorRed);
             return c;
         }},
        {"UOC off", [](QWidget* p) { return new UCOutput(p, 0); }},
        {"empty slot", [](QWidget* p) { return new Stub(p); }},
    };
    constexpr int kSlotScenePitch = 70;
    // Ten drawings give 10 * 70 + 20 = 720 pixels.
    auto sheet = makeSheet(static_cast<int>(drawings.size()) * kSlotScenePitch + 20, kCardsSceneHeight + 60);
    int x = 10;
    for (const SlotSceneDrawing& d : drawings) {
        FrameCard* card = d.make(sheet.get());
        card->setGeometry(x, 10, kMvrSceneWidth, kCardsSceneHeight);
        // The note doubles as a key here. The "UOC off" card keeps the availability it was
        // constructed with; if its note is reworded without this line, it is drawn as available
        // like the others. Unlike in the two scenes above, availability is set after the card's
        // other states.
        if (QString::fromLatin1(d.note) != QStringLiteral("UOC off"))
            card->setCardAvailable(true);
        // Starting 8 pixels left of the card nearly centres the note under it: the first card
        // spans 10 to 58 and its note 2 to 68. The next note starts at 72, so they stay 4 pixels
        // apart.
        note(sheet.get(), QString::fromLatin1(d.note), x - 8, kCardsSceneHeight + 20, kSlotScenePitch - 4);
        x += kSlotScenePitch;
    }
    return sheet;
}

// The names are what the command line accepts, and rendering all scenes makes them file names,
// such as cards-me.png.
const SceneFamily kCardsScenes(105, {
                                        {"cards-me", meDrawings},
                                        {"cards-multiviewer", multiviewerDrawings},
                                        {"cards-slots", slotDrawings},
                                    });

} // namespace
