// The window geometry properties: a whole picture-in-picture window of an output card channel or of a DVE key frame,
// sent in one frame message (or added to the open batch) while the operator drags, sizes or crops it.
#include "foundation/PropertyNames.h"
#include "frame/Frame.h"
#include "frame/PropertyChain.h"
#include "frame/PropertyDevices.h"
#include "link/FrameComm.h"

#include <QStringList>

namespace {

// The value: output window, input window, uncropped output window (four integers each), the four mask edges, the
// aspect-ratio selection and the custom aspect ratio, separated by commas. An empty field still counts; fields past
// the last are not read.
constexpr qsizetype kWindowFields = 18;

struct WindowValue {
    FrameComm::DVEWindow output;
    FrameComm::DVEWindow input;
    FrameComm::DVEWindow uncropped;
    double maskTop = 0;
    double maskBottom = 0;
    double maskLeft = 0;
    double maskRight = 0;
    int aspectMode = 0;
    double customAspect = 0;
};

// A field that is not a number reads as 0; so does a fraction in an integer field.
bool ReadWindowValue(const QVariant& value, WindowValue* window) {
    const QStringList fields = value.toString().split(QLatin1Char(','));
    if (fields.size() < kWindowFields)
        return false;
    const auto whole = [&fields](qsizetype at) { return fields[at].toInt(); };
    const auto fraction = [&fields](qsizetype at) { return fields[at].toDouble(); };
    const auto rect = [&whole](qsizetype first) {
        return FrameComm::DVEWindow{whole(first), whole(first + 1), whole(first + 2), whole(first + 3)};
    };
    window->output = rect(0);
    window->input = rect(4);
    window->uncropped = rect(8);
    window->maskTop = fraction(12);
    window->maskBottom = fraction(13);
    window->maskLeft = fraction(14);
    window->maskRight = fraction(15);
    window->aspectMode = whole(16);
    window->customAspect = fraction(17);
    return true;
}

void SendOutputChannelWindow(FrameComm& link, const QString& device, const WindowValue& w) {
    OutputChannelAddress at;
    if (ReadOutputDevice(device, &at))
        link.UpdateUOCWindow(at.card, at.channel, w.output, w.input, w.uncropped, w.maskTop, w.maskBottom, w.maskLeft,
                             w.maskRight, w.aspectMode, w.customAspect);
}

void SendDVEKeyFrameWindow(FrameComm& link, const QString& device, const WindowValue& w) {
    DVEKeyFrameAddress at;
    if (ReadDVEDevice(device, &at))
        link.UpdateDVEWindow(at.card, at.channel, at.keyFrame, w.output, w.input, w.uncropped, w.maskTop, w.maskBottom,
                             w.maskLeft, w.maskRight, w.aspectMode, w.customAspect);
}

constexpr struct {
    const char* property;
    void (*send)(FrameComm&, const QString& device, const WindowValue&);
} kWindowProperties[] = {
    {prop::UOCW_Window, SendOutputChannelWindow},
    {prop::DVEW_Window, SendDVEKeyFrameWindow},
};

} // namespace

void Frame::HandleWindowSetValues(QString device, QString property, QVariant value) {
    FrameComm* link = MainBuilders();
    const auto* member = FindPropertyMember(kWindowProperties, property);
    WindowValue window;
    if (link == nullptr || member == nullptr || !ReadWindowValue(value, &window))
        return;
    member->send(*link, device, window);
}
