// Exercises the shared entity mechanism through a small family declared here: a bracketing parent with its own
// settings and status fields, a command, a single child rectangle and two numbered children; and, for the result
// policies, a parent whose fields are counted by the policy, never and always, over one child.
#include "model/Rect.h"
#include "support/CallLog.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class DotXMLIF : public XMLIF {};
class DotSetIF {
public:
    virtual ~DotSetIF() = default;
    virtual int SetLevel(int value) = 0;
};
class DotGetIF {
public:
    virtual ~DotGetIF() = default;
    virtual int GetLevel() const = 0;
};
// The status interfaces of the dot have no members because DotStatus has no fields, but the record
// and handler templates still need the types.
class DotSetStatusIF {
public:
    virtual ~DotSetStatusIF() = default;
};
class DotGetStatusIF {
public:
    virtual ~DotGetStatusIF() = default;
};
class DotCmdIF {
public:
    virtual ~DotCmdIF() = default;
    virtual int Reset() = 0;
};

class DotSettings : public EntityRecord<DotSettings, DotXMLIF, DotSetIF, DotGetIF, RecordKind::Settings> {
public:
    // The level starts as the instance number, so the two dots of a box write different values:
    // dot 0 gives Gain 0 and dot 1 gives Gain 1. Going through the setter also marks the level as
    // set, which is why a new record writes it. A virtual call in a constructor reaches this
    // class's own version.
    explicit DotSettings(unsigned char instance = 0) : EntityRecord(instance, DL_Key) { SetLevel(instance); }
    int SetLevel(int value) override { return Store(m_Level, value); }
    int GetLevel() const override { return m_Level.value; }
    template <class V>
    static void ForEachField(V&& v) {
        // Ties one XML element to the member, the setter and the getter that carry its value. The
        // box uses the same element name for its own gain; the nested Key section keeps the two
        // apart.
        v(Field<codec::INT32>(DL_Gain, &DotSettings::m_Level, &DotSetIF::SetLevel, &DotGetIF::GetLevel));
    }

private:
    Flagged<int> m_Level;
};
class DotStatus : public EntityRecord<DotStatus, DotXMLIF, DotSetStatusIF, DotGetStatusIF, RecordKind::Status> {
public:
    explicit DotStatus(unsigned char instance = 0) : EntityRecord(instance, DL_Key) {}
};
class DotHandler
    : public EntityHandler<DotHandler, DotSettings, DotStatus, DotXMLIF, DotSetIF, DotSetStatusIF, DotCmdIF> {
public:
    explicit DotHandler(unsigned char instance = 0) : EntityHandler(instance, DL_Key) {}
    // The mere presence of the element triggers the command. cmd is used unchecked, so a null
    // pointer has to be refused before this point, as ProcessXMLCommand does for the box.
    int ApplyCommands(FrameDataStorage& store, DotCmdIF* cmd) { return store.Exist(DL_Reset) ? cmd->Reset() : 0; }
};

class BoxXMLIF : public XMLIF {
public:
    virtual DotXMLIF* GetDotXMLIF(int index) = 0;
    virtual RectXMLIF* GetRectXMLIF() = 0;
};
class BoxSetIF {
public:
    virtual ~BoxSetIF() = default;
    // The bracket calls do nothing by default, so a target such as BoxSettings need not implement
    // them.
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    virtual int SetGain(unsigned short value) = 0;
    virtual int SetName(const char* value) = 0;
    virtual DotSetIF* GetDotSetIF(int index) = 0;
    virtual RectSetIF* GetRectSetIF() = 0;
};
class BoxGetIF {
public:
    virtual ~BoxGetIF() = default;
    virtual unsigned short GetGain() const = 0;
    virtual const char* GetName() const = 0;
    virtual DotGetIF* GetDotGetIF(int index) = 0;
    virtual RectGetIF* GetRectGetIF() = 0;
};
class BoxSetStatusIF {
public:
    virtual ~BoxSetStatusIF() = default;
    virtual int SetState(int value) = 0;
    virtual DotSetStatusIF* GetDotSetStatusIF(int index) = 0;
    virtual RectSetStatusIF* GetRectSetStatusIF() = 0;
};
class BoxGetStatusIF {
public:
    virtual ~BoxGetStatusIF() = default;
    virtual int GetState() const = 0;
};
class BoxCmdIF {
public:
    virtual ~BoxCmdIF() = default;
    virtual int Cut() = 0;
    virtual DotCmdIF* GetDotCmdIF(int index) = 0;
    virtual RectCmdIF* GetRectCmdIF() = 0;
};

class BoxSettings : public EntityRecord<BoxSettings, BoxXMLIF, BoxSetIF, BoxGetIF, RecordKind::Settings> {
public:
    // Makes CallIF and DiffAndCallIF wrap their setter calls in StartChunk and EndChunk.
    static constexpr bool kBrackets = true;
    BoxSettings() : EntityRecord(1, DL_FME), m_rect(0, DL_IWIN) {
        // Set through the setters so that both count as set and a new box writes them.
        SetGain(50);
        SetName("box");
    }
    int SetGain(unsigned short value) override { return Store(m_Gain, value); }
    // Keeps its own copy of the text, so the caller's buffer may go away afterwards. The pointer
    // must not be null, because a std::string is built from it.
    int SetName(const char* value) override { return Store(m_Name, std::string(value)); }
    unsigned short GetGain() const override { return m_Gain.value; }
    // The pointer leads into the stored string and is valid only until the name changes or the
    // record is destroyed.
    const char* GetName() const override { return m_Name.value.c_str(); }
    // The index is not checked here or in the accessors below; only 0 and 1 are valid.
    DotSetIF* GetDotSetIF(int i) override { return &m_dots[i]; }
    DotGetIF* GetDotGetIF(int i) override { return &m_dots[i]; }
    DotXMLIF* GetDotXMLIF(int i) override { return &m_dots[i]; }
    RectSetIF* GetRectSetIF() override { return &m_rect; }
    RectGetIF* GetRectGetIF() override { return &m_rect; }
    RectXMLIF* GetRectXMLIF() override { return &m_rect; }
    DotSettings& Dot(int i) { return m_dots[i]; }
    RectSettings& Rect() { return m_rect; }

    template <class V>
    static void ForEachField(V&& v) {
        // A value from XML outside 0 to 100 becomes 50, not the nearest limit, so 300 is applied
        // as 50. SetGain itself hands its value on without this range.
        v(Field<codec::UINT16>(DL_Gain, &BoxSettings::m_Gain, &BoxSetIF::SetGain, &BoxGetIF::GetGain)
              .Clamp(0, 100, 50));
        v(Field<codec::String>(DL_Name_247, &BoxSettings::m_Name, &BoxSetIF::SetName, &BoxGetIF::GetName));
    }
    template <class V>
    static void ForEachChild(V&& v) {
        // The order of these entries is the order in which children are written and visited: both
        // dots, then the rectangle.
        v(Children(&BoxSettings::m_dots, &BoxSetIF::GetDotSetIF, &BoxGetIF::GetDotGetIF, "DOT"));
        v(Child(&BoxSettings::m_rect, &BoxSetIF::GetRectSetIF, &BoxGetIF::GetRectGetIF, "RECT"));
    }

private:
    Flagged<unsigned short> m_Gain;
    Flagged<std::string> m_Name;
    // The instance must equal the array position, since it becomes the Num of the Key section and
    // the starting level.
    DotSettings m_dots[2] = {DotSettings(0), DotSettings(1)};
    RectSettings m_rect;
};

// Lists no children, so even a recursive status query writes State alone. The child accessors are
// still needed, because the child handlers use them to find their targets.
class BoxStatus : public EntityRecord<BoxStatus, BoxXMLIF, BoxSetStatusIF, BoxGetStatusIF, RecordKind::Status> {
public:
    BoxStatus() : EntityRecord(1, DL_FME) { SetState(3); }
    int SetState(int value) override { return Store(m_State, value); }
    int GetState() const override { return m_State.value; }
    DotSetStatusIF* GetDotSetStatusIF(int i) override { return &m_dots[i]; }
    DotXMLIF* GetDotXMLIF(int i) override { return &m_dots[i]; }
    RectSetStatusIF* GetRectSetStatusIF() override { return &m_rect; }
    RectXMLIF* GetRectXMLIF() override { return &m_rect; }
    template <class V>
    static void ForEachField(V&& v) {
        v(Field<codec::INT32>(DL_State, &BoxStatus::m_State, &BoxSetStatusIF::SetState, &BoxGetStatusIF::GetState));
    }

private:
    Flagged<int> m_State;
    DotStatus m_dots[2] = {DotStatus(0), DotStatus(1)};
    RectStatus m_rect{0, DL_IWIN};
};

class BoxHandler
    : public EntityHandler<BoxHandler, BoxSettings, BoxStatus, BoxXMLIF, BoxSetIF, BoxSetStatusIF, BoxCmdIF> {
public:
    // The handler needs its own mark besides the one on the record: it makes applied XML settings
    // reach the target between StartChunk and EndChunk.
    static constexpr bool kBrackets = true;
    BoxHandler() : EntityHandler(1, DL_FME) {}
    // The box's own command runs before those of its children, as the expected "cut", "dot1 reset"
    // shows.
    int ApplyCommands(FrameDataStorage& store, BoxCmdIF* cmd) { return store.Exist(DL_Cut) ? cmd->Cut() : 0; }
    template <class V>
    static void ForEachChildHandler(V&& v) {
        // Each entry names the four accessors that lead from a parent interface to the child's:
        // settings, status, XML and commands. They must all belong to the same child, or a section
        // would be applied to the wrong target.
        v(ChildHandlers(&BoxHandler::m_dots, &BoxSetIF::GetDotSetIF, &BoxSetStatusIF::GetDotSetStatusIF,
                        &BoxXMLIF::GetDotXMLIF, &BoxCmdIF::GetDotCmdIF));
        v(ChildHandler(&BoxHandler::m_rect, &BoxSetIF::GetRectSetIF, &BoxSetStatusIF::GetRectSetStatusIF,
                       &BoxXMLIF::GetRectXMLIF, &BoxCmdIF::GetRectCmdIF));
    }

private:
    // The instance numbers must match those of the records, since a handler picks its section by
    // number.
    DotHandler m_dots[2] = {DotHandler(0), DotHandler(1)};
    RectHandler m_rect{0, DL_IWIN};
};

// A live object stand-in that logs every call it receives, in order.
class EntityRecorder : public BoxSetIF, public BoxCmdIF, public DotSetIF, public DotCmdIF, public RectSetIF,
                 public RectCmdIF {
public:
    int StartChunk() override { return Log("start"); }
    int EndChunk() override { return Log("end"); }
    int SetGain(unsigned short v) override { return Log("gain " + std::to_string(v)); }
    int SetName(const char* v) override { return Log(std::string("name ") + v); }
    // One object plays both dots, so the index is remembered for the next log line: fetching dot 1
    // and then setting 7 logs "dot1 level 7". This works only while a child's setters are called
    // before the next dot is fetched.
    DotSetIF* GetDotSetIF(int i) override {
        dot = i;
        return this;
    }
    RectSetIF* GetRectSetIF() override { return this; }
    int Cut() override { return Log("cut"); }
    DotCmdIF* GetDotCmdIF(int i) override {
        dot = i;
        return this;
    }
    RectCmdIF* GetRectCmdIF() override { return this; }
    int SetLevel(int v) override { return Log("dot" + std::to_string(dot) + " level " + std::to_string(v)); }
    int Reset() override { return Log("dot" + std::to_string(dot) + " reset"); }
    int SetHPos(int v) override { return Log("hpos " + std::to_string(v)); }
    int SetVPos(int v) override { return Log("vpos " + std::to_string(v)); }
    int SetHSize(unsigned v) override { return Log("hsize " + std::to_string(v)); }
    int SetVSize(unsigned v) override { return Log("vsize " + std::to_string(v)); }

    std::vector<std::string> calls;
    int failOn = -1; // index of the call that fails with -9994
    // Stays at -1 until a dot is fetched, so a setter called too early would show up as "dot-1".
    int dot = -1;

private:
    int Log(std::string call) {
        calls.push_back(std::move(call));
        // The call is already stored, so its index is the size minus one, counted from 0 with
        // "start" included. The default of -1 can never match.
        return static_cast<int>(calls.size()) - 1 == failOn ? SYS_RANGE : SYS_OK;
    }
};

TEST(EntityRecord, writesOwnFieldsThenChildrenWhenRecursive) {
    BoxSettings box;
    // Removes the rectangle's defaults, so the size set next is the only element expected in its
    // section.
    box.Rect().UnSetAll();
    box.Rect().SetHSize(9);
    auto store = EmptyStore();
    ASSERT_EQ(box.ToXML(*store, XML_QUERY_SETTINGS, true), SYS_OK);
    EXPECT_EQ(Text(*store), "<FME Num=\"1\">\n<Gain>50</Gain>\n<Name>box</Name>\n<Key Num=\"0\">\n<Gain>0</Gain>\n"
                            "</Key>\n<Key Num=\"1\">\n<Gain>1</Gain>\n</Key>\n<IWIN Num=\"0\">\n<HSize>9</HSize>\n"
                            "</IWIN>\n</FME>\n");
    auto flat = EmptyStore();
    // Without recursion the children are left out, even though the query asks for everything.
    box.ToXML(*flat, XML_QUERY_ALL, false);
    EXPECT_EQ(Text(*flat), "<FME Num=\"1\">\n<Gain>50</Gain>\n<Name>box</Name>\n</FME>\n");
}

TEST(EntityRecord, flagsReachTheChildren) {
    BoxSettings box;
    box.UnSetAll();
    EXPECT_FALSE(box.AnythingSet());
    // Only a child is set here, so AnythingSet has to look beyond the box's own fields.
    box.Dot(1).SetLevel(4);
    EXPECT_TRUE(box.AnythingSet());
    box.UnSetAll();
    box.SetAll();
    auto store = EmptyStore();
    box.ToXML(*store, XML_QUERY_SETTINGS, true);
    // UnSetAll clears flags but keeps values. Finding 4 instead of the starting level 1 shows that
    // the value survived and that SetAll reached the dot.
    EXPECT_NE(Text(*store).find("<Key Num=\"1\">\n<Gain>4</Gain>"), std::string::npos);
}

TEST(EntityRecord, callIFBracketsAndVisitsChildrenInOrder) {
    BoxSettings box;
    // Clears the defaults, so exactly the three values set below may reach the target. Dot 0 stays
    // unset and must not appear.
    box.UnSetAll();
    box.SetName("x");
    box.Dot(1).SetLevel(7);
    box.Rect().SetVPos(-2);
    EntityRecorder target;
    EXPECT_EQ(box.CallIF(&target), SYS_OK);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"start", "name x", "dot1 level 7", "vpos -2", "end"}));
}

TEST(EntityRecord, aLaterFailureReplacesAnEarlierOne) {
    BoxSettings box;
    EntityRecorder target;
    // Call 0 is "start", so call 1 is the gain. The calls after it succeed, yet the result must
    // still be SYS_RANGE: a later success does not wipe out a failure.
    target.failOn = 1; // "gain"
    EXPECT_EQ(box.CallIF(&target), SYS_RANGE);
    EXPECT_EQ(target.calls.back(), "end") << "a failure does not stop the visit";
}

TEST(EntityRecord, diffAndCallIFStillBracketsWhenNothingDiffers) {
    // Two new boxes hold equal defaults, so no setter call remains, but the brackets are sent
    // regardless.
    BoxSettings box;
    BoxSettings current;
    EntityRecorder target;
    EXPECT_EQ(box.DiffAndCallIF(&target, &current), SYS_OK);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(box.DiffAndCallIF(&target, nullptr), SYS_NULL_ARGUMENT);
}

TEST(EntityHandler, appliesABracketedSectionWithClampAndChildren) {
    BoxHandler handler;
    EntityRecorder target;
    auto store = ParseStore("<Frame Num=\"0\"><FME Num=\"1\"><Name>n</Name><Gain>300</Gain><Key Num=\"1\">"
                            "<Gain>5</Gain></Key><IWIN Num=\"0\"><HPos>3</HPos></IWIN></FME></Frame>");
    // The handler looks for its section below the cursor, so the enclosing Frame has to be
    // selected first.
    store->SelectSection(DL_Frame, 0);
    MessageCapture capture;
    // The rectangle section holds only HPos, and its missing elements make the result
    // SYS_NOT_FOUND although no setter failed. A null status interface is accepted as long as
    // settings are given.
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &target, nullptr), SYS_NOT_FOUND) << "the rectangle's rule";
    // Name precedes Gain in the document, but the calls follow the field table. Dot 0 has no
    // section and gets no call.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"start", "gain 50", "name n", "dot1 level 5", "hpos 3", "end"}));
    EXPECT_TRUE(capture.Contains("Value 300 out of range"));

    EntityRecorder untouched;
    // The handler serves number 1, so a section numbered 0 is not its own, and passing it over is
    // no error.
    auto other = ParseStore("<Frame Num=\"0\"><FME Num=\"0\"><Gain>1</Gain></FME></Frame>");
    other->SelectSection(DL_Frame, 0);
    EXPECT_EQ(handler.ProcessXMLSettings(*other, &untouched, nullptr), SYS_OK);
    EXPECT_TRUE(untouched.calls.empty()) << "no section, not even StartChunk";
}

TEST(EntityHandler, appliesStatusFieldsAndLeavesTheCursorWhereItWas) {
    BoxHandler handler;
    BoxStatus status;
    auto store = ParseStore("<FME Num=\"1\"><State>9</State><Key Num=\"0\"><Gain>2</Gain></Key></FME>");
    // Without a settings target, the Gain inside the Key section has nowhere to go and is ignored
    // without an error.
    EXPECT_EQ(handler.ProcessXMLSettings(*store, nullptr, &status), SYS_OK);
    EXPECT_EQ(status.GetState(), 9);
    // This succeeds only from the document level; with the cursor left inside the FME section, no
    // FME would be found below it.
    EXPECT_EQ(store->SelectSection(DL_FME, 1), SYS_OK) << "cursor back on the document";
}

TEST(EntityHandler, commandsTriggerOnTheirElements) {
    BoxHandler handler;
    EntityRecorder target;
    // There is no section for dot 0, and that does not spoil the overall result.
    auto store = ParseStore("<FME Num=\"1\"><Cut /><Key Num=\"1\"><Reset /></Key></FME>");
    EXPECT_EQ(handler.ProcessXMLCommand(*store, &target), SYS_OK);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"cut", "dot1 reset"}));
    EXPECT_EQ(handler.ProcessXMLCommand(*store, nullptr), SYS_NULL_ARGUMENT);
}

TEST(EntityHandler, queryRecursionFollowsTheMessageHeader) {
    // Query 1 asks for status, 2 for settings and 3 for both, with status written first. With
    // Recursive 0 a child is written only if the message holds a section for it with its own
    // Query, as in the second case. A message without a matching section yields no output and
    // still SYS_OK.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"<FME Num=\"1\"><Query>2</Query><Recursive>0</Recursive></FME>",
         "<FME Num=\"1\">\n<Gain>50</Gain>\n<Name>box</Name>\n</FME>\n"},
        {"<FME Num=\"1\"><Query>2</Query><Recursive>0</Recursive><Key Num=\"1\"><Query>2</Query>"
         "<Recursive>0</Recursive></Key></FME>",
         "<FME Num=\"1\">\n<Gain>50</Gain>\n<Name>box</Name>\n<Key Num=\"1\">\n<Gain>1</Gain>\n</Key>\n</FME>\n"},
        {"<FME Num=\"1\"><Query>1</Query><Recursive>1</Recursive></FME>",
         "<FME Num=\"1\">\n<State>3</State>\n</FME>\n"},
        {"<FME Num=\"1\"><Query>3</Query><Recursive>1</Recursive></FME>",
         "<FME Num=\"1\">\n<State>3</State>\n<Gain>50</Gain>\n<Name>box</Name>\n<Key Num=\"0\">\n<Gain>0</Gain>\n"
         "</Key>\n<Key Num=\"1\">\n<Gain>1</Gain>\n</Key>\n<IWIN Num=\"0\">\n<HPos>0</HPos>\n<Vpos>0</Vpos>\n"
         "<HSize>0</HSize>\n<VSize>0</VSize>\n</IWIN>\n</FME>\n"},
        {"<ME Num=\"1\"><Query>3</Query></ME>", ""},
    };
    // Shared by all cases, so a query must leave the handler and both records unchanged.
    BoxHandler handler;
    BoxSettings settings;
    BoxStatus status;
    for (const auto& c : cases) {
        auto in = ParseStore(c.in);
        auto out = EmptyStore();
        EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &settings, &status, XML_QUERY_AS_ASKED), SYS_OK) << c.in;
        EXPECT_EQ(Text(*out), c.out) << c.in;
    }
}

TEST(EntityHandler, queryGivenByTheParentIgnoresTheMessage) {
    BoxHandler handler;
    BoxSettings settings;
    BoxStatus status;
    // The incoming message is empty on purpose: with an explicit query the handler must not look
    // for one there.
    auto in = EmptyStore();
    auto out = EmptyStore();
    // A null settings record is accepted because only status is asked for. With both records null,
    // the call is refused.
    handler.ProcessXMLQuery(*in, *out, nullptr, &status, XML_QUERY_STATUS);
    EXPECT_EQ(Text(*out), "<FME Num=\"1\">\n<State>3</State>\n</FME>\n");
    EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, nullptr, nullptr, XML_QUERY_ALL), SYS_NULL_ARGUMENT);
}

// A parent whose three fields count as the policy says, never, and wherever setters count; one child.
class PinXMLIF : public XMLIF {
public:
    virtual DotXMLIF* GetDotXMLIF() = 0;
};
class PinSetIF {
public:
    virtual ~PinSetIF() = default;
    virtual int SetPlain(int value) = 0;
    virtual int SetUncounted(int value) = 0;
    virtual int SetCounted(int value) = 0;
    virtual DotSetIF* GetDotSetIF() = 0;
};
class PinGetIF {
public:
    virtual ~PinGetIF() = default;
    virtual int GetPlain() const = 0;
    virtual int GetUncounted() const = 0;
    virtual int GetCounted() const = 0;
};
class PinSetStatusIF {
public:
    virtual ~PinSetStatusIF() = default;
    virtual DotSetStatusIF* GetDotSetStatusIF() = 0;
};
class PinCmdIF {
public:
    virtual ~PinCmdIF() = default;
    virtual DotCmdIF* GetDotCmdIF() = 0;
};

// The handler reads only the tables: which setter an element reaches and whether its answer counts.
struct PinSettings {
    template <class V>
    static void ForEachField(V&& v) {
        // The three entries differ only in their marks: the first leaves it to the policy whether
        // its answer counts, while the other two override it. Their order matters too, since the
        // last counted failure decides.
        v(Field<codec::INT32>(DL_Gain, &PinSettings::plain, &PinSetIF::SetPlain, &PinGetIF::GetPlain));
        v(Field<codec::INT32>(DL_Clip, &PinSettings::uncounted, &PinSetIF::SetUncounted, &PinGetIF::GetUncounted)
              .Uncounted());
        v(Field<codec::INT32>(DL_Opacity, &PinSettings::counted, &PinSetIF::SetCounted, &PinGetIF::GetCounted)
              .Counted());
    }
    Flagged<int> plain;
    Flagged<int> uncounted;
    Flagged<int> counted;
};
// An empty table is enough, because these tests never pass a status target.
struct PinStatus {
    template <class V>
    static void ForEachField(V&&) {}
};

// The policy is a template parameter because the handler takes it as a compile-time constant, so
// each policy gets a class of its own.
template <SettingsResult Policy>
class PinHandler : public EntityHandler<PinHandler<Policy>, PinSettings, PinStatus, PinXMLIF, PinSetIF,
                                        PinSetStatusIF, PinCmdIF> {
public:
    static constexpr SettingsResult kSettingsResult = Policy;
    // The base depends on the template parameter, so its name is not found unqualified and has to
    // be reached through PinHandler.
    PinHandler() : PinHandler::EntityHandler(1, DL_FME) {}
    template <class V>
    static void ForEachChildHandler(V&& v) {
        v(ChildHandler(&PinHandler::m_dot, &PinSetIF::GetDotSetIF, &PinSetStatusIF::GetDotSetStatusIF,
                       &PinXMLIF::GetDotXMLIF, &PinCmdIF::GetDotCmdIF));
    }

private:
    DotHandler m_dot{0};
};

// Stands in for both the parent and its child, so all four setters write to one log and their
// relative order can be checked. The first argument of Add is also the name by which a test picks
// the setter that fails.
class PinRecorder : public PinSetIF, public DotSetIF {
public:
    int SetPlain(int v) override { return log.Add("plain", std::to_string(v)); }
    int SetUncounted(int v) override { return log.Add("uncounted", std::to_string(v)); }
    int SetCounted(int v) override { return log.Add("counted", std::to_string(v)); }
    DotSetIF* GetDotSetIF() override { return this; }
    int SetLevel(int v) override { return log.Add("child", std::to_string(v)); }

    CallLog log;
};

// Turns each policy into a plain function of one common type, so that a table can hold them side
// by side. Every call uses a new handler.
template <SettingsResult Policy>
int ApplyPin(FrameDataStorage& store, PinRecorder& target) {
    PinHandler<Policy> handler;
    return handler.ProcessXMLSettings(store, &target, nullptr);
}

TEST(EntityHandler, resultCountsTheFieldsThePolicyAndTheFieldMarksName) {
    using R = SettingsResult;
    // Each failing setter answers its own code, so the result tells which one made it.
    const std::map<std::string, int> codes = {
        {"plain", SYS_RANGE}, {"uncounted", SYS_NOT_FOUND}, {"counted", SYS_WRONG_TYPE}, {"child", SYS_FAILURE}};
    // Where several counted setters fail, the last one wins: plain and counted together give
    // SYS_WRONG_TYPE. ChildrenOnly drops the plain field but still hears one marked Counted.
    // CountedFieldsOnly ignores the child. LastMissingRead ignores failing setters of its own
    // fields but passes on the child's failure. None answers SYS_OK whatever fails.
    const struct {
        const char* policy;
        int (*apply)(FrameDataStorage&, PinRecorder&);
        std::vector<std::string> failing;
        int expected;
    } cases[] = {
        {"LastFailure", ApplyPin<R::LastFailure>, {}, SYS_OK},
        {"LastFailure", ApplyPin<R::LastFailure>, {"plain"}, SYS_RANGE},
        {"LastFailure", ApplyPin<R::LastFailure>, {"uncounted"}, SYS_OK},
        {"LastFailure", ApplyPin<R::LastFailure>, {"plain", "uncounted"}, SYS_RANGE},
        {"LastFailure", ApplyPin<R::LastFailure>, {"plain", "counted"}, SYS_WRONG_TYPE},
        {"LastFailure", ApplyPin<R::LastFailure>, {"counted", "child"}, SYS_FAILURE},
        {"ChildrenOnly", ApplyPin<R::ChildrenOnly>, {"plain", "uncounted"}, SYS_OK},
        {"ChildrenOnly", ApplyPin<R::ChildrenOnly>, {"counted"}, SYS_WRONG_TYPE},
        {"ChildrenOnly", ApplyPin<R::ChildrenOnly>, {"child"}, SYS_FAILURE},
        {"ChildrenOnly", ApplyPin<R::ChildrenOnly>, {"counted", "child"}, SYS_FAILURE},
        {"CountedFieldsOnly", ApplyPin<R::CountedFieldsOnly>, {"plain", "uncounted"}, SYS_OK},
        {"CountedFieldsOnly", ApplyPin<R::CountedFieldsOnly>, {"child"}, SYS_OK},
        {"CountedFieldsOnly", ApplyPin<R::CountedFieldsOnly>, {"counted"}, SYS_WRONG_TYPE},
        {"CountedFieldsOnly", ApplyPin<R::CountedFieldsOnly>, {"counted", "child"}, SYS_WRONG_TYPE},
        {"LastMissingRead", ApplyPin<R::LastMissingRead>, {"counted"}, SYS_OK},
        {"LastMissingRead", ApplyPin<R::LastMissingRead>, {"counted", "child"}, SYS_FAILURE},
        {"None", ApplyPin<R::None>, {"plain", "counted", "child"}, SYS_OK},
    };
    for (const auto& c : cases) {
        std::string label = c.policy;
        PinRecorder target;
        for (const auto& failing : c.failing) {
            // A name missing from the map makes at throw, so a misspelt entry fails the test
            // instead of passing unnoticed.
            target.log.Answer(failing, codes.at(failing));
            label += " " + failing;
        }
        auto store = ParseStore("<FME Num=\"1\"><Gain>1</Gain><Clip>2</Clip><Opacity>3</Opacity><Key Num=\"0\">"
                                "<Gain>4</Gain></Key></FME>");
        EXPECT_EQ(c.apply(*store, target), c.expected) << label;
        // The policy changes only the result; all four setters run in the same order even after a
        // failure.
        EXPECT_EQ(target.log.calls, (std::vector<std::string>{"plain 1", "uncounted 2", "counted 3", "child 4"}))
            << label << ": an uncounted field is still applied";
    }
}

// Fields whose elements the section does not hold are passed over without a read, yet answer as a missing read
// would: no setter call, and under LastMissingRead the result of the last missing one.
TEST(EntityHandler, absentFieldsReachNoSetterAndCountAsMissingReads) {
    using R = SettingsResult;
    // An empty Gain element counts as missing, just like an absent one. In the second case the
    // last field is present, but the earlier gaps still give SYS_NOT_FOUND. The fourth case has
    // every field and no Key section, and answers SYS_OK, so an absent child is not a missing
    // read. LastFailure disregards missing elements.
    const struct {
        const char* document;
        int (*apply)(FrameDataStorage&, PinRecorder&);
        std::vector<std::string> calls;
        int expected;
    } cases[] = {
        {"<FME Num=\"1\"><Gain>1</Gain></FME>", ApplyPin<R::LastMissingRead>, {"plain 1"}, SYS_NOT_FOUND},
        {"<FME Num=\"1\"><Opacity>3</Opacity></FME>", ApplyPin<R::LastMissingRead>, {"counted 3"}, SYS_NOT_FOUND},
        {"<FME Num=\"1\"><Gain/><Clip>2</Clip><Opacity>3</Opacity></FME>", ApplyPin<R::LastMissingRead>,
         {"uncounted 2", "counted 3"}, SYS_NOT_FOUND},
        {"<FME Num=\"1\"><Gain>1</Gain><Clip>2</Clip><Opacity>3</Opacity></FME>", ApplyPin<R::LastMissingRead>,
         {"plain 1", "uncounted 2", "counted 3"}, SYS_OK},
        {"<FME Num=\"1\"><Clip>2</Clip><Key Num=\"0\"><Gain>4</Gain></Key></FME>", ApplyPin<R::LastFailure>,
         {"uncounted 2", "child 4"}, SYS_OK},
        {"<FME Num=\"1\"></FME>", ApplyPin<R::LastFailure>, {}, SYS_OK},
    };
    for (const auto& c : cases) {
        PinRecorder target;
        auto store = ParseStore(c.document);
        EXPECT_EQ(c.apply(*store, target), c.expected) << c.document;
        EXPECT_EQ(target.log.calls, c.calls) << c.document;
    }
}

} // namespace
