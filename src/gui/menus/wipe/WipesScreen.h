#pragma once

#include "foundation/Enum.h"
#include "gui/menus/color/ColorPickerPopUp.h"
#include "gui/shell/MenuScreen.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <QVariant>

#include <array>
#include <vector>

class PopUpTypeSelect;
class Property;
class TitleBar;
class ToolBox;
class TouchButton;

// The wipe page: the wipe of the three banks M/E 1, M/E 2 and PGM. For the bank chosen on the Bank button the
// operator picks one of thirteen patterns from a grid of pictures, sets direction, edge type and (box patterns) the
// aspect ratio from the tool bar, switches position adjustment on for the patterns that move, and chooses on the
// button bar what the knobs adjust: edge width and colour, custom aspect or position. The page keeps the settings of
// all three banks, follows every "WP_" value the frame reports for any of them, and shows the selected one's.
class WipesScreen : public MenuScreen {
    Q_OBJECT

public:
    static constexpr int kBanks = 3;
    static constexpr int kPatterns = 13;

    // The places of a bank's properties; the knob bar binds them by these.
    enum WipeProperty {
        WipePattern = 0,
        WipeEdgeType,
        WipeDirection,
        WipeAspectType,
        WipeAspect,
        WipeHPos,
        WipeVPos,
        WipeWidth,
        WipePos,
        WipeHue,
        WipeLuma,
        WipeSat,
        kWipeProperties
    };
    enum KnobMode { KnobModeNone = 0, KnobModeEdge = 1, KnobModeCustomAspect = 2, KnobModePosition = 3 };
    // Tool-bar and button-bar places the page acts on.
    enum ToolBarButton { BankButton = 0, DirectionButton = 2, EdgeButton = 3, AspectRatioButton = 6, PositionButton = 7 };
    enum ButtonBarButton { EdgeWidthColorButton = 3, CustomAspectButton = 6, SetPositionButton = 7 };

    // "Banks" ("M/E 1", "M/E 2", "PGM") and "Direction" ("Normal", "Reverse", "N/R"), registered at load time.
    static Enum* const _banksEnum;
    static Enum* const _directionEnum;

    explicit WipesScreen(QWidget* parent);
    ~WipesScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    // A bank name: the page shows that bank.
    void setSubScreen(QString name) override;
    ButtonData* getHorizToolBarData(int* size) override;
    ButtonData* getHorizButtonBarData(int* size) override;
    // The bank shown: every list and pop-up of the page sets that bank's wipe.
    QVariant selectedItem() const override;

    int getSelectedBankIndex() const;
    bool isPositionBtnDisplayable() const;
    bool isCustomAspectBtnDisplayable() const;
    void setButtonBarSetPosState();
    void setButtonBarAspectBtnState();
    // Converts hue, saturation and luma to levels, keeps them for the selected bank and sends them.
    void SendColorToFrame(unsigned short hue, unsigned short sat, unsigned short luma);

    virtual void setAllDisplayAspect();
    virtual void setTitle();
    virtual void setUpHorizontalToolBar();
    virtual void setUpKnobsToolBar();
    virtual void setUpHorizontalButtonBar();
    virtual void setUpCanvas();
    virtual void createProperties();
    // Rebuilds "Banks" with or without M/E 2 and returns to the first bank; nothing in the program calls it.
    virtual void updateControlsMEChange(bool withME2);

    // What the page holds, for its tests and pictures.
    int knobMode() const { return m_iKnobMode; }
    const QList<Property*>& bankProperties(int bank) const;
    std::array<unsigned short, 3> edgeLevels(int bank) const;
    int outWidth() const { return m_iOutWidth; }
    int outHeight() const { return m_iOutHeight; }
    ToolBox* patternBox() const { return m_pPatternBox; }
    TitleBar* patternTitle() const { return m_pPatternTitle; }
    TouchButton* colorWheelButton() const { return m_pColorWheelButton; }
    TouchButton* resetButton() const { return m_pResetButton; }
    ColorPickerPopUp* colorPickerPopUp() const { return m_pColorPickerPopUp; }
    PopUpTypeSelect* edgeTypeSelect() const { return m_pEdgeTypeSelect; }

public slots:
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    // A bank whose edge colour the controller never reported shows the colour the page began with again; its levels
    // have no report that gives back those knobs.
    void takeControllerState() override;
    void slotJoystickEvent(int x, int y, int z) override;
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    void onHorizButtonBarClicked() override;
    void onKnobButtonValueChanged(QVariant value) override;
    virtual void onButtonClicked();
    virtual void slotOutSettingChanged();
    void onColorWheelPopupClicked(bool checked);
    void onColorPickerPopUpColorSelect(QRgb rgb);
    void onColorPickerPopUpColorSelect(unsigned char idx, QRgb rgb);
    void onKeypadEdgeTypeAcceptButtonClicked(QVariant row);
    void onKnobModifierButtonClicked(bool checked);

private:
    bool isActive() const;
    int selectedPattern() const;
    QString selectedDevice() const;
    Property* bankProperty(int bank, WipeProperty which) const;
    void setKnobMode(int mode);
    void sendToFrame(const char* property, const QVariant& value);
    // The edge-width maximum that suits bank b's pattern at the current output size.
    void updateEdgeWidthLimit(int bank);
    void storeEdgeColor(int bank, unsigned short y, unsigned short cb, unsigned short cr, unsigned short hue,
                        unsigned short sat, unsigned short luma);
    void usePickedColor(unsigned short y, unsigned short cb, unsigned short cr);
    void centrePosition();
    // Inbound values, one per property; each answers whether the table of the selected bank needs refreshing.
    void applyInbound(int bank, const QString& property, const QString& value);
    void applyEdgeColor(int bank, const QString& value);

    std::vector<QImage> m_patternImages;
    ToolBox* m_pPatternBox = nullptr;
    TitleBar* m_pPatternTitle = nullptr;
    int m_iGridColumns = 4;
    EnumValue m_ePosition;
    EnumValue m_eDirection;
    EnumValue m_eEdgeType;
    EnumValue m_eAspect;
    int m_iKnobMode = KnobModeNone;
    std::vector<QList<Property*>> m_bankProperties;
    QList<Property*> m_pageProperties;
    std::array<unsigned short, kBanks> m_usEdgeY{};
    std::array<unsigned short, kBanks> m_usEdgeCb{};
    std::array<unsigned short, kBanks> m_usEdgeCr{};
    std::array<bool, kBanks> m_edgeColorReported{};
    int m_iOutWidth = 1920;
    int m_iOutHeight = 1080;
    TouchButton* m_pColorWheelButton = nullptr;
    // A child of the page's parent, which may delete it first.
    QPointer<ColorPickerPopUp> m_pColorPickerPopUp;
    PopUpTypeSelect* m_pEdgeTypeSelect = nullptr;
    TouchButton* m_pResetButton = nullptr;
};
