/*
 * Hands each of the touch screen's custom-map requests to the custom translator, fetched anew on
 * every call so that nothing is kept here; without a translator the two reads answer 0 or a null
 * string and the two writes do nothing.
 */
#include "panel/CustomMapsForGui.h"

#include "panel/CustomTranslator.h"

int CustomMapsForGui::getNumberOfButtons(int bus) {
    CustomTranslator* translator = GetCustomTranslator();
    return translator != nullptr ? translator->getNumberOfButtons(bus) : 0;
}

QString CustomMapsForGui::getCustomMapName(int bus) {
    CustomTranslator* translator = GetCustomTranslator();
    return translator != nullptr ? QString::fromStdString(translator->getCustomMapName(bus)) : QString();
}

void CustomMapsForGui::setCustomMapName(int bus, const QString& name) {
    if (CustomTranslator* translator = GetCustomTranslator())
        translator->setCustomMapName(bus, name.toStdString());
}

void CustomMapsForGui::CopyCustomMap(int fromBus, int toBus) {
    if (CustomTranslator* translator = GetCustomTranslator())
        translator->CopyCustomMap(fromBus, toBus);
}
