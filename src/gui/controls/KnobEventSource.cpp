#include "gui/controls/KnobEventSource.h"

#include <QObject>
#include <QPointer>

namespace {
QPointer<QObject>& knobWindow() {
    static QPointer<QObject> window;
    return window;
}
} // namespace

namespace KnobEventSource {

QObject* get() {
    return knobWindow().data();
}

void set(QObject* window) {
    knobWindow() = window;
}

bool connectKnobs(QObject* receiver) {
    QObject* window = get();
    if (!window || !receiver)
        return false;
    // Unique: a second showing must not deliver each turn twice.
    return QObject::connect(window, SIGNAL(signalKnobEvent(int, int)), receiver, SLOT(onKnobEvent(int, int)),
                            Qt::UniqueConnection);
}

void disconnectKnobs(QObject* receiver) {
    if (QObject* window = get())
        QObject::disconnect(window, nullptr, receiver, nullptr);
}

} // namespace KnobEventSource
