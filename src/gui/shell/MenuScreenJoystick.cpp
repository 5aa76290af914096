// The joystick operations of the menu-page base: raw joystick values into moves and zooms of a crop window.

#include "gui/shell/MenuScreen.h"

#include "foundation/SBCDataInterface.h"
#include "gui/controls/CMaskWrapperScaled.h"
#include "gui/controls/CRectangle.h"
#include "model/WindowGeometry.h"

namespace {

// The centre-based operations on one of a mask's two windows, so that pan-zoom (input window) and size-position
// (output window) share one procedure.
struct JoystickWindowOps {
    int (*get)(CMaskWrapperScaled&, CRectangle*);
    int (*setHPos)(CMaskWrapperScaled&, int);
    int (*setVPos)(CMaskWrapperScaled&, int);
    int (*sizeLimits)(CMaskWrapperScaled&, unsigned int*, unsigned int*, unsigned int*, unsigned int*);
    int (*setVSize)(CMaskWrapperScaled&, unsigned int, bool);
};

// Lambdas without captures convert to plain function pointers, so each table is a constant set of
// thin forwarders. The entries must keep the member order of the struct.
const JoystickWindowOps kJoystickInputWindow{
    [](CMaskWrapperScaled& m, CRectangle* r) { return m.getIWinCenterBased(r); },
    [](CMaskWrapperScaled& m, int x) { return m.setIWinHPosCenterBased(x); },
    [](CMaskWrapperScaled& m, int y) { return m.setIWinVPosCenterBased(y); },
    [](CMaskWrapperScaled& m, unsigned int* a, unsigned int* b, unsigned int* c, unsigned int* d) {
        return m.getIWinSizeLimitCenterBased(a, b, c, d);
    },
    [](CMaskWrapperScaled& m, unsigned int v, bool keep) { return m.setIWinVSizeCenterBased(v, keep); },
};

const JoystickWindowOps kJoystickOutputWindow{
    [](CMaskWrapperScaled& m, CRectangle* r) { return m.getOWinCenterBased(r); },
    [](CMaskWrapperScaled& m, int x) { return m.setOWinHPosCenterBased(x); },
    [](CMaskWrapperScaled& m, int y) { return m.setOWinVPosCenterBased(y); },
    [](CMaskWrapperScaled& m, unsigned int* a, unsigned int* b, unsigned int* c, unsigned int* d) {
        return m.getOWinSizeLimitCenterBased(a, b, c, d);
    },
    [](CMaskWrapperScaled& m, unsigned int v, bool keep) { return m.setOWinVSizeCenterBased(v, keep); },
};

// The status codes of the mask operations are not looked at: a refused move simply leaves the window as it was.
void moveAndZoomWindow(const JoystickWindowOps& ops, CMaskWrapperScaled* mask, int dx, int dy, int dz) {
    if (mask == nullptr)
        return;
    CRectangle r;
    // Read once, before any change: the new position and the new height both start from this
    // snapshot, so the move does not affect the height that the zoom works from.
    ops.get(*mask, &r);
    if (dx != 0 || dy != 0) {
        ops.setHPos(*mask, r.getHPos() + dx);
        ops.setVPos(*mask, r.getVPos() + dy);
    }
    if (dz != 0) {
        // If the limit query leaves these untouched, minV stays 0 and the clamp below still stops
        // a negative height.
        unsigned int minH = 0;
        unsigned int maxH = 0;
        unsigned int minV = 0;
        unsigned int maxV = 0;
        ops.sizeLimits(*mask, &minH, &maxH, &minV, &maxV);
        // Worked in signed int, because an unsigned sum could wrap to a huge height. With height
        // 10 and dz -20 the sum is -10, which is then raised to minV.
        int size = static_cast<int>(r.getVSize()) + dz;
        if (size < static_cast<int>(minV))
            size = static_cast<int>(minV);
        ops.setVSize(*mask, static_cast<unsigned int>(size), true);
    }
}

} // namespace

// Works in place, so none of the three pointers may be null. Integer division cuts towards zero,
// which leaves a dead zone: at divisor 100, readings from -99 to 99 give 0.
void MenuScreen::preProcessJoystickValue(int* x, int* y, int* z, bool invert) {
    ISBCDataInterface* data = GetDUZData();
    // Without frame data the coarse divisor applies. In fine mode a reading of 600 gives 3 instead
    // of 6.
    const int divisor = data != nullptr && data->getFineAdjustMode() ? 200 : 100;
    const int sign = invert ? -1 : 1;
    *x = sign * (*x / divisor);
    *y = sign * (*y / divisor);
    // At divisor 100 a reading of 350 gives 3 and then 2, and -350 gives -3 and then -2. A single
    // step therefore becomes no zoom at all.
    int zoom = sign * (*z / divisor);
    // The zoom goes in even steps.
    if (zoom % 2 != 0)
        zoom += zoom > 0 ? -1 : 1;
    *z = zoom;
}

void MenuScreen::processSizePosJoystick(CMaskWrapperScaled* mask, int dx, int dy, int dz) {
    moveAndZoomWindow(kJoystickOutputWindow, mask, dx, dy, dz);
}

void MenuScreen::processPanZoomJoystick(CMaskWrapperScaled* mask, int dx, int dy, int dz) {
    moveAndZoomWindow(kJoystickInputWindow, mask, dx, dy, dz);
}

bool MenuScreen::processSizePosAspectRatio(CMaskWrapperScaled* mask, EnumValue aspect) {
    if (!EnumValue::isValid(static_cast<const QStringList&>(aspect)) || mask == nullptr)
        return false;
    bool custom = false;
    // The custom flag is cleared before the new ratio is set, and only when reading it returned 0
    // and it is on.
    if (mask->getOWinAspectRatioCustomFlag(&custom) == 0 && custom)
        mask->setOWinAspectRatioCustomFlag(false);
    mask->setOWinAspectRatioCenterBased(getAspectValueForEnum(aspect));
    return true;
}
