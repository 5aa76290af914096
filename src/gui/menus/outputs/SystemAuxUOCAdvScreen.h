#pragma once

#include "foundation/Enum.h"
#include "foundation/FrameEnums.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

class CardUOCChannelInfo;
class CustomQTable;
class Property;
class QFrame;
class TitleBar;
class ToolBox;
class TouchButton;
class UCOutput;

// The advanced timing page of one output-card output ("System Menu > Out Setup > SOC Setup > Advanced"), opened from
// the output converter page: active size and position, sync widths, totals and the offsets against the reference.
// Position, active, sync and offset knobs send at once and show what the frame reports back; the totals are held
// until "Apply", because changing them disrupts the output. GUI thread only.
class SystemAuxUOCAdvScreen : public MenuScreen {
    Q_OBJECT

public:
    // The knob page; its value is the tag of the checked output button plus one.
    enum KnobsBarBinding {
        KnobsNone = 0,
        KnobsTotals = 1,
        KnobsActivePos = 2,
        KnobsSync = 3,
        KnobsOffsetTiming = 4,
    };
    // Indices into the property list.
    enum PropertyIndex {
        HPos = 0,
        HActive,
        HTotal,
        HSync,
        VPos,
        VActive,
        VTotal,
        VSync,
        HOffset,
        VOffset,
        HTotalTemp,
        VTotalTemp,
        PropertyCount
    };
    static constexpr int kModifierTag = 0, kApplyTag = 1;
    static constexpr int kOffsetTimingInfoButton = 5;
    static constexpr int kBackButton = 9;

    explicit SystemAuxUOCAdvScreen(QWidget* parent);
    ~SystemAuxUOCAdvScreen() override;

    // Binds the page to output `outputIndex` (0 or 1) of the card in `slot` and refreshes its values; the knob page
    // and the pending totals stay.
    void initializeMenu(SlotNumber slot, int outputIndex, ModuleType module);
    // Shows the output window's aspect ratio in the status table.
    void setAspectRatio(EnumValue value);

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* size) override;

    // Whether offsets may be set between outputs at rates `native` and `output` (format names, rate after "@");
    // `previous` stands when a rate is missing.
    static bool offsetTimingAllowed(const QString& native, const QString& output, bool previous);
    static QString getLabelText_RefInfo();
    static QString getLabelText_TotalInfo();

    SlotNumber slot() const { return m_eSlot; }
    int outputIndex() const { return m_iOutputIndex; }
    int outputNumber() const { return m_iOutputNumber; }
    ModuleType module() const { return m_eModule; }
    const QString& device() const { return m_strDevice; }
    KnobsBarBinding knobsBinding() const { return m_eBinding; }
    const QList<Property*>& properties() const { return m_properties; }
    bool isOffsetTimingAllowed() const { return m_bOffsetTimingAllowed; }
    CustomQTable* statusTable() const { return m_pTable; }
    ToolBox* outputBox() const { return m_pOutputBox; }
    TouchButton* modifierButton() const { return m_pModifierButton; }
    TouchButton* applyButton() const { return m_pApplyButton; }
    TitleBar* adjustmentPanel() const { return m_pAdjustPanel; }
    TitleBar* statusPanel() const { return m_pStatusPanel; }
    TitleBar* totalsNote() const { return m_pTotalsNote; }
    const QVector<QFrame*>& bracketLines() const { return m_lines; }
    const QVector<UCOutput*>& outputDrawings() const { return m_outputDrawings; }

public slots:
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    void onKnobButtonValueChanged(QVariant value) override;
    virtual void slotCardStatusChanged(SlotNumber eSlotNum);
    virtual void onOutputButtonClicked(bool bClicked);

protected:
    virtual void setUpKnobsToolBar();
    virtual void setUpHorizontalToolBar();
    void createProperties();
    void setupTable();
    void createControlsHVOutput();
    void updateAllProperties();
    void setUpCurrentLook();
    void updateTable();
    void updateUOCTiming();
    void updateMiscOutputProcessingProperties();
    void setStateOffsetTiming();
    void updateOffsetTimingBtnState();
    void updateUOCConnectorStateForFormat();
    void setStateKnobModifierButtons(int binding);
    void setStateApplyBtnVisible(bool visible);
    // Drops the totals turned but not applied.
    void dropPendingTotals();
    void sendTimingProcessingTypeKnobChangeMessage(int type, const QVariant& value, const QString& device);
    CardUOCChannelInfo* record() const;
    QString knobDevice() const;

private slots:
    void onKnobModifierButtonClicked(bool checked);

private:
    KnobsBarBinding m_eBinding = KnobsNone;
    CustomQTable* m_pTable = nullptr;
    ToolBox* m_pOutputBox = nullptr;
    TouchButton* m_pModifierButton = nullptr;
    TouchButton* m_pApplyButton = nullptr;
    QVector<QFrame*> m_lines;
    TitleBar* m_pAdjustPanel = nullptr;
    TitleBar* m_pTotalsNote = nullptr;
    TitleBar* m_pStatusPanel = nullptr;
    QString m_strDevice;
    QList<Property*> m_properties;
    int m_iOutputIndex = -1;
    SlotNumber m_eSlot{0};
    ModuleType m_eModule = MODULE_NONE;
    int m_iOutputNumber = -1;
    QVector<UCOutput*> m_outputDrawings;
    bool m_bOffsetTimingAllowed = false;
};
