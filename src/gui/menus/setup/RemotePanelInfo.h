#pragma once

#include "foundation/PanelEnums.h"

#include <QColor>
#include <QString>

// One row of the remote panel assignment page: a panel as the controller reported it. The page owns the records
// and rebuilds them from the controller's reports; what a row shows is computed here, reading the GUI cache and the
// custom maps each time the table loads, so renamed aux outputs and custom buses show at the next load.
class RemotePanelInfo {
public:
    // The aux outputs the GUI cache holds (1 to 30); larger aux numbers are never looked up.
    static constexpr int kAuxOutputs = 30;

    RemotePanelInfo(QString address, QString name, RemotePanelControlType type, int index, bool online,
                    bool addressConflict);

    // An aux panel whose aux output is no longer assigned controls nothing any more (index -1).
    void checkAssignment();
    // "Type" column: "Aux n" (with "!" when a user-defined list is in use), "Custom" or the custom bus's name.
    QString getPanelType() const;
    // "Name" column: the aux output's or the custom bus's name.
    QString getPanelName() const;
    QColor getAddressColumnBackground() const;
    QColor getStatusColumnBackground() const;

    bool isAuxPanel() const { return controlType == REMOTE_CONTROL_AUX; }

    QString address;
    QString name;
    RemotePanelControlType controlType = REMOTE_CONTROL_NONE;
    // Aux panels: -1 the standard aux list, 0 to 3 the user-defined lists 1 to 4.
    int userDefinedList = -1;
    // 1-based aux output or custom bus number; -1 or 0 when none.
    int index = -1;
    bool online = false;
    bool addressConflict = false;
    bool masterIsUs = false;
};
