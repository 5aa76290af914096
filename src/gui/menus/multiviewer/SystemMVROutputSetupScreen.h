#pragma once

#include "foundation/Enum.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/shell/MenuScreen.h"
#include "model/MultiviewerLayouts.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QVariant>

// The multiviewer output page: the output format of the multiviewer card, chosen among those the frame's output
// format allows (each marked as going out on SDI and DVI or on DVI only), and the sync polarity of its DVI output.
// Choices go to the controller; the list and the polarity follow the frame's reports.
class SystemMVROutputSetupScreen : public MenuScreen {
    Q_OBJECT

public:
    enum ToolBarIndex { kOutputFormatButton = 2, kDVISyncButton = 3, kBackButton = 9 };

    // "DVISync" (+H+V, +H-V, -H+V, -H-V), registered by name when the program starts; the output converter pages use
    // it by that name.
    static Enum* const m_esDVISyncEnum;

    explicit SystemMVROutputSetupScreen(QWidget* parent);
    ~SystemMVROutputSetupScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void takeControllerState() override;
    ButtonData* getHorizToolBarData(int* size) override;

    // Rebuilds the offered formats from the frame's output format.
    void setupOutputFormat();
    // The offered row of the multiviewer's present format; 0 when it is none or not offered.
    int getCurrentOutputIndex() const;

    // What tests and pictures read.
    PopUpOutputFormat* formatPopUp() const { return m_pFormatPopUp; }
    // The offered formats by list position; the list is the unit's, not the page's.
    const QMap<int, tag_sMVROutputFormatData>& offeredFormats() const;
    const EnumValue& dviSync() const { return m_dviSync; }

public slots:
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    virtual void onFormatAcceptButtonClicked(QVariant row);
    virtual void onFormatPopUpVisibleChange(bool visible);

private:
    void showDVISync(int member);
    void showFormatPopUp();
    QList<eMVFormat> offeredFormatList() const;

    EnumValue m_dviSync;
    // The page's own, but a child of the main window, which may delete it first when it goes.
    QPointer<PopUpOutputFormat> m_pFormatPopUp;
};
