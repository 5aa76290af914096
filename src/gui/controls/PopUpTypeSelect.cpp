#include "gui/controls/PopUpTypeSelect.h"

#include "gui/kit/AppSettings.h"

#include <QFont>
#include <QSet>
#include <algorithm>

const QString PopUpTypeSelect::sksTitle = QStringLiteral("Select the desired type\nfrom the list");

PopUpTypeSelect::PopUpTypeSelect(QWidget* parent, QSize size) : VirtualTableKeypad(parent, false, size, false) {
    setTitle(sksTitle);
    // A table the base made at construction did not reach the override.
    if (table())
        styleListTable(tablePopupFont());
}

QFont PopUpTypeSelect::tablePopupFont() {
    const QVariant stored = Settings().value(QStringLiteral("TablePopup/TableFont"));
    if (stored.typeId() == QMetaType::QFont)
        return AppSettings::screenFont(stored.value<QFont>());
    QFont converted;
    if (stored.typeId() == QMetaType::QString && converted.fromString(stored.toString()))
        return AppSettings::screenFont(converted);
    return AppSettings::screenFont(QFont());
}

void PopUpTypeSelect::setTableSize(int rows, int columns) {
    VirtualTableKeypad::setTableSize(rows, columns);
    styleListTable(tablePopupFont());
}

void PopUpTypeSelect::setupTableUsingEnumValue(EnumValue& value, bool enabledOnly) {
    Enum* type = value.type();
    if (!type)
        return;
    setTableSize(type->getMemberCount(enabledOnly), 1);
    QSet<int> members;
    type->getMemberIndexes(members, enabledOnly);
    if (!enabledOnly) {
        for (int member : members) {
            QStringList label{type->multiline(member)};
            setRowText(member, &label);
        }
        return;
    }
    // Enabled members need not be the first ones: they fill the rows in member order, and each row keeps its
    // member index as data, so an accepted row names its member.
    QList<int> ordered(members.begin(), members.end());
    std::sort(ordered.begin(), ordered.end());
    for (int row = 0; row < ordered.size(); ++row) {
        QStringList label{type->multiline(ordered.at(row))};
        QVariant member(ordered.at(row));
        setRowText(row, &label, member);
    }
}
