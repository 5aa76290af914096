/*
 * Shows a custom bus on a panel and turns panel presses into presses of that bus's buttons. The
 * record kept for a panel's address holds its bus, page, labels and colours: an assignment resets
 * it, and refreshTextAndColors fills it from the environment and sends the result out as signals.
 * Panel buttons count from 1 and bus buttons from 0, with 10 added on the second page, so code
 * that crosses between them must shift the number. Model events come in through
 * ProcessObserverUpdate, which redraws whole panels or sends single labels.
 */
#include "remote/CustomRemotePanel.h"

#include "foundation/Debug.h"
#include "foundation/SysErrors.h"
#include "remote/RemotePanelEnv.h"

#include <cstdio>
#include <functional>

namespace {
const QString kCustomGreen = QStringLiteral("green");
// Amber marks a state that is on: the second page on the shift button, or an ME2 control button
// while ME2 mode is active.
const QString kCustomAmber = QStringLiteral("amber");
const QString kCustomOff = QStringLiteral("off");
constexpr int kCustomLabelLength = 8;
constexpr int kCustomPressed = 1;
constexpr int kCustomReleased = 0;
} // namespace

CustomRemotePanel::CustomRemotePanel(RemotePanelVars* vars, RemotePanelEnv& env, QObject* parent)
    : RemotePanelBase(parent), m_pRemotePanelVars(vars), m_env(env) {}

// The text is first fitted to eight characters and then split in the middle: "CAMERA 1" becomes "
// CAME  RA 1       ", 18 characters in all. Both halves go into one arg() call, so a "%2" inside
// the label itself is not taken for a placeholder.
QString CustomRemotePanel::prepareLabel(const QString& text) {
    const QString label = fittedCharacters(text, kCustomLabelLength);
    return QStringLiteral(" %1  %2       ").arg(leftCharacters(label, 4), charactersAfter(label, 4));
}

// For a bus of 16 buttons the first page gives 0 to 10 and the shifted page 10 to 16, the end
// being exclusive. The -1 pair makes a loop from first to end run zero times, so callers need no
// check of their own.
void CustomRemotePanel::calculatePanelButtonRange(const sRemotePanelData* rec, int& first, int& end) {
    first = -1;
    end = -1;
    if (rec == nullptr || !m_env.HasCustomTranslator())
        return;
    const int buttons = m_env.getNumberOfButtons(rec->auxAssignment);
    first = 0;
    end = std::min(buttons, kPageButtons);
    if (rec->hasShiftPage && rec->shifted) {
        first = kPageButtons;
        end = buttons;
    }
}

// Both conditions must hold for amber; an ME2 control button outside ME2 mode stays green like the
// others.
QString CustomRemotePanel::ButtonColour(int bus, int button, bool me2Mode) {
    return me2Mode && m_env.isBtnME2Control(bus, button) ? kCustomAmber : kCustomGreen;
}

// A new bus starts on its first page with empty maps, so nothing of the previous bus is carried
// over. The panel is initialized before the refresh sends its real content. A bus outside 0 to 12
// leaves the record unavailable, which blanks the panel and makes doButtonPress ignore it.
void CustomRemotePanel::handleAssigment(const QString& ip, int bus) {
    sRemotePanelData* rec = m_pRemotePanelVars->getRemotePanelData(ip);
    if (rec == nullptr || !m_env.HasCustomTranslator())
        return;
    rec->auxAssignment = static_cast<short>(bus);
    rec->controlType = REMOTE_CONTROL_CUSTOM;
    rec->available = bus >= 0 && bus < kBuses;
    rec->hasShiftPage = m_env.getNumberOfButtons(bus) > kPageButtons;
    rec->shifted = false;
    rec->buttonLabels.clear();
    rec->buttonColors.clear();
    if (!rec->available) {
        emit clearAllButtonText(ip, kCustomGreen);
        return;
    }
    emit requestInitializePanel(ip, rec->buttonLabels, rec->buttonColors, true);
    refreshTextAndColors(ip);
}

void CustomRemotePanel::refreshTextAndColors(const QString& ip) {
    sRemotePanelData* rec = m_pRemotePanelVars->getRemotePanelData(ip);
    if (rec == nullptr)
        return;
    if (!rec->available) {
        emit clearAllButtonText(ip, kCustomGreen);
        return;
    }
    if (!m_env.HasCustomTranslator())
        return;
    int first = 0;
    int end = 0;
    calculatePanelButtonRange(rec, first, end);
    const bool me2Mode = m_env.ME2ControlPanelMode();
    const int bus = rec->auxAssignment;
    for (int i = first; i < end; ++i) {
        // On the shifted page first is 10, so bus button 12 lands on panel button 3.
        const int p = i - first + 1;
        if (m_env.isAssigned(bus, i)) {
            std::string text;
            // A label that cannot be had leaves the text the panel shows.
            if (m_env.GetCustomButtonLabel(bus, i, text) == SYS_OK)
                rec->buttonLabels.insert(p, prepareLabel(QString::fromStdString(text)));
            rec->buttonColors.insert(p, ButtonColour(bus, i, me2Mode));
        } else {
            rec->buttonLabels.insert(p, QString());
            rec->buttonColors.insert(p, kCustomOff);
        }
    }
    // A bus of 6 buttons has end at 6, so panel buttons 7 to 11 are turned off, the shift button
    // among them.
    if (!rec->hasShiftPage) {
        for (int p = end + 1; p <= kShiftButton; ++p)
            rec->buttonColors.insert(p, kCustomOff);
    } else {
        rec->buttonLabels.insert(kShiftButton, QStringLiteral("Shift"));
        rec->buttonColors.insert(kShiftButton, rec->shifted ? kCustomAmber : kCustomGreen);
    }
    // A null name leaves the entry of button 12 as it is.
    const QString name = m_env.getCustomMapName(bus);
    if (!name.isNull()) {
        rec->buttonLabels.insert(kNameButton, prepareLabel(name));
        rec->buttonColors.insert(kNameButton, kCustomGreen);
    }
    emit requestSetAllButtons(ip, rec->buttonLabels, rec->buttonColors);
}

// The new name goes straight to the panels and the GUI; the record's maps are not touched, as a
// refresh asks the environment for the name again.
void CustomRemotePanel::handleCustomListNameChange(int bus, const QString& name) {
    QStringList panels;
    m_pRemotePanelVars->getRemotePanels(REMOTE_CONTROL_CUSTOM, bus, panels);
    for (const QString& ip : panels) {
        emit requestSetButtonLabel(ip, kNameButton, prepareLabel(name), kCustomGreen);
        notifyGuiWorkingNameChange(ip, name);
    }
}

// Going online runs the full assignment, which also returns the panel to its first page. Going
// offline only updates the status.
void CustomRemotePanel::doRemotePanelStatusChange(const QString& ip, bool online) {
    m_pRemotePanelVars->doStatusChange(ip, online);
    if (online)
        handleAssigment(ip, m_pRemotePanelVars->getIndex(ip));
}

void CustomRemotePanel::doButtonPress(const QString& ip, int button) {
    // Buttons 1 to 10 carry the bus's functions and 11 pages. The name button only shows the bus's name: read as a
    // function button it would press bus button 11, a second-page function the panel does not show. Anything outside
    // the panel's buttons is dropped before a page offset is added to it.
    if (button < 1 || button > kShiftButton)
        return;
    // Handed on after the list's lock is released, as the custom button's function takes locks of its own.
    std::function<void()> press;
    {
        GenericMutexLocker guard(m_pRemotePanelVars->lock());
        sRemotePanelData* rec = m_pRemotePanelVars->getRemotePanelData(ip);
        if (rec == nullptr || !rec->available)
            return;
        // Without a second page, button 11 falls through to the count check below, which drops it
        // for a bus of 10 buttons or fewer.
        if (button == kShiftButton && rec->hasShiftPage) {
            rec->shifted = !rec->shifted;
            emit requestSetBacklight(ip, kShiftButton, rec->shifted ? kCustomAmber : kCustomGreen);
            refreshTextAndColors(ip);
            return;
        }
        const int bus = rec->auxAssignment;
        // b still counts from 1: button 3 on the shifted page gives 13, which is pressed as bus
        // button 12. On a bus of 16, shifted button 8 gives 18 and is dropped.
        const int b = rec->shifted ? button + kPageButtons : button;
        if (!m_env.HasCustomTranslator() || b > m_env.getNumberOfButtons(bus))
            return;
        // Bus and button are captured by value because the record may not be read once the lock is
        // gone. The release follows the press at once, so holding a panel button has no effect of
        // its own.
        press = [this, bus, b] {
            m_env.HandleCustomButtonPress(bus, b - 1, kCustomPressed);
            m_env.HandleCustomButtonPress(bus, b - 1, kCustomReleased);
        };
    }
    press();
}

int CustomRemotePanel::ProcessObserverUpdate(int event, const char* text) {
    if (event == RemotePanelEvent::kCustomButton) {
        int bus = 0, button = 0, type = 0, value = 0, state = 0;
        // Only an event with type 0, value 3 and state 1 goes on. Its bus and button select
        // nothing: the ME2 control buttons on the shown page of the assigned custom panels are all
        // sent again in the colour of the current mode.
        if (text == nullptr || std::sscanf(text, "%d %d %d %d %d", &bus, &button, &type, &value, &state) != 5 ||
            type != 0 || value != 3 || state != 1)
            return SYS_OK;
        if (!m_env.HasCustomTranslator())
            return SYS_FAILURE;
        const QString colour = m_env.ME2ControlPanelMode() ? kCustomAmber : kCustomGreen;
        QStringList panels;
        m_pRemotePanelVars->getAllAssignedRemotePanels(REMOTE_CONTROL_CUSTOM, panels);
        for (const QString& ip : panels) {
            const sRemotePanelData* rec = m_pRemotePanelVars->getRemotePanelData(ip);
            int first = 0;
            int end = 0;
            calculatePanelButtonRange(rec, first, end);
            // A null record yields the empty range, so the loop body, which dereferences rec, is
            // not entered for it.
            for (int i = first; i < end; ++i) {
                std::string label;
                if (!m_env.isBtnME2Control(rec->auxAssignment, i) ||
                    m_env.GetCustomButtonLabel(rec->auxAssignment, i, label) != SYS_OK)
                    continue;
                emit requestSetButtonLabel(ip, i - first + 1, prepareLabel(QString::fromStdString(label)), colour);
            }
        }
        return SYS_OK;
    }
    if (event != RemotePanelEvent::kCustomButtonRefresh)
        return SYS_OK;
    int bus = -1;
    int button = -1;
    if (text == nullptr || std::sscanf(text, "%d %d", &bus, &button) != 2)
        return SYS_OK;
    DebugPrintf("*** got CUSTOM_PANEL_REFRESH event: bus=%d button=%d", bus, button);
    QStringList panels;
    m_pRemotePanelVars->getRemotePanels(REMOTE_CONTROL_CUSTOM, bus, panels);
    if (panels.isEmpty())
        return SYS_OK;
    // A negative button number asks for the whole bus to be redrawn.
    if (button < 0) {
        for (const QString& ip : panels)
            refreshTextAndColors(ip);
        return SYS_OK;
    }
    if (!m_env.HasCustomTranslator())
        return SYS_FAILURE;
    QString buttonText;
    QString colour = kCustomOff;
    if (m_env.isAssigned(bus, button)) {
        std::string label;
        if (m_env.GetCustomButtonLabel(bus, button, label) != SYS_OK)
            return SYS_OK;
        buttonText = QString::fromStdString(label);
        colour = ButtonColour(bus, button, m_env.ME2ControlPanelMode());
    }
    for (const QString& ip : panels) {
        const sRemotePanelData* rec = m_pRemotePanelVars->getRemotePanelData(ip);
        if (rec == nullptr)
            continue;
        // Bus button 4 is panel button 5 on the first page, and bus button 12 is panel button 3 on
        // the second. A panel showing the other page is skipped, as paging reads the labels
        // afresh.
        int panelButton = 0;
        if (!rec->shifted && button >= 0 && button < kPageButtons)
            panelButton = button + 1;
        else if (rec->shifted && button >= kPageButtons && button < 2 * kPageButtons)
            panelButton = button - (kPageButtons - 1);
        else
            continue;
        emit requestSetButtonLabel(ip, panelButton, prepareLabel(buttonText), colour);
    }
    return SYS_OK;
}
