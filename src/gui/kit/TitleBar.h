#pragma once

#include "gui/kit/TouchControl.h"

#include <QBrush>

class QLabel;

// A text label on a filled background: page titles, captions and the standard background labels.
class TitleBar : public TouchControl {
    Q_OBJECT
    Q_PROPERTY(QBrush backgroundBrush READ backgroundBrush WRITE setBackgroundBrush)
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit TitleBar(QWidget* parent);

    QBrush backgroundBrush() const { return m_backgroundBrush; }
    void setBackgroundBrush(const QBrush& brush);

    // Plain text: what an operator typed or the frame reported is shown as it is, markup included.
    void setText(const QString& text);
    // A fixed note of the program's own, written in markup; never a typed or reported text.
    void setRichText(const QString& text);
    QString text() const;
    void setFont(const QFont& font);
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const;
    void setWordWrap(bool on);
    void setIndent(int indent);
    void setMargin(int margin);
    void setLabelContentsMargins(int left, int top, int right, int bottom);
    void setVerticalTextOffset(int offset);
    void setFrameStyle(int style, int lineWidth);
    void setTextColor(QColor colour);
    QColor textColor() const { return m_textColor; }
    QLabel* label() const { return m_label; }

    void createControls() override;
    void doLayout() override;
    void render(QPainter& painter, QRect rect) override;

    // Set directly by callers, who repaint.
    bool drawBorder = false;
    QColor borderColor;
    // When set, a left-button release over the bar emits pressed(true).
    bool clickable = false;

signals:
    void pressed(bool isPressed);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_label = nullptr;
    QBrush m_backgroundBrush;
    QColor m_textColor;
};
