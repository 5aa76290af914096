/*
 * Drives the remote panels that select sources for aux outputs: it keeps each panel's record (aux,
 * list, page, current button) in step with the switcher and tells the panel what to show through
 * signals. Presses enter at doButtonPress, model changes at ProcessObserverUpdate. A source press
 * does not light its button; the lamp moves when the switcher reports the new source and
 * ProcessBucketAll updates currentButton. Panels on the standard list share the label and colour
 * maps built by initializeStandardButtons, while panels on a user list keep their own in the
 * record. Sources number 1 to 20 over two pages of ten physical buttons, and the shifted flag
 * picks the page.
 */
#include "remote/AuxRemotePanel.h"

#include "foundation/AuxUserDefined.h"
#include "foundation/Debug.h"
#include "foundation/GuiSlotTranslation.h"
#include "foundation/SysErrors.h"
#include "frame/SlotTranslation.h"
#include "model/Src.h"
#include "remote/RemotePanelEnv.h"

#include <cctype>
#include <cstdio>
#include <functional>

namespace {

const QString kGreen = QStringLiteral("green");
const QString kAmber = QStringLiteral("amber");
const QString kRed = QStringLiteral("red");
const QString kOff = QStringLiteral("off");
const QString kShiftText = QStringLiteral("    SHIFT    ");
const QString kAutoTransText = QStringLiteral("  AUTO TRANS         ");
constexpr int kAuxOutputCount = 30;
// User lists run up to this index; handleUserDefinedChange also takes -1, and initializePanel only
// logs a higher number.
constexpr int kLastUserList = 3;
// The last source bucket that stands for a program output; ProcessBucketAll treats a higher one as
// preview.
constexpr int kLastProgramBucket = 38;

// The table's order must follow the values of eBacklightColors, because the enum value is the
// index. A value outside 0 to 3 gives green.
QString BacklightText(eBacklightColors colour) {
    static const QString kNames[] = {kGreen, kRed, kAmber, kOff};
    const int index = static_cast<int>(colour);
    return index >= 0 && index < 4 ? kNames[index] : kGreen;
}

} // namespace

AuxRemotePanel::AuxRemotePanel(RemotePanelVars* vars, RemotePanelEnv& env, QObject* parent)
    : RemotePanelBase(parent), m_pRemotePanelVars(vars), m_env(env) {}

// Sources 1 to 10 belong to the unshifted page and 11 to 20 to the shifted one. A current button
// of -1 counts as on the unshifted page, so the callers or the helpers they use must test for -1
// themselves.
bool AuxRemotePanel::onShownPage(const sRemotePanelData& rec, int source) {
    return rec.shifted ? source > kPageButtons : source <= kPageButtons;
}

QStringList AuxRemotePanel::auxPanels(int aux) {
    QStringList panels;
    m_pRemotePanelVars->getRemotePanels(REMOTE_CONTROL_AUX, aux, panels);
    return panels;
}

void AuxRemotePanel::lightShift(const sRemotePanelData& rec) {
    emit requestSetButtonLabel(rec.ipAddress, kShiftButton, kShiftText, rec.shifted ? kAmber : kGreen);
}

// Without the main controller the mixer state can't be asked for, so the button keeps what it
// shows. Otherwise it is labelled and red for an aux with a mixer, and blank and dark for one
// without.
void AuxRemotePanel::lightAutoTrans(const sRemotePanelData& rec) {
    if (!m_env.HasCtrlMain())
        return;
    if (m_env.isAuxMixer(rec.auxAssignment))
        emit requestSetButtonLabel(rec.ipAddress, kAutoTransButton, kAutoTransText, kRed);
    else
        emit requestSetButtonLabel(rec.ipAddress, kAutoTransButton, QString(), kOff);
}

// Lights nothing when no button is current or when it lies on the other page, since the physical
// button then stands for a different source.
void AuxRemotePanel::lightCurrentButton(const sRemotePanelData& rec) {
    if (rec.currentButton != -1 && onShownPage(rec, rec.currentButton))
        emit requestSetBacklight(rec.ipAddress, pageButton(rec.currentButton), kAmber);
}

// Gives the current button its own colour back. Call it before currentButton is changed, as it
// finds the lamp to restore from the old number.
void AuxRemotePanel::revertCurrentButton(const sRemotePanelData& rec) {
    if (rec.currentButton == -1)
        return;
    const int button = pageButton(rec.currentButton);
    const QString colour = isStandardList(rec) ? m_oStdButtonColors.value(button) : rec.buttonColors.value(button);
    emit requestSetBacklight(rec.ipAddress, button, colour);
}

// Turns to the page that holds the current button. With current button 13 on an unshifted panel
// the flags differ, so shifted becomes true; with -1 a shifted panel goes back to the first page.
// Pass light as false when the caller lights SHIFT itself afterwards.
void AuxRemotePanel::followCurrentPage(sRemotePanelData& rec, bool light) {
    if (rec.shifted == (rec.currentButton > kPageButtons))
        return;
    rec.shifted = !rec.shifted;
    if (light)
        lightShift(rec);
}

// Rebuilds the shared standard labels and colours from scratch. Without a bus translator both maps
// stay empty. Nothing is sent from here, so callers have to pass the result on to the panels.
void AuxRemotePanel::initializeStandardButtons() {
    m_oStdButtonLabels.clear();
    m_oStdButtonColors.clear();
    if (!m_env.HasBusTranslator())
        return;
    const auto label = [this](int busButton) {
        CtrlBusElement source;
        // An unassigned source gives four blanks, the same width the real labels are fitted to, so
        // the two halves of the text keep their places.
        if (!m_env.GetStandardSource(busButton, &source) || !source.IsAssigned())
            return QStringLiteral("    ");
        return fittedCharacters(QString::fromStdString(m_env.GetLogicalButtonLabel(source)), 4);
    };
    for (int n = 1; n <= kPageButtons; ++n) {
        // One physical button shows both of its sources, so button 3 carries the labels of 3 and
        // 13. The colour is looked up for the first-page number only and serves both pages.
        m_oStdButtonLabels.insert(n, label(n) + QStringLiteral(" ------ ") + label(n + kPageButtons));
        eBacklightColors colour = BACKLIGHT_GREEN;
        m_env.GetRemotePanelButtonLCDColorFromBtnIdx(n, &colour);
        m_oStdButtonColors.insert(n, BacklightText(colour));
    }
}

// Redraws a whole panel from its record and works out the current button anew. A panel without an
// aux is cleared to green and its record stays as it is. An unavailable one is cleared to amber
// first and then still gets its labels, so they are there when the output comes back.
void AuxRemotePanel::initializePanel(const QString& ip, bool force) {
    sRemotePanelData* rec = m_pRemotePanelVars->getRemotePanelData(ip);
    if (rec == nullptr)
        return;
    if (rec->auxAssignment < 0) {
        emit clearAllButtonText(ip, kGreen);
        return;
    }
    if (!rec->available)
        emit clearAllButtonText(ip, kAmber);
    int current = -1;
    const int list = rec->userDefinedIndex;
    if (isStandardList(*rec)) {
        if (!m_env.HasCtrlMain())
            return;
        m_env.GetSelectedRemotePanelButtonFromAuxOut(rec->auxAssignment, &current);
        emit requestInitializePanel(ip, m_oStdButtonLabels, m_oStdButtonColors, force);
    } else if (list <= kLastUserList) {
        AuxUserDefined* lists = m_env.UserDefined();
        // Without the user lists the labels already in the record are sent again and no button is
        // current.
        if (lists != nullptr) {
            lists->fillLabelsAndColors(list, rec->buttonLabels, rec->buttonColors);
            current = lists->getSrcIndex(rec->auxAssignment, list);
        }
        DebugPrintf("LIT SCR BUTTON FOR USER DEFINE IS %d", current);
        emit requestInitializePanel(ip, rec->buttonLabels, rec->buttonColors, force);
    } else {
        DebugPrintf("invalid userDefined value in remote panel data");
    }
    // The order matters: the page follows the new current button, and lightCurrentButton lights
    // only what is on the shown page. The amber also has to come after requestInitializePanel,
    // which sends every button's plain colour.
    rec->currentButton = current;
    followCurrentPage(*rec, false);
    lightCurrentButton(*rec);
    lightShift(*rec);
    lightAutoTrans(*rec);
}

// Puts a panel on an aux, or on none with -1. Availability is read before the redraw because
// initializePanel chooses its clearing from it.
void AuxRemotePanel::handleAuxAssigment(const QString& ip, int aux) {
    sRemotePanelData* rec = m_pRemotePanelVars->getRemotePanelData(ip);
    if (rec == nullptr)
        return;
    rec->controlType = REMOTE_CONTROL_AUX;
    rec->auxAssignment = static_cast<short>(aux);
    rec->available = getAuxState(aux);
    initializePanel(ip, true);
}

void AuxRemotePanel::handleUserDefinedChange(const QString& ip, int list) {
    sRemotePanelData* rec = m_pRemotePanelVars->getRemotePanelData(ip);
    if (rec == nullptr || rec->controlType != REMOTE_CONTROL_AUX || list < -1 || list > kLastUserList)
        return;
    rec->userDefinedIndex = static_cast<short>(list);
    initializePanel(ip, false);
}

// Only panels whose availability really changed are redrawn, so a card event that leaves an output
// as it was sends nothing. Unassigned outputs are passed over here; ProcessAuxOutputMap deals with
// an output that loses its assignment.
void AuxRemotePanel::handleAuxStateChange() {
    for (int aux = 0; aux < kAuxOutputCount; ++aux) {
        CtrlAuxOutElement output;
        if (!m_env.GetAuxOutInfo(aux, &output) || !output.IsAssigned())
            continue;
        const bool available = m_env.CardAvailable(output);
        for (const QString& ip : auxPanels(aux)) {
            sRemotePanelData* rec = m_pRemotePanelVars->getRemotePanelData(ip);
            if (rec == nullptr || rec->available == available)
                continue;
            rec->available = available;
            initializePanel(ip, false);
        }
    }
}

void AuxRemotePanel::doRemotePanelStatusChange(const QString& ip, bool online) {
    m_pRemotePanelVars->doStatusChange(ip, online);
    if (online)
        initializePanel(ip, false);
}

bool AuxRemotePanel::getAuxState(int aux) {
    CtrlAuxOutElement output;
    return m_env.GetAuxOutInfo(aux, &output) && output.IsAssigned() && m_env.CardAvailable(output);
}

// Runs after doButtonPress has released the lock, so the main controller is looked for at that
// moment.
void AuxRemotePanel::dispatchStandardButtonPress(int aux, int source) {
    if (aux != -1 && m_env.HasCtrlMain())
        m_env.SendRemoteAuxInputButtonPush(aux, source);
}

void AuxRemotePanel::doButtonPress(const QString& ip, int button) {
    // A press names one of the panel's twelve buttons; anything else is dropped before a page offset is added to it.
    if (button < 1 || button > kAutoTransButton)
        return;
    // The press is handed on after the list's lock is released: the switcher operation it starts takes locks of its
    // own.
    std::function<void()> press;
    {
        GenericMutexLocker guard(m_pRemotePanelVars->lock());
        sRemotePanelData* rec = m_pRemotePanelVars->getRemotePanelData(ip);
        if (rec == nullptr || rec->auxAssignment < 0 || !rec->available)
            return;
        const int aux = rec->auxAssignment;
        if (button == kShiftButton) {
            // The amber is taken off while the old page still counts as shown, then put back only
            // if the new page holds the current button. With 13 current, going from shifted to
            // unshifted restores button 3's colour and lights nothing.
            if (onShownPage(*rec, rec->currentButton))
                revertCurrentButton(*rec);
            rec->shifted = !rec->shifted;
            lightShift(*rec);
            if (onShownPage(*rec, rec->currentButton))
                lightCurrentButton(*rec);
        } else if (button == kAutoTransButton) {
            if (m_env.HasCtrlMain() && m_env.isAuxMixer(aux) && m_env.HasFrame())
                press = [this, aux] { m_env.ProcessAuxTrans(QString::number(aux + 1)); };
        } else {
            // On the shifted page button 3 means source 13.
            const int source = rec->shifted ? button + kPageButtons : button;
            if (isStandardList(*rec)) {
                press = [this, aux, source] { dispatchStandardButtonPress(aux, source); };
            } else {
                // Remembered so that ProcessBucketAll can light the button that was pressed when
                // several buttons of the list carry the same source.
                rec->pressedButton = source;
                const int list = rec->userDefinedIndex;
                press = [this, aux, list, source] {
                    if (AuxUserDefined* lists = m_env.UserDefined())
                        lists->dispatchButtonPress(aux, list, source);
                };
            }
        }
    }
    if (press)
        press();
}

int AuxRemotePanel::ProcessObserverUpdate(int event, const char* text) {
    using namespace RemotePanelEvent;
    switch (event) {
    case kSlotState:
    case kInputConnector:
    case kInput:
        ProcessSourceColours();
        return SYS_OK;
    case kMECard:
    case kOutputCard:
    case kAuxOutputCard:
        handleAuxStateChange();
        return SYS_OK;
    case kSourceBucket:
        return ProcessBucketAll(text);
    case kBusInput:
        return ProcessBusInput(text);
    case kBusLinearKeyInput:
        DebugPrintf("BUS_LINEAR_KEY_INPUT need to be processed by remote panel translator? for button %d",
                    text != nullptr ? std::atoi(text) : 0);
        return SYS_OK;
    case kAuxOutputMap:
        return ProcessAuxOutputMap(text);
    case kXPTInputName:
        return ProcessXptInputName(text);
    case kAuxMixerType:
        return ProcessAuxMixerType(text);
    default:
        return SYS_OK;
    }
}

// Compares the rebuilt colours with a copy of the old ones and sends only the buttons that differ.
void AuxRemotePanel::ProcessSourceColours() {
    const IntStringMap before = m_oStdButtonColors;
    initializeStandardButtons();
    QStringList panels;
    m_pRemotePanelVars->getAllAssignedRemotePanels(REMOTE_CONTROL_AUX, panels);
    for (int button = 1; button <= kPageButtons; ++button) {
        const QString colour = m_oStdButtonColors.value(button);
        if (colour == before.value(button))
            continue;
        for (const QString& ip : panels)
            emit requestSetBacklight(ip, button, colour);
    }
}

int AuxRemotePanel::ProcessBusInput(const char* text) {
    const int n = text != nullptr ? std::atoi(text) : 0;
    // Rebuilt before the range check, so the shared maps are current even for a number that is not
    // shown. A null text counts as 0 and ends at that check.
    initializeStandardButtons();
    // Bus buttons 1 to 20 are shown; another number would address a panel button that does not exist.
    if (n < 1 || n > 2 * kPageButtons)
        return SYS_OK;
    QStringList panels;
    m_pRemotePanelVars->getAllAssignedRemotePanels(REMOTE_CONTROL_AUX, panels);
    const int button = pageButton(n);
    for (const QString& ip : panels) {
        const sRemotePanelData* rec = m_pRemotePanelVars->getRemotePanelData(ip);
        if (rec == nullptr || !isStandardList(*rec))
            continue;
        const bool lit = n == rec->currentButton && onShownPage(*rec, n);
        emit requestSetButtonLabel(ip, button, m_oStdButtonLabels.value(button),
                                   lit ? kAmber : m_oStdButtonColors.value(button));
    }
    return SYS_OK;
}

// A source bucket changed: finds the aux outputs it feeds and moves the lamp on their panels. A
// text without a number, a bucket out of range or one that gives no assigned output is answered
// with SYS_FAILURE.
int AuxRemotePanel::ProcessBucketAll(const char* text) {
    int bucket = -1;
    if (text == nullptr || std::sscanf(text, "%d", &bucket) != 1 || !m_env.HasBusTranslator() ||
        !InRangeAuxSourceBucket(bucket))
        return SYS_FAILURE;
    ModuleType module = MODULE_NONE;
    SlotNumber slot = static_cast<SlotNumber>(0);
    unsigned index = 0;
    TranslateSrcBucketToModuleSlotOutIndex(static_cast<unsigned char>(bucket), &module, &slot, &index);
    CtrlAuxOutElement element;
    element.InitUsingModuleSlotOutIndex(module, slot, static_cast<unsigned short>(index),
                                        bucket <= kLastProgramBucket ? AUX_OUT_PGM : AUX_OUT_PVW);
    if (!element.IsAssigned())
        return SYS_FAILURE;
    for (int aux = 0; aux < kAuxOutputCount && m_env.HasCtrlMain(); ++aux) {
        CtrlAuxOutElement output;
        if (!m_env.GetAuxOutInfo(aux, &output) || !output.IsAssigned() || !(output == element))
            continue;
        for (const QString& ip : auxPanels(aux)) {
            sRemotePanelData* rec = m_pRemotePanelVars->getRemotePanelData(ip);
            if (rec == nullptr)
                continue;
            int current = -1;
            if (isStandardList(*rec)) {
                m_env.GetSelectedRemotePanelButtonFromAuxOut(aux, &current);
            } else if (AuxUserDefined* lists = m_env.UserDefined()) {
                const int list = rec->userDefinedIndex;
                // A list may hold one source on several buttons. The pressed button wins as long
                // as it still matches the output, otherwise the list's own search decides. List
                // entries count from 0, hence the minus one, while pressedButton and currentButton
                // count from 1.
                current = rec->pressedButton != -1 && lists->matchesSrc(aux, list, rec->pressedButton - 1)
                              ? rec->pressedButton
                              : lists->getSrcIndex(aux, list);
            }
            // An unchanged button also leaves the page alone, so an operator who has turned to the
            // other page is not pulled back.
            if (current == rec->currentButton)
                continue;
            revertCurrentButton(*rec);
            rec->currentButton = current;
            followCurrentPage(*rec, true);
            lightCurrentButton(*rec);
        }
    }
    return SYS_OK;
}

int AuxRemotePanel::ProcessXptInputName(const char* text) {
    // The number, "|" right after it, then the name: leading blanks skipped, ended by the first blank. Without a
    // name there is nothing to show.
    int input = 0;
    int nameAt = -1;
    // %n is not counted in sscanf's result, so a missing "|" shows only by nameAt staying -1. From
    // "12|  CAM1 x" the input is 12, nameAt is 3 and the name becomes "CAM1".
    if (text == nullptr || std::sscanf(text, "%d|%n", &input, &nameAt) != 1 || nameAt < 0)
        return SYS_FAILURE;
    const char* first = text + nameAt;
    while (*first != '\0' && std::isspace(static_cast<unsigned char>(*first)))
        ++first;
    const char* last = first;
    while (*last != '\0' && !std::isspace(static_cast<unsigned char>(*last)))
        ++last;
    if (last == first)
        return SYS_FAILURE;
    const std::string name(first, last);
    AuxUserDefined* lists = m_env.UserDefined();
    if (lists == nullptr)
        return SYS_OK;
    std::map<int, std::list<int>> changes;
    lists->XPTInputNameChanged(input, name, changes);
    QStringList panels;
    m_pRemotePanelVars->getAllAssignedRemotePanels(REMOTE_CONTROL_AUX, panels);
    for (const QString& ip : panels) {
        sRemotePanelData* rec = m_pRemotePanelVars->getRemotePanelData(ip);
        if (rec == nullptr || isStandardList(*rec))
            continue;
        // The changes are keyed by list number and hold button numbers counted from 1. The
        // record's maps are refilled whole, but only the changed buttons are sent.
        const auto changed = changes.find(rec->userDefinedIndex);
        if (changed == changes.end())
            continue;
        lists->fillLabelsAndColors(rec->userDefinedIndex, rec->buttonLabels, rec->buttonColors);
        for (const int source : changed->second) {
            const int button = pageButton(source);
            const bool lit = source == rec->currentButton && onShownPage(*rec, source);
            emit requestSetButtonLabel(ip, button, rec->buttonLabels.value(button),
                                       lit ? kAmber : rec->buttonColors.value(button));
        }
    }
    return SYS_OK;
}

// Acts only when the output has just lost its assignment: its panels are then left without an aux.
// auxPanels returns a list of its own, so reassigning the panels does not disturb the loop.
int AuxRemotePanel::ProcessAuxOutputMap(const char* text) {
    const int aux = text != nullptr ? std::atoi(text) : -1;
    CtrlAuxOutElement output;
    if (!m_env.GetAuxOutInfo(aux, &output) || output.IsAssigned())
        return SYS_OK;
    for (const QString& ip : auxPanels(aux))
        handleAuxAssigment(ip, -1);
    return SYS_OK;
}

int AuxRemotePanel::ProcessAuxMixerType(const char* text) {
    int module = 0;
    int slot = 0;
    int index = 0;
    int mixer = 0;
    // Three numbers are enough to find the output; the fourth may be missing because
    // lightAutoTrans asks for the mixer state itself.
    if (text == nullptr || std::sscanf(text, "%d %d %d %d", &module, &slot, &index, &mixer) < 3)
        return SYS_FAILURE;
    // Brings the event's slot into the numbering the outputs are matched in. An M/E module always
    // takes the one M/E slot, whatever the text says; module types not named here keep their slot.
    if (module == MODULE_ME)
        slot = static_cast<int>(kMECardSlot);
    else if (module == MODULE_UNIVERSAL_OUTPUT)
        slot += GetUOCSlotOffset();
    else if (module == MODULE_NAC)
        slot += GetNACSlotOffset();
    for (int aux = 0; aux < kAuxOutputCount; ++aux) {
        CtrlAuxOutElement output;
        if (!m_env.GetAuxOutInfo(aux, &output) || !output.IsAssigned() ||
            !output.MatchUsingModuleSlotOutIndex(static_cast<ModuleType>(module), static_cast<SlotNumber>(slot),
                                                 static_cast<unsigned short>(index)))
            continue;
        for (const QString& ip : auxPanels(aux))
            if (const sRemotePanelData* rec = m_pRemotePanelVars->getRemotePanelData(ip))
                lightAutoTrans(*rec);
    }
    return SYS_OK;
}

// One button of a user list, or with -1 the whole list, was mapped anew. The button counts from 0,
// so 12 is source 13 and sits on physical button 3.
void AuxRemotePanel::handleUserDefinedMappingChanged(int list, int button) {
    QString text;
    QString colour;
    AuxUserDefined* lists = m_env.UserDefined();
    if (lists == nullptr || button < -1 || button >= AuxUserDefined::kButtons)
        return;
    lists->getLabelAndColor(list, button, text, colour);
    const int source = button + 1;
    const int pageKey = pageButton(source);
    QStringList panels;
    m_pRemotePanelVars->getAllAssignedRemotePanels(REMOTE_CONTROL_AUX, panels);
    for (const QString& ip : panels) {
        sRemotePanelData* rec = m_pRemotePanelVars->getRemotePanelData(ip);
        if (rec == nullptr || rec->userDefinedIndex != list)
            continue;
        if (button == -1) {
            initializePanel(ip, false);
            continue;
        }
        rec->buttonLabels.insert(pageKey, text);
        rec->buttonColors.insert(pageKey, colour);
        const bool matches = lists->matchesSrc(rec->auxAssignment, list, button);
        // The current button no longer carries the aux's source: it gets its plain colour, and
        // another button of the list with that source takes over. If there is none, no button is
        // current and the page stays.
        if (!matches && source == rec->currentButton) {
            emit requestSetButtonLabel(ip, pageKey, text, colour);
            rec->currentButton = lists->getSrcIndex(rec->auxAssignment, list);
            if (rec->currentButton == -1)
                continue;
            followCurrentPage(*rec, true);
            lightCurrentButton(*rec);
        } else if (matches && rec->currentButton == -1) {
            rec->currentButton = source;
            followCurrentPage(*rec, true);
            emit requestSetButtonLabel(ip, pageKey, text, kAmber);
        } else {
            // Sources 3 and 13 leave the same remainder because they share a button, so its new
            // label keeps the amber when either is current. A current button of -1 leaves -1,
            // which no source number does.
            const bool samePhysicalButton = rec->currentButton % kPageButtons == source % kPageButtons;
            emit requestSetButtonLabel(ip, pageKey, text, samePhysicalButton ? kAmber : colour);
        }
    }
}
