#pragma once

#include "gui/kit/TouchControl.h"

#include <QRgb>

class ColorPickerWheel;
class QLabel;
class QMouseEvent;
class TouchButton;

// A modal 630 x 490 pop-up holding a colour wheel, a swatch of the current colour and Close. The keyer, wipe and
// DVE menus set its colour, show it and act on the picks it reports; it sends nothing to the controller itself
// (only the wheel's Learn does).
class ColorPickerPopUp : public TouchControl {
    Q_OBJECT

public:
    static constexpr int kWidth = 630;
    static constexpr int kHeight = 490;

    explicit ColorPickerPopUp(QWidget* parent);
    ~ColorPickerPopUp() override;

    virtual void SetCurrentColor(unsigned int rgb);
    virtual void getYCbCr(unsigned short* y, unsigned short* cb, unsigned short* cr) const;
    virtual void getHSL(unsigned short* hue, unsigned short* sat, unsigned short* lum) const;
    // The owner's colour changed other than by a pick here (a knob, a report): the pop-up takes these video levels
    // as its current colour, unless it already shows them, so that an open pop-up and its Learn follow the colour
    // the frame has. Levels with no valid colour leave it as it is.
    void followLevels(unsigned short y, unsigned short cb, unsigned short cr);

    void render(QPainter& painter, QRect rect) override;
    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    // A dialog rather than a pop-up window, but its page's all the same.
    bool closesWithPage() const override { return true; }

    ColorPickerWheel* wheel() const { return m_pColorPicker; }
    TouchButton* closeButton() const { return m_pCloseButton; }
    TouchButton* currentColorButton() const { return m_pCurrentColorButton; }
    QLabel* currentColorLabel() const { return m_pCurrentColorLabel; }

signals:
    void ColorPickerSelect(QRgb rgb);
    void ColorPickerSelect(unsigned char idx, QRgb rgb);

public slots:
    void onPickerColorSelect(QRgb rgb);
    void onPickerColorSelect(unsigned char idx, QRgb rgb);
    void onCloseButtonClicked(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ColorPickerWheel* m_pColorPicker = nullptr;
    TouchButton* m_pCloseButton = nullptr;
    TouchButton* m_pCurrentColorButton = nullptr;
    QLabel* m_pCurrentColorLabel = nullptr;
    QRgb m_uiColor = qRgb(0, 0, 0);
};
