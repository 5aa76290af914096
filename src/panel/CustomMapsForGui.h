#pragma once

#include "foundation/CustomMapsIF.h"

// The custom maps as the touch screen asks for them, answered by the program's custom translator.
class CustomMapsForGui : public CustomMapsIF {
public:
    int getNumberOfButtons(int bus) override;
    QString getCustomMapName(int bus) override;
    void setCustomMapName(int bus, const QString& name) override;
    void CopyCustomMap(int fromBus, int toBus) override;
};
