/*
 * Runs a push button with a caption, an optional value line and, for enumeration values, a pop-up
 * list of the members. Press and release change the pressed and checked flags, then the release
 * acts by behaviour: report a click, latch, open the list or step the value. setValue takes values
 * from outside and only refreshes the display; valueChanged is emitted for a pick, a toggle or a
 * send call, so showing a reported value does not send it back. render turns the flags into
 * colours, and doLayout places both labels.
 */
#include "gui/kit/TouchButton.h"

#include "foundation/Enum.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/CaptionLabel.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/Utils.h"
#include "gui/kit/VerticalToolBar.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QRadialGradient>
#include <algorithm>

namespace {

// Pop-up list geometry: each entry takes 78 pixels (68 button, 8 gap) in an 86-pixel-wide column, 8-pixel margins.
constexpr int kPopUpWidth = 86;
constexpr int kPopUpRowPitch = 78;
constexpr int kPopUpMargin = 8;

// A variant holds an enumeration value when it is a text list; whether that list is valid is checked apart.
bool holdsEnumValue(const QVariant& v) {
    return v.typeId() == QMetaType::QStringList;
}

} // namespace

// The colours are read before doLayout runs, which already gives the caption its colour. Both
// switches are read once here, so a later change of the settings does not reach existing buttons.
TouchButton::TouchButton(QWidget* parent) : TouchControl(parent) {
    m_backColor = AppSettings::colorValue(QStringLiteral("ToolBar/Button/BackColor"));
    m_textColor = AppSettings::colorValue(QStringLiteral("ToolBar/Button/TextColor"));
    m_pressedTextColor = AppSettings::colorValue(QStringLiteral("ToolBar/Button/PressedTextColor"));
    m_triggerEventOnDown = Settings().value(QStringLiteral("TouchButton/TriggerEventOnDown")).toBool();
    m_drawInnerBorderLines = Settings().value(QStringLiteral("TouchButton/DrawInnerBorderLines")).toBool();
    createControls();
    doLayout();
}

// The list is a child of the main window or of nothing, so it does not go with the button and is
// deleted here. The labels are set to null because doLayout and text test them.
TouchButton::~TouchButton() {
    delete m_titleBar;
    m_titleBar = nullptr;
    delete m_valueBar;
    m_valueBar = nullptr;
    removePopup();
}

void TouchButton::createControls() {
    m_titleBar = new CaptionLabel(this);
    m_titleBar->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_titleBar->setFont(AppSettings::fontValue(QStringLiteral("TouchButton/Font")));
    m_titleBar->setWordWrap(false);

    m_valueBar = new CaptionLabel(this);
    m_valueBar->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_valueBar->setFont(AppSettings::fontValue(QStringLiteral("TouchButton/ValueFont")));
    m_valueBar->setAutoFillBackground(true);
    Utils::setWidgetBackColor(m_valueBar, m_isEnabled ? m_valueBackColor : Colors::disabledText);
}

// Rectangles are given by their two corner pixels, both included. At a height of 62 a value button
// has t = 8 and d = 16: the caption takes rows 8 to 38 and the value rows 39 to 53. Without a
// value the caption runs from 8 to 53, which leaves 8 rows free above and below.
void TouchButton::doLayout() {
    if (!m_titleBar || !m_valueBar)
        return;
    const QRect client = clientRect();
    const int w = client.width();
    const int h = client.height();
    const int ix = static_cast<int>(m_insetX);
    const int iy = static_cast<int>(m_insetY);
    m_outerBorderPath = Utils::createRectPath(client);

    // Tall buttons keep a fixed caption margin; short ones follow the inset.
    const int t = h > 45 ? 8 : iy + 2;
    const int d = h > 45 ? 16 : 2 * t;
    if (m_isValueButton) {
        m_titleBar->setGeometry(QRect(QPoint(ix + 1, t), QPoint(w - 1 - ix, t + h - 16 - d)));
        const int a = static_cast<int>(1.75 * m_insetX);
        const int b = static_cast<int>(3.25 * m_insetX);
        m_valueBar->setGeometry(QRect(QPoint(a, h - 15 - t), QPoint(a + w - 1 - b, h - 1 - t)));
        m_valueBar->show();
    } else {
        m_titleBar->setGeometry(QRect(QPoint(5, t), QPoint(w - 6, t + h - 1 - d)));
        m_valueBar->hide();
    }
    applyTitleColour(m_isPressed ? m_pressedTextColor : m_isEnabled ? m_textColor : Colors::disabledText);
}

// render calls this while painting, and a palette change asks for another paint; comparing first
// keeps the button from repainting without end.
void TouchButton::applyTitleColour(QColor colour) {
    if (m_titleBar && m_titleBar->palette().color(QPalette::WindowText) != colour)
        Utils::setWidgetTextColor(m_titleBar, colour);
}

void TouchButton::setText(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('@'));
    if (parts.size() == 2) {
        bool ok = false;
        const double factor = parts.at(1).toDouble(&ok);
        if (ok && factor > 0.1 && factor < 4.0) {
            setAdditionalTextScaling(factor);
            m_titleBar->setText(parts.at(0));
            return;
        }
    }
    m_titleBar->setText(text);
}

QString TouchButton::text() const {
    return m_titleBar ? m_titleBar->text() : QString();
}

void TouchButton::setAdditionalTextScaling(double factor) {
    // Scaling starts from the font the label has now, so the same factor given twice would
    // otherwise be applied twice.
    if (factor == m_additionalTextScaling)
        return;
    m_additionalTextScaling = factor;
    m_titleBar->setFont(AppSettings::scaledFont(m_titleBar->font(), factor));
}

void TouchButton::setMinimum(const QVariant& v) {
    // QVariant compares an int 1 and a double 1.0 as equal; the type test lets such a change of
    // type through.
    if (v == m_minimum && v.typeId() == m_minimum.typeId())
        return;
    m_minimum = v;
    emit buttonPropertyChanged();
}

void TouchButton::setMaximum(const QVariant& v) {
    if (v == m_maximum && v.typeId() == m_maximum.typeId())
        return;
    m_maximum = v;
    emit buttonPropertyChanged();
}

// What the button holds decides how a number is read: with an enumeration value in m_value it is a
// member index, otherwise a plain value. A bool shows On or Off and leaves m_value as it is.
// Refused input, such as an invalid list or an index past the end, also keeps m_value, and the
// value line goes blank.
void TouchButton::setValue(const QVariant& v) {
    QString text;
    if (holdsEnumValue(v)) {
        if (EnumValue::isValid(v)) {
            const EnumValue member(v.toStringList());
            text = member.type()->abbreviation(member.value());
            m_value = v;
        } else {
            qDebug("TouchButton::setValue: isValid() is false");
        }
    } else if (v.typeId() == QMetaType::Bool) {
        text = v.toBool() ? QStringLiteral("On") : QStringLiteral("Off");
    } else if (!holdsEnumValue(m_value)) {
        // Reals are stored as the text shown, with two decimals: 3.14159 becomes "3.14" in
        // m_value.
        const bool isReal = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
        text = isReal ? QString::number(v.toDouble(), 'f', 2) : v.toString();
        m_value = text;
    } else {
        bool ok = false;
        const int index = v.toInt(&ok);
        if (ok) {
            if (EnumValue::isValid(m_value)) {
                EnumValue member(m_value.toStringList());
                Enum* type = member.type();
                const int count = type->getMemberCount();
                // A negative index is refused like one past the end: no member list is read outside its bounds.
                if (index >= 0 && index < count) {
                    member.setValue(index);
                    m_value = QVariant(QStringList(member));
                    text = type->abbreviation(index);
                } else {
                    qDebug() << "setValue: value is out of range for EnumValue " << index << count;
                }
            } else {
                qDebug() << "TouchButton::setValue: isValid() is false" << m_value.typeName();
            }
        }
    }
    if (m_valueBar->text() != text) {
        m_valueBar->setText(text);
        emit buttonPropertyChanged();
    }
}

Enum* TouchButton::getValueEnum() const {
    return EnumValue::getType(m_value.toStringList());
}

// Dropping the list makes the next showPopUp build it from the members enabled by then; an
// existing list would keep its old entries.
void TouchButton::enableAllEnumValues() {
    if (Enum* type = getValueEnum())
        type->enableAllMembers();
    removePopup();
}

void TouchButton::setEnumValueEnabled(const char* name, bool enabled) {
    if (Enum* type = getValueEnum())
        type->setMemberEnabled(name, enabled);
    removePopup();
}

void TouchButton::setEnabled(bool enabled) {
    if (enabled == m_isEnabled)
        return;
    m_isEnabled = enabled;
    if (isVisible())
        update();
    emit enabledChanged(enabled);
}

void TouchButton::setChecked(bool value, bool) {
    if (!m_checkable || !m_isEnabled)
        return;
    if (value != m_isChecked) {
        m_isChecked = value;
        if (isVisible())
            update();
    }
    // Goes out even when the state stays the same, so a repeated touch on a checked auto-check
    // button is reported again.
    emit checkedChanged(m_isChecked);
}

void TouchButton::triggerCheckState() {
    if (!m_checkable)
        return;
    // With m_autoCheck a touch can check the button but not uncheck it.
    setChecked(m_autoCheck ? true : !m_isChecked, true);
}

// Steps between members 0 and 1: 0 becomes 1, and 1 or anything higher returns to 0.
void TouchButton::ToggleValue() {
    int index = EnumValue(m_value.toStringList()).value() + 1;
    if (index >= 2)
        index = 0;
    setValue(index);
    emit valueChanged(m_value);
}

void TouchButton::showPopUp() {
    Enum* type = getValueEnum();
    if (!type)
        return;
    QSet<int> indexSet;
    type->getMemberIndexes(indexSet, m_hideDisabledValues);
    // Ascending whatever the size of the set, so the list reads in member order.
    QList<int> indexes(indexSet.begin(), indexSet.end());
    std::sort(indexes.begin(), indexes.end());
    const int n = static_cast<int>(indexes.size());

    // A list once built is reused and only its texts or colours are refreshed, each entry finding
    // its member by its tag.
    if (m_popup) {
        if (m_popupTextsChanged) {
            for (TouchButton* entry : m_popup->buttons())
                entry->setText(type->multiline(entry->tag().toInt()));
            m_popupTextsChanged = false;
        } else if (m_popupColorsChanged) {
            for (TouchButton* entry : m_popup->buttons()) {
                entry->setBackColor(type->backColor(entry->tag().toInt()));
                entry->setTextColor(type->textColor(entry->tag().toInt()));
            }
            m_popupColorsChanged = false;
        }
    } else {
        // The list belongs to the main window; without one (tools, tests) it is a window of its own.
        m_popup = new VerticalToolBar(DUZUtilities::GetTouchScreenWindowObj());
        // A pop-up window from the start, so that its place below is taken without a window frame.
        m_popup->setWindowFlags(Qt::Popup | Qt::CustomizeWindowHint);
        m_popup->setRows(n);
        m_popup->setBackColor(Colors::midGray);
        m_popup->setNoBackground(false);
        m_popup->setSpacingY(8);
        m_popup->setMarginX(kPopUpMargin);
        m_popup->setMarginY(kPopUpMargin);
        for (int index : indexes) {
            auto* entry = new TouchButton(nullptr);
            entry->setText(type->multiline(index));
            entry->setTag(index);
            entry->setBackColor(type->backColor(index));
            entry->setTextColor(type->textColor(index));
            m_popup->addButton(entry, true);
            connect(entry, &TouchButton::clicked, this, &TouchButton::onPopUpMenuButtonClicked);
        }
    }

    // Centred above the button, its bottom edge 8 pixels above the button's top.
    const QPoint top = mapToGlobal(QPoint(width() / 2, 0));
    m_popup->setGeometry(top.x() - kPopUpWidth / 2, top.y() - kPopUpRowPitch * n - 2 * kPopUpMargin, kPopUpWidth,
                         kPopUpRowPitch * n + kPopUpMargin);
    m_popup->raise();
    m_popup->TouchControl::showPopUp();
    // Asked anew at each opening, so that the list is tied to the item current at that moment.
    if (m_listOpenedFor)
        m_popup->setOpenedFor(m_listOpenedFor());
}

void TouchButton::removePopup() {
    if (!m_popup)
        return;
    for (TouchButton* entry : m_popup->buttons()) {
        disconnect(entry, &TouchButton::clicked, this, &TouchButton::onPopUpMenuButtonClicked);
        delete entry;
    }
    delete m_popup.data();
    m_popup = nullptr;
}

void TouchButton::onPopUpMenuButtonClicked() {
    auto* entry = qobject_cast<TouchButton*>(sender());
    if (!entry)
        return;
    // A pick under a list whose item has gone or left the selection would set another item.
    if (m_popup && !m_popup->stillOpenedFor())
        return;
    // The value is stored and the list hidden before valueChanged goes out, so a receiver finds
    // both already settled.
    setValue(entry->tag().toInt());
    if (m_popup)
        m_popup->hide();
    emit valueChanged(m_value);
}

// The list is a window of its own and would stay on screen when the button is hidden.
void TouchButton::onHide() {
    if (m_popup && m_popup->isVisible())
        m_popup->hide();
}

// The send calls only emit: m_value and the shown text stay until setValue is called. In the two
// below, the second argument picks the valueChanged overload, bool or int.
void TouchButton::sendValue(QVariant v) {
    emit valueChanged(v);
}

void TouchButton::sendValueAndType(QVariant v, bool bIsDeltaValue) {
    emit valueChanged(v, bIsDeltaValue);
}

void TouchButton::sendValueAndUsage(QVariant v, int usage) {
    emit valueChanged(v, usage);
}

void TouchButton::setBehavior(Behavior behavior) {
    if (behavior == m_behavior)
        return;
    m_behavior = behavior;
    update();
}

void TouchButton::setBorderStyle(BorderStyle style) {
    if (style == m_borderStyle)
        return;
    m_borderStyle = style;
    update();
}

void TouchButton::setDrawOuterBorderLines(bool on) {
    if (on == m_drawOuterBorderLines)
        return;
    m_drawOuterBorderLines = on;
    update();
}

void TouchButton::setIsValueButton(bool on) {
    if (on == m_isValueButton)
        return;
    m_isValueButton = on;
    doLayout();
    update();
}

// This and the next three setters only store the colour and ask for no repaint; it appears with a
// later paint.
void TouchButton::setTextColor(QColor colour) {
    m_textColor = colour;
}

void TouchButton::setValueTextColor(QColor colour) {
    m_valueTextColor = colour;
}

void TouchButton::setValueBackColor(QColor colour) {
    m_valueBackColor = colour;
}

void TouchButton::setBackColorChecked(QColor colour) {
    m_backColorChecked = colour;
}

void TouchButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_isEnabled)
        return;
    m_isPressed = true;
    if (m_triggerEventOnDown)
        triggerCheckState();
    update();
    emit pressed(true);
}

void TouchButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_isEnabled)
        return;
    m_isPressed = false;
    // The check state changes before the behaviour runs, so clicked can carry the new state when
    // m_clickSendsCheckState is set.
    if (!m_triggerEventOnDown)
        triggerCheckState();
    switch (m_behavior) {
    case Click:
        emit clicked(m_clickSendsCheckState ? m_isChecked : isVisible());
        break;
    case Latching:
        // The first release only shows the button latched; the next one reports it.
        if (m_isChecked)
            emit clicked(true);
        else
            m_isChecked = true;
        break;
    case PopUp:
        showPopUp();
        break;
    case Toggle:
        ToggleValue();
        break;
    }
    update();
    emit pressed(false);
}

// The base class is not called, so a move ends at the button and is not passed on to the parent.
void TouchButton::mouseMoveEvent(QMouseEvent*) {}

// Splits r into a top-left and a bottom-right half along a centre line from p4 to p5 and shades
// one light, the other dark. For 100 × 40, half is 20 and the line runs from (20, 20) to (80, 20).
// These points count from the origin, so r has to start at (0, 0).
void TouchButton::paintBevel(QPainter& painter, QRect r, QColor face) {
    const int w = r.width();
    const int h = r.height();
    const QPoint p0(r.left(), r.top());
    const QPoint p1(r.right() + 1, r.top());
    const QPoint p2(r.right() + 1, r.bottom() + 1);
    const QPoint p3(r.left(), r.bottom() + 1);
    QPoint p4;
    QPoint p5;
    if (w <= h) {
        const int half = w / 2;
        p4 = QPoint(half, h - half);
        p5 = QPoint(half, std::min(half, h - half));
    } else {
        const int half = h / 2;
        p4 = QPoint(half, half);
        p5 = QPoint(w - half, half);
    }
    const QPolygon topLeft({p0, p1, p5, p4, p3, p0});
    const QPolygon bottomRight({p1, p2, p3, p4, p5, p1});
    const QColor light = Utils::adjustColor(face, m_lightFactor);
    const QColor dark = Utils::adjustColor(face, m_darkFactor);
    QPainterPath topLeftPath;
    topLeftPath.addPolygon(topLeft);
    QPainterPath bottomRightPath;
    bottomRightPath.addPolygon(bottomRight);
    // Swapping the shades while pressed makes the button look sunk.
    painter.fillPath(topLeftPath, m_isPressed ? dark : light);
    painter.fillPath(bottomRightPath, m_isPressed ? light : dark);
    if (m_drawInnerBorderLines) {
        painter.drawPolygon(topLeft);
        painter.drawPolygon(bottomRight);
        if (w > h) {
            painter.drawLine(p0, p4);
            painter.drawLine(p5, p2);
        } else {
            painter.drawLine(p0, p5);
            painter.drawLine(p4, p2);
        }
    }
}

void TouchButton::render(QPainter& painter, QRect rect) {
    const QColor face = m_isEnabled ? m_backColor : Colors::disabledButton;
    if (!m_isEnabled) {
        if (m_backImage.isNull())
            painter.fillRect(rect, Colors::disabledButton);
    } else if (m_borderStyle == Raised3D) {
        paintBevel(painter, rect, face);
    } else {
        // When checked, this colour stays visible as a rim as wide as the inset, because the face
        // inside is painted in m_backColor.
        painter.fillRect(rect, m_isChecked ? m_backColorChecked : m_backColor);
    }

    const int ix = static_cast<int>(m_insetX);
    const int iy = static_cast<int>(m_insetY);
    const QRect inner = rect.adjusted(ix, iy, -ix, -iy);
    const QImage& picture = m_isEnabled ? m_backImage : m_disabledImage;
    // A picture stands in for the face, the highlight and the border lines, so painting ends after
    // it.
    if (!picture.isNull()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(inner, picture);
        painter.restore();
        return;
    }

    QPainterPath facePath = Utils::createRoundRectPath(inner, 5);
    if (m_borderStyle == Raised3D && (m_isChecked || m_isPressed)) {
        applyTitleColour(m_pressedTextColor);
        // The highlight fades from the centre to the face colour at half the shorter side: an
        // inner area of 92 × 54 gives a radius of 27, and beyond it the face colour continues.
        QRadialGradient highlight((inner.left() + inner.right()) / 2, (inner.top() + inner.bottom()) / 2,
                                  std::min(inner.width(), inner.height()) / 2);
        highlight.setColorAt(0, m_highlightColor);
        highlight.setColorAt(1, face);
        painter.fillPath(facePath, highlight);
    } else {
        applyTitleColour(m_isEnabled ? m_textColor : Colors::disabledText);
        if (m_borderStyle == Flat)
            facePath = Utils::createRectPath(inner);
        painter.fillPath(facePath, face);
    }

    QPalette valuePalette = m_valueBar->palette();
    const QColor valueText = m_isEnabled ? m_valueTextColor : Colors::disabledText;
    const QColor valueBack = m_isEnabled ? m_valueBackColor : Colors::disabledText;
    if (valuePalette.color(QPalette::WindowText) != valueText)
        Utils::setWidgetTextColor(m_valueBar, valueText);
    if (valuePalette.color(QPalette::Window) != valueBack)
        Utils::setWidgetBackColor(m_valueBar, valueBack);

    // The outer path was made by the last doLayout, so it follows the button's size only after a
    // new layout.
    if (m_isEnabled && m_drawOuterBorderLines)
        painter.drawPath(m_outerBorderPath);
    if (m_drawInnerBorderLines)
        painter.drawPath(facePath);
}
