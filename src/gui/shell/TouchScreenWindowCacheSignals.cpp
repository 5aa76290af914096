// What the frame-state cache announces reaches the pages as the window's signals.
#include "gui/shell/TouchScreenWindow.h"

#include "foundation/TextEncoding.h"

#include <QLatin1String>

// The cache's hook overrides here keep no state: they convert their arguments to the signal's
// types and emit on the caller's thread, so directly connected slots have run before the hook
// returns. The first one differs: it emits nothing and goes straight to the static
// setButtonEnabled with the menu label.
void TouchScreenWindow::setMainMenuButtonEnabled(int menuLabel, bool enabled) {
    setButtonEnabled(static_cast<eMenuLabels>(menuLabel), enabled);
}

void TouchScreenWindow::notifyInputSlotChanged(SlotNumber slot, int input, eCardInputElement element) {
    emit signalInputSlotChanged(slot, input, element);
}

void TouchScreenWindow::notifySlotFrameValueChanged(const QString& device, const QString& property,
                                                    const QString& value) {
    emit signalSlotFrameValueChanged(device, property, value);
}

void TouchScreenWindow::notifyBusInputMappingChanged(bool keyFill, int row, const CtrlBusElement& element) {
    const QString label = TextFromUtf8(element.GetLabel());
    // Both signals have the same parameter list, so one pointer type holds either and a single
    // emit serves both. A change to one signal's parameters has to be made to the other as well.
    const auto emitRow =
        keyFill ? &TouchScreenWindow::onBusInputKeyFillMappingChanged : &TouchScreenWindow::onBusInputMappingChanged;
    emit(this->*emitRow)(row, element.GetInputType(), element.GetSrcType(), element.GetXPTInput(),
                         element.GetTestPattern(), element.GetMatteY(), element.GetMatteCb(), element.GetMatteCr(),
                         element.GetModuleType(), label);
}

void TouchScreenWindow::notifyBusInputMappingRightChanged(bool keyFill) {
    emit signalBusInputMappingRightChanged(keyFill);
}

void TouchScreenWindow::notifyColorBucketChanged(unsigned int bucket) {
    // The signal carries a byte, so only buckets 0 to 255 arrive unchanged; 256 would arrive as 0.
    emit signalColorBucketChanged(static_cast<unsigned char>(bucket));
}

void TouchScreenWindow::notifyFileFinderUpdate(const QString& path, int state) {
    emit FileFinderUpdate(path, static_cast<sFileFinderState>(state));
}

void TouchScreenWindow::notifyStillsCFState(bool present) {
    emit signalStillsCFState(present);
}

void TouchScreenWindow::notifyAuxOutElementChanged(int auxNumber) {
    emit signalAuxOutElementChanged(auxNumber);
}

void TouchScreenWindow::voidShotBoxAssociation(unsigned char slot, unsigned char channel, unsigned char keyFrame) {
    emit signalVoidShotBoxAssociation(slot, channel, keyFrame);
}
