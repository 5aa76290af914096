/*
 * Pushes the active picture size and default window of the frame's output format into the stored
 * windows and masks that depend on it. Inputs and DVE key frames take the output format as their
 * destination, while output channels take it as their source. Except for the NIC inputs, the
 * format is first turned into settings by SettingsOf, and an update whose output format is invalid
 * leaves the stored geometry unchanged.
 */
#include "gui/state/GuiFrameState.h"

#include "foundation/Debug.h"
#include "model/WindowGeometry.h"

#include <QDebug>
#include <memory>

namespace {

// The output format as settings; null when its record makes no valid format.
std::unique_ptr<VideoFormatSettings> SettingsOf(const VideoFormatContainer& format) {
    // The constructor reports failure through the status, where a negative value is an error. The
    // caller owns the settings returned.
    tag_eSysErrors status{};
    auto settings = std::make_unique<VideoFormatSettings>(*format.FormatGetVideoFormatStruct(), &status, false);
    return status < 0 ? nullptr : std::move(settings);
}

} // namespace

// Needs just the two sizes, so it reads them from the stored format directly and sets no default
// window. The BNC connector is the one updated.
void GuiFrameState::UpdateNICOutputActive() {
    const unsigned int width = m_outputFormat.FormatGetHorActivePixels();
    const unsigned int height = m_outputFormat.FormatGetVertActiveLines();
    for (auto& slot : m_nicInputs)
        for (CardInputInfoNIC& input : slot)
            input.connectors[CONNECTOR_BNC].maskWrapper.setOutputActive(width, height);
}

void GuiFrameState::UpdateUICOutputActive() {
    // Built once and lent to the calls below as a plain pointer; it stays owned here until the
    // loops end.
    std::unique_ptr<VideoFormatSettings> output = SettingsOf(m_outputFormat);
    if (!output)
        return;
    const unsigned int width = output->FormatGetHorActivePixels();
    const unsigned int height = output->FormatGetVertActiveLines();
    for (int slot = 0; slot < kInputSlots; ++slot) {
        for (int input = 0; input < kUniversalInputs; ++input) {
            // A failure is logged for BNC alone; for DVI and HD15 the result is ignored and the
            // mask simply keeps its earlier geometry.
            if (!UpdateUICOutputActive(slot, input, CONNECTOR_BNC, width, height, output.get()))
                qDebug("Error creating VideoFormatSettings for row %d, col %d", slot, input);
            UpdateUICOutputActive(slot, input, CONNECTOR_DVI, width, height, output.get());
            UpdateUICOutputActive(slot, input, CONNECTOR_HD15, width, height, output.get());
        }
    }
}

// Updates the mask of one connector. Returns false, with the mask untouched, for a missing output,
// an index out of range, a connector without a record or a format that yields no default window.
bool GuiFrameState::UpdateUICOutputActive(int slotIndex, int inputIndex, tag_eConnectorType connector,
                                          unsigned int outWidth, unsigned int outHeight, VideoFormatSettings* output) {
    if (output == nullptr || slotIndex < 0 || slotIndex >= kInputSlots || inputIndex < 0 ||
        inputIndex >= kUniversalInputs)
        return false;
    CardConnectorInfoUIC* record = m_uicInputs[slotIndex][inputIndex].GetCardConnectorInfo(connector);
    if (record == nullptr)
        return false;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    // The connector's own format is the source and the frame's output the destination, so the
    // rectangle can differ between connectors and is worked out for each.
    if (!GetDefaultOWIN(record->videoFormat.FormatGetVideoFormatStruct(), output, x, y, width, height))
        return false;
    record->maskWrapper.setOutputActive(outWidth, outHeight, x, y, width, height, output->FormatGetPixelAspectRatio());
    return true;
}

void GuiFrameState::UpdateDVEOutputActive() {
    std::unique_ptr<VideoFormatSettings> output = SettingsOf(m_outputFormat);
    if (!output)
        return;
    const unsigned int width = output->FormatGetHorActivePixels();
    const unsigned int height = output->FormatGetVertActiveLines();
    int x = 0;
    int y = 0;
    unsigned int defWidth = 0;
    unsigned int defHeight = 0;
    // The output format is both source and destination here, so one rectangle fits the whole set
    // and is computed before the loops.
    if (!GetDefaultOWIN(output->FormatGetVideoFormatStruct(), output.get(), x, y, defWidth, defHeight))
        return;
    const float pixelAspect = output->FormatGetPixelAspectRatio();
    for (auto& card : m_dveChannels) {
        for (CardDVEChannelInfo& channel : card) {
            for (DVEKeyFrameInfo& keyFrame : channel.keyFrames) {
                // Both sides of the window get the same size, rectangle and pixel aspect. If only
                // one were updated, the two would describe different formats after a format
                // change.
                keyFrame.window.setOutputActive(width, height, x, y, defWidth, defHeight, pixelAspect);
                keyFrame.window.setInputActive(width, height, output->FormatGetAspectRatio(), x, y, defWidth, defHeight,
                                               pixelAspect);
            }
        }
    }
}

// The roles are reversed compared with the inputs: the frame's output feeds the channel, so it
// supplies the input size and aspect ratio, while the channel's own format is the destination.
void GuiFrameState::UpdateUOCInputActive() {
    std::unique_ptr<VideoFormatSettings> output = SettingsOf(m_outputFormat);
    if (!output)
        return;
    for (int slot = 0; slot < kOutputSlots; ++slot) {
        for (int channel = 0; channel < kChannels; ++channel) {
            CardUOCChannelInfo& record = m_uocChannels[slot][channel];
            std::unique_ptr<VideoFormatSettings> channelFormat = SettingsOf(record.format);
            // An invalid format skips just this channel, so the remaining channels are still
            // updated.
            if (!channelFormat) {
                qDebug("Error creating VideoFormatSettings for row %d, col %d", slot, channel);
                continue;
            }
            int x = 0;
            int y = 0;
            unsigned int width = 0;
            unsigned int height = 0;
            if (!GetDefaultOWIN(output->FormatGetVideoFormatStruct(), channelFormat.get(), x, y, width, height))
                continue;
            // The pixel aspect comes from the channel's format, as the rectangle does, and not
            // from the frame's output.
            record.window.setInputActive(output->FormatGetHorActivePixels(), output->FormatGetVertActiveLines(),
                                         output->FormatGetAspectRatio(), x, y, width, height,
                                         channelFormat->FormatGetPixelAspectRatio());
        }
    }
}
