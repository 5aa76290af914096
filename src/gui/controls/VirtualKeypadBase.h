#pragma once

#include "gui/kit/TouchControl.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class TitleBar;
class TouchButton;

// The pop-up frame every keypad and table picker is drawn in: a title bar, a value indicator under it (unless the
// frame shows a single title) and a square Close button at the top right. It keeps the edited value as text and
// the two newest values for undo; the subclasses give it keys or a table.
class VirtualKeypadBase : public TouchControl {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue)

public:
    static constexpr int kFrameWidth = 279;
    static constexpr int kFrameHeight = 449;

    // embedded false: a pop-up window of its own; true: a plain child widget of the parent.
    VirtualKeypadBase(QWidget* parent, bool singleTitle, bool embedded);
    VirtualKeypadBase(QWidget* parent, bool embedded);

    // The indicator's text as a number; text that is no number gives 0.
    virtual QVariant value() const;
    // Remembers the value's text (put back by Close and Cancel), shows it and keeps it for undo.
    virtual void setValue(QVariant value);
    virtual void setTitle(QString title);
    virtual void show();
    // Keeps the two newest texts; the oldest drops out.
    virtual void addUndo(QString text);
    // Alternates between the two newest texts, starting with the older; one text is given every time.
    virtual QString getUndo();
    // Forgets the values kept for undo, as when the keypad is put to another use while open.
    void clearUndo() { m_undo.clear(); }
    // Forgets the value the owner gave and those kept for undo, leaving what is shown: Undo then shows no value.
    void forgetValue() {
        m_sStoredValue.clear();
        m_undo.clear();
    }
    // The owner has no one value to give (a knob over things whose values differ): nothing is shown, and nothing
    // is kept for undo or put back by Close.
    virtual void showNoValue();

    const QStringList& undoList() const { return m_undo; }
    QString storedValue() const { return m_sStoredValue; }
    QString title() const;
    void setIndicatorText(const QString& text);
    QString indicatorText() const;
    bool singleTitle() const { return m_bSingleTitle; }
    bool embedded() const { return m_bEmbedded; }
    TitleBar* titleBar() const { return m_pTitle; }
    TitleBar* indicator() const { return m_pIndicator; }
    TouchButton* closeButton() const { return m_pCloseButton; }
    // The last pixel row of the header: the title's in single-title mode, else the indicator's.
    int headerBottomRow() const;

    void createControls() override;
    void doLayout() override;
    void render(QPainter& painter, QRect rect) override;
    // Embedded or a window of its own, a keypad is opened by its page and goes when the page goes.
    bool closesWithPage() const override { return true; }

    // Closes with nothing sent and the owner's value put back, as the Close button does.
    void closeUnsent();

public slots:
    void onKeypadCloseButtonClicked(bool checked = false);

protected:
    // Each opening starts with what the owner sets, so closing forgets the title, the value and the undo list.
    void onHide() override;

private:
    bool m_bSingleTitle;
    bool m_bEmbedded;
    TitleBar* m_pTitle = nullptr;
    TitleBar* m_pIndicator = nullptr;
    TouchButton* m_pCloseButton = nullptr;
    QString m_sStoredValue;
    QStringList m_undo;
};
