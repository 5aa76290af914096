#pragma once

#include "foundation/GenericMUTEX.h"
#include "gui/shell/messages/ErrorDescriptionInfo.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class ErrorPopupWindow;
class QDomElement;
class QDomNamedNodeMap;
class QIODevice;

// The errors active in the system, most important first, at most iMaxEntryCount of them, each error with the
// same parameters at most once; and the table that describes every error, read once from the program's
// resources. Every change of the number of active errors is announced by errorCountChanged.
class ErrorManager : public QObject {
    Q_OBJECT

public:
    static constexpr int iMaxEntryCount = 50;

    static void initErrorManager();
    static void deleteErrorManager();
    static ErrorPopupWindow* getGlobalErrorPopup();

    // Null before initErrorManager and after deleteErrorManager; every user then does nothing.
    static ErrorManager* pErrorManagerSingleton;
    static QPointer<ErrorPopupWindow> pErrorPopup;
    static std::unique_ptr<std::map<ErrorEnumType, std::unique_ptr<ErrorDescriptionInfo>>> pErrorDescriptionMap;
    static std::unique_ptr<std::map<QString, ErrorEnumType>> pEnumLookupMap;

    ~ErrorManager() override;

    // The new entry's sequence number, or -1 when nothing was added (no such error, already active with the same
    // parameters, or a full list of errors that all matter more).
    int postError(ErrorEnumType error, const QString& p1, const QString& p2, const QString& p3);
    int postError(ErrorEnumType error, int p1, int p2, int p3);
    int postError(ErrorEnumType error);
    void removeError(ErrorEnumType error, const QString& p1, const QString& p2, const QString& p3);
    void removeError(ErrorEnumType error, int p1, int p2, int p3);
    void removeError(int sequenceNumber);

    // The entry at that place in list order (0 the most important), or null past the end. Valid until the list
    // next changes.
    ErrorInstance* getErrorInstance(unsigned long index);
    int getErrorCount() const { return static_cast<int>(m_entries.size()); }

    // The table's entry for an error, or null.
    static const ErrorDescriptionInfo* getErrorDescription(ErrorEnumType error);
    // Reads a table document into the description map; false, after telling the operator, when it is not one.
    static bool read(QIODevice* device);

signals:
    void errorCountChanged(int iCount);

public slots:
    void showPopupDialog(bool bShow);

private:
    ErrorManager();
    static void CreateEnumLookupMap();
    static void CreateErrorPopup();
    static void initInstance();
    static void inhaleErrorDescriptions();
    static void parseFolderElement(const QDomElement& element);
    static bool getNamedElement(const QDomNamedNodeMap& attributes, const QString& name, QString& value);
    static bool getNamedElement(const QDomNamedNodeMap& attributes, const QString& name, bool& value);
    static bool getNamedElement(const QDomNamedNodeMap& attributes, const QString& name, int& value);
    // Takes out the least important entry; announced with the post that made the room.
    void removeLeastImportantEntry();
    void announceCount();

    GenericMUTEX m_lock{"ErrorManager mutex"};
    int m_iNextSequenceNumber = 0;
    std::vector<ErrorInstance> m_entries;
};
