/*
 * Turns one row of the error table into the texts an operator reads, and gives active errors their
 * identity and order. An ErrorInstance holds the parameters and passes them to its
 * ErrorDescriptionInfo, which fills the stored texts through replaceParms. The help page comes
 * from the Qt resources, so those must be registered before it is asked for. An instance keeps
 * only a plain pointer to its description, which must therefore outlive it.
 */
#include "gui/shell/messages/ErrorDescriptionInfo.h"

#include <QFile>
#include <QLocale>

namespace {

const QString kHelpFilesPath = QStringLiteral(":/HelpFiles/Resources/");

} // namespace

ErrorDescriptionInfo::ErrorDescriptionInfo(ErrorEnumType number, int priority, int parameterCount, QString buttonText,
                                           QString shortDesc, QString troubleShootFile, bool canBeCleared,
                                           bool canBeIgnored)
    : m_eErrorNumber(number), m_iPriority(priority), m_iParameterCount(parameterCount),
      m_sButtonText(std::move(buttonText)), m_sShortDesc(std::move(shortDesc)),
      m_sTroubleShootFile(std::move(troubleShootFile)), m_bCanBeCleared(canBeCleared), m_bCanBeIgnored(canBeIgnored) {}

QString ErrorDescriptionInfo::replaceParms(QString text, const QString& p1, const QString& p2,
                                           const QString& p3) const {
    const QString* parameters[] = {&p1, &p2, &p3};
    // With a count of 2 and the parameters "4" and "7", "^^1/^^2/^^3" becomes "4/7/^^3".
    for (int i = 0; i < 3 && i < m_iParameterCount; ++i)
        text.replace(QStringLiteral("^^%1").arg(i + 1), *parameters[i]);
    text.replace(QStringLiteral("^^n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("^^t"), QStringLiteral("\t"));
    return text;
}

QString ErrorDescriptionInfo::getShortDesc(const QString& p1, const QString& p2, const QString& p3) const {
    return replaceParms(m_sShortDesc, p1, p2, p3);
}

QString ErrorDescriptionInfo::getButtonText(const QString& p1, const QString& p2, const QString& p3) const {
    return replaceParms(m_sButtonText, p1, p2, p3);
}

QString ErrorDescriptionInfo::getTroubleShootingText(const QString& p1, const QString& p2, const QString& p3) const {
    const QString path = kHelpFilesPath + m_sTroubleShootFile;
    // The page is read anew on each call, and its own placeholders are filled like those of the
    // short texts.
    QFile page(path);
    if (!page.exists() || !page.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("File Not Found: ") + path;
    return replaceParms(QString::fromUtf8(page.readAll()), p1, p2, p3);
}

ErrorInstance::ErrorInstance(const ErrorDescriptionInfo* description, QString p1, QString p2, QString p3,
                             QDateTime stamp)
    : m_pDescription(description), m_sP1(std::move(p1)), m_sP2(std::move(p2)), m_sP3(std::move(p3)),
      m_timeStamp(std::move(stamp)) {}

QString ErrorInstance::parameter(int index) const {
    switch (index) {
    case 1:
        return m_sP1;
    case 2:
        return m_sP2;
    case 3:
        return m_sP3;
    // Parameters count from 1, so index 0 gives a null string, as does anything above 3.
    default:
        return QString();
    }
}

QString ErrorInstance::getTimeStamp() const {
    return QLocale::system().toString(m_timeStamp, QLocale::ShortFormat);
}

// Time stamp and sequence number are left out, so a repeat posted later still counts as the same
// error, and a removal can search with an instance that has neither.
bool ErrorInstance::isSameError(const ErrorInstance& other) const {
    // QString equality already takes a null text for an empty one.
    return m_pDescription->errorNumber() == other.m_pDescription->errorNumber() && m_sP1 == other.m_sP1 &&
           m_sP2 == other.m_sP2 && m_sP3 == other.m_sP3;
}

bool ErrorInstance::operator<(const ErrorInstance& other) const {
    if (m_pDescription->priority() != other.m_pDescription->priority())
        return m_pDescription->priority() < other.m_pDescription->priority();
    // The tie-break keeps equal priorities in order of acceptance: priority 1 with number 9 comes
    // before priority 2 with number 3, which comes before priority 2 with number 5.
    return m_iSequenceNumber < other.m_iSequenceNumber;
}
