/*
 * Holds the last known state of a whole frame in one object: the frame's own fields, two tables
 * kept per slot, and a record for each card, held as direct members. Callers reach a card through
 * one of three interfaces, for XML, for storing status and for reading it, and all three point at
 * the same record, so no copying between them is needed. The frame and slot values are stored with
 * flags, which ToXML uses to choose what it writes. Since no method here locks, a caller that
 * shares the object between threads takes the inherited mutex around its calls.
 */
#pragma once

#include "live/BusTranslator.h"
#include "foundation/GenericMUTEX.h"
#include "frame/FrameIF.h"
#include "model/Buckets.h"
#include "model/DVECard.h"
#include "model/MECard.h"
#include "model/MVCard.h"
#include "model/NACard.h"
#include "model/NICard.h"
#include "model/StillStoreMgr.h"
#include "model/SystemCard.h"
#include "model/UICard.h"
#include "model/UOCard.h"
#include "model/VideoFormatHandler.h"
#include "model/Widescreen.h"

#include <string>

// The frame's status as the frame reports it: software version, frame state, each slot's state and module type,
// and, by value, the status of every card. The mutex is the frame's, for its owner to take; nothing here takes it.
class FrameStatus : public FrameXMLIF,
                    public FrameSetStatusIF,
                    public FrameGetStatusIF,
                    public Debug,
                    public Mutex,
                    public BusFrameStatusIF {
public:
    // Frame state 0; slots 1 to 13 empty (state 0, module 31), slot 14 the system card (state 2, module 32); all
    // flagged. The software version stays unknown until the frame reports it.
    FrameStatus();
    // The cards are direct members, so they end with this object and there is nothing to free by
    // hand. Pointers and references obtained from the getters below must not be used after that.
    ~FrameStatus() override = default;

    // -9994 and nothing stored for a slot outside 1 to 14.
    int SetSlotModuleType(SlotNumber slot, ModuleType type) override;
    int SetSlotState(SlotNumber slot, SlotState state) override;
    // The text is taken by value, so the caller's string may change or go away after the call.
    int SetFrameSWVersion(std::string version) override;
    int SetFrameState(FrameState state) override;

    // Module type 31 and state 0 for a slot outside 1 to 14.
    ModuleType GetSlotModuleType(SlotNumber slot) const override;
    // An empty slot starts with the same answers, module type 31 and state 0, so a caller cannot
    // tell a bad slot number from an empty slot by the result. Check the number first where the
    // difference matters.
    SlotState GetSlotState(SlotNumber slot) const override;
    // Returns a copy, which stays valid when a later report replaces the stored text.
    std::string GetFrameSWVersion() const override { return m_SWVersion.value; }
    // The 0 set at construction looks the same as a reported 0.
    FrameState GetFrameState() const override { return m_FrameState.value; }

    // Writes "Frame" 0; for query 1 or 3 the flagged frame fields, a "Slot" section per slot with anything flagged
    // and, when recursive, every card. Always 0.
    int ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) override;

    // The XML view of each card. The pointers lead to members of this object: the caller must not
    // delete them, and they stay the same for as long as the object lives.
    SystemCardXMLIF* GetSystemCardXMLIF() override { return &m_SystemCard; }
    MECardXMLIF* GetMECardXMLIF() override { return &m_MECard; }
    // The index is the card's place among cards of its own kind, not its slot number. An index
    // past the last instance gives null, so test the result before using it.
    NICardXMLIF* GetNICardXMLIF(unsigned char index) override { return FrameChildAt(m_NICard, index); }
    UICardXMLIF* GetUICardXMLIF(unsigned char index) override { return FrameChildAt(m_UICard, index); }
    UOCardXMLIF* GetUOCardXMLIF(unsigned char index) override { return FrameChildAt(m_UOCard, index); }
    DVECardXMLIF* GetDVECardXMLIF(unsigned char index) override { return FrameChildAt(m_DVECard, index); }
    NACardXMLIF* GetNACardXMLIF(unsigned char index) override { return FrameChildAt(m_NACard, index); }
    MVCardXMLIF* GetMVCardXMLIF() override { return &m_MVCard; }
    VideoFormatXMLIF* GetVideoFormatXMLIF() override { return &m_VideoFormat; }
    BucketsXMLIF* GetBucketsXMLIF() override { return &m_Buckets; }
    WidescreenXMLIF* GetWidescreenXMLIF(unsigned char index) override { return FrameChildAt(m_Widescreen, index); }
    StillStoreMgrXMLIF* GetStillStoreMgrXMLIF() override { return &m_StillStoreMgr; }

    // The storing view of the same records. What is written through it goes to the very object
    // that the XML and reading views return, with the same index rule and the same null for an
    // index too high.
    SystemCardSetStatusIF* GetSystemCardSetStatusIF() override { return &m_SystemCard; }
    MECardSetStatusIF* GetMECardSetStatusIF() override { return &m_MECard; }
    NICardSetStatusIF* GetNICardSetStatusIF(unsigned char index) override { return FrameChildAt(m_NICard, index); }
    UICardSetStatusIF* GetUICardSetStatusIF(unsigned char index) override { return FrameChildAt(m_UICard, index); }
    UOCardSetStatusIF* GetUOCardSetStatusIF(unsigned char index) override { return FrameChildAt(m_UOCard, index); }
    DVECardSetStatusIF* GetDVECardSetStatusIF(unsigned char index) override { return FrameChildAt(m_DVECard, index); }
    NACardSetStatusIF* GetNACardSetStatusIF(unsigned char index) override { return FrameChildAt(m_NACard, index); }
    MVCardSetStatusIF* GetMVCardSetStatusIF() override { return &m_MVCard; }
    VideoFormatSetStatusIF* GetVideoFormatSetStatusIF() override { return &m_VideoFormat; }
    BucketsSetStatusIF* GetBucketsSetStatusIF() override { return &m_Buckets; }
    WidescreenSetStatusIF* GetWidescreenSetStatusIF(unsigned char index) override {
        return FrameChildAt(m_Widescreen, index);
    }
    StillStoreMgrSetStatusIF* GetStillStoreMgrSetStatusIF() override { return &m_StillStoreMgr; }

    // The reading view of the same records. The interface pointers are not const, but they are
    // meant for callers that only need to look at the status.
    SystemCardGetStatusIF* GetSystemCardGetStatusIF() override { return &m_SystemCard; }
    MECardGetStatusIF* GetMECardGetStatusIF() override { return &m_MECard; }
    NICardGetStatusIF* GetNICardGetStatusIF(unsigned char index) override { return FrameChildAt(m_NICard, index); }
    UICardGetStatusIF* GetUICardGetStatusIF(unsigned char index) override { return FrameChildAt(m_UICard, index); }
    UOCardGetStatusIF* GetUOCardGetStatusIF(unsigned char index) override { return FrameChildAt(m_UOCard, index); }
    DVECardGetStatusIF* GetDVECardGetStatusIF(unsigned char index) override { return FrameChildAt(m_DVECard, index); }
    NACardGetStatusIF* GetNACardGetStatusIF(unsigned char index) override { return FrameChildAt(m_NACard, index); }
    MVCardGetStatusIF* GetMVCardGetStatusIF() override { return &m_MVCard; }
    VideoFormatGetStatusIF* GetVideoFormatGetStatusIF() override { return &m_VideoFormat; }
    BucketsGetStatusIF* GetBucketsGetStatusIF() override { return &m_Buckets; }
    WidescreenGetStatusIF* GetWidescreenGetStatusIF(unsigned char index) override {
        return FrameChildAt(m_Widescreen, index);
    }
    StillStoreMgrGetStatusIF* GetStillStoreMgrGetStatusIF() override { return &m_StillStoreMgr; }

    // The card records themselves, for the live objects built over them; the numbered ones are null past their
    // kind's instances.
    SystemCardStatus& GetSystemCardStatus() { return m_SystemCard; }
    // Unlike most of its neighbours this getter overrides a base class method, as do those for the
    // UO and NA cards. Code that knows only the base class can call these three, so their
    // signatures must stay in step with it.
    MECardStatus& GetMECardStatus() override { return m_MECard; }
    NICardStatus* GetNICardStatus(unsigned char index) { return FrameChildAt(m_NICard, index); }
    UICardStatus* GetUICardStatus(unsigned char index) { return FrameChildAt(m_UICard, index); }
    UOCardStatus* GetUOCardStatus(unsigned char index) override { return FrameChildAt(m_UOCard, index); }
    DVECardStatus* GetDVECardStatus(unsigned char index) { return FrameChildAt(m_DVECard, index); }
    NACardStatus* GetNACardStatus(unsigned char index) override { return FrameChildAt(m_NACard, index); }
    MVCardStatus& GetMVCardStatus() { return m_MVCard; }
    VideoFormatStatus& GetVideoFormatStatus() { return m_VideoFormat; }
    BucketsStatus& GetBucketsStatus() { return m_Buckets; }
    WidescreenStatus* GetWidescreenStatus(unsigned char index) { return FrameChildAt(m_Widescreen, index); }
    StillStoreMgrStatus& GetStillStoreMgrStatus() { return m_StillStoreMgr; }

private:
    // Both ends count as slots. The range matters because the slot arrays are indexed by slot - 1:
    // slot 1 is element 0 and slot 14 is element 13, while 0 or 15 would fall outside the array.
    static bool IsSlot(SlotNumber slot) { return slot >= 1 && slot <= kFrameSlots; }

    // The getters hand out addresses of these members, so moving them to storage that can be
    // reallocated would leave callers with dangling pointers.
    SystemCardStatus m_SystemCard;
    MECardStatus m_MECard;
    NICardStatus m_NICard[kFrameNICards];
    UICardStatus m_UICard[kFrameUICards];
    UOCardStatus m_UOCard[kFrameUOCards];
    DVECardStatus m_DVECard[kFrameDVECards];
    NACardStatus m_NACard[kFrameNACards];
    MVCardStatus m_MVCard;
    VideoFormatStatus m_VideoFormat;
    BucketsStatus m_Buckets;
    WidescreenStatus m_Widescreen[kFrameWidescreens];
    StillStoreMgrStatus m_StillStoreMgr;
    Flagged<std::string> m_SWVersion;
    Flagged<FrameState> m_FrameState;
    // Index slot - 1.
    Flagged<ModuleType> m_SlotModuleType[kFrameSlots];
    // Runs parallel to m_SlotModuleType: the same index, slot - 1, describes the same slot in
    // both.
    Flagged<SlotState> m_SlotState[kFrameSlots];
};
