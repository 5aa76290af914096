#pragma once

#include "foundation/FrameSubject.h"
#include "foundation/PanelTypes.h"
#include "model/Src.h"

// Who reports a source's batch: the source itself at the end of a chunk, or its owner.
enum tag_eChunkProcessType : int {
    eChunkProcessSelf = 1,
    eChunkProcessOwner = 2,
};

// The live source over records it does not own: every setter stores through the record and marks the change.
class SrcBase : public SrcSetIF, public SrcCmdIF, public SrcSetStatusIF, public FrameSubjectInterface, public Debug {
public:
    SrcBase(SrcSettings* settings, SrcStatus* status) : m_pSettings(settings), m_pStatus(status) {}

    int SetSrcType(SrcType value) override { return Forward(&SrcSetIF::SetSrcType, value); }
    int SetSrcBucket(unsigned char value) override;
    int SetXPTInput(XPTInput value) override { return Forward(&SrcSetIF::SetXPTInput, value); }
    int SetTestPattern(eTestPattern value) override { return Forward(&SrcSetIF::SetTestPattern, value); }
    int SetMatteY(unsigned short value) override { return Forward(&SrcSetIF::SetMatteY, value); }
    int SetMatteCr(unsigned short value) override { return Forward(&SrcSetIF::SetMatteCr, value); }
    int SetMatteCb(unsigned short value) override { return Forward(&SrcSetIF::SetMatteCb, value); }
    int SetMatteSrc(MatteColorSrc value) override { return Forward(&SrcSetIF::SetMatteSrc, value); }
    int SetLocked(bool value) override { return Forward(&SrcSetIF::SetLocked, value); }

    // Closes the source's batch: reports it, or leaves that to the owner, and clears the changed mark.
    virtual int FinishChunk() = 0;
    // Whether any setter was called since the mark was last cleared.
    virtual bool AnythingSet() const { return m_bChanged; }
    // Marks the change and raises the post-check of the family that reports the source.
    virtual void SignalChange() = 0;

protected:
    void MarkChanged() { m_bChanged = true; }
    void ClearChange() { m_bChanged = false; }

    SrcSettings* m_pSettings;
    SrcStatus* m_pStatus;

private:
    template <class T> int Forward(int (SrcSetIF::*setter)(T), T value) {
        if (m_pSettings != nullptr)
            (static_cast<SrcSetIF*>(m_pSettings)->*setter)(value);
        SignalChange();
        return 0;
    }

    bool m_bChanged = false;
};

// A source owned by a bus, keyer, aux output or card; it reports its batch as event 59.
class Src : public SrcBase {
public:
    static constexpr eFrameListenerEvent kEventSource = 59;

    Src(ePanelType parentKind, eDataLabel label, unsigned char cardInstance, unsigned char output, unsigned char third,
        SrcSettings* settings, SrcStatus* status, tag_eChunkProcessType process, bool preview);

    int StartChunk() override { return 0; }
    int FinishChunk() override;
    void SignalChange() override;

private:
    ePanelType m_eParentKind;
    eDataLabel m_eLabel;
    unsigned char m_ucCardInstance;
    unsigned char m_ucOutput;
    unsigned char m_ucThird;
    tag_eChunkProcessType m_eProcess;
    bool m_bPreview;
};
