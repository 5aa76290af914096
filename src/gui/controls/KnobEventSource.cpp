#include "gui/controls/KnobEventSource.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

namespace {
// Kept on the receiver itself: it goes with it.
constexpr char kKnobsHeld[] = "knobsHeld";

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
    if (!window || !receiver || receiver->property(kKnobsHeld).toBool())
        return false;
    // Unique: a second showing must not deliver each turn twice.
    return QObject::connect(window, SIGNAL(signalKnobEvent(int, int)), receiver, SLOT(onKnobEvent(int, int)),
                            Qt::UniqueConnection);
}

void disconnectKnobs(QObject* receiver) {
    if (QObject* window = get())
        QObject::disconnect(window, nullptr, receiver, nullptr);
}

void holdKnobs(QObject* receiver, bool held) {
    if (receiver == nullptr)
        return;
    receiver->setProperty(kKnobsHeld, held ? QVariant(true) : QVariant());
    if (held)
        disconnectKnobs(receiver);
}

} // namespace KnobEventSource
