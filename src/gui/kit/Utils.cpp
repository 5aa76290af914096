/*
 * Computes colours and builds the paths, brushes, labels and buttons of the touch interface. The
 * limiting and rounding sit in scaledComponent, which adjustColor applies to red, green and blue
 * and which createGradientBrush reaches through adjustColor. createStdPalette and createStdButton
 * read their settings at the moment of the call, so a finished widget does not follow a later
 * change through them. createMutuallyExclusiveButton restyles what createStdButton returns, while
 * the aspect lock button is set up on its own.
 */
#include "gui/kit/Utils.h"

#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"

#include <QLinearGradient>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// Limited in floating point before the conversion: a huge product does not fit an int. Zero times an infinite
// factor is no number and counts as dark.
int scaledComponent(int component, double factor) {
    // Caught before the product: a factor that is no number would fail the comparison below and
    // turn the component to 0.
    if (std::isnan(factor))
        return component;
    // The added 0.5 turns the truncation of the cast into rounding: 101 times 0.5 is 50.5, which
    // becomes 51.
    const double scaled = component * factor + 0.5;
    // Negated so that a product that is no number takes this branch as well as a negative one.
    if (!(scaled > 0))
        return 0;
    return scaled >= 255 ? 255 : static_cast<int>(scaled);
}

} // namespace

namespace Utils {

QColor adjustColor(QColor c, double factor) {
    return QColor(scaledComponent(c.red(), factor), scaledComponent(c.green(), factor),
                  scaledComponent(c.blue(), factor), 255);
}

QColor readableTextColor(QColor background) {
    // qGray weights red, green and blue by 11, 16 and 5 parts of 32, and alpha plays no part. Pure
    // green gives 127 and still gets white text, yellow gives 215 and gets black.
    return qGray(background.rgb()) < 128 ? Colors::white : Colors::black;
}

void setWidgetBackColor(QWidget* w, QColor c) {
    QPalette palette = w->palette();
    const QBrush brush(c, Qt::SolidPattern);
    // All three groups are set, so the colour stays the same when the window loses focus or the
    // widget is disabled. Base is set beside Window because entry fields and item views paint with
    // it.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setBrush(group, QPalette::Window, brush);
        palette.setBrush(group, QPalette::Base, brush);
    }
    w->setPalette(palette);
}

void setWidgetTextColor(QWidget* w, QColor c) {
    QPalette palette = w->palette();
    const QBrush brush(c, Qt::SolidPattern);
    // Changes just the WindowText role; widgets that draw with Text or ButtonText keep their
    // colour.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::WindowText, brush);
    w->setPalette(palette);
}

QPainterPath createRectPath(QRect r) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.addRect(r.left(), r.top(), r.width(), r.height());
    return path;
}

// Runs counter-clockwise from the top left corner, each arc starting where the line before it
// ended. The radius is not limited, so it must be at most half the shorter side or the arcs cross.
QPainterPath createRoundRectPath(QRect r, double radius) {
    const double left = r.left();
    const double top = r.top();
    // QRect::right() and bottom() name the last pixel inside, so the outer edge is one further: a
    // rectangle at 0 with width 10 has right() 9 and its edge at 10.
    const double right = r.right() + 1;
    const double bottom = r.bottom() + 1;
    const double d = 2 * radius;
    QPainterPath path;
    path.moveTo(left + radius, top);
    path.arcTo(left, top, d, d, 90, 90);
    path.lineTo(left, bottom - radius);
    path.arcTo(left, bottom - d, d, d, 180, 90);
    path.lineTo(right - radius, bottom);
    path.arcTo(right - d, bottom - d, d, d, 270, 90);
    path.lineTo(right, top + radius);
    path.arcTo(right - d, top, d, d, 0, 90);
    path.lineTo(left + radius, top);
    return path;
}

// The points lie in the coordinates of r, so the brush has to be painted in that same coordinate
// system.
QBrush createGradientBrush(QColor c, QRect r, GradientDirection d, double factor) {
    QPointF start;
    QPointF end;
    switch (d) {
    case Vertical:
        start = QPointF(r.left(), r.top());
        end = QPointF(r.left(), r.bottom());
        break;
    case Horizontal:
        start = QPointF(r.left(), r.top());
        end = QPointF(r.right(), r.top());
        break;
    case DiagonalDown:
        start = QPointF(r.left(), r.top());
        end = QPointF(r.right(), r.bottom());
        break;
    case DiagonalUp:
        start = QPointF(r.left(), r.bottom());
        end = QPointF(r.right(), r.top());
        break;
    }
    QLinearGradient gradient(start, end);
    // The size of the factor sets the strength and its sign picks the end: 0.5 runs from c to half
    // brightness, -0.5 from half brightness to c. Zero starts at black.
    const QColor adjusted = adjustColor(c, std::abs(factor));
    if (factor > 0) {
        gradient.setColorAt(0, c);
        gradient.setColorAt(1, adjusted);
    } else {
        gradient.setColorAt(0, adjusted);
        gradient.setColorAt(1, c);
    }
    return QBrush(gradient);
}

TitleBar* createStdPalette(QWidget* parent) {
    const QColor back = AppSettings::colorValue(QStringLiteral("BackgroundLabels/BackColor"));
    auto* bar = new TitleBar(parent);
    bar->drawBorder = true;
    bar->borderColor = back;
    // The border settings above are plain fields, so the repaint is asked for by hand.
    bar->update();
    bar->setAutoFillBackground(true);
    bar->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bar->setFont(AppSettings::fontValue(QStringLiteral("BackgroundLabels/Font")));
    bar->setBackColor(back);
    bar->setBackgroundBrush(QBrush(back, Qt::SolidPattern));
    bar->setTextColor(Colors::white);
    bar->setMargin(6);
    return bar;
}

// Text and tag come from the caller; the tag is what a click handler can read back to tell buttons
// apart.
TouchButton* createStdButton(QString text, int tag, QWidget* parent) {
    auto* button = new TouchButton(parent);
    button->setText(text);
    button->setTag(tag);
    button->setBackColor(Colors::functionButtonColor);
    button->setTextColor(Colors::white);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setFont(AppSettings::fontValue(QStringLiteral("TestPatterns/ButtonFont")));
    return button;
}

// Keeps the font and the checkable, exclusive set-up of the standard button and overrides its
// colours, border and insets.
TouchButton* createMutuallyExclusiveButton(QString text, int tag, QWidget* parent) {
    TouchButton* button = createStdButton(text, tag, parent);
    button->setBackColor(Colors::mutualExclusiveButtonColor);
    button->setTextColor(Colors::black);
    button->setBorderStyle(TouchButton::Flat);
    button->setDrawOuterBorderLines(false);
    button->setInsetX(6.0);
    button->setInsetY(6.0);
    // Laid out again after the insets are set, so that the new values take effect.
    button->doLayout();
    button->update();
    return button;
}

TouchButton* createAspectLockImageBtn(int tag, QWidget* parent) {
    auto* button = new TouchButton(parent);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    // Auto-check is turned off although the button is checkable, so the checked state is left to
    // code such as the setChecked call below.
    button->setAutoCheck(false);
    button->setAutoFillBackground(false);
    button->setBorderStyle(TouchButton::Flat);
    button->setContentsMargins(0, 0, 0, 0);
    button->setDrawOuterBorderLines(false);
    button->setBackColor(Colors::empty);
    button->setBackColorChecked(Colors::empty);
    button->setTag(tag);
    button->setChecked(true, true);
    button->hide();
    return button;
}

} // namespace Utils
