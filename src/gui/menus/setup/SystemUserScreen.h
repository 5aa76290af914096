#pragma once

#include "gui/controls/VirtualKeypad.h"
#include "gui/controls/VirtualTimeKeypad.h"
#include "gui/shell/MenuScreen.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

class CustomQTable;
class KnobHandler;
class Property;
class QFrame;
class TouchButton;

// The user preferences page: the control panel's fourteen preferences in a table (two rows shown, the others
// reachable with knob 1), a value button that changes the current one, a reset of it to its default, and the
// multiviewer clock. The controller keeps the preferences; the page shows what it reports.
class SystemUserScreen : public MenuScreen {
    Q_OBJECT

public:
    static constexpr int kPreferences = 14;
    static constexpr int kClockIndex = 15;
    enum KeypadMode { kOnOffMode = 0, kNumberMode = 1, kClockMode = 3 };

    explicit SystemUserScreen(QWidget* parent);
    ~SystemUserScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    ButtonData* getHorizToolBarData(int* size) override;

    // What tests and pictures read.
    CustomQTable* table() const { return m_pTable; }
    TouchButton* valueButton() const { return m_pValueButton; }
    VirtualKeypad* numericKeypad() const { return m_pKeypad; }
    VirtualTimeKeypad* clockKeypad() const { return m_pClockKeypad; }
    KnobHandler* knobHandler() const { return m_pKnobHandler; }
    int currentIndex() const { return m_iCurrentIndex; }
    // The preference row the value button and the number keypad act on.
    QVariant selectedItem() const override { return m_iCurrentIndex; }
    int keypadMode() const { return m_iKeypadMode; }
    QVariant preference(int index) const;

public slots:
    void updateTableSelectedState(int currentRow, int currentColumn, int previousRow, int previousColumn);
    virtual void onButtonClicked();

protected slots:
    virtual void onNumericKeypadDataReady(QVariant* value, VirtualKeypad::ValueUsage usage);
    virtual void onKnobDataReady(int iKnob, QVariant value);
    virtual void onButtonValueChange(QVariant value);
    virtual void onKeypadVisibleChange(bool bIsVisible);
    virtual void onDateTimeKeypadVisibleChange(bool bIsVisible);
    virtual void onTimeKeypadDataReady(QVariant* value, VirtualKeypad::ValueUsage usage);
    virtual void createProperties();

private:
    void setupTable();
    void setupData();
    void setCurrentKeypad();
    void showSetting(int index);
    void loadValueButton();

    KnobHandler* m_pKnobHandler = nullptr;
    QList<Property*> m_knobList;
    Property* m_pRowProperty = nullptr;
    int m_iCurrentIndex = 0;
    QList<Property*> m_preferences;
    int m_iKeypadMode = kNumberMode;
    CustomQTable* m_pTable = nullptr;
    TouchButton* m_pValueButton = nullptr;
    QPointer<VirtualKeypad> m_pKeypad;
    QPointer<VirtualTimeKeypad> m_pClockKeypad;
    eSystemClockMode m_eClockMode = SYSTEM_CLOCK_24_HOUR;
    QFrame* m_pRule = nullptr;
};
