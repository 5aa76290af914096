#pragma once

#include "gui/shell/MenuScreen.h"

#include <QFrame>
#include <QImage>
#include <QList>

#include <array>

class HorizontalToolBar;
class Property;
class QLabel;
class TitleBar;
class TransSetupSubScreen;

// The transition page: auto transitions of M/E 1, M/E 2, PGM and all banks and the all-cut; the curve of each of
// the four stages (M/E 1, M/E 2, PGM, FTB) in a row of four buttons; the transition time of each stage on its
// knob, or of all four at once in set-all mode; and the two modes of the rate setup sub-page. Curves and rates shown
// are those the controller reports.
class TransitionScreen : public MenuScreen {
    Q_OBJECT

public:
    static constexpr int kStages = 4;
    static constexpr int kCurves = 4;

    // Builds its sub-page too, which registers right after it.
    explicit TransitionScreen(QWidget* parent);
    ~TransitionScreen() override;

    void createControls() override;
    void doLayout() override;
    ButtonData* getHorizToolBarData(int* size) override;

    TransSetupSubScreen* setupSubScreen() const { return m_pTransSetupSubScreen; }
    HorizontalToolBar* curveToolBar(int row) const;
    bool setAllMode() const;
    // Enables or disables the M/E 2 row and knob; nothing in the program calls it.
    virtual void updateControlsMEChange(bool enable);

public slots:
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void onButtonCheckChanged(bool checked = false) override;
    void onHorizToolBarClicked() override;
    void onKnobButtonValueChanged(QVariant value) override;
    void onKeypadActionComplete() override;
    void onTransitionCurveToolbarButtonClick();

private:
    void setUpKnobs();
    void showTransitionActivity(const QString& value);

    std::array<HorizontalToolBar*, kStages> m_pCurveToolBars{};
    std::array<QImage, kCurves> m_curveImages;
    std::array<QImage, kCurves> m_curveGrayImages;
    QList<Property*> m_properties;
    TransSetupSubScreen* m_pTransSetupSubScreen = nullptr;
    TitleBar* m_pCurvesTitle = nullptr;
    std::array<QLabel*, kStages> m_pRowLabels{};
    std::array<QFrame*, kStages> m_pRowLines{};
    std::array<QLabel*, kCurves> m_pCurveCaptions{};
};
