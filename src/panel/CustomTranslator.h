#pragma once

#include <string>

// The custom-bus translator: it keeps which function each custom-bus button calls and the functions' short names
// and descriptions, and refreshes the custom panels when they change. Only what the map-button menus (through the
// frame root) and the memory registers ask of it is declared here; each member returns the custom map's status
// (-9994 for a bus or button the map does not have).
class CustomTranslator {
public:
    CustomTranslator() = default;
    virtual ~CustomTranslator() = default;
    CustomTranslator(const CustomTranslator&) = delete;
    CustomTranslator& operator=(const CustomTranslator&) = delete;

    virtual bool isAssigned(unsigned char bus, unsigned char button) = 0;
    virtual int HandleButtonMappingChange(signed char bus, unsigned char button, unsigned type, unsigned value) = 0;
    virtual int HandleButtonMappingAdd(signed char bus, unsigned char button, unsigned type, unsigned value) = 0;
    virtual int HandleButtonMappingDelete(unsigned char bus, unsigned char button, bool updateGUI) = 0;
    // Clears every assigned button of a bus.
    virtual int HandleButtonMappingDeleteAll(unsigned bus) = 0;
    virtual int HandleShortNameChange(unsigned type, unsigned index, std::string name) = 0;
    virtual int HandleShortNameDescChange(unsigned type, unsigned index, std::string description) = 0;

    // The memory registers' descriptions on the custom buttons: register n stored, reloaded or renamed; register n
    // deleted; every register 1 to 1000 at start-up. Nothing to do until the buttons show them.
    virtual int HandleMemoryLocationChange(int /*n*/, bool /*updateGUI*/) { return 0; }
    virtual int HandleMemoryLocationDelete(int /*n*/) { return 0; }
    virtual int initMemoryLocations() { return 0; }

    // The label a custom button shows (its function's short name); -9994 where the map has no such button.
    virtual int GetLogicalButtonLabel(unsigned char /*bus*/, unsigned char /*button*/, std::string& /*label*/) {
        return -9994;
    }
};

// The program's translator; null until the panel logic provides one.
CustomTranslator* GetCustomTranslator();
// Installs the translator (not owned); null removes it.
void SetCustomTranslator(CustomTranslator* translator);
