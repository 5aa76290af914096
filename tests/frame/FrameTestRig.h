/*
 * Lets a test see which frame-level calls were made and in what order, as lines of text in a
 * CallLog that the test owns. Settings and commands given the same log write into one sequence, so
 * the order between them can be checked too. The command interface also owns a settings record and
 * a status record, builds its cards over them when constructed, and hands the cards out as plain
 * pointers. Those pointers are valid only while the command interface lives.
 */
#pragma once

// Recording stand-ins for what the live frame gives the frame handler: a settings mirror that logs its chunk and
// frame-level setter calls, and a command interface that logs the frame-level commands and hands out live cards
// built over a pair of frame records (the widescreens' command interface records its resets).
#include "frame/FrameSettings.h"
#include "frame/FrameStatus.h"
#include "frame/SlotPlan.h"
#include "live/Buckets.h"
#include "live/DVECard.h"
#include "live/MECard.h"
#include "live/MVCard.h"
#include "live/NACard.h"
#include "live/NICard.h"
#include "live/StillStoreMgr.h"
#include "live/SystemCard.h"
#include "live/UICard.h"
#include "live/UOCard.h"
#include "live/VideoFormat.h"

#include <memory>
#include <string>
#include <vector>

using CallLog = std::vector<std::string>;

// The chunk calls are answered here and do not reach FrameSettings; setters that are not
// overridden behave as in the base class and leave no entry.
class RecordingSettings : public FrameSettings {
public:
    // The log is kept by reference, so it must outlive this object; the other recorders here do
    // the same.
    explicit RecordingSettings(CallLog& log) : m_log(log) {}

    int StartChunk() override {
        m_log.push_back("StartChunk");
        return SYS_OK;
    }
    int FinishChunk() override {
        m_log.push_back("FinishChunk");
        return SYS_OK;
    }
    // The entry is written before the base class stores the value, and the base's own status is
    // returned.
    int SetMEOrderType(eMEOrderType order) override {
        m_log.push_back("SetMEOrderType " + std::to_string(order));
        return FrameSettings::SetMEOrderType(order);
    }

private:
    CallLog& m_log;
};

// The index goes into the entry, so resets of several widescreens can be told apart: index 1 logs
// "Widescreen 1 Reset".
class RecordingWidescreenCmd : public WidescreenCmdIF {
public:
    RecordingWidescreenCmd(CallLog& log, int index) : m_log(log), m_index(index) {}
    int Reset() override {
        m_log.push_back("Widescreen " + std::to_string(m_index) + " Reset");
        return SYS_OK;
    }

private:
    CallLog& m_log;
    int m_index;
};

class RecordingCommands : public FrameCmdIF {
public:
    explicit RecordingCommands(CallLog& log);

    int SetNativeFormat(const std::string& formatName) override {
        m_log.push_back("SetNativeFormat " + formatName);
        return SYS_OK;
    }
    // A null path is logged as "null", because building a std::string from a null pointer is
    // undefined.
    int SaveSettings(const char* path) override {
        m_log.push_back(std::string("SaveSettings ") + (path == nullptr ? "null" : path));
        return SYS_OK;
    }
    // Neither argument is logged, so a test can tell that the call came but not what it carried.
    int SaveLastUISettings(UserInterface*, FrameDataStorage&) override {
        m_log.push_back("SaveLastUISettings");
        return SYS_OK;
    }
    int Install(std::string argument) override {
        m_log.push_back("Install " + argument);
        return SYS_OK;
    }
    int Reset(eResetType type) override {
        m_log.push_back("Reset " + std::to_string(type));
        return SYS_OK;
    }
    int ShutDown() override {
        m_log.push_back("ShutDown");
        return SYS_OK;
    }
    // Accepted without an entry, so a test that compares the whole log does not see this call.
    int SetFrameDelay(unsigned char, bool) override { return SYS_OK; }

    SystemCardCmdIF* GetSystemCardCmdIF() override { return m_systemCard.get(); }
    MECardCmdIF* GetMECardCmdIF() override { return m_meCard.get(); }
    // An index at or past the card count answers nullptr and never reads beyond the array; the
    // other indexed getters follow the same rule.
    NICardCmdIF* GetNICardCmdIF(unsigned char i) override { return i < kFrameNICards ? m_niCards[i].get() : nullptr; }
    UICardCmdIF* GetUICardCmdIF(unsigned char i) override { return i < kFrameUICards ? m_uiCards[i].get() : nullptr; }
    UOCardCmdIF* GetUOCardCmdIF(unsigned char i) override { return i < kFrameUOCards ? m_uoCards[i].get() : nullptr; }
    DVECardCmdIF* GetDVECardCmdIF(unsigned char i) override {
        return i < kFrameDVECards ? m_dveCards[i].get() : nullptr;
    }
    NACardCmdIF* GetNACardCmdIF(unsigned char i) override { return i < kFrameNACards ? m_naCards[i].get() : nullptr; }
    MVCardCmdIF* GetMVCardCmdIF() override { return m_mvCard.get(); }
    VideoFormatCmdIF* GetVideoFormatCmdIF() override { return m_videoFormat.get(); }
    BucketsCmdIF* GetBucketsCmdIF() override { return m_buckets.get(); }
    WidescreenCmdIF* GetWidescreenCmdIF(unsigned char i) override {
        return i < kFrameWidescreens ? m_widescreens[i].get() : nullptr;
    }
    StillStoreMgrCmdIF* GetStillStoreMgrCmdIF() override { return m_stillStore.get(); }

private:
    CallLog& m_log;
    // Both records are declared ahead of the cards built over them. Members are destroyed in
    // reverse order, so the cards go first. This is a plain FrameSettings, so changes made to it
    // are not logged.
    std::unique_ptr<FrameSettings> m_settings = std::make_unique<FrameSettings>();
    std::unique_ptr<FrameStatus> m_status = std::make_unique<FrameStatus>();
    std::unique_ptr<SystemCard> m_systemCard;
    std::unique_ptr<MECard> m_meCard;
    std::unique_ptr<NICard> m_niCards[kFrameNICards];
    std::unique_ptr<UICard> m_uiCards[kFrameUICards];
    std::unique_ptr<UOCard> m_uoCards[kFrameUOCards];
    std::unique_ptr<DVECard> m_dveCards[kFrameDVECards];
    std::unique_ptr<NACard> m_naCards[kFrameNACards];
    std::unique_ptr<MVCard> m_mvCard;
    std::unique_ptr<VideoFormat> m_videoFormat = std::make_unique<VideoFormat>();
    std::unique_ptr<Buckets> m_buckets;
    std::unique_ptr<RecordingWidescreenCmd> m_widescreens[kFrameWidescreens];
    std::unique_ptr<StillStoreMgr> m_stillStore;
};

// The definition sits in a header outside the class, so it needs inline to be included by several
// test files.
inline RecordingCommands::RecordingCommands(CallLog& log) : m_log(log) {
    FrameSettings& s = *m_settings;
    FrameStatus& t = *m_status;
    m_systemCard = std::make_unique<SystemCard>(s.GetSystemCardSettings(), t.GetSystemCardStatus());
    m_meCard = std::make_unique<MECard>(s.GetMECardSettings(), t.GetMECardStatus());
    // One index selects the card, its settings and its status, so all three must use the same
    // numbering.
    for (unsigned char i = 0; i < kFrameNICards; ++i)
        m_niCards[i] = std::make_unique<NICard>(i, s.GetNICardSettings(i), t.GetNICardStatus(i));
    for (unsigned char i = 0; i < kFrameUICards; ++i)
        m_uiCards[i] = std::make_unique<UICard>(i, s.GetUICardSettings(i), t.GetUICardStatus(i));
    for (unsigned char i = 0; i < kFrameUOCards; ++i)
        m_uoCards[i] = std::make_unique<UOCard>(i, s.GetUOCardSettings(i), t.GetUOCardStatus(i));
    for (unsigned char i = 0; i < kFrameDVECards; ++i)
        m_dveCards[i] = std::make_unique<DVECard>(i, s.GetDVECardSettings(i), t.GetDVECardStatus(i));
    // These records come as pointers and are dereferenced, so both must exist for every index
    // below kFrameNACards. The card is also told its slot, worked out from the index.
    for (unsigned char i = 0; i < kFrameNACards; ++i)
        m_naCards[i] =
            std::make_unique<NACard>(i, GetSlotNumber(i, MODULE_NAC), *s.GetNACardSettings(i), *t.GetNACardStatus(i));
    m_mvCard = std::make_unique<MVCard>(s.GetMVCardSettings(), t.GetMVCardStatus());
    // The video format already exists from its member initializer and receives its settings here
    // through Init.
    m_videoFormat->Init(&s.GetVideoFormatSettings(), FORMAT_IMPL_FRAME_OUTPUT, MODULE_SYSTEM, 0, 0, CONNECTOR_BNC,
                        true);
    m_buckets = std::make_unique<Buckets>(s.GetBucketsSettings(), t.GetBucketsStatus());
    // The widescreens get the log instead of records, so their resets fall into the same sequence
    // as the frame-level commands.
    for (unsigned char i = 0; i < kFrameWidescreens; ++i)
        m_widescreens[i] = std::make_unique<RecordingWidescreenCmd>(log, i);
    m_stillStore = std::make_unique<StillStoreMgr>(s.GetStillStoreMgrSettings(), t.GetStillStoreMgrStatus());
}
