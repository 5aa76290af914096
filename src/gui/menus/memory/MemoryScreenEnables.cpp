// The enables half of the memory registers page: which modules a register holds ("MEM_Module", the table's module
// marks), the module bar, the enables frame with the Effects/Rate selector, and the working copy of the register
// being stored or recalled ("MEM_Active" both ways, All On and All Off).
#include "gui/menus/memory/MemoryScreen.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/PropertyNames.h"
#include "foundation/TextUtilities.h"
#include "gui/controls/CardUOCChannelInfo.h"
#include "gui/controls/CustomQTable.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

#include <algorithm>

namespace {

// One module of a register: its button, how many entries of its group are used, the entry that stands for all of
// them in "MEM_Active", its column in the register table, and how many states a "MEM_Module" value must carry
// before any is read (0: those present are read).
struct MemoryModuleRow {
    const char* buttonText;
    bool offered; // enabled and visible; the others exist hidden
    int used;
    int allIndex;
    int column;
    int statesRequired;
};

// Rows stand in the order of eMemoryFunctions, because the module number indexes this table
// directly; moving a row would give a module another one's column and counts. For most modules the
// "all" entry is the first number past the used ones: M/E 1 uses entries 0 to 6, so 7 means all of
// them. OUT uses 0 to 29 and takes 255 instead.
const MemoryModuleRow kMemoryModules[MemoryScreen::kModules] = {
    {"M/E 1", false, 7, 7, 3, 0},  {"M/E 2", false, 7, 7, 4, 0}, {"PGM", false, 6, 6, 5, 0},
    {"SYS", true, 9, 9, 6, 9},     {"CUST", false, 5, 5, 7, 0},  {"STILL", false, 3, 3, 8, 0},
    {"OUT", true, 30, 255, 9, 0},  {"DVE", false, 4, 4, 10, 4},
};

// The two SYS items the frame offers: button index and the entry it stands for. "All Inputs" carries a fourth
// field when it is sent.
struct SysEnablesButton {
    int button;
    int entry;
    const char* text;
    bool extraField;
};
// The button number is a position among the 30 shared buttons, while the entry is an index into
// the sys states, so the two must not be swapped. Pressing button 2 speaks of sys[7], and pressing
// button 9 of sys[4].
const SysEnablesButton kSysEnablesButtons[] = {
    {2, 7, "All\nInputs", true},
    {9, 4, "Multi\nViewer", false},
};
constexpr int kSysExtraField = 255;

// Aux outputs past this one get no enables button.
constexpr int kLastOfferedAux = 19;

// Indexed by module number, so the blanks must stay: they keep the SYS text at 3 and the OUT text
// at 6.
const char* const kEnablesTitles[MemoryScreen::kModules] = {
    "", "", "", "System  'Enables'", "", "", "Output  Destination  'Enables'", "",
};

// These numbers serve three ends at once: they are the tags of the selector buttons, the result of
// selectedAuxGroup(), and the last field of an OUT "MEM_Active" value. A change here changes what
// the controller is sent.
constexpr int kGroupEffects = 0;
constexpr int kGroupRate = 1;
constexpr int kGroupNeither = 2;

// Visible, enabled and checked as asked; the check is set while the button is enabled, since a disabled button
// keeps its state.
void applyEnablesButton(TouchButton* button, bool visible, bool enabled, bool checked) {
    button->setEnabled(true);
    button->setChecked(checked);
    button->setEnabled(enabled);
    button->setVisible(visible);
}

bool routableModule(ModuleType module) {
    return module == MODULE_ME || module == static_cast<ModuleType>(3) || module == static_cast<ModuleType>(4);
}

} // namespace

// The spans leave out the spare entry, so fme1 has 8 entries but yields 7, and auxSrc has 31 but
// yields 30. Each span points into the record passed in, so writing through it changes that
// record, and the span must not outlive it. The rate flag matters only for OUT. An unknown module
// yields an empty span, over which the callers' loops do nothing.
std::span<unsigned char> MemoryScreen::enablesGroup(tag_sMemoryInfo& record, int module, bool rate) {
    switch (module) {
    case MEM_FUNC_FME1:
        return {record.fme1, 7};
    case MEM_FUNC_FME2:
        return {record.fme2, 7};
    case MEM_FUNC_PGM:
        return {record.pgm, 6};
    case MEM_FUNC_SYS:
        return {record.sys, 9};
    case MEM_FUNC_CUST:
        return {record.cust, 5};
    case MEM_FUNC_STILL:
        return {record.still, 3};
    case MEM_FUNC_OUT:
        return rate ? std::span<unsigned char>(record.auxRate, kAuxOutputs)
                    : std::span<unsigned char>(record.auxSrc, kAuxOutputs);
    case MEM_FUNC_DVE:
        return {record.dve, 4};
    default:
        return {};
    }
}

void MemoryScreen::createFunctionControls() {
    // Two lines join the "Sys" and "Out" column headers to the SYS and OUT buttons below.
    QImage picture(580, 200, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it is filled before the two lines are drawn over
    // it.
    picture.fill(Colors::empty);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixmap is made from it.
        QPainter painter(&picture);
        painter.setPen(QPen(Colors::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const QPoint path[] = {{342, 0}, {342, 110}, {252, 110}, {252, 200}};
        painter.drawPolyline(path, 4);
        painter.drawLine(474, 0, 474, 200);
    }
    m_pConnectorPicture = new QLabel(this);
    // The picture is 200 high but the label only 50, so scaling squeezes it to a quarter: the bend
    // drawn at y 110 shows at about 27. The width of 580 is the same in both, so x positions carry
    // over unscaled from the label's left edge.
    m_pConnectorPicture->setScaledContents(true);
    m_pConnectorPicture->setPixmap(QPixmap::fromImage(picture));
    m_pConnectorPicture->setGeometry(68, 78, 580, 50);
    m_pConnectorPicture->hide();

    m_pMainFunctionToolBox = new ToolBox(this);
    m_pMainFunctionToolBox->setNoBackground(true);
    m_pMainFunctionToolBox->setSpacingX(8);
    m_pMainFunctionToolBox->setSpacingY(8);
    m_pMainFunctionToolBox->setGeometry(68, 128, 585, 90);
    // Buttons are added in module order, so that position, value and tag are all the module
    // number. setUpMainFunctionButtonBar() relies on this when it fetches a button by module. The
    // modules that are not offered still get a button, which keeps the later positions right.
    for (int module = 0; module < kModules; ++module) {
        const MemoryModuleRow& row = kMemoryModules[module];
        auto* button = new TouchButton(nullptr);
        m_pMainFunctionToolBox->addButton(button, false);
        button->setBackColor(Colors::skyBlueButton);
        button->setCheckable(true);
        button->setAutoCheck(false);
        button->setAutoExclusive(true);
        button->setText(QString::fromLatin1(row.buttonText));
        button->setValue(module);
        button->setTag(module);
        button->setEnabled(row.offered);
        button->setVisible(row.offered);
        connect(button, &TouchButton::clicked, this, &MemoryScreen::onMainFunctionToolBoxButtonClicked);
    }
    m_pMainFunctionToolBox->setColumns(kModules);
    m_pMainFunctionToolBox->setRows(1);
    m_pMainFunctionToolBox->hide();
}

void MemoryScreen::createSubFunctionControls() {
    m_pEnablesFrame = new QFrame(this);
    m_pEnablesFrame->setFrameShape(QFrame::Box);
    m_pEnablesFrame->setGeometry(60, 200, 645, 240);
    m_pEnablesTitle = new TitleBar(m_pEnablesFrame);
    m_pEnablesTitle->setBackgroundBrush(Colors::black);
    m_pEnablesTitle->setTextColor(Colors::white);
    m_pEnablesTitle->setAutoFillBackground(true);
    m_pEnablesTitle->setText(QStringLiteral("Modules"));
    m_pEnablesTitle->setGeometry(0, 0, 645, 22);
    m_pSubFunctionToolBox = new ToolBox(m_pEnablesFrame);
    m_pSubFunctionToolBox->setNoBackground(true);
    m_pSubFunctionToolBox->setSpacingX(8);
    m_pSubFunctionToolBox->setSpacingY(8);
    // Three rows inside the 240-high frame (the 480 the layout names would push rows two and three out of it).
    m_pSubFunctionToolBox->setGeometry(8, 40, 630, 190);
    // One set of 30 buttons serves both SYS and OUT. The value of a button is its position, which
    // OUT reads as the aux output number and SYS looks up in kSysEnablesButtons.
    for (int i = 0; i < kEnablesButtons; ++i) {
        auto* button = new TouchButton(nullptr);
        m_pSubFunctionToolBox->addButton(button, false);
        button->setBackColor(Colors::functionButtonColor);
        button->setCheckable(true);
        button->setAutoCheck(false);
        button->setValue(i);
        button->setTag(i);
        connect(button, &TouchButton::clicked, this, &MemoryScreen::onSubFunctionToolBoxButtonClicked);
    }
    m_pSubFunctionToolBox->setColumns(10);
    m_pSubFunctionToolBox->setRows(3);
    m_pEnablesFrame->hide();

    m_pEffectsRateToolBox = new ToolBox(this);
    m_pEffectsRateToolBox->setNoBackground(true);
    m_pEffectsRateToolBox->setSpacingX(7);
    m_pEffectsRateToolBox->setSpacingY(8);
    m_pEffectsRateToolBox->setGeometry(5, 241, 55, 183);
    TouchButton* effects = Utils::createMutuallyExclusiveButton(QStringLiteral("Effects"), kGroupEffects, nullptr);
    TouchButton* rate = Utils::createMutuallyExclusiveButton(QStringLiteral("Rate"), kGroupRate, nullptr);
    // Effects has to be added before Rate, since selectedAuxGroup() goes by position: the first
    // button means group 0 and the second group 1.
    for (TouchButton* button : {effects, rate}) {
        m_pEffectsRateToolBox->addButton(button, false);
        button->setValue(button->tag());
        connect(button, &TouchButton::clicked, this, &MemoryScreen::onSubFuncToolBoxButtonClicked);
    }
    m_pEffectsRateToolBox->setColumns(1);
    m_pEffectsRateToolBox->setRows(3);
    // Starts the selector on the source states, so the first OUT page has a group to show.
    effects->setChecked(true);
    m_pEffectsRateToolBox->hide();

    // Lines of the widescreen aux set-up, which this configuration never shows.
    const QRect first = m_pSubFunctionToolBox->buttons().first()->geometry();
    // The lines are children of the page, not of the frame, so the offsets of the frame and the
    // tool box are added to the button's own position. QRect::right() is one less than the real
    // right edge, hence the + 1.
    const int left = m_pEnablesFrame->x() + m_pSubFunctionToolBox->x() + first.right() + 1 + 445;
    const int top = m_pEnablesFrame->y() + m_pSubFunctionToolBox->y() + first.top();
    const int tops[2] = {top + 240, top + first.height() + 292};
    for (int i = 0; i < 2; ++i) {
        m_pLines[i] = new QFrame(this);
        m_pLines[i]->setFrameShape(QFrame::HLine);
        m_pLines[i]->setStyleSheet(QStringLiteral("color: black"));
        m_pLines[i]->setGeometry(left, tops[i], 8, 2);
    }
    setSystemWidescreenAuxSetupLinesVisible(false);
}

void MemoryScreen::setSystemWidescreenAuxSetupLinesVisible(bool visible) {
    for (QFrame* line : m_pLines) {
        if (line != nullptr)
            line->setVisible(visible);
    }
}

// Asking the list with value() gives null for a missing button, so an incomplete selector ends as
// "neither". In that case fillOutEnables() shows the outputs disabled and unchecked.
int MemoryScreen::selectedAuxGroup() const {
    const QList<TouchButton*> buttons = m_pEffectsRateToolBox->buttons();
    if (buttons.value(0) != nullptr && buttons.at(0)->isChecked())
        return kGroupEffects;
    if (buttons.value(1) != nullptr && buttons.at(1)->isChecked())
        return kGroupRate;
    return kGroupNeither;
}

// Decides which modules can be chosen. In mode 1 each offered module can be, whatever the register
// holds now; in the other modes the register must also be available and hold some part of the
// module.
void MemoryScreen::setUpMainFunctionButtonBar() {
    if (!isActive() || m_pMainFunctionToolBox == nullptr)
        return;
    if (!m_bEnablesView || m_iSelectedMemory < 0) {
        m_pConnectorPicture->hide();
        m_pMainFunctionToolBox->hide();
        return;
    }
    m_pConnectorPicture->show();
    m_pMainFunctionToolBox->show();
    tag_sMemoryInfo& record = sMemInfo[m_iSelectedMemory];
    const QList<TouchButton*> buttons = m_pMainFunctionToolBox->buttons();
    for (int module = 0; module < kModules; ++module) {
        bool enabled = kMemoryModules[module].offered;
        if (m_iMode != 1) {
            // State 1 counts as held as well as 2: a part that is present but off still makes the
            // module worth opening. For OUT, either a source or a rate state is enough.
            const auto held = [](std::span<unsigned char> group) {
                return std::any_of(group.begin(), group.end(), [](unsigned char s) { return s != 0; });
            };
            const bool holds = held(enablesGroup(record, module, false)) ||
                               (module == MEM_FUNC_OUT && held(enablesGroup(record, module, true)));
            enabled = enabled && record.available && holds;
        }
        TouchButton* button = buttons.at(module);
        // A module that can no longer be chosen must not stay selected, or its enables would
        // remain open under a disabled button. The check is cleared before the button is disabled,
        // since a disabled button keeps its state.
        if (!enabled && module == m_iSelectedModule) {
            m_iSelectedModule = -1;
            button->setChecked(false);
        }
        button->setEnabled(enabled);
    }
}

void MemoryScreen::onMainFunctionToolBoxButtonClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    // A click that leaves the button unchecked selects no module, and -1 makes
    // setUpSubFunctionButtonBar() hide the frame.
    m_iSelectedModule = button->isChecked() ? button->value().toInt() : -1;
    setUpSubFunctionButtonBar();
    setUpHorizontalToolBar();
}

// Redraws the enables frame from the current mode, register and module. The handlers for clicks,
// reports and hardware changes all end here instead of touching single buttons, so it must be able
// to run at any time and repeat without harm.
void MemoryScreen::setUpSubFunctionButtonBar() {
    if (!isActive() || m_pEnablesFrame == nullptr)
        return;
    // Register 0 passes only in mode 1; in the other modes a register from 1 up is needed. The
    // upper limit keeps the index into sMemInfo within its 1001 records.
    const bool registerFits = (m_iMode == 1 ? m_iSelectedMemory >= 0 : m_iSelectedMemory > 0) &&
                              m_iSelectedMemory <= kRegisters;
    if (!registerFits || !m_bEnablesView || m_iSelectedModule < 0 || m_iSelectedModule >= kModules) {
        m_pEnablesFrame->hide();
        m_pEffectsRateToolBox->hide();
        setSystemWidescreenAuxSetupLinesVisible(false);
        return;
    }
    m_pEnablesFrame->show();
    m_pEnablesFrame->setEnabled(m_iMode == 1 || m_iMode == 2);
    // Modes 1 and 2 show the working copy, which carries the choices made for this store or
    // recall. Any other mode shows the stored record, in a frame disabled just above, so it can be
    // looked at but not changed.
    tag_sMemoryInfo& shown = m_iMode == 1 || m_iMode == 2 ? m_activeMemory : sMemInfo[m_iSelectedMemory];
    m_pEffectsRateToolBox->setVisible(m_iSelectedModule == MEM_FUNC_OUT);
    setSystemWidescreenAuxSetupLinesVisible(false);
    m_pEnablesTitle->setText(QString::fromLatin1(kEnablesTitles[m_iSelectedModule]));
    if (m_iSelectedModule == MEM_FUNC_SYS)
        fillSysEnables(shown);
    else if (m_iSelectedModule == MEM_FUNC_OUT)
        fillOutEnables(shown);
}

void MemoryScreen::fillSysEnables(tag_sMemoryInfo& shown) {
    const QList<TouchButton*> buttons = m_pSubFunctionToolBox->buttons();
    // The OUT page may have left up to 20 of these shared buttons visible, so all are hidden
    // before the two SYS ones are brought back.
    for (TouchButton* button : buttons)
        button->hide();
    for (const SysEnablesButton& item : kSysEnablesButtons) {
        TouchButton* button = buttons.at(item.button);
        button->setText(QString::fromLatin1(item.text));
        // State 0 gives a disabled, unchecked button, 1 an enabled one that is off, and 2 an
        // enabled one that is on.
        const unsigned char state = shown.sys[item.entry];
        applyEnablesButton(button, true, state != 0, state == 2);
    }
}

void MemoryScreen::fillOutEnables(tag_sMemoryInfo& shown) {
    ISBCDataInterface* data = GetDUZData();
    const QList<TouchButton*> buttons = m_pSubFunctionToolBox->buttons();
    const int group = selectedAuxGroup();
    for (int i = 0; i < kEnablesButtons; ++i) {
        TouchButton* button = buttons.at(i);
        const CtrlAuxOutElement* element =
            data != nullptr ? data->getAUXOutputPointer(static_cast<unsigned char>(i)) : nullptr;
        // Without the data interface the element is null too, so this check also protects the uses
        // of data further down. Outputs 20 to 29 are hidden here even when they have an element,
        // though their states remain in the record.
        if (element == nullptr || i > kLastOfferedAux) {
            button->hide();
            continue;
        }
        const ModuleType module = element->GetModuleType();
        const SlotNumber slot = element->GetSlotNumber();
        const unsigned short index = element->GetIndex();
        // The element's index counts from 0, while the name is asked for with a number one higher.
        button->setText(
            createWrappedTextFromEightCharString(data->getAuxOutputName(module, slot, index + 1u, !element->IsPVW())));
        // The slot and module type are tested first, so the card state is asked only for an output
        // that has a slot and one of the three accepted types.
        const bool routable = static_cast<int>(slot) != 0 && routableModule(module) &&
                              static_cast<int>(data->getFrontCardState(slot, module)) == 2;
        if (group == kGroupNeither) {
            applyEnablesButton(button, true, false, false);
            continue;
        }
        bool offered = routable;
        unsigned char entry = shown.auxSrc[i];
        if (group == kGroupRate) {
            // Stays 0 when the module's lookup finds no record, and 0 is among the values that
            // rule a rate out, so an output without a record is not offered one.
            int mixer = 0;
            if (module == static_cast<ModuleType>(3)) {
                // This lookup takes the index plus one, whereas the two below take it as it is.
                if (const CardUOCChannelInfo* record = data->getUOCMapPointer(slot, static_cast<unsigned char>(index + 1)))
                    mixer = record->iAuxMixerType;
            } else if (module == MODULE_ME) {
                if (const AuxOutputInfo* record = data->getAUXMEPointer(static_cast<unsigned char>(index)))
                    mixer = record->iMixerType;
            } else if (module == static_cast<ModuleType>(4)) {
                if (const AuxOutputInfo* record = data->getAUXNACPointer(slot, static_cast<unsigned char>(index)))
                    mixer = record->iMixerType;
            }
            // Rate is narrower than Effects: the output must be routable, must not be a PVW one,
            // and must have a mixer type other than 0, 3 or 4. With type 2 a routable output is
            // offered, with type 3 it is not.
            offered = !element->IsPVW() && mixer != 0 && mixer != 3 && mixer != 4 && routable;
            entry = shown.auxRate[i];
        }
        // In mode 1 an output needs both a non-zero state and hardware that can take it now; if it
        // has state 2 but is not routable, it shows disabled and unchecked while the working copy
        // keeps its 2. The other modes go by the state alone, so they show what the register holds
        // whatever the hardware does.
        if (m_iMode == 1) {
            const bool usable = offered && entry != 0;
            applyEnablesButton(button, true, usable, usable && entry == 2);
        } else {
            applyEnablesButton(button, true, entry != 0, entry == 2);
        }
    }
}

// Only sends the request; the working copy changes when the controller's report reaches
// UpdateActiveEnables(). For register 12, turning on Multi Viewer sends "12,4,2" to device "3",
// and turning on All Inputs sends "12,7,2,255". Turning off the rate of output 5 sends "12,5,1,1"
// to device "6".
void MemoryScreen::onSubFunctionToolBoxButtonClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int index = button->value().toInt();
    const int state = button->isChecked() ? 2 : 1;
    QString value;
    if (m_iSelectedModule == MEM_FUNC_SYS) {
        for (const SysEnablesButton& item : kSysEnablesButtons) {
            if (item.button != index)
                continue;
            value = QStringLiteral("%1,%2,%3").arg(m_iSelectedMemory).arg(item.entry).arg(state);
            if (item.extraField)
                value += QStringLiteral(",%1").arg(kSysExtraField);
        }
    } else if (m_iSelectedModule == MEM_FUNC_OUT) {
        value = QStringLiteral("%1,%2,%3,%4").arg(m_iSelectedMemory).arg(index).arg(state).arg(selectedAuxGroup());
    }
    // The value is still empty for a module other than SYS or OUT, or for a SYS button with no
    // entry, and then nothing is sent.
    if (!value.isEmpty())
        DUZUtilities::FrameSetValue(QString::number(m_iSelectedModule), QString(prop::MEM_Active), QVariant(value));
}

void MemoryScreen::onSubFuncToolBoxButtonClicked(bool) {
    setUpSubFunctionButtonBar();
}

// Sends one value for the whole group, using the module's "all" entry. For register 12, all SYS
// entries on is "12,9,2", and all OUT off with Effects selected is "12,255,1,0". Register 0 is
// accepted only in mode 1.
void MemoryScreen::sendAllOnOff(bool on) {
    const bool registerFits = (m_iMode == 2 && m_iSelectedMemory > 0) || (m_iMode == 1 && m_iSelectedMemory >= 0);
    if (!registerFits || m_iSelectedModule < 0 || m_iSelectedModule >= kModules)
        return;
    QString value = QStringLiteral("%1,%2,%3")
                        .arg(m_iSelectedMemory)
                        .arg(kMemoryModules[m_iSelectedModule].allIndex)
                        .arg(on ? 2 : 1);
    if (m_iSelectedModule == MEM_FUNC_OUT)
        value += QStringLiteral(",%1").arg(selectedAuxGroup());
    DUZUtilities::FrameSetValue(QString::number(m_iSelectedModule), QString(prop::MEM_Active), QVariant(value));
}

void MemoryScreen::markModuleCell(int reg, int module, bool anyOn) {
    // Register 1 is row 0 of the table. Register 0 has no row, so its reports change the record
    // but no cell.
    if (reg >= 1)
        m_pTable->item(reg - 1, kMemoryModules[module].column)->setText(anyOn ? QStringLiteral("X") : QStringLiteral(" "));
}

// A short value is read as far as it goes: states beyond the last field keep what they were.
void MemoryScreen::handleModuleReport(const QString& device, const QString& value) {
    // The value is the register followed by its states, and the device is the module. With device
    // "3", "12,2,1,0,0,0,0,0,1,0" sets sys[0] to 2, sys[1] and sys[7] to 1 and the rest to 0, then
    // puts an X in row 11, column 6.
    const QStringList fields = value.split(QLatin1Char(','));
    if (fields.size() < 2)
        return;
    bool ok = false;
    const uint reg = fields.at(0).trimmed().toUInt(&ok);
    bool moduleOk = false;
    const int module = device.trimmed().toInt(&moduleOk);
    if (!ok || reg > static_cast<uint>(kRegisters) || !moduleOk || module < 0 || module >= kModules)
        return;
    tag_sMemoryInfo& record = sMemInfo[reg];
    const int states = static_cast<int>(fields.size()) - 1;
    const MemoryModuleRow& row = kMemoryModules[module];
    bool anyOn = false;
    // Copies states until either the group or the value runs out; text that is not a number reads
    // as 0. The anyOn flag is shared by both calls, so for OUT one rate that is on marks the cell
    // even when all sources are off.
    const auto read = [&](std::span<unsigned char> group, int firstField) {
        for (int i = 0; i < static_cast<int>(group.size()) && firstField + i < static_cast<int>(fields.size()); ++i) {
            group[static_cast<size_t>(i)] = static_cast<unsigned char>(fields.at(firstField + i).trimmed().toUInt() & 0xFF);
            anyOn = anyOn || group[static_cast<size_t>(i)] == 2;
        }
    };
    if (states >= row.statesRequired) {
        read(enablesGroup(record, module, false), 1);
        // The rate states follow the 30 source states, and only a value that reaches past them carries any.
        if (module == MEM_FUNC_OUT && fields.size() > 32)
            read(enablesGroup(record, module, true), 1 + kAuxOutputs);
        // Has to follow the reads above, because the working copy is merged from the record they
        // have just filled.
        if (m_iMode == 2 && static_cast<int>(reg) == m_iSelectedMemory)
            followRecalledRegister(module);
    }
    markModuleCell(static_cast<int>(reg), module, anyOn);
    // The module bar goes first: it may drop the selected module if the register no longer holds
    // it, and the frame then hides itself in the second call.
    if (m_bEnablesView) {
        setUpMainFunctionButtonBar();
        setUpSubFunctionButtonBar();
    }
}

// The register armed for recall was stored again: the working copy takes the parts it holds now; a part the
// operator has turned off stays off (the controller reports the rest of its choices).
void MemoryScreen::followRecalledRegister(int module) {
    for (bool rate : {false, true}) {
        if (rate && module != MEM_FUNC_OUT)
            break;
        const std::span<unsigned char> stored = enablesGroup(sMemInfo[m_iSelectedMemory], module, rate);
        const std::span<unsigned char> working = enablesGroup(m_activeMemory, module, rate);
        for (std::size_t e = 0; e < stored.size() && e < working.size(); ++e) {
            // A part now missing from the register goes to 0, and one that is new to the working
            // copy takes the stored state; where both have it, the working state wins. Stored 2,
            // 0, 1 over working 1, 2, 0 gives 1, 0, 1.
            if (stored[e] == 0 || working[e] == 0)
                working[e] = stored[e];
        }
    }
}

// Unlike the value sent, a report names no register: it is the entry, an on flag and, for OUT, the
// group. Device "3" with "7,1" turns on sys[7] of the working copy. Without a third field the
// group is 0, the sources.
void MemoryScreen::handleActiveReport(const QString& device, const QString& value) {
    const QStringList fields = value.split(QLatin1Char(','));
    if (fields.size() < 2)
        return;
    const auto low8 = [](const QString& text) { return static_cast<unsigned char>(text.trimmed().toUInt() & 0xFF); };
    const unsigned char group = fields.size() > 2 ? low8(fields.at(2)) : 0;
    bool ok = false;
    const int module = device.trimmed().toInt(&ok);
    // A device that names no module leaves the working copy as it is.
    const int known = ok && module >= 0 && module < kModules ? module : kModules;
    UpdateActiveEnables(static_cast<eMemoryFunctions>(known), low8(fields.at(0)), low8(fields.at(1)), group);
}

void MemoryScreen::UpdateActiveEnables(eMemoryFunctions module, unsigned char entry, unsigned char on,
                                       unsigned char group) {
    if (module >= 0 && module < kModules) {
        // The report's flag is not a state: 0 means off and becomes 1, while anything else means
        // on and becomes 2.
        const unsigned char state = on != 0 ? 2 : 1;
        const MemoryModuleRow& row = kMemoryModules[module];
        // Entries at 0 are passed over, so All On cannot add a part the working copy does not
        // have. For OUT the "all" entry covers sources and rates alike, whichever group the report
        // names.
        if (entry == row.allIndex) {
            for (bool rate : {false, true}) {
                if (rate && module != MEM_FUNC_OUT)
                    break;
                for (unsigned char& s : enablesGroup(m_activeMemory, module, rate)) {
                    if (s != 0)
                        s = state;
                }
            }
        } else if (module == MEM_FUNC_OUT) {
            // A group above 1 or an entry from 30 up, other than 255, changes nothing.
            if (group <= 1 && entry < kAuxOutputs) {
                unsigned char& s = enablesGroup(m_activeMemory, module, group == 1)[entry];
                // In mode 1 an output at 0 can still be brought in by an "on" report, going
                // straight to 2; an "off" report leaves it at 0. The other modules have no such
                // way in: their entries at 0 stay there.
                if (s != 0)
                    s = state;
                else if (m_iMode == 1 && on != 0)
                    s = 2;
            }
        } else if (entry < row.used) {
            unsigned char& s = enablesGroup(m_activeMemory, module, false)[entry];
            if (s != 0)
                s = state;
        }
    }
    // Runs even when nothing matched, so the buttons are drawn again from the working copy after
    // each report.
    setUpSubFunctionButtonBar();
}

// The index of the changed output is not used: the whole OUT page is filled again, as names and
// routing are read afresh each time.
void MemoryScreen::slotAuxOutElementChanged(int) {
    if (isActive() && m_iSelectedModule == MEM_FUNC_OUT)
        setUpSubFunctionButtonBar();
}

void MemoryScreen::slotAuxDestPropertyChanged(QString, QString propertyName, QString) {
    // The mixer type decides which outputs are offered a rate, so a change to it can enable or
    // disable buttons on the Rate page.
    if (propertyName == QLatin1String(prop::AUX_OutMixerType))
        setUpSubFunctionButtonBar();
}

void MemoryScreen::slotCardStatusChanged(SlotNumber eSlotNum) {
    // The card state is part of what makes an output routable. The redraw is skipped while the
    // frame is hidden, since the buttons are filled again when it is next set up.
    if (isActive() && static_cast<int>(eSlotNum) >= 8 && m_pEnablesFrame->isVisible())
        setUpSubFunctionButtonBar();
}
