#pragma once

#include "foundation/Debug.h"
#include "foundation/FrameSubject.h"
#include "foundation/PanelTypes.h"
#include "live/Color.h"
#include "model/TestPattern.h"

#include <memory>

// The test pattern of an output. It reports one event per batch that set the pattern; its colour never reports.
class TestPattern : public TestPatternSetIF,
                    public TestPatternCmdIF,
                    public TestPatternSetStatusIF,
                    public Debug,
                    public FrameSubjectInterface {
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

    int SetTestPattern(eTestPattern value) override;

    ColorSetIF* GetColorSetIF() override { return m_pColor.get(); }
    ColorCmdIF* GetColorCmdIF() override { return m_pColor.get(); }
    ColorSetStatusIF* GetColorSetStatusIF() override { return m_pColor.get(); }
    Color* GetColor() { return m_pColor.get(); }

    // The colour's owner kind follows from the output's kind.
    static eColorParent ColorParentOf(eTestPatternSelParent parent);

private:
    void SignalChange();
    eTestPattern ReportedPattern() const;

    TestPatternSettings* m_pSettings;
    TestPatternStatus* m_pStatus;
    ePanelType m_ePanel;
    unsigned char m_ucA;
    unsigned char m_ucB;
    eTestPatternSelParent m_eParent;
    bool m_bChanged = false;
    std::unique_ptr<Color> m_pColor;
};
