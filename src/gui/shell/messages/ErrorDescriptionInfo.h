#pragma once

#include <QDateTime>
#include <QString>

// The number of an entry of the error table, grouped by origin: 0 unclassified, 20s the control panel, 100s the
// frame and its reference, 200s the system card, 300s the M/E card, then input, output, multiviewer and DVE cards,
// 900s any card by slot, 1000s input signals.
enum ErrorEnumType : int {
    UnknownError = 0,
    DisplayFailure = 20,
    BusBoardFailure = 21,
    TransBoardFailure = 22,
    CustBoardFailure = 23,
    DisplaySwMismatch = 24,
    BusBoardSwMismatch = 25,
    TransBoardSwMismatch = 26,
    CustBoardSwMismatch = 27,
    FrameConnectionLost = 100,
    FrameFanFail = 101,
    FrameSwMismatch = 102,
    VidRefLOS = 103,
    VidRefNotLocked = 104,
    SysCardErr = 200,
    SysCardFpgaLoadErr = 201,
    SysCardSwMismatch = 202,
    SysCardInitializing = 203,
    SysCardCFFail = 204,
    SysCardDDRFail = 205,
    SysCardBkgdTaskWarning = 206,
    MECardLost = 300,
    MECardErr = 301,
    MECardFpgaLoadError = 302,
    MECardSwMismatch = 303,
    MECardInitializing = 304,
    MECardRearLost = 305,
    MECardRearMismatch = 306,
    MEExtDskCutInputLOS = 307,
    MEExtDskCutInputInvalid = 308,
    MEExtDskFillInputLOS = 309,
    MEExtDskFillInputInvalid = 310,
    InputCardLost = 400,
    OutputCardLost = 500,
    MultiViewerCardLost = 600,
    LTCInputInvalid = 601,
    DVECardLost = 700,
    FrameCardErr = 900,
    FrameCardFpgaLoadError = 901,
    FrameCardSwMismatch = 902,
    FrameCardInitializing = 903,
    FrameCardRearLost = 904,
    FrameCardRearMismatch = 905,
    FrameCardWrongSlot = 906,
    InputLOS = 1000,
    InputInvalid = 1001,
};

// One entry of the error table. Texts are stored with "^^1" to "^^3" for the parameters, "^^n" for a line break
// and "^^t" for a tab.
class ErrorDescriptionInfo {
public:
    ErrorDescriptionInfo(ErrorEnumType number, int priority, int parameterCount, QString buttonText, QString shortDesc,
                         QString troubleShootFile, bool canBeCleared, bool canBeIgnored);

    ErrorEnumType errorNumber() const { return m_eErrorNumber; }
    // Smaller is more important.
    int priority() const { return m_iPriority; }
    int parameterCount() const { return m_iParameterCount; }
    bool canBeCleared() const { return m_bCanBeCleared; }
    bool canBeIgnored() const { return m_bCanBeIgnored; }
    QString troubleShootFile() const { return m_sTroubleShootFile; }

    QString getErrorNumber() const { return QString::number(m_eErrorNumber); }
    QString getPriority() const { return QString::number(m_iPriority); }
    QString getShortDesc(const QString& p1, const QString& p2, const QString& p3) const;
    QString getButtonText(const QString& p1, const QString& p2, const QString& p3) const;
    // The troubleshooting page with the parameters filled in, or "File Not Found: " and its resource path.
    QString getTroubleShootingText(const QString& p1, const QString& p2, const QString& p3) const;
    // Placeholders beyond the entry's parameter count are left as they are.
    QString replaceParms(QString text, const QString& p1, const QString& p2, const QString& p3) const;

    bool operator==(const ErrorDescriptionInfo& other) const { return m_eErrorNumber == other.m_eErrorNumber; }
    bool operator>(const ErrorDescriptionInfo& other) const { return m_eErrorNumber > other.m_eErrorNumber; }

private:
    ErrorEnumType m_eErrorNumber;
    int m_iPriority;
    int m_iParameterCount;
    QString m_sButtonText;
    QString m_sShortDesc;
    QString m_sTroubleShootFile;
    bool m_bCanBeCleared;
    bool m_bCanBeIgnored;
};

// One active error: its table entry, when it was accepted, and its parameters.
class ErrorInstance {
public:
    ErrorInstance(const ErrorDescriptionInfo* description, QString p1, QString p2, QString p3, QDateTime stamp);

    const ErrorDescriptionInfo* description() const { return m_pDescription; }
    int sequenceNumber() const { return m_iSequenceNumber; }
    void setSequenceNumber(int number) { m_iSequenceNumber = number; }
    QString parameter(int index) const;

    QString getErrorNumber() const { return m_pDescription->getErrorNumber(); }
    QString getPriority() const { return m_pDescription->getPriority(); }
    QString getShortDesc() const { return m_pDescription->getShortDesc(m_sP1, m_sP2, m_sP3); }
    QString getButtonText() const { return m_pDescription->getButtonText(m_sP1, m_sP2, m_sP3); }
    QString getTroubleShootingText() const { return m_pDescription->getTroubleShootingText(m_sP1, m_sP2, m_sP3); }
    // In the system locale's short date-and-time format.
    QString getTimeStamp() const;
    // The same error number with equal parameter texts (a null text equals an empty one).
    bool isSameError(const ErrorInstance& other) const;

    // List order: more important first, then earlier accepted first.
    bool operator<(const ErrorInstance& other) const;

private:
    const ErrorDescriptionInfo* m_pDescription;
    int m_iSequenceNumber = 0;
    QString m_sP1;
    QString m_sP2;
    QString m_sP3;
    QDateTime m_timeStamp;
};

// Selects the entries that are the same error as a given one.
struct ErrorInstanceHasIdenticalOutput {
    const ErrorInstance& wanted;
    bool operator()(const ErrorInstance& e) const { return e.isSameError(wanted); }
};

// Selects the entries with a given sequence number.
struct ErrorInstanceHasIdenticalSequenceNumber {
    int wanted;
    bool operator()(const ErrorInstance& e) const { return e.sequenceNumber() == wanted; }
};
