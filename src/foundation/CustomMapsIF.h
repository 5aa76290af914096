#pragma once

#include <QString>

// The custom maps as the touch screen sees them: the button count and the name of each of the 13 custom buses,
// renaming, and copying one bus's mappings onto another. The panel logic implements it and the program registers
// it; without one the GUI falls back to the panel's fixed counts and the buses' own names.
class CustomMapsIF {
public:
    virtual ~CustomMapsIF() = default;
    virtual int getNumberOfButtons(int bus) = 0;
    virtual QString getCustomMapName(int bus) = 0;
    virtual void setCustomMapName(int bus, const QString& name) = 0;
    virtual void CopyCustomMap(int fromBus, int toBus) = 0;
};

// The registered custom maps, or null while there are none. GUI thread only.
CustomMapsIF* getGuiCustomMaps();
void SetGuiCustomMaps(CustomMapsIF* maps);
