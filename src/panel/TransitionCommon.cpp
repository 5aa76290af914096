#include "panel/TransitionCommon.h"

#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/SysErrors.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "live/DVECard.h"
#include "live/DVEChannel.h"
#include "live/DVEEffect.h"
#include "live/KeyFrame.h"


#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kTransitionBatchPolls = 5500;
}

int TBarFader::Read(ePanelType panel, int instance, int value, bool first, const char* firstText) {
    Frame* frame = GetFrame();
    if (frame == nullptr || value == m_iLast)
        return SYS_MISSING_IF;
    if (first) {
        DebugPrintf(firstText, value);
        m_iLast = value;
        InitTBARDirection(value);
        return SYS_OK;
    }
    if (std::abs(value - m_iLast) < 2 && value != m_iStartLimit && value != m_iEndLimit)
        return SYS_OK;
    m_iLast = value;
    const int position = m_eDirection == TBAR_DIRECTION_UP ? value : std::abs(value - kEnd);
    int sent = position;
    if (position > kEnd)
        sent = kEnd;
    else if (position < 0)
        sent = 0;
    const int result = frame->SetTBAR(panel, instance, sent);
    if (position >= kEnd)
        InitTBARDirection(value);
    return result;
}

void TBarFader::InitTBARDirection(int value) {
    if (value != m_iEndLimit || m_bDead)
        return;
    if (m_eDirection == TBAR_DIRECTION_UP) {
        m_eDirection = kReversed;
        m_iStartLimit = kEnd;
        m_iEndLimit = 0;
    } else {
        m_eDirection = TBAR_DIRECTION_UP;
        m_iStartLimit = 0;
        m_iEndLimit = kEnd;
    }
}

void TBarFader::SetDead(bool dead) {
    m_bDead = dead;
    InitTBARDirection(m_iLast);
}

void TransitionHold::Start(GenericMUTEX& shortcut) {
    GenericMutexLocker lock(shortcut);
    released = false;
    if (timer->isRunning()) {
        restartPending = true;
    } else {
        timer->start(QThread::InheritPriority);
        restartPending = false;
    }
}

void TransitionHold::Release(GenericMUTEX& shortcut) {
    GenericMutexLocker lock(shortcut);
    released = true;
    restartPending = false;
}

bool TransitionHold::TickActs() {
    if (!restartPending)
        return true;
    restartPending = false;
    return false;
}

void StartTransitionBatch() {
    if (FrameComm* link = GetFrameComm())
        link->StartNewXMLInternal();
}

void SendTransitionBatch() {
    if (FrameComm* link = GetFrameComm())
        link->StopNewXMLInternal(true, kTransitionBatchPolls);
}

void ShowTransitionMenu(const char* title, const QStringList& arguments) {
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->ShowMenu(title, &arguments);
}

void RegisterTransitionObserver(FrameSubjectInterface* subject, FrameObserverInterface* observer) {
    if (subject != nullptr)
        subject->RegisterObserver(observer);
}

void RegisterDVEEffectObservers(Frame& frame, FrameObserverInterface* observer, DVEKeyFramePart part) {
    for (unsigned card = 0; card < 2; ++card) {
        DVECard* dve = frame.GetDVECard(card);
        for (unsigned char c = 0; dve != nullptr && c < 2; ++c) {
            DVEChannel* channel = dve->GetDVEChannel(c);
            if (channel == nullptr)
                continue;
            RegisterTransitionObserver(channel, observer);
            RegisterTransitionObserver(channel->GetDVEEffect(), observer);
            for (unsigned char f = 0; f < 2; ++f) {
                KeyFrame* keyFrame = channel->GetDVEEffect()->GetKeyFrame(f);
                if (keyFrame != nullptr)
                    RegisterTransitionObserver(part == DVEKeyFramePart::KeyFrame
                                                   ? static_cast<FrameSubjectInterface*>(keyFrame)
                                                   : keyFrame->GetSrc(),
                                               observer);
            }
        }
    }
}

std::vector<int> TransitionEventNumbers(const char* text, int skipFirst) {
    std::vector<int> values;
    if (text == nullptr)
        return values;
    const char* p = text;
    for (int i = 0; i < skipFirst; ++i) {
        while (*p != '\0' && *p != ' ')
            ++p;
        while (*p == ' ')
            ++p;
    }
    int value = 0;
    int used = 0;
    while (std::sscanf(p, "%d%n", &value, &used) == 1) {
        values.push_back(value);
        p += used;
    }
    return values;
}
