/*
 * Checks how a control section of an XML document is turned into observer events. A document is
 * parsed and handed to CtrlHandler, whose sub-handlers raise events to tagged logs, and the tally
 * is recomputed at the end. All logs and the fake tally write into one list, so a single
 * comparison covers content, order and absence of events. Later tests cover missing sections,
 * applying a document twice, sub-handlers used on their own, and documents built by the Frame
 * itself.
 */
#include "foundation/XMLDataPugi.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "support/MessageCapture.h"
#include "support/TaggedLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// Stands in for the tally manager and records the force flag as 1 or 0. The tests expect "tally
// 0", so the handler must ask for an unforced update.
struct FakeTally : FrameTallyIF {
    explicit FakeTally(Events& out) : log(out) {}
    int UpdateAllTallyPins(bool force) override {
        log.push_back(std::string("tally ") + (force ? "1" : "0"));
        return SYS_OK;
    }
    // A reference to the fixture's list, not a copy, which puts the recompute in sequence with the
    // observer events.
    Events& log;
};

// The status starts as a failure, so the parser has to report success itself. EXPECT is used
// because ASSERT can't return from a function that has a result; a document is returned even after
// a failed check.
std::unique_ptr<XMLDataPugi> Parse(const std::string& text) {
    tag_eSysErrors status = SYS_FAILURE;
    auto document = std::make_unique<XMLDataPugi>(text.c_str(), &status);
    EXPECT_EQ(status, SYS_OK) << text;
    return document;
}

// The handler looks for section number 0, so each body is wrapped with that number.
std::string Section(const std::string& body) {
    return "<QVMCtrl Num=\"0\">" + body + "</QVMCtrl>";
}

// One handler with a tagged observer on itself and on each sub-handler, all logging into one list with the tally.
class CtrlSection : public testing::Test {
protected:
    // Each sub-handler gets its own tag, so an event raised by the wrong one fails even if its
    // number and values are right.
    void SetUp() override {
        handler.RegisterObserver(&ctrlLog);
        handler.GetHMEHandler().RegisterObserver(&hmeLog);
        handler.GetMEHandler(0)->RegisterObserver(&me0Log);
        handler.GetMEHandler(1)->RegisterObserver(&me1Log);
        handler.GetBusHandler().RegisterObserver(&busLog);
        handler.GetCustomHandler().RegisterObserver(&customLog);
        handler.GetMemoryHandler().RegisterObserver(&memoryLog);
    }

    // The document lives only for this call, so tests that apply one document twice call
    // ProcessXML themselves.
    int Apply(const std::string& text) {
        auto document = Parse(text);
        return handler.ProcessXML(document.get());
    }

    // Declared first because the tally and the logs below are handed this list; the tally in turn
    // precedes the handler that takes its address.
    Events events;
    FakeTally tally{events};
    CtrlHandler handler{&tally};
    TaggedLog ctrlLog{"ctrl", events}, hmeLog{"hme", events}, me0Log{"me0", events}, me1Log{"me1", events},
        busLog{"bus", events}, customLog{"custom", events}, memoryLog{"memory", events};
};

// An expected entry is the observer's tag, the event number and its values. In "me1:318 1 1 2" the
// M/E 1 observer gets event 318, with 1 for a full M/E (0 for the half M/E), the M/E number 1 and
// the lamp value 2.
struct SectionCase {
    const char* name;
    // Only the inside of the section; the test adds the wrapper. Several bodies leave out one
    // element on purpose, to show that an event is raised only when all the values it needs are
    // there.
    std::string body;
    // Empty means that nothing but the tally entry may appear, which is how incomplete or
    // out-of-range input is tested.
    Events expected;
};

// Each body sits in "QVMCtrl" 0; the expected events are followed by the one tally recompute.
const SectionCase kSectionCases[] = {
    {"frame connection", "<FrameConnected>1</FrameConnected><FrameIP>192.168.0.5</FrameIP>", {"ctrl:0 192.168.0.5 1"}},
    {"connection without address", "<FrameConnected>1</FrameConnected>", {}},
    {"aux map mode",
     "<Slot>11</Slot><SlotModuleType>4</SlotModuleType><Output>3</Output><OutputType>2</OutputType>"
     "<MapHMEBusEventType>1</MapHMEBusEventType>",
     {"ctrl:158 11 4 3 2 1"}},
    {"aux map mode lacking output type",
     "<Slot>11</Slot><SlotModuleType>4</SlotModuleType><Output>3</Output><MapHMEBusEventType>1</MapHMEBusEventType>",
     {}},
    {"memory loads",
     "<HME Num=\"0\"><MemLoad>12</MemLoad></HME><ME Num=\"1\"><MemLoad>-1</MemLoad></ME>",
     {"hme:400 0 0 12", "me1:400 1 1 -1"}},
    {"custom M/E modes",
     "<ME Num=\"0\"><CustomME1Mode>2</CustomME1Mode></ME><ME Num=\"1\"><CustomME2Mode>3</CustomME2Mode></ME>"
     "<HME Num=\"0\"><CustomME1Mode>1</CustomME1Mode></HME>",
     {"me0:317 1 0 2", "me1:317 1 1 3"}},
    {"background arm",
     "<HME Num=\"0\"><BGARM>2</BGARM><BGARMNoUpdate>1</BGARMNoUpdate></HME>",
     {"hme:312 0 0 2", "hme:313 0 0 1"}},
    {"preview crosspoint", "<ME Num=\"0\"><BGSrcType>0</BGSrcType><BGSrcXPT>19</BGSrcXPT></ME>", {"me0:309 1 0 19"}},
    {"preview matte",
     "<HME Num=\"0\"><BGSrcType>1</BGSrcType><MatteSrc>-1</MatteSrc><BGSrcMatteY>4096</BGSrcMatteY>"
     "<BGSrcMatteCb>32769</BGSrcMatteCb><BGSrcMatteCr>32770</BGSrcMatteCr></HME>",
     {"hme:310 0 0 4096 32769 32770 -1"}},
    {"preview matte lacking Cr",
     "<HME Num=\"0\"><BGSrcType>1</BGSrcType><MatteSrc>2</MatteSrc><BGSrcMatteY>4096</BGSrcMatteY>"
     "<BGSrcMatteCb>32769</BGSrcMatteCb></HME>",
     {}},
    {"preview test pattern", "<ME Num=\"1\"><BGSrcType>2</BGSrcType><BGSrcTP>4</BGSrcTP></ME>", {"me1:311 1 1 4"}},
    {"crosspoint type takes no test pattern", "<ME Num=\"1\"><BGSrcType>0</BGSrcType><BGSrcTP>4</BGSrcTP></ME>", {}},
    {"source without type", "<ME Num=\"1\"><BGSrcXPT>4</BGSrcXPT></ME>", {}},
    {"key arms on the M/E only",
     "<ME Num=\"1\"><Key1ARM>1</Key1ARM><Key2ARM>2</Key2ARM><DSKARM>1</DSKARM></ME>"
     "<HME Num=\"0\"><Key1ARM>1</Key1ARM></HME>",
     {"me1:144 1 1", "me1:145 1 2"}},
    {"DSK on the half M/E only",
     "<HME Num=\"0\"><DSKARM>1</DSKARM><DSKButton>2</DSKButton></HME><ME Num=\"0\"><DSKButton>1</DSKButton></ME>",
     {"hme:150 0 1", "hme:156 0 2"}},
    {"M/E lamps in order",
     "<ME Num=\"1\"><Key2BusType>1</Key2BusType><Key1BusType>0</Key1BusType><Key2PVWPGMLED>1</Key2PVWPGMLED>"
     "<Key1PVWPGMLED>0</Key1PVWPGMLED><Key2FLED>3</Key2FLED><Key1FLED>2</Key1FLED><Key2ALED>1</Key2ALED>"
     "<Key1ALED>0</Key1ALED><PVWLED>2</PVWLED></ME>",
     {"me1:318 1 1 2", "me1:319 1 1 0 0", "me1:319 1 1 1 1", "me1:320 1 1 0 2", "me1:320 1 1 1 3", "me1:327 1 1 0 0",
      "me1:327 1 1 1 1", "me1:347 1 1 0 0", "me1:347 1 1 1 1"}},
    {"half M/E shows one key's bus type",
     "<HME Num=\"0\"><Key1BusType>1</Key1BusType><Key2BusType>1</Key2BusType>"
     "<Key2ALED>2</Key2ALED></HME>",
     {"hme:319 0 0 1 2", "hme:347 0 0 0 1"}},
    {"half M/E crosspoint map",
     "<HME Num=\"0\"><MapHMEXPT>35</MapHMEXPT><SlotModuleType>2</SlotModuleType>"
     "<MapHMEBusEventType>1</MapHMEBusEventType></HME>",
     {"hme:157 35 2 1"}},
    {"crosspoint map lacking its flag",
     "<HME Num=\"0\"><MapHMEXPT>35</MapHMEXPT><SlotModuleType>2</SlotModuleType>"
     "</HME>",
     {}},
    {"crosspoint map not read on an M/E",
     "<ME Num=\"0\"><MapHMEXPT>35</MapHMEXPT><SlotModuleType>2</SlotModuleType>"
     "<MapHMEBusEventType>1</MapHMEBusEventType></ME>",
     {}},
    {"keyer sections",
     "<ME Num=\"1\"><Key Num=\"1\"><KeyForceFill>1</KeyForceFill><FillType>3</FillType><Type>2</Type></Key>"
     "<Key Num=\"0\"><Type>1</Type></Key></ME>",
     {"me1:325 1 1 0 1", "me1:325 1 1 1 2", "me1:349 1 1 1 3", "me1:326 1 1 1 1"}},
    {"half M/E has one keyer",
     "<HME Num=\"0\"><Key Num=\"1\"><Type>2</Type></Key><Key Num=\"0\"><FillType>1</FillType>"
     "</Key></HME>",
     {"hme:349 0 0 0 1"}},
    {"values pass unclamped", "<ME Num=\"0\"><PVWLED>70000</PVWLED></ME>", {"me0:318 1 0 70000"}},
    {"M/E beyond the second ignored",
     "<ME Num=\"2\"><PVWLED>1</PVWLED></ME><ME Num=\"0\"><PVWLED>2</PVWLED></ME>",
     {"me0:318 1 0 2"}},
    {"bus indices in order",
     "<BusTranslator Num=\"0\"><BusAuxOutIndex>5</BusAuxOutIndex><BusLinearKeyXPTInRightIndex>4"
     "</BusLinearKeyXPTInRightIndex><BusXPTInRightIndex>3</BusXPTInRightIndex><BusLinearKeyXPTInIndex>2"
     "</BusLinearKeyXPTInIndex><BusXPTInIndex>1</BusXPTInIndex><BusColorBGIndex>6</BusColorBGIndex></BusTranslator>",
     {"bus:406 1", "bus:407 2", "bus:408 3", "bus:409 4", "bus:410 5", "bus:412 6"}},
    {"aux outputs to clear",
     "<BusTranslator Num=\"0\"><BusAuxOutClearIndex Num=\"30\"><AUXOutput>1</AUXOutput><Slot>11</Slot>"
     "<SlotModuleType>4</SlotModuleType><Output>0</Output></BusAuxOutClearIndex>"
     "<BusAuxOutClearIndex Num=\"29\"><AUXOutput>2</AUXOutput><Slot>12</Slot><SlotModuleType>4</SlotModuleType>"
     "<Output>5</Output></BusAuxOutClearIndex><BusAuxOutClearIndex Num=\"3\"><AUXOutput>2</AUXOutput><Slot>12</Slot>"
     "<SlotModuleType>4</SlotModuleType></BusAuxOutClearIndex></BusTranslator>",
     {"bus:411 29 2 12 4 5"}},
    {"crosspoint input name",
     "<BusTranslator Num=\"0\"><BusNameType>19</BusNameType><BusName>CAM 1</BusName>"
     "</BusTranslator>",
     {"bus:413 19|CAM 1"}},
    {"name without input", "<BusTranslator Num=\"0\"><BusName>CAM 1</BusName></BusTranslator>", {}},
    {"output names walked by slot",
     "<BusTranslator Num=\"0\">"
     "<Slot Num=\"13\"><SlotModuleType Num=\"3\"><Output Num=\"1\"><BusPvwName>UOC P</BusPvwName></Output>"
     "<Output Num=\"2\"><BusName>X</BusName></Output></SlotModuleType></Slot>"
     "<Slot Num=\"11\"><SlotModuleType Num=\"3\"><Output Num=\"0\"><BusName>C</BusName></Output></SlotModuleType>"
     "<SlotModuleType Num=\"4\"><Output Num=\"7\"><BusName>AUX8</BusName><BusPvwName>AUX8P</BusPvwName></Output>"
     "</SlotModuleType></Slot>"
     "<Slot Num=\"8\"><SlotModuleType Num=\"0\"><Output Num=\"5\"><BusName>PGM</BusName></Output>"
     "<Output Num=\"6\"><BusName>X</BusName></Output></SlotModuleType><SlotModuleType Num=\"4\">"
     "<Output Num=\"0\"><BusName>X</BusName></Output></SlotModuleType></Slot>"
     "<Slot Num=\"9\"><SlotModuleType Num=\"0\"><Output Num=\"0\"><BusName>X</BusName></Output></SlotModuleType>"
     "</Slot></BusTranslator>",
     {"bus:414 0|8|5|PGM|1", "bus:414 4|11|7|AUX8|1", "bus:414 4|11|7|AUX8P|0", "bus:414 3|11|0|C|1",
      "bus:414 3|13|1|UOC P|0"}},
    {"custom button press",
     "<CustomPanelTag Num=\"0\"><CustomBtnNum>0</CustomBtnNum><CustomEventType>1</CustomEventType>"
     "<CustomEventValue>1</CustomEventValue><CustomBtnState>1</CustomBtnState></CustomPanelTag>",
     {"custom:344 0 0 1 1 1"}},
    {"custom button refresh",
     "<CustomPanelTag Num=\"3\"><CustomBtnNum>5</CustomBtnNum><CustomEventType>2"
     "</CustomEventType></CustomPanelTag>",
     {"custom:345 3 5"}},
    {"custom map refresh",
     "<CustomPanelTag Num=\"12\"><CustomEventType>1</CustomEventType><CustomEventValue>9</CustomEventValue>"
     "</CustomPanelTag><CustomPanelTag Num=\"4\"><CustomEventType>1</CustomEventType></CustomPanelTag>"
     "<CustomPanelTag Num=\"13\"><CustomBtnNum>1</CustomBtnNum></CustomPanelTag>",
     {"custom:346 12 1 9"}},
    {"memory keypad",
     "<Memory Num=\"0\"><MemENTER>1</MemENTER><MemNum>-1</MemNum><MemMode>2</MemMode></Memory>",
     {"memory:401 2", "memory:402 -1", "memory:403 1"}},
    {"memory enables in order",
     "<Memory Num=\"0\"><MemAUXRate>1</MemAUXRate><MemAUX>0</MemAUX><MemAUXSub>29</MemAUXSub>"
     "<MemSTILL>1</MemSTILL><MemSTILLSub>2</MemSTILLSub><MemCUST>0</MemCUST><MemCUSTSub>3</MemCUSTSub>"
     "<MemDVE>1</MemDVE><MemDVESub>1</MemDVESub><MemDVESubMisc>DVE 1</MemDVESubMisc>"
     "<MemSYS>1</MemSYS><MemSYSSub>7</MemSYSSub><MemSYSSubMisc>255</MemSYSSubMisc>"
     "<MemPGM>0</MemPGM><MemPGMSub>4</MemPGMSub><MemME2>1</MemME2><MemME2Sub>5</MemME2Sub>"
     "<MemME1>1</MemME1><MemME1Sub>0</MemME1Sub></Memory>",
     {"memory:404 0 0 1", "memory:404 1 5 1", "memory:404 2 4 0", "memory:404 3 7 1 255", "memory:404 7 1 1 DVE 1",
      "memory:404 4 3 0", "memory:404 5 2 1", "memory:404 6 29 0 0", "memory:404 6 29 1 1"}},
    {"memory enables lacking a part",
     "<Memory Num=\"0\"><MemSYS>1</MemSYS><MemSYSSub>7</MemSYSSub><MemME1>1</MemME1><MemDVESubMisc>x</MemDVESubMisc>"
     "<MemDVESub>1</MemDVESub><MemAUXRate>1</MemAUXRate></Memory>",
     {}},
    {"parts in handler order",
     "<Memory Num=\"0\"><MemMode>1</MemMode></Memory><CustomPanelTag Num=\"0\"><CustomBtnNum>1</CustomBtnNum>"
     "</CustomPanelTag><BusTranslator Num=\"0\"><BusColorBGIndex>1</BusColorBGIndex></BusTranslator>"
     "<ME Num=\"1\"><BGARM>1</BGARM></ME><ME Num=\"0\"><BGARM>1</BGARM></ME><HME Num=\"0\"><BGARM>1</BGARM></HME>"
     "<FrameConnected>0</FrameConnected><FrameIP>10.0.0.1</FrameIP>",
     {"ctrl:0 10.0.0.1 0", "hme:312 0 0 1", "me0:312 1 0 1", "me1:312 1 1 1", "bus:412 1", "custom:345 0 1",
      "memory:401 1"}},
};

// The order of events comes from the handler and not from the document. The lamp case writes key 2
// before key 1 and still expects key 1 first. The output names are written for slots 13, 11 and 8
// but are raised for 8, 11 and 13, and within slot 11 module type 4 comes before type 3. A handler
// that simply followed the elements would fail these rows.
TEST_F(CtrlSection, raisesTheEventsOfEachSectionThenRecomputesTally) {
    // The background source type decides which values are read: 0 takes the crosspoint (event
    // 309), 1 the matte (310) and 2 the test pattern (311). A matte needs its source and Y, Cb and
    // Cr, and the event carries the source last, as in "4096 32769 32770 -1". With Cr missing
    // nothing is raised, and a crosspoint type that comes with only a test pattern raises nothing
    // either.
    for (const SectionCase& c : kSectionCases) {
        // One handler serves all cases, so the list is emptied before each; otherwise the events
        // of earlier rows would be compared again.
        events.clear();
        // Incomplete bodies also answer SYS_OK. The status says that the section was found, not
        // that it raised an event.
        EXPECT_EQ(Apply(Section(c.body)), SYS_OK) << c.name;
        // Custom panels show how present elements choose the event: button, type, value and state
        // together give 344, a button without value and state gives 345, and type and value
        // without a button give 346. Panel 12 is still read while panel 13 is ignored. Aux outputs
        // to clear have a limit too: entry 29 raises "bus:411 29 2 12 4 5", entry 30 is skipped,
        // and entry 3 is dropped because it has no output.
        Events expected = c.expected;
        // Added here and not in the table, since every row ends with exactly one recompute,
        // however many events came before it.
        expected.push_back("tally 0");
        // Whole lists are compared, so an extra event fails as surely as a missing one. For the
        // memory enables this fixes the order of the kinds as 0, 1, 2, 3, 7, 4, 5, 6, with the aux
        // rate following the aux enable as a second event of kind 6.
        EXPECT_EQ(events, expected) << c.name;
    }
}

// Names travel between "|" separators: one that holds a bar still goes out as it is, and its cut is logged.
TEST_F(CtrlSection, aNameHoldingTheSeparatorIsPassedOnAndLogged) {
    // The capture has to exist before the section is applied, because the messages are logged
    // while the events are raised.
    MessageCapture capture;
    events.clear();
    // Two kinds of name are sent at once: an input name directly in the bus section and an output
    // name below slot, module type and output.
    EXPECT_EQ(Apply(Section("<BusTranslator Num=\"0\"><BusNameType>19</BusNameType><BusName>CAM|1</BusName>"
                            "<Slot Num=\"11\"><SlotModuleType Num=\"3\"><Output Num=\"0\"><BusName>A|B</BusName>"
                            "</Output></SlotModuleType></Slot></BusTranslator>")),
              SYS_OK);
    // An output name event has five parts: module type, slot, output, name and a flag that is 1
    // for BusName and 0 for BusPvwName. With the name "A|B", splitting at the bars gives six.
    EXPECT_EQ(events, (Events{"bus:413 19|CAM|1", "bus:414 3|11|0|A|B|1", "tally 0"}));
    // Each message says whether an input or an output name was meant and quotes it, so the source
    // of the bar can be found.
    EXPECT_TRUE(capture.Contains("CtrlBusHandler: input name: the name \"CAM|1\" holds the separator '|'"))
        << capture.All();
    EXPECT_TRUE(capture.Contains("CtrlBusHandler: output name: the name \"A|B\" holds the separator '|'"));
}

// The section must have number 0 and stand at the top level. The three documents have no such
// section, have it under number 1, or have it nested in a Frame section.
TEST_F(CtrlSection, withoutItsSectionRaisesNothingButStillRecomputesTally) {
    const std::string cases[] = {
        "<ME Num=\"0\"><PVWLED>2</PVWLED></ME>",
        "<QVMCtrl Num=\"1\"><FrameConnected>1</FrameConnected><FrameIP>1.2.3.4</FrameIP></QVMCtrl>",
        "<Frame Num=\"0\">" + Section("<FrameConnected>1</FrameConnected><FrameIP>1.2.3.4</FrameIP>") + "</Frame>",
    };
    for (const std::string& text : cases) {
        events.clear();
        EXPECT_EQ(Apply(text), SYS_NOT_FOUND) << text;
        EXPECT_EQ(events, Events{"tally 0"}) << text;
    }
    events.clear();
    // A null document gets its own status, but the tally is still recomputed, so callers can count
    // on that step whatever the result.
    EXPECT_EQ(handler.ProcessXML(nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(events, Events{"tally 0"});
}

// Reading moves a cursor through the nested sections, and every section entered must be left
// again. The document enters most kinds of nested section, including some that raise no event,
// such as the clear entry with only an AUX output and the empty module type in slot 11.
TEST_F(CtrlSection, leavesTheDocumentWhereItFoundItSoItCanBeAppliedAgain) {
    auto document = Parse(Section(
        "<HME Num=\"0\"><Key Num=\"0\"><Type>1</Type></Key></HME><ME Num=\"1\"><Key Num=\"1\"><Type>2</Type></Key>"
        "</ME><BusTranslator Num=\"0\"><BusAuxOutClearIndex Num=\"0\"><AUXOutput>1</AUXOutput></BusAuxOutClearIndex>"
        "<Slot Num=\"8\"><SlotModuleType Num=\"0\"><Output Num=\"0\"><BusName>A</BusName></Output></SlotModuleType>"
        "</Slot><Slot Num=\"11\"><SlotModuleType Num=\"3\"/></Slot></BusTranslator>"
        "<CustomPanelTag Num=\"1\"><CustomBtnNum>1</CustomBtnNum></CustomPanelTag>"
        "<Memory Num=\"0\"><MemMode>1</MemMode></Memory>"));
    // ASSERT stops the test here, since comparing two runs means nothing if the first one failed.
    ASSERT_EQ(handler.ProcessXML(document.get()), SYS_OK);
    const Events first = events;
    events.clear();
    ASSERT_EQ(handler.ProcessXML(document.get()), SYS_OK);
    // Two keyer types, one output name, one custom button, one memory mode and the tally make six.
    // The count guards against two runs that are equal only because both raised nothing.
    EXPECT_EQ(first.size(), 6U);
    EXPECT_EQ(events, first);
    // Sections are looked up from the current level, so finding QVMCtrl again shows that no nested
    // section was left selected.
    EXPECT_EQ(document->SelectSection(DL_QVMCtrl, 0), SYS_OK) << "the cursor is back at the top";
}

// A handler built without a tally manager must skip the recompute and not call through a null
// pointer, so the list holds the connection event alone.
TEST_F(CtrlSection, worksWithoutTallyManager) {
    CtrlHandler alone;
    alone.RegisterObserver(&ctrlLog);
    auto document = Parse(Section("<FrameConnected>1</FrameConnected><FrameIP>1.2.3.4</FrameIP>"));
    EXPECT_EQ(alone.ProcessXML(document.get()), SYS_OK);
    EXPECT_EQ(events, Events{"ctrl:0 1.2.3.4 1"});
}

// The custom-mode path hands an M/E handler a document whose top level is the M/E's own section.
TEST_F(CtrlSection, subHandlersReadTheirSectionFromTheCurrentLevel) {
    // Without the QVMCtrl wrapper the whole handler would find nothing here, but a sub-handler
    // starts at the level it is given.
    auto meDocument = Parse("<ME Num=\"1\"><CustomME2Mode>4</CustomME2Mode></ME>");
    EXPECT_EQ(handler.GetMEHandler(1)->ProcessXML(meDocument.get()), SYS_OK);
    // Handler 0 looks for M/E section 0, so the same document that handler 1 accepts is not found
    // here, and no event is added.
    EXPECT_EQ(handler.GetMEHandler(0)->ProcessXML(meDocument.get()), SYS_NOT_FOUND);
    EXPECT_EQ(events, Events{"me1:317 1 1 4"}) << "no tally recompute outside the whole section";
    // Only M/E 0 and 1 have handlers. Callers must check the pointer, as any other number answers
    // null.
    EXPECT_EQ(handler.GetMEHandler(2), nullptr);
    EXPECT_EQ(handler.GetMEHandler(-1), nullptr);

    auto empty = Parse("<Other Num=\"0\"/>");
    // Each sub-handler reports its own missing section, whereas within a whole section a missing
    // part does not change the SYS_OK result.
    EXPECT_EQ(handler.GetHMEHandler().ProcessXML(empty.get()), SYS_NOT_FOUND);
    EXPECT_EQ(handler.GetBusHandler().ProcessXML(empty.get()), SYS_NOT_FOUND);
    EXPECT_EQ(handler.GetMemoryHandler().ProcessXML(empty.get()), SYS_NOT_FOUND);
    EXPECT_EQ(handler.GetCustomHandler().ProcessXML(empty.get()), SYS_NOT_FOUND);
    // The custom part answers with the last bus's section.
    auto lastBus = Parse("<CustomPanelTag Num=\"12\"/>");
    // Section 12 is empty, so this call succeeds without raising an event.
    EXPECT_EQ(handler.GetCustomHandler().ProcessXML(lastBus.get()), SYS_OK);
    auto firstBus = Parse("<CustomPanelTag Num=\"0\"><CustomBtnNum>2</CustomBtnNum></CustomPanelTag>");
    // The panel on bus 0 is read and raises its event, yet the status is SYS_NOT_FOUND because
    // section 12 is missing. The status alone therefore does not tell whether anything was raised.
    EXPECT_EQ(handler.GetCustomHandler().ProcessXML(firstBus.get()), SYS_NOT_FOUND);
    EXPECT_EQ(events.back(), "custom:345 0 2");
}

// The documents as the Frame's local route builds them.
class CtrlSectionInFrame : public CtrlSection {
protected:
    // The base SetUp is not called, so the fixture's own handler has no observers and each logged
    // event comes from the handler inside the frame. Only M/E 1, the custom part and the handler
    // itself are observed; a test of another part must register its log here first.
    void SetUp() override {
        // The new handler gets the fixture's tally, so its recompute lands in the same list as the
        // events.
        auto owned = std::make_unique<CtrlHandler>(&tally);
        // The plain pointer is taken before the handler is moved into the frame and is used only
        // to register observers.
        inFrame = owned.get();
        inFrame->GetMEHandler(1)->RegisterObserver(&me1Log);
        inFrame->GetCustomHandler().RegisterObserver(&customLog);
        inFrame->RegisterObserver(&ctrlLog);
        frame.SetCtrlHandler(std::move(owned));
    }
    // Declared in the derived fixture, so it is destroyed before the tally and the logs of the
    // base, which the handler given to it refers to.
    Frame frame;
    CtrlHandler* inFrame = nullptr;
};

TEST_F(CtrlSectionInFrame, appliesTheFramesLocalDocuments) {
    // The callback writes just the lamp value. The panel type and number passed in decide the
    // section around it, so the event reaches M/E 1 with value 2.
    EXPECT_EQ(frame.ApplyCtrlPanelSection(MIXER_PANEL, 1, [](DataStorage& d) { d.AddUINT32(DL_PVWLED, 2, true); }),
              SYS_OK);
    EXPECT_EQ(events, (Events{"me1:318 1 1 2", "tally 0"}));

    // An empty address is not written, so a connection report without one raises nothing.
    events.clear();
    // The connected flag is written but the address is not, which leaves the event without one of
    // its two values.
    EXPECT_EQ(frame.ApplyCtrlSection([](DataStorage& d) {
        d.AddUINT8(DL_FrameConnected, 1, true);
        d.AddString(DL_FrameIP, "", true);
    }),
              SYS_OK);
    EXPECT_EQ(events, Events{"tally 0"});

    // A map refresh written into every custom bus, last bus first, is raised bus by bus in order.
    events.clear();
    EXPECT_EQ(frame.ApplyCtrlSection([](DataStorage& d) {
        // The test compares before it decrements, so the body runs from kCustomBuses - 1 down to
        // 0. A condition of bus >= 0 would never end, because an unsigned value can't go below
        // zero.
        for (unsigned bus = CtrlCustomHandler::kCustomBuses; bus-- > 0;) {
            d.CreateAndSelectSection(DL_CustomPanelTag, bus, true);
            d.AddUINT32(DL_CustomEventType, 1, true);
            d.AddUINT32(DL_CustomEventValue, 7, true);
            // Leaving the section puts the next bus beside this one; otherwise it would be created
            // inside it, and the handler would not find it at its level.
            d.UnSelectSection(DL_CustomPanelTag, bus);
        }
    }),
              SYS_OK);
    Events expected;
    // The expected list counts upwards although the sections were written downwards, starting with
    // "custom:346 0 1 7".
    for (int bus = 0; bus < CtrlCustomHandler::kCustomBuses; ++bus)
        expected.push_back("custom:346 " + std::to_string(bus) + " 1 7");
    // One document causes one recompute, even with an event from every custom bus.
    expected.push_back("tally 0");
    EXPECT_EQ(events, expected);
}

} // namespace
