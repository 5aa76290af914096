#pragma once

#include "gui/controls/VirtualTableKeypad.h"

// The frames a network discovery found: one row per answer with its address and device, and "Connect" to accept.
class PopUpDiscovery : public VirtualTableKeypad {
    Q_OBJECT

public:
    static const QString sksDiscoveredTitle;
    // The prefixes the discovery answer puts before the two fields shown.
    static constexpr int kAddressPrefix = 9;
    static constexpr int kDevicePrefix = 11;

    // size: unused, as its owner passes none; the table is 1 row by 2 columns until answers arrive.
    explicit PopUpDiscovery(QWidget* parent, QSize size = QSize());

    void clearAllTableText() override;
    virtual bool containsValues();
    int count() const { return m_iCount; }

public slots:
    virtual void addRowValue(QString value);

private:
    int m_iCount = 0;
};
