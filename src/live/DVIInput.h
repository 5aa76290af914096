#pragma once

#include "live/HD15Input.h"
#include "live/LiveEntity.h"
#include "live/UniversalInput.h"
#include "model/DVIInput.h"

// The live DVI connector over records it does not own, with the universal input it builds and owns. The save,
// recall and reset requests are the frame's to carry out.
class DVIInput : public DVIInputSetIF, public DVIInputCmdIF, public DVIInputSetStatusIF, public LiveEntity {
public:
    // Text "%d|%d|%d|%d|%s": 1, card + 1, channel + 1, connector 3, the stored name; only on a universal input card.
    static constexpr eFrameListenerEvent kEventEdidName = HD15Input::kEventEdidName;

    DVIInput(int card, InputSel selector, unsigned char channel, DVIInputSettings& settings, DVIInputStatus& status,
             bool notify);
    DVIInput(const DVIInput&) = delete;
    DVIInput& operator=(const DVIInput&) = delete;

    int SetEdidName(const char* name) override;
    int SetCableEqualization(unsigned char value) override { return m_rSettings.SetCableEqualization(value); }
    UniversalInputSetIF* GetUniversalInputSetIF() override { return &m_universal; }

    int Save() override { return SYS_OK; }
    int Recall() override { return SYS_OK; }
    int Reset() override { return SYS_OK; }
    UniversalInputCmdIF* GetUniversalInputCmdIF() override { return &m_universal; }

    UniversalInputSetStatusIF* GetUniversalInputSetStatusIF() override { return &m_universal; }

    // Called by the channel around every message. Both answer SYS_OK.
    int StartChunk() { return m_universal.StartChunk(); }
    int FinishChunk() { return m_universal.FinishChunk(); }

    UniversalInput& GetUniversalInput() { return m_universal; }

private:
    InputSel m_eSelector;
    DVIInputSettings& m_rSettings;
    UniversalInput m_universal;
};
