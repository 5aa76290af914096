/*
 * Picks the host widget afresh on each call, so the touch screen window is used as soon as it
 * exists. Without any host, the rectangle is a fixed default and a point comes back unmapped.
 */
#include "gui/shell/messages/PopupPlacement.h"

#include "gui/kit/DUZUtilities.h"

#include <QWidget>

namespace {

// The window is 800×600 when neither host exists yet.
constexpr QRect kPopupDefaultHostRect(0, 0, 800, 600);

QWidget* popupHost(QWidget* fallback) {
    if (QWidget* window = DUZUtilities::GetTouchScreenWindowObj())
        return window;
    return fallback;
}

} // namespace

QRect popupHostRect(QWidget* fallback) {
    QWidget* host = popupHost(fallback);
    return host != nullptr ? host->rect() : kPopupDefaultHostRect;
}

QPoint popupToGlobal(QWidget* fallback, QPoint local) {
    QWidget* host = popupHost(fallback);
    return host != nullptr ? host->mapToGlobal(local) : local;
}
