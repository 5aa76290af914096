#pragma once

#include "live/Card.h"
#include "live/LiveEntity.h"
#include "live/NativeInput.h"
#include "model/NICard.h"

#include <array>
#include <memory>

// The live native input card over the card records it does not own: its card part, eight native inputs that report
// and eight silent saved copies. The accessors answer null for an input index above 7.
class NICard : public NICardSetIF, public NICardCmdIF, public NICardSetStatusIF, public LiveEntity {
public:
    static constexpr unsigned char kInputs = NICardSettings::kInputs;
    // The card part's event: card index, card state, rear card state, code state.
    static constexpr eFrameListenerEvent kEventCard = 6;

    // Without both records the card has no card part (and says so); the inputs are built over whatever there is.
    NICard(int index, NICardSettings* settings, NICardStatus* status);
    NICard(const NICard&) = delete;
    NICard& operator=(const NICard&) = delete;

    // Opens the batch of the card part and of the eight inputs; the saved copies take no part in batches.
    int StartChunk() override;
    // Called by the frame when the batch closes: the card part's report, then each input's crop.
    int FinishChunk();

    CardSetIF* GetCardSetIF() override { return m_pCard.get(); }
    NativeInputSetIF* GetNativeInputSetIF(unsigned char index) override { return At(m_nativeInput, index); }
    NativeInputSetIF* GetSavedNativeInputSetIF(unsigned char index) override { return At(m_savedNativeInput, index); }
    CardCmdIF* GetCardCmdIF() override { return m_pCard.get(); }
    NativeInputCmdIF* GetNativeInputCmdIF(unsigned char index) override { return At(m_nativeInput, index); }
    NativeInputCmdIF* GetSavedNativeInputCmdIF(unsigned char index) override { return At(m_savedNativeInput, index); }
    CardSetStatusIF* GetCardSetStatusIF() override { return m_pCard.get(); }
    NativeInputSetStatusIF* GetNativeInputSetStatusIF(unsigned char index) override { return At(m_nativeInput, index); }
    NativeInputSetStatusIF* GetSavedNativeInputSetStatusIF(unsigned char index) override {
        return At(m_savedNativeInput, index);
    }

    int GetIndex() const { return m_iIndex; }
    // The live children, for the observers that follow them.
    Card* GetCard() { return m_pCard.get(); }
    NativeInput* GetNativeInput(unsigned char index) { return At(m_nativeInput, index); }

    // Registers with the card part; nothing without one. Duplicates and a full list are refused with a message.
    void CardRegisterObserver(FrameObserverInterface* observer);
    // The same, remembered so that the observer can leave again.
    void CardRegisterObserver(ObserverRegistrations& registrations);

private:
    using Inputs = std::array<std::unique_ptr<NativeInput>, kInputs>;
    static NativeInput* At(const Inputs& inputs, unsigned char index) {
        return index < kInputs ? inputs[index].get() : nullptr;
    }

    int m_iIndex;
    [[maybe_unused]] NICardSettings* m_pSettings;
    [[maybe_unused]] NICardStatus* m_pStatus;
    std::unique_ptr<Card> m_pCard;
    Inputs m_nativeInput;
    Inputs m_savedNativeInput;
};
