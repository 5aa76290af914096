#pragma once

#include <QMetaType>

// The kind of message a message window shows; it picks the tag text, the answer buttons, the busy bar and the
// legend.
enum MessageSeverity : int {
    eSeverityNote = 0,
    eSeverityNoteBusy = 1,
    eSeverityNoteSignalLegend = 2,
    eSeverityNoteMappingLegend = 3,
    eSeverityNoteAuxLegend = 4,
    eSeverityNotePlain = 5,
    eSeverityNoteNoClose = 6,
    eSeverityNoteBusyNoClose = 7,
    eSeverityNoteRestart = 8,
    eSeverityNoteApplyGetColor = 9,
    eSeverityCaution = 10,
    eSeverityCautionYesNo = 11,
    eSeverityCautionChoiceClose = 12,
    eSeverityError = 13,
    eSeverityErrorViewInfo = 14,
    eSeverityErrorViewInfoLegend = 15,
    eSeverityErrorClearOptions = 16,
    eSeverityErrorYesNo = 17,
    eSeverityNoteAction = 18,
    eSeverityNotePanelLegend = 19,
};

inline constexpr int kMessageSeverityCount = 20;

// Whether a number names one of the severities above.
constexpr bool isMessageSeverity(int value) {
    return value >= 0 && value < kMessageSeverityCount;
}

// The tag text of each severity.
extern const char* const severityName[kMessageSeverityCount];

// The answer a message window reports.
enum tag_eMessageWindowButton {
    eMsgButtonClose = 0,
    eMsgButtonViewErrorInfo = 1,
    eMsgButtonClearAndIgnore = 2,
    eMsgButtonClearErrorMsg = 3,
    eMsgButtonNo = 4,
    eMsgButtonYes = 5,
    eMsgButtonAction = 6,
    eMsgButtonMiddleChoice = 7,
    eMsgButtonLeftChoice = 8,
};
using eMessageWindowButton = tag_eMessageWindowButton;

Q_DECLARE_METATYPE(MessageSeverity)
Q_DECLARE_METATYPE(eMessageWindowButton)
