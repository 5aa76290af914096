#pragma once

#include <QImage>
#include <QRgb>
#include <QWidget>

// The interface every colour picker offers its host page: the current colour in the three forms the menus use
// (8-bit RGB, 16-bit video levels Y Cb Cr, and hue/saturation/lightness) and the signals of an operator's pick. The
// picker object itself is never shown: its controls are children of the host widget given at construction.
class ColorPicker : public QWidget {
    Q_OBJECT

public:
    explicit ColorPicker(QWidget* host);

    // Makes rgb current and derives its levels and HSL. Emits nothing.
    void SetCurrentColor(unsigned int rgb);

    virtual QRgb getRGB() const { return m_uiColor; }
    virtual void getYCbCr(unsigned short* y, unsigned short* cb, unsigned short* cr) const;
    virtual void getHSL(unsigned short* hue, unsigned short* sat, unsigned short* lum) const;
    virtual bool SetShortcutImage(unsigned int n, QImage& image) = 0;
    virtual QImage GetShortcutImage(unsigned int n) const;
    virtual QImage GetPickerGamutImage() const;

    bool learnMode() const { return m_bLearnMode; }

signals:
    // A pick from the wheel or a shortcut colour.
    void ColorPickerSelect(QRgb rgb);
    // A pick of user colour idx (0 to 5), so that a receiver can use that slot's stored levels exactly.
    void ColorPickerSelect(unsigned char idx, QRgb rgb);
    // Declared for hosts that listen to it; no picker here emits it.
    void ColorPickerLearn(unsigned char idx, QRgb rgb);

public slots:
    virtual void onColorShortcutButtonClick() = 0;
    virtual void onUserShortcutButtonClick() = 0;
    virtual void onLearnButtonClick() = 0;
    virtual void onColorLearnChange(unsigned char slot) = 0;

protected:
    QWidget* m_pParentWidget = nullptr;
    bool m_bLearnMode = false;
    QRgb m_uiColor = qRgb(0, 0, 0);
    unsigned short m_usY = 4096;
    unsigned short m_usCb = 4096;
    unsigned short m_usCr = 4096;
    unsigned short m_usHue = 0;
    unsigned short m_usSat = 0;
    unsigned short m_usLum = 0;
};
