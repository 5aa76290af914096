#include "support/scenes/FitCheck.h"

#include "gui/kit/CaptionLabel.h"
#include "gui/kit/TouchButton.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace picture {

namespace {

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
            return QStringLiteral("%1 in \"%2\"")
                .arg(QLatin1String(shown->metaObject()->className()), above->objectName());
    }
    return QLatin1String(shown->metaObject()->className());
}

QString quoted(QString text) {
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QStringLiteral("\"%1\"").arg(text);
}

QString fault(const QLabel& label) {
    if (!CaptionText::isPlainText(label) || label.text().isEmpty())
        return {};
    const QRect room = CaptionText::textRect(label);
    if (room.isEmpty())
        return {};
    const QFontMetricsF metrics(label.font());
    const QStringList lines = drawnText(label, metrics, room.size()).split(QLatin1Char('\n'));
    qreal widest = 0;
    bool fits = true;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
        fits = fits && CaptionText::fitsWidth(metrics, line, room.width());
    }
    const qreal height = CaptionText::blockHeight(metrics, static_cast<int>(lines.size()));
    if (fits && height <= room.height())
        return {};
    return QStringLiteral("%1 %2: text %3x%4, room %5x%6")
        .arg(owner(&label), quoted(label.text()))
        .arg(std::ceil(widest))
        .arg(std::ceil(height))
        .arg(room.width())
        .arg(room.height());
}

// The cells of a table or list that the view's edge cuts: the view shortens a text to its cell with "…", but a
// cell that reaches past the visible part is cut there. Rows scrolled partly out of view are paging, not a cut.
void cellFaults(const QAbstractItemView& view, QStringList& faults) {
    const QAbstractItemModel* model = view.model();
    if (model == nullptr || qobject_cast<const QHeaderView*>(&view) != nullptr)
        return;
    const QRect visible = view.viewport()->rect();
    // The item delegate's text margin.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    for (int row = 0; row < model->rowCount(view.rootIndex()); ++row) {
        for (int column = 0; column < model->columnCount(view.rootIndex()); ++column) {
            const QModelIndex index = model->index(row, column, view.rootIndex());
            const QRect cell = view.visualRect(index);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty() || !cell.intersects(visible))
                continue;
            const QVariant font = index.data(Qt::FontRole);
            const QFontMetricsF metrics(font.isValid() ? font.value<QFont>() : view.font());
            const QRect room = cell.adjusted(margin, 0, -margin, 0);
            const QString shown = view.textElideMode() == Qt::ElideNone
                                      ? text
                                      : metrics.elidedText(text, view.textElideMode(), room.width());
            const qreal width = metrics.horizontalAdvance(shown);
            const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
            const qreal left = align & Qt::AlignRight     ? room.right() + 1 - width
                               : align & Qt::AlignHCenter ? room.left() + (room.width() - width) / 2
                                                          : room.left();
            const int seen = std::min(room.right(), visible.right()) - std::max(room.left(), visible.left()) + 1;
            // As for labels, up to a pixel of blank bearing may reach past the edge.
            const qreal past = std::max(visible.left() - left, 0.0) + std::max(left + width - visible.right() - 1, 0.0);
            if (past > 1)
                faults.append(QStringLiteral("%1 cell %2,%3 %4: text %5 wide, room %6 in view")
                                  .arg(owner(&view))
                                  .arg(row)
                                  .arg(column)
                                  .arg(quoted(text))
                                  .arg(std::ceil(width))
                                  .arg(seen));
        }
    }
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
        if (!widget->isVisible() || widget->objectName() == QLatin1String("picture-note"))
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (const QString line = fault(*label); !line.isEmpty())
                faults.append(line);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            cellFaults(*view, faults);
        }
    }
    return faults;
}

} // namespace picture
