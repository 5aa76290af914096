#pragma once

#include "foundation/FrameEnums.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/MenuScreen.h"

#include <QImage>
#include <QMap>
#include <QString>

class QLabel;
class TitleBar;
class ToolBox;

// The widescreen type page: the five arrangements of a widescreen as picture buttons (pictures drawn here, with a
// dark twin for a disabled button); a touch sends the chosen one as the edited widescreen's type. The buttons
// follow the widescreen's reported type and are enabled by how many outputs the ready output cards offer. The
// widescreen setup page builds it and tells it which widescreen to edit.
class SystemWidescreenTypeSelectScreen : public MenuScreen {
    Q_OBJECT

public:
    static constexpr int kTypeButtons = 5;

    explicit SystemWidescreenTypeSelectScreen(QWidget* parent);

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* size) override;

    virtual void setupButtons();
    virtual void updateUnassignedCount();
    virtual TouchButton* createTouchButton(QWidget* parent, int type);

    void setWidescreenIndex(int widescreen, int unassignedOutputs);
    void loadImages();

    // What tests and pictures read: the button and the number label of type 1 to 5 (null outside).
    TouchButton* typeButton(int type) const;
    QLabel* numberLabel(int type) const;
    TitleBar* panel() const { return m_pPanel; }
    int widescreen() const { return m_iWidescreen; }
    bool outputsUsable() const { return m_bOutputsUsable; }

public slots:
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    virtual void onScreenButtonClicked(bool bChecked);
    virtual void slotCardStatusChanged(SlotNumber eSlotNum);

private:
    int m_iWidescreen = 0;
    TitleBar* m_pPanel = nullptr;
    QMap<eWidescreenType, QImage> m_pictures;
    QMap<eWidescreenType, QImage> m_disabledPictures;
    ToolBox* m_pButtonBox = nullptr;
    TouchButton* m_typeButtons[kTypeButtons] = {};
    QLabel* m_numberLabels[kTypeButtons] = {};
    bool m_bOutputsUsable = false;
    int m_iUnassignedOutputs = 0;
};
