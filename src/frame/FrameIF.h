/*
 * Gives the frame model six faces: settings and status each have a setting and a reading side, one
 * XML face serves either of them, and commands have their own. Each face hands out the matching
 * face of the children below the frame, so a caller goes from the frame to one child and then
 * works on that child alone. FrameHandler is given these faces by its caller and passes the
 * children's faces on to the card handlers. The children come as plain pointers; those made by
 * FrameChildAt point into the implementation's own array, so a caller must not delete them.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/Entity.h"

#include <cstddef>
#include <string>

// The interfaces of the frame entity, root of the frame model. The card families' interfaces are only named here;
// whoever follows an accessor includes the family's header.

class FrameDataStorage;
class UserInterface;

// Each kind has the same six faces. A new kind needs six names here and one accessor in each frame
// interface; as the accessors are pure virtual, an implementation that lacks one can no longer be
// instantiated.
class SystemCardXMLIF;
class SystemCardSetIF;
class SystemCardGetIF;
class SystemCardSetStatusIF;
class SystemCardGetStatusIF;
class SystemCardCmdIF;
class MECardXMLIF;
class MECardSetIF;
class MECardGetIF;
class MECardSetStatusIF;
class MECardGetStatusIF;
class MECardCmdIF;
class NICardXMLIF;
class NICardSetIF;
class NICardGetIF;
class NICardSetStatusIF;
class NICardGetStatusIF;
class NICardCmdIF;
class UICardXMLIF;
class UICardSetIF;
class UICardGetIF;
class UICardSetStatusIF;
class UICardGetStatusIF;
class UICardCmdIF;
class UOCardXMLIF;
class UOCardSetIF;
class UOCardGetIF;
class UOCardSetStatusIF;
class UOCardGetStatusIF;
class UOCardCmdIF;
class DVECardXMLIF;
class DVECardSetIF;
class DVECardGetIF;
class DVECardSetStatusIF;
class DVECardGetStatusIF;
class DVECardCmdIF;
class NACardXMLIF;
class NACardSetIF;
class NACardGetIF;
class NACardSetStatusIF;
class NACardGetStatusIF;
class NACardCmdIF;
class MVCardXMLIF;
class MVCardSetIF;
class MVCardGetIF;
class MVCardSetStatusIF;
class MVCardGetStatusIF;
class MVCardCmdIF;
class VideoFormatXMLIF;
class VideoFormatSetIF;
class VideoFormatGetIF;
class VideoFormatSetStatusIF;
class VideoFormatGetStatusIF;
class VideoFormatCmdIF;
class BucketsXMLIF;
class BucketsSetIF;
class BucketsGetIF;
class BucketsSetStatusIF;
class BucketsGetStatusIF;
class BucketsCmdIF;
class WidescreenXMLIF;
class WidescreenSetIF;
class WidescreenGetIF;
class WidescreenSetStatusIF;
class WidescreenGetStatusIF;
class WidescreenCmdIF;
class StillStoreMgrXMLIF;
class StillStoreMgrSetIF;
class StillStoreMgrGetIF;
class StillStoreMgrSetStatusIF;
class StillStoreMgrGetStatusIF;
class StillStoreMgrCmdIF;

// Instances of each card kind the frame holds.
inline constexpr unsigned char kFrameNICards = 4;
// FrameHandler sizes its handler arrays by these counts and lists one constructed handler per
// index, here 0 to 4, so a changed count needs that list changed with it.
inline constexpr unsigned char kFrameUICards = 5;
inline constexpr unsigned char kFrameUOCards = 3;
inline constexpr unsigned char kFrameDVECards = 2;
inline constexpr unsigned char kFrameNACards = 3;
inline constexpr unsigned char kFrameWidescreens = 3;
// Slots are counted from 1 and card indexes from 0: the console's "slot" option runs from 1 to 14,
// and EditInputTiming subtracts 1 and the slot offset of the card kind to get from a slot to an
// index.
inline constexpr int kFrameSlots = 14;

// Every numbered accessor of the frame's interfaces answers null for an index past its kind's instances, so that a
// number taken from a message never reaches another card.

// On the settings object the children are the cards' settings, on the status object their status.
class FrameXMLIF : public XMLIF {
public:
    virtual SystemCardXMLIF* GetSystemCardXMLIF() = 0;
    virtual MECardXMLIF* GetMECardXMLIF() = 0;
    // An index must mean the same card on all six interfaces, because FrameHandler keeps one
    // handler per index and uses it for that card's settings, status, queries and commands alike.
    virtual NICardXMLIF* GetNICardXMLIF(unsigned char index) = 0;
    virtual UICardXMLIF* GetUICardXMLIF(unsigned char index) = 0;
    virtual UOCardXMLIF* GetUOCardXMLIF(unsigned char index) = 0;
    virtual DVECardXMLIF* GetDVECardXMLIF(unsigned char index) = 0;
    virtual NACardXMLIF* GetNACardXMLIF(unsigned char index) = 0;
    virtual MVCardXMLIF* GetMVCardXMLIF() = 0;
    virtual VideoFormatXMLIF* GetVideoFormatXMLIF() = 0;
    virtual BucketsXMLIF* GetBucketsXMLIF() = 0;
    virtual WidescreenXMLIF* GetWidescreenXMLIF(unsigned char index) = 0;
    virtual StillStoreMgrXMLIF* GetStillStoreMgrXMLIF() = 0;
};

// Implemented by the live frame and also by free-standing records that serve as change sets, so a
// caller must not take a successful setter as proof that the running frame has changed.
class FrameSetIF {
public:
    virtual ~FrameSetIF() = default;
    virtual int SetCodeVersion(std::string version) = 0;
    virtual int SetDVELinks(unsigned int links) = 0;
    virtual int SetBlackingMode(Mode mode) = 0;
    virtual int SetMEOrderType(eMEOrderType order) = 0;
    virtual int SetMELockMode(Mode mode) = 0;
    virtual SystemCardSetIF* GetSystemCardSetIF() = 0;
    virtual MECardSetIF* GetMECardSetIF() = 0;
    virtual NICardSetIF* GetNICardSetIF(unsigned char index) = 0;
    virtual UICardSetIF* GetUICardSetIF(unsigned char index) = 0;
    virtual UOCardSetIF* GetUOCardSetIF(unsigned char index) = 0;
    virtual DVECardSetIF* GetDVECardSetIF(unsigned char index) = 0;
    virtual NACardSetIF* GetNACardSetIF(unsigned char index) = 0;
    virtual MVCardSetIF* GetMVCardSetIF() = 0;
    virtual VideoFormatSetIF* GetVideoFormatSetIF() = 0;
    virtual BucketsSetIF* GetBucketsSetIF() = 0;
    virtual WidescreenSetIF* GetWidescreenSetIF(unsigned char index) = 0;
    virtual StillStoreMgrSetIF* GetStillStoreMgrSetIF() = 0;
    // One applied settings document is one chunk: the live frame collects its changes between the two.
    virtual int StartChunk() = 0;
    // ProcessXML makes this pair of calls, ProcessXMLSettings does not, so whoever calls the
    // latter directly has to bracket it. A setter that fails in between does not end the chunk,
    // since processing goes on to the remaining sections.
    virtual int FinishChunk() = 0;
};

// Each call answers a single value. Messages are applied under the global lock, so a reader that
// needs several values from the same state holds that lock across its calls.
class FrameGetIF {
public:
    virtual ~FrameGetIF() = default;
    virtual std::string GetCodeVersion() const = 0;
    virtual Mode GetBlackingMode() const = 0;
    virtual unsigned int GetDVELinks() const = 0;
    virtual eMEOrderType GetMEOrderType() const = 0;
    virtual Mode GetMELockMode() const = 0;
    // The accessors are not const, unlike the value getters above: through a const FrameGetIF the
    // frame's own values can be read, but no child can be reached.
    virtual SystemCardGetIF* GetSystemCardGetIF() = 0;
    virtual MECardGetIF* GetMECardGetIF() = 0;
    virtual NICardGetIF* GetNICardGetIF(unsigned char index) = 0;
    virtual UICardGetIF* GetUICardGetIF(unsigned char index) = 0;
    virtual UOCardGetIF* GetUOCardGetIF(unsigned char index) = 0;
    virtual DVECardGetIF* GetDVECardGetIF(unsigned char index) = 0;
    virtual NACardGetIF* GetNACardGetIF(unsigned char index) = 0;
    virtual MVCardGetIF* GetMVCardGetIF() = 0;
    virtual VideoFormatGetIF* GetVideoFormatGetIF() = 0;
    virtual BucketsGetIF* GetBucketsGetIF() = 0;
    virtual WidescreenGetIF* GetWidescreenGetIF(unsigned char index) = 0;
    virtual StillStoreMgrGetIF* GetStillStoreMgrGetIF() = 0;
};

class FrameSetStatusIF {
public:
    virtual ~FrameSetStatusIF() = default;
    virtual int SetSlotModuleType(SlotNumber slot, ModuleType type) = 0;
    virtual int SetSlotState(SlotNumber slot, SlotState state) = 0;
    // Kept apart from the code version in FrameSetIF: this one belongs to the status, that one to
    // the settings, and setting one through its interface says nothing about the other.
    virtual int SetFrameSWVersion(std::string version) = 0;
    virtual int SetFrameState(FrameState state) = 0;
    virtual SystemCardSetStatusIF* GetSystemCardSetStatusIF() = 0;
    virtual MECardSetStatusIF* GetMECardSetStatusIF() = 0;
    virtual NICardSetStatusIF* GetNICardSetStatusIF(unsigned char index) = 0;
    virtual UICardSetStatusIF* GetUICardSetStatusIF(unsigned char index) = 0;
    virtual UOCardSetStatusIF* GetUOCardSetStatusIF(unsigned char index) = 0;
    virtual DVECardSetStatusIF* GetDVECardSetStatusIF(unsigned char index) = 0;
    virtual NACardSetStatusIF* GetNACardSetStatusIF(unsigned char index) = 0;
    virtual MVCardSetStatusIF* GetMVCardSetStatusIF() = 0;
    virtual VideoFormatSetStatusIF* GetVideoFormatSetStatusIF() = 0;
    virtual BucketsSetStatusIF* GetBucketsSetStatusIF() = 0;
    virtual WidescreenSetStatusIF* GetWidescreenSetStatusIF(unsigned char index) = 0;
    virtual StillStoreMgrSetStatusIF* GetStillStoreMgrSetStatusIF() = 0;
};

class FrameGetStatusIF {
public:
    virtual ~FrameGetStatusIF() = default;
    // Console commands are routed by this answer: the slot gives the module type, and the type
    // decides which card's handler gets the command. A type with no card in that slot ends the
    // command with -9000.
    virtual ModuleType GetSlotModuleType(SlotNumber slot) const = 0;
    virtual SlotState GetSlotState(SlotNumber slot) const = 0;
    virtual std::string GetFrameSWVersion() const = 0;
    virtual FrameState GetFrameState() const = 0;
    virtual SystemCardGetStatusIF* GetSystemCardGetStatusIF() = 0;
    virtual MECardGetStatusIF* GetMECardGetStatusIF() = 0;
    virtual NICardGetStatusIF* GetNICardGetStatusIF(unsigned char index) = 0;
    virtual UICardGetStatusIF* GetUICardGetStatusIF(unsigned char index) = 0;
    virtual UOCardGetStatusIF* GetUOCardGetStatusIF(unsigned char index) = 0;
    virtual DVECardGetStatusIF* GetDVECardGetStatusIF(unsigned char index) = 0;
    virtual NACardGetStatusIF* GetNACardGetStatusIF(unsigned char index) = 0;
    virtual MVCardGetStatusIF* GetMVCardGetStatusIF() = 0;
    virtual VideoFormatGetStatusIF* GetVideoFormatGetStatusIF() = 0;
    virtual BucketsGetStatusIF* GetBucketsGetStatusIF() = 0;
    virtual WidescreenGetStatusIF* GetWidescreenGetStatusIF(unsigned char index) = 0;
    virtual StillStoreMgrGetStatusIF* GetStillStoreMgrGetStatusIF() = 0;
};

// The frame-level commands of a command document, and the cards' command interfaces.
class FrameCmdIF {
public:
    virtual ~FrameCmdIF() = default;
    // A standard frame format's name.
    virtual int SetNativeFormat(const std::string& formatName) = 0;
    virtual int SaveSettings(const char* path) = 0;
    // The document is not const, and a FrameDataStorage is read relative to its selected section,
    // so a caller that goes on using it should select its section again.
    virtual int SaveLastUISettings(UserInterface* ui, FrameDataStorage& document) = 0;
    virtual int Install(std::string argument) = 0;
    virtual int Reset(eResetType type) = 0;
    virtual int ShutDown() = 0;
    // The delay holds 0 to 255. A wider number is cut to its low 8 bits on the way in, 256
    // becoming 0, so check the range before the call.
    virtual int SetFrameDelay(unsigned char delay, bool on) = 0;
    // The order of declaration here sets no processing order: FrameHandler visits the cards in one
    // order for settings and queries and in another for commands.
    virtual SystemCardCmdIF* GetSystemCardCmdIF() = 0;
    virtual MECardCmdIF* GetMECardCmdIF() = 0;
    virtual NICardCmdIF* GetNICardCmdIF(unsigned char index) = 0;
    virtual UICardCmdIF* GetUICardCmdIF(unsigned char index) = 0;
    virtual UOCardCmdIF* GetUOCardCmdIF(unsigned char index) = 0;
    virtual DVECardCmdIF* GetDVECardCmdIF(unsigned char index) = 0;
    virtual NACardCmdIF* GetNACardCmdIF(unsigned char index) = 0;
    virtual MVCardCmdIF* GetMVCardCmdIF() = 0;
    virtual VideoFormatCmdIF* GetVideoFormatCmdIF() = 0;
    virtual BucketsCmdIF* GetBucketsCmdIF() = 0;
    virtual WidescreenCmdIF* GetWidescreenCmdIF(unsigned char index) = 0;
    virtual StillStoreMgrCmdIF* GetStillStoreMgrCmdIF() = 0;
};

// The child itself when the index names one, else null.
template <class T, std::size_t N> T* FrameChildAt(T (&children)[N], unsigned char index) {
    // N comes from the array itself, so the limit follows the array's size: with five children,
    // index 4 gives the last and 5 gives null. The test sees the index only after it has become an
    // unsigned char: -1 arrives as 255 and gives null, but 256 arrives as 0 and gives the first
    // child, so a wider number must be checked before it is narrowed.
    return index < N ? &children[index] : nullptr;
}
