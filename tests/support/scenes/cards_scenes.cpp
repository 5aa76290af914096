// The M/E and multiviewer card drawings in their states, side by side at a slot's size.
#include "gui/controls/FrameCard.h"
#include "gui/controls/MEC.h"
#include "gui/controls/MVR.h"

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
constexpr int kCardsScenePitch = 120;
// The multiviewer card sits in a narrow slot, as the pages place it.
constexpr int kMvrSceneWidth = 48;

struct CardsSceneState {
    const char* note;
    std::function<void(MEC&)> apply;
};

std::unique_ptr<QWidget> meDrawings() {
    const std::vector<CardsSceneState> states = {
        {"not installed", [](MEC& c) { c.setCardAvailable(false); }},
        {"new", [](MEC&) {}},
        {"PGM row selected", [](MEC& c) { c.setSelectedInput(9, 0); }},
        {"select all", [](MEC& c) { c.setSelectAll(true); }},
        {"aux only, Aux 3", [](MEC& c) {
             c.setAuxOnlyDisplayed(true);
             c.setSelectedInput(14, 0);
         }},
        {"green, yellow, red", [](MEC& c) {
             c.setConnectorState(1, FrameCard::ConnectorGreen);
             c.setConnectorState(2, FrameCard::ConnectorYellow);
             c.setConnectorState(3, FrameCard::ConnectorRed);
             c.setConnectorState(12, FrameCard::ConnectorGreen);
             c.setSelectedInput(3, 0);
         }},
    };
    auto sheet = makeSheet(static_cast<int>(states.size()) * kCardsScenePitch + 20, kCardsSceneHeight + 60);
    int x = 10;
    for (const CardsSceneState& s : states) {
        auto* card = new MEC(sheet.get(), true);
        card->setGeometry(x, 10, kCardsSceneWidth, kCardsSceneHeight);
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
             bool changed = false;
             c.setSelectedGroup(0, &changed);
         }},
        {"both, labels 1 2", [](MVR& c) {
             c.setBNCLabels({"1", "2"});
             c.setSelectAllGroups(true);
         }},
        {"TC green, out grey", [](MVR& c) {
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
        card->setGeometry(x, 10, kMvrSceneWidth, kCardsSceneHeight);
        card->setCardAvailable(true);
        s.apply(*card);
        note(sheet.get(), QString::fromLatin1(s.note), x, kCardsSceneHeight + 20, kCardsSceneWidth + 10);
        x += kCardsScenePitch;
    }
    return sheet;
}

const SceneFamily kCardsScenes(105, {
                                        {"cards-me", meDrawings},
                                        {"cards-multiviewer", multiviewerDrawings},
                                    });

} // namespace
