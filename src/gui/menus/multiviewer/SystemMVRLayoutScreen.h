/*
 * Declares the page that picks one of the multiviewer layouts, which share a single numbering from
 * 0: single-output layouts first, dual-output ones from kFirstDualLayout on. Two tool boxes hold
 * the picture buttons, and each has its own map of number labels. The selected layout and the dual
 * page in view are kept as members, so the check marks can be worked out again after a report or a
 * scroll.
 */
#pragma once

#include "gui/shell/MenuScreen.h"

#include <QImage>
#include <QList>
#include <QMap>

class TitleBar;
class ToolBox;
class TouchButton;

// The multiviewer layout page: the nine single-output layouts, or the thirteen dual-output layouts six at a time
// with scroll buttons, as picture buttons with numbers above them. A press sends the layout; the check mark follows
// the layout the frame reports.
class SystemMVRLayoutScreen : public MenuScreen {
    Q_OBJECT

public:
    enum ToolBarIndex { kSingleButton = 0, kDualButton = 1, kBackButton = 9 };
    // Twelve cells for nine layouts leave three cells of the single box without a layout.
    static constexpr int kSingleCells = 12;
    static constexpr int kSingleLayouts = 9;
    static constexpr int kDualCells = 6;
    // Layouts 0 to 8 are single and 9 to 21 are dual, which gives 21 - 9 + 1 = 13 dual layouts.
    static constexpr int kFirstDualLayout = 9;
    static constexpr int kLastLayout = 21;

    explicit SystemMVRLayoutScreen(QWidget* parent);
    ~SystemMVRLayoutScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* size) override;

    void showSelectedLayout();
    void setupLabelState();
    void setupLayoutPage(bool single);
    void updateSelection();
    void updatePrompt();

    // What tests and pictures read.
    ToolBox* singleBox() const { return m_pSingleBox; }
    ToolBox* dualBox() const { return m_pDualBox; }
    // An index without a label gives nullptr, so callers must test the result.
    TitleBar* singleLabel(int index) const { return m_singleLabels.value(index, nullptr); }
    TitleBar* dualLabel(int index) const { return m_dualLabels.value(index, nullptr); }
    TouchButton* scrollForward() const { return m_pScrollForward; }
    TouchButton* scrollBack() const { return m_pScrollBack; }
    TitleBar* background() const { return m_pBackground; }
    int selectedLayout() const { return m_iSelectedLayout; }
    int dualPage() const { return m_iDualPage; }

public slots:
    void onHorizToolBarClicked() override;
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void onScrollBtnClicked(bool bClicked);
    void onLayoutBtnClicked(bool bClicked);

protected:
    virtual void setUpHorizontalToolBar();

private:
    void loadImages();
    void createSingleLayoutControls();
    void createSingleBtnLabels();
    void createDualLayoutControls();
    void createDualBtnLabels();
    ToolBox* createBox(int columns, int cells, int firstLayout, bool outerBorder);
    TitleBar* createNumberLabel(int number);
    void placeLabels(const QMap<int, TitleBar*>& labels, const ToolBox* box, int columns, int widthLoss, int pitchGap);
    bool toolBarChecked(int index) const;
    void setToolBarChecked(int index, bool checked);
    void setBoxShown(bool single);

    TitleBar* m_pBackground = nullptr;
    QMap<int, QImage> m_layoutImages;
    ToolBox* m_pSingleBox = nullptr;
    QMap<int, TitleBar*> m_singleLabels;
    ToolBox* m_pDualBox = nullptr;
    QMap<int, TitleBar*> m_dualLabels;
    TouchButton* m_pScrollForward = nullptr;
    TouchButton* m_pScrollBack = nullptr;
    // Starts at 8, the last single layout.
    int m_iSelectedLayout = 8;
    int m_iDualPage = 0;
    // Pages count from 0: thirteen layouts at six a page fill pages 0, 1 and 2 with 6, 6 and 1,
    // and (21 - 9) / 6 = 2.
    int m_iLastDualPage = 2;
};
