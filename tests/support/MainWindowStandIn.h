#pragma once

#include "foundation/GuiControl.h"

#include <QString>
#include <QStringList>
#include <QWidget>

// Stands in for the 800×600 touch-screen window while it lives: pop-ups centre on it and map their places through
// it, and the menus it is asked to show are recorded.
class MainWindowStandIn : public QWidget, public IGuiControlInterface {
public:
    MainWindowStandIn() {
        setGeometry(0, 0, 800, 600);
        SetGUIControl(this);
    }
    ~MainWindowStandIn() override { SetGUIControl(nullptr); }
    MainWindowStandIn(const MainWindowStandIn&) = delete;
    MainWindowStandIn& operator=(const MainWindowStandIn&) = delete;

    void FrameValueChanged(QString, QString, QVariant) override {}
    void ShowMenu(const QString& menu, const QStringList*) override { menusShown.append(menu); }

    QStringList menusShown;
};
