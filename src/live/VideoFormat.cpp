#include "live/VideoFormat.h"

int VideoFormat::Init(VideoFormatSettings* settings, FormatImplementType kind, ModuleType module, unsigned int slot,
                      unsigned int index, tag_eConnectorType connector, bool notify) {
    m_pSettings = settings;
    m_eKind = kind;
    m_eModule = module;
    m_uiSlot = slot;
    m_uiIndex = index;
    m_eConnector = connector;
    m_bNotify = notify;
    m_bChanged = false;
    return 0;
}

int VideoFormat::FormatSetName(const char* name) {
    if (m_pSettings != nullptr)
        m_pSettings->FormatSetName(name);
    return 0;
}

void VideoFormat::EndChunk() {
    if (m_bChanged && m_bNotify)
        UpdateObserversF(kEventFormatChanged, "%d %d %d %d %d", m_eKind, m_eModule, m_uiSlot, m_uiIndex, m_eConnector);
    m_bChanged = false;
}
