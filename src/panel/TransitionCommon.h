#pragma once

#include "foundation/FrameSubject.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/PanelEnums.h"
#include "panel/PanelTimer.h"

#include <memory>
#include <vector>

#include <QStringList>

class Frame;

// What the transition sections of the M/E rows and of the half M/E share: the fader bar's direction logic, the
// held-button timers with their flags, the batch that sends one release's arms as one document, and the small
// helpers around menus, observers and event texts.

// The fader bar of one section. The lever runs 0 to 4096; reaching the far end completes a transition and flips the
// direction, so the next transition runs by pulling the lever back.
class TBarFader {
public:
    static constexpr int kEnd = 4096;
    // The direction after a stroke from 0 to 4096: the position is the reading's distance from 4096.
    static constexpr auto kReversed = static_cast<eTBARDirection>(2);

    // Sends a reading as a transition position for the section (panel, instance). firstText is printed with the
    // first reading after start, which only sets the last value. A repeated reading answers -9989 (nothing sent).
    int Read(ePanelType panel, int instance, int value, bool first, const char* firstText);
    // Flips the direction when value is the end limit and the fader is not dead.
    void InitTBARDirection(int value);
    void SetDead(bool dead);

    eTBARDirection Direction() const { return m_eDirection; }
    int LastValue() const { return m_iLast; }

private:
    int m_iLast = 0;
    int m_iStartLimit = 0;
    int m_iEndLimit = kEnd;
    eTBARDirection m_eDirection = TBAR_DIRECTION_UP;
    bool m_bDead = false;
};

// One held button's timer with the flags its press, release and ticks share. Press and release write the flags under
// the section's shortcut lock; the ticks read them on the timer's thread.
struct TransitionHold {
    std::unique_ptr<PanelTimer> timer;
    bool released = true;
    bool restartPending = false;

    // A press: the timer starts, or, when it still runs, its next tick is skipped so the press gets a full period.
    void Start(GenericMUTEX& shortcut);
    void Release(GenericMUTEX& shortcut);
    // On a tick: true when this tick is to act (a pending restart is consumed instead).
    bool TickActs();
};

void StartTransitionBatch();
// Sends the commands since StartTransitionBatch as one document.
void SendTransitionBatch();
void ShowTransitionMenu(const char* title, const QStringList& arguments);
void RegisterTransitionObserver(FrameSubjectInterface* subject, FrameObserverInterface* observer);
// Both DVE cards' channels, their effects and, of each effect's two key frames, the key frame itself (the M/E
// section) or the source inside it (the half M/E section): where a key's FX TRIG state comes from.
enum class DVEKeyFramePart { KeyFrame, Source };
void RegisterDVEEffectObservers(Frame& frame, FrameObserverInterface* observer, DVEKeyFramePart part);
// The numbers of an event text after skipFirst words; a text that is not numbers gives fewer.
std::vector<int> TransitionEventNumbers(const char* text, int skipFirst = 0);
