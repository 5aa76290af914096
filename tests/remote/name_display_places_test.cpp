// Every place the controller cuts or splits a name for a display of fixed width, with the name the keyboard takes as
// eight characters: each keeps and splits whole characters, as the keyboard counts them, so no display shows half
// of a letter with its accent or of a flag, and none goes blank for a name the keyboard allowed.
#include "foundation/CtrlBusElement.h"
#include "foundation/TextEncoding.h"
#include "foundation/TextUtilities.h"
#include "panel/LampColors.h"
#include "remote/CustomRemotePanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A letter with a combining accent at the fourth place, and a flag (two code points) there.
const std::string kAccented = "CAFE\u0301BLEU";
const std::string kFlag = "ABC\U0001F1EC\U0001F1E7DEFG";

struct Place {
    const char* where;
    std::function<std::string(const std::string&)> shows;
    const char* accented; // what it shows of kAccented
    const char* flag;     // and of kFlag
};

std::string PanelButton(const std::string& name) {
    std::string top = "keep";
    std::string bottom = "keep";
    GetPaddedTopAndBottomLCDStrings(name, &top, &bottom);
    return top + "|" + bottom;
}

std::string BusLabel(const std::string& name) {
    CtrlBusElement element;
    element.InitToXPTInput(name + "X", static_cast<XPTInput>(3), MODULE_NATIVE_INPUT);
    return element.GetLabel();
}

const Place kPlaces[] = {
    {"the panel's button display, two lines of four", PanelButton, "CAFE\u0301|BLEU",
     "ABC\U0001F1EC\U0001F1E7|DEFG"},
    {"the panel's display as it goes out in 8-bit characters",
     [](const std::string& name) { return EightBitText(PanelButton(name).c_str()); }, "CAF\xC9|BLEU", "ABC?|DEFG"},
    {"a bus or aux output label, eight characters", BusLabel, "CAFE\u0301BLEU", "ABC\U0001F1EC\U0001F1E7DEFG"},
    {"an LCD cell, five characters", [](const std::string& name) { return Utf8Prefix(name, 5); }, "CAFE\u0301B",
     "ABC\U0001F1EC\U0001F1E7D"},
    {"a remote aux panel key's half, four characters",
     [](const std::string& name) { return fittedCharacters(QString::fromStdString(name), 4).toStdString(); },
     "CAFE\u0301", "ABC\U0001F1EC\U0001F1E7"},
    {"a custom remote panel button", [](const std::string& name) {
         return CustomRemotePanel::prepareLabel(QString::fromStdString(name)).toStdString();
     },
     " CAFE\u0301  BLEU       ", " ABC\U0001F1EC\U0001F1E7  DEFG       "},
    {"a button name wrapped on the touch screen",
     [](const std::string& name) {
         return createWrappedTextFromEightCharString(QString::fromStdString(name)).toStdString();
     },
     "CAFE\u0301\nBLEU", "ABC\U0001F1EC\U0001F1E7\nDEFG"},
};

TEST(NameDisplayPlaces, everyPlaceCutsAndSplitsWholeCharacters) {
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.where);
        EXPECT_EQ(place.shows(kAccented), place.accented);
        EXPECT_EQ(place.shows(kFlag), place.flag);
    }
}

} // namespace
