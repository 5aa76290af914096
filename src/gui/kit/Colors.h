#pragma once

#include "model/OutputFormatValidity.h"

#include <QColor>
#include <QString>

#include <initializer_list>

class Enum;

// The GUI's fixed palette. Every entry is a compile-time constant, so widgets built during static initialisation
// already see final values; an entry that is "the same as" another copies it.
namespace Colors {
inline constexpr QColor empty{0, 0, 0, 0};
inline constexpr QColor yellow{255, 255, 0};
inline constexpr QColor black{0, 0, 0};
inline constexpr QColor white{255, 255, 255};
inline constexpr QColor warningRed{253, 0, 0};
inline constexpr QColor red{153, 0, 0};
inline constexpr QColor darkRed{128, 0, 0};
inline constexpr QColor brightRed{255, 0, 0};
inline constexpr QColor plum{153, 51, 102};
inline constexpr QColor orange{204, 102, 0};
inline constexpr QColor amber{255, 185, 0};
inline constexpr QColor blue{0, 0, 128};
inline constexpr QColor lightBlue{0, 143, 197};
inline constexpr QColor darkBlue = blue;
inline constexpr QColor green{0, 255, 0};
inline constexpr QColor midGreen{0, 154, 0};
inline constexpr QColor gray{77, 77, 77};
inline constexpr QColor darkGray{51, 51, 51};
inline constexpr QColor midGray{128, 128, 128};
inline constexpr QColor lightGray{192, 192, 192};
inline constexpr QColor lightestGray{220, 220, 220};
inline constexpr QColor brownButton{153, 102, 51};
inline constexpr QColor blueButton{51, 102, 204};
inline constexpr QColor skyBlueButton{153, 204, 255};
inline constexpr QColor learnButton = orange;
inline constexpr QColor userButton = brownButton;
inline constexpr QColor subMenuButtonColor = brownButton;
inline constexpr QColor functionButtonColor = blueButton;
inline constexpr QColor mutualExclusiveButtonColor = skyBlueButton;
inline constexpr QColor disabledButton{90, 90, 90};
inline constexpr QColor disabledText = lightGray;
inline constexpr QColor dataTableRowLabel = lightGray;
inline constexpr QColor dataTableRowCell = midGray;
inline constexpr QColor selectedTableRow{255, 255, 153};
inline constexpr QColor subTitleYellow{255, 255, 204};
inline constexpr QColor uocTitle = amber;
inline constexpr QColor koStandardAuxOutputColor = lightGray;
inline constexpr QColor koAuxPreviewOutputColor = green;
inline constexpr QColor koMixerAuxProgramOutputColor = amber;
inline constexpr QColor koNonMixerAuxProgramOutputColor = plum;

namespace KeyBoard {
inline constexpr QColor grayButton = darkGray;
inline constexpr QColor functionButtonColor = blueButton;
inline constexpr QColor subMenuButtonColor = brownButton;
} // namespace KeyBoard

namespace Keypad {
inline constexpr QColor close = brownButton;
inline constexpr QColor digit = darkGray;
inline constexpr QColor action = blueButton;
inline constexpr QColor dot = brownButton;
inline constexpr QColor edit = blueButton;
inline constexpr QColor pad = lightestGray;
inline constexpr QColor title = lightGray;
} // namespace Keypad

namespace InputSelectPopUp {
inline constexpr QColor close = brownButton;
inline constexpr QColor digit = skyBlueButton;
inline constexpr QColor action = blueButton;
} // namespace InputSelectPopUp
} // namespace Colors

// The output formats the operator can pick are the model's table (m_sOutputFormatData, model/OutputFormatValidity.h),
// shared with the frame side so that one table holds them.
inline constexpr int kOutputFormatEndMarker = kOutputFormatTableEnd;
inline constexpr int kOutputFormatRows = 23; // 22 formats and the end row

struct tag_sTestPatternData {
    QString name;
    int pattern; // the frame's test-pattern number
};

inline constexpr int kTestPatternRows = 13;
extern const tag_sTestPatternData m_sTestPatternData[kTestPatternRows];

// Builds and registers one definition of "OnOff" (member 0 "Off", 1 "On", white on function-button blue). Each unit
// that keeps it builds its own when the program loads, all alike; the registry answers the name with the one
// registered last. Never destroyed, so the name stays registered through the whole shutdown.
Enum* buildOnOffEnum();

// Builds and registers an enumeration whose members show their own names, in function-button blue with white text.
// Never destroyed: pages find it by name for the whole run.
Enum* buildNamedButtonEnum(const char* name, std::initializer_list<const char*> members);
