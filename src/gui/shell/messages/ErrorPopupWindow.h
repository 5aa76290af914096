#pragma once

#include "gui/kit/TouchControl.h"

class QLabel;
class QTextEdit;
class TouchButton;

// The answer the error pop-up reports; only its Close button reports one.
enum eErrorPopupWindowButton {
    eErrorPopupButtonClose = 0,
};

// The modal window that shows the most important active error: its short description, its troubleshooting
// page, a Close button and a button that opens the error list page.
class ErrorPopupWindow : public TouchControl {
    Q_OBJECT

public:
    // The title of the error list page that the view button opens.
    static const QString kErrorListScreenTitle;

    explicit ErrorPopupWindow(QWidget* parent);

    void createControls() override;
    void doLayout() override;
    void onHide() override {}

    // Fills the window from the first entry of the active error list and shows it.
    virtual void display();
    virtual void show();

    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* messageLabel() const { return m_messageLabel; }
    QLabel* buttonStrip() const { return m_buttonStrip; }
    QTextEdit* helpView() const { return m_helpView; }
    TouchButton* closeButton() const { return m_closeButton; }
    TouchButton* viewButton() const { return m_viewButton; }

signals:
    void signalErrorPopupWindowButtonClick(eErrorPopupWindowButton eButton);

protected slots:
    virtual void onCloseButtonClick(bool emitClose);
    virtual void onViewErrorButtonClick(bool emitClose);

private:
    void setupWindowForDisplay();

    int m_iLeft = 0;
    int m_iTop = 0;
    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_iButtonWidth = 60;
    int m_iRowHeight = 60;
    QLabel* m_messageLabel = nullptr;
    QLabel* m_buttonStrip = nullptr;
    QLabel* m_titleLabel = nullptr;
    QTextEdit* m_helpView = nullptr;
    TouchButton* m_closeButton = nullptr;
    TouchButton* m_viewButton = nullptr;
};
