#pragma once

#include "foundation/SBCDataInterface.h"

#include <map>

// The GUI cache as the controls read it: the fine-adjust flag and each slot's card type and state, set by the test.
// Registered as the GUI data interface for as long as it lives.
class FakeGuiData : public ISBCDataInterface {
public:
    FakeGuiData() { SetDUZData(this); }
    ~FakeGuiData() override { SetDUZData(nullptr); }
    FakeGuiData(const FakeGuiData&) = delete;
    FakeGuiData& operator=(const FakeGuiData&) = delete;

    QString getAuxOutputName(ModuleType, SlotNumber, unsigned int, bool) override { return {}; }
    bool getFineAdjustMode() override { return fineAdjust; }
    ModuleType getCardType(SlotNumber slot) override {
        const auto found = cards.find(int(slot));
        return found == cards.end() ? MODULE_NONE : found->second.first;
    }
    int getFrontCardState(SlotNumber slot, ModuleType) override {
        const auto found = cards.find(int(slot));
        return found == cards.end() ? 0 : found->second.second;
    }

    void setCard(int slot, ModuleType type, int state) { cards[slot] = {type, state}; }

    bool fineAdjust = false;
    std::map<int, std::pair<ModuleType, int>> cards;
};
