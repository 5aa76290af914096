// The reference and output set-up page's properties: the frame's output format and the video reference values. The
// format goes to the frame only (the frame answers with its new state); the reference values are applied locally too.
#include "frame/Frame.h"

#include "foundation/DataLabels.h"
#include "foundation/PropertyNames.h"
#include "link/FrameComm.h"
#include "model/VideoFormat.h"

namespace {

// Each reference property writes one element of the system card's "VidRef" section, in this order of tests.
constexpr struct {
    const char* property;
    eDataLabel element;
} kVidRefElements[] = {
    {prop::RT_OutRefHOffset, DL_RefHOffset},
    {prop::RT_OutRefVOffset, DL_RefVOffset},
    {prop::OS_SDIHOffset, DL_HOffset_142},
    {prop::OS_SDIVOffset, DL_VOffset_143},
    {prop::RT_VRef, DL_Mode_144},
    {prop::OS_VidReferenceType, DL_RefType},
    {prop::OS_VLock, DL_VLockMode},
};

} // namespace

void Frame::HandleOutputFormatSetValues(QString device, QString property, QVariant value) {
    FrameComm* link = MainBuilders();
    if (property == QLatin1String(prop::OS_Format)) {
        // The page names a standard format with device "0", and gives a frame output format number otherwise.
        if (device == QLatin1String("0")) {
            tag_eSysErrors status = SYS_OK;
            VideoFormatSettings format(value.toString().toStdString().c_str(), &status);
            if (status == SYS_OK && link != nullptr)
                link->SetFrameOutputFormat(format);
        } else if (link != nullptr) {
            link->SetFrameOutputFormat(static_cast<eFrameFormat>(value.toInt()));
        }
        return;
    }
    for (const auto& row : kVidRefElements) {
        if (property == QLatin1String(row.property)) {
            if (link != nullptr)
                link->SetVidRefINT32(XML_TYPE_SETTINGS, row.element, value.toInt());
            return;
        }
    }
}
