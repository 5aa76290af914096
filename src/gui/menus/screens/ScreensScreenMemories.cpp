// The memory side of the display-screens page: storing the selected screens into a register, recalling one from
// the table or by stepping, naming the stored one, and the page's view of the registers.
#include "gui/menus/screens/ScreensScreen.h"

#include "foundation/PropertyNames.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/shell/messages/MessageSeverity.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// The sub-commands carried in the device string of the memory properties.
constexpr char kScreensMemAvail[] = "Avail";
constexpr char kScreensMemRecallReport[] = "Recall";
// The aux module of the memory enables, and its "every aux output" index.
constexpr char kScreensMemAuxModule[] = "6";
constexpr int kScreensMemAllAuxes = 255;
constexpr int kScreensMemAuxOutputs = 30;
// Enable states and kinds of "MEM_Active".
constexpr int kScreensMemEnableOn = 2;
constexpr int kScreensMemSource = 0, kScreensMemRate = 1, kScreensMemBoth = 2;
// The custom part's enable of a register that restores an all-transition selection of its own.
constexpr int kScreensMemCustTransitions = 0;

// The controller's memory mode while a store is armed.
constexpr int kStoreMode = 1;
constexpr char kScreensStoreTitle[] = "Enter a memory register #";
constexpr char kScreensRangeMessage[] = "There is no such memory register. Please enter a register from 1 to 1000";
constexpr char kScreensRangeTitle[] = "Keypad: Registers 1 to 1000";

// A register number as the reports write it: unsigned decimal within 0 to 1000; -1 otherwise.
int readScreensRegister(const QString& text) {
    bool ok = false;
    const uint n = text.trimmed().toUInt(&ok);
    return ok && n <= static_cast<uint>(ScreensScreen::kRegisters) ? static_cast<int>(n) : -1;
}

bool screensRegisterInRange(int n) {
    return n >= 1 && n <= ScreensScreen::kRegisters;
}

} // namespace

void ScreensScreen::createMemoryControls() {
    m_pStoreKeypad = new VirtualKeypad(this, false);
    m_pStoreKeypad->setTitle(QString::fromLatin1(kScreensStoreTitle));
    m_pStoreKeypad->setMinMaxValue(QVariant(1), QVariant(kRegisters));
    connect(m_pStoreKeypad, &TouchControl::visibleChanged, this, &ScreensScreen::onKeypadPopUpVisibleChange);
    connect(m_pStoreKeypad, &VirtualKeypad::valueReady, this, &ScreensScreen::onMemStoreKeypadDataReady);

    m_pRecallTable =
        new VirtualTableKeypad(DUZUtilities::GetTouchScreenWindowObj(), false, QSize(1, kRegisters), false);
    m_pRecallTable->setTitle(QStringLiteral("Select memory register to recall"));
    m_pRecallTable->setTableFont(AppSettings::fontValue(QStringLiteral("TablePopup/TableFont")));
    m_pRecallTable->setColumnTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    for (int row = 0; row < kRegisters; ++row)
        m_pRecallTable->hideRow(row);
    m_pRecallTable->hide();
    connect(m_pRecallTable, qOverload<QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &ScreensScreen::onKeypadAcceptButtonClicked);
    connect(m_pRecallTable, &TouchControl::visibleChanged, this, &ScreensScreen::onKeypadPopUpVisibleChange);
}

void ScreensScreen::sendMemory(const char* device, const char* property, const QVariant& value) {
    DUZUtilities::FrameSetValue(QString::fromLatin1(device), QString::fromLatin1(property), value);
}

bool ScreensScreen::sendMemoryEnter() {
    // The controller runs ENTER before the send returns, and reports a refusal on the way.
    m_bMemoryEnterRefused = false;
    sendMemory(propword::Enter, prop::MEM_Action, QVariant(0));
    return !m_bMemoryEnterRefused;
}

QVariant ScreensScreen::selectedItem() const {
    const QString screens = getSelectedPreviewAuxNumbersString();
    return screens.isEmpty() ? QVariant() : QVariant(screens);
}

void ScreensScreen::doMemStore(bool bChecked) {
    if (bChecked) {
        m_pStoreKeypad->setTitle(QString::fromLatin1(kScreensStoreTitle) + QStringLiteral("\nto store"));
        m_pStoreKeypad->show();
        // For the screens selected now: a recall from elsewhere that selects others closes it unstored.
        m_pStoreKeypad->setOpenedFor(openedForSelection());
        if (TouchButton* recall = toolBarButton(kMemRecall))
            recall->setChecked(false);
    } else {
        m_pStoreKeypad->hide();
    }
}

void ScreensScreen::doMemRecall(bool bChecked) {
    qDebug("doMemRecall()%s", bChecked ? "true" : "false");
    if (m_pRecallTable != nullptr) {
        if (bChecked) {
            m_pRecallTable->show();
            m_pRecallTable->raise();
        } else {
            m_pRecallTable->hide();
        }
    }
    if (TouchButton* store = toolBarButton(kMemStore))
        store->setChecked(false);
}

void ScreensScreen::onKeypadPopUpVisibleChange(bool bVisible) {
    KnobsToolBar* knobs = knobsToolbar();
    if (bVisible) {
        if (knobs != nullptr)
            knobs->hide();
        return;
    }
    for (int index : {kMemStore, kMemRecall}) {
        if (TouchButton* button = toolBarButton(index))
            button->setChecked(false);
    }
    if (knobs != nullptr && isActive() && !memoryPopUpOpen()) {
        knobs->show();
        // The selection may have moved while the pop-up was open.
        updateRateButtonValue();
    }
}

bool ScreensScreen::memoryPopUpOpen() const {
    return (m_pStoreKeypad != nullptr && m_pStoreKeypad->isVisible()) ||
           (m_pRecallTable != nullptr && m_pRecallTable->isVisible());
}

void ScreensScreen::onMemStoreKeypadDataReady(QVariant* value, VirtualKeypad::ValueUsage usage) {
    // Only Enter stores: a trim key names no register to store into, and Undo only puts back what the keypad showed
    // before, so both leave the keypad open with nothing stored or refused.
    if (usage != VirtualKeypad::Set || m_pStoreKeypad->undoing())
        return;
    const QList<int> auxes = selectedPreviewAuxes();
    // Tested while still the number typed: a whole-number conversion of one far past the registers wraps.
    const double typed = value != nullptr ? value->toDouble() : 0;
    if (typed < 1 || typed > kRegisters) {
        // Refused as the keypad refuses an entry, with a message naming the registers; nothing is stored. The note is
        // the page's, so it goes with the page.
        putUpMessage(QString::fromLatin1(kScreensRangeMessage), QString::fromLatin1(kScreensRangeTitle),
                     eSeverityError, true);
        return;
    }
    const int n = static_cast<int>(typed);
    // Never a register that the shared register cache marks locked.
    const bool locked = MemoryScreen::sMemInfo[n].locked;
    if (locked) {
        putUpMessage(QStringLiteral("Memory register is locked. Please select a different regiser"),
                     QStringLiteral("<B>Memory Store</B>"), eSeverityError, true);
    } else if (!auxes.isEmpty()) {
        qDebug("\"%s\"", qPrintable(getSelectedPreviewAuxNumbersString()));
        sendMemory(propword::Mode, prop::MEM_Action, QVariant(1));
        sendMemory(propword::Num, prop::MEM_Action, QVariant(n));
        // Everything of the aux outputs off, then the source of each selected preview aux and the rate of its
        // program aux on.
        const auto enable = [&](int index, int state, int kind) {
            sendMemory(kScreensMemAuxModule, prop::MEM_Active,
                       QVariant(QStringLiteral("%1,%2,%3,%4").arg(n).arg(index).arg(state).arg(kind)));
        };
        enable(kScreensMemAllAuxes, 1, kScreensMemBoth);
        for (int aux : auxes) {
            enable(aux - 1, kScreensMemEnableOn, kScreensMemSource);
            enable(aux - 2, kScreensMemEnableOn, kScreensMemRate);
        }
        qDebug("STORE %d now", n);
        const bool stored = sendMemoryEnter();
        sendMemory(propword::Mode, prop::MEM_Action, QVariant(0));
        if (TouchButton* store = toolBarButton(kMemStore))
            store->setChecked(false);
        // A refused store (the controller said why) has no register to describe.
        if (!stored) {
            m_pStoreKeypad->hide();
            return;
        }
        m_iStoredMemIndex = n;
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        keyboard->textDisplay()->setText(registerFacts(n).description);
        keyboard->setCapsOnly(false);
        // Renamed elsewhere or by the store itself (a new register's first name), the untouched name follows; the
        // register reported gone (deleted elsewhere) has nothing left to describe. It names register n outside any
        // store: once a store is armed (the panel's STR), the controller would give the description to the register
        // being stored instead.
        keyboard->setOpenedFor(OpenedFor(QStringLiteral("%1|%2").arg(n).arg(QLatin1String(prop::MEM_Info)),
                                         [this, n]() -> std::optional<QVariant> {
                                             if (m_iStoredMemIndex != n || m_iControllerMemoryMode == kStoreMode)
                                                 return std::nullopt;
                                             return QVariant(registerFacts(n).description);
                                         }));
        // The title names the register: nothing else on the page shows which one the description goes to.
        // The description travels in the comma-separated register value: only the comma is refused. The register
        // keeps any character.
        keyboard->setTitleAndShow(QStringLiteral("Enter description for new memory %1").arg(n), objectName(), 30, false,
                                  QStringLiteral(","));
    }
    m_pStoreKeypad->hide();
}

void ScreensScreen::onKeyboardDataReady(QString caller, QString value) {
    if (caller != objectName() || !screensRegisterInRange(m_iStoredMemIndex))
        return;
    sendMemory(propword::Description, prop::MEM_Info,
               QVariant(MemoryScreen::descriptionInfo(m_iStoredMemIndex, value)));
}

void ScreensScreen::onKeypadAcceptButtonClicked(QVariant oRowValue) {
    doActualMemRecall(oRowValue.toInt() + 1, true);
}

void ScreensScreen::doActualMemRecall(int n, bool forward) {
    // A register deleted meanwhile has nothing to recall, and its cached screens are stale.
    if (!screensRegisterInRange(n) || !MemoryScreen::sMemInfo[n].available)
        return;
    sendMemory(propword::Mode, prop::MEM_Action, QVariant(2));
    sendMemory(propword::Num, prop::MEM_Action, QVariant(n));
    m_bRecalling = true;
    m_ownRecallFacts.reset();
    const bool recalled = sendMemoryEnter();
    m_bRecalling = false;
    const std::optional<RecallFacts> facts = std::exchange(m_ownRecallFacts, std::nullopt);
    sendMemory(propword::Mode, prop::MEM_Action, QVariant(0));
    // A refused recall (the controller said why) changed nothing the screens or the transitions would follow.
    if (!recalled)
        return;
    updateStateAfterRecall(n, forward, facts.value_or(readRecallFacts(n, {})));
}

ScreensScreen::RecallFacts ScreensScreen::readRecallFacts(int n, const QStringList& fields) {
    RecallFacts facts;
    // The preview aux 2s + 2 is aux output 2s + 1 counted from 0.
    const auto previewAux = [](int screen) { return 2 * screen + 1; };
    if (fields.size() >= 2 + kScreensMemAuxOutputs) {
        facts.ownSelection = fields.at(1).trimmed().toInt() != 0;
        for (int screen = 0; screen < kScreens; ++screen)
            facts.screens[static_cast<size_t>(screen)] =
                fields.at(2 + previewAux(screen)).trimmed().toInt() == kScreensMemEnableOn;
        return facts;
    }
    const tag_sMemoryInfo& record = MemoryScreen::sMemInfo[n];
    facts.ownSelection = record.cust[kScreensMemCustTransitions] == kScreensMemEnableOn;
    for (int screen = 0; screen < kScreens; ++screen)
        facts.screens[static_cast<size_t>(screen)] = record.auxSrc[previewAux(screen)] == kScreensMemEnableOn;
    return facts;
}

// After a recall the controller holds one all-transition selection, and the page shows that one: the register's own
// where it restores one (the controller put it in force and reported it before the recall); where it restores none,
// the one its screens imply, which the page selects and sends; where it carries neither, the selection as it was.
// What the recall put in force is what it ran, a part turned off for that recall alone included.
void ScreensScreen::updateStateAfterRecall(int n, bool forward, const RecallFacts& facts) {
    if (!screensRegisterInRange(n))
        return;
    const bool carriesScreens = std::find(facts.screens.begin(), facts.screens.end(), true) != facts.screens.end();
    const bool screensDecide = !facts.ownSelection && carriesScreens;
    if (screensDecide) {
        for (int screen = 0; screen < kScreens; ++screen)
            setAuxChecked(2 * screen + 2, facts.screens[static_cast<size_t>(screen)]);
    }
    m_iLastRecalledMemIndex = n;
    qDebug("m_iLastRecalledMemIndex %d", m_iLastRecalledMemIndex);
    updateMemPrevNext(m_iLastRecalledMemIndex, forward);
    afterSelectionChange();
    if (screensDecide)
        sendAllTransCommand();
}

void ScreensScreen::updateMemPrevNext(int start, bool forward) {
    m_iPrevMemIndex = -1;
    m_iNextMemIndex = -1;
    if (!screensRegisterInRange(start))
        return;
    const auto available = [](int n) { return MemoryScreen::sMemInfo[n].available; };
    // The pair brackets the last recalled register; once it is deleted elsewhere, its neighbours on either side.
    const bool startKept = available(start);
    if (forward || !startKept) {
        for (int n = start + 1; n <= kRegisters && m_iNextMemIndex < 0; ++n) {
            if (available(n))
                m_iNextMemIndex = n;
        }
    }
    if (!forward || !startKept) {
        for (int n = start - 1; n >= 1 && m_iPrevMemIndex < 0; --n) {
            if (available(n))
                m_iPrevMemIndex = n;
        }
    }
    if (startKept) {
        if (forward)
            m_iPrevMemIndex = start;
        else
            m_iNextMemIndex = start;
    }
    qDebug("iStartIndex %d, m_iPrevMemIndex %d, m_iNextMemIndex %d", start, m_iPrevMemIndex, m_iNextMemIndex);
}

void ScreensScreen::setUpRecallButtons() {
    TouchButton* prev = toolBarButton(kRecallPrev);
    TouchButton* next = toolBarButton(kRecallNext);
    if (prev == nullptr || next == nullptr)
        return;
    if (m_iPrevMemIndex < 0 || m_iLastRecalledMemIndex < 0) {
        prev->setText(QStringLiteral("Recall\nPrev"));
        prev->setEnabled(false);
    } else {
        prev->setText(QStringLiteral("Recall\nPrev\n %1").arg(MemoryScreen::sMemInfo[m_iPrevMemIndex].description));
        prev->setEnabled(true);
    }
    if (m_iNextMemIndex < 0) {
        next->setText(QStringLiteral("Recall\nNext"));
        next->setEnabled(false);
    } else {
        next->setText(QStringLiteral("Recall\nNext\n %1").arg(MemoryScreen::sMemInfo[m_iNextMemIndex].description));
        next->setEnabled(true);
    }
}

// Each fact is read only when its field is there; registers past 1000 are not the page's.
void ScreensScreen::handleMemInfo(const QString& device, const QString& value) {
    const QStringList fields = value.split(QLatin1Char(','));
    if (device == QLatin1String(propword::Refused)) {
        m_bMemoryEnterRefused = true;
        return;
    }
    if (device == QLatin1String(kScreensMemRecallReport)) {
        const int n = readScreensRegister(fields.value(0));
        // A recall from the panel, a client or another page is followed here as a recall on this page is; this
        // page's own recall follows it once the recall is through.
        if (!screensRegisterInRange(n))
            return;
        if (m_bRecalling)
            m_ownRecallFacts = readRecallFacts(n, fields);
        else
            updateStateAfterRecall(n, true, readRecallFacts(n, fields));
        return;
    }
    const int reg = readScreensRegister(fields.value(0));
    if (reg < 0)
        return;
    RegisterFacts& facts = m_registers[static_cast<size_t>(reg)];
    const int row = reg - 1;
    const auto flag = [&](int index) { return fields.value(index).trimmed().toInt() != 0; };
    const auto showRow = [&](bool shown) {
        if (row < 0 || m_pRecallTable == nullptr)
            return;
        if (shown)
            m_pRecallTable->showRow(row);
        else
            m_pRecallTable->hideRow(row);
    };
    const auto setRowText = [&](const QString& text) {
        if (row < 0 || m_pRecallTable == nullptr)
            return;
        QStringList texts{text};
        m_pRecallTable->setRowText(row, &texts);
    };
    if (device == QLatin1String(propword::All)) {
        if (fields.size() > 1)
            facts.available = flag(1);
        if (fields.size() > 2)
            facts.locked = flag(2);
        if (fields.size() > 4) {
            facts.description = MemoryScreen::descriptionFrom(fields, 4);
            setRowText(facts.description);
        }
        if (fields.size() > 1)
            showRow(facts.available);
    } else if (device == QLatin1String(kScreensMemAvail)) {
        if (fields.size() > 1) {
            facts.available = flag(1);
            showRow(facts.available);
        }
    } else if (device == QLatin1String(propword::Description)) {
        if (fields.size() > 1) {
            facts.description = MemoryScreen::descriptionFrom(fields, 1);
            setRowText(facts.description);
        }
    } else if (device == QLatin1String(propword::Lock)) {
        if (fields.size() > 1)
            facts.locked = flag(1);
    }
    const bool all = device == QLatin1String(propword::All);
    const bool availability = (all || device == QLatin1String(kScreensMemAvail)) && fields.size() > 1;
    const bool renamed =
        (all && fields.size() > 4) || (device == QLatin1String(propword::Description) && fields.size() > 1);
    // Recall Prev and Next name their registers and never offer one deleted meanwhile.
    if (availability)
        updateMemPrevNext(m_iLastRecalledMemIndex, true);
    if (availability || renamed)
        setUpHorizontalToolBar();
    // The stored register reported gone: its description keyboard closes, unsent.
    if (reg == m_iStoredMemIndex && availability && !facts.available)
        m_iStoredMemIndex = -1;
}
