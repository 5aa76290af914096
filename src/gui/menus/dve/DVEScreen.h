#pragma once

#include "foundation/Enum.h"
#include "foundation/FrameEnums.h"
#include "foundation/SBCDataInterface.h"
#include "gui/menus/color/ColorPickerPopUp.h"
#include "gui/shell/MenuScreen.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <array>
#include <map>
#include <utility>

class CMaskWrapperScaled;
class CRectangle;
class CardDVEChannelInfo;
class CustomQTable;
class DVEKeyFrameInfo;
class DVELinkSettingsKeypad;
class PopUpTypeSelect;
class Property;
class QFrame;
class QLabel;
class TitleBar;
class ToolBar;
class ToolBox;
class TouchButton;
class VideoFormatContainer;
struct KeyInfo;

// The DVE menu: one DVE channel at a time (channels 1 to 4: slot 9 channels 1 and 2, slot 10 channels 1 and 2), and
// within it one of its two key frames. Every adjustment belongs to the key frame on screen and goes out through the
// link manager, so linked channels follow; the frame's reports bring the page into step. One class over several
// files, one per area (the sections below name them): the screen frame and sub-menu switching, the tool bars with
// the channel table and channel change, the inbound values, the knobs, the windows and mask, the key frames, the
// border/shadow/opacity group, the advanced groups and the shot boxes. GUI thread only.
class DVEScreen : public MenuScreen {
    Q_OBJECT

public:
    // The knob page bound to the knob bar.
    enum KnobsBarBinding : int {
        DVEKnobsNone = 0,
        DVEKnobsEffectSetup = 1,
        DVEKnobsSizePosition = 2,
        DVEKnobsCustomAspect = 3,
        DVEKnobsPanZoom = 4,
        DVEKnobsMask = 5,
        DVEKnobsBorder = 6,
        DVEKnobsShadowSizePosition = 7,
        DVEKnobsShadow = 8,
        DVEKnobsOpacity = 9,
        DVEKnobsBrightContrast = 10,
        DVEKnobsRGBBright = 11,
        DVEKnobsRGBContrast = 12,
        DVEKnobsHueSat = 13,
        DVEKnobsExtras = 14,
    };

    // Which rows the horizontal tool bar shows.
    enum tag_eDVEToolbarShown : int { eDVEToolbarMain = 0, eDVEToolbarShotBox = 1, eDVEToolbarAdvanced = 2 };

    // The sub-menus; Advanced is only a request and resolves to the advanced sub-menu last chosen.
    enum SubMenu : int {
        SubMenuNone = -1,
        SubMenuEffectSetup = 0,
        SubMenuSizePosition = 1,
        SubMenuPanZoom = 2,
        SubMenuMask = 3,
        SubMenuBorderShadowOpacity = 4,
        SubMenuShotBox = 5,
        SubMenuAdvanced = 6,
        SubMenuColorEffects = 7,
        SubMenuExtras = 8,
    };

    // The buttons of the tool bars, by index (= tag).
    enum ToolBarButton : int {
        TB_Channel = 0,
        TB_RunToKeyFrame1 = 1,
        TB_RunToKeyFrame2 = 2,
        TB_ShotBox = 3, // shot-box bar: Save
        TB_DVELink = 5, // shot-box bar: Name
        TB_AspectRatio = 6,
        TB_CustomAspect = 7, // shot-box bar: Delete
        TB_KeyMenu = 8,
        TB_Advanced = 9, // shot-box and advanced bars: Back
    };

    // One shot box as the controller reports it.
    struct shotButtonInfo {
        QString name;
        bool used = false;
    };
    static constexpr int kShotBoxes = 128;

    // The eight per-key-frame property lists and the positions in each; every user indexes them by these.
    enum PropertyList : int {
        PL_SizePos = 0,
        PL_PanZoom,
        PL_Mask,
        PL_ShadowSizePos,
        PL_Border,
        PL_Shadow,
        PL_AdvColor,
        PL_AdvExtra,
        PL_Count
    };
    enum SizePosProperty : int { SP_HSize = 0, SP_VSize, SP_HPos, SP_VPos, SP_OwinCustomAspect };
    enum PanZoomProperty : int { PZ_HSrcSize = 0, PZ_VSrcSize, PZ_HSrcPos, PZ_VSrcPos, PZ_IwinCustomAspect };
    enum MaskProperty : int { MP_MaskTop = 0, MP_MaskBottom, MP_MaskLeft, MP_MaskRight };
    enum ShadowSizePosProperty : int { SSP_HShadowSize = 0, SSP_VShadowSize, SSP_HShadowPos, SSP_VShadowPos };
    enum BorderProperty : int {
        BP_BorderHue = 0,
        BP_BorderSat,
        BP_BorderLuma,
        BP_BorderWidth,
        BP_BorderMode,
        BP_BorderUnits
    };
    enum ShadowProperty : int {
        SHP_ShadowLuma = 0,
        SHP_ShadowEdgeWidth,
        SHP_ShadowMode,
        SHP_ShadowY,
        SHP_ShadowCb,
        SHP_ShadowCr,
        SHP_ShadowHue,
        SHP_ShadowSat,
        SHP_ShadowOpacity,
        SHP_OverallOpacity
    };
    enum AdvColorProperty : int {
        AC_Bright = 0,
        AC_Contrast,
        AC_Gamma,
        AC_RBrightness,
        AC_GBrightness,
        AC_BBrightness,
        AC_RContrast,
        AC_GContrast,
        AC_BContrast,
        AC_Hue,
        AC_Sat,
        AC_Mono,
        AC_Invert
    };
    enum AdvExtraProperty : int {
        AE_ExtraSharpness = 0,
        AE_ExtraFlicker,
        AE_ExtraMotionThreshold,
        AE_ExtraStrobeRate,
        AE_ExtraDeInterlace,
        AE_ExtraImageFlip,
        AE_ExtraFreeze,
        AE_ExtraRunFreeze,
        AE_ExtraStrobe
    };

    // Registered once, at start-up, for every page that shows these values.
    static Enum* const m_eOnOffEnum;
    static Enum* const m_eDVEEnumAll;
    static Enum* const m_eAspectEnum;
    static Enum* const m_eBorderModeEnum;
    static Enum* const m_eBorderUnitsEnum;
    static Enum* const m_eImageFlipEnum;

    // ---- The screen frame, sub-menu switching, show and hide (DVEScreen.cpp) ----
    explicit DVEScreen(QWidget* parent);
    ~DVEScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    virtual void createProperties();
    void createControlsCommon();
    void createMainSubMenuButtons();
    void doLayoutCommonControls();
    // Shows sub-menu 0..8 (6: the advanced sub-menu last chosen) with its tool bar, knob page and prompt.
    void setSubMenuSelection(int selection);

    // The cached records of the channel on screen; null before a channel is chosen or out of range.
    CardDVEChannelInfo* GetDVEMapPointer() const;
    DVEKeyFrameInfo* GetDVEKeyFramePointer(unsigned char keyFrame) const;
    DVEKeyFrameInfo* GetDVEKeyFramePointer() const;
    // Whether the channel on screen (its record `record`) may be adjusted: its card runs and no T-bar holds it.
    bool channelAdjustable(const CardDVEChannelInfo* record) const;
    // The prompt and the shot-box controls follow whether the channel on screen may be adjusted (its motion, its
    // card stopping or running again).
    void followAdjustable();
    // Whether a press that acts only on the controller's own data (the links, a shot box's name) may act: refused
    // while the channel's effect runs, whatever its card.
    static bool controllerDataEditable(const CardDVEChannelInfo* record);
    // Whether the card of the channel on screen has not run since the page began (none in the frame from the
    // start): unlike a card that stopped or was pulled, the page keeps its shot boxes open under the warning.
    bool cardMissingFromStart() const;
    // Whether "Shot\nBox" may open the shot boxes: the channel may be adjusted, or its card is missing from the start
    // and its effect is at rest.
    bool shotBoxesOpen(const CardDVEChannelInfo* record) const;
    // A Save or Delete armed on the shot boxes ends: the channel it was armed for is no longer the one to act on.
    void disarmShotBoxModes();

    // What tests and pictures look at.
    const EnumValue& channelValue() const { return m_vChannel; }
    int dveChannel() const { return m_iDVEChannel; }
    SlotNumber slot() const { return m_eSlot; }
    int cardChannel() const { return m_iChannel; }
    int keyFrame() const { return m_iKeyFrame; }
    int subMenu() const { return m_iSubMenu; }
    int returnSubMenu() const { return m_iReturnSubMenu; }
    int advancedSubMenu() const { return m_iAdvancedSubMenu; }
    KnobsBarBinding knobsBarBinding() const { return m_eKnobsBarBinding; }
    tag_eDVEToolbarShown toolbarShown() const { return m_eToolbarShown; }
    const EnumValue& linkState() const { return m_vLinkState; }
    const EnumValue& owinAspect() const { return m_vOwinAspect; }
    // The property at `position` of list `list` for key frame 1 or 2; null out of range.
    Property* knobProperty(PropertyList list, int keyFrame, int position) const;
    CustomQTable* channelTable() const { return m_pChannelTable; }
    ToolBox* keyFrameToolBox() const { return m_pKeyFrameToolBox; }
    ToolBox* mainSubMenuToolBox() const { return m_pMainSubMenuToolBox; }
    TitleBar* liveLED(int keyFrame) const { return keyFrame == 1 ? m_pLiveLED1 : m_pLiveLED2; }
    TitleBar* shotBoxName(int keyFrame) const { return keyFrame == 1 ? m_pShotBoxNameKF1 : m_pShotBoxNameKF2; }
    TitleBar* groupPanel() const { return m_pGroupPanel; }
    DVELinkSettingsKeypad* linkKeypad() const { return m_pLinkKeypad; }
    ColorPickerPopUp* colorPickerPopUp() const { return m_pColorPickerPopUp; }
    TouchButton* resetButton() const { return m_pResetButton; }
    TouchButton* aspectLockButton() const { return m_pAspectLockButton; }

    // ---- Tool bars and channel selection (DVEScreenToolBar.cpp) ----
    ButtonData* getHorizToolBarData(int* count) override;
    // The key frame edited, as its DVE device ("6 9 1 1"): every list, keypad and picker of the page acts on it.
    QVariant selectedItem() const override;
    // A member name of "DVEChannelAll" selects that channel; any other name changes nothing.
    void setSubScreen(QString name) override;

public slots:
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    // Every joystick event is applied (applyJoystick) and then acknowledged, so the controller's next event waits
    // for this one only.
    void slotJoystickEvent(int iXValue, int iYValue, int iZValue) override;
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;

protected slots:
    // ---- Screen frame (DVEScreen.cpp) ----
    virtual void onSlotCardStatusChanged(SlotNumber eSlotNum);
    virtual void onSlotEthernetSettingUpdated(eNICInfo eInfo);
    void onFrameInitialising(bool initialising);
    virtual void onSlotOutSettingChanged();
    void onMainSubMenuButtonClicked(bool bClicked);
    void onLEDClicked(bool bClicked);

    // ---- Inbound values (DVEScreenInbound.cpp) ----
    virtual void onSlotFrameValueChanged(QString dev, QString propertyName, QString value);

    // ---- Knobs (DVEScreenKnobs.cpp) ----
    virtual void onKnobButtonValueChanged(QVariant value, bool bIsDeltaValue);
    void onKnobModifierButtonClicked(bool bClicked);
    void onSubMenuBSOBorderButtonValueChanged(QVariant value);

    // ---- Windows and mask (DVEScreenWindows.cpp) ----
    void onSubMenuSizePresetButtonClicked(bool bClicked);
    void onSubMenuPositionPresetOutsideButtonClicked(bool bClicked);
    void onSubMenuPositionPresetInsideButtonClicked(bool bClicked);
    void onSubMenuMaskPresetButtonClicked(bool bClicked);

    // ---- Key frames (DVEScreenKeyFrames.cpp) ----
    void onKeyFrameButtonClicked(bool bClicked);
    void onSubMenuEffectFunctionButtonClicked(bool bClicked);

    // ---- Border, shadow, opacity (DVEScreenBorder.cpp) ----
    void updateColorWheelColor();
    void onColorWheelPopupClicked(bool bClicked);
    void onSubMenuBSOBorderButtonClicked(bool bClicked);
    void onSubMenuBSOShadowButtonClicked(bool bClicked);
    void onSubMenuBSOOpacityButtonClicked(bool bClicked);
    void onKeypadBorderTypeAcceptButtonClicked(QVariant rowIndex);
    void onSubMenuBSOShadowButtonValueChanged(QVariant value);
    void onColorPickerPopUpVisibleChange(bool visible);
    void onColorPickerPopUpColorSelect(QRgb qRGBColorValue);
    void onColorPickerPopUpColorSelect(unsigned char idx, QRgb qRGBColorValue);

    // ---- Advanced: colour effects and extras (DVEScreenAdvanced.cpp) ----
    void onAdvancedSubMenuButtonClicked(bool bClicked);
    void onSubMenuAdvColorButtonClicked(bool bClicked);
    void onSubMenuAdvColorButtonValueChanged(QVariant value);
    void onSubMenuAdvExtraButtonClicked(bool bClicked);
    void onSubMenuAdvExtraButtonValueChanged(QVariant value);
    void onSubMenuAdvExtraProcButtonClicked(bool bClicked);
    void onSubMenuAdvExtraProcButtonValueChanged(QVariant value);

    // ---- Shot boxes (DVEScreenShotBox.cpp) ----
    void onShotboxSubMenuButtonClicked(bool bClicked);
    void onShotboxButtonClicked(bool bClicked);
    void onKeyboardDataReady(QString caller, QString value);

public:
    // ---- Tool bars, channel table, title, prompt, channel change, LEDs (DVEScreenToolBar.cpp) ----
    virtual ButtonData* getActualHorizToolBarData(int* count);
    void showHorizontalToolBar(tag_eDVEToolbarShown shown);
    // The run buttons' arrows (U+25C0, U+25B6) in the large font, after every change of rows.
    void setUpRunButtonArrows();
    virtual void setUpHorizontalToolBar();
    // The DVE bar's "Shot\nBox" from the motion state of the channel on screen (a channel in motion takes none).
    void setShotBoxButtonForMotion();
    void updateDVELink(bool unlinkAll = false);
    void createTable();
    virtual void updateTable(CardDVEChannelInfo* record);
    void setTableMemoryColumns(QString number, QString name);
    void updateTitleChannel();
    void updateAllPopUpButtonsChannelName();
    void updateChannelInfo();
    void updatePrompt();
    void updateValueButtons(SlotNumber slot, int channel);
    KeyInfo* getChannelKeyInfo() const;
    bool isChannelSetToPIPMode() const;
    // The Border Shadow Opacity sub-menu, the knob modifiers and the knobs after the channel's keyer, its mode or the
    // channel's assignment changed.
    void followChannelKeyerMode();
    void handleKeyMenuFrameValueChanges(QString dev, QString propertyName, QString value);
    // Applies m_vChannel; the screen is reloaded when the channel number changes, or always with `reload`.
    void handleDVEChnlChanged(bool reload = false);
    // Closes what was opened for the channel or key frame edited until now, as another is edited: the link keypad
    // with nothing sent.
    void closePopUpsForAnotherItem();
    void doChannelChange(SlotNumber slot, int channel);
    void updateChannelKeyframeProperties(SlotNumber slot, int channel);
    virtual void setUpLEDState();

    // ---- Inbound values (DVEScreenInbound.cpp) ----
    // A "DVEE_" report of the channel on screen, for key frame kf.
    void handleEffectReport(const QString& propertyName, const QString& value, int kf);
    void handleValueChangedVideoProperties(QString propertyName, QString value, int keyFrame);
    void handleValueChangedWindowProperties(QString propertyName, QString value, int keyFrame);
    void handleValueChangedBorderShadowProperties(QString propertyName, QString value, int keyFrame);
    void handleValueChangedKFProperties(QString propertyName, QString value, int keyFrame);

    // ---- Knobs (DVEScreenKnobs.cpp) ----
    using MenuScreen::onKnobButtonValueChanged;
    virtual void setUpKnobsToolBar();
    void setSubMenuKnobState(int subMenu);
    void setStateKnobModifierButtons(KnobsBarBinding page);
    // The aspect lock button shows (picture and check) the lock of that knob page.
    void showAspectLock(KnobsBarBinding page);
    // After a border colour was sent: the colour knobs, the knob bar and the colour wheel show what the edited key
    // frame's record now holds, since the frame's echo of a colour already cached brings no report.
    void showBorderColourSent();
    void sendKnobChangeSizePos(int knob, QVariant value);
    void sendKnobChangePanZoom(int knob, QVariant value);
    void sendKnobChangeMask(int knob, QVariant value);
    void sendKnobChangeShadowSizePos(int knob, QVariant value, SlotNumber slot, unsigned short channel,
                                     unsigned char keyFrame, bool isDelta);

    // ---- Windows and mask (DVEScreenWindows.cpp) ----
    // A position preset's start: unchecks the other grid, then answers the key frame's window with its centre-based
    // rectangle and the native format; null when the preset cannot act (no record, adjustment refused, no format, the
    // window unreadable).
    CMaskWrapperScaled* positionPresetWindow(bool pressed, ToolBox* otherGrid, CRectangle* owin,
                                             const VideoFormatContainer** format);
    // Moves the window to (x, y), keeping its size, and sends it.
    void movePositionPresetWindow(CMaskWrapperScaled* window, const CRectangle& owin, int x, int y);
    void createControlsSizePosition();
    void createControlsPanZoom();
    void createControlsMask();
    void doLayoutSizePosition();
    void doLayoutPanZoom();
    void doLayoutMask();
    void setSubMenuSizePosDisplayState(bool shown);
    void setSubMenuPanZoomDisplayState(bool shown);
    void setSubMenuMaskDisplayState(bool shown);
    // The joystick's effect on the window, pan, mask or shadow of the knob page bound; slotJoystickEvent
    // acknowledges the event afterwards.
    void applyJoystick(int x, int y, int z);
    void sendDVEWindowChangeMessage(CMaskWrapperScaled* window);
    void sendKnobChangeCustomAspect(QVariant ratio);
    void updateOwinAspectRatio(int keyFrame);
    void updateOwinandIwinProperties(CMaskWrapperScaled* window, int row);
    void updateMaskProperties(CMaskWrapperScaled* window, int row);
    void initAllChannelShadowAspectRatio();
    void setStateAspectLockBtnVisible(bool visible);
    void setStateCustomAspectKnob();
    void doAspectRatioBasedMask(int aspect);

    // ---- Key frames (DVEScreenKeyFrames.cpp) ----
    void createControlsEffectSetup();
    void doLayoutEffectSetup();
    void setSubMenuEffectDisplayState(bool shown);
    void doKeyFrameChange();
    void setRunButtonState();
    void setStateKeyframeButtons(int keyFrameCount);
    void setStateEffectMenuButtonsEnabled(int keyFrameCount);
    void updateKeyFrameHeaderProperties(CardDVEChannelInfo* record, DVEKeyFrameInfo* keyFrame, int row);
    // The deletion of key frame 1 or 2 asked of the frame on the channel on screen and not yet confirmed by its
    // smaller total; 0: none.
    int keyFrameDeletePending() const { return awaitedKeyFrameDelete(m_eSlot, m_iChannel); }
    ToolBox* effectFunctionBox() const { return m_pEffectFunctionBox; }

    // ---- Border, shadow, opacity (DVEScreenBorder.cpp) ----
    void createControlsSBO();
    void doLayoutBSO();
    void setSubMenuSBODisplayState(bool shown);
    void updateBorderColorProperty(unsigned short hue, unsigned short saturation, unsigned short lightness);
    void updateBorderShadowProperties(DVEKeyFrameInfo* keyFrame, int row);
    // The key frame's border width as its knob holds it, in that key frame's own units (per cent a fraction,
    // pixels whole).
    static QVariant borderWidthValue(const DVEKeyFrameInfo& keyFrame);
    void setSBOBorderButtonDefault();
    void setSBOBorderButtonEnableState();
    void setSBOBorderWidthKnobProperties(int units);
    void setSBOBorderWidthKnobPropertiesDefault();
    void setSBOOpacityButtonDefault();
    void setSBOShadowButtonDefault();
    void setSBOShadowButtonEnableState();
    void setStateSBOMenuButtonEnabled();
    ToolBox* borderToolBox() const { return m_pBorderToolBox; }
    ToolBox* shadowToolBox() const { return m_pShadowToolBox; }
    TouchButton* opacityButton() const { return m_pOpacityButton; }
    TouchButton* colorWheelButton() const { return m_pColorWheelButton; }
    PopUpTypeSelect* borderTypeKeypad() const { return m_pBorderTypeKeypad; }
    bool colorPickerShown() const { return m_bColorPickerShown; }

    // ---- Advanced: colour effects and extras (DVEScreenAdvanced.cpp) ----
    void createControlsAdvanced();
    void createControlsAdvColor();
    void createControlsAdvExtra();
    void doLayoutAdvanced();
    void doLayoutAdvColor();
    void doLayoutAdvExtra();
    // Shows or hides the advanced box with the group of m_iAdvancedSubMenu (the main sub-menu buttons the other
    // way round).
    void setSubMenuAdvancedDisplayState(bool shown);
    void setSubMenuAdvColorDisplayState(bool shown);
    void setSubMenuAdvExtraDisplayState(bool shown);
    void setStateAdvanceExtraButtons();
    void setFlickerVisibleState();
    ToolBox* advancedToolBox() const { return m_pAdvancedToolBox; }
    ToolBox* advColorToolBox() const { return m_pAdvColorToolBox; }
    ToolBox* advExtraToolBox() const { return m_pAdvExtraToolBox; }
    ToolBox* advExtraProcToolBox() const { return m_pAdvExtraProcToolBox; }

    // ---- Shot boxes (DVEScreenShotBox.cpp) ----
    void createControlsShotbox();
    void doLayoutShotbox();
    void setSubMenuShotBoxDisplayState(bool shown);
    void setShotboxButtonRange(int page, bool refresh);
    void updateShotBoxButtons(bool refreshPage);
    void updateShotBoxForDVEMotion();
    void handleValueChangedShotBoxProperties(QString dev, QString propertyName, QString value);
    // The cache has cleared the shot box of that key frame (1; anything else is 2) of that channel.
    void VoidShotBoxAssociation(unsigned char slot, unsigned char channel, unsigned char keyFrame);
    // Clears every cached key frame's association with a shot box that became empty, on all four channels.
    void forgetShotBoxOnEveryChannel(int shotBox);
    // A press of button `tag` (3 Save, 5 Name, 7 Delete, 9 Back) of the shot-box tool bar, after its guard.
    void onShotBoxToolBarClicked(int tag);
    // The page of shot boxes on screen (0..3), -1 when no page button is checked.
    int shotBoxPage() const;
    // The shot box (1..128) linked to key frame 1 or 2 of the channel on screen; 0 for none.
    int linkedShotBox(int keyFrame) const;
    // Opens the on-screen keyboard to rename shot box 1..128, with its name or (keepText) what the keyboard showed.
    void openShotBoxKeyboard(int shotBox, bool keepText);
    // Links shot box 1..128 to the key frame whose selector button is checked and shows its name there.
    void linkShotBoxToCheckedKeyFrame(CardDVEChannelInfo* record, int shotBox);
    // What tests and pictures look at.
    ToolBox* shotBoxPageToolBox() const { return m_pShotBoxPageToolBox; }
    ToolBox* shotBoxToolBox() const { return m_pShotBoxToolBox; }
    // Shot box 1..128 as the controller reported it; null out of range.
    const shotButtonInfo* shotBoxEntry(int shotBox) const { return m_shotButtons.value(shotBox - 1); }
    bool shotBoxSaveMode() const { return m_bShotBoxSaveMode; }
    bool shotBoxDeleteMode() const { return m_bShotBoxDeleteMode; }

    // Button `index` of a panel box; null for a missing box or index.
    static TouchButton* boxButton(ToolBar* box, int index);
    // Sets the check whatever the button's enabled state (a disabled touch button ignores it otherwise).
    static void forceChecked(TouchButton* button, bool checked);
    // forceChecked(false) for a checked button; an unchecked one is left alone.
    static void forceUncheck(TouchButton* button);

protected:
    // ---- Screen state shared by every area ----
    KnobsBarBinding m_eKnobsBarBinding = DVEKnobsNone;
    EnumValue m_vLinkState;
    EnumValue m_vChannel;
    EnumValue m_vOwinAspect;
    EnumValue m_vBorderMode;
    EnumValue m_vBorderUnits;
    EnumValue m_vShadowState;
    EnumValue m_vMono;
    EnumValue m_vInvert;
    EnumValue m_vKeyFrameFreeze;
    EnumValue m_vRunFreeze;
    EnumValue m_vStrobe;
    EnumValue m_vImageFlip;
    EnumValue m_vDeInterlace;
    tag_eDVEToolbarShown m_eToolbarShown = eDVEToolbarMain;
    int m_iDVEChannel = 1;
    SlotNumber m_eSlot{};
    int m_iChannel = 1;
    int m_iKeyFrame = 1;
    int m_iSubMenu = SubMenuNone;
    int m_iReturnSubMenu = SubMenuSizePosition;
    int m_iAdvancedSubMenu = SubMenuColorEffects;
    // A page without an entry reads false.
    QMap<KnobsBarBinding, bool> m_aspectLock;
    // "Delete\nKF" asks for key frame 2 to be edited again once it is back, on the channel (1 to 4) it was
    // pressed on only; 0 asks nothing.
    int m_iCheckKeyFrame2Channel = 0;
    bool m_bColorPickerShown = false;

    // Per key frame (index = key frame - 1); owned by the screen.
    QVector<QList<Property*>> m_sizePosProperties;
    QVector<QList<Property*>> m_panZoomProperties;
    QVector<QList<Property*>> m_maskProperties;
    QVector<QList<Property*>> m_shadowSizePosProperties;
    QVector<QList<Property*>> m_borderProperties;
    QVector<QList<Property*>> m_shadowProperties;
    QVector<QList<Property*>> m_advColorProperties;
    QVector<QList<Property*>> m_advExtraProperties;
    QVector<QList<Property*>>& propertyList(PropertyList list);
    const QVector<QList<Property*>>& propertyList(PropertyList list) const;

    // ---- Common controls (DVEScreen.cpp) ----
    CustomQTable* m_pChannelTable = nullptr;
    ToolBox* m_pKeyFrameToolBox = nullptr;
    TitleBar* m_pEffectKFLabel = nullptr;
    TitleBar* m_pShotBoxKFLabel = nullptr;
    TitleBar* m_pLiveLabel = nullptr;
    TitleBar* m_pLiveLED1 = nullptr;
    TitleBar* m_pLiveLED2 = nullptr;
    TitleBar* m_pShotBoxNameKF1 = nullptr;
    TitleBar* m_pShotBoxNameKF2 = nullptr;
    ToolBox* m_pMainSubMenuToolBox = nullptr;
    TitleBar* m_pGroupPanel = nullptr;
    TitleBar* m_pUpperPanel = nullptr;
    TitleBar* m_pLowerPanel = nullptr;
    TitleBar* m_pLowerLeftPanel = nullptr;
    TitleBar* m_pLowerRightPanel = nullptr;
    TouchButton* m_pResetButton = nullptr;
    TouchButton* m_pAspectLockButton = nullptr;
    std::array<QFrame*, 4> m_pAspectLockBracket{};
    QImage m_imgLockClosed;
    QImage m_imgLockOpened;
    DVELinkSettingsKeypad* m_pLinkKeypad = nullptr;
    // Not a child of the page (it covers the window), so it may be gone before the page.
    QPointer<ColorPickerPopUp> m_pColorPickerPopUp;

    // ---- Tool bars (DVEScreenToolBar.cpp) ----
    // The argument list handed to the keyer menu, kept for the life of the page.
    QStringList m_keyMenuArgs;

    // ---- Knobs (DVEScreenKnobs.cpp) ----

    // ---- Windows and mask (DVEScreenWindows.cpp) ----
    ToolBox* m_pSizePresetBox = nullptr;
    ToolBox* m_pPositionPresetOutsideToolBox = nullptr;
    ToolBox* m_pPositionPresetInsideToolBox = nullptr;
    TitleBar* m_pSizePanel = nullptr;
    TitleBar* m_pPositionPanel = nullptr;
    QLabel* m_pTVFrameLabel = nullptr;
    QPixmap m_pixTVFrame;
    ToolBox* m_pMaskPresetBox = nullptr;
    // The native format: active pixels per line, interlaced or PsF, and the five size-preset widths.
    int m_iNativeHActive = 0;
    bool m_bNativeInterlaced = false;
    QVector<unsigned int> m_vSizePresets;

    // ---- Key frames (DVEScreenKeyFrames.cpp) ----
    ToolBox* m_pEffectFunctionBox = nullptr;
    // "Delete\nKF" moves key frame 2 into key frame 1 only once the frame has taken the smaller total, and only
    // for the channel it was pressed on: the key frame deleted, by slot and card channel. Each channel's deletion
    // waits for its own answer, whatever is done on another channel meanwhile.
    std::map<std::pair<SlotNumber, int>, int> m_keyFrameDeletesAwaited;
    // The DVE cards (slot 9, slot 10) seen running since the page began.
    std::array<bool, 2> m_cardHasRun{};
    // The frame link reported down, until it is back.
    bool m_bFrameLinkDown = false;
    void noteRunningCards();
    int awaitedKeyFrameDelete(SlotNumber slot, int channel) const;
    // Takes the channel's awaited deletion: the key frame deleted, 0 when none was awaited.
    int takeAwaitedKeyFrameDelete(SlotNumber slot, int channel);
    void applyKeyFrameDelete();
    // The frame's key-frame total for a channel not on screen: the answer to a deletion asked on it.
    void answerKeyFrameDeleteOffScreen(SlotNumber slot, int channel);

    // ---- Border, shadow, opacity (DVEScreenBorder.cpp) ----
    ToolBox* m_pBorderToolBox = nullptr;
    ToolBox* m_pShadowToolBox = nullptr;
    TouchButton* m_pOpacityButton = nullptr;
    PopUpTypeSelect* m_pBorderTypeKeypad = nullptr;
    TouchButton* m_pColorWheelButton = nullptr;

    // ---- Advanced: colour effects and extras (DVEScreenAdvanced.cpp) ----
    ToolBox* m_pAdvancedToolBox = nullptr;
    ToolBox* m_pAdvColorToolBox = nullptr;
    ToolBox* m_pAdvExtraToolBox = nullptr;
    ToolBox* m_pAdvExtraProcToolBox = nullptr;

    // ---- Shot boxes (DVEScreenShotBox.cpp) ----
    ToolBox* m_pShotBoxPageToolBox = nullptr;
    ToolBox* m_pShotBoxToolBox = nullptr;
    QList<shotButtonInfo*> m_shotButtons;
    bool m_bShotBoxSaveMode = false;
    bool m_bShotBoxDeleteMode = false;
    int m_iShotBoxToName = 1;
    bool m_bShotBoxNameEnabled = false;
    bool m_bShotBoxDeleteEnabled = false;
};
