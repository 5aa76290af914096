/*
 * Keeps the bounded list of active errors, sorted most important first, and the table of
 * descriptions behind it. Start-up builds the name lookup and then reads the XML table, whose
 * entries are found by those names. After that, postError looks up a description, drops repeats,
 * inserts the new entry in its sorted place and announces the count; the removeError overloads
 * take entries out again under the same lock. Entries point into the description table, so the
 * list has to go before the table does.
 */
#include "gui/shell/messages/ErrorManager.h"

#include "foundation/LogManager.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/shell/messages/ErrorPopupWindow.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QFile>
#include <QMessageBox>

#include <algorithm>
#include <iterator>

// The table and the help pages are compiled into this library; a static library keeps them only when named.
static void initErrorResources() {
    // Qt does not allow this macro inside a namespace, which is why the helper is a static
    // function outside the unnamed one.
    Q_INIT_RESOURCE(ErrorResources);
}

ErrorManager* ErrorManager::pErrorManagerSingleton = nullptr;
// A QPointer turns null by itself when the window is destroyed elsewhere, so getGlobalErrorPopup
// can tell that it needs a new one.
QPointer<ErrorPopupWindow> ErrorManager::pErrorPopup;
// Owns the descriptions that the active entries point at; null before initErrorManager and after
// deleteErrorManager, which getErrorDescription allows for.
std::unique_ptr<std::map<ErrorEnumType, std::unique_ptr<ErrorDescriptionInfo>>> ErrorManager::pErrorDescriptionMap;
std::unique_ptr<std::map<QString, ErrorEnumType>> ErrorManager::pEnumLookupMap;

namespace {

const QString kErrorTablePath = QStringLiteral(":/Xml/Resources/ErrorDescriptions.xml");
const QString kErrorTableTitle = QStringLiteral("Error Descriptions");

struct ErrorName {
    const char* name;
    ErrorEnumType number;
};

// Ties the names used in the XML table to the error numbers. An error added to the enum needs a
// row here too, or parseFolderElement skips its table entry and it can never be posted.
constexpr ErrorName kErrorNames[] = {
    {"UnknownError", UnknownError},
    {"DisplayFailure", DisplayFailure},
    {"BusBoardFailure", BusBoardFailure},
    {"TransBoardFailure", TransBoardFailure},
    {"CustBoardFailure", CustBoardFailure},
    {"DisplaySwMismatch", DisplaySwMismatch},
    {"BusBoardSwMismatch", BusBoardSwMismatch},
    {"TransBoardSwMismatch", TransBoardSwMismatch},
    {"CustBoardSwMismatch", CustBoardSwMismatch},
    {"FrameConnectionLost", FrameConnectionLost},
    {"FrameFanFail", FrameFanFail},
    {"FrameSwMismatch", FrameSwMismatch},
    {"VidRefLOS", VidRefLOS},
    {"VidRefNotLocked", VidRefNotLocked},
    {"SysCardErr", SysCardErr},
    {"SysCardFpgaLoadErr", SysCardFpgaLoadErr},
    {"SysCardSwMismatch", SysCardSwMismatch},
    {"SysCardInitializing", SysCardInitializing},
    {"SysCardCFFail", SysCardCFFail},
    {"SysCardDDRFail", SysCardDDRFail},
    {"SysCardBkgdTaskWarning", SysCardBkgdTaskWarning},
    {"MECardLost", MECardLost},
    {"MECardErr", MECardErr},
    {"MECardFpgaLoadError", MECardFpgaLoadError},
    {"MECardSwMismatch", MECardSwMismatch},
    {"MECardInitializing", MECardInitializing},
    {"MECardRearLost", MECardRearLost},
    {"MECardRearMismatch", MECardRearMismatch},
    {"MEExtDskCutInputLOS", MEExtDskCutInputLOS},
    {"MEExtDskCutInputInvalid", MEExtDskCutInputInvalid},
    {"MEExtDskFillInputLOS", MEExtDskFillInputLOS},
    {"MEExtDskFillInputInvalid", MEExtDskFillInputInvalid},
    {"InputCardLost", InputCardLost},
    {"OutputCardLost", OutputCardLost},
    {"MultiViewerCardLost", MultiViewerCardLost},
    {"LTCInputInvalid", LTCInputInvalid},
    {"DVECardLost", DVECardLost},
    {"FrameCardErr", FrameCardErr},
    {"FrameCardFpgaLoadError", FrameCardFpgaLoadError},
    {"FrameCardSwMismatch", FrameCardSwMismatch},
    {"FrameCardInitializing", FrameCardInitializing},
    {"FrameCardRearLost", FrameCardRearLost},
    {"FrameCardRearMismatch", FrameCardRearMismatch},
    {"FrameCardWrongSlot", FrameCardWrongSlot},
    {"InputLOS", InputLOS},
    {"InputInvalid", InputInvalid},
};

void tellOperatorAboutTable(const QString& text) {
    // The box is modal, so loading stops here until the operator closes it.
    QMessageBox::information(DUZUtilities::GetTouchScreenWindowObj(), kErrorTableTitle, text, QMessageBox::Ok);
}

} // namespace

ErrorManager::ErrorManager() = default;

ErrorManager::~ErrorManager() {
    // Waits for a post or removal that still holds the lock to finish before the members are
    // destroyed.
    m_lock.getMutex();
    m_lock.releaseMutex();
    // Deleting is harmless when no popup was ever made or it is already gone, as the pointer is
    // then null.
    delete pErrorPopup.data();
    pErrorPopup = nullptr;
}

void ErrorManager::initErrorManager() {
    pErrorManagerSingleton = new ErrorManager();
    // Both maps have to exist before initInstance, because parseFolderElement uses them without a
    // null check.
    pErrorDescriptionMap = std::make_unique<std::map<ErrorEnumType, std::unique_ptr<ErrorDescriptionInfo>>>();
    CreateEnumLookupMap();
    initInstance();
}

void ErrorManager::deleteErrorManager() {
    // The manager goes first, as its entries hold plain pointers to the descriptions freed below.
    delete pErrorManagerSingleton;
    pErrorManagerSingleton = nullptr;
    pErrorDescriptionMap.reset();
}

void ErrorManager::CreateEnumLookupMap() {
    pEnumLookupMap = std::make_unique<std::map<QString, ErrorEnumType>>();
    for (const ErrorName& entry : kErrorNames)
        pEnumLookupMap->emplace(QString::fromLatin1(entry.name), entry.number);
}

void ErrorManager::initInstance() {
    inhaleErrorDescriptions();
}

void ErrorManager::inhaleErrorDescriptions() {
    // Registration comes first, since the table's path exists only once the resources are known to
    // Qt.
    initErrorResources();
    // If the table can't be opened, the description map stays empty and postError answers -1 for
    // every error.
    QFile table(kErrorTablePath);
    if (table.open(QIODevice::ReadOnly | QIODevice::Text))
        read(&table);
}

bool ErrorManager::read(QIODevice* device) {
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    // The true switches on namespace processing; without it localName() is empty and the root
    // check below would refuse every file.
    if (!document.setContent(device, true, &message, &line, &column)) {
        tellOperatorAboutTable(
            QStringLiteral("Parse error at line %1, column %2:\n%3").arg(line).arg(column).arg(message));
        return false;
    }
    const QDomElement root = document.documentElement();
    if (root.localName() != QLatin1String("ZRVErrTable")) {
        tellOperatorAboutTable(QStringLiteral("The file is not an Error Description file."));
        return false;
    }
    for (QDomElement entry = root.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        if (entry.localName() == QLatin1String("ErrEntry"))
            parseFolderElement(entry);
    }
    return true;
}

void ErrorManager::parseFolderElement(const QDomElement& element) {
    const QDomNamedNodeMap attributes = element.attributes();
    QString name;
    int priority = 0;
    int parameterCount = 0;
    QString buttonText;
    QString shortDesc;
    QString troubleShootFile;
    // Defaults for absent attributes: an entry that doesn't mention the two flags can be both
    // cleared and ignored, and one without NumParams has none of its "^^1" to "^^3" filled in.
    bool canBeCleared = true;
    bool canBeIgnored = true;
    getNamedElement(attributes, QStringLiteral("ErrEnum"), name);
    const bool hasPriority = getNamedElement(attributes, QStringLiteral("ErrPriority"), priority);
    getNamedElement(attributes, QStringLiteral("NumParams"), parameterCount);
    const bool hasButtonText = getNamedElement(attributes, QStringLiteral("ButtonText"), buttonText);
    const bool hasShortDesc = getNamedElement(attributes, QStringLiteral("ShortDesc"), shortDesc);
    getNamedElement(attributes, QStringLiteral("TroubleShootFile"), troubleShootFile);
    getNamedElement(attributes, QStringLiteral("CanBeCleared"), canBeCleared);
    getNamedElement(attributes, QStringLiteral("CanBeIgnored"), canBeIgnored);

    // An entry without ErrEnum looks up an empty name, which matches no row, so it is skipped like
    // one with an unknown name. Priority and both texts are required as well, though the texts may
    // be empty.
    const auto known = pEnumLookupMap->find(name);
    if (known == pEnumLookupMap->end() || !hasPriority || !hasButtonText || !hasShortDesc)
        return;
    // A second entry for the same error leaves the first in place.
    pErrorDescriptionMap->try_emplace(
        known->second, std::make_unique<ErrorDescriptionInfo>(known->second, priority, parameterCount, buttonText,
                                                              shortDesc, troubleShootFile, canBeCleared, canBeIgnored));
}

// Leaves value untouched when the attribute is absent, which is what lets the caller's defaults
// stand.
bool ErrorManager::getNamedElement(const QDomNamedNodeMap& attributes, const QString& name, QString& value) {
    const QDomNode node = attributes.namedItem(name);
    if (node.isNull())
        return false;
    value = node.nodeValue();
    return true;
}

bool ErrorManager::getNamedElement(const QDomNamedNodeMap& attributes, const QString& name, bool& value) {
    QString text;
    if (!getNamedElement(attributes, name, text))
        return false;
    // Only the exact text "true" counts; "True" or "1" gives false.
    value = text == QLatin1String("true");
    return true;
}

bool ErrorManager::getNamedElement(const QDomNamedNodeMap& attributes, const QString& name, int& value) {
    QString text;
    if (!getNamedElement(attributes, name, text))
        return false;
    bool ok = false;
    // Text that is no number sets value to 0 and returns false. For ErrPriority that drops the
    // entry; for NumParams the result is ignored and the 0 stays.
    value = text.toInt(&ok);
    return ok;
}

const ErrorDescriptionInfo* ErrorManager::getErrorDescription(ErrorEnumType error) {
    if (!pErrorDescriptionMap)
        return nullptr;
    const auto found = pErrorDescriptionMap->find(error);
    return found != pErrorDescriptionMap->end() ? found->second.get() : nullptr;
}

// Returns the new entry's sequence number, or -1 when the error has no description, is already
// listed, or finds the list full of entries at least as important.
int ErrorManager::postError(ErrorEnumType error, const QString& p1, const QString& p2, const QString& p3) {
    GenericMutexLocker guard(m_lock);
    const ErrorDescriptionInfo* description = getErrorDescription(error);
    if (description == nullptr)
        return -1;
    ErrorInstance candidate(description, p1, p2, p3, QDateTime::currentDateTime());
    if (std::any_of(m_entries.begin(), m_entries.end(), ErrorInstanceHasIdenticalOutput{candidate}))
        return -1;
    // Set before any comparison, because operator< settles equal priorities by this number. The
    // counter itself moves on only once the entry is accepted, so a refused error uses up no
    // number.
    candidate.setSequenceNumber(m_iNextSequenceNumber);
    // A full list makes room only for an error that matters more than its least important entry; the entry that
    // goes is that one, never a more important error.
    if (getErrorCount() >= iMaxEntryCount) {
        // With a full list ending in priority 5, a new error of priority 5 is refused, since its
        // number is the higher one, while one of priority 4 pushes that last entry out.
        if (!(candidate < m_entries.back()))
            return -1;
        while (getErrorCount() >= iMaxEntryCount)
            removeLeastImportantEntry();
    }
    ++m_iNextSequenceNumber;
    // After every entry that comes before it, so it follows the entries of equal priority.
    const auto place = std::lower_bound(m_entries.begin(), m_entries.end(), candidate);
    m_entries.insert(place, candidate);
    announceCount();
    if (LogManager* log = LogManager::instance())
        log->postEntry(LOG_ERROR, candidate.getShortDesc());
    return candidate.sequenceNumber();
}

// The numbers become decimal texts, so a post with 3, 0, 0 is matched only by a removal with "3",
// "0", "0". A zero is not an empty parameter: the same error posted without parameters is a
// separate entry.
int ErrorManager::postError(ErrorEnumType error, int p1, int p2, int p3) {
    return postError(error, QString::number(p1), QString::number(p2), QString::number(p3));
}

int ErrorManager::postError(ErrorEnumType error) {
    return postError(error, QString(), QString(), QString());
}

void ErrorManager::removeError(ErrorEnumType error, const QString& p1, const QString& p2, const QString& p3) {
    GenericMutexLocker guard(m_lock);
    const ErrorDescriptionInfo* description = getErrorDescription(error);
    if (description == nullptr)
        return;
    // No time stamp is needed, as the comparison looks only at the error number and the
    // parameters.
    const ErrorInstance wanted(description, p1, p2, p3, QDateTime());
    if (std::erase_if(m_entries, ErrorInstanceHasIdenticalOutput{wanted}) > 0)
        announceCount();
}

void ErrorManager::removeError(ErrorEnumType error, int p1, int p2, int p3) {
    removeError(error, QString::number(p1), QString::number(p2), QString::number(p3));
}

void ErrorManager::removeError(int sequenceNumber) {
    GenericMutexLocker guard(m_lock);
    // The count is announced only when something was removed, so an unknown number stays silent.
    if (std::erase_if(m_entries, ErrorInstanceHasIdenticalSequenceNumber{sequenceNumber}) > 0)
        announceCount();
}

// The list is sorted, so its last entry is the least important. No count is announced here;
// postError does that once, after the new entry is in.
void ErrorManager::removeLeastImportantEntry() {
    if (!m_entries.empty())
        m_entries.pop_back();
}

// Called with m_lock held, so a directly connected slot runs inside the lock.
void ErrorManager::announceCount() {
    emit errorCountChanged(getErrorCount());
}

// Index 0 is the most important error, and an index past the end gives null. The pointer leads
// into the list itself, so don't keep it across a post or removal.
ErrorInstance* ErrorManager::getErrorInstance(unsigned long index) {
    return index < m_entries.size() ? &m_entries[index] : nullptr;
}

void ErrorManager::showPopupDialog(bool bShow) {
    // Passing false does not hide an open popup, and with an empty list no window is even created.
    if (bShow && !m_entries.empty())
        getGlobalErrorPopup()->display();
}

ErrorPopupWindow* ErrorManager::getGlobalErrorPopup() {
    if (pErrorPopup.isNull())
        CreateErrorPopup();
    return pErrorPopup.data();
}

void ErrorManager::CreateErrorPopup() {
    pErrorPopup = new ErrorPopupWindow(DUZUtilities::GetTouchScreenWindowObj());
}
