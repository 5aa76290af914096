/*
 * Reports an output's test pattern once per batch, under an event number chosen at construction
 * from the owner's kind. The setter marks the change, EndChunk collects it together with the
 * colour's mark, and a stored grey is translated by its colour just before sending.
 */
#include "live/TestPattern.h"

TestPattern::TestPattern(TestPatternSettings* settings, TestPatternStatus* status, ePanelType panel, unsigned char a,
                         unsigned char b, eTestPatternSelParent parent)
    : LiveEntity({panel, a, parent}, LiveRules().PostCheck(eChunkGeneral).MissingRecord(SYS_NULL_ARGUMENT)),
      m_pSettings(settings), m_pStatus(status), m_ucB(b),
      m_eEvent(OwnerEvents{kEventTestPattern, kEventAuxOutCardTestPattern, kEventMVOutputTestPattern,
                           kEventUOChannelTestPattern}
                   .Of(parent)),
      m_pColor(std::make_unique<Color>(
          ColorParentOf(parent), settings != nullptr ? settings->GetColorSettings() : nullptr,
          status != nullptr ? status->GetColorStatus() : nullptr, COLOR_CALLER_TEST_PATTERN, 0, 0, 0, true)) {}

TestPattern::~TestPattern() = default;

eColorParent TestPattern::ColorParentOf(eTestPatternSelParent parent) {
    const int kind = parent;
    if (kind == 0)
        return eColorParent{1};
    if (kind == 2)
        return eColorParent{3};
    // Kinds 11 to 16 become 4 to 9; 13, for example, gives 6.
    if (kind >= 11 && kind <= 16)
        return eColorParent{kind - 7};
    if (kind >= TP_SEL_PARENT_AUX_OUT_CARD && kind <= TP_SEL_PARENT_UO_CHANNEL)
        return eColorParent{kind - 8};
    return eColorParent{2};
}

// Grey with a black or white colour is how the frame shows the black and white patterns.
eTestPattern TestPattern::ReportedPattern() const {
    // Reads the record without a null check, so EndChunk tests for it first.
    const eTestPattern pattern = m_pSettings->GetTestPattern();
    if (pattern != TP_GRAY || m_pColor == nullptr)
        return pattern;
    const unsigned short y = m_pColor->GetY();
    const unsigned short cb = m_pColor->GetCb();
    const unsigned short cr = m_pColor->GetCr();
    // The match is exact: 4096 with both chroma values at 32768 stays grey.
    if (y == 4096 && cb == 32770 && cr == 32770)
        return TP_BLACK;
    if (y == 60158 && cb == 32768 && cr == 32768)
        return TP_WHITE;
    return pattern;
}

// The colour's mark counts as the pattern's, though a test pattern's colour never raises it.
int TestPattern::EndChunk() {
    const bool colorChanged = m_pColor != nullptr && m_pColor->IsChanged();
    const bool changed = TakeChanged();
    if (!changed && !colorChanged)
        return SYS_OK;
    // Cleared before the settings check, so without a record a colour change is dropped rather
    // than seen again in the next batch.
    if (m_pColor != nullptr)
        m_pColor->ClearChanged();
    if (m_pSettings == nullptr)
        return SYS_OK;
    Notify(m_eEvent, ReportedPattern(), m_ucB);
    return SYS_OK;
}
