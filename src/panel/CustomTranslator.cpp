/*
 * Turns custom button presses into frame commands and keeps panels and GUI in step with edits to
 * the custom maps. A press is resolved through the maps to a type and a value, checked, and then
 * either starts a save or is announced through the frame. An edit writes the maps first and asks
 * the frame for a refresh only once the maps have accepted it, so that a redraw finds the new
 * data. Presses and edits share the one set of maps, and the methods here take no lock of their
 * own.
 */
#include "panel/CustomTranslator.h"

#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "foundation/RemotePanelTranslatorIF.h"
#include "foundation/SysErrors.h"
#include "frame/Frame.h"
#include "memory/PresetMgr.h"
#include "panel/CustomMap.h"

#include <atomic>
#include <mutex>

namespace {
// The translator in use: the shared one once first asked for, or one installed in its place.
std::atomic<CustomTranslator*> g_translator{nullptr};
// Kept apart from the pointer so that an installed null differs from "not asked for yet": after
// SetCustomTranslator(nullptr) the getter returns null and does not build the shared translator.
std::atomic<bool> g_translatorInstalled{false};
std::once_flag g_sharedTranslatorOnce;
} // namespace

CustomTranslator* GetCustomTranslator() {
    if (!g_translatorInstalled.load()) {
        // The shared translator is built on the first request only, so a program that installs its
        // own beforehand never constructs it. The exchange succeeds only while the pointer is
        // still null, which keeps a translator that another thread installed between the flag test
        // and this point.
        std::call_once(g_sharedTranslatorOnce, [] {
            static CustomTranslator shared;
            CustomTranslator* none = nullptr;
            g_translator.compare_exchange_strong(none, &shared);
            g_translatorInstalled = true;
        });
    }
    return g_translator.load();
}

void SetCustomTranslator(CustomTranslator* translator) {
    g_translatorInstalled = true;
    g_translator.store(translator);
}

// The maps must exist before a translator is built, since the pointer is dereferenced here.
CustomTranslator::CustomTranslator() : m_maps(*getCustomMaps()) {}

// ----- Presses

CustomTranslator::Function CustomTranslator::GetButtonFunction(int bus, int button) {
    return Function{m_maps.getButtonCustomMapType(bus, button), m_maps.getButtonValue(bus, button)};
}

// Looks the function up at the moment of the call, so a press and its release can resolve
// differently if the button is remapped in between. A caller that must end exactly what its press
// began keeps the Function from GetButtonFunction and passes it to HandleFunction for the release.
int CustomTranslator::HandleButtonPress(int bus, int button, eButtonState state) {
    if (bus < 0 || bus >= CustomMap::kBuses)
        return SYS_RANGE;
    return HandleFunction(bus, button, GetButtonFunction(bus, button), state);
}

// Works from the function it is given and does not read the button's mapping again; bus and button
// only say where the event came from. The type is settled before the value, because a value is
// only valid within its type.
int CustomTranslator::HandleFunction(int bus, int button, Function function, eButtonState state) {
    if (bus < 0 || bus >= CustomMap::kBuses)
        return SYS_RANGE;
    const int type = function.type;
    const int value = function.value;
    switch (type) {
    case CUSTOM_MAP_SYSTEM:
    case CUSTOM_MAP_TRANSITION:
    case CUSTOM_MAP_MEMORY:
        break;
    // A valid type with no handler here and an unknown number both end in SYS_RANGE; only the
    // debug text tells them apart.
    default:
        if (CustomMap::isValidCustomMapType(type))
            DebugPrintf(" CustomTranslator::HandleButtonPress unsupported type: %d ", type);
        else
            DebugPrintf(" CustomTranslator::HandleButtonPress unknown type: %d ", type);
        return SYS_RANGE;
    }
    if (!CustomMap::isValidShortName(type, value))
        return SYS_RANGE;
    if (type == CUSTOM_MAP_SYSTEM)
        return HandleSystemButtonPress(bus, button, value, state);
    if (type == CUSTOM_MAP_TRANSITION)
        return HandleTransButtonPress(bus, button, value, state);
    // Only the memory type can get this far, as the switch has turned away the types without a
    // handler.
    return HandleMemoryButtonPress(bus, button, value, state);
}

// Saving everything is carried out directly and is not announced as a custom button; the other
// system values go out with their press or release state.
int CustomTranslator::HandleSystemButtonPress(int bus, int button, int value, eButtonState state) {
    if (value == CUSTOM_SYS_SAVE_ALL)
        return SendSaveAll(state);
    return SendSystemTypeNotify(bus, button, value, state);
}

int CustomTranslator::HandleTransButtonPress(int bus, int button, int value, eButtonState state) {
    return SendTransTypeNotify(bus, button, value, state);
}

int CustomTranslator::HandleMemoryButtonPress(int bus, int button, int value, eButtonState state) {
    return SendMemoryTypeNotify(bus, button, value, state);
}

int CustomTranslator::SendSystemTypeNotify(int bus, int button, int value, eButtonState state) {
    return Announce(bus, button, CUSTOM_MAP_SYSTEM, value, state);
}

int CustomTranslator::SendTransTypeNotify(int bus, int button, int value, eButtonState state) {
    return Announce(bus, button, CUSTOM_MAP_TRANSITION, value, state);
}

int CustomTranslator::SendMemoryTypeNotify(int bus, int button, int value, eButtonState state) {
    return Announce(bus, button, CUSTOM_MAP_MEMORY, value, state);
}

// The common end of the three notify paths. With no frame there is nobody to tell, which counts as
// success; otherwise the caller gets the frame's own result.
int CustomTranslator::Announce(int bus, int button, CustomMapTypeEnum type, int value, eButtonState state) {
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_OK;
    return frame->SendCustomButton(static_cast<CustomBusEnum::Values>(bus), button, type, value, state);
}

// Acts on the press alone, so that one push of the button saves once; the release is accepted and
// does nothing.
int CustomTranslator::SendSaveAll(eButtonState state) {
    Frame* frame = GetFrame();
    if (state == BUTTON_PRESSED && frame != nullptr)
        frame->SaveAllAndAnswer(QString());
    return SYS_OK;
}

// ----- Mapping edits

void CustomTranslator::RefreshButton(int bus, int button) {
    if (Frame* frame = GetFrame())
        frame->SendCustomPanelRefresh(static_cast<CustomBusEnum::Values>(bus), button);
}

bool CustomTranslator::isAssigned(unsigned char bus, unsigned char button) {
    return m_maps.isButtonAssigned(bus, button);
}

// A refused mapping leaves the panels alone and its error goes back to the caller.
int CustomTranslator::HandleButtonMappingChange(signed char bus, unsigned char button, unsigned type, unsigned value) {
    const int set = m_maps.setCustomButtonData(bus, button, static_cast<int>(type), static_cast<int>(value));
    if (set == SYS_OK)
        RefreshButton(bus, button);
    return set;
}

int CustomTranslator::HandleButtonMappingAdd(signed char bus, unsigned char button, unsigned type, unsigned value) {
    const int set = HandleButtonMappingChange(bus, button, type, value);
    if (set == SYS_OK)
        RefreshButton(bus, button);
    return set;
}

// The mapping is cleared before the GUI and the panels are told, so that both see the button as
// empty. A failed clear stops here with neither of them told. With updateGUI false the GUI update
// is skipped and the panel refresh still goes out.
int CustomTranslator::HandleButtonMappingDelete(unsigned char bus, unsigned char button, bool updateGUI) {
    const int cleared = m_maps.clearCustomButtonData(bus, button);
    if (cleared != SYS_OK)
        return cleared;
    if (updateGUI)
        m_maps.updateGUIButtonData(bus, button);
    RefreshButton(bus, button);
    return SYS_OK;
}

int CustomTranslator::HandleButtonMappingDeleteAll(unsigned bus) {
    // Tested before the narrowing casts below: bus 256 would otherwise become 0 as an unsigned
    // char and empty the wrong bus. Being unsigned, a negative number passed in is very large and
    // is refused as well.
    if (bus >= static_cast<unsigned>(CustomMap::kBuses))
        return SYS_RANGE;
    const int b = static_cast<int>(bus);
    for (int button = 0; button < CustomMap::ButtonCount(b); ++button)
        if (m_maps.isButtonAssigned(b, button))
            HandleButtonMappingDelete(static_cast<unsigned char>(bus), static_cast<unsigned char>(button), false);
    return SYS_OK;
}

// The name belongs to the function and not to a button, so after a change every button mapped to
// that type and index has to be redrawn.
int CustomTranslator::HandleShortNameChange(unsigned type, unsigned index, std::string name) {
    const int t = static_cast<int>(type);
    const int v = static_cast<int>(index);
    const int set = m_maps.setShortNameName(t, v, name);
    if (set == SYS_OK)
        sendCustomPanelRefresh(t, v);
    return set;
}

int CustomTranslator::HandleShortNameDescChange(unsigned type, unsigned index, std::string description) {
    return m_maps.setShortNameDescription(static_cast<int>(type), static_cast<int>(index), description);
}

// The maps lead from button to function and not back, so all buses are searched; the same function
// may sit on several buttons, and the search goes on after a match.
int CustomTranslator::sendCustomPanelRefresh(int type, int value) {
    for (int bus = 0; bus < CustomMap::kBuses; ++bus)
        for (int button = 0; button < CustomMap::ButtonCount(bus); ++button)
            if (m_maps.getButtonCustomMapType(bus, button) == type && m_maps.getButtonValue(bus, button) == value)
                RefreshButton(bus, button);
    return SYS_OK;
}

// ----- Memory registers

int CustomTranslator::HandleMemoryLocationChange(int n, bool /*updateGUI*/) {
    m_maps.updateGUIMemoryLocationDesc(n);
    return SYS_OK;
}

// Empties the register's short name, then unmaps the buttons that recall it. Type and number must
// both match: for n = 5 a memory button with value 5 is cleared, while a transition button with
// value 5 stays.
int CustomTranslator::HandleMemoryLocationDelete(int n) {
    if (!CustomMap::isValidMemoryLocation(n))
        return SYS_RANGE;
    m_maps.setShortName(CUSTOM_MAP_MEMORY, n, {}, {});
    m_maps.updateGUIShortNameData(CUSTOM_MAP_MEMORY, n, true);
    for (int bus = 0; bus < CustomMap::kBuses; ++bus)
        for (int button = 0; button < CustomMap::ButtonCount(bus); ++button)
            if (m_maps.getButtonCustomMapType(bus, button) == CUSTOM_MAP_MEMORY &&
                m_maps.getButtonValue(bus, button) == n)
                HandleButtonMappingDelete(static_cast<unsigned char>(bus), static_cast<unsigned char>(button), true);
    return SYS_OK;
}

// Brings the GUI's list in line with the stored presets, counting registers from 1. With no preset
// manager each register is reported as deleted.
int CustomTranslator::initMemoryLocations() {
    PresetMgr* presets = GetPresetMgr();
    for (int n = 1; n <= CustomMap::kLastMemory; ++n) {
        if (presets != nullptr && presets->Exist(n))
            m_maps.updateGUIMemoryLocationDesc(n, presets->getDescription(n).toStdString());
        else
            m_maps.updateGUIMemoryLocationDelete(n);
    }
    return SYS_OK;
}

// ----- Pass-through

int CustomTranslator::getNumberOfButtons(int bus) {
    return CustomMap::getMaxButtons(bus);
}

bool CustomTranslator::isBtnDSKFxTrigger(int bus, int button) {
    return m_maps.isBtnDSKFxTrigger(bus, button);
}

bool CustomTranslator::isBtnME2Control(int bus, int button) {
    return m_maps.isBtnME2Control(bus, button);
}

int CustomTranslator::GetLogicalButtonLabel(unsigned char bus, unsigned char button, std::string& label) {
    return m_maps.getCustomButtonLabel(bus, button, &label);
}

std::string CustomTranslator::getCustomMapName(int bus) {
    return m_maps.getCustomMapName(bus);
}

int CustomTranslator::setCustomMapName(int bus, const std::string& name) {
    const int set = m_maps.setCustomMapName(bus, name);
    // The remote panels hear of the new name only once the maps have taken it, and their absence
    // does not change the result.
    if (set == SYS_OK)
        if (RemotePanelTranslatorIF* remote = getRemotePanelTranslator())
            remote->handleCustomListNameChange(bus, QString::fromStdString(name));
    return set;
}

int CustomTranslator::CopyCustomMap(int fromBus, int toBus) {
    const int copied = m_maps.CopyCustomMap(fromBus, toBus);
    if (GetFrame() == nullptr)
        return SYS_FAILURE;
    // Only the target bus has changed, so the source's buttons are not redrawn.
    if (copied == SYS_OK)
        for (int button = 0; button < CustomMap::ButtonCount(toBus); ++button)
            RefreshButton(toBus, button);
    return copied;
}
