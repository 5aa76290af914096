/*
 * Keeps a DVI connector's EDID name and cable equalisation next to its universal input, whose
 * colour space is put back to RGB after each initialisation or reset to defaults.
 */
#include "model/DVIInput.h"

DVIInputSettings::DVIInputSettings(eDataLabel label) : EntityRecord(0, label) {
    SetEdidName("1920x1080p @59.94");
    SetCableEqualization(2);
}

void DVIInputSettings::Init(unsigned char channel) {
    // The universal part loads its own defaults here, so RGB has to be set afterwards or it could
    // be overwritten.
    m_universal.Init(channel);
    UseRGB();
}

void DVIInputSettings::SetDefaults(VideoFormatSettings& format, const VideoFormatSettings& outputFormat) {
    m_universal.SetDefaults(format, outputFormat);
    UseRGB();
}

void DVIInputSettings::Copy(const DVIInputSettings& other) {
    if (&other == this)
        return;
    // The assignment copies the section label too, so this record's own is saved first; a saved
    // copy taken from the live connector thus stays "SvdDVIIn".
    const eDataLabel own = GetDataLabel();
    *this = other;
    SetDataLabel(own);
}

// Traced by its name alone; the stored name is cut to the element's length.
int DVIInputSettings::SetEdidName(const char* name) {
    DebugPrint("DVIInputSettings::SetEdidName\n");
    return Store(m_EdidName, EdidNameOf(name));
}

// A DVI source sends RGB.
void DVIInputSettings::UseRGB() {
    m_universal.GetInputSettings()->GetVideoColorSettings()->SetColorSpace(COLOR_SPACE_RGB);
}

int DVIInputHandler::HandleOwnOptions(Command* command, DVIInputCmdIF*, DVIInputSetIF* set, int result) {
    WithIntOption(command, "cbleq", 0, 15,
                  [&](int v) { result = set->SetCableEqualization(static_cast<unsigned char>(v)); });
    WithTextOption(command, "edid", result, set, &DVIInputSetIF::SetEdidName);
    return result;
}
