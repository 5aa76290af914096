#pragma once

#include "gui/kit/TouchControl.h"

#include <QColor>
#include <QString>
#include <QVariant>

class TitleBar;
class TouchButton;

// A small pop-up that maps one of up to sixteen sources: a grid of selection buttons, "Map" to report the choice
// and "Close". Only the first four selections (the colour backgrounds) are offered.
class InputSelectPopUp : public TouchControl {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue)

public:
    enum Buttons { Select = 0, Close = 1, Map = 4, NoButton = 6 };
    Q_ENUM(Buttons)
    enum ValueUsage { Set = 0, Add = 1, Subtract = 2 };
    Q_ENUM(ValueUsage)

    struct sButtonData {
        QString caption;
        QColor color;
        int id;
        bool newRow;
        double span; // 0 or less: one column
        bool enabled;
    };
    static const sButtonData buttonCloseData;
    static constexpr int kButtonRows = 20;
    static constexpr int kSelectionButtons = 16;
    static const sButtonData buttonData[kButtonRows];

    explicit InputSelectPopUp(QWidget* parent);

    void createControls() override;
    void doLayout() override;
    void render(QPainter& painter, QRect rect) override;

    QVariant value() const { return m_value; }
    void setValue(const QVariant& v) { m_value = v; }
    int selectedIndex() const { return m_iSelected; }
    TouchButton* slotButton(int row) const { return m_buttons[row]; }
    TouchButton* closeButton() const { return m_pClose; }
    TitleBar* titleBar() const { return m_pTitle; }
    TitleBar* indicator() const { return m_pIndicator; }

signals:
    void valueReady(QString value, InputSelectPopUp::ValueUsage valueUsage);

public slots:
    void onKeypadButtonClicked(bool bChecked);
    // The element names what changed: 34 (all) and 1 (colour backgrounds) refresh the selection buttons.
    void updateInputTable(int eElementChanged);
    void updateInputTable();

private:
    TitleBar* m_pTitle = nullptr;
    TitleBar* m_pIndicator = nullptr;
    TouchButton* m_pClose = nullptr;
    TouchButton* m_buttons[kButtonRows] = {};
    int m_iSelected = -1;
    int m_iWidth = 272;
    int m_iHeight = 492;
    QVariant m_value;
};
