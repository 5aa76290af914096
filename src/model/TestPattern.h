/*
 * Keeps the choice of test pattern and its colour as a settings record and a status record, with a
 * handler for messages and commands. The pattern itself exists in the settings alone; status
 * carries just the colour's part. Each interface leads on to the matching colour interface, and
 * the handler uses these to pass the colour's share to its own colour handler.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/Color.h"
#include "model/Entity.h"

class Command;

// The test pattern an output shows, with the colour that the plain patterns use.
class TestPatternXMLIF : public XMLIF {
public:
    // Typed as ColorXMLIF because ToColor passes this pointer on to the colour handler's
    // ProcessCmd.
    virtual ColorXMLIF* GetColorXMLIF() = 0;
};

class TestPatternSetIF {
public:
    virtual ~TestPatternSetIF() = default;
    // StartChunk and EndChunk do nothing and answer 0 by default, so an implementer without a use
    // for them need not override them.
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    virtual int SetTestPattern(eTestPattern value) = 0;
    virtual ColorSetIF* GetColorSetIF() = 0;
};

class TestPatternGetIF {
public:
    virtual ~TestPatternGetIF() = default;
    virtual eTestPattern GetTestPattern() const = 0;
    virtual ColorGetIF* GetColorGetIF() = 0;
};

// Has no setter for the pattern, so there is no path here by which the frame could report which
// pattern is shown.
class TestPatternSetStatusIF {
public:
    virtual ~TestPatternSetStatusIF() = default;
    virtual ColorSetStatusIF* GetColorSetStatusIF() = 0;
};

class TestPatternGetStatusIF {
public:
    virtual ~TestPatternGetStatusIF() = default;
    virtual ColorGetStatusIF* GetColorGetStatusIF() = 0;
};

class TestPatternCmdIF {
public:
    virtual ~TestPatternCmdIF() = default;
    virtual ColorCmdIF* GetColorCmdIF() = 0;
};

class TestPatternSettings : public EntityRecord<TestPatternSettings, TestPatternXMLIF, TestPatternSetIF,
                                                TestPatternGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "TestPatternSettings";
    // Shared by the Clamp in the field table and the t option of the TP command, so that both
    // state the same range, TP_NONE to 16.
    static constexpr int kPatternMax = 16;

    TestPatternSettings();

    // Hands the value straight to Store. The range is stated where values come in, in the field
    // table and the TP command, so a direct caller has to pass a valid pattern itself.
    int SetTestPattern(eTestPattern value) override { return Store(m_TestPattern, value); }
    eTestPattern GetTestPattern() const override { return m_TestPattern.value; }

    ColorXMLIF* GetColorXMLIF() override { return &m_color; }
    ColorSetIF* GetColorSetIF() override { return &m_color; }
    ColorGetIF* GetColorGetIF() override { return &m_color; }
    ColorSettings* GetColorSettings() { return &m_color; }
    // Serves a const TestPatternSettings, for which the interface getters above cannot be called,
    // as they are not const.
    const ColorSettings& GetColorSettings() const { return m_color; }

    void TraceToXML() { DebugPrint(100, "TestPatternSettings::ToXML\n"); }

    template <class V> static void ForEachField(V&& v) {
        // The enum travels as an INT32, so a message can carry a number that is no pattern; that
        // is why this field has a Clamp.
        v(Field<codec::INT32>(DL_TestPattern, &TestPatternSettings::m_TestPattern, &TestPatternSetIF::SetTestPattern,
                              &TestPatternGetIF::GetTestPattern)
              .Traced("SetTestPattern")
              .Clamp(TP_NONE, kPatternMax, TP_NONE));
    }
    template <class V> static void ForEachChild(V&& v) {
        v(Child(&TestPatternSettings::m_color, &TestPatternSetIF::GetColorSetIF, &TestPatternGetIF::GetColorGetIF,
                "COL"));
    }

private:
    Flagged<eTestPattern> m_TestPattern;
    ColorSettings m_color;
};

class TestPatternStatus : public EntityRecord<TestPatternStatus, TestPatternXMLIF, TestPatternSetStatusIF,
                                              TestPatternGetStatusIF, RecordKind::Status> {
public:
    TestPatternStatus() : EntityRecord(0, DL_TestPattern) {}
    // Default construction leaves the instance at 0, so a record that needs another number has to
    // be given it here afterwards. The label stays the same.
    void Init(unsigned char instance) { Renumber(instance, DL_TestPattern); }

    ColorXMLIF* GetColorXMLIF() override { return &m_color; }
    ColorSetStatusIF* GetColorSetStatusIF() override { return &m_color; }
    ColorGetStatusIF* GetColorGetStatusIF() override { return &m_color; }
    ColorStatus* GetColorStatus() { return &m_color; }

    void TraceToXML() { DebugPrint(100, "TestPatternStatus::ToXML\n"); }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&TestPatternStatus::m_color, &TestPatternSetStatusIF::GetColorSetStatusIF,
                &TestPatternGetStatusIF::GetColorGetStatusIF, "COL"));
    }

private:
    ColorStatus m_color;
};

class TestPatternHandler
    : public EntityHandler<TestPatternHandler, TestPatternSettings, TestPatternStatus, TestPatternXMLIF,
                           TestPatternSetIF, TestPatternSetStatusIF, TestPatternCmdIF> {
public:
    static constexpr bool kBrackets = true;

    TestPatternHandler() : EntityHandler(0, DL_TestPattern) {}

    void TraceSettings() { DebugPrint(100, "TestPatternHandler::ProcessXMLSettings\n"); }
    void TraceCommand() { DebugPrint(100, "TestPatternHandler::ProcessXMLCommand\n"); }
    void TraceQuery() { DebugPrint(100, "TestPatternHandler::ProcessXMLQuery\n"); }

    // This table covers the handler's message side; commands reach the colour through ToColor. A
    // further child would need an entry here and a path of its own in ProcessCmd.
    template <class V> static void ForEachChildHandler(V&& v) {
        v(ChildHandler(&TestPatternHandler::m_color, &TestPatternSetIF::GetColorSetIF,
                       &TestPatternSetStatusIF::GetColorSetStatusIF, &TestPatternXMLIF::GetColorXMLIF,
                       &TestPatternCmdIF::GetColorCmdIF, "COL"));
    }

    // All eight pointers are required, even for a command that uses few of them: if one is null,
    // the answer is SYS_NULL_ARGUMENT and ProcessCmd sends no reply.
    int ProcessCmd(Command* command, TestPatternCmdIF* cmd, TestPatternSetIF* set, TestPatternGetIF* get,
                   TestPatternXMLIF* settings, TestPatternSetStatusIF* setStatus, TestPatternGetStatusIF* getStatus,
                   TestPatternXMLIF* status);
    int HandleTP(Command* command, TestPatternCmdIF* cmd, TestPatternSetIF* set, TestPatternGetIF* get,
                 TestPatternXMLIF* settings, TestPatternSetStatusIF* setStatus, TestPatternGetStatusIF* getStatus,
                 TestPatternXMLIF* status);

private:
    // Takes the whole set of pattern interfaces because it fetches the colour's counterpart from
    // each of them.
    int ToColor(Command* command, TestPatternCmdIF* cmd, TestPatternSetIF* set, TestPatternGetIF* get,
                TestPatternXMLIF* settings, TestPatternSetStatusIF* setStatus, TestPatternGetStatusIF* getStatus,
                TestPatternXMLIF* status);

    ColorHandler m_color;
};
