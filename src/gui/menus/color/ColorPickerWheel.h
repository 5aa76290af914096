#pragma once

#include "gui/menus/color/ColorPicker.h"

#include <QColor>
#include <QPoint>

#include <array>

class QFrame;
class QLabel;
class QMouseEvent;
class TouchButton;

// The colour wheel with its Learn button, six learned user colours and eight shortcut colours, built on a host
// page with its block origin at (x, y). A touch strictly inside radius 165 of the wheel picks the picture's pixel
// under the finger; the picture is the colour map. The user colours live in the window's cache and change only
// through "ColorLearn": the picker sends, the controller's echo repaints every wheel.
class ColorPickerWheel : public ColorPicker {
    Q_OBJECT

public:
    static constexpr int kUserColors = 6;
    static constexpr int kShortcuts = 8;
    // The picture's top-left within the block.
    static constexpr int kWheelLeft = 182;
    static constexpr int kWheelTop = 63;
    static constexpr double kPickRadius = 165.0;

    ColorPickerWheel(QWidget* host, int xOffset, int yOffset);
    ~ColorPickerWheel() override;

    bool SetShortcutImage(unsigned int n, QImage& image) override;
    QImage GetShortcutImage(unsigned int n) const override;
    QImage GetPickerGamutImage() const override;

    // User colour idx from the cached levels; invalid for idx of 6 and above.
    QColor getUserRGBColor(unsigned char idx) const;
    void setUserColorButton(unsigned char idx);

    QPoint wheelCenter() const { return m_wheelCenter; }
    QLabel* wheelLabel() const { return m_pWheelLabel; }
    TouchButton* learnButton() const { return m_pLearnButton; }
    TouchButton* userColorButton(int idx) const;
    TouchButton* shortcutButton(int n) const;

    // The host forwards its touches here; a press picks as a move does.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

public slots:
    void onColorShortcutButtonClick() override;
    void onUserShortcutButtonClick() override;
    void onLearnButtonClick() override;
    void onColorLearnChange(unsigned char slot) override;
    // The host calls it when it hides: learn mode ends with it.
    void hostHidden();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void loadShortcutImages();
    void createColorWheelAndControls(QWidget* host);
    void setLearnMode(bool on);

    QImage m_gamutImage;
    std::array<QImage, kShortcuts> m_shortcutImages;
    std::array<QRgb, kShortcuts> m_uiShortcutColors{};
    int m_iXOffset = 0;
    int m_iYOffset = 0;
    QPoint m_wheelCenter;
    QLabel* m_pWheelLabel = nullptr;
    TouchButton* m_pLearnButton = nullptr;
    std::array<TouchButton*, kUserColors> m_pUserColorButtons{};
    std::array<TouchButton*, kShortcuts> m_pShortcutButtons{};
    QFrame* m_pSeparator = nullptr;
    bool m_bInMouseMove = false;
};
