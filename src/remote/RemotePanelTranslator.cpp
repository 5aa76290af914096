/*
 * Brings model events, assignments and panel reports onto the translator's own thread and passes
 * them there to the aux or the custom panel object. Where a call names a panel by address, the
 * list's control type for it decides the route, except for an assignment, which brings its own
 * type. The work holds the list's lock while it runs, apart from button presses. Saving and
 * deleting the stored list skip this route and run on the caller's thread.
 */
#include "remote/RemotePanelTranslator.h"

#include "foundation/Debug.h"
#include "foundation/SysErrors.h"
#include "remote/AuxRemotePanel.h"
#include "remote/CustomRemotePanel.h"
#include "remote/HttpRemotePanelSvr.h"
#include "remote/RemotePanelVars.h"

#include <QByteArray>
#include <QDebug>
#include <QMetaType>
#include <QThread>

#include <limits>
#include <utility>

RemotePanelTranslator::RemotePanelTranslator(RemotePanelVars* vars, RemotePanelEnv& env, QObject* parent)
    : QObject(parent), m_pRemotePanelVars(vars), m_pAuxRemotePanel(std::make_unique<AuxRemotePanel>(vars, env)),
      m_pCustomRemotePanel(std::make_unique<CustomRemotePanel>(vars, env)) {
    // The button maps travel to a panel server through queued signals.
    qRegisterMetaType<IntStringMap>("IntStringMap");
}

RemotePanelTranslator::~RemotePanelTranslator() = default;

int RemotePanelTranslator::saveRemotePanelsNV() {
    return m_pRemotePanelVars != nullptr ? m_pRemotePanelVars->save() : SYS_MISSING_IF;
}

int RemotePanelTranslator::deleteRemotePanelsNV() {
    return m_pRemotePanelVars != nullptr ? m_pRemotePanelVars->deleteNV() : SYS_MISSING_IF;
}

// Work queued from one thread runs in the order it was posted, but a call made on the translator's
// thread runs at once, ahead of work still queued. The lambdas capture their arguments by value
// because the caller may have returned by the time they run. Work still queued when the translator
// is destroyed is dropped with it.
template <class Work> void RemotePanelTranslator::RunOnOwnThread(Work&& work) {
    if (QThread::currentThread() == thread())
        work();
    else
        QMetaObject::invokeMethod(this, std::forward<Work>(work), Qt::QueuedConnection);
}

namespace {

// The zero-based aux output or custom bus of a one-based assignment. The panel's record keeps it as a short, so a
// number beyond that names nothing (-1) rather than wrapping onto a real output, and index - 1 cannot overflow.
int ZeroBasedAssignment(int index) {
    // For example 1 gives 0, 0 gives -1, 32768 gives 32767 (the largest short) and 32769 gives -1.
    // Other negative numbers within the range stay negative: -1 gives -2.
    return index > std::numeric_limits<short>::min() && index <= std::numeric_limits<short>::max() + 1 ? index - 1 : -1;
}

} // namespace

void RemotePanelTranslator::handleRemotePanelAssigment(QString ip, int type, int index) {
    RunOnOwnThread([this, ip, type, index] {
        GenericMutexLocker guard(m_pRemotePanelVars->lock());
        switch (type) {
        case REMOTE_CONTROL_CUSTOM:
            // Emitted before the assignment is handled, so the request for the master address
            // precedes what the handler itself asks for.
            emit m_pCustomRemotePanel->requestForceMasterIp(ip);
            m_pCustomRemotePanel->handleAssigment(ip, ZeroBasedAssignment(index));
            break;
        case REMOTE_CONTROL_AUX:
            emit m_pAuxRemotePanel->requestForceMasterIp(ip);
            m_pAuxRemotePanel->handleAuxAssigment(ip, ZeroBasedAssignment(index));
            break;
        case REMOTE_CONTROL_NONE:
            // The record is changed in place, which needs the lock held above, since another
            // thread could otherwise erase it meanwhile. An unlisted address is ignored. The index
            // is stored without the one-based shift, so the releasing -1 stays -1.
            if (sRemotePanelData* rec = m_pRemotePanelVars->getRemotePanelData(ip)) {
                rec->controlType = REMOTE_CONTROL_NONE;
                rec->auxAssignment = static_cast<short>(index);
                if (m_pHttpRemoteSvr != nullptr)
                    m_pHttpRemoteSvr->doClearAllButtonText(ip, QStringLiteral("green"));
            }
            break;
        default:
            qDebug() << "RemotePanelTranslator: Invalid Remote Panel Type.";
            break;
        }
    });
}

void RemotePanelTranslator::handleUserDefinedChange(QString ip, int list) {
    RunOnOwnThread([this, ip, list] {
        GenericMutexLocker guard(m_pRemotePanelVars->lock());
        // The type is read when the work runs, not when it was queued, so a panel reassigned in
        // between is judged by its current type.
        if (m_pRemotePanelVars->getPanelControlType(ip) == REMOTE_CONTROL_AUX)
            m_pAuxRemotePanel->handleUserDefinedChange(ip, list);
    });
}

void RemotePanelTranslator::handleUserDefinedMappingChanged(int list, int button) {
    RunOnOwnThread([this, list, button] {
        GenericMutexLocker guard(m_pRemotePanelVars->lock());
        m_pAuxRemotePanel->handleUserDefinedMappingChanged(list, button);
    });
}

void RemotePanelTranslator::handleCustomListNameChange(int bus, const QString& name) {
    RunOnOwnThread([this, bus, name] {
        GenericMutexLocker guard(m_pRemotePanelVars->lock());
        m_pCustomRemotePanel->handleCustomListNameChange(bus, name);
    });
}

void RemotePanelTranslator::handleAuxStateChange() {
    RunOnOwnThread([this] {
        GenericMutexLocker guard(m_pRemotePanelVars->lock());
        m_pAuxRemotePanel->handleAuxStateChange();
    });
}

void RemotePanelTranslator::setHttpRemoteSrv(CHttpRemoteSvr* svr) {
    m_pHttpRemoteSvr = svr;
    // The list is connected to the server before the heartbeats start below, because that step
    // emits the start requests and asks the server for master addresses.
    m_pRemotePanelVars->setHttpRemoteSrv(svr);
    qRegisterMetaType<IntStringMap>("IntStringMap");
    connect(svr, &CHttpRemoteSvr::sendRemotePanelStatusChange, this, &RemotePanelTranslator::doRemotePanelStatusChange);
    connect(svr, &CHttpRemoteSvr::buttonPressReceived, this, &RemotePanelTranslator::doButtonPress);
    m_pAuxRemotePanel->connectToHttpServer(svr);
    m_pCustomRemotePanel->connectToHttpServer(svr);
    {
        GenericMutexLocker guard(m_pRemotePanelVars->lock());
        m_pAuxRemotePanel->initializeStandardButtons();
    }
    m_pRemotePanelVars->startHeartBeatForXMLData();
    m_pRemotePanelVars->notifyGUIHttpRemoteSrvStarted();
}

int RemotePanelTranslator::ProcessObserverUpdate(eFrameListenerEvent event, char* text) {
    // The text belongs to the caller; a queued event keeps its own copy.
    const QByteArray copy = text != nullptr ? QByteArray(text) : QByteArray();
    // An empty QByteArray cannot tell a null text from an empty one, so the flag carries the
    // difference to the panel objects.
    const bool hasText = text != nullptr;
    RunOnOwnThread([this, event, copy, hasText] {
        // This points into the lambda's own copy and is valid only while the lambda runs.
        const char* eventText = hasText ? copy.constData() : nullptr;
        GenericMutexLocker guard(m_pRemotePanelVars->lock());
        // Only the aux panels' failures are reported; the custom panels' answer is not looked at.
        const int result = m_pAuxRemotePanel->ProcessObserverUpdate(event, eventText);
        if (result < 0)
            ErrorPrintf("RemotPanelTranslator::ObserverUpdate: Event %d, Error %d", event, result);
        m_pCustomRemotePanel->ProcessObserverUpdate(event, eventText);
    });
    // The work may still be queued at this point, so its outcome cannot be returned; an aux
    // failure is only logged.
    return SYS_OK;
}

void RemotePanelTranslator::doRemotePanelStatusChange(QString qIPAddress, bool bIsOnline) {
    RunOnOwnThread([this, qIPAddress, bIsOnline] {
        GenericMutexLocker guard(m_pRemotePanelVars->lock());
        const int controlType = m_pRemotePanelVars->getPanelControlType(qIPAddress);
        // Only an assigned panel that comes online goes to its panel object. A panel going
        // offline, or one without an assignment, just has its state updated in the list.
        if (bIsOnline && controlType == REMOTE_CONTROL_AUX)
            m_pAuxRemotePanel->doRemotePanelStatusChange(qIPAddress, true);
        else if (bIsOnline && controlType == REMOTE_CONTROL_CUSTOM)
            m_pCustomRemotePanel->doRemotePanelStatusChange(qIPAddress, true);
        else
            m_pRemotePanelVars->doStatusChange(qIPAddress, bIsOnline);
    });
}

void RemotePanelTranslator::doButtonPress(QString qIPAddress, int iButton) {
    // The panel objects take the list's lock themselves and release it before a press acts on the switcher.
    RunOnOwnThread([this, qIPAddress, iButton] {
        // This lookup takes and releases the list's lock by itself. An unlisted address reads as
        // REMOTE_CONTROL_NONE, so its press is ignored.
        const int controlType = m_pRemotePanelVars->getPanelControlType(qIPAddress);
        if (controlType == REMOTE_CONTROL_AUX)
            m_pAuxRemotePanel->doButtonPress(qIPAddress, iButton);
        else if (controlType == REMOTE_CONTROL_CUSTOM)
            m_pCustomRemotePanel->doButtonPress(qIPAddress, iButton);
    });
}
