#include "foundation/CtrlBusElement.h"
#include "model/Src.h"

// The bus element lives in the foundation; only these two know the source record.

CtrlBusElement::CtrlBusElement(const SrcSettings& src) { InitToSrcSettings(src); }

void CtrlBusElement::InitToSrcSettings(const SrcSettings& src) {
    InitAssigned(src.GetSrcType(), nullptr, MODULE_NONE);
    m_matteSrc = src.GetMatteSrc();
    m_srcBucket = src.GetSrcBucket();
    m_xptInput = src.GetXPTInput();
    m_testPattern = src.GetTestPattern();
    m_locked = src.GetLocked();
    m_matteY = src.GetMatteY();
    m_matteCb = src.GetMatteCb();
    m_matteCr = src.GetMatteCr();
}
