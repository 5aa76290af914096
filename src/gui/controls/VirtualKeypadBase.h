#pragma once

#include "gui/shell/TouchControl.h"

class TitleBar;

// Base of the pop-up keypads and pickers: a title bar and, unless the pop-up shows a title only, a value indicator
// under it; the subclasses lay their buttons out below them.
class VirtualKeypadBase : public TouchControl {
    Q_OBJECT

public:
    VirtualKeypadBase(QWidget* parent, bool titleOnly);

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
    // Places the title and the indicator across `width`; subclasses call it from their own layout.
    void layoutHeader(int width);

private:
    bool m_bTitleOnly;
    TitleBar* m_pTitle = nullptr;
    TitleBar* m_pIndicator = nullptr;
};
