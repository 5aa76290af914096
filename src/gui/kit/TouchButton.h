#pragma once

#include "gui/kit/TouchControl.h"
// Complete, as the inline popup() converts the guarded pointer.
#include "gui/kit/VerticalToolBar.h"

#include <QLabel>
#include <QPainterPath>
#include <QPointer>

#include <functional>
#include <utility>

class Enum;

// The one button of the touch screen: a caption, an optional value line under it, one of four click behaviours, a
// check state (exclusive inside tool bars) and a value that may be an enumeration member, chosen by toggling or
// from a pop-up list of the members.
class TouchButton : public TouchControl {
    Q_OBJECT
    Q_PROPERTY(Behavior behavior READ behavior WRITE setBehavior)
    Q_PROPERTY(BorderStyle borderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(bool isChecked READ isChecked WRITE setCheckedProperty)
    Q_PROPERTY(bool checkable READ checkable WRITE setCheckable)
    Q_PROPERTY(bool autoExclusive READ autoExclusive WRITE setAutoExclusive)
    Q_PROPERTY(bool autoCheck READ autoCheck WRITE setAutoCheck)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor valueTextColor READ valueTextColor WRITE setValueTextColor)
    Q_PROPERTY(QColor valueBackColor READ valueBackColor WRITE setValueBackColor)
    Q_PROPERTY(QColor backColorChecked READ backColorChecked WRITE setBackColorChecked)
    Q_PROPERTY(double additionalTextScaling READ additionalTextScaling WRITE setAdditionalTextScaling)
    Q_PROPERTY(QLabel* titleBar READ titleBar)
    Q_PROPERTY(QLabel* valueBar READ valueBar)
    Q_PROPERTY(bool isValueButton READ isValueButton WRITE setIsValueButton)
    Q_PROPERTY(QVariant tag READ tag WRITE setTag)
    Q_PROPERTY(QVariant value READ value WRITE setValue)
    Q_PROPERTY(bool drawOuterBorderLines READ drawOuterBorderLines WRITE setDrawOuterBorderLines)

public:
    // What a release of the left mouse button does.
    enum Behavior { Click = 0, Latching = 1, PopUp = 2, Toggle = 3 };
    Q_ENUM(Behavior)
    enum BorderStyle { None = 0, Flat = 1, Raised3D = 2 };
    Q_ENUM(BorderStyle)

    explicit TouchButton(QWidget* parent);
    ~TouchButton() override;

    void createControls() override;
    void doLayout() override;
    void render(QPainter& painter, QRect rect) override;
    void onHide() override;

    // A caption "text@factor" with 0.1 < factor < 4.0 shows "text" with its font scaled by the factor.
    void setText(const QString& text);
    QString text() const;
    void setAdditionalTextScaling(double factor);
    double additionalTextScaling() const { return m_additionalTextScaling; }

    QVariant value() const { return m_value; }
    void setValue(const QVariant& v);
    Enum* getValueEnum() const;
    void enableAllEnumValues();
    void setEnumValueEnabled(const char* name, bool enabled);
    void setHideDisabledValues(bool hide) { m_hideDisabledValues = hide; }
    bool hideDisabledValues() const { return m_hideDisabledValues; }

    // The button's own enabled state; the widget itself stays enabled for the toolkit.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_isEnabled; }

    virtual void triggerCheckState();
    void ToggleValue();
    virtual void showPopUp();
    void removePopup();
    VerticalToolBar* popup() const { return m_popup; }
    // What the list is opened for, asked each time it opens (see OpenedFor): a pick reaches only that item, and the
    // list closes unpicked once the item goes or the selection leaves it. Without it the list is for no item.
    void setListOpenedFor(std::function<OpenedFor()> declare) { m_listOpenedFor = std::move(declare); }

    void sendValue(QVariant v);
    void sendValueAndType(QVariant v, bool bIsDeltaValue);
    void sendValueAndUsage(QVariant v, int usage);

    bool isChecked() const { return m_isChecked; }
    bool isPressed() const { return m_isPressed; }
    Behavior behavior() const { return m_behavior; }
    void setBehavior(Behavior behavior);
    BorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(BorderStyle style);
    bool checkable() const { return m_checkable; }
    void setCheckable(bool on) { m_checkable = on; }
    bool autoExclusive() const { return m_autoExclusive; }
    void setAutoExclusive(bool on) { m_autoExclusive = on; }
    bool autoCheck() const { return m_autoCheck; }
    void setAutoCheck(bool on) { m_autoCheck = on; }
    bool triggerEventOnDown() const { return m_triggerEventOnDown; }
    void setTriggerEventOnDown(bool on) { m_triggerEventOnDown = on; }
    bool drawInnerBorderLines() const { return m_drawInnerBorderLines; }
    void setDrawInnerBorderLines(bool on) { m_drawInnerBorderLines = on; }
    bool drawOuterBorderLines() const { return m_drawOuterBorderLines; }
    void setDrawOuterBorderLines(bool on);
    bool clickSendsCheckState() const { return m_clickSendsCheckState; }
    void setClickSendsCheckState(bool on) { m_clickSendsCheckState = on; }
    bool knobWhenHidden() const { return m_knobWhenHidden; }
    void setKnobWhenHidden(bool on) { m_knobWhenHidden = on; }
    // Set after renaming or recolouring members; the next opening of the pop-up refreshes its entries.
    void setPopupTextsChanged(bool on) { m_popupTextsChanged = on; }
    void setPopupColorsChanged(bool on) { m_popupColorsChanged = on; }
    bool isValueButton() const { return m_isValueButton; }
    void setIsValueButton(bool on);
    double insetX() const { return m_insetX; }
    void setInsetX(double inset) { m_insetX = inset; }
    double insetY() const { return m_insetY; }
    void setInsetY(double inset) { m_insetY = inset; }

    QVariant tag() const { return m_tag; }
    void setTag(const QVariant& tag) { m_tag = tag; }
    QVariant minimum() const { return m_minimum; }
    // A new limit is a change of what the button shows and takes, as a new value is (buttonPropertyChanged).
    void setMinimum(const QVariant& v);
    QVariant maximum() const { return m_maximum; }
    void setMaximum(const QVariant& v);
    QVariant defaultValue() const { return m_defaultValue; }
    void setDefaultValue(const QVariant& v) { m_defaultValue = v; }

    QColor textColor() const { return m_textColor; }
    void setTextColor(QColor colour);
    QColor pressedTextColor() const { return m_pressedTextColor; }
    void setPressedTextColor(QColor colour) { m_pressedTextColor = colour; }
    QColor valueTextColor() const { return m_valueTextColor; }
    void setValueTextColor(QColor colour);
    QColor valueBackColor() const { return m_valueBackColor; }
    void setValueBackColor(QColor colour);
    QColor backColorChecked() const { return m_backColorChecked; }
    void setBackColorChecked(QColor colour);
    QColor highlightColor() const { return m_highlightColor; }
    void setHighlightColor(QColor colour) { m_highlightColor = colour; }

    QLabel* titleBar() const { return m_titleBar; }
    QLabel* valueBar() const { return m_valueBar; }

public slots:
    // Emits checkedChanged whether or not the state changed; bForce has no effect.
    void setChecked(bool value, bool bForce = true);
    virtual void onPopUpMenuButtonClicked();

signals:
    void checkedChanged(bool checked);
    // Declared for pages that listen to it; the button itself never emits it.
    void buttonClicked();
    void clicked(bool checked = false);
    void valueChanged(QVariant value);
    void valueChanged(QVariant value, bool bIsDeltaValue);
    void valueChanged(QVariant value, int usage);
    void buttonPropertyChanged();
    // The button's own enabled state changed (the widget's stays as it is).
    void enabledChanged(bool enabled);
    void pressed(bool isPressed = true);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setCheckedProperty(bool on) { setChecked(on, true); }
    void paintBevel(QPainter& painter, QRect r, QColor face);
    void applyTitleColour(QColor colour);

    QVariant m_tag;
    QVariant m_value;
    QVariant m_minimum;
    QVariant m_maximum;
    QVariant m_defaultValue;
    Behavior m_behavior = Click;
    BorderStyle m_borderStyle = Raised3D;
    bool m_triggerEventOnDown = false;
    bool m_drawInnerBorderLines = false;
    bool m_drawOuterBorderLines = true;
    bool m_hideDisabledValues = false;
    bool m_isPressed = false;
    bool m_isChecked = false;
    bool m_checkable = false;
    bool m_autoCheck = true;
    bool m_autoExclusive = false;
    bool m_isEnabled = true;
    bool m_clickSendsCheckState = false;
    bool m_knobWhenHidden = false;
    bool m_popupTextsChanged = false;
    bool m_popupColorsChanged = false;
    QPainterPath m_outerBorderPath;
    QColor m_highlightColor{255, 255, 255};
    double m_lightFactor = 1.3;
    double m_darkFactor = 0.7;
    double m_insetX = 4.0;
    double m_insetY = 4.0;
    bool m_isValueButton = false;
    QLabel* m_titleBar = nullptr;
    QLabel* m_valueBar = nullptr;
    QColor m_pressedTextColor{0, 0, 0};
    QColor m_textColor{255, 255, 255};
    QColor m_valueTextColor{0, 0, 0, 0};
    QColor m_valueBackColor{0, 0, 0, 0};
    QColor m_backColorChecked{255, 255, 0};
    // The pop-up belongs to the main window, which may delete it first.
    QPointer<VerticalToolBar> m_popup;
    std::function<OpenedFor()> m_listOpenedFor;
    double m_additionalTextScaling = 1.0;
};
