#pragma once

#include "foundation/ControllerInterface.h"
#include "support/SentTriple.h"

#include <functional>
#include <string>
#include <vector>

// A controller that records the sets that reach it: as "device|property|value" in sets, and with the value's type
// in triples; onSet runs inside a set.
class RecordingController : public IControllerInterface {
public:
    void SetValue(QString device, QString property, QVariant value) override {
        sets.push_back(device.toStdString() + "|" + property.toStdString() + "|" + value.toString().toStdString());
        triples.push_back({device, property, value});
        if (onSet)
            onSet();
    }
    void GetValue(QString, QString, QVariant*) override {}
    std::vector<std::string> sets;
    std::vector<SentTriple> triples;
    std::function<void()> onSet;
};
