#include "foundation/AuxUserDefined.h"

#include "foundation/Debug.h"
#include "foundation/NVMgr.h"
#include "foundation/XMLDataPugi.h"

namespace {

void InitLists(std::array<UserDefinedSrcMap, AuxUserDefined::kLists>& lists, bool named) {
    for (int list = 0; list < AuxUserDefined::kLists; ++list) {
        UserDefinedSrcMap& map = lists[static_cast<std::size_t>(list)];
        for (CtrlBusElement& button : map.buttons)
            button.InitToUnassigned();
        map.name = named ? QStringLiteral("User %1").arg(list + 1) : QString();
    }
}

void SaveButton(DataStorage& store, const CtrlBusElement& source, unsigned button) {
    store.CreateAndSelectSection(DL_BusButton, button, true);
    store.AddUINT16(DL_InType, static_cast<unsigned short>(source.GetInputType()), true);
    store.CreateAndSelectSection(DL_FrameSrc, 0, true);
    store.AddUINT16(DL_SrcType, static_cast<unsigned short>(source.GetSrcType()), true);
    store.AddUINT16(DL_XPTInput, static_cast<unsigned short>(source.GetXPTInput()), true);
    store.AddUINT32(DL_SlotModuleType, static_cast<unsigned int>(source.GetModuleType()), true);
    store.AddUINT16(DL_TestPattern, static_cast<unsigned short>(source.GetTestPattern()), true);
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
    store.UnSelectSection(DL_FrameSrc, 0);
    return complete;
}

} // namespace

AuxUserDefined::AuxUserDefined() {
    InitLists(m_current, true);
    InitLists(m_staging, false);
}

QString AuxUserDefined::getUserDefName(int list) const {
    if (!isOk(list, 0))
        return {};
    return m_current[static_cast<std::size_t>(list)].name;
}

void AuxUserDefined::setUserDefName(int list, const QString& name) {
    if (isOk(list, 0))
        m_current[static_cast<std::size_t>(list)].name = name;
}

CtrlBusElement AuxUserDefined::getButton(int list, int button) {
    CtrlBusElement source;
    source.InitToUnassigned();
    if (!isOk(list, button))
        return source;
    GenericMutexLocker guard(m_lock);
    return m_current[static_cast<std::size_t>(list)].buttons[static_cast<std::size_t>(button)];
}

void AuxUserDefined::setButtonValue(int list, int button, const CtrlBusElement& source) {
    if (!isOk(list, button))
        return;
    DebugPrintf("AuxUserDefined::setButtonValue ud:%d\r\n", list);
    GenericMutexLocker guard(m_lock);
    m_current[static_cast<std::size_t>(list)].buttons[static_cast<std::size_t>(button)] = source;
}

int AuxUserDefined::Load() {
    NVMgr* nv = GetNonVolatileMgr();
    if (nv == nullptr)
        return SYS_MISSING_IF;
    {
        GenericMutexLocker guard(m_lock);
        nv->GetNvFileName(NV_USER_DEFINED_LISTS, &m_sFilePath);
    }
    std::string text;
    const int read = ReadNvFile(NV_USER_DEFINED_LISTS, m_sFilePath, "UserDefinedLists", &text);
    if (read != SYS_OK)
        return read;
    tag_eSysErrors parsed = SYS_OK;
    XMLDataPugi store(text.c_str(), &parsed);
    if (parsed != SYS_OK) {
        // Kept aside so that the next save does not overwrite what may still be recovered.
        SetAsideUnreadableFile(m_sFilePath, text);
        return parsed;
    }
    return LoadData(&store, false);
}

int AuxUserDefined::Save() {
    std::string path;
    {
        GenericMutexLocker guard(m_lock);
        path = m_sFilePath;
    }
    if (path.empty())
        return SYS_FAILURE;
    tag_eSysErrors created = SYS_OK;
    XMLDataPugi store(static_cast<const char*>(nullptr), &created);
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
    if (!path.empty())
        RemoveNvFile(path);
    return SYS_OK;
}

int AuxUserDefined::SaveData(DataStorage* store) {
    if (store == nullptr || store->CreateAndSelectSection(DL_UserDefinedLists, 0, true) != SYS_OK)
        return SYS_FAILURE;
    {
        GenericMutexLocker guard(m_lock);
        for (unsigned list = 0; list < kLists; ++list) {
            const UserDefinedSrcMap& map = m_current[list];
            store->CreateAndSelectSection(DL_UserDefList, list, true);
            store->AddString(DL_UserDefListName, map.name.toLatin1().constData(), true);
            for (unsigned button = 0; button < kButtons; ++button)
                SaveButton(*store, map.buttons[button], button);
            store->UnSelectSection(DL_UserDefList, list);
        }
    }
    store->UnSelectSection(DL_UserDefinedLists, 0);
    return SYS_OK;
}

int AuxUserDefined::LoadData(DataStorage* store, bool staging) {
    if (store == nullptr || store->SelectSection(DL_UserDefinedLists, 0) != SYS_OK)
        return SYS_FAILURE;
    {
        GenericMutexLocker guard(m_lock);
        Lists& lists = staging ? m_staging : m_current;
        for (unsigned list = 0; list < kLists; ++list) {
            if (store->SelectSection(DL_UserDefList, list) != SYS_OK)
                break;
            UserDefinedSrcMap& map = lists[list];
            tag_eSysErrors status = SYS_OK;
            if (const char* name = store->GetString(DL_UserDefListName, &status))
                map.name = QString::fromLatin1(name);
            for (unsigned button = 0; button < kButtons; ++button) {
                if (store->SelectSection(DL_BusButton, button) != SYS_OK)
                    break;
                CtrlBusElement& source = map.buttons[button];
                unsigned short inType = 0;
                if (store->GetUINT16(DL_InType, &inType, false, 0, 0, 0) == SYS_OK)
                    source.SetInputType(static_cast<eBusInputSrcType>(inType));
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

void AuxUserDefined::LoadFromPreloaded() {
    GenericMutexLocker guard(m_lock);
    m_current = m_staging;
}

void AuxUserDefined::ApplyLabel(CtrlBusElement& element) const {
    if (m_labelResolver)
        m_labelResolver(element);
}

AuxUserDefined* getAuxUserDefined() {
    static AuxUserDefined lists;
    return &lists;
}
