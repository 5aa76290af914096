#pragma once

#include "foundation/ControllerInterface.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The controller as the GUI asks it: every query is recorded with the holder's value as it came in, and answered
// from a script by device and property (or by property alone); an unscripted query leaves the holder as it is.
// Sets are recorded as "device|property|value".
class ScriptedController : public IControllerInterface {
public:
    struct Query {
        std::string device;
        std::string property;
        QVariant input;
    };

    void answer(const std::string& device, const std::string& property, QVariant value) {
        m_answers[{device, property}] = std::move(value);
    }
    void answerProperty(const std::string& property, QVariant value) { m_propertyAnswers[property] = std::move(value); }

    void GetValue(QString device, QString property, QVariant* value) override {
        const std::string d = device.toStdString();
        const std::string p = property.toStdString();
        queries.push_back({d, p, value != nullptr ? *value : QVariant()});
        if (onQuery)
            onQuery(d, p);
        if (value == nullptr)
            return;
        if (const auto it = m_answers.find({d, p}); it != m_answers.end())
            *value = it->second;
        else if (const auto byProperty = m_propertyAnswers.find(p); byProperty != m_propertyAnswers.end())
            *value = byProperty->second;
    }
    void SetValue(QString device, QString property, QVariant value) override {
        sets.push_back(device.toStdString() + "|" + property.toStdString() + "|" + value.toString().toStdString());
    }

    // Runs inside every query, before it is answered (a controller that reports values while it is asked).
    std::function<void(const std::string& device, const std::string& property)> onQuery;
    std::vector<Query> queries;
    std::vector<std::string> sets;

private:
    std::map<std::pair<std::string, std::string>, QVariant> m_answers;
    std::map<std::string, QVariant> m_propertyAnswers;
};
