#pragma once

#include "foundation/FrameEnums.h"
#include "gui/menus/outputs/UOCSetupBase.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class CardUOCChannelInfo;
class QFrame;
class Property;
class SystemAuxUOCAdvScreen;

// The setup page of one output of a universal output card ("System Menu > Out Setup > SOC Setup"), opened from the
// Out Setup page for the selected output: its format and sync, processing and colour correction, copying all its
// settings to another output and restoring its defaults. Every change goes to the frame as a triple and the page
// shows what comes back: a knob turn leaves its value alone until the frame reports the new one.
class SystemAuxUOCScreen : public UOCSetupBase {
    Q_OBJECT

public:
    // What the four knobs adjust; any other value behaves as KnobsNone.
    enum KnobsBarBinding {
        KnobsNone = 0,
        ColorBrightContrastGamma = 1,
        ColorRGBBright = 2,
        ColorRGBContrast = 3,
        ColorHueSat = 4,
        OutputWindowSizePos = 5,
        OutputCustomAspect = 6,
        SourceWindowSizePos = 7,
        OutputMask = 8,
        ProcessSharpness = 9,
        ProcessFlicker = 10,
        ProcessMotionThreshold = 11,
    };
    static constexpr int kLastKnobsBinding = ProcessMotionThreshold;

    explicit SystemAuxUOCScreen(QWidget* parent);
    ~SystemAuxUOCScreen() override;

    // Binds the page to output `outputIndex` (0 or 1) of the card in `slot` and refreshes it; the sub-menu and the
    // knob page stay as they were.
    void initializeMenu(SlotNumber slot, int outputIndex, ModuleType module);

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    void takeControllerState() override;
    ButtonData* getHorizToolBarData(int* size) override;

    SlotNumber slot() const { return m_eSlot; }
    // The page's output while its card runs: the page's lists and pop-ups act on it.
    QVariant selectedItem() const override;
    int outputIndex() const { return m_iOutputIndex; }
    int outputNumber() const { return m_iOutputNumber; }
    ModuleType module() const { return m_eModule; }
    const QString& device() const { return m_strDevice; }
    KnobsBarBinding knobsBinding() const { return m_eBinding; }
    const QList<Property*>& colorProperties() const { return m_listColorProperties; }
    const QList<Property*>& processProperties() const { return m_listProcessProperties; }
    const QList<Property*>& windowProperties() const { return m_listWindowProperties; }
    const QStringList& copyNames() const { return m_copyNames; }
    PopUpOutputFormat* copyPopup() const { return m_pCopyPopup; }
    SystemAuxUOCAdvScreen* advancedScreen() const { return m_pAdvancedScreen; }
    ToolBox* sizingBox() const { return m_pSizingBox; }
    ToolBox* quickAdjustBox() const { return m_pQuickAdjustBox; }
    ToolBox* maskPresetsBox() const { return m_pMaskPresetsBox; }
    TouchButton* aspectLockButton() const { return m_pAspectLockButton; }
    const QVector<QFrame*>& aspectLockLines() const { return m_lockLines; }
    // The aspect lock of a size page; false for a page without one.
    bool isAspectLocked(KnobsBarBinding binding) const { return m_lockMap.value(binding, false); }
    bool showsClosedLock() const;

    using UOCSetupBase::updateUOCConnectorStateForFormat;
    // Both outputs of the page's card, each on its own drawing.
    void updateUOCConnectorStateForFormat();
    void updateUOCBtnStateForFormat() override;
    void setMotionThresholdVisibleState() override;
    using UOCSetupBase::getCurrentOutputIndex;
    // The row of this output's format among the compatible formats; -1 for none.
    int getCurrentOutputIndex();

public slots:
    void slotFrameValueChanged(QString device, QString property, QString value) override;
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    void onKnobButtonValueChanged(QVariant value) override;
    virtual void slotCardStatusChanged(SlotNumber slot);
    void onSubMenuButtonClicked(bool checked) override;
    void onProcessButtonClicked(bool checked) override;
    void onProcessButtonValueChanged(QVariant value) override;
    void onOutputButtonClicked(bool checked) override;
    void onColorButtonClicked(bool checked) override;
    void onKnobModifierButtonClicked(bool checked) override;
    virtual void onFormatAcceptButtonClicked(QVariant rowIndex);
    virtual void onCopyUOCSettingsAcceptButtonClicked(QVariant rowIndex);
    void onAuxNameReported(QString device, QString property, QString value);
    void updateTable();
    virtual void onSizingButtonClicked(bool bClicked);
    virtual void onQuickFillButtonClicked(bool bClicked);
    virtual void onMaskPresetButtonClicked(bool bClicked);
    void slotJoystickEvent(int iXValue, int iYValue, int iZValue) override;

protected:
    virtual void setUpKnobsToolBar();
    virtual void setUpHorizontalToolBar();
    void createProperties();
    void updateAllProperties();
    void setUpCurrentLook();
    void updateHToolBarShown();
    // The copy list: every other output of the output cards, one row each, named as the cache names it now.
    void setupUOCList();
    void showCopyNames();
    bool outputCardRuns() const;
    // The copy list's rows as "slot output" pairs, in row order.
    QString copyTargetsText() const;
    // What the copy list is opened for: the page's output and the rows it shows. A card starting or leaving rebuilds
    // the rows, and a row picked before then would name another output.
    OpenedFor openedForCopyTargets();
    void setStateKnobModifierButtons(KnobsBarBinding binding);
    void updateValueButtons();
    void updateAllColorProperties();
    void updateMiscOutputProcessingProperties();
    void handleValueChangedColorProperties(const QString& device, const QString& property, const QString& value);
    void sendColorTypeKnobChangeMessage(int knob, const QVariant& value, const QString& device);
    void sendTimingProcessingTypeKnobChangeMessage(int knob, const QVariant& value, const QString& device);
    void processButtonWithdrawn(int index) override;
    void showGroupPanels();
    void createControlsSizeScaling();
    void layoutSizeScaling();
    void sendWindowTypeKnobChangeMessage(int knob, const QVariant& value, const QString& device);
    void setStateAspectLockBtnVisible(bool visible);
    void setAspectLockImage(bool closed);
    void updateAllWindowProperties();
    // The windows refitted by the cache to a new format (the output's or the converter's own): read again, the knobs
    // bound to them, the keypad's entry ended.
    void windowRefitted();
    void updateMaskProperties(CardUOCChannelInfo* record);
    void updateOwinandIwinProperties(CardUOCChannelInfo* record);
    void updateOwinAspectRatio();
    void handleValueChangedWindowProperties(const QString& property);
    CardUOCChannelInfo* record() const;
    QString knobDevice() const;

private:
    SlotNumber m_eSlot{0};
    int m_iOutputIndex = -1;
    int m_iOutputNumber = -1;
    ModuleType m_eModule = MODULE_NONE;
    QString m_strDevice;
    KnobsBarBinding m_eBinding = KnobsNone;
    QPointer<PopUpOutputFormat> m_pCopyPopup;
    SystemAuxUOCAdvScreen* m_pAdvancedScreen = nullptr;
    QList<Property*> m_listColorProperties;
    QList<Property*> m_listWindowProperties;
    QList<Property*> m_listProcessProperties;
    struct CopyTarget {
        SlotNumber slot;
        int output;
    };
    QVector<CopyTarget> m_copyTargets;
    QStringList m_copyNames;
    ToolBox* m_pSizingBox = nullptr;
    ToolBox* m_pQuickAdjustBox = nullptr;
    ToolBox* m_pMaskPresetsBox = nullptr;
    TouchButton* m_pAspectLockButton = nullptr;
    QVector<QFrame*> m_lockLines;
    QImage m_closedLockImage;
    QImage m_openLockImage;
    QMap<int, bool> m_lockMap;
};
