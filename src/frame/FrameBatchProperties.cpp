// Command batching, the frame log and the M/E order and lock. "COMM" 1 opens a batch on the command link so that a
// group of DVE changes travels as one frame message, "COMM" with anything else sends and closes it.
#include "foundation/PropertyNames.h"
#include "frame/Frame.h"
#include "frame/PropertyChain.h"
#include "link/FrameComm.h"

#include <cstdio>

namespace {

constexpr struct {
    const char* property;
    void (*apply)(Frame&, const QVariant&);
} kMiscMembers[] = {
    {prop::MISC_MEOrder, [](Frame& f, const QVariant& v) { f.SetMEOrderMode(static_cast<eMEOrderType>(v.toInt())); }},
    {prop::MISC_MELock, [](Frame& f, const QVariant& v) { f.SetMELockModeState(static_cast<Mode>(v.toInt())); }},
};

} // namespace

void Frame::HandleCommandBatchSetValue(QString, QString, QVariant value) {
    // A text without a number closes the batch.
    int number = 0;
    std::sscanf(value.toString().toStdString().c_str(), "%d", &number);
    FrameComm* link = MainBuilders();
    if (link == nullptr)
        return;
    if (number == 1)
        link->StartNewXML();
    else
        link->StopNewXML();
}

void Frame::HandleFrameClearLogSetValue(QString, QString, QVariant) {
    if (FrameComm* link = MainBuilders())
        link->ClearFrameLog();
}

void Frame::HandleMiscSetValues(QString, QString property, QVariant value) {
    if (const auto* member = FindPropertyMember(kMiscMembers, property))
        member->apply(*this, value);
}
