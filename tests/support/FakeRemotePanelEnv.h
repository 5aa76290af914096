/*
 * Answers the remote-panel logic's questions from public flags, maps and sets that a test fills
 * in, and logs the actions the logic requests in three vectors for the test to check. The two
 * sides are not linked: a logged push or press changes none of the answers. A missing entry has
 * its own meaning in each lookup, such as an unassigned element, an untouched output or a failure
 * code.
 */
#pragma once

#include "remote/RemotePanelEnv.h"

#include "foundation/SysErrors.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Stands in for the bus translator, panel hub, frame root, custom translator and system variables behind the
// remote-panel logic. Aux output n is assigned unless it is in
// unmapped (the M/E card's aux bus n, source bucket n); its card is present unless its number is in unavailable.
class FakeRemotePanelEnv : public RemotePanelEnv {
public:
    bool HasBusTranslator() override { return busTranslator; }
    bool GetStandardSource(int busButton, CtrlBusElement* source) override {
        // Cleared first, so a button without an entry yields an unassigned source. The result
        // tells only whether the translator exists, not whether the button was found.
        source->InitToUnassigned();
        const auto it = standard.find(busButton);
        if (it != standard.end())
            *source = it->second;
        return busTranslator;
    }
    std::string GetLogicalButtonLabel(const CtrlBusElement& source) override { return source.GetLabel(); }
    bool GetAuxOutInfo(int aux, CtrlAuxOutElement* output) override {
        // Outputs 0 to 29 exist; for others the caller's element is left untouched.
        if (!busTranslator || aux < 0 || aux >= 30)
            return false;
        *output = AuxOutput(aux);
        // An unmapped output still counts as a successful lookup: the caller gets true with an
        // unassigned element.
        if (unmapped.count(aux) > 0)
            output->InitToUnassigned(true);
        return true;
    }
    bool CardAvailable(const CtrlAuxOutElement& output) override {
        return unavailable.count(static_cast<int>(output.GetIndex())) == 0;
    }
    int GetRemotePanelButtonLCDColorFromBtnIdx(int button, eBacklightColors* colour) override {
        // With no entry the call still succeeds and the caller's colour keeps its earlier value.
        const auto it = colours.find(button);
        if (it != colours.end())
            *colour = it->second;
        return SYS_OK;
    }

    bool HasCtrlMain() override { return ctrlMain; }
    int GetSelectedRemotePanelButtonFromAuxOut(int aux, int* button) override {
        // Like the colour lookup, succeeds without an entry and leaves the caller's button as it
        // was.
        const auto it = selected.find(aux);
        if (it != selected.end())
            *button = it->second;
        return SYS_OK;
    }
    bool isAuxMixer(int aux) override { return mixers.count(aux) > 0; }
    int SendRemoteAuxInputButtonPush(int aux, int button) override {
        // Only logged; a test that wants the panel to show the new button must also change
        // selected.
        pushes.emplace_back(aux, button);
        return SYS_OK;
    }

    bool HasFrame() override { return frame; }
    int ProcessAuxTrans(const QString& aux) override {
        auxTransitions.push_back(aux.toStdString());
        return SYS_OK;
    }

    bool HasCustomTranslator() override { return customTranslator; }
    // Bus 0 has 8 buttons, buses 1 to 12 have 20 each, and any other number has none.
    int getNumberOfButtons(int bus) override { return bus >= 0 && bus < 13 ? (bus == 0 ? 8 : 20) : 0; }
    // Shares labels with GetCustomButtonLabel(), so an entry with empty text still counts as
    // assigned.
    bool isAssigned(int bus, int button) override { return labels.count({bus, button}) > 0; }
    bool isBtnME2Control(int bus, int button) override { return me2Buttons.count({bus, button}) > 0; }
    int GetCustomButtonLabel(int bus, int button, std::string& text) override {
        const auto it = labels.find({bus, button});
        // Here a missing entry is a failure, and text is not written.
        if (it == labels.end())
            return SYS_FAILURE;
        text = it->second;
        return SYS_OK;
    }
    QString getCustomMapName(int bus) override {
        const auto it = names.find(bus);
        return it != names.end() ? it->second : QString();
    }
    int HandleCustomButtonPress(int bus, int button, int state) override {
        customPresses.emplace_back(bus, button, state);
        return SYS_OK;
    }
    bool ME2ControlPanelMode() override { return me2Mode; }
    // Hands out the test's own pointer, null by default; this class never deletes it, so the lists
    // must outlive their use.
    AuxUserDefined* UserDefined() override { return userLists; }

    // The element of aux output n when it is assigned.
    static CtrlAuxOutElement AuxOutput(int aux) {
        // Static, so a test can build the expected element the same way GetAuxOutInfo() does.
        CtrlAuxOutElement output;
        output.InitUsingModuleSlotOutIndex(MODULE_ME, static_cast<SlotNumber>(8), static_cast<unsigned short>(aux),
                                           AUX_OUT_PGM);
        return output;
    }

    // By default every service is present and the M/E 2 panel mode is off.
    bool busTranslator = true;
    bool ctrlMain = true;
    bool frame = true;
    bool customTranslator = true;
    bool me2Mode = false;
    std::map<int, CtrlBusElement> standard;
    std::map<int, eBacklightColors> colours;
    std::set<int> unmapped;
    std::set<int> unavailable;
    std::map<int, int> selected;
    std::set<int> mixers;
    // Keyed by bus, then button, as me2Buttons is.
    std::map<std::pair<int, int>, std::string> labels;
    std::set<std::pair<int, int>> me2Buttons;
    std::map<int, QString> names;
    AuxUserDefined* userLists = nullptr;

    // These logs keep call order and are never emptied here, so a test with several steps must
    // clear them in between.
    std::vector<std::pair<int, int>> pushes;
    std::vector<std::string> auxTransitions;
    std::vector<std::tuple<int, int, int>> customPresses;
};
