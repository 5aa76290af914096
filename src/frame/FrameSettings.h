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
#include "model/VideoFormat.h"
#include "model/Widescreen.h"

#include <string>

// The frame's settings: five frame-wide values and, by value, the settings of every card. The live frame keeps one
// as the mirror of the switcher; the memory registers use free-standing ones as change sets (only flagged fields are
// applied or written). The mutex is the frame's, for its owner to take; nothing here takes it.
//
// The code version is a stamp rather than a setting: SetAll, UnSetAll and AnythingSet leave it out, so a change set
// that was once stamped keeps writing "StgVrsn".
class FrameSettings : public FrameXMLIF,
                      public FrameSetIF,
                      public FrameGetIF,
                      public Debug,
                      public Mutex,
                      public WidescreenFrameIF,
                      public BusFrameSettingsIF {
public:
    static constexpr const char* kCodeVersion = "07.50.03";
    static constexpr const char* kNativeFormat = "1920x1080i @59.94";

    FrameSettings();
    // A copy carries every value and flag, children included, under a lock of its own.
    FrameSettings(const FrameSettings& other);
    FrameSettings& operator=(const FrameSettings& other);
    ~FrameSettings() override = default;

    // Each stores any value, flags it and answers 0.
    int SetCodeVersion(std::string version) override;
    int SetDVELinks(unsigned int links) override;
    int SetBlackingMode(Mode mode) override;
    int SetMEOrderType(eMEOrderType order) override;
    int SetMELockMode(Mode mode) override;
    // A plain store has no batch to open or close.
    int StartChunk() override { return SYS_OK; }
    int FinishChunk() override { return SYS_OK; }

    std::string GetCodeVersion() const override { return m_CodeVersion.value; }
    Mode GetBlackingMode() const override { return m_BlackingMode.value; }
    unsigned int GetDVELinks() const override { return m_DVELinks.value; }
    eMEOrderType GetMEOrderType() const override { return m_MEOrder.value; }
    Mode GetMELockMode() const override { return m_MELock.value; }

    void SetAll();
    void UnSetAll();
    bool AnythingSet() const;

    // Writes "Frame" 0; the frame's own fields and, when recursive, every card only for query 2 or 3. The section
    // stays even when empty.
    int ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) override;
    // Settings and children as one document, tab-indented.
    int ToXMLFile(const char* path);

    SystemCardXMLIF* GetSystemCardXMLIF() override { return &m_SystemCard; }
    MECardXMLIF* GetMECardXMLIF() override { return &m_MECard; }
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

    SystemCardSetIF* GetSystemCardSetIF() override { return &m_SystemCard; }
    MECardSetIF* GetMECardSetIF() override { return &m_MECard; }
    NICardSetIF* GetNICardSetIF(unsigned char index) override { return FrameChildAt(m_NICard, index); }
    UICardSetIF* GetUICardSetIF(unsigned char index) override { return FrameChildAt(m_UICard, index); }
    UOCardSetIF* GetUOCardSetIF(unsigned char index) override { return FrameChildAt(m_UOCard, index); }
    DVECardSetIF* GetDVECardSetIF(unsigned char index) override { return FrameChildAt(m_DVECard, index); }
    NACardSetIF* GetNACardSetIF(unsigned char index) override { return FrameChildAt(m_NACard, index); }
    MVCardSetIF* GetMVCardSetIF() override { return &m_MVCard; }
    VideoFormatSetIF* GetVideoFormatSetIF() override { return &m_VideoFormat; }
    BucketsSetIF* GetBucketsSetIF() override { return &m_Buckets; }
    WidescreenSetIF* GetWidescreenSetIF(unsigned char index) override { return FrameChildAt(m_Widescreen, index); }
    StillStoreMgrSetIF* GetStillStoreMgrSetIF() override { return &m_StillStoreMgr; }

    SystemCardGetIF* GetSystemCardGetIF() override { return &m_SystemCard; }
    MECardGetIF* GetMECardGetIF() override { return &m_MECard; }
    NICardGetIF* GetNICardGetIF(unsigned char index) override { return FrameChildAt(m_NICard, index); }
    UICardGetIF* GetUICardGetIF(unsigned char index) override { return FrameChildAt(m_UICard, index); }
    UOCardGetIF* GetUOCardGetIF(unsigned char index) override { return FrameChildAt(m_UOCard, index); }
    DVECardGetIF* GetDVECardGetIF(unsigned char index) override { return FrameChildAt(m_DVECard, index); }
    NACardGetIF* GetNACardGetIF(unsigned char index) override { return FrameChildAt(m_NACard, index); }
    MVCardGetIF* GetMVCardGetIF() override { return &m_MVCard; }
    VideoFormatGetIF* GetVideoFormatGetIF() override { return &m_VideoFormat; }
    BucketsGetIF* GetBucketsGetIF() override { return &m_Buckets; }
    WidescreenGetIF* GetWidescreenGetIF(unsigned char index) override { return FrameChildAt(m_Widescreen, index); }
    StillStoreMgrGetIF* GetStillStoreMgrGetIF() override { return &m_StillStoreMgr; }

    // The card records themselves, for the live objects built over them and for the widescreen geometry; the
    // numbered ones are null past their kind's instances.
    SystemCardSettings& GetSystemCardSettings() { return m_SystemCard; }
    MECardSettings& GetMECardSettings() override { return m_MECard; }
    NICardSettings* GetNICardSettings(unsigned char index) { return FrameChildAt(m_NICard, index); }
    UICardSettings* GetUICardSettings(unsigned char index) { return FrameChildAt(m_UICard, index); }
    UOCardSettings* GetUOCardSettings(unsigned char index) override { return FrameChildAt(m_UOCard, index); }
    DVECardSettings* GetDVECardSettings(unsigned char index) { return FrameChildAt(m_DVECard, index); }
    NACardSettings* GetNACardSettings(unsigned char index) override { return FrameChildAt(m_NACard, index); }
    MVCardSettings& GetMVCardSettings() { return m_MVCard; }
    VideoFormatSettings& GetVideoFormatSettings() { return m_VideoFormat; }
    BucketsSettings& GetBucketsSettings() override { return m_Buckets; }
    WidescreenSettings* GetWidescreenSettings(unsigned char index) { return FrameChildAt(m_Widescreen, index); }
    StillStoreMgrSettings& GetStillStoreMgrSettings() { return m_StillStoreMgr; }

private:
    // Every card record, in declaration order.
    template <class Self, class F> static void ForEachCard(Self& self, F&& f);
    void CopyCards(const FrameSettings& other);

    SystemCardSettings m_SystemCard;
    MECardSettings m_MECard;
    NICardSettings m_NICard[kFrameNICards];
    UICardSettings m_UICard[kFrameUICards];
    UOCardSettings m_UOCard[kFrameUOCards];
    DVECardSettings m_DVECard[kFrameDVECards];
    NACardSettings m_NACard[kFrameNACards];
    MVCardSettings m_MVCard;
    VideoFormatSettings m_VideoFormat;
    BucketsSettings m_Buckets;
    WidescreenSettings m_Widescreen[kFrameWidescreens];
    StillStoreMgrSettings m_StillStoreMgr;
    Flagged<std::string> m_CodeVersion;
    Flagged<unsigned int> m_DVELinks;
    Flagged<Mode> m_BlackingMode;
    Flagged<eMEOrderType> m_MEOrder;
    Flagged<Mode> m_MELock;
};

// "major.minor.patch" as major * 10000 + minor * 100 + patch, each part taken as its low eight bits; -9999 and
// number untouched unless the text starts with three decimal numbers separated by points (anything after them is
// ignored).
int ConvertVersionStringToNumber(const std::string& text, unsigned int* number);
