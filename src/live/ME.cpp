/*
 * Builds the wipe-edge colour and the outputs of one bank, and closes its batch. During a message
 * the status setters only store and mark; FinishChunk then turns each mark into one event. The
 * time and type setters store and notify at once.
 */
#include "live/ME.h"

namespace {
// The wipe-edge colour reports which bank it belongs to through the kind of its caller.
eColorClassCaller ColorCallerFor(ePanelType panel, unsigned char me) {
    if (panel == HALF_MIXER_PANEL)
        return COLOR_CALLER_HALF_ME;
    // Banks count from 0 but the caller kinds from 1, so me 0 gives COLOR_CALLER_ME1 and any other
    // number COLOR_CALLER_ME2.
    if (panel == MIXER_PANEL)
        return me == 0 ? COLOR_CALLER_ME1 : COLOR_CALLER_ME2;
    return COLOR_CALLER_TEST_PATTERN;
}
} // namespace

ME::ME(ePanelType panel, unsigned char me, MESettings* settings, MEStatus* status)
    : LiveEntity({panel, me}, LiveRules().PostCheck(eChunkME)), m_pSettings(settings), m_pStatus(status) {
    // Both records must exist here, since their colour and output parts are fetched through them.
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
    // The value is read back from the record, so several changes within one batch lead to a single
    // event with the state last stored.
    if (TakeMark(m_bTransInProgressChanged))
        Notify(kEventTransInProgress, m_pStatus->GetTransInProgress());
    if (TakeMark(m_bAutoTransInProgressChanged))
        Notify(kEventAutoTransInProgress, m_pStatus->GetAutoTransInProgress());
    if (TakeMark(m_bTBarDeadChanged))
        Notify(kEventTBarDead, m_pStatus->GetTBarDead());
}

int ME::SetTransTime(unsigned short value) {
    // The record's answer still decides whether the event goes out; it is only kept from the
    // caller.
    StoreAndNotify(m_pSettings, &MESetIF::SetTransTime, value, kEventTransTime);
    return SYS_OK;
}

int ME::SetTransType(TransType value) {
    StoreAndNotify(m_pSettings, &MESetIF::SetTransType, value, kEventTransType);
    return SYS_OK;
}
