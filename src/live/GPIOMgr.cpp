/*
 * Keeps the last known state of the GPIO outputs and inputs and mirrors it to the GUI. Masks
 * reported by the frame arrive as text in ObserverUpdate, are range checked and then split into
 * single lines. Outputs switched from this side go through SetGPO, which hands them to the frame
 * before keeping them. One mutex guards the states and the frame pointer; it is taken again in
 * nested calls, such as ObserverUpdate to UpdateGPO to SetGPO, so it has to be recursive.
 */
#include "live/GPIOMgr.h"

#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "foundation/SysErrors.h"
#include "live/GPIO.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {
// Lines are numbered from 1 here. Without a GUI control the value is dropped.
void ShowOnGUI(const char* property, int number, bool on) {
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->FrameValueChanged(QString::number(number), QString(property), QVariant(on ? 1 : 0));
}
} // namespace

GPIOMgr* GetGPIOMgr() {
    static GPIOMgr manager;
    return &manager;
}

int GPIOMgr::RegisterObservers(GPIOFrameIF* frame) {
    // A null frame and a frame without a GPIO subject fail alike, before anything is changed.
    FrameSubjectInterface* subject = frame != nullptr ? frame->GetGPIOSubject() : nullptr;
    if (subject == nullptr) {
        ErrorPrintf("GPIOMgr can't find frame");
        return SYS_MISSING_IF;
    }
    GenericMutexLocker lock(m_mutex);
    m_pFrame = frame;
    m_Registrations.Join(subject);
    return SYS_OK;
}

void GPIOMgr::UnRegisterObservers() {
    // Outside the lock: a report under way takes it.
    m_Registrations.LeaveAll();
    GenericMutexLocker lock(m_mutex);
    m_pFrame = nullptr;
}

int GPIOMgr::ObserverUpdate(eFrameListenerEvent event, char* text) {
    GenericMutexLocker lock(m_mutex);
    // Other events are ignored and count as success.
    if (event != GPIO::kEventOutputs && event != GPIO::kEventInputs)
        return SYS_OK;
    // A text without a number is refused like an out-of-range mask.
    int value = -1;
    if (text != nullptr)
        std::sscanf(text, "%d", &value);
    const int result = event == GPIO::kEventOutputs ? UpdateGPO(value) : UpdateGPI(value);
    if (result != SYS_OK) {
        if (event == GPIO::kEventInputs)
            ErrorPrintf("GPIOMgr::GPIOSTATE_INPUT Event 0x%02X", value);
        ErrorPrintf("GPIOMgr::ObserverUpdate: Event %d, Error %d", event, result);
    }
    return result;
}

int GPIOMgr::UpdateGPO(int mask) {
    // The whole mask is checked first, so a refused one leaves every output as it was.
    const int range = InRangeGPO_bits(mask);
    if (range != SYS_OK)
        return range;
    GenericMutexLocker lock(m_mutex);
    // Output n follows bit n - 1: mask 1 sets output 1 and clears the rest. Passing false keeps a
    // state that came from the frame from being sent back to it.
    for (int n = 1; n <= kOutputs; ++n)
        SetGPO(n, (mask >> (n - 1)) & 1, false);
    return SYS_OK;
}

int GPIOMgr::UpdateGPI(int mask) {
    const int range = InRangeGPI_bits(mask);
    if (range != SYS_OK)
        return range;
    GenericMutexLocker lock(m_mutex);
    for (int n = 1; n <= kInputs; ++n) {
        m_abInputs[n - 1] = (mask >> (n - 1)) & 1;
        ShowOnGUI(prop::DG_SetGpi, n, m_abInputs[n - 1]);
    }
    return SYS_OK;
}

int GPIOMgr::SetGPO(int output, bool on, bool toFrame) {
    GenericMutexLocker lock(m_mutex);
    const int range = InRangeGPOIdx(output - 1);
    if (range != SYS_OK)
        return range;
    if (toFrame && m_pFrame != nullptr) {
        // Kept only once the frame has it: an output the frame never got is not shown set, nor sent as set with the
        // next output switched.
        bool outputs[kOutputs];
        // The frame takes the states of all outputs in one call, so the change is tried on a copy.
        std::copy(std::begin(m_abOutputs), std::end(m_abOutputs), outputs);
        outputs[output - 1] = on;
        if (const int sent = m_pFrame->SetGPO(outputs); sent < 0) {
            // Puts the kept state back on the GUI, as the switch did not happen.
            ShowOnGUI(prop::DG_SetGpo, output, m_abOutputs[output - 1]);
            return sent;
        }
    }
    // Reached directly when toFrame is false or no frame is registered; the state is then kept
    // without asking.
    m_abOutputs[output - 1] = on;
    ShowOnGUI(prop::DG_SetGpo, output, on);
    return SYS_OK;
}

int GPIOMgr::InitMenuGPIO() {
    GenericMutexLocker lock(m_mutex);
    for (int n = 1; n <= kOutputs; ++n)
        ShowOnGUI(prop::DG_SetGpo, n, m_abOutputs[n - 1]);
    for (int n = 1; n <= kInputs; ++n)
        ShowOnGUI(prop::DG_SetGpi, n, m_abInputs[n - 1]);
    return SYS_OK;
}

bool GPIOMgr::GetGPO(int output) const {
    GenericMutexLocker lock(m_mutex);
    // The range check comes first, so the array is never read outside its bounds; output 0 simply
    // answers false.
    return InRangeGPOIdx(output - 1) == SYS_OK && m_abOutputs[output - 1];
}

bool GPIOMgr::GetGPI(int input) const {
    GenericMutexLocker lock(m_mutex);
    return input >= 1 && input <= kInputs && m_abInputs[input - 1];
}

int GPIOMgr::InRangeGPOIdx(int index) {
    return index >= 0 && index < kOutputs ? SYS_OK : SYS_RANGE;
}

// Masks arrive as decimal text of an unsigned mask, so a negative number is out of range too.
int GPIOMgr::InRangeGPI_bits(int mask) {
    // The limit is one past the mask with every line set; four lines, for example, would allow 0
    // to 15.
    return mask >= 0 && mask < (1 << kInputs) ? SYS_OK : SYS_RANGE;
}

int GPIOMgr::InRangeGPO_bits(int mask) {
    return mask >= 0 && mask < (1 << kOutputs) ? SYS_OK : SYS_RANGE;
}
