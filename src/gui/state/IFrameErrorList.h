#pragma once

#include <QString>

// The active error list as the frame-state cache raises and ends errors on it: an error number with up to three
// parameter texts (empty where not given). Posting one that is active with the same parameters changes nothing.
class IFrameErrorList {
public:
    virtual ~IFrameErrorList() = default;
    virtual void postError(int error, const QString& param1, const QString& param2, const QString& param3) = 0;
    virtual void removeError(int error, const QString& param1, const QString& param2, const QString& param3) = 0;
};

// The numbers of the error-table entries the cache raises.
namespace FrameErrorNumber {
inline constexpr int FrameFanFail = 101;
inline constexpr int SysCardErr = 200;
inline constexpr int SysCardSwMismatch = 202;
inline constexpr int SysCardInitializing = 203;
inline constexpr int SysCardCFFail = 204;
inline constexpr int SysCardDDRFail = 205;
inline constexpr int MECardErr = 301;
inline constexpr int MECardSwMismatch = 303;
inline constexpr int MECardInitializing = 304;
inline constexpr int MECardRearLost = 305;
inline constexpr int MECardRearMismatch = 306;
inline constexpr int LTCInputInvalid = 601;
inline constexpr int DVECardLost = 700;
inline constexpr int FrameCardErr = 900;
inline constexpr int FrameCardSwMismatch = 902;
inline constexpr int FrameCardInitializing = 903;
inline constexpr int FrameCardRearLost = 904;
inline constexpr int FrameCardRearMismatch = 905;
inline constexpr int FrameCardWrongSlot = 906;
} // namespace FrameErrorNumber
