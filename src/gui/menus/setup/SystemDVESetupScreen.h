#pragma once

#include "foundation/FrameEnums.h"
#include "foundation/SBCDataInterface.h"
#include "gui/shell/MenuScreen.h"

#include <QLine>
#include <QList>
#include <QMap>
#include <QRect>
#include <QString>

class CardDVEChannelInfo;
class DVE;
class FrameSlot;
class QLabel;
class ToolBox;
class TouchButton;

// The DVE assignment page: the two DVE cards (slots 9 and 10) at the left and a chart of the five keyers, each
// with an assign button under its cut and its fill signal. A target is chosen on the chart, then the channel on a
// card; in naming mode a channel click opens the keyboard for its name. The page changes nothing itself: it sends
// the assignment or name and shows what the frame reports back.
class SystemDVESetupScreen : public MenuScreen {
    Q_OBJECT

public:
    static constexpr int kNoTarget = 71;
    static constexpr int kKeyers = 5;

    explicit SystemDVESetupScreen(QWidget* parent);
    ~SystemDVESetupScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    void onHorizToolBarClicked() override;
    ButtonData* getHorizToolBarData(int* size) override;

    static bool is2MESystem() { return true; }
    // The chart of the keyers with the places of the ten assign buttons, drawn once.
    static QPixmap chartPicture();
    // In chart coordinates: a keyer's drawing, and the lines that carry each bank's signal into its keyers.
    static QRect chartKeyerBox(int keyer);
    static QList<QLine> chartSignalLines();

    // What tests and pictures read.
    TouchButton* getAssignButtonForValue(int target) const;
    TouchButton* getAssignButtonForChannel(const QString& device) const;
    FrameSlot* slotView(int slot) const { return m_slotViews.value(slot, nullptr); }
    DVE* dveCard(int slot) const;
    QLabel* chart() const { return m_pChart; }
    QLabel* namingNote() const { return m_pNamingNote; }
    const QList<ToolBox*>& assignBoxes() const { return m_assignBoxes; }
    bool namingMode() const { return m_bNaming; }
    int selectedTarget() const { return m_iSelectedTarget; }
    int selectedSlot() const { return m_iSelectedSlot; }
    int selectedChannel() const { return m_iSelectedChannel; }

protected:
    virtual void doLayoutAssignButtons();
    virtual void updateBackgroundImage();
    virtual void updateChannelSelectionForSelectedKey();
    virtual void updateControlsMEChange();

public slots:
    virtual void onDVEChannelClicked(int iSlot, int iChannel);
    virtual void onDVEAssignBtnClicked(bool bClicked);
    virtual void slotCardStatusChanged(SlotNumber eSlotNum);
    virtual void onSlotFrameValueChanged(QString dev, QString property, QString value);
    virtual void onKeyboardDataReady(QString caller, QString value);
    virtual void onKeyboardVisiblityChange(bool bVisible);
    virtual void onSlotEthernetSettingUpdated(eNICInfo eInfo);

protected:
    virtual void createControlsAssignment();
    virtual void createToolBox(ToolBox* box, int first, int second);

private:
    void setupNamingState();
    void handlePreviousAssignments(SlotNumber slot, int channel);
    void clearAssignedButton(CardDVEChannelInfo* record, const QString& device, SlotNumber slot);
    QList<TouchButton*> allAssignButtons() const;
    void uncheckCardChannels();
    static QString getLabelText_SetupInfo();
    static QString getLabelText_NameInfo();

    QMap<int, FrameSlot*> m_slotViews;
    QList<ToolBox*> m_assignBoxes;
    QLabel* m_pChart = nullptr;
    QLabel* m_pNamingNote = nullptr;
    bool m_bNaming = false;
    bool m_bKeySelected = false;
    int m_iSelectedTarget = kNoTarget;
    int m_iSelectedChannel = -1;
    int m_iSelectedSlot = 0;
    // Set from a channel click until its assignment is sent: a click arriving then is undone.
    bool m_bChannelClickBusy = false;
};
