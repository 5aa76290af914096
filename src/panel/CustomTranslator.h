#pragma once

#include "foundation/PanelEnums.h"
#include "frame/FramePanelIF.h"

#include <string>

class CustomMap;

// The front of the custom maps for everything outside them: custom button presses become custom-button events
// (event 344) or run SAVE ALL, and mapping, short-name and memory-register changes update the maps and refresh the
// custom buttons they touch. It holds no state of its own: every instance works on the one map of getCustomMaps.
// The members the property handler and the memory registers call are virtual so that their tests can record them.
class CustomTranslator : public CustomButtonsIF {
public:
    CustomTranslator();
    ~CustomTranslator() override = default;
    CustomTranslator(const CustomTranslator&) = delete;
    CustomTranslator& operator=(const CustomTranslator&) = delete;

    // A custom button pressed (1) or released (0). -9994 for a bus above 12, an unassigned or reserved button, or a
    // value its type does not have.
    int HandleButtonPress(int bus, int button, eButtonState state);
    // The function a button is mapped to now: its type (6, unassigned, for an invalid button) and value.
    struct Function {
        int type = CUSTOM_MAP_UNASSIGNED;
        int value = -1;
    };
    Function GetButtonFunction(int bus, int button);
    // A press or release of the function given, whatever the button is mapped to now: a release ends what its press
    // began even after the button was unmapped or mapped elsewhere. The same answers as HandleButtonPress.
    int HandleFunction(int bus, int button, Function function, eButtonState state);
    int HandleSystemButtonPress(int bus, int button, int value, eButtonState state);
    int HandleTransButtonPress(int bus, int button, int value, eButtonState state);
    int HandleMemoryButtonPress(int bus, int button, int value, eButtonState state);
    int SendSystemTypeNotify(int bus, int button, int value, eButtonState state);
    int SendTransTypeNotify(int bus, int button, int value, eButtonState state);
    int SendMemoryTypeNotify(int bus, int button, int value, eButtonState state);
    // Saves all settings on a press.
    int SendSaveAll(eButtonState state);

    bool isAssigned(unsigned char bus, unsigned char button) override;
    int HandleButtonMappingChange(signed char bus, unsigned char button, unsigned type, unsigned value) override;
    // As a change, with a second refresh of the button.
    int HandleButtonMappingAdd(signed char bus, unsigned char button, unsigned type, unsigned value) override;
    int HandleButtonMappingDelete(unsigned char bus, unsigned char button, bool updateGUI) override;
    // Clears every assigned button of a bus.
    int HandleButtonMappingDeleteAll(unsigned bus) override;
    int HandleShortNameChange(unsigned type, unsigned index, std::string name) override;
    int HandleShortNameDescChange(unsigned type, unsigned index, std::string description) override;
    // Refreshes every button of every bus mapped to exactly this function.
    int sendCustomPanelRefresh(int type, int value);

    // The memory registers' descriptions on the custom buttons: register n stored, reloaded or renamed; register n
    // deleted; every register 1 to 1000 once the registers are loaded.
    int HandleMemoryLocationChange(int n, bool updateGUI) override;
    int HandleMemoryLocationDelete(int n) override;
    int initMemoryLocations() override;

    int getNumberOfButtons(int bus);
    bool isBtnDSKFxTrigger(int bus, int button);
    bool isBtnME2Control(int bus, int button);
    // The label a custom button shows (its function's short name); left as it was for an unassigned button. -9999
    // for an invalid index.
    virtual int GetLogicalButtonLabel(unsigned char bus, unsigned char button, std::string& label);
    std::string getCustomMapName(int bus);
    int setCustomMapName(int bus, const std::string& name);
    int CopyCustomMap(int fromBus, int toBus);

private:
    // Asks the frame root to redraw one custom button (event 345); nothing without a frame root.
    static void RefreshButton(int bus, int button);
    int Announce(int bus, int button, CustomMapTypeEnum type, int value, eButtonState state);

    CustomMap& m_maps;
};

// The program's translator: the shared one, created on first use, unless another has been installed.
CustomTranslator* GetCustomTranslator();
// Installs a translator (not owned) in place of the shared one; null leaves the program without a translator.
void SetCustomTranslator(CustomTranslator* translator);
