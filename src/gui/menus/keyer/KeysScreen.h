#pragma once

#include "foundation/Enum.h"
#include "foundation/FrameEnums.h"
#include "gui/menus/color/ColorPickerPopUp.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/messages/MessageSeverity.h"

#include <QList>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <QVariant>

#include <array>
#include <vector>

class CustomQTable;
class Property;
class TitleBar;
class TouchButton;
class VirtualCopyKeySettingsKeypad;

// The keyer menu: the operator picks one of the five keyers in the input table (or on the Keyer button) and sets
// it up: key type, fill, bus, the knob groups of clip, gain and opacity, the chroma adjustments and the matte
// colour, the hue picked from the picture, and the keyer's use of a DVE channel. Every change goes out as a "KY_"
// triple for the selected keyer; the frame's reports bring the page into step. One class over several files:
// the page and its table here, the bars, the knobs and matte colour, the DVE boxes with hue picking, and the
// inbound values each in a file of their own. GUI thread only.
class KeysScreen : public MenuScreen {
    Q_OBJECT

public:
    static constexpr int kKeyers = 5;
    static constexpr int kKeyerDSK = 4;
    static constexpr int kKeyProperties = 28;

    // Fixed positions in a keyer's property list; every part of the page addresses a property by them.
    enum KeyProperty : int {
        KP_Clip = 0,
        KP_Gain,
        KP_Opacity,
        KP_ChromaKeyClip,
        KP_ChromaKeyRamp,
        KP_ChromaKeyOpacity,
        KP_ChromaKeyHue,
        KP_ChromaKeySpillSup,
        KP_ChromaKeyShadowSup,
        KP_ChromaKeyHilightSup,
        KP_ChromaKeyLuma,
        KP_ChromaKeySatClip,
        KP_ChromaKeySatGain,
        KP_EdgeHue,
        KP_EdgeLum,
        KP_EdgeSat,
        KP_EdgeWidth,
        KP_MatteHue,
        KP_MatteLum,
        KP_MatteSat,
        KP_MaskTop,
        KP_MaskBottom,
        KP_MaskLeft,
        KP_MaskRight,
        KP_KeyType,
        KP_KeyFill,
        KP_KeyBus,
        KP_ExtDSK,
    };

    // The knob groups: member indexes of "KnobsBarBinding".
    enum KnobGroup : int {
        KG_KeyClipGain = 0,
        KG_MatteColorHueLumaSat = 1,
        KG_AdjustChroma = 2,
        KG_SpillShadowHilight = 3,
        KG_SaturationClipGain = 4,
    };

    enum tag_eHToolbarShown : int { KEYER_TOOLBAR = 0, ADVANCED_TOOLBAR = 1 };

    static Enum* const _keyersEnum;
    static Enum* const _DSKExtSrcEnum;
    static Enum* const _keyTypeEnum;
    static Enum* const _edgeEnum;
    static Enum* const _keyFillEnum;
    static Enum* const _priorityEnum;
    static Enum* const _effectsEnum;
    static Enum* const _keyBusEnum;
    static Enum* const _knobsBarBindingEnum;
    static Enum* const m_eDVEOnOffEnum;

    explicit KeysScreen(QWidget* parent);
    ~KeysScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    void setSubScreen(QString keyerName) override;
    void updateTitle() override;
    ButtonData* getHorizToolBarData(int* count) override;
    ButtonData* getHorizButtonBarData(int* count) override;
    // The keyer shown ("M/E 1, Key 1"): every list, keypad and picker of the page acts on it.
    QVariant selectedItem() const override;

    int GetCurrentKeyArrayIndex() const;
    int getSelectedKeyIndex() const;
    QString selectedKeyerName() const;
    void updatePrompt();

    // What tests and pictures look at.
    CustomQTable* inputTable() const { return m_pInputTable; }
    TitleBar* dveModeBox() const { return m_pDVEModeBox; }
    TitleBar* dveFunctionsBox() const { return m_pDVEFunctionsBox; }
    TouchButton* pipButton() const { return m_pPIPButton; }
    TouchButton* keyButton() const { return m_pKEYButton; }
    TouchButton* dveOnOffButton() const { return m_pDVEOnOffButton; }
    TouchButton* dveMenuButton() const { return m_pDVEMenuButton; }
    TouchButton* resetButton() const { return m_pResetButton; }
    TouchButton* colorWheelButton() const { return m_pColorWheelButton; }
    ColorPickerPopUp* colorPickerPopUp() const { return m_pColorPickerPopUp; }
    VirtualCopyKeySettingsKeypad* copyKeypad() const { return m_pCopyKeySettingsKeypad; }
    int knobGroup() const { return m_eKnobsBarBinding; }
    tag_eHToolbarShown toolbarShown() const { return m_eToolbarShown; }
    const QList<Property*>& keyProperties(int keyer) const;
    int chromaCursorX(int keyer) const { return m_usChromaCursorX[static_cast<std::size_t>(keyer)]; }
    int chromaCursorY(int keyer) const { return m_usChromaCursorY[static_cast<std::size_t>(keyer)]; }
    std::array<unsigned short, 3> matteLevels(int keyer) const;
    bool meLock() const { return m_bMELock; }

    // Input table.
    void createTable();
    void refreshInputEntry(int row);
    // DVE assignment of every keyer and the two DVE boxes.
    void setUpGroupBoxes();
    void setUpGroupBoxesEntry(int keyerIndex);

    // Bars.
    void setUpHorizontalToolBar();
    void showHorizontalToolBar(tag_eHToolbarShown shown);
    void setUpHorizontalButtonBar();
    void setupLumaHorizontalbuttonBar(QList<Property*>& list);
    void setupChromaHorizontalbuttonBar(QList<Property*>& list);
    void setupLinearHorizontalbuttonBar();
    void setExtDskControlState();
    void refreshCopyKeyKeypadIfNecessary(int row);

    // Knobs.
    virtual void setUpKnobsToolBar();
    virtual void createProperties();
    int getKnobsBarBindingForCurrentType(int buttonTag) const;
    bool clampChromaClip(unsigned int ramp) const;

    // Matte colour.
    void SendColorToFrame(unsigned short hue, unsigned short sat, unsigned short lum);
    void resetMatteColorHueLumaSat();

    // DVE boxes.
    void createDVEModeButtonBar();
    void createDVEFunctionsButtonBar();
    void setUpDVEModeButtonBar();

    // Hue picking.
    void onAutoHueButtonClicked(bool checked);
    void readCursorAndSetHue();
    void clearCurrentKeyPickHue();
    void clearAllPickHue();
    void calcJoystickValueInRange(int dx, int dy, int* x, int* y, int keyerIndex) const;

public slots:
    void slotVidRefSettingsChanged();
    void slotFrameValueChanged(QString device, QString property, QString value) override;
    // A keyer whose matte the controller never reported shows the matte the page began with again; its levels
    // have no report that gives back those knobs.
    void takeControllerState() override;
    virtual void onSlotCardStatusChanged(SlotNumber slot);
    void slotJoystickEvent(int x, int y, int z) override;
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    void onHorizToolBarCheckChanged(bool checked) override;
    void onHorizButtonBarClicked() override;
    void onHorizButtonBarCheckChanged(bool checked) override;
    void onHorizButtonBarValueChanged(QVariant value) override;
    void onKnobButtonValueChanged(QVariant value) override;
    void onKnobToolBarButtonClicked() override;
    virtual void onDVEFunctionOnOffChange(QVariant value);
    virtual void onDVEFunctionOnOffCheckChanged(bool checked);
    virtual void onDVEFunctionClick();
    virtual void onDVEModeClick();
    virtual void onMessageWindowButtonClick(eMessageWindowButton button);
    virtual void onKnobModifierButtonClicked(bool checked);

protected slots:
    void onColorWheelPopupClicked(bool checked);
    void onColorPickerPopUpColorSelect(QRgb rgb);
    void onColorPickerPopUpColorSelect(unsigned char index, QRgb rgb);

private slots:
    void refreshInputTable();
    void slotTableSelectedState(int currentRow, int currentColumn, int previousRow, int previousColumn);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    bool isActive() const;
    bool pipChecked() const;
    bool externalDskActive() const;
    QList<Property*>& selectedList();
    Property* keyProperty(int keyer, KeyProperty position) const;
    QString keyText(int keyer, KeyProperty position) const;
    void sendKey(const char* property, const QVariant& value);
    void sendKeyTo(const QString& device, const char* property, const QVariant& value);
    void sendMatteLevels(unsigned short y, unsigned short cb, unsigned short cr);
    void hidePickHueButtons();
    void endHiddenPick();
    TouchButton* toolButton(int index) const;
    TouchButton* barButton(int index) const;
    static QString tableCellText(CustomQTable* table, int row, int column);
    QString dveChannelText(bool assigned, signed char card, signed char channel, int keyer) const;

    // Knob set-up and sending, by group.
    void bindKnobGroup(int group, QList<Property*>& list);
    void sendKnobValue(int group, int knob, const QVariant& value);
    void onMatteColorHueLumaSatKnobButtonValueChanged(int knob, QVariant value);
    void sendGroupDefaults(int group);

    // Inbound values.
    bool doKnobValuePropertyChanged(KeyProperty position, const QString& device, const QString& value, int selected);
    bool doChromaRampPropertyChanged(const QString& device, const QString& value, int selected);
    bool doChromaAutoHueModePropertyChanged(const QString& device, const QString& value, int selected);
    void doChromaCursorPropertyChanged(const QString& device, const QString& value, bool xAxis);
    void doChromaCursorMinMaxPropertyChanged(const QString& device, const QString& value);
    bool doFillMattePropertyChanged(const QString& device, const QString& value);
    void doKeyCutKeyOrFillPropertiesChanged(const QString& device, const QString& property, const QString& value);
    bool doKeyTypePropertyChanged(const QString& device, const QString& value);
    bool doFillTypePropertyChanged(const QString& device, const QString& value);
    void doBusTypePropertyChanged(const QString& device, const QString& value);
    void doExtDskModePropertyChanged(int mode);
    void doPIPModePropertyChanged();
    void doDVEModePropertyChanged();
    void doPvwPgmPropertyChanged(const QString& device, int value, int selected);
    void doPgmLEDPropertyChanged(const QString& device, int value, int selected);
    void doMELockpropertyChanged(int lock);

    template <class T> using PerKeyer = std::array<T, kKeyers>;

    EnumValue m_eExtDSKMode;
    EnumValue m_eKeyType;
    EnumValue m_eKeyFill;
    EnumValue m_eKeyBus;
    int m_eKnobsBarBinding = KG_KeyClipGain;
    std::vector<QList<Property*>> m_keyProperties;
    QList<Property*> m_pageProperties;
    VirtualCopyKeySettingsKeypad* m_pCopyKeySettingsKeypad = nullptr;
    bool m_bMELock = false;
    CustomQTable* m_pInputTable = nullptr;
    PerKeyer<QString> m_sCutName;
    PerKeyer<QString> m_sFillName;
    PerKeyer<unsigned short> m_usMatteY{};
    PerKeyer<unsigned short> m_usMatteCb{};
    PerKeyer<unsigned short> m_usMatteCr{};
    PerKeyer<bool> m_bMatteReported{};
    PerKeyer<unsigned short> m_usChromaAutoHueMode{};
    PerKeyer<bool> m_bPvwPgmState{};
    PerKeyer<bool> m_bPvwPgmLED{};
    PerKeyer<short> m_usChromaCursorX{};
    PerKeyer<short> m_usChromaCursorY{};
    PerKeyer<int> m_iCursorXMin{};
    PerKeyer<int> m_iCursorXMax{};
    PerKeyer<int> m_iCursorYMin{};
    PerKeyer<int> m_iCursorYMax{};
    PerKeyer<bool> m_bTakeCursorX{};
    PerKeyer<bool> m_bTakeCursorY{};
    PerKeyer<bool> m_bDVECutAssigned{};
    PerKeyer<signed char> m_cDVECutCard{};
    PerKeyer<signed char> m_cDVECutChannel{};
    PerKeyer<bool> m_bDVEFillAssigned{};
    PerKeyer<signed char> m_cDVEFillCard{};
    PerKeyer<signed char> m_cDVEFillChannel{};
    tag_eHToolbarShown m_eToolbarShown = KEYER_TOOLBAR;
    TouchButton* m_pPIPButton = nullptr;
    TouchButton* m_pKEYButton = nullptr;
    TouchButton* m_pDVEOnOffButton = nullptr;
    TouchButton* m_pDVEMenuButton = nullptr;
    TitleBar* m_pDVEModeBox = nullptr;
    TitleBar* m_pDVEFunctionsBox = nullptr;
    TouchButton* m_pResetButton = nullptr;
    EnumValue m_eDVEOnOff;
    TouchButton* m_pColorWheelButton = nullptr;
    // Not a child of the page (it covers the whole window), so it may be gone before the page.
    QPointer<ColorPickerPopUp> m_pColorPickerPopUp;
    // The keyer whose swap the open question asks about; empty while none is asked.
    QString m_sSwapKeyer;
};
