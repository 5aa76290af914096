#pragma once

#include "foundation/Debug.h"
#include "foundation/PanelTypes.h"
#include "live/Color.h"
#include "live/LiveEntity.h"
#include "live/RasterBox.h"
#include "model/TestPattern.h"

#include <memory>

// The test pattern of an output. It reports one event per batch that set the pattern (panel, a, the owner's kind, the
// pattern, then b); its colour never reports. Without a settings record the pattern answers SYS_NULL_ARGUMENT.
class TestPattern : public TestPatternSetIF,
                    public TestPatternCmdIF,
                    public TestPatternSetStatusIF,
                    public Debug,
                    public LiveEntity {
public:
    static constexpr eFrameListenerEvent kEventTestPattern = 133;
    static constexpr eFrameListenerEvent kEventAuxOutCardTestPattern = 135;
    static constexpr eFrameListenerEvent kEventMVOutputTestPattern = 137;
    static constexpr eFrameListenerEvent kEventUOChannelTestPattern = 139;

    TestPattern(TestPatternSettings* settings, TestPatternStatus* status, ePanelType panel, unsigned char a,
                unsigned char b, eTestPatternSelParent parent);
    ~TestPattern() override;
    TestPattern(const TestPattern&) = delete;
    TestPattern& operator=(const TestPattern&) = delete;

    int StartChunk() override { return 0; }
    int EndChunk() override;

    int SetTestPattern(eTestPattern value) override {
        return StoreAndMark(m_pSettings, &TestPatternSetIF::SetTestPattern, value);
    }

    ColorSetIF* GetColorSetIF() override { return m_pColor.get(); }
    ColorCmdIF* GetColorCmdIF() override { return m_pColor.get(); }
    ColorSetStatusIF* GetColorSetStatusIF() override { return m_pColor.get(); }
    Color* GetColor() { return m_pColor.get(); }

    // The colour's owner kind follows from the output's kind.
    static eColorParent ColorParentOf(eTestPatternSelParent parent);

private:
    eTestPattern ReportedPattern() const;

    TestPatternSettings* m_pSettings;
    [[maybe_unused]] TestPatternStatus* m_pStatus;
    unsigned char m_ucB;
    eFrameListenerEvent m_eEvent;
    std::unique_ptr<Color> m_pColor;
};
