#pragma once

#include "foundation/FrameEnums.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/VirtualTableSelectKeypad.h"

#include <QList>

class QListWidgetItem;

// Chooses the source, or the linear key fill, mapped to a bus button: the inputs of the ready input cards (side
// button 1), the test patterns (2), the colour backgrounds (3) and a few other crosspoint sources (4). The accepted
// row's data is the input's device string, the pattern or background number, or the crosspoint input. The input
// list follows the window's card and input signals.
class PopUpMapSelect : public VirtualTableSelectKeypad {
    Q_OBJECT

public:
    static const QString sksSourceTitle;
    static const QString sksFillTitle;
    static constexpr int kLists = 4;
    static constexpr int kColorBackgrounds = 4;
    struct sMiscSource {
        const char* name;
        int xptInput;
    };
    static constexpr int kMiscSources = 5;
    static const sMiscSource sMiscData[kMiscSources];

    // embedded: a child widget of the parent (as its owners make it) rather than a pop-up window.
    explicit PopUpMapSelect(QWidget* parent, bool embedded = false);
    ~PopUpMapSelect() override;

    virtual QString getDeviceForRow(int row, QVariant data);
    virtual void updateButtonDisplay(int button);
    virtual void setDefaultState();
    virtual void setupInputs();
    virtual void setupTestPatterns();
    virtual void setupColorBGs();
    virtual void setupMisc();
    void setKeypadTitle(bool source);

    QString buttonText() const { return m_sButtonText; }
    int shownList() const { return m_iShownList; }
    const QList<QListWidgetItem*>& listItems(int list) const { return m_lists[list]; }
    void setSortOther(bool on) { m_bSortOther = on; }

public slots:
    virtual void updateInputs(SlotNumber eSlot, eCardInputElement eElementChanged);
    void updateInputs(SlotNumber eSlot);
    virtual void updateInputs(SlotNumber eSlot, int iInputIndex, eCardInputElement eElementChanged);
    void updateInputs(SlotNumber eSlot, int iInputIndex);
    virtual void showSelectedTable(unsigned int iSelectedBtn);

protected:
    // Writes one list into the table; an empty list empties it, so no stale row of another list stays choosable.
    void writeList(int list);
    // One column across the table.
    void fitListColumn();
    // A list a subclass refills (the Other list of the aux source pop-up).
    QList<QListWidgetItem*>& mutableList(int list) { return m_lists[list]; }

private:
    QList<QListWidgetItem*> m_lists[kLists];
    bool m_bSortOther = false;
    int m_iShownList = 0;
    bool m_bFirstFill = true;
    QString m_sButtonText = QStringLiteral("1");
    bool m_bSource = true;
};
