/*
 * Keeps enumerations whose members carry texts, abbreviations and colours, and small values that
 * refer to them by name. Each Enum enters itself in one shared map, and an EnumValue looks its
 * type up there whenever it needs it, so the enumeration has to exist before a value of it is
 * built. A member's position ties the parallel lists together. Texts and colours may stop short of
 * the member list, and the readers then fall back to the name or to black. The disabled state is
 * kept by name, so it does not shift when positions do.
 */
#include "foundation/Enum.h"

#include <QDebug>
#include <algorithm>

// QMap::insert replaces an entry of the same key, so a second enumeration of the same name takes
// the first one's place in the map.
Enum::Enum(const char* name) : m_name(QString::fromUtf8(name)) {
    all().insert(m_name, this);
}

Enum::~Enum() {
    // The collection must not keep a pointer to a destroyed enumeration; a later one of the same name stays.
    auto& collection = all();
    auto it = collection.find(m_name);
    if (it != collection.end() && it.value() == this)
        collection.erase(it);
}

QMap<QString, Enum*>& Enum::all() {
    // Never destroyed, so enumerations built as static objects may unregister at any point of the shutdown.
    static auto* collection = new QMap<QString, Enum*>;
    return *collection;
}

// The position in the lists is the member's index, so the five appends belong together. Names are
// not tested for duplicates here; a lookup by name finds the first match.
void Enum::addMember(const char* name, const char* text, const char* abbreviation, QColor back, QColor textColour) {
    m_members.append(QString::fromUtf8(name));
    m_texts.append(QString::fromUtf8(text));
    m_abbreviations.append(QString::fromUtf8(abbreviation));
    m_backColors.append(back);
    m_textColors.append(textColour);
}

// The name doubles as the abbreviation.
void Enum::addMember(const char* name, const char* text, QColor back, QColor textColour) {
    addMember(name, text, name, back, textColour);
}

// Adds no text or abbreviation, which leaves those lists shorter than m_members; textOrName covers
// the gap with the name.
void Enum::addMember(const char* name, QColor back, QColor textColour) {
    m_members.append(QString::fromUtf8(name));
    m_backColors.append(back);
    m_textColors.append(textColour);
}

// An index equal to the member count appends. An index beyond it, a negative one or a name already
// present changes nothing. Members from index on move up by one, so an index held elsewhere, such
// as in an EnumValue, then means the member before. With names A, B, C and no texts, inserting X
// at 2 first fills the texts to A, B and then adds X's own; C moves to 3 and still falls back to
// its name.
void Enum::addMemberAt(int index, const char* name, const char* text, const char* abbreviation, QColor back,
                       QColor textColour) {
    const QString member = QString::fromUtf8(name);
    if (index < 0 || index > m_members.size() || m_members.contains(member))
        return;
    // An enumeration built without texts has short text lists; fill them with the names they fall back to anyway,
    // so that the inserted text lands beside its member.
    while (m_texts.size() < index)
        m_texts.append(m_members.at(m_texts.size()));
    while (m_abbreviations.size() < index)
        m_abbreviations.append(m_members.at(m_abbreviations.size()));
    while (m_backColors.size() < index)
        m_backColors.append(QColor(Qt::black));
    while (m_textColors.size() < index)
        m_textColors.append(QColor(Qt::black));

    // QList::insert takes positions up to the list's size only, which the filling above has
    // ensured for the four shorter lists.
    m_members.insert(index, member);
    m_texts.insert(index, QString::fromUtf8(text));
    m_abbreviations.insert(index, QString::fromUtf8(abbreviation));
    m_backColors.insert(index, back);
    m_textColors.insert(index, textColour);
}

// Later members move down by one. Each side list is tested by itself, because it may end before
// this member.
void Enum::removeMember(const char* name) {
    const qsizetype index = m_members.indexOf(QString::fromUtf8(name));
    if (index < 0)
        return;
    m_members.removeAt(index);
    if (index < m_texts.size())
        m_texts.removeAt(index);
    if (index < m_abbreviations.size())
        m_abbreviations.removeAt(index);
    if (index < m_backColors.size())
        m_backColors.removeAt(index);
    if (index < m_textColors.size())
        m_textColors.removeAt(index);
}

void Enum::removeAllMembers() {
    m_members.clear();
    m_texts.clear();
    m_abbreviations.clear();
    m_backColors.clear();
    m_textColors.clear();
}

int Enum::getMemberCount(bool enabledOnly) const {
    return enabledOnly ? getEnabledMemberCount() : static_cast<int>(m_members.size());
}

// Counts by subtraction: 5 members with 2 names disabled give 3. The set of disabled names is not
// tied to the member list, so the difference is held at 0 or above.
int Enum::getEnabledMemberCount() const {
    return static_cast<int>(std::max<qsizetype>(0, m_members.size() - m_disabled.size()));
}

// The result is the count of all members, whatever the filter: 4 members with one disabled give a
// set of 3 indexes and a return of 4.
int Enum::getMemberIndexes(QSet<int>& indexes, bool enabledOnly) const {
    indexes.clear();
    for (int i = 0; i < m_members.size(); ++i) {
        if (!enabledOnly || !m_disabled.contains(m_members.at(i)))
            indexes.insert(i);
    }
    return static_cast<int>(m_members.size());
}

// A null string means that there is no such member; an index inside the members yields at least
// the name.
QString Enum::textOrName(const QStringList& list, int i) const {
    if (i < 0)
        return QString();
    if (i < list.size())
        return list.at(i);
    return i < m_members.size() ? m_members.at(i) : QString();
}

QString Enum::multiline(int i) const {
    return textOrName(m_texts, i);
}

QString Enum::abbreviation(int i) const {
    return textOrName(m_abbreviations, i);
}

QColor Enum::backColor(int i) const {
    return i >= 0 && i < m_backColors.size() ? m_backColors.at(i) : QColor(Qt::black);
}

QColor Enum::textColor(int i) const {
    return i >= 0 && i < m_textColors.size() ? m_textColors.at(i) : QColor(Qt::black);
}

// Colours that were never given are not filled in, so an index past the list is ignored.
void Enum::replaceBackColor(int i, QColor colour) {
    if (i >= 0 && i < m_backColors.size())
        m_backColors[i] = colour;
}

void Enum::replaceTextAndAbbreviation(int i, const char* text, const char* abbreviation) {
    replaceTextAndAbbreviation(i, QString::fromUtf8(text), QString::fromUtf8(abbreviation));
}

// Only entries that exist are replaced. A member shown by its name because the list is short keeps
// showing it.
void Enum::replaceTextAndAbbreviation(int i, const QString& text, const QString& abbreviation) {
    if (i < 0)
        return;
    if (i < m_texts.size())
        m_texts[i] = text;
    if (i < m_abbreviations.size())
        m_abbreviations[i] = abbreviation;
}

// A name that is no member counts as enabled, since only the disabled names are recorded.
bool Enum::isMemberEnabled(const char* name) const {
    return !m_disabled.contains(QString::fromUtf8(name));
}

void Enum::setMemberEnabled(const char* name, bool enabled) {
    if (enabled)
        m_disabled.remove(QString::fromUtf8(name));
    else
        m_disabled.insert(QString::fromUtf8(name));
}

void Enum::enableAllMembers() {
    m_disabled.clear();
}

// The two elements must exist from the start: the constructors that delegate here assign to [0]
// and [1].
EnumValue::EnumValue() : QStringList{QStringLiteral("0"), QString()} {}

EnumValue::EnumValue(Enum* e, int index) : QStringList{QStringLiteral("0"), e ? e->name() : QString()} {
    initValue(index);
}

// An unregistered name is not stored: the value stays as the default constructor left it.
EnumValue::EnumValue(const QString& enumName, int index) : EnumValue() {
    if (!Enum::all().contains(enumName)) {
        qDebug("EnumValue constructor(1): called with _enum = NULL (%s, %d)", qUtf8Printable(enumName), index);
        return;
    }
    (*this)[1] = enumName;
    initValue(index);
}

EnumValue::EnumValue(const QString& enumName, const QString& memberName) : EnumValue() {
    if (!Enum::all().contains(enumName)) {
        qDebug("EnumValue constructor(2): called with _enum = NULL (%s %s)", qUtf8Printable(enumName),
               qUtf8Printable(memberName));
        return;
    }
    (*this)[1] = enumName;
    const Enum* e = type();
    // indexOf gives -1 for an unknown member name. Once stored, it makes isValid false and
    // toString null.
    initValue(e ? static_cast<int>(e->memberNames().indexOf(memberName)) : -1);
}

// The list is taken over untested; callers can put it through isValid.
EnumValue::EnumValue(const QStringList& list) : QStringList(list) {}

// The test runs on the "0" already held, not on the new index: it passes when the enumeration is
// registered and has a member.
void EnumValue::initValue(int index) {
    if (!isValid(*this)) {
        qDebug("EnumValue::setValue, isValid() false");
        return;
    }
    (*this)[0] = QString::number(index);
}

void EnumValue::setValue(int index) {
    // The new index is tested, not the one held: a value left outside the members still takes a valid one.
    QStringList next(*this);
    // An empty list has no element to assign; isValid then refuses it for its size.
    if (!next.isEmpty())
        next[0] = QString::number(index);
    if (!isValid(next)) {
        qDebug("EnumValue::setValue, isValid() false");
        return;
    }
    (*this)[0] = next.at(0);
}

// An unknown name becomes -1, which setValue refuses, so the old value stays.
void EnumValue::setValue(const QString& memberName) {
    const Enum* e = type();
    setValue(e ? static_cast<int>(e->memberNames().indexOf(memberName)) : -1);
}

// Text that is no number also gives 0; only isValid tells the two apart.
int EnumValue::value() const {
    return isEmpty() ? 0 : first().toInt();
}

Enum* EnumValue::type() const {
    return getType(*this);
}

// Looking up by name at each call means that a value left over from a destroyed enumeration gets
// null, not a stale pointer.
Enum* EnumValue::getType(const QStringList& list) {
    return list.size() < 2 ? nullptr : Enum::all().value(list.at(1), nullptr);
}

QString EnumValue::toString() const {
    const Enum* e = type();
    const int index = value();
    if (!e || index < 0 || index >= e->memberNames().size())
        return QString();
    return e->memberNames().at(index);
}

QString EnumValue::getMultiline() const {
    const Enum* e = type();
    return e ? e->multiline(value()) : QString();
}

// The size comes first because the later tests read both elements. A disabled member is still
// valid, as the range covers all members.
bool EnumValue::isValid(const QStringList& list) {
    if (list.size() != 2) {
        qDebug("EnumValue::count() = %lld", static_cast<long long>(list.size()));
        return false;
    }
    bool ok = false;
    const int index = list.at(0).toInt(&ok);
    if (!ok) {
        qDebug("EnumValue:: cant convert value(0) to int index: \"%s\"", qUtf8Printable(list.at(0)));
        return false;
    }
    const Enum* e = getType(list);
    if (!e) {
        qDebug("EnumValue:: Type does not exist: \"%s\"", qUtf8Printable(list.at(1)));
        return false;
    }
    if (index < 0 || index >= e->getMemberCount()) {
        qDebug("EnumValue:: value is out of range: \"%s\"", qUtf8Printable(list.at(0)));
        return false;
    }
    return true;
}

// The type must match exactly: a plain string could be converted to a one-element list, but is
// refused here.
bool EnumValue::isValid(const QVariant& variant) {
    if (variant.typeId() != QMetaType::QStringList) {
        qDebug().noquote().nospace() << "EnumValue:: Variant value is not StringList: " << variant;
        return false;
    }
    return isValid(variant.toStringList());
}
