#pragma once

#include "foundation/FrameDataStorage.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/NVMgr.h"
#include "model/KeyFrame.h"

#include <QString>

#include <array>
#include <atomic>
#include <optional>
#include <string>

// What the shot box needs of the frame model; the frame root provides it.
class ShotBoxFrameIF {
public:
    virtual ~ShotBoxFrameIF() = default;
    // A copy of key frame keyFrame of DVE channel channel of DVE card card in the frame's settings, taken under the
    // frame's lock (a report applied meanwhile would mix old and new values into it); none when there is none.
    virtual std::optional<KeyFrameSettings> CopyKeyFrameSettings(unsigned char card, unsigned char channel,
                                                                 unsigned char keyFrame) = 0;
    // Sends a copy of the frame's settings in which nothing is flagged but keyFrame, placed as key frame
    // keyFrame.GetInstance() of that channel, to the frame as a memory recall. SYS_MISSING_IF without the channel or
    // the frame.
    virtual int RecallKeyFrame(unsigned char card, unsigned char channel, const KeyFrameSettings& keyFrame) = 0;
};

// 128 named DVE key frames, kept in "Shotbox.txt". The DVE page changes them on the GUI thread while a Save All may
// write them from the panel's thread: every change and every read takes the lock.
class ShotBoxVars {
public:
    static constexpr int kSlotCount = 128;

    struct Slot {
        unsigned char used = 0;
        std::string name = "----";
        KeyFrameSettings keyFrame;
    };

    explicit ShotBoxVars(tag_eSysErrors* status);
    ~ShotBoxVars();
    ShotBoxVars(const ShotBoxVars&) = delete;
    ShotBoxVars& operator=(const ShotBoxVars&) = delete;

    // The frame model's side; not owned. Until it is given, storing and recalling answer SYS_MISSING_IF.
    void SetFrameIF(ShotBoxFrameIF* frame) { m_pFrame.store(frame); }

    void InitData();
    int Load();
    // The program starts (again, in the same process): the settings are read afresh from their defaults and the
    // file in the data directory chosen now, as a new process reads them.
    int ReadAfresh();
    int Save();
    int DeleteNV();
    int SaveData(FrameDataStorage* store);
    int LoadData(FrameDataStorage* store, bool load);
    int VerifyData(DataStorage* store);

    // Store, delete and rename save the file and answer the save's status once the slot has changed; while a restore
    // waits for Restart they change nothing and answer -9998.
    int StoreShotbox(short slot, unsigned char card, unsigned char channel, unsigned char keyFrame);
    int CopyShotbox(short slot, unsigned char card, unsigned char channel, unsigned char keyFrame);
    int DeleteShotbox(short slot);
    // A name of only blanks is kept as an empty name.
    int SetShotboxName(short slot, const QString& name);

    void UpdateGUI(int slot, bool force) const;
    void SendInitDataToGUI() const;

    // A copy of the slot as it is now; none for a slot outside 0..127.
    std::optional<Slot> GetSlot(int slot) const;
    const std::string& GetFilePath() const { return m_sFilePath; }

private:
    // Changes the slot and saves the file in one step under the lock, then tells the GUI.
    template <typename Change> int ChangeAndSave(short slot, Change change);
    // While a restore waits for Restart: refused with a message, and the GUI told the shot as it is kept.
    bool RefusedWhileRestoreWaits(int slot) const;

    mutable GenericMUTEX m_lock{"ShotBoxVars mutex"};
    std::array<Slot, kSlotCount> m_aSlots{};
    std::string m_sFilePath;
    // The frame root sets it when it is built and clears it when it goes, whichever thread stores or applies.
    std::atomic<ShotBoxFrameIF*> m_pFrame{nullptr};
};

ShotBoxVars* GetShotBoxVars();
