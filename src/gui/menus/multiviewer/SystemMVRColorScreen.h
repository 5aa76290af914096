#pragma once

#include "foundation/SBCDataInterface.h"
#include "gui/shell/MenuScreen.h"

#include <QList>
#include <QRgb>
#include <QString>

#include <array>
#include <optional>

class ColorPickerWheel;
class Property;
class QLabel;
class QMouseEvent;
class TouchButton;

// The multiviewer colour page: the display's background, the clock's background, the window borders, the four UMD
// colours (colour buckets 4 to 7) and the widescreen marker. The tool bar picks one; the wheel, the hue, saturation
// and luma knobs or "Reset" change it, and the change goes out as Y Cb Cr. The colour boxes follow at once; the
// page takes a colour as the slot's own when the controller reports it back.
class SystemMVRColorScreen : public MenuScreen {
    Q_OBJECT

public:
    static constexpr int kSlots = 8;
    static constexpr int kWidescreenMarkerSlot = 8;
    static constexpr int kBackButton = 9;

    explicit SystemMVRColorScreen(QWidget* parent);
    ~SystemMVRColorScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* size) override;
    // Every slot starts again from the frame's last report (the start colour for a slot never reported).
    void takeControllerState() override;

    void sendColorToFrame(unsigned short hue, unsigned short saturation, unsigned short luma);
    void sendColorMessage(const QString& value);
    void updateColors(int slot, unsigned short y, unsigned short cb, unsigned short cr);

    // What tests and pictures read; slots count from 1.
    int currentSlot() const { return m_iCurrentSlot; }
    QLabel* colorBox(int slot) const;
    QRgb storedColor(int slot) const;
    QList<int> slotHSL(int slot) const;
    ColorPickerWheel* wheel() const { return m_pWheel; }
    TouchButton* resetButton() const { return m_pResetButton; }

public slots:
    void onHorizToolBarClicked() override;
    void onKnobButtonValueChanged(QVariant value) override;
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void onColorPickerColorSelect(QRgb oNewColor);
    void onColorPickerColorSelect(unsigned char iShortcutBtnIndex, QRgb qRGBColorValue);
    void onKnobModifierButtonClicked(bool bClicked);
    void updateColorBuckets(unsigned char uiBucketIndex);

protected:
    virtual void setUpKnobsToolBar();
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void createProperties();
    void createColorDisplays();
    void showInBox(int slot, QRgb rgb);
    // The slot takes the levels as its colour: hue, saturation and luma, box, stored colour, and the wheel and knobs
    // when it is the current slot.
    void takeColor(int slot, unsigned short y, unsigned short cb, unsigned short cr);
    // The slot shows what it showed before any report: mid grey, with the knobs at their start.
    void takeStartColor(int slot);
    bool validSlot(int slot) const { return slot >= 1 && slot <= kSlots; }
    QList<Property*>& properties(int slot) { return m_properties[static_cast<std::size_t>(slot - 1)]; }

    int m_iCurrentSlot = -1;
    std::array<QList<Property*>, kSlots> m_properties;
    std::array<QLabel*, kSlots> m_boxes{};
    std::array<QRgb, kSlots> m_storedColors{};
    // Each slot's levels as the frame last reported them; none before its first report.
    std::array<std::optional<ColorComponents>, kSlots> m_reportedLevels{};
    ColorPickerWheel* m_pWheel = nullptr;
    TouchButton* m_pResetButton = nullptr;
};
