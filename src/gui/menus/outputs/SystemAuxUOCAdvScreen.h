#pragma once

#include "foundation/FrameEnums.h"
#include "gui/menus/StubMenuScreen.h"

#include <QString>

// The advanced timing page of one output-card output, opened from the output converter page. Not built yet: it
// registers under its title, remembers which output it was opened for and takes the changes passed to it.
class SystemAuxUOCAdvScreen : public StubMenuScreen {
    Q_OBJECT

public:
    explicit SystemAuxUOCAdvScreen(QWidget* parent);

    void initializeMenu(SlotNumber slot, int outputIndex, ModuleType module);

    SlotNumber slot() const { return m_eSlot; }
    int outputIndex() const { return m_iOutputIndex; }
    ModuleType module() const { return m_eModule; }
    // The last change the converter page passed on, as "device|property|value".
    const QString& lastPassed() const { return m_strLastPassed; }

public slots:
    void slotFrameValueChanged(QString device, QString property, QString value) override;

private:
    SlotNumber m_eSlot{0};
    int m_iOutputIndex = -1;
    ModuleType m_eModule = MODULE_NONE;
    QString m_strLastPassed;
};
