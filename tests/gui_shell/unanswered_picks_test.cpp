// The window's record of picks the controller has not answered, and what it gives back for them.
#include "gui/shell/UnansweredPicks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One call to make on the record, in the order it is listed. A pick carries no value and a start
// value no device, so those fields are left as empty strings.
struct UnansweredStep {
    char kind; // 'r' a report, 'p' a pick, 's' a start value (device unused)
    const char* device;
    const char* property;
    const char* value;
};

// Replays the steps on a fresh record and flattens what comes back to "device|property|value"
// lines, so a case can state its expectation as text. Nothing is sorted or merged, so order and
// repeats count in the comparison.
std::vector<std::string> unansweredGivenBack(const std::vector<UnansweredStep>& steps) {
    UnansweredPicks picks;
    for (const UnansweredStep& s : steps) {
        const QString device = QString::fromLatin1(s.device);
        const QString property = QString::fromLatin1(s.property);
        const QString value = QString::fromLatin1(s.value);
        // Any kind other than 'r' and 'p' falls through to a start value.
        if (s.kind == 'r')
            picks.noteReport(device, property, value);
        else if (s.kind == 'p')
            picks.notePick(device, property);
        else
            picks.noteStartValue(property, value);
    }
    std::vector<std::string> given;
    for (const UnansweredPicks::Report& r : picks.takeUnanswered())
        given.push_back((r.device + QLatin1Char('|') + r.property + QLatin1Char('|') + r.value).toStdString());
    // Taken once: a second look finds nothing.
    EXPECT_TRUE(picks.takeUnanswered().empty());
    return given;
}

// A pick stays open until a later report covers its device and property. What an open pick gives
// back is the last report from before it, or else the start value of the property, or else nothing
// at all. Start values are kept per property, so one serves whichever device is picked.
TEST(UnansweredPicks, givesBackTheLastReportOrTheStartValueOfEveryUnansweredPick) {
    const struct {
        const char* what;
        // Rates are picked by an index from 0 and reported by a number from 1: the pick "1,5"
        // means outputs 2 and 6, so their 30 and 45 come back and the 99 reported for output 1
        // does not. The locks use the number on both sides, so "3,4" gives back 3 and 4.
        std::vector<UnansweredStep> steps;
        // Order follows the picks and not the reports: PGM reports first, but FTB is picked first
        // and leads, and picking FTB again does not move it. A picked list gives one line per
        // output still open. The external key returns under the empty device it was reported with,
        // not under DSK.
        std::vector<std::string> given;
    } cases[] = {
        {"a pick after a report",
         {{'r', "M/E 1", "TransitionRate", "30"}, {'p', "M/E 1", "TransitionRate", ""}},
         {"M/E 1|TransitionRate|30"}},
        {"a pick answered by its report",
         {{'p', "M/E 1", "TransitionRate", ""}, {'r', "M/E 1", "TransitionRate", "40"}},
         {}},
        {"a pick never reported, without a start value", {{'p', "M/E 1", "TransitionRate", ""}}, {}},
        {"a pick never reported gives back the start value, the first noted",
         {{'s', "", "TransitionRate", "30"}, {'s', "", "TransitionRate", "45"}, {'p', "PGM", "TransitionRate", ""}},
         {"PGM|TransitionRate|30"}},
        {"a report wins over the start value",
         {{'s', "", "TransitionRate", "30"}, {'r', "PGM", "TransitionRate", "60"}, {'p', "PGM", "TransitionRate", ""}},
         {"PGM|TransitionRate|60"}},
        // Aux indexes picked, aux numbers reported.
        {"aux rates picked for a list of indexes",
         {{'r', "2", "AUX_OutTransRate", "30"},
          {'r', "6", "AUX_OutTransRate", "45"},
          {'r', "1", "AUX_OutTransRate", "99"},
          {'p', "1,5", "AUX_OutTransRate", ""}},
         {"2|AUX_OutTransRate|30", "6|AUX_OutTransRate|45"}},
        {"one aux rate of a picked list reported, the other from the start value",
         {{'s', "", "AUX_OutTransRate", "30"},
          {'p', "1,5", "AUX_OutTransRate", ""},
          {'r', "6", "AUX_OutTransRate", "45"}},
         {"2|AUX_OutTransRate|30"}},
        {"aux rates reported for a list of numbers answer each",
         {{'r', "3", "AUX_OutTransRate", "30"},
          {'p', "1", "AUX_OutTransRate", ""},
          {'p', "2", "AUX_OutTransRate", ""},
          {'r', "2,4", "AUX_OutTransRate", "50"}},
         {"3|AUX_OutTransRate|30"}},
        {"aux locks picked and reported by number",
         {{'r', "3", "AUX_OutStatusChange", "0"},
          {'r', "4", "AUX_OutStatusChange", "1"},
          {'p', "3,4", "AUX_OutStatusChange", ""}},
         {"3|AUX_OutStatusChange|0", "4|AUX_OutStatusChange|1"}},
        // The external key is picked on the DSK and reported without a device.
        {"the external key reported before the pick",
         {{'s', "", "KY_ExtDSK", "0"}, {'r', "", "KY_ExtDSK", "1"}, {'p', "DSK", "KY_ExtDSK", ""}},
         {"|KY_ExtDSK|1"}},
        {"the external key reported after the pick",
         {{'s', "", "KY_ExtDSK", "0"}, {'p', "DSK", "KY_ExtDSK", ""}, {'r', "", "KY_ExtDSK", "1"}},
         {}},
        // A device with ", " in it is one device; other properties never read lists.
        {"a keyer's device is one device",
         {{'r', "M/E 1, Key 1", "KY_Gain", "50"}, {'r', "1", "KY_Gain", "7"}, {'p', "M/E 1, Key 1", "KY_Gain", ""}},
         {"M/E 1, Key 1|KY_Gain|50"}},
        {"a list for another property is one device",
         {{'r', "1", "STL_RecallSrcs", "4"}, {'r', "1,2", "STL_RecallSrcs", "5"}, {'p', "1,2", "STL_RecallSrcs", ""}},
         {"1,2|STL_RecallSrcs|5"}},
        {"picks in the order made, a pick made again keeping its place",
         {{'r', "PGM", "TransitionRate", "1"},
          {'r', "FTB", "TransitionRate", "2"},
          {'p', "FTB", "TransitionRate", ""},
          {'p', "PGM", "TransitionRate", ""},
          {'p', "FTB", "TransitionRate", ""}},
         {"FTB|TransitionRate|2", "PGM|TransitionRate|1"}},
    };
    for (const auto& c : cases) {
        // The cases share one expectation, so the trace is what names the failing one.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(unansweredGivenBack(c.steps), c.given);
    }
}

} // namespace
