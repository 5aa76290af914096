#include "support/scenes/FitCheck.h"

#include "gui/kit/CaptionLabel.h"
#include "gui/kit/TouchButton.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace picture {

namespace {

// The size a text of several lines takes, each line as wide as it is drawn.
QSizeF blockSize(const QString& text, const QFontMetricsF& metrics) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    qreal width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return {width, CaptionText::blockHeight(metrics, static_cast<int>(lines.size()))};
}

// The text as the label draws it. A word-wrapping plain label breaks only at word boundaries, like the kit, but
// cuts a word it cannot fit instead of ending it in "…": such a word is kept whole here, so that it shows too wide.
QString drawnText(const QLabel& label, const QFontMetricsF& metrics, QSize room) {
    if (const auto* caption = qobject_cast<const CaptionLabel*>(&label))
        return caption->shownText();
    if (!label.wordWrap())
        return label.text();
    const QString wrapped = CaptionText::fitted(label.text(), metrics, QSize(room.width(), 1 << 20));
    return wrapped.count(QChar(0x2026)) > label.text().count(QChar(0x2026)) ? label.text() : wrapped;
}

// Who shows the text: the widget's own name, else its kind and the nearest named widget above it.
QString owner(const QWidget* widget) {
    const QWidget* shown = widget;
    if (auto* button = qobject_cast<const TouchButton*>(widget->parentWidget()))
        shown = button;
    if (!shown->objectName().isEmpty())
        return QStringLiteral("\"%1\"").arg(shown->objectName());
    for (const QWidget* above = shown->parentWidget(); above != nullptr; above = above->parentWidget()) {
        if (!above->objectName().isEmpty())
            return QStringLiteral("%1 in \"%2\"").arg(QLatin1String(shown->metaObject()->className()),
                                                       above->objectName());
    }
    return QLatin1String(shown->metaObject()->className());
}

QString fault(const QLabel& label) {
    if (!CaptionText::isPlainText(label) || label.text().isEmpty())
        return {};
    const QRect room = CaptionText::textRect(label);
    if (room.isEmpty())
        return {};
    const QFontMetricsF metrics(label.font());
    const QString drawn = drawnText(label, metrics, room.size());
    const QSizeF needed = blockSize(drawn, metrics);
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return {};
    QString text = label.text();
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QStringLiteral("%1 \"%2\": text %3x%4, room %5x%6")
        .arg(owner(&label), text)
        .arg(std::ceil(needed.width()))
        .arg(std::ceil(needed.height()))
        .arg(room.width())
        .arg(room.height());
}

} // namespace

QStringList cutTexts(QWidget* sheet) {
    QList<QWidget*> widgets = sheet->findChildren<QWidget*>();
    // A button's pop-up list belongs to the main window, not to the sheet.
    for (TouchButton* button : sheet->findChildren<TouchButton*>()) {
        if (QWidget* list = button->popup(); list != nullptr && list->isVisible())
            widgets += list->findChildren<QWidget*>();
    }
    QStringList faults;
    for (QWidget* widget : widgets) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (label == nullptr || !label->isVisible() || label->objectName() == QLatin1String("picture-note"))
            continue;
        if (const QString line = fault(*label); !line.isEmpty())
            faults.append(line);
    }
    return faults;
}

} // namespace picture
