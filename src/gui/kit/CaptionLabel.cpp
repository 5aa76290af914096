#include "gui/kit/CaptionLabel.h"

#include "foundation/TextUtilities.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

#include <algorithm>

namespace {

const QChar kEllipsis(0x2026);

QString withoutTrailingBlanks(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// `text` shortened from its end, a whole character at a time, until it and a closing "…" fit; the ellipsis alone
// when nothing else does. Half a character (one letter of a flag, one unit of an emoji) would be drawn alone.
QString elided(QString text, const QFontMetricsF& metrics, qreal width) {
    text = withoutTrailingBlanks(text);
    while (!text.isEmpty() && !CaptionText::fitsWidth(metrics, text + kEllipsis, width))
        text = withoutTrailingBlanks(withoutLastCharacter(text));
    return text + kEllipsis;
}

// One line given by the caller, broken into lines no wider than `width`: after blanks and hyphens, a piece wider
// than the width on its own elided.
QStringList wrapped(const QString& line, const QFontMetricsF& metrics, qreal width) {
    if (CaptionText::fitsWidth(metrics, line, width))
        return {line};
    QStringList pieces;
    int start = 0;
    for (int i = 0; i < line.size(); ++i) {
        const bool breakAfter = line.at(i).isSpace() || (line.at(i) == QLatin1Char('-') && i > start);
        if (breakAfter) {
            pieces.append(line.mid(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < line.size())
        pieces.append(line.mid(start));

    QStringList lines;
    QString current;
    for (const QString& piece : pieces) {
        const QString candidate = current + piece;
        if (current.isEmpty() || CaptionText::fitsWidth(metrics, withoutTrailingBlanks(candidate), width)) {
            current = candidate;
        } else {
            lines.append(withoutTrailingBlanks(current));
            current = piece;
        }
    }
    lines.append(withoutTrailingBlanks(current));
    for (QString& each : lines) {
        if (!CaptionText::fitsWidth(metrics, each, width))
            each = elided(each, metrics, width);
    }
    return lines;
}

} // namespace

namespace CaptionText {

QString fitted(const QString& text, const QFontMetricsF& metrics, QSize room) {
    if (text.isEmpty() || room.width() <= 0)
        return text;
    QStringList lines;
    for (const QString& given : text.split(QLatin1Char('\n')))
        lines.append(wrapped(given, metrics, room.width()));
    int fit = 1;
    while (fit < lines.size() && blockHeight(metrics, fit + 1) <= room.height())
        ++fit;
    if (fit < lines.size()) {
        // Blank lines left over (a caption ending in "\n") are no text to hint at.
        const bool restBlank = std::all_of(lines.cbegin() + fit, lines.cend(),
                                           [](const QString& line) { return line.trimmed().isEmpty(); });
        lines.resize(fit);
        if (!restBlank)
            lines.last() = elided(lines.last(), metrics, room.width());
    }
    return lines.join(QLatin1Char('\n'));
}

bool fitsWidth(const QFontMetricsF& metrics, const QString& line, qreal width) {
    return metrics.horizontalAdvance(line) <= width + 1;
}

qreal blockHeight(const QFontMetricsF& metrics, int lines) {
    return lines * metrics.lineSpacing() - metrics.leading();
}

bool isPlainText(const QLabel& label) {
    if (!label.pixmap().isNull() || label.movie() != nullptr || !label.picture().isNull())
        return false;
    switch (label.textFormat()) {
    case Qt::PlainText:
        return true;
    case Qt::AutoText:
        return !Qt::mightBeRichText(label.text());
    default:
        return false;
    }
}

QRect textRect(const QLabel& label) {
    const int margin = label.margin();
    QRect rect = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label.indent();
    // A label with a frame and no indent of its own keeps half an "x" off the frame, as QLabel does.
    if (indent < 0 && label.frameWidth() > 0)
        indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0) {
        const Qt::Alignment align = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
        if (align & Qt::AlignLeft)
            rect.setLeft(rect.left() + indent);
        if (align & Qt::AlignRight)
            rect.setRight(rect.right() - indent);
        if (align & Qt::AlignTop)
            rect.setTop(rect.top() + indent);
        if (align & Qt::AlignBottom)
            rect.setBottom(rect.bottom() - indent);
    }
    return rect;
}

} // namespace CaptionText

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

QString CaptionLabel::shownText() const {
    if (!CaptionText::isPlainText(*this))
        return text();
    return CaptionText::fitted(text(), QFontMetricsF(font()), CaptionText::textRect(*this).size());
}

void CaptionLabel::paintEvent(QPaintEvent* event) {
    if (!CaptionText::isPlainText(*this)) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    // The fitted text carries its own line breaks; wrapping again could only break inside a word.
    const Qt::Alignment align =
        QStyle::visualAlignment(layoutDirection(), alignment()) & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
    style()->drawItemText(&painter, CaptionText::textRect(*this), int(align), option.palette, isEnabled(), shownText(),
                          foregroundRole());
}
