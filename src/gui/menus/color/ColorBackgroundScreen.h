#pragma once

#include "foundation/Enum.h"
#include "foundation/SBCDataInterface.h"
#include "gui/shell/MenuScreen.h"

#include <QList>
#include <QRgb>

#include <array>

class ColorPickerWheel;
class Property;
class QLabel;
class QMouseEvent;

// The colour-background page: tool-bar buttons 3 to 6 pick one of the frame's first four colour backgrounds
// (colour buckets 0 to 3); its colour is set with the hue, saturation and luma knobs or with the embedded wheel.
// Every change goes out as "ColorBucket" with the levels Y Cb Cr; the page writes the window's bucket cache at once
// and follows what the controller echoes.
class ColorBackgroundScreen : public MenuScreen {
    Q_OBJECT

public:
    static constexpr int kBackgrounds = 4;
    // "Mode": "HSL" and "RGB". The page's knobs always work in HSL.
    static Enum* const _colorEnum;

    explicit ColorBackgroundScreen(QWidget* parent);
    ~ColorBackgroundScreen() override;

    void createControls() override;
    void onShow() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* size) override;
    // Every background starts again from the colour cache.
    void takeControllerState() override;

    int selectedBackground() const { return m_iColorBG; }
    const EnumValue& mode() const { return m_eMode; }
    ColorPickerWheel* picker() const { return m_pColorPicker; }
    QLabel* swatch(int i) const;
    QLabel* currentColorLabel() const { return m_pCurrentColorLabel; }
    // Hue, saturation and luma of background i as its knobs hold them.
    QList<int> knobValues(int i) const;

    void SendColorToFrame(int hue, int sat, int luma);
    void UseColor(unsigned int rgb);
    void UseColor(const QImage& image, int x, int y);

public slots:
    void onHorizToolBarClicked() override;
    void onKnobButtonValueChanged(QVariant value) override;
    void slotColorBGChanged(unsigned char uiColorBGIndex);
    void onPickerColorSelect(QRgb rgb);
    void onPickerColorSelect(unsigned char idx, QRgb rgb);

protected:
    virtual void setUpKnobsToolBar();
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    // A shortcut swatch by the sender's tag (0 to 7); the wheel's own shortcut buttons report through the picker.
    void onColorBGShortcutButtonClick();

private:
    bool isActive() const;
    // Background i takes the levels as its colour: knob values, swatch, the colour the wheel starts from, and the
    // wheel and knobs when it is selected.
    void showColor(int i, const ColorComponents& levels);
    void fillSwatch(int i, QRgb rgb);
    void setProperties(int i, int hue, int sat, int luma);
    void sendBucket(unsigned short y, unsigned short cb, unsigned short cr);

    EnumValue m_eMode;
    QLabel* m_pCurrentColorLabel = nullptr;
    std::array<QList<Property*>, kBackgrounds> m_vProperties;
    int m_iColorBG = 0;
    ColorPickerWheel* m_pColorPicker = nullptr;
    std::array<QLabel*, kBackgrounds> m_pColorBGSwatches{};
    std::array<QRgb, kBackgrounds> m_uiColorBGRgb{};
};
