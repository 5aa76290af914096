#pragma once

#include "foundation/FrameEnums.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/shell/MenuScreen.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

class Property;
class QFrame;
class TitleBar;
class TouchButton;

// The display-screens page: ten screens, each fed by a program aux (odd number) and a preview aux (the next, even
// number). The operator selects preview screens and then, for all selected screens at once, routes a source to the
// preview aux, cuts or auto-transitions, matches preview to program, sets the rate, locks auxes, and stores or
// recalls memory registers of the selected screens. Every action is a triple to the controller; names, sources,
// locks and rates change only when the controller reports them. The memory side is in ScreensScreenMemories.cpp.
class ScreensScreen : public MenuScreen {
    Q_OBJECT

public:
    static constexpr int kScreens = 10;
    static constexpr int kUpperScreens = 6;
    static constexpr int kInputButtons = 20;
    static constexpr int kRegisters = 1000;

    // One aux of the page: its button (the aux output's name), the source-name strip under it, and its lock. Preview
    // auxes also carry the screen's rate and the knob-bar button that shows it.
    struct AuxScreenView {
        TouchButton* button = nullptr;
        TitleBar* label = nullptr;
        Property* rate = nullptr;
        TouchButton* knobButton = nullptr;
        TouchButton* lock = nullptr;
    };

    // What the page keeps of a memory register; only the controller's reports write it.
    struct RegisterFacts {
        bool available = false;
        bool locked = false;
        QString description;
    };

    explicit ScreensScreen(QWidget* parent);
    ~ScreensScreen() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void createControls() override;
    void doLayout() override;
    void onShow() override;
    ButtonData* getHorizToolBarData(int* size) override;

    // The view of an aux number (program map first, then preview map); null when neither holds it.
    const AuxScreenView* view(int aux) const;
    TouchButton* inputButton(int value) const; // 0 is BLK, 1 to 20 the inputs
    TouchButton* blackButton() const { return m_pBlackButton; }
    QFrame* upperBox() const { return m_pUpperBox; }
    QFrame* lowerBox() const { return m_pLowerBox; }
    VirtualKeypad* storeKeypad() const { return m_pStoreKeypad; }
    VirtualTableKeypad* recallTable() const { return m_pRecallTable; }
    bool isInAutoTransition(int aux) const { return m_autoTransAuxes.contains(aux); }
    const QImage& closedLockImage() const { return m_closedLock; }
    const QImage& openLockImage() const { return m_openLock; }
    int lastRecalledRegister() const { return m_iLastRecalledMemIndex; }
    int prevRegister() const { return m_iPrevMemIndex; }
    int nextRegister() const { return m_iNextMemIndex; }
    int storedRegister() const { return m_iStoredMemIndex; }
    const RegisterFacts& registerFacts(int n) const { return m_registers.at(static_cast<size_t>(n)); }

    // The selected preview aux numbers as decimal text joined with ","; empty when none.
    QString getSelectedPreviewAuxNumbersString() const;
    // The selected screens, as that text: Mem Store stores them.
    QVariant selectedItem() const override;

public slots:
    void refreshInputs(int inputIndex);
    void onInputButtonClicked();
    void onPvwScreenClicked();
    void slotFrameValueChanged(QString device, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    void onKnobButtonValueChanged(QVariant value) override;
    void onKnobButtonValueAndUsageChanged(QVariant value, int usage);
    void onMemStoreKeypadDataReady(QVariant* value, VirtualKeypad::ValueUsage usage);
    void onKeypadAcceptButtonClicked(QVariant oRowValue);
    void onKeypadPopUpVisibleChange(bool bVisible);
    void slotCardStatusChanged(SlotNumber eSlotNum);
    void onKeypadActionComplete() override;
    void slotCardInfoChanged(SlotNumber eSlotNum, int iInputIndex, eCardInputElement eElementChanged);
    void setAuxEnable(int aux, bool enable);
    void setAuxChecked(int aux, bool check);
    void setAuxName(int aux, QString auxName);
    void setAuxInputSource(int aux, QString inputName);
    void doMemStore(bool bChecked);
    void doMemRecall(bool bChecked);
    void doAuxTrans();
    void doAuxCut();
    void onKeyboardDataReady(QString caller, QString value);
    void onProgramLockClicked(bool checked);
    void onPreviewLockClicked(bool checked);

protected:
    virtual void setUpHorizontalToolBar();
    virtual void setUpKnobsToolBar();

private:
    // Tool-bar buttons by index (their tags).
    enum ToolBarIndex { kMatchPgm = 0, kMemStore = 1, kMemRecall = 2, kRecallPrev = 3, kRecallNext = 4,
                        kSelectAll = 5, kUnselectAll = 6, kCut = 7, kAutoTrans = 8, kAllSetTrim = 9 };

    AuxScreenView* findView(int aux);
    TouchButton* toolBarButton(int index) const;
    bool isActive() const;
    void createScreen(int screen, bool upper);
    void createMemoryControls();
    void placeScreen(int screen, int x, int buttonWidth, int lockWidth);
    void getSelectedAuxNumbers(QSet<int>& auxes) const;
    QList<int> selectedPreviewAuxes() const;
    // The preview auxes of the all-transition selection: those shown selected, and those checked while away or
    // hidden by the three-screen layout.
    QList<int> allTransPreviewAuxes() const;
    // The controller reported its all-transition selection: the screens show its screens' part, the rest is kept.
    void allTransSelectionReported(const QString& device);
    void sendToSelected(const char* property, const QVariant& value);
    void onInputButtonClickedInternal(int value);
    void selectAll(bool select);
    void afterSelectionChange();
    void afterReportedSelectionChange(const QList<int>& before);
    void updateTable(int aux);
    void refreshMEAUXTable();
    void mixerTypeChanged(const QString& device);
    void cardNameChanged(const QString& device, const QString& value, bool preview);
    void lockStatusChanged(const QString& device, const QString& value);
    void autoTransChanged(const QString& device, const QString& value);
    void rateChanged(const QString& device, const QString& value);
    void setAutoTransButtonColor();
    void updateRateButtonValue();
    bool areAllSelectedRatesTheSame(const QList<int>& auxes) const;
    void sendAllTransCommand();
    void showLock(TouchButton* lock, bool locked);
    void lockClicked();

    // Memory side (ScreensScreenMemories.cpp).
    void handleMemInfo(const QString& device, const QString& value);
    // What a recall put in force, as far as the page follows it.
    struct RecallFacts {
        // The register's own all-transition selection.
        bool ownSelection = false;
        std::array<bool, kScreens> screens{};
    };
    // The controller's report of a recall names what it put in force; a report of the register alone is read from
    // the register's stored parts.
    static RecallFacts readRecallFacts(int n, const QStringList& fields);
    void doActualMemRecall(int n, bool forward);
    void updateStateAfterRecall(int n, bool forward, const RecallFacts& facts);
    void updateMemPrevNext(int start, bool forward);
    void setUpRecallButtons();
    // The store keypad or the recall table is open: the knob bar stays hidden under it.
    bool memoryPopUpOpen() const;
    void sendMemory(const char* device, const char* property, const QVariant& value);
    // Sends ENTER; false when the controller reported it refused (it stored or recalled nothing).
    bool sendMemoryEnter();

    QMap<int, AuxScreenView> m_programViews;
    QMap<int, AuxScreenView> m_previewViews;
    TouchButton* m_pBlackButton = nullptr;
    QList<TouchButton*> m_inputButtons;
    QSet<int> m_autoTransAuxes;
    QImage m_closedLock;
    QImage m_openLock;
    QFrame* m_pUpperBox = nullptr;
    QFrame* m_pLowerBox = nullptr;
    QList<Property*> m_knobProperties;
    // Always 1: the knob sets the rates of the selected screens.
    int m_iKnobMode = 1;
    std::array<Property*, kScreens> m_screenRates{};
    bool m_bThreeScreens = false;
    // What the controller's all-transition selection holds besides the screens' program auxes (the M/Es as 100 and
    // 101, PGM as 102, other auxes), as it last reported; a touch here sends it back unchanged.
    QList<int> m_allTransOthers;

    QPointer<VirtualKeypad> m_pStoreKeypad;
    // Belongs to the main window, which may delete it before the page.
    QPointer<VirtualTableKeypad> m_pRecallTable;
    std::vector<RegisterFacts> m_registers;
    int m_iStoredMemIndex = -1;
    // The controller's memory mode as last reported (1 while a store is armed, here or from the panel): a description
    // sent then goes to the register being stored, whichever register it names.
    int m_iControllerMemoryMode = 0;
    // Set by a refusal the controller reports while the page's ENTER is being sent.
    bool m_bMemoryEnterRefused = false;
    // The page's own recall is being sent: the controller's report of it is the page's to follow afterwards.
    bool m_bRecalling = false;
    // The controller's report of the page's own recall, while it is being sent.
    std::optional<RecallFacts> m_ownRecallFacts;
    int m_iPrevMemIndex = -1;
    int m_iNextMemIndex = -1;
    int m_iLastRecalledMemIndex = -1;
    // A key press travels up the widget chain through the filter; it acts once, at its first receiver.
    const QEvent* m_pLastKey = nullptr;
    QPointer<QWidget> m_pLastKeyReceiver;
};
