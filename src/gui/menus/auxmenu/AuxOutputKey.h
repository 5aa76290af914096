#pragma once

#include "foundation/CtrlBusElement.h"

#include <QString>

// The output an aux is mapped to (side, card type, slot, output), as one text: an aux mapped to another output since a
// pop-up opened on it is no longer the aux the pop-up was opened for. Empty for no aux.
inline QString auxOutputKey(const CtrlAuxOutElement* entry) {
    if (entry == nullptr)
        return QString();
    return QStringLiteral("%1 %2 %3 %4")
        .arg(static_cast<int>(entry->GetOutType()))
        .arg(static_cast<int>(entry->GetModuleType()))
        .arg(static_cast<int>(entry->GetSlotNumber()))
        .arg(entry->GetIndex());
}
