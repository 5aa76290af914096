/*
 * Declares the common base of the button bars: the measurements a layout needs, the frame the
 * buttons live in and the hooks a subclass fills. It is abstract, since setRows and setColumns are
 * pure; a subclass decides there whether a new count leads to a new layout. Buttons go in through
 * addButton, the margin and spacing setters ask for a layout through doLayout, and check changes
 * arrive at the virtual onButtonChecked, so an override receives them too.
 */
#pragma once

#include "gui/kit/TouchControl.h"

#include <QBrush>
#include <QList>

class QFrame;
class TouchButton;

// A group of touch buttons inside an inner frame: keeps them in order, keeps exclusive buttons exclusive and
// paints a background brush. Subclasses lay the buttons out.
class ToolBar : public TouchControl {
    Q_OBJECT
    Q_PROPERTY(bool showScrollers READ showScrollers WRITE setShowScrollers)
    Q_PROPERTY(int marginX READ marginX WRITE setMarginX)
    Q_PROPERTY(int marginY READ marginY WRITE setMarginY)
    Q_PROPERTY(int spacingX READ spacingX WRITE setSpacingX)
    Q_PROPERTY(int spacingY READ spacingY WRITE setSpacingY)
    Q_PROPERTY(int rows READ rows WRITE setRows)
    Q_PROPERTY(int columns READ columns WRITE setColumns)

public:
    explicit ToolBar(QWidget* parent);
    ~ToolBar() override;

    void render(QPainter& painter, QRect rect) override;
    void createControls() override;
    void doLayout() override;
    void childAdded(QObject* child) override;

    // Takes the button over: it becomes a child of the frame and is deleted with it.
    virtual void addButton(TouchButton* button, bool layoutNow);
    virtual void finishedAddingButtons();
    // Checks the button at this position among the frame's children; an index out of range, or a
    // child of another type, does nothing.
    virtual void setActiveButton(int index);
    // Position of the first checked button among the frame's children, or -1 when none is checked.
    virtual int getActiveButton();
    virtual void setRows(int rows) = 0;
    virtual void setColumns(int columns) = 0;
    virtual int offsetLeft() { return m_offsetLeft; }
    virtual int offsetRight() { return m_offsetRight; }
    virtual int offsetTop() { return m_offsetTop; }
    virtual int offsetBottom() { return m_offsetBottom; }
    // The right offset alone (setMarginX sets both sides); the bar is laid out again when it changes.
    void setOffsetRight(int offset);
    virtual int marginX() { return m_marginX; }
    virtual QList<TouchButton*> buttons() { return m_buttons; }
    virtual int pages();
    // Gives -1 for a button that is not in the bar.
    int buttonIndex(TouchButton* button) const { return static_cast<int>(m_buttons.indexOf(button)); }

    bool showScrollers() const { return m_showScrollers; }
    void setShowScrollers(bool on);
    void setMarginX(int margin);
    int marginY() const { return m_marginY; }
    void setMarginY(int margin);
    int spacingX() const { return m_spacingX; }
    void setSpacingX(int spacing);
    int spacingY() const { return m_spacingY; }
    void setSpacingY(int spacing);
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int rowStepAdjust() const { return m_rowStepAdjust; }
    void setRowStepAdjust(int pixels) { m_rowStepAdjust = pixels; }
    double gradientFactor() const { return m_gradientFactor; }
    void setGradientFactor(double factor) { m_gradientFactor = factor; }
    QBrush barBrush() const { return m_barBrush; }
    int activePage() const { return m_activePage; }
    QFrame* buttonFrame() const { return m_buttonFrame; }
    TouchButton* scrollButton() const { return m_scrollButton; }

public slots:
    // Finds the button through sender(), so a call made outside a signal changes nothing.
    virtual void onButtonChecked(bool checked);
    virtual void onClickedScroll();

protected:
    double m_gradientFactor = -0.01;
    int m_columns = 0;
    int m_rows = 0;
    int m_spacingX = 0;
    int m_spacingY = 8;
    int m_offsetLeft = 0;
    int m_offsetRight = 0;
    int m_offsetTop = 0;
    int m_offsetBottom = 0;
    int m_marginX = 0;
    int m_marginY = 0;
    int m_rowStepAdjust = 0;
    QBrush m_barBrush;
    bool m_showScrollers = false;
    // Made in the constructor; the order of its children is the order the index-based calls use.
    QFrame* m_buttonFrame = nullptr;
    int m_activePage = 0;
    TouchButton* m_scrollButton = nullptr;
    QList<TouchButton*> m_buttons;
};
