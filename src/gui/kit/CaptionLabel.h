#pragma once

#include <QLabel>
#include <QRect>
#include <QSize>
#include <QString>

class QFontMetricsF;

// Captions of the fixed 800x600 layout meet names an operator types and fonts that differ slightly from the ones
// the layout was drawn with; a caption too wide for its room is laid out so that it stays readable.
namespace CaptionText {

// `text` as it is drawn in `room`. A line given with "\n" is kept as written while it fits; a wider one wraps at
// spaces (dropped at the break) and after hyphens; a word wider than the room alone keeps its beginning and ends
// in "…". When the lines are more than the room's height holds, the last line that fits ends in "…".
QString fitted(const QString& text, const QFontMetricsF& metrics, QSize room);

// Whether a line of text fits `width`. A line's advance ends in the blank side bearings of its first and last
// letters, so an advance up to a pixel wider than the room (half a pixel each side, centred) cuts nothing.
bool fitsWidth(const QFontMetricsF& metrics, const QString& line, qreal width);

// The height of `lines` lines of text, as the painter lays them out one under the other.
qreal blockHeight(const QFontMetricsF& metrics, int lines);

// Whether a label draws its text itself as plain text (not rich text, not a picture).
bool isPlainText(const QLabel& label);

// The rectangle a label lays its text into: its contents less margin and indent, as QLabel computes it.
QRect textRect(const QLabel& label);

} // namespace CaptionText

// A label whose plain text is drawn fitted to its room (CaptionText::fitted) instead of clipped; text() stays the
// whole caption. Its text is plain by default: a name typed or reported ("Wide <B>", "Q&lt;A") is drawn as it is
// sent, never as markup. A fixed note of the program's own may be set rich (setTextFormat); rich text and pictures
// are drawn as by any label.
class CaptionLabel : public QLabel {
    Q_OBJECT

public:
    explicit CaptionLabel(QWidget* parent);

    // The text as it is drawn.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
