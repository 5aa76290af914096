#pragma once

class QObject;

// The object whose signal signalKnobEvent(int iKnobNum, int iValue) carries the panel's knob turns: the touch-screen
// window. It stands in for the GUI utilities' window lookup until those exist; the window hands itself in when it is
// built and null before it goes.
namespace KnobEventSource {
QObject* get();
void set(QObject* window);

// Connects (or removes every connection from) the window's knob signal to `receiver`'s slot onKnobEvent(int,int).
// The window's class lives above this library, so the connection is made by signature. False without a window.
// A held receiver is not connected (its bar shown again, a handler started) until it is let go.
bool connectKnobs(QObject* receiver);
void disconnectKnobs(QObject* receiver);
// Disconnects `receiver` and holds it off the knobs, or lets it go again (without connecting it).
void holdKnobs(QObject* receiver, bool held);
} // namespace KnobEventSource
