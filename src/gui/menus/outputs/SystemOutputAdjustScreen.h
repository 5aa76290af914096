#pragma once

#include "foundation/FrameEnums.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/shell/MenuScreen.h"

#include <QList>
#include <QVariant>

class CustomQTable;
class Enum;
class FrameSlot;
class Property;

// Colour adjustment of the M/E card's outputs ("System Menu > Output Setup > Output Color Adjustment"): brightness,
// contrast and gamma, and red, green and blue brightness and contrast of the output chosen in the table or on the
// card's drawing. No menu leads here yet, and the table and knobs show sample values, not the outputs' settings.
// GUI thread only.
class SystemOutputAdjustScreen : public MenuScreen {
    Q_OBJECT

public:
    // Tool-bar positions of the three knob pages and "Back".
    enum ToolBarButton { BrightContrastGamma = 2, RGBContrast = 3, RGBBright = 4, Back = 9 };
    static constexpr int kToolBarButtons = 10;

    explicit SystemOutputAdjustScreen(QWidget* parent);
    ~SystemOutputAdjustScreen() override;

    // The input colour enumeration ("InColor": 0 "RGB", 1 "SMPTE"), registered by name when the program starts,
    // although no menu builds the page.
    static Enum* const _colorEnum;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* size) override;
    // The table row the knobs set.
    QVariant selectedItem() const override;

    int selectedOutput() const { return m_iSelectedOutput; }
    CustomQTable* outputTable() const { return m_pTable; }
    FrameSlot* slotDrawing() const { return m_pSlotDrawing; }
    const QList<Property*>& properties() const { return m_properties; }

public slots:
    void onHorizToolBarClicked() override;
    void onKnobButtonValueChanged(QVariant value) override;

protected:
    virtual void setUpKnobsToolBar();
    virtual void setUpHorizontalToolBar();
    void createProperties();
    void setupTable();

protected slots:
    virtual void slotCardStatusChanged(SlotNumber eSlotNum);
    virtual void updateTableSelectedState(int currentRow, int currentColumn, int previousRow, int previousColumn);

private slots:
    void refreshInputTable();
    void onNewConnectorClicked(int iInstance);
    void slotCardInfoChanged(eCardInputElement eElementChanged);
    void slotCardInfoChanged(SlotNumber eSlotNum, int iInputIndex, eCardInputElement eElementChanged);

private:
    // The first checked page button (2, 3 or 4); -1 for none.
    int checkedPage() const;

    CustomQTable* m_pTable = nullptr;
    FrameSlot* m_pSlotDrawing = nullptr;
    int m_iSelectedOutput = -1;
    QList<Property*> m_properties;
};
