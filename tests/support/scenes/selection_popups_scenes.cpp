// The selection pop-ups of the stills and setup pages: map-select on its inputs and its other sources, input-select,
// discovery with three frames, the button-table pop-up on its first list and memory-select on forty registers.
#include "gui/controls/PopUpDiscovery.h"
#include "gui/controls/PopUpInputSelect.h"
#include "gui/controls/PopUpMapSelect.h"
#include "gui/controls/PopupVirtualTableSelect.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/memory/MemorySelectPopup.h"

#include "support/FakeGuiData.h"
#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <memory>

namespace {

using namespace picture;

// A native input card in slot 1 and a universal one in slot 3, both ready, while the pop-ups read them.
void selectionSceneCards(FakeGuiData& data) {
    data.setCard(1, MODULE_NATIVE_INPUT, 2);
    data.setCard(3, MODULE_UNIVERSAL_INPUT, 2);
}

std::unique_ptr<QWidget> mapSelectPopUps() {
    // Room for two pop-ups 279 wide with gaps of 8: the first spans 8 to 287, the second 295 to
    // 574, and 8 more make 582. The step of 287 used below is one width plus one gap.
    auto sheet = makeSheet(2 * 279 + 24, 465);
    // The card data lives only until this function returns, while the sheet is handed to the
    // caller. Whatever the pop-ups need from the cards must therefore be read before the return.
    FakeGuiData data;
    selectionSceneCards(data);
    for (int at : {0, 1}) {
        auto* map = new PopUpMapSelect(sheet.get());
        const char* captions[] = {"Sources", "Test\nPatterns", "Color\nBG", "Other"};
        // Side buttons are numbered from 1 and the captions from 0, hence i + 1. The line breaks
        // inside captions split them over two lines.
        for (int i = 0; i < 4; ++i)
            map->setSideButtonText(unsigned(i + 1), QString::fromLatin1(captions[i]));
        map->updateButtonDisplay(at == 0 ? 12 : 62);
        map->setKeypadTitle(at == 0);
        showPopUpAt(map, sheet.get(), QPoint(8 + at * 287, 8));
        if (at == 1) {
            // Marking the side button and switching the table are separate calls. Both name table
            // 4, so the highlighted button matches the list shown.
            map->setSideButtonSelectedState(4, true);
            map->showSelectedTable(4);
        }
    }
    return sheet;
}

std::unique_ptr<QWidget> inputAndDiscoveryPopUps() {
    auto sheet = makeSheet(660, 465);
    FakeGuiData data;
    selectionSceneCards(data);
    auto* input = new PopUpInputSelect(sheet.get(), QSize(1, 1));
    input->setTitle(QStringLiteral("Select Input for Tally"));
    showPopUpAt(input, sheet.get(), QPoint(8, 8));
    auto* discovery = new PopUpDiscovery(sheet.get(), QSize());
    // Each answer is passed as the raw text of fields ended by a bar, so the pop-up's own parsing
    // produces the three rows.
    for (const char* answer : {"address: 192.168.1.20|frame_name=Studio A|", "address: 192.168.1.21|frame_name=Studio B|",
                               "address: 10.0.0.5|frame_name=OB truck|"})
        discovery->addRowValue(QString::fromLatin1(answer));
    // 295 is the input pop-up's left edge of 8 plus 279 plus a gap of 8. A height of 449 from y =
    // 8 ends at 457, leaving 8 below. The explicit size is needed because the constructor was
    // given an invalid QSize.
    discovery->setGeometry(295, 8, 279, 449);
    discovery->show();
    return sheet;
}

std::unique_ptr<QWidget> buttonTablePopUp() {
    auto sheet = makeSheet(660, 465);
    auto* buttons = new PopupVirtualTableSelect(sheet.get());
    // Captions count from 1 but the attached values from 0: "Aux 1" carries 0 and "Aux 12" carries
    // 11.
    for (int i = 1; i <= 12; ++i)
        buttons->addListItem(1, QStringLiteral("Aux %1").arg(i), QVariant(i - 1));
    buttons->addListItem(2, QStringLiteral("Program"), QVariant(0));
    buttons->setButtonTableTitle(1, QStringLiteral("Select the aux\nsource"));
    buttons->setSideButtonText(1, QStringLiteral("Aux"));
    buttons->setSideButtonText(2, QStringLiteral("Other"));
    buttons->setSideButtonSelectedState(1, true);
    buttons->showSelectedTable(1);
    buttons->show();
    return sheet;
}

std::unique_ptr<QWidget> memorySelectPopUp() {
    auto sheet = makeSheet(660, 465);
    // sMemInfo is static and shared by the whole process, so it is emptied first to keep records
    // from earlier use out of this list. It is not restored afterwards, and later readers see what
    // this scene leaves.
    for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
        record = tag_sMemoryInfo{};
    const char* names[] = {"Opening", "News desk", "Weather wall and studio", "Sports", "Closing credits"};
    // Fills every third register from 3 to 120, leaving gaps between them, so the array must reach
    // index 120. Names repeat in fives: n = 1 puts "News desk" in register 3, n = 5 puts "Opening"
    // in register 15.
    for (int n = 1; n <= 40; ++n)
        MemoryScreen::sMemInfo[n * 3] = {true, false, QString::fromLatin1(names[n % 5])};
    auto* memories = new MemorySelectPopup(sheet.get());
    // Loading comes after the records are written, since the pop-up is filled from them. Register
    // 12 in the title is one of those filled: n = 4, "Closing credits".
    memories->loadMemoryInfo();
    memories->setMemorySelectPopupTitle(12);
    memories->show();
    return sheet;
}

const SceneFamily kSelectionPopUpScenes(103, {
                                                 {"map-select-popups", mapSelectPopUps},
                                                 {"input-and-discovery-popups", inputAndDiscoveryPopUps},
                                                 {"button-table-popup", buttonTablePopUp},
                                                 {"memory-select-popup", memorySelectPopUp},
                                             });

} // namespace
