#pragma once

#include "live/LiveEntity.h"
#include "live/UniversalInput.h"
#include "model/SDIInput.h"

// The live SDI connector: only its universal input, which it builds and owns. The save, recall and reset requests
// are the frame's to carry out.
class SDIInput : public SDIInputSetIF, public SDIInputCmdIF, public SDIInputSetStatusIF, public LiveEntity {
public:
    SDIInput(int card, InputSel selector, unsigned char channel, SDIInputSettings& settings, SDIInputStatus& status,
             bool notify)
        : m_universal(card, selector, channel, CONNECTOR_BNC, *settings.GetUniversalInputSettings(),
                      *status.GetUniversalInputStatus(), notify) {}
    SDIInput(const SDIInput&) = delete;
    SDIInput& operator=(const SDIInput&) = delete;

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
    UniversalInput m_universal;
};
