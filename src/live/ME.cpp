#include "live/ME.h"

namespace {
// The wipe-edge colour reports which bank it belongs to through the kind of its caller.
eColorClassCaller ColorCallerFor(ePanelType panel, unsigned char me) {
    if (panel == HALF_MIXER_PANEL)
        return COLOR_CALLER_HALF_ME;
    if (panel == MIXER_PANEL)
        return me == 0 ? COLOR_CALLER_ME1 : COLOR_CALLER_ME2;
    return COLOR_CALLER_TEST_PATTERN;
}
} // namespace

ME::ME(ePanelType panel, unsigned char me, MESettings* settings, MEStatus* status)
    : m_ePanel(panel), m_ucME(me), m_pSettings(settings), m_pStatus(status) {
    m_pWipeEdgeColor =
        std::make_unique<Color>(COLOR_PARENT_ME, settings->GetWipeEdgeColorSettings(), status->GetWipeEdgeColorStatus(),
                                ColorCallerFor(panel, me), 0, 0, 0, true);
    m_pPGMOutput = std::make_unique<Output>(settings->GetPGMOutputSettings(), status->GetPGMOutputStatus(),
                                            OUTPUT_SEL_PGM, panel, me, 0);
    m_pPSTOutput = std::make_unique<Output>(settings->GetPSTOutputSettings(), status->GetPSTOutputStatus(),
                                            OUTPUT_SEL_PST, panel, me, 0);
    m_pCLNOutput = std::make_unique<Output>(settings->GetCLNOutputSettings(), status->GetCLNOutputStatus(),
                                            OUTPUT_SEL_CLN, panel, me, 0);
}

ME::~ME() = default;

void ME::StartChunk() {
    m_pWipeEdgeColor->CtrlStartChunk();
}

void ME::FinishChunk() {
    m_pWipeEdgeColor->CtrlFinishChunk();
    if (m_bTransInProgressChanged) {
        UpdateObserversF(kEventTransInProgress, "%d %d %d", static_cast<int>(m_ePanel), m_ucME,
                         m_pStatus->GetTransInProgress());
        m_bTransInProgressChanged = false;
    }
    if (m_bAutoTransInProgressChanged) {
        UpdateObserversF(kEventAutoTransInProgress, "%d %d %d", static_cast<int>(m_ePanel), m_ucME,
                         m_pStatus->GetAutoTransInProgress());
        m_bAutoTransInProgressChanged = false;
    }
    if (m_bTBarDeadChanged) {
        UpdateObserversF(kEventTBarDead, "%d %d %d", static_cast<int>(m_ePanel), m_ucME, m_pStatus->GetTBarDead());
        m_bTBarDeadChanged = false;
    }
}

template <class T> int ME::StoreAndNotify(int (MESetIF::*setter)(T), T value, eFrameListenerEvent event) {
    const int result = (m_pSettings->*setter)(value);
    if (result >= 0)
        UpdateObserversF(event, "%d %d %d", static_cast<int>(m_ePanel), m_ucME, static_cast<int>(value));
    return result;
}

int ME::SetTransPos(unsigned short value) {
    return StoreAndNotify(&MESetIF::SetTransPos, value, kEventTransPos);
}
int ME::SetCLNOut(eCLNOut value) {
    return StoreAndNotify(&MESetIF::SetCLNOut, value, kEventCLNOut);
}

int ME::SetTransCurve(TransCurve value) {
    return StoreAndNotify(&MESetIF::SetTransCurve, value, kEventTransCurve);
}

// The time and the type answer 0 whatever the record says.
int ME::SetTransTime(unsigned short value) {
    StoreAndNotify(&MESetIF::SetTransTime, value, kEventTransTime);
    return 0;
}

int ME::SetTransType(TransType value) {
    StoreAndNotify(&MESetIF::SetTransType, value, kEventTransType);
    return 0;
}

int ME::SetWipeType(WipeType value) {
    return StoreAndNotify(&MESetIF::SetWipeType, value, kEventWipeType);
}

int ME::SetWipeEdgeType(WipeEdgeType value) {
    return StoreAndNotify(&MESetIF::SetWipeEdgeType, value, kEventWipeEdgeType);
}

int ME::SetWipeEdgeWidth(unsigned short value) {
    return StoreAndNotify(&MESetIF::SetWipeEdgeWidth, value, kEventWipeEdgeWidth);
}

int ME::SetWipeDirection(WipeDirection value) {
    return StoreAndNotify(&MESetIF::SetWipeDirection, value, kEventWipeDirection);
}

int ME::SetWipeHPos(int value) {
    return StoreAndNotify(&MESetIF::SetWipeHPos, value, kEventWipeHPos);
}
int ME::SetWipeVPos(int value) {
    return StoreAndNotify(&MESetIF::SetWipeVPos, value, kEventWipeVPos);
}

int ME::SetWipeAspectRatioType(eAspectRatio value) {
    return StoreAndNotify(&MESetIF::SetWipeAspectRatioType, value, kEventWipeAspectRatioType);
}

int ME::SetWipeCustomAspectRatio(float value) {
    const int result = m_pSettings->SetWipeCustomAspectRatio(value);
    if (result >= 0)
        UpdateObserversF(kEventWipeCustomAspectRatio, "%d %d %f", static_cast<int>(m_ePanel), m_ucME,
                         static_cast<double>(value));
    return result;
}

// The change is marked whatever the record answers, so the batch end always reports the frame's latest word.
int ME::StoreStatus(int (MESetStatusIF::*setter)(unsigned char), unsigned char value, bool& changed) {
    changed = true;
    (m_pStatus->*setter)(value);
    SignalChange();
    return 0;
}

void ME::SignalChange() {
    SetPostCheck(true, eChunkME);
}

int ME::SetTransInProgress(unsigned char value) {
    return StoreStatus(&MESetStatusIF::SetTransInProgress, value, m_bTransInProgressChanged);
}

int ME::SetAutoTransInProgress(unsigned char value) {
    return StoreStatus(&MESetStatusIF::SetAutoTransInProgress, value, m_bAutoTransInProgressChanged);
}

int ME::SetTBarDead(unsigned char value) {
    return StoreStatus(&MESetStatusIF::SetTBarDead, value, m_bTBarDeadChanged);
}
