#pragma once

#include "foundation/Enum.h"
#include "foundation/FrameEnums.h"
#include "gui/shell/MenuScreen.h"

class FrameSlot;
class MVR;

// The multiviewer clock page: where the clock takes its time from (internal or an LTC time-code input) and whether
// it shows 12 or 24 hours, beside a drawing of the multiviewer card in slot 11 whose LTC input is coloured by the
// clock source and the LTC signal, and whose SDI outputs by whether the multiviewer's format can go out on SDI.
class SystemMVRClockScreen : public MenuScreen {
    Q_OBJECT

public:
    enum ToolBarIndex { kClockSourceButton = 0, kClockDisplayButton = 1, kBackButton = 9 };
    static constexpr int kSlot = 11;
    static constexpr int kLTCConnector = 5;

    // "MVRClockSource" (Internal, LTC) and "MVRClockDisplay" (12HR, 24HR), registered by name when the program
    // starts, for the program's life.
    static Enum* const m_eClockSourceEnum;
    static Enum* const m_eClockDisplayModeEnum;

    explicit SystemMVRClockScreen(QWidget* parent);
    ~SystemMVRClockScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* size) override;

    void updateMVRLTCConnector();

    // What tests and pictures read.
    FrameSlot* slotDrawing() const { return m_pSlot; }
    MVR* cardDrawing() const { return m_pCard; }
    const EnumValue& clockSource() const { return m_clockSource; }
    const EnumValue& clockDisplay() const { return m_clockDisplay; }

public slots:
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    virtual void slotCardStatusChanged(SlotNumber eSlotNum);

protected:
    virtual void setUpHorizontalToolBar();

private:
    void updateSDIConnectors();

    EnumValue m_clockSource;
    EnumValue m_clockDisplay;
    FrameSlot* m_pSlot = nullptr;
    MVR* m_pCard = nullptr;
    bool m_bLTCSignalPresent = true;
    int m_iOutputFormat = MV_FORMAT_NONE;
};
