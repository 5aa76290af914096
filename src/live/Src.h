#pragma once

#include "foundation/PanelTypes.h"
#include "live/LiveEntity.h"
#include "model/Src.h"

// Who reports a source's batch: the source itself at the end of a chunk, or its owner.
enum tag_eChunkProcessType : int {
    eChunkProcessSelf = 1,
    eChunkProcessOwner = 2,
};

// The live source over records it does not own: every setter stores through the record and marks the change, even
// with an unchanged value and whatever the record answered, and answers SYS_OK.
class SrcBase : public SrcSetIF, public SrcCmdIF, public SrcSetStatusIF, public LiveEntity, public Debug {
public:
    SrcBase(SrcSettings* settings, SrcStatus* status, const EventAddress& address, const LiveRules& rules)
        : LiveEntity(address, rules), m_pSettings(settings), m_pStatus(status) {}

    int SetSrcType(SrcType value) override {
        return StoreAndMark(m_pSettings, &SrcSetIF::SetSrcType, value, LiveReport::Always);
    }
    int SetSrcBucket(unsigned char value) override;
    int SetXPTInput(XPTInput value) override {
        return StoreAndMark(m_pSettings, &SrcSetIF::SetXPTInput, value, LiveReport::Always);
    }
    int SetTestPattern(eTestPattern value) override {
        return StoreAndMark(m_pSettings, &SrcSetIF::SetTestPattern, value, LiveReport::Always);
    }
    int SetMatteY(unsigned short value) override {
        return StoreAndMark(m_pSettings, &SrcSetIF::SetMatteY, value, LiveReport::Always);
    }
    int SetMatteCr(unsigned short value) override {
        return StoreAndMark(m_pSettings, &SrcSetIF::SetMatteCr, value, LiveReport::Always);
    }
    int SetMatteCb(unsigned short value) override {
        return StoreAndMark(m_pSettings, &SrcSetIF::SetMatteCb, value, LiveReport::Always);
    }
    int SetMatteSrc(MatteColorSrc value) override {
        return StoreAndMark(m_pSettings, &SrcSetIF::SetMatteSrc, value, LiveReport::Always);
    }
    int SetLocked(bool value) override {
        return StoreAndMark(m_pSettings, &SrcSetIF::SetLocked, value, LiveReport::Always);
    }

    // Closes the source's batch: reports it, or leaves that to the owner, and clears the changed mark.
    virtual int FinishChunk() = 0;
    // Whether any setter was called since the mark was last cleared.
    bool AnythingSet() const { return IsChanged(); }

protected:
    SrcSettings* m_pSettings;
    SrcStatus* m_pStatus;
};

// A source owned by a bus, keyer, aux output or card; it reports its batch as event 59. A change raises the
// multiviewer post-check for a window's source, else the general one, and also the DVE one for a key frame's.
class Src : public SrcBase {
public:
    static constexpr eFrameListenerEvent kEventSource = 59;

    Src(ePanelType parentKind, eDataLabel label, unsigned char cardInstance, unsigned char output, unsigned char third,
        SrcSettings* settings, SrcStatus* status, tag_eChunkProcessType process, bool preview);

    int StartChunk() override { return 0; }
    int FinishChunk() override;
    // A key frame's source raises the DVE post-check as well.
    void SignalChange() override;

private:
    ePanelType m_eParentKind;
    unsigned char m_ucThird;
    tag_eChunkProcessType m_eProcess;
    bool m_bPreview;
};
