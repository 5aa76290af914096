/*
 * Keeps lists of sources that an operator assigns to buttons, and serves them to the GUI and
 * remote panels as names, labels, colours and aux source changes. Callers' list and button numbers
 * go through isOk before they index a list. One lock guards the current lists, the staged lists
 * and the file path, and listeners are notified after it is released. Sources and labels are
 * resolved through m_pServices, which may be null. LoadData fills either the current or the staged
 * lists; LoadFromPreloaded later puts the staged ones in force.
 */
#include "foundation/AuxUserDefined.h"

#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/NVMgr.h"
#include "foundation/RemotePanelTranslatorIF.h"
#include "foundation/TextEncoding.h"
#include "foundation/TextUtilities.h"
#include "foundation/XMLDataPugi.h"

namespace {

// Limits for setButtonValue: crosspoints run from 0 to 70 and matte sources from 0 to 3, both
// counted from 0, while test patterns run from 1 to 16.
constexpr int kLastCrosspoint = 70;
constexpr int kTestPatterns = 16;
constexpr int kLastMatteSrc = 3;
// The one nonzero module number that a card output assignment may carry.
constexpr int kUniversalOutputModule = 32;

// List 0 is named "User 1" and so on when names are wanted; otherwise the names are left empty.
// Every button starts unassigned.
void InitLists(std::array<UserDefinedSrcMap, AuxUserDefined::kLists>& lists, bool named) {
    for (int list = 0; list < AuxUserDefined::kLists; ++list) {
        UserDefinedSrcMap& map = lists[static_cast<std::size_t>(list)];
        for (CtrlBusElement& button : map.buttons)
            button.InitToUnassigned();
        map.name = named ? QStringLiteral("User %1").arg(list + 1) : QString();
    }
}

// The input type lies directly in the button's section and the nine source values in a nested one.
// LoadSource needs all nine, so a value left out here would keep the source from loading. The
// label is not written; LoadData has it worked out again by ApplyLabel.
void SaveButton(DataStorage& store, const CtrlBusElement& source, unsigned button) {
    store.CreateAndSelectSection(DL_BusButton, button, true);
    store.AddUINT16(DL_InType, static_cast<unsigned short>(source.GetInputType()), true);
    store.CreateAndSelectSection(DL_FrameSrc, 0, true);
    store.AddUINT16(DL_SrcType, static_cast<unsigned short>(source.GetSrcType()), true);
    store.AddUINT16(DL_XPTInput, static_cast<unsigned short>(source.GetXPTInput()), true);
    store.AddUINT32(DL_SlotModuleType, static_cast<unsigned int>(source.GetModuleType()), true);
    store.AddUINT16(DL_TestPattern, static_cast<unsigned short>(source.GetTestPattern()), true);
    // Signed, unlike its neighbours; LoadSource reads it back with the matching signed call.
    store.AddINT16(DL_MatteSrc_514, static_cast<short>(source.GetMatteSrc()), true);
    store.AddUINT16(DL_MatteY, source.GetMatteY(), true);
    store.AddUINT16(DL_MatteCb, source.GetMatteCb(), true);
    store.AddUINT16(DL_MatteCr, source.GetMatteCr(), true);
    store.AddUINT8(DL_Bkt, source.GetSrcBucket(), true);
    store.UnSelectSection(DL_FrameSrc, 0);
    store.UnSelectSection(DL_BusButton, button);
}

// The source fields change only when all nine values are there; whether they changed.
bool LoadSource(DataStorage& store, CtrlBusElement& source) {
    if (store.SelectSection(DL_FrameSrc, 0) != SYS_OK)
        return false;
    // The values are read into locals first, so that an incomplete section cannot leave the source
    // half old and half new.
    unsigned short srcType = 0, xpt = 0, pattern = 0, y = 0, cb = 0, cr = 0;
    unsigned int module = 0;
    short matteSrc = 0;
    unsigned char bucket = 0;
    const int results[] = {
        store.GetUINT16(DL_SrcType, &srcType, false, 0, 0, 0),
        store.GetUINT16(DL_XPTInput, &xpt, false, 0, 0, 0),
        store.GetUINT32(DL_SlotModuleType, &module, false, 0, 0, 0),
        store.GetUINT16(DL_TestPattern, &pattern, false, 0, 0, 0),
        store.GetINT16(DL_MatteSrc_514, &matteSrc, false, 0, 0, 0),
        store.GetUINT16(DL_MatteY, &y, false, 0, 0, 0),
        store.GetUINT16(DL_MatteCb, &cb, false, 0, 0, 0),
        store.GetUINT16(DL_MatteCr, &cr, false, 0, 0, 0),
        store.GetUINT8(DL_Bkt, &bucket, false, 0, 0, 0),
    };
    // One failed read is enough to reject the whole set.
    bool complete = true;
    for (int result : results)
        complete = complete && result == SYS_OK;
    if (complete) {
        source.SetSrcType(static_cast<SrcType>(srcType));
        source.SetXPTInput(static_cast<XPTInput>(xpt));
        source.SetModuleType(static_cast<ModuleType>(module));
        source.SetTestPattern(static_cast<eTestPattern>(pattern));
        source.SetMatteSrc(static_cast<MatteColorSrc>(matteSrc));
        source.SetMatteY(y);
        source.SetMatteCb(cb);
        source.SetMatteCr(cr);
        source.SetBucket(bucket);
    }
    // Closed in both cases, so that the caller is back in the button's section and can close that
    // in turn.
    store.UnSelectSection(DL_FrameSrc, 0);
    return complete;
}

} // namespace

AuxUserDefined::AuxUserDefined() {
    // Just the current lists get default names; the staged ones stay unnamed until LoadData fills
    // them.
    InitLists(m_current, true);
    InitLists(m_staging, false);
}

// The GUI renames while the remote-panel code reads: the names are guarded like the buttons, and a reader gets a copy
// taken under the lock.
QString AuxUserDefined::getUserDefName(int list) const {
    // Button 0 is passed wherever the list alone is in question.
    if (!isOk(list, 0))
        return {};
    QString name;
    {
        GenericMutexLocker guard(m_lock);
        name = m_current[static_cast<std::size_t>(list)].name;
    }
    return name;
}

void AuxUserDefined::setUserDefName(int list, const QString& name) {
    if (!isOk(list, 0))
        return;
    {
        GenericMutexLocker guard(m_lock);
        m_current[static_cast<std::size_t>(list)].name = name;
    }
    // Told after the lock is released, so a GUI that reads the name back from another thread does
    // not wait on this one.
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->UDListNameChanged(list, name);
}

// Returns a copy, made before the guard lets go, so the caller can use it without the lock.
// Numbers that isOk refuses give an unassigned source.
CtrlBusElement AuxUserDefined::getButton(int list, int button) {
    CtrlBusElement source;
    source.InitToUnassigned();
    if (!isOk(list, button))
        return source;
    GenericMutexLocker guard(m_lock);
    return m_current[static_cast<std::size_t>(list)].buttons[static_cast<std::size_t>(button)];
}

// Indexes without a check of its own: callers must have passed list and button through isOk, as
// setButtonValue and unassignButton do. It tells no one, so NotifyMappingChanged has to follow.
void AuxUserDefined::StoreButton(int list, int button, const CtrlBusElement& source) {
    GenericMutexLocker guard(m_lock);
    m_current[static_cast<std::size_t>(list)].buttons[static_cast<std::size_t>(button)] = source;
}

// Button -1 stands for the whole list, as sent after a list is cleared, copied or recalled. Call
// it without the lock held, since both listeners are outside code. Either of them may be absent.
void AuxUserDefined::NotifyMappingChanged(int list, int button) {
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->UDListMappingChanged(list, button);
    if (RemotePanelTranslatorIF* translator = getRemotePanelTranslator())
        translator->handleUserDefinedMappingChanged(list, button);
}

QString AuxUserDefined::getButtonString(int list, int button) {
    if (!isOk(list, button))
        return {};
    // The text is converted while the lock is held, so the label cannot change under the
    // conversion.
    GenericMutexLocker guard(m_lock);
    return TextFromUtf8(m_current[static_cast<std::size_t>(list)].buttons[static_cast<std::size_t>(button)].GetLabel());
}

void AuxUserDefined::setButtonValue(int list, int button, const CtrlBusElement& source) {
    if (!isOk(list, button))
        return;
    DebugPrintf("AuxUserDefined::setButtonValue ud:%d", list);
    // Stored before the notice goes out, so that a listener asking for the button gets the new
    // source.
    StoreButton(list, button, source);
    NotifyMappingChanged(list, button);
}

// Turns an assignment, a kind with its numbers, into a source and stores it through the other
// overload. The source starts unassigned with an empty label, and a value out of range leaves it
// so; it is stored all the same, which means a rejected assignment clears the button. Without
// services or a bus translator the method returns early and the button keeps what it had.
void AuxUserDefined::setButtonValue(int list, int button, AssignTypeEnum type, int value, SlotNumber slot, int number) {
    if (!isOk(list, button))
        return;
    CtrlBusElement source;
    source.InitToUnassigned();
    source.SetLabel("");
    if (m_pServices == nullptr || !m_pServices->HasBusTranslator())
        return;
    std::string label;
    // Shared by card inputs and card outputs. A crosspoint outside 0 to 70 is logged and leaves
    // the source unassigned.
    const auto crosspointSource = [&](int crosspoint, ModuleType module, const char* complaint) {
        if (crosspoint < 0 || crosspoint > kLastCrosspoint) {
            DebugPrintf("%s", complaint);
            return;
        }
        m_pServices->GetXPTLabel(crosspoint, label);
        source.InitToXPTInput(label, static_cast<XPTInput>(crosspoint), module);
    };
    // Starts out of range, so a translation that sets nothing is rejected by crosspointSource.
    int crosspoint = -1;
    switch (type) {
    case ASSIGN_CARD_INPUT:
        // For a card input the value is the module type, passed both to the translation and into
        // the source.
        m_pServices->TranslateSlotToXPTInput(slot, number, static_cast<ModuleType>(value), &crosspoint);
        crosspointSource(crosspoint, static_cast<ModuleType>(value), "baaad...1");
        break;
    case ASSIGN_TEST_PATTERN:
        if (value >= 1 && value <= kTestPatterns) {
            m_pServices->GetTPLabel(value, label);
            source.InitToTestPattern(label, static_cast<eTestPattern>(value));
        } else {
            DebugPrintf("baaad...2");
        }
        break;
    case ASSIGN_COLOR_BG:
        if (value >= 0 && value <= kLastMatteSrc) {
            m_pServices->GetColorBGLabel(value, label);
            source.InitToMatte(label, static_cast<MatteColorSrc>(value), 0, 0, 0);
        } else {
            DebugPrintf("baaad...3");
        }
        break;
    case ASSIGN_CARD_OUTPUT:
        // Outputs 2, 5 and 8 of module 0 become bucket sources instead of crosspoints. Integer
        // division gives the index: 2 / 3 is 0 for "CLN", 5 / 3 is 1 for "CLN1" and 8 / 3 is 2 for
        // "CLN2". The other outputs of module 0 take the crosspoint branch below.
        if (value == 0 && (number == 2 || number == 5 || number == 8)) {
            static const char* const kCleanFeeds[] = {"CLN", "CLN1", "CLN2"};
            const int me = number / 3;
            // A negative bucket means there is none for this index; the source then stays
            // unassigned.
            const int bucket = m_pServices->TranslateMETypeToSrcBucket(me);
            if (bucket < 0)
                DebugPrintf("baaad...4");
            else
                source.InitToSrcBucket(kCleanFeeds[me], static_cast<unsigned char>(bucket), MODULE_ME);
        } else if (value == 0 || value == kUniversalOutputModule) {
            m_pServices->TranslateSlotOutputToXPTInput(slot, number, static_cast<ModuleType>(value), &crosspoint);
            crosspointSource(crosspoint, static_cast<ModuleType>(value), "baaad...5");
        } else {
            DebugPrintf("baaad...5");
        }
        break;
    }
    // Reached for accepted and rejected assignments alike; the other overload takes the lock and
    // sends the notice.
    setButtonValue(list, button, source);
}

void AuxUserDefined::unassignButton(int list, int button) {
    if (!isOk(list, button))
        return;
    CtrlBusElement source;
    source.InitToUnassigned();
    StoreButton(list, button, source);
    NotifyMappingChanged(list, button);
}

void AuxUserDefined::unassignAllButtons(int list) {
    if (!isOk(list, 0))
        return;
    {
        // The whole list is cleared under one hold of the lock, so no reader sees it half cleared,
        // and a single notice covers it.
        GenericMutexLocker guard(m_lock);
        for (CtrlBusElement& button : m_current[static_cast<std::size_t>(list)].buttons)
            button.InitToUnassigned();
    }
    NotifyMappingChanged(list, -1);
}

void AuxUserDefined::copyFromStandard(int list) {
    if (!isOk(list, 0) || m_pServices == nullptr || !m_pServices->HasBusTranslator())
        return;
    {
        GenericMutexLocker guard(m_lock);
        auto& buttons = m_current[static_cast<std::size_t>(list)].buttons;
        for (int button = 0; button < kButtons; ++button) {
            CtrlBusElement& source = buttons[static_cast<std::size_t>(button)];
            // Standard sources are counted from 1, buttons from 0: button 0 takes standard source
            // 1. The label is refreshed after the source is filled in, as it depends on it. The
            // list's name is not touched.
            m_pServices->GetStandardSource(button + 1, &source);
            m_pServices->UpdateLogicalButtonLabel(source);
        }
    }
    NotifyMappingChanged(list, -1);
}

void AuxUserDefined::copyList(int from, int to) {
    if (!isOk(from, 0) || !isOk(to, 0))
        return;
    {
        GenericMutexLocker guard(m_lock);
        // Copies the buttons alone; the target list keeps its own name. Copying a list onto itself
        // changes nothing but still sends the notice.
        m_current[static_cast<std::size_t>(to)].buttons = m_current[static_cast<std::size_t>(from)].buttons;
    }
    NotifyMappingChanged(to, -1);
}

// Relabels the buttons that carry a renamed crosspoint and reports them in changed, without
// notifying anyone itself. Entries already in the map stay and new ones are appended. The staged
// lists are not relabelled.
void AuxUserDefined::XPTInputNameChanged(int xpt, const std::string& name, std::map<int, std::list<int>>& changed) {
    // Cut to the label's length by a UTF-8 helper, since a cut at a plain byte count could split a
    // character.
    const std::string label = Utf8Prefix(name, CtrlBusElement::kLabelLength);
    GenericMutexLocker guard(m_lock);
    for (int list = 0; list < kLists; ++list) {
        auto& buttons = m_current[static_cast<std::size_t>(list)].buttons;
        for (int button = 0; button < kButtons; ++button) {
            CtrlBusElement& source = buttons[static_cast<std::size_t>(button)];
            // Compared with the whole name: a label holding only the name's first characters is set again.
            if (!source.IsAssigned() || source.GetSrcType() != SRC_TYPE_XPT ||
                static_cast<int>(source.GetXPTInput()) != xpt || name == source.GetLabel())
                continue;
            source.SetLabel(label);
            // The list is reported counting from 0 but the button from 1, so list 0, button 4
            // appears as 5 under key 0.
            changed[list].push_back(button + 1);
        }
    }
}

// Uses m_pServices without a test, so callers must have found it non-null. Both callers pass
// copies of the buttons taken under the lock and call this after releasing it.
void AuxUserDefined::KeyLabelAndColor(const CtrlBusElement& first, const CtrlBusElement& second, QString& label,
                                      QString& color) {
    const auto fourCharacters = [this](const CtrlBusElement& source) {
        const QString text =
            source.IsAssigned() ? TextFromUtf8(m_pServices->GetLogicalButtonLabel(source)) : QString();
        return fittedCharacters(text, 4);
    };
    // The two buttons of a panel key share one text: fitted labels "CAM1" and "CAM2" give "CAM1
    // ------ CAM2". An unassigned button contributes what fittedCharacters makes of an empty text.
    label = fourCharacters(first) + QStringLiteral(" ------ ") + fourCharacters(second);
    // One faulty source of the pair is enough to turn the key red.
    const bool fault = m_pServices->SourceShowsFault(first) || m_pServices->SourceShowsFault(second);
    color = fault ? QStringLiteral("red") : QStringLiteral("green");
}

void AuxUserDefined::fillLabelsAndColors(int list, QMap<int, QString>& labels, QMap<int, QString>& colors) {
    // Tested before the maps are cleared, so a refused call leaves the caller's maps as they were.
    if (!isOk(list, 0) || m_pServices == nullptr || !m_pServices->HasBusTranslator())
        return;
    labels.clear();
    colors.clear();
    // Works on a copy so that the services are not called for each key with the lock held.
    std::array<CtrlBusElement, kButtons> buttons;
    {
        GenericMutexLocker guard(m_lock);
        buttons = m_current[static_cast<std::size_t>(list)].buttons;
    }
    for (int key = 0; key < kPanelKeys; ++key) {
        QString label;
        QString color;
        // A key shows the button of its own number and the one kPanelKeys further on. The maps
        // count keys from 1.
        KeyLabelAndColor(buttons[static_cast<std::size_t>(key)], buttons[static_cast<std::size_t>(key + kPanelKeys)],
                         label, color);
        labels.insert(key + 1, label);
        colors.insert(key + 1, color);
    }
}

void AuxUserDefined::getLabelAndColor(int list, int key, QString& label, QString& color) {
    // Cleared before the tests, so a refused call gives an empty label; the colour is then left as
    // the caller passed it.
    label.clear();
    // Keys 0 to 19 name a button; the key is bounded before any offset is added to it.
    if (m_pServices == nullptr || key < 0 || key >= kButtons || !isOk(list, 0))
        return;
    // Either button of a pair leads to the same key: the remainder brings a button from the second
    // half back to its partner in the first.
    const int first = key % kPanelKeys;
    CtrlBusElement sources[2];
    {
        GenericMutexLocker guard(m_lock);
        const auto& buttons = m_current[static_cast<std::size_t>(list)].buttons;
        sources[0] = buttons[static_cast<std::size_t>(first)];
        sources[1] = buttons[static_cast<std::size_t>(first + kPanelKeys)];
    }
    KeyLabelAndColor(sources[0], sources[1], label, color);
}

// Fetches what an aux output carries now. On false the caller's source is unchanged and must not
// be taken as an answer.
bool AuxUserDefined::AuxSource(int aux, CtrlBusElement* source) {
    if (aux < 0 || aux >= kAuxOutputs || m_pServices == nullptr || !m_pServices->HasCtrlMain())
        return false;
    *source = m_pServices->GetAUXOutputInfo(aux);
    return true;
}

void AuxUserDefined::dispatchButtonPress(int aux, int list, int key) {
    DebugPrintf("<:> AuxUserDefined: Button Press %d Dispatched <:>", key);
    // Keys 1 to 20; the key is bounded before it is made a button number.
    if (key < 1 || key > kButtons || !isOk(list, key - 1) || aux < 0 || aux >= kAuxOutputs || m_pServices == nullptr ||
        !m_pServices->HasCtrlMain())
        return;
    // Keys count from 1 and buttons from 0, so key 1 sends button 0. getButton returns a copy and
    // has released the lock before the services are called.
    const CtrlBusElement source = getButton(list, key - 1);
    m_pServices->SendRemoteAuxInputChange(aux, source, -1);
}

// Finds the button whose source is on the aux output and returns its number counted from 1, or -1
// when there is none or the aux source cannot be had. If several buttons hold the same source, the
// lowest wins. The aux source is fetched before the lock is taken.
int AuxUserDefined::getSrcIndex(int aux, int list) {
    CtrlBusElement onAux;
    if (!isOk(list, 0) || !AuxSource(aux, &onAux))
        return -1;
    GenericMutexLocker guard(m_lock);
    const auto& buttons = m_current[static_cast<std::size_t>(list)].buttons;
    for (int button = 0; button < kButtons; ++button)
        if (buttons[static_cast<std::size_t>(button)] == onAux)
            return button + 1;
    return -1;
}

// Takes the button counted from 0, so a number returned by getSrcIndex has to be lowered by one
// before it is passed here.
bool AuxUserDefined::matchesSrc(int aux, int list, int button) {
    CtrlBusElement onAux;
    if (!isOk(list, button) || !AuxSource(aux, &onAux))
        return false;
    return getButton(list, button) == onAux;
}

int AuxUserDefined::Load() {
    NVMgr* nv = GetNonVolatileMgr();
    if (nv == nullptr)
        return SYS_MISSING_IF;
    {
        GenericMutexLocker guard(m_lock);
        // The path is fetched even if there turns out to be no file, because Save and DeleteNV do
        // their work just when it is set.
        nv->GetNvFileName(NV_USER_DEFINED_LISTS, &m_sFilePath);
    }
    // No file yet (a first start, or after a reset) is the ordinary case: the default lists stay, and nothing is
    // reported as an error.
    if (nv->GetNvFileSize(NV_USER_DEFINED_LISTS) < 1)
        return SYS_NOT_FOUND;
    // A damaged file is kept aside so that the next save does not overwrite what may still be recovered.
    return LoadNvFileOrReportDamage<XMLDataPugi>(NV_USER_DEFINED_LISTS, m_sFilePath, "UserDefinedLists",
                                                 [this](XMLDataPugi& store) { return LoadData(&store, false); });
}

int AuxUserDefined::Save() {
    std::string path;
    {
        // Just the path is copied under the lock; SaveData takes the lock itself, and the file is
        // written without it.
        GenericMutexLocker guard(m_lock);
        path = m_sFilePath;
    }
    // Empty until Load has fetched it, so a save before the first Load fails here.
    if (path.empty())
        return SYS_FAILURE;
    tag_eSysErrors created = SYS_OK;
    XMLDataPugi store(static_cast<const char*>(nullptr), &created);
    // The document is completed in memory before the file is touched, so a failure here leaves the
    // old file as it was.
    if (SaveData(&store) != SYS_OK)
        return SYS_FAILURE;
    return SaveNvFile(store, path);
}

int AuxUserDefined::DeleteNV() {
    std::string path;
    {
        GenericMutexLocker guard(m_lock);
        path = m_sFilePath;
    }
    // Removes the file alone; the lists in memory stay and a later Save writes them again. The
    // result is SYS_OK even when there was no path.
    if (!path.empty())
        RemoveNvFile(path);
    return SYS_OK;
}

int AuxUserDefined::SaveData(DataStorage* store) {
    if (store == nullptr || store->CreateAndSelectSection(DL_UserDefinedLists, 0, true) != SYS_OK)
        return SYS_FAILURE;
    {
        // Held across all lists, so the document shows them as they stood at one moment.
        GenericMutexLocker guard(m_lock);
        for (unsigned list = 0; list < kLists; ++list) {
            const UserDefinedSrcMap& map = m_current[list];
            store->CreateAndSelectSection(DL_UserDefList, list, true);
            // toStdString gives UTF-8, which LoadData turns back with TextFromUtf8.
            store->AddString(DL_UserDefListName, map.name.toStdString().c_str(), true);
            for (unsigned button = 0; button < kButtons; ++button)
                SaveButton(*store, map.buttons[button], button);
            store->UnSelectSection(DL_UserDefList, list);
        }
    }
    store->UnSelectSection(DL_UserDefinedLists, 0);
    return SYS_OK;
}

// Reads the lists into the staged set or straight into the current one, as the flag says, and
// notifies nobody. What the document lacks keeps its earlier value, so a short document changes
// just the lists and buttons it holds.
int AuxUserDefined::LoadData(DataStorage* store, bool staging) {
    if (store == nullptr || store->SelectSection(DL_UserDefinedLists, 0) != SYS_OK)
        return SYS_FAILURE;
    {
        GenericMutexLocker guard(m_lock);
        Lists& lists = staging ? m_staging : m_current;
        for (unsigned list = 0; list < kLists; ++list) {
            // Lists are expected without gaps: the first missing one ends the reading, and later
            // lists are not looked for. The buttons below follow the same rule.
            if (store->SelectSection(DL_UserDefList, list) != SYS_OK)
                break;
            UserDefinedSrcMap& map = lists[list];
            tag_eSysErrors status = SYS_OK;
            // A missing name leaves the one the list already has.
            if (const char* name = store->GetString(DL_UserDefListName, &status))
                map.name = TextFromUtf8(name);
            for (unsigned button = 0; button < kButtons; ++button) {
                if (store->SelectSection(DL_BusButton, button) != SYS_OK)
                    break;
                CtrlBusElement& source = map.buttons[button];
                unsigned short inType = 0;
                // Taken over on its own, even when the source values that follow turn out to be
                // incomplete.
                if (store->GetUINT16(DL_InType, &inType, false, 0, 0, 0) == SYS_OK)
                    source.SetInputType(static_cast<eBusInputSrcType>(inType));
                // The label is worked out from the source, so it is refreshed just when a complete
                // one was loaded; otherwise the old source keeps its old label.
                if (LoadSource(*store, source))
                    ApplyLabel(source);
                store->UnSelectSection(DL_BusButton, button);
            }
            store->UnSelectSection(DL_UserDefList, list);
        }
    }
    store->UnSelectSection(DL_UserDefinedLists, 0);
    return SYS_OK;
}

// Puts the staged lists in force, names included. LoadData must have filled them first: after
// construction they are unnamed and unassigned, and recalling them then would empty the current
// lists.
void AuxUserDefined::LoadFromPreloaded() {
    std::array<bool, kLists> renamed{};
    {
        GenericMutexLocker guard(m_lock);
        // Names have to be compared before the assignment below, which overwrites the old ones.
        // Just the lists whose name differs get a rename notice.
        for (std::size_t list = 0; list < renamed.size(); ++list)
            renamed[list] = m_current[list].name != m_staging[list].name;
        m_current = m_staging;
    }
    // A list the recall renames is told to the GUI as a rename is, so that no picker keeps the old name.
    IGuiControlInterface* gui = GetGUIControl();
    // Runs without the lock; getUserDefName takes it briefly for each name. The mapping notice
    // goes out for every list, changed or not, since the buttons are not compared.
    for (int list = 0; list < kLists; ++list) {
        if (gui != nullptr && renamed[static_cast<std::size_t>(list)])
            gui->UDListNameChanged(list, getUserDefName(list));
        NotifyMappingChanged(list, -1);
    }
}

// The services come first, and the resolver is used when they or their bus translator are missing.
// With neither, the element keeps the label it has. LoadData calls this with the lock held.
void AuxUserDefined::ApplyLabel(CtrlBusElement& element) const {
    if (m_pServices != nullptr && m_pServices->HasBusTranslator())
        m_pServices->UpdateLogicalButtonLabel(element);
    else if (m_labelResolver)
        m_labelResolver(element);
}

AuxUserDefined* getAuxUserDefined() {
    // Built on the first call and shared from then on, so the pointer is not null and must not be
    // deleted. Construction sets just the defaults; reading the file takes a separate call to
    // Load.
    static AuxUserDefined lists;
    return &lists;
}
