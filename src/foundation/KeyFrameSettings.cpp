/*
 * Keeps one DVE key frame as values that each carry a set flag, and moves it to and from a section
 * of the frame data store. The setters raise the flag through Store, and ToXML writes flagged
 * values only, so a caller can clear the flags, set a few values and send just those.
 * KeyFrameHandler reads such a section back and applies what it finds through the same setters,
 * which flags it in the target. Writer and reader find the section by instance number, so both
 * must be given the same one.
 */
#include "foundation/KeyFrameSettings.h"

namespace {
template <class T, class U> int Store(KeyFrameSettings::Field<T>& field, U value) {
    field.value = static_cast<T>(value);
    field.set = true;
    return SYS_OK;
}
} // namespace

int KeyFrameSettings::Source::SetSrcType(SrcType value) {
    return Store(srcType, value);
}

int KeyFrameSettings::Source::SetXPTInput(XPTInput value) {
    return Store(xptInput, value);
}

void KeyFrameSettings::Source::SetAll() {
    srcType.set = xptInput.set = true;
}

void KeyFrameSettings::Source::UnSetAll() {
    srcType.set = xptInput.set = false;
}

// The defaults go through the setters, so a new record starts with every flag raised. Call
// UnSetAll before setting values that are to be sent alone.
KeyFrameSettings::KeyFrameSettings() {
    SetFreezeMode(MODE_OFF);
    SetOpacity(100.0f);
    SetDVEFlipMode(static_cast<eDVEFlipMode>(0));
    SetStrobeMode(MODE_OFF);
    SetStrobeInterval(2);
    m_src.SetSrcType(SRC_TYPE_XPT);
    m_src.SetXPTInput(static_cast<XPTInput>(0));
}

int KeyFrameSettings::SetOpacity(float value) {
    return Store(m_Opacity, value);
}

int KeyFrameSettings::SetDVEFlipMode(eDVEFlipMode value) {
    return Store(m_DVEFlipMode, value);
}

int KeyFrameSettings::SetStrobeMode(Mode value) {
    return Store(m_StrobeMode, value);
}

int KeyFrameSettings::SetStrobeInterval(unsigned short value) {
    return Store(m_StrobeInterval, value);
}

int KeyFrameSettings::SetFreezeMode(Mode value) {
    return Store(m_FreezeMode, value);
}

void KeyFrameSettings::SetAll() {
    m_Opacity.set = m_DVEFlipMode.set = m_StrobeMode.set = m_StrobeInterval.set = m_FreezeMode.set = true;
    m_src.SetAll();
}

// Drops the flags but not the values: the getters still return them, and SetAll can flag them
// again.
void KeyFrameSettings::UnSetAll() {
    m_Opacity.set = m_DVEFlipMode.set = m_StrobeMode.set = m_StrobeInterval.set = m_FreezeMode.set = false;
    m_src.UnSetAll();
}

bool KeyFrameSettings::AnythingSet() const {
    return m_Opacity.set || m_DVEFlipMode.set || m_StrobeMode.set || m_StrobeInterval.set || m_FreezeMode.set ||
           m_src.AnythingSet();
}

int KeyFrameSettings::ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) const {
    // Created before it is known whether anything will be written; the DeleteEmptySection call at
    // the end takes it back if nothing was.
    store.CreateAndSelectSection(DL_KyFrm, m_ucInstance, true);
    if (query == XML_QUERY_SETTINGS || query == XML_QUERY_ALL) {
        if (m_Opacity.set)
            store.AddFloat(DL_Opacity, m_Opacity.value, 0, 0, true);
        if (m_DVEFlipMode.set)
            store.SetDVEFlipMode(DL_DVEFlp, m_DVEFlipMode.value);
        if (m_StrobeMode.set)
            store.SetMode(DL_StrobeMode, m_StrobeMode.value);
        if (m_StrobeInterval.set)
            store.AddUINT32(DL_StrobeInt, m_StrobeInterval.value, true);
        if (m_FreezeMode.set)
            store.SetMode(DL_FreezeMode, m_FreezeMode.value);
        // The source counts as a child, so a non-recursive query leaves it out even when it is
        // flagged. A record with only source flags then writes no values.
        if (recursive) {
            store.CreateAndSelectSection(DL_DVESrc, 0, true);
            if (m_src.xptInput.set)
                store.SetXPTInput(DL_XPTInput, m_src.xptInput.value);
            if (m_src.srcType.set)
                store.SetSrcType(DL_SrcType, m_src.srcType.value);
            store.DeleteEmptySection(DL_DVESrc, 0);
        }
    }
    store.DeleteEmptySection(DL_KyFrm, m_ucInstance);
    return SYS_OK;
}

// A value is applied only when its getter returns SYS_OK, so for one that is not delivered the
// target keeps both its old value and its old flag. A section that yields just the opacity leads
// to one SetOpacity call and nothing else.
int KeyFrameHandler::ProcessXMLSettings(FrameDataStorage& store, KeyFrameSetIF* set,
                                        KeyFrameSetStatusIF* setStatus) const {
    if (!set && !setStatus)
        return SYS_NULL_ARGUMENT;
    if (store.SelectSection(DL_KyFrm, m_ucInstance) != SYS_OK)
        return SYS_OK;
    if (set) {
        float opacity = 0;
        if (store.GetFloat(DL_Opacity, &opacity, false, 0, 0, 0) == SYS_OK)
            set->SetOpacity(opacity);
        eDVEFlipMode flip{};
        if (store.GetDVEFlipMode(DL_DVEFlp, &flip, true, 0, 3, 0) == SYS_OK)
            set->SetDVEFlipMode(flip);
        Mode strobe{};
        if (store.GetMode(DL_StrobeMode, &strobe, true, 0, 1, 0) == SYS_OK)
            set->SetStrobeMode(strobe);
        unsigned interval = 0;
        if (store.GetUINT32(DL_StrobeInt, &interval, false, 0, 0, 0) == SYS_OK)
            set->SetStrobeInterval(static_cast<unsigned short>(interval));
        Mode freeze{};
        if (store.GetMode(DL_FreezeMode, &freeze, true, 0, 1, 0) == SYS_OK)
            set->SetFreezeMode(freeze);
        // There is no recursive switch on this side: the source is read whenever its section
        // exists. It was selected inside KyFrm, so it has to be unselected first.
        if (store.SelectSection(DL_DVESrc, 0) == SYS_OK) {
            XPTInput input{};
            if (store.GetXPTInput(DL_XPTInput, &input, false, 0, 0, 0) == SYS_OK)
                set->GetSrcSettings().SetXPTInput(input);
            SrcType type{};
            if (store.GetSrcType(DL_SrcType, &type, false, 0, 0, 0) == SYS_OK)
                set->GetSrcSettings().SetSrcType(type);
            store.UnSelectSection(DL_DVESrc, 0);
        }
    }
    store.UnSelectSection(DL_KyFrm, m_ucInstance);
    return SYS_OK;
}
