#pragma once

#include "foundation/ControllerInterface.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <string>
#include <vector>

// The controller as the GUI reaches it: records every set as "device|property|value"; onSet runs inside the set,
// while the GUI waits for it. Queries leave the value holder as it is.
class RecordingFrameController : public IControllerInterface {
public:
    void SetValue(QString device, QString property, QVariant value) override {
        sets.push_back((device + '|' + property + '|' + value.toString()).toStdString());
        if (onSet)
            onSet();
    }
    void GetValue(QString, QString, QVariant*) override {}

    std::vector<std::string> sets;
    std::function<void()> onSet;
};
