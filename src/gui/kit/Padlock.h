#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;

// The one padlock of the touch screen (aspect locks, screen locks): a gold body with a keyhole under a grey shackle,
// closed with both legs in the body, or open with the shackle lifted and swung to the right so that its right leg
// stands free above the body. Every part scales with the box it is given.
namespace Padlock {

// The aspect-lock buttons beside the knob bar (Utils::createAspectLockImageBtn) show their picture on a face this
// size: the 62-pixel button less the button's default inset of 4 on each side.
inline constexpr QSize kAspectLockFace{54, 54};

// Paints the padlock inside box; nothing of it falls outside.
void paint(QPainter& painter, const QRectF& box, bool closed);
// A transparent picture of the given size with the padlock in box.
QImage picture(QSize size, const QRectF& box, bool closed);
// The aspect-lock buttons' picture: the padlock centred on the face.
QImage aspectLockPicture(bool closed);
// The aspect-lock buttons' picture from the resources (":/CommonImages/Resources/Lock_Closed.png" or
// "Lock_Opened.png"); one that does not load is written to the debug output ("Lock closed image load failed",
// "lock opened imageload failed") and the drawn padlock stands in.
QImage loadAspectLockPicture(bool closed);
// Where the aspect-lock picture puts its padlock.
QRectF aspectLockBox();

} // namespace Padlock
