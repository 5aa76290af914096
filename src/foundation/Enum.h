#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

// A named list of choices shown by the GUI: each member has a name, a button text, an abbreviation, two colours
// and an enabled state. Enumerations register themselves by name so that a value can name its type by text.
class Enum {
public:
    explicit Enum(const char* name);
    ~Enum();
    Enum(const Enum&) = delete;
    Enum& operator=(const Enum&) = delete;

    // Ordered by name; holds pointers only, the enumerations live where they were built.
    static QMap<QString, Enum*>& all();

    const QString& name() const { return m_name; }
    const QStringList& memberNames() const { return m_members; }

    void addMember(const char* name, const char* text, const char* abbreviation, QColor back, QColor textColour);
    void addMember(const char* name, const char* text, QColor back, QColor textColour);
    void addMember(const char* name, QColor back, QColor textColour);
    void addMemberAt(int index, const char* name, const char* text, const char* abbreviation, QColor back,
                     QColor textColour);
    void removeMember(const char* name);
    void removeAllMembers();

    int getMemberCount(bool enabledOnly = false) const;
    int getEnabledMemberCount() const;
    int getMemberIndexes(QSet<int>& indexes, bool enabledOnly = false) const;

    QString multiline(int i) const;
    QString abbreviation(int i) const;
    QColor backColor(int i) const;
    QColor textColor(int i) const;
    void replaceBackColor(int i, QColor colour);
    void replaceTextAndAbbreviation(int i, const char* text, const char* abbreviation);
    // The same for typed text, kept character for character.
    void replaceTextAndAbbreviation(int i, const QString& text, const QString& abbreviation);

    bool isMemberEnabled(const char* name) const;
    void setMemberEnabled(const char* name, bool enabled);
    void enableAllMembers();

private:
    // Text or abbreviation of member i, falling back to its name where the list is short.
    QString textOrName(const QStringList& list, int i) const;

    QStringList m_members;
    QString m_name;
    QStringList m_abbreviations;
    QStringList m_texts;
    QList<QColor> m_backColors;
    QList<QColor> m_textColors;
    QSet<QString> m_disabled;
};

// A member of an enumeration as two strings (index, enumeration name), so that it travels inside a QVariant as a
// plain string list.
class EnumValue : public QStringList {
public:
    EnumValue();
    EnumValue(Enum* e, int index);
    EnumValue(const QString& enumName, int index);
    EnumValue(const QString& enumName, const QString& memberName);
    explicit EnumValue(const QStringList& list);

    void setValue(int index);
    void setValue(const QString& memberName);

    int value() const;
    Enum* type() const;
    static Enum* getType(const QStringList& list);

    QString toString() const;
    QString getMultiline() const;

    static bool isValid(const QStringList& list);
    static bool isValid(const QVariant& variant);

private:
    // The constructors keep the index they are given even outside the members, which makes a value that is not
    // valid; setValue refuses such an index instead.
    void initValue(int index);
};
