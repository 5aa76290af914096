#pragma once

#include "gui/controls/VirtualTableSelectKeypad.h"

#include <QList>

// Where the memory-select pop-up takes a register's description from: the button-mapping page implements it.
class MemoryDescriptionSource {
public:
    virtual ~MemoryDescriptionSource() = default;
    virtual QString getMemoryDesc(int memoryRegister) = 0;
};

// Chooses the memory register a panel button recalls: every available register with its description, in number
// order; the side buttons jump to the top, 100 rows back, 100 rows on and the bottom. The accepted row's data is
// the register number.
class MemorySelectPopup : public VirtualTableSelectKeypad {
    Q_OBJECT

public:
    static constexpr int kNumberColumnWidth = 50;
    static constexpr int kDescriptionColumnWidth = 205;
    static constexpr int kJumpRows = 100;

    // descriptions: the owner's; none reads the memory page's register cache.
    explicit MemorySelectPopup(QWidget* owner, MemoryDescriptionSource* descriptions = nullptr);
    ~MemorySelectPopup() override;

    // A report changed a register's availability or description: every open pop-up is rebuilt from the register
    // cache, so that no row offers a register that has gone or shows an old name. The register chosen stays chosen
    // while it is there; a pop-up left with no register closes.
    static void registersChanged();

    virtual void setMemorySelectPopupTitle(int button);
    // Rebuilds the table from the available registers; answers how many there are (none: the table stays).
    virtual int loadMemoryInfo();
    void scrollItemIntoView(int row);

public slots:
    virtual void doSideButtonClicked(uint iSelectedBtn);

private:
    QString describe(int memoryRegister);
    void reload();

    static QList<MemorySelectPopup*> s_popups;

    MemoryDescriptionSource* m_pDescriptions = nullptr;
};
