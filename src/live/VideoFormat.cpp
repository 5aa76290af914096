/*
 * Binds a live format to its owner's record and sends the change event when a batch closes.
 */
#include "live/VideoFormat.h"

int VideoFormat::Init(VideoFormatSettings* settings, FormatImplementType kind, ModuleType module, unsigned int slot,
                      unsigned int index, tag_eConnectorType connector, bool notify) {
    m_pSettings = settings;
    SetAddress({kind, module, static_cast<int>(slot), static_cast<int>(index), connector});
    SetNotify(notify);
    // Drops a mark left by setters called before Init, so the first batch reports only its own
    // changes.
    ClearChanged();
    return 0;
}

int VideoFormat::FormatSetName(const char* name) {
    if (m_pSettings != nullptr)
        m_pSettings->FormatSetName(name);
    return 0;
}

void VideoFormat::EndChunk() {
    if (TakeChanged())
        Notify(kEventFormatChanged);
}
