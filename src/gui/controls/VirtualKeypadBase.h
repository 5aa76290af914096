#pragma once

#include "gui/shell/TouchControl.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class TitleBar;

// Base of the pop-up keypads and pickers: a title bar and, unless the pop-up shows a title only, a value indicator
// under it; the subclasses lay their buttons out below them.
class VirtualKeypadBase : public TouchControl {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue)

public:
    VirtualKeypadBase(QWidget* parent, bool titleOnly);

    // The indicator's text as a number; text that is no number gives 0.
    virtual QVariant value() const;
    // Remembers the value's text (put back by Cancel), shows it and keeps it for undo.
    virtual void setValue(QVariant value);
    virtual void show();
    // Keeps the two newest texts; the oldest drops out.
    virtual void addUndo(QString text);
    // Alternates between the two newest texts, starting with the older; one text is given every time.
    virtual QString getUndo();
    const QStringList& undoList() const { return m_undo; }
    QString storedValue() const { return m_sStoredValue; }

    virtual void setTitle(QString title);
    QString title() const;
    void setIndicatorText(const QString& text);
    QString indicatorText() const;
    bool titleOnly() const { return m_bTitleOnly; }
    TitleBar* titleBar() const { return m_pTitle; }
    TitleBar* indicator() const { return m_pIndicator; }
    // Where the buttons start: the bottom edge of the title (title only) or of the indicator.
    int contentTop() const;

    void createControls() override;
    void render(QPainter& painter, QRect rect) override;

protected:
    // Each opening starts with what the owner sets, so closing forgets the title, the value and the undo list.
    void onHide() override;
    // Places the title and the indicator across `width`; subclasses call it from their own layout.
    void layoutHeader(int width);

private:
    bool m_bTitleOnly;
    TitleBar* m_pTitle = nullptr;
    TitleBar* m_pIndicator = nullptr;
    QString m_sStoredValue;
    QStringList m_undo;
};
