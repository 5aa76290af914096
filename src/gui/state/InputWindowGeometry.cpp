/*
 * Turns comma-separated window texts into settings of the mask wrappers that hold input and output
 * windows. A text is checked for length, read into rectangles, masks and an aspect, and given to a
 * wrapper. The first usable text initialises the wrapper, which for scaled windows needs known
 * formats and a default window; later texts only update it. SetInputActive covers the case where
 * the input format changes after that.
 */
#include "gui/state/InputWindowGeometry.h"

#include "foundation/Debug.h"
#include "model/WindowGeometry.h"

#include <QDebug>
#include <cmath>

namespace {

constexpr int kWindowTextFields = 18;
constexpr int kNativeWindowFields = 4;
// Masks are reported in hundredths of a per cent.
constexpr float kMaskTolerance = 0.005F;

// A window text read into its parts.
struct WindowText {
    CRectangle owin;
    CRectangle iwin;
    CRectangle uncroppedOwin;
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;
    int aspectThousandths = 0;
    float aspect = 0;
};

// Reads four fields from the given position, so the caller must have checked the count. The last
// two are read as unsigned, and a negative text there becomes 0.
CRectangle RectangleAt(const QStringList& fields, int first) {
    return CRectangle(fields[first].toInt(), fields[first + 1].toInt(), fields[first + 2].toUInt(),
                      fields[first + 3].toUInt());
}

// Field order: 0 to 3 output window, 4 to 7 input window, 8 to 11 uncropped output window, 12 to
// 15 masks, 16 aspect in thousandths, 17 aspect as a ratio. Needs 18 fields.
WindowText ReadWindowText(const QStringList& fields) {
    WindowText text;
    text.owin = RectangleAt(fields, 0);
    text.iwin = RectangleAt(fields, 4);
    text.uncroppedOwin = RectangleAt(fields, 8);
    text.top = fields[12].toFloat();
    text.bottom = fields[13].toFloat();
    text.left = fields[14].toFloat();
    text.right = fields[15].toFloat();
    text.aspectThousandths = fields[16].toInt();
    text.aspect = fields[17].toFloat();
    return text;
}

// The default output window of a picture of `input` in the raster of `output`.
struct DefaultWindow {
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    float pixelAspect = 0;
};

// On false the window's contents must not be used; callers leave their wrapper as it was.
bool DefaultWindowOf(const VideoFormatContainer& input, const VideoFormatContainer& output, DefaultWindow* window) {
    return GetDefaultOWIN(input.FormatGetVideoFormatStruct(), output.FormatGetVideoFormatStruct(), window->x, window->y,
                          window->width, window->height, window->pixelAspect);
}

} // namespace

// Gives the aspect in thousandths. A non-zero field 16 is used directly; when it is 0 the ratio in
// field 17 is scaled, so "1.85" gives 1850. Needs 18 fields.
unsigned int WindowTextAspectCode(const QStringList& fields) {
    const int thousandths = fields[16].toInt();
    if (thousandths != 0)
        return static_cast<unsigned int>(thousandths);
    return static_cast<unsigned int>(std::lround(fields[17].toDouble() * 1000.0));
}

// Returns false just for a null connector or a short text. True means the text was accepted, even
// when no window could be placed yet.
bool SetInputWindow(CardConnectorInfoUIC* connector, QStringList& fields, VideoFormatContainer& outputFormat,
                    tag_eConnectorType connectorType) {
    if (connector == nullptr || fields.size() < kWindowTextFields)
        return false;
    WindowText text = ReadWindowText(fields);
    CMaskWrapperUIC& wrapper = connector->maskWrapper;
    const VideoFormatContainer& format = connector->videoFormat;
    if (wrapper.isInitialised()) {
        // A zero in field 16 marks a custom aspect, whose value then comes from the ratio in field
        // 17.
        const bool custom = text.aspectThousandths == 0;
        const unsigned int code = WindowTextAspectCode(fields);
        bool recompute = true;
        unsigned int current = 0;
        wrapper.getOWinAspectRatio(&current);
        // Recomputing is skipped only if the aspect code is unchanged and the present window
        // really has that shape. With code 1778 and ratio 1.78, a 1920 by 1080 window gives 1.7778
        // and is left alone, while 1920 by 1200 gives 1.6 and is recomputed.
        if (code == current) {
            CRectangle owin;
            wrapper.getOWin(&owin);
            // A window of zero height gets ratio 0 instead of a division by zero.
            const double ratio = owin.getVSize() != 0 ? double(owin.getHSize()) / double(owin.getVSize()) : 0.0;
            recompute = std::fabs(ratio - double(text.aspect)) >= 0.01;
        }
        wrapper.setConnType(connectorType);
        wrapper.setWin(&text.iwin, &text.owin, &text.uncroppedOwin, text.top, text.bottom, text.left, text.right,
                       recompute);
        wrapper.setOWinAspectRatioCustomFlag(custom);
        return true;
    }
    // A format never reported, or one without a picture, cannot place the window: the wrapper waits for one, and
    // the text still counts as taken.
    DefaultWindow window;
    // The tests run from left to right, so a default window is asked for only when the format has
    // a picture. Nothing of the text is kept on this path; a later window text tries again.
    if (format.IsEmpty() || format.FormatGetHorActivePixels() == 0 || format.FormatGetVertActiveLines() == 0 ||
        !DefaultWindowOf(format, outputFormat, &window))
        return true;
    wrapper.setConnType(connectorType);
    wrapper.initNewUIC(format.FormatGetHorActivePixels(), format.FormatGetVertActiveLines(),
                       format.FormatGetAspectRatio(), &text.iwin, &text.owin, &text.uncroppedOwin, text.top,
                       text.bottom, text.left, text.right, window.pixelAspect);
    wrapper.setOutputActive(outputFormat.FormatGetHorActivePixels(), outputFormat.FormatGetVertActiveLines(), window.x,
                            window.y, window.width, window.height, window.pixelAspect);
    return true;
}

// Wants exactly 4 fields, so the longer universal text is refused. The output format matters only
// when the wrapper is first set up. The unnamed parameter lets the template call both overloads
// alike.
bool SetInputWindow(CardConnectorInfoNIC* connector, QStringList& fields, VideoFormatContainer& outputFormat,
                    tag_eConnectorType) {
    if (connector == nullptr || fields.size() != kNativeWindowFields)
        return false;
    CRectangle window = RectangleAt(fields, 0);
    CMaskWrapperNIC& wrapper = connector->maskWrapper;
    if (wrapper.isInitialised())
        wrapper.setWin(&window);
    else
        wrapper.init(outputFormat.FormatGetHorActivePixels(), outputFormat.FormatGetVertActiveLines(), &window);
    return true;
}

// Rescales an existing window to the connector's new format, which must already be stored. Without
// an initialised scaled wrapper there is nothing to do, as the next window text sets it up from
// that format. The connector must not be null.
bool SetInputActive(CardConnectorInfoUIC* connector, VideoFormatContainer& outputFormat) {
    CMaskWrapperUIC& wrapper = connector->maskWrapper;
    if (!wrapper.isInitialised() || wrapper.maskType() != MaskWrapper::Scaled)
        return true;
    const VideoFormatContainer& format = connector->videoFormat;
    DefaultWindow window;
    if (!DefaultWindowOf(format, outputFormat, &window))
        return true;
    wrapper.setInputActive(format.FormatGetHorActivePixels(), format.FormatGetVertActiveLines(),
                           format.FormatGetAspectRatio(), window.x, window.y, window.width, window.height,
                           window.pixelAspect);
    return true;
}

// Returns false when the text could not be used. The changed flag is only ever cleared here, so
// the caller must set it to true beforehand.
bool UpdateWindowProperty(QStringList& fields, CMaskWrapperScaled& working, CMaskWrapperScaled& copy,
                          VideoFormatContainer& inputFormat, VideoFormatContainer& outputFormat, bool& changed) {
    if (fields.size() < kWindowTextFields) {
        changed = false;
        return false;
    }
    WindowText text = ReadWindowText(fields);
    if (working.isInitialised()) {
        CRectangle copyOwin;
        CRectangle copyIwin;
        copy.getOWin(&copyOwin);
        copy.getIWin(&copyIwin);
        // A mask step too small to move the window by a line is still a change.
        const auto same = [](float a, float b) { return std::fabs(a - b) < kMaskTolerance; };
        // The comparison is with the copy, not the working window, which may hold other values.
        // With the 0.005 tolerance, masks of 10.00 and 10.01 differ, while float rounding does not
        // count.
        if (text.owin == copyOwin && text.iwin == copyIwin && same(text.top, copy.getDVEMaskTop()) &&
            same(text.bottom, copy.getDVEMaskBottom()) && same(text.left, copy.getDVEMaskLeft()) &&
            same(text.right, copy.getDVEMaskRight()))
            changed = false;
        const bool custom = text.aspectThousandths == 0;
        unsigned int current = 0;
        working.getOWinAspectRatio(&current);
        // Must be worked out before the new values go in. Unlike SetInputWindow, this looks at the
        // aspect code alone and not at the window's shape.
        const bool recompute = WindowTextAspectCode(fields) != current;
        // Runs even when nothing changed against the copy, so the working window takes on the
        // reported values again.
        working.setWin(&text.iwin, &text.owin, &text.uncroppedOwin, text.top, text.bottom, text.left, text.right,
                       recompute);
        working.setOWinAspectRatioCustomFlag(custom);
        // The copy keeps a crop of its own: sharing the working one would make every later change look applied.
        copy.copyAllFrom(working);
        return true;
    }
    // Without both formats a default window cannot be worked out, so the text is dropped and a
    // later one starts afresh.
    if (inputFormat.IsEmpty() || outputFormat.IsEmpty()) {
        qDebug(" Window inputFormat.IsEmpty() %s", inputFormat.IsEmpty() ? "true" : "false");
        qDebug(" Window outputFormat.IsEmpty() %s", outputFormat.IsEmpty() ? "true" : "false");
        changed = false;
        return false;
    }
    DefaultWindow window;
    if (!DefaultWindowOf(inputFormat, outputFormat, &window)) {
        changed = false;
        return false;
    }
    // Both wrappers are set up from the same text, so they start out equal, and the changed flag
    // keeps the caller's true for this first window.
    for (CMaskWrapperScaled* wrapper : {&working, &copy}) {
        wrapper->initDVE(inputFormat.FormatGetHorActivePixels(), inputFormat.FormatGetVertActiveLines(),
                         inputFormat.FormatGetAspectRatio(), &text.iwin, &text.owin, &text.uncroppedOwin, text.top,
                         text.bottom, text.left, text.right, window.pixelAspect);
        wrapper->setOutputActive(outputFormat.FormatGetHorActivePixels(), outputFormat.FormatGetVertActiveLines(),
                                 window.x, window.y, window.width, window.height, window.pixelAspect);
    }
    return true;
}
