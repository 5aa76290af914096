#pragma once

// Stands in for the GUI's data interface while it lives: the widescreen records the set-up menus keep.
#include "foundation/SBCDataInterface.h"
#include "foundation/WidescreenSettingsInfo.h"

#include <QSet>
#include <QString>

#include <algorithm>
#include <map>

// The GUI's widescreen records, as its data interface answers for them.
class FakeGuiData : public ISBCDataInterface {
public:
    FakeGuiData() { SetDUZData(this); }
    ~FakeGuiData() override { SetDUZData(nullptr); }
    FakeGuiData(const FakeGuiData&) = delete;
    FakeGuiData& operator=(const FakeGuiData&) = delete;

    void Add(int widescreen, eWidescreenType type, const QSet<int>& screens) {
        records[widescreen] = WidescreenSettingsInfo(QString("WS %1").arg(widescreen), type, screens);
    }

    QString getAuxOutputName(ModuleType, SlotNumber, unsigned int, bool) override { return {}; }
    WidescreenSettingsInfo* GetWideScreenInfo(int widescreen) override {
        const auto found = records.find(widescreen);
        return found == records.end() ? nullptr : &found->second;
    }
    int GetWidescreenUsingScreen(eUOScreen screen) override {
        for (auto& [widescreen, record] : records) {
            QSet<int> screens;
            record.getScreens(screens);
            if (screens.contains(screen))
                return widescreen;
        }
        return -1;
    }
    eUOScreen GetWidescreenFirstScreen(int widescreen) override {
        WidescreenSettingsInfo* record = GetWideScreenInfo(widescreen);
        QSet<int> screens;
        if (record != nullptr)
            record->getScreens(screens);
        return screens.isEmpty() ? UO_SCREEN_NONE
                                 : static_cast<eUOScreen>(*std::min_element(screens.begin(), screens.end()));
    }

    std::map<int, WidescreenSettingsInfo> records;
};
