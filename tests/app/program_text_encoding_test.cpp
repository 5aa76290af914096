// Every text the operator names, named with an accented letter and with the euro sign: typed on its page's keyboard,
// sent, echoed back to the page, saved, read again after a fresh start and, where a register keeps it, recalled from
// a register. Each comes back as it was typed; a text whose path keeps 8-bit characters only refuses "€" at the
// keyboard and keeps the rest.
#include "ProgramPageSession.h"

#include "foundation/AuxUserDefined.h"
#include "foundation/TextEncoding.h"
#include "frame/DeviceParams.h"
#include "frame/Frame.h"
#include "frame/FrameRegistersIF.h"
#include "link/ControllerGlobals.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/inputs/SystemInputSetupScreen.h"
#include "gui/menus/mapbuttons/SystemMapButtonScreen.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/multiviewer/SystemMVRSetupScreen.h"
#include "live/BusTranslator.h"
#include "memory/PresetMgr.h"
#include "panel/CtrlMain.h"
#include "panel/MemoryPanel.h"
#include "support/KeyboardTyping.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>

namespace {

constexpr int kRegister = 7;

// A text as the frame link and the data files write it: every character beyond ASCII as a numeric reference.
std::string Referenced(const QString& text) {
    std::string out;
    for (char32_t c : text.toUcs4())
        out += c < 0x80 ? std::string(1, static_cast<char>(c)) : "&#" + std::to_string(c) + ";";
    return out;
}

void PanelKey(eEMEMObj key, int index = 0) {
    GetCtrlMainMgr()->ButtonEvent(0, key, BUTTON_PRESSED, index);
    GetCtrlMainMgr()->ButtonEvent(0, key, BUTTON_RELEASED, index);
}

// The register stored (or recalled) from the panel's memory keypad: key, number, ENTER, and the key again to leave.
bool PanelRegister(eEMEMObj key, decltype(kMemoryModeStore) mode, const std::function<bool()>& done) {
    PresetMgr* presets = GetPresetMgr();
    PanelKey(key);
    if (!ProcessEventsUntil([&] { return presets->GetActiveMode() == mode; }, 10000))
        return false;
    PanelKey(EMEM_NUMBER, kRegister);
    PanelKey(EMEM_ENTER);
    const bool made = ProcessEventsUntil(done, 10000);
    PanelKey(key);
    ProcessEventsUntil([&] { return presets->GetActiveMode() == kMemoryModeNone; }, 5000);
    return made;
}

bool Press(ProgramPageSession& session, MenuScreen* page, int toolBarButton) {
    return page != nullptr && session.press(page->hToolBar()->buttons().value(toolBarButton));
}

QString Cell(CustomQTable* table, int row, int column) {
    const QTableWidgetItem* item = table != nullptr ? table->item(row, column) : nullptr;
    return item != nullptr ? item->text() : QString();
}

QString InputLabel() {
    int crosspoint = -1;
    bool meCard = false;
    eDataLabel connector = DL_SDIConn;
    std::string label;
    if (ConvertDeviceToXPT(QStringLiteral("1 1 1 1"), true, &crosspoint, &meCard, &connector) == SYS_OK)
        GetBusTranslator()->GetXPTLabel(static_cast<XPTInput>(crosspoint), label);
    return TextFromUtf8(label);
}

// Register 7 stored first when it is not there, selected on the Memory page, and its Description keyboard opened.
bool OpenDescriptionKeyboard(ProgramPageSession& session) {
    auto* page = dynamic_cast<MemoryScreen*>(session.showPage("Memory Menu"));
    if (page == nullptr)
        return false;
    const auto stored = [] { return GetPresetMgr()->Exist(kRegister); };
    if (!stored() && !PanelRegister(EMEM_STR, kMemoryModeStore, stored))
        return false;
    CustomQTable* table = page->table();
    QTableWidgetItem* item = table->item(kRegister - 1, 0);
    table->scrollToItem(item);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(item).center());
    return ProcessEventsUntil([&] { return page->selectedRegister() == kRegister; }, 10000) && Press(session, page, 0);
}

// One text the program keeps: the page whose keyboard names it, where the controller keeps it, where a page shows
// it, and which ways it goes.
struct TextPath {
    const char* what;
    bool eightBit; // its path keeps 8-bit characters only
    std::function<bool(ProgramPageSession&)> openKeyboard;
    std::function<QString()> held; // null: the frame keeps it
    std::function<QString(ProgramPageSession&)> shown;
    const char* frameElement; // the element the frame is sent it in; null: it stays in the controller
    bool saved;               // in a data file, read again at start-up
    bool inRegisters;         // stored in a register and recalled from it
};

const TextPath kPaths[] = {
    {"an input's name (its crosspoint label)", true,
     [](ProgramPageSession& s) {
         auto* page = dynamic_cast<SystemInputSetupScreen*>(s.showPage("System Menu > Input"));
         return page != nullptr &&
                ProcessEventsUntil([&] { return page->rowCount() > 0 && page->selectedSlot() == 1; }, 10000) &&
                Press(s, page, 1);
     },
     InputLabel,
     [](ProgramPageSession& s) {
         auto* page = dynamic_cast<SystemInputSetupScreen*>(s.showPage("System Menu > Input"));
         return page != nullptr ? Cell(page->table(), 0, 3) : QString();
     },
     nullptr, true, false},
    {"a user-defined aux list's name", false,
     [](ProgramPageSession& s) {
         auto* page = dynamic_cast<SystemMapButtonScreen*>(s.showPage("System Menu > Map Buttons"));
         return page != nullptr &&
                s.press(page->findChild<ToolBox*>()->buttons().value(SystemMapButtonScreen::USER_DEF_AUX)) &&
                Press(s, page, 5);
     },
     [] { return getAuxUserDefined()->getUserDefName(0); },
     [](ProgramPageSession&) { return EnumValue(QStringLiteral("UserDefinedAuxEnum"), 0).type()->abbreviation(0); },
     nullptr, true, true},
    {"a multiviewer window's UMD text", false,
     [](ProgramPageSession& s) {
         auto* page = dynamic_cast<SystemMVRSetupScreen*>(s.showPage("System Menu > Multiviewer"));
         return page != nullptr && Press(s, page, SystemMVRSetupScreen::kUMDTextButton);
     },
     nullptr,
     [](ProgramPageSession& s) {
         auto* page = dynamic_cast<SystemMVRSetupScreen*>(s.showPage("System Menu > Multiviewer"));
         return page != nullptr ? Cell(page->windowTable(), 0, SystemMVRSetupScreen::UMD_TEXT) : QString();
     },
     "Title", false, false},
    {"a register's description", false, OpenDescriptionKeyboard,
     [] { return GetPresetMgr()->getDescription(kRegister); },
     [](ProgramPageSession& s) {
         auto* page = dynamic_cast<MemoryScreen*>(s.showPage("Memory Menu"));
         return page != nullptr ? Cell(page->table(), kRegister - 1, 2) : QString();
     },
     nullptr, true, false},
};

QString KeptOf(const TextPath& path, const QString& typed) {
    QString kept = typed;
    if (path.eightBit)
        kept.remove(QChar(0x20AC));
    return kept;
}

// Copies a directory tree, as the files a program left are given to a fresh start.
void CopyTree(const QString& from, const QString& to) {
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

TEST(ProgramTextEncoding, everyTextComesBackAsItWasTyped) {
    for (const QString& typed : {QStringLiteral("CAM\u00C9"), QStringLiteral("CA\u20AC1")}) {
        SCOPED_TRACE(typed.toStdString());
        QTemporaryDir saved;
        ASSERT_TRUE(saved.isValid());
        {
            ProgramPageSession session;
            ASSERT_TRUE(session.start());
            for (const TextPath& path : kPaths) {
                SCOPED_TRACE(path.what);
                const QString kept = KeptOf(path, typed);
                ASSERT_TRUE(path.openKeyboard(session));
                ASSERT_TRUE(VirtualKeyboard::instance()->isVisible());
                ASSERT_TRUE(PageRig::click(VirtualKeyboard::instance()->clearTextButton()));
                session.frame().ClearReceived();
                keyboard_typing::typeKeys(typed);
                EXPECT_EQ(VirtualKeyboard::instance()->text(), kept) << "typed";
                ASSERT_TRUE(keyboard_typing::clickEnter());
                if (path.frameElement != nullptr) {
                    const std::string element = std::string("<") + path.frameElement + ">" + Referenced(kept) + "</";
                    EXPECT_TRUE(
                        session
                            .waitForCommand([&](const std::string& d) { return d.find(element) != std::string::npos; })
                            .has_value())
                        << "sent";
                }
                if (path.held) {
                    EXPECT_TRUE(ProcessEventsUntil([&] { return path.held() == kept; }, 10000))
                        << "kept " << path.held().toStdString();
                }
                EXPECT_TRUE(ProcessEventsUntil([&] { return path.shown(session) == kept; }, 10000))
                    << "shown " << path.shown(session).toStdString();
            }
            // The register stored now keeps the user lists as named.
            ASSERT_TRUE(PanelRegister(EMEM_STR, kMemoryModeStore, [] { return GetPresetMgr()->Exist(kRegister); }));
            GetFrame()->DoSysSaveAll();
            session.shutdown();
            CopyTree(session.directory() + "/ZRVData", saved.path());
        }

        ProgramPageSession session;
        CopyTree(saved.path(), session.directory() + "/ZRVData");
        ASSERT_TRUE(session.start());
        for (const TextPath& path : kPaths) {
            if (!path.saved)
                continue;
            SCOPED_TRACE(std::string(path.what) + ", after a fresh start");
            const QString kept = KeptOf(path, typed);
            EXPECT_TRUE(ProcessEventsUntil([&] { return path.held() == kept; }, 10000))
                << "read " << path.held().toStdString();
            EXPECT_TRUE(ProcessEventsUntil([&] { return path.shown(session) == kept; }, 10000))
                << "shown " << path.shown(session).toStdString();
        }
        getAuxUserDefined()->setUserDefName(0, QStringLiteral("OTHER"));
        for (const TextPath& path : kPaths) {
            if (!path.inRegisters)
                continue;
            SCOPED_TRACE(std::string(path.what) + ", recalled");
            const QString kept = KeptOf(path, typed);
            ASSERT_TRUE(PanelRegister(EMEM_RCL, kMemoryModeRecall, [&] { return path.held() == kept; }))
                << "recalled " << path.held().toStdString();
            EXPECT_TRUE(ProcessEventsUntil([&] { return path.shown(session) == kept; }, 10000))
                << "shown " << path.shown(session).toStdString();
        }
    }
}

} // namespace
