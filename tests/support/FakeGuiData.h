#pragma once

// Stands in for the GUI's data interface while it lives: the widescreen records the set-up menus keep, the card
// types, the output converter outputs and the native format.
#include "foundation/WidescreenSettingsInfo.h"
#include "model/UOCOutputFormatInfo.h"
#include "support/NeutralGuiData.h"

#include <QSet>
#include <QString>

#include <algorithm>
#include <map>
#include <utility>

// The GUI's widescreen records, card types and states, fine-adjust flag, output converter outputs and native
// format, as its data interface answers for them.
class FakeGuiData : public NeutralGuiData {
public:
    FakeGuiData() { SetDUZData(this); }
    ~FakeGuiData() override { SetDUZData(nullptr); }
    FakeGuiData(const FakeGuiData&) = delete;
    FakeGuiData& operator=(const FakeGuiData&) = delete;

    void Add(int widescreen, eWidescreenType type, const QSet<int>& screens) {
        records[widescreen] = WidescreenSettingsInfo(QString("WS %1").arg(widescreen), type, screens);
    }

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

    ModuleType getCardType(SlotNumber slot) override {
        const auto found = cards.find(int(slot));
        return found == cards.end() ? MODULE_NONE : found->second.first;
    }
    bool getFineAdjustMode() override { return fineAdjust; }
    CardState getFrontCardState(SlotNumber slot, ModuleType) override {
        const auto found = cards.find(int(slot));
        return CardState{found == cards.end() ? 0 : found->second.second};
    }
    void setCard(int slot, ModuleType type, int state) { cards[slot] = {type, state}; }
    UOCOutputFormatInfo* getUOCOutputFormat(SlotNumber slot, unsigned char output) override {
        const auto found = outputs.find({slot, output});
        return found == outputs.end() ? nullptr : &found->second;
    }
    eVidFNumber getNativeFormatVidFNumber() override { return nativeFormat; }

    std::map<int, WidescreenSettingsInfo> records;
    // By slot: card type and front-card state.
    std::map<int, std::pair<ModuleType, int>> cards;
    bool fineAdjust = false;
    // By slot and output (1 or 2).
    std::map<std::pair<int, int>, UOCOutputFormatInfo> outputs;
    eVidFNumber nativeFormat = eVidFNumber{0};
};
