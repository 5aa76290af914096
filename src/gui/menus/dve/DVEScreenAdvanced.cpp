// The DVE menu's advanced sub-menus: Color Effects and DVE Extras with their processing and mode buttons.
#include "gui/menus/dve/DVEScreen.h"

#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/DVESettingAccess.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/dve/LinkManager.h"
#include "gui/shell/messages/MessageSeverity.h"
#include "gui/shell/messages/MessageWindow.h"
#include "model/VideoFormat.h"

#include <QColor>

#include <iterator>

namespace {

// What a button of the advanced boxes is: a toggle choosing knobs, a value stepping through two members, a value
// chosen from the list of its members, or an unused cell (hidden and disabled).
enum class DVEAdvKind { Toggle, StepValue, ListValue, Unused };
// Pairs a button's label with its behaviour. The position of a row in its table doubles as the
// button's tag, so inserting or moving a row changes which button the handlers below react to.
struct DVEAdvButtonRow {
    const char* text;
    DVEAdvKind kind;
};

// Tags of the colour buttons, which are also row indexes of kDVEAdvColorRows. The jumps from 2 to
// 4 and from 6 to 9 step over the blank rows 3, 7 and 8.
enum DVEAdvColorButton : int {
    ACB_BrightContrast = 0,
    ACB_RGBBright,
    ACB_RGBContrast,
    ACB_Mono = 4,
    ACB_HueSat,
    ACB_Gamma,
    ACB_Invert = 9
};
// Ten rows for the ten cells of the 5 by 2 colour box. The blank rows still become hidden buttons,
// so that row number, tag and number of buttons added stay in step; removing one would shift Mono
// or Invert off its tag.
const DVEAdvButtonRow kDVEAdvColorRows[] = {
    {"Bright\nContrast", DVEAdvKind::Toggle},
    {"RGB\nBright", DVEAdvKind::Toggle},
    {"RGB\nContrast", DVEAdvKind::Toggle},
    {"", DVEAdvKind::Unused},
    {"Mono", DVEAdvKind::StepValue},
    {"Hue\nSat", DVEAdvKind::Toggle},
    {"Gamma", DVEAdvKind::Unused},
    {"", DVEAdvKind::Unused},
    {"", DVEAdvKind::Unused},
    {"Invert", DVEAdvKind::StepValue},
};

// The order of these tags is shared by four arrays: the rows, the properties to send, and the two
// lists of stored values in createControlsAdvExtra() and onSubMenuAdvExtraButtonValueChanged(). A
// new button needs an entry at the same place in each of them.
enum DVEAdvExtraButton : int { AXB_ImageFlip = 0, AXB_KFFreeze, AXB_RunFreeze, AXB_Strobe };
// Image Flip has its own enumeration and opens a list; the other three use the on/off enumeration
// and step between its two members.
const DVEAdvButtonRow kDVEAdvExtraRows[] = {{"Image\nFlip", DVEAdvKind::ListValue},
                                            {"KF\nFreeze", DVEAdvKind::StepValue},
                                            {"Run\nFreeze", DVEAdvKind::StepValue},
                                            {"Strobe", DVEAdvKind::StepValue}};
// The property each extras button sends, by tag.
const char* const kDVEAdvExtraProperties[] = {prop::DVEKF_AdvHVFlip, prop::DVEKF_AdvHVFrzMode, prop::DVEE_RunFrzMode,
                                              prop::DVEKF_AdvHVStbMode};

// Tags of the processing buttons and row indexes of kDVEAdvProcRows. Sharpness, Flicker and
// MotionThreshold choose knobs, while DeInterlace carries a value and is handled by a separate
// slot.
enum DVEAdvProcButton : int { APB_Sharpness = 0, APB_Flicker, APB_DeInterlace, APB_MotionThreshold, APB_MotionInfo };
const DVEAdvButtonRow kDVEAdvProcRows[] = {{"Sharp-\nness", DVEAdvKind::Toggle},
                                           {"Flicker\nFilter", DVEAdvKind::Toggle},
                                           {"De-\nIntrlace", DVEAdvKind::ListValue},
                                           {"Motion\nThres-\nhold", DVEAdvKind::Toggle},
                                           {"Motion\nInfo", DVEAdvKind::Unused}};

// Must equal the type name carried by the de-interlace button's value, because dveAdvMember()
// compares the names and drops a value whose type is called anything else.
const char kDVEAdvDeInterlaceEnum[] = "DeInterlace";
// The de-interlace member at which setStateAdvanceExtraButtons() takes the Motion Threshold button
// away.
constexpr int kDVEAdvFieldFrame = 1;

// The index is the selector's tag: 0 opens Color Effects and 1 opens DVE Extras, as
// onAdvancedSubMenuButtonClicked() and setSubMenuAdvancedDisplayState() assume.
const char* const kDVEAdvSelectorTexts[] = {"Color\nEffects", "DVE\nExtras"};
constexpr int kDVEAdvSelectorLeft = 8;
constexpr QSize kDVEAdvSelectorSize{68, 140};
constexpr int kDVEAdvSelectorBelowTable = 168;
constexpr QSize kDVEAdvColorBoxSize{380, 146};
constexpr int kDVEAdvColorBoxBelowPanelTop = 24;
// Counting just the gaps between columns, five columns with four gaps of 8 share 380 - 32 = 348
// pixels, about 69.6 each. The extras box below has four columns and three gaps, 302 - 24 = 278
// pixels or 69.5 each, so the columns of the two boxes line up when both start at the same left
// edge.
constexpr QSize kDVEAdvProcBoxSize{380, 68};
constexpr QSize kDVEAdvExtraBoxSize{302, 68};
constexpr int kDVEAdvBoxSpacingX = 8, kDVEAdvBoxSpacingY = 6;

const char kDVEAdvMotionInfoTitle[] = "Motion Threshold Information";
const char kDVEAdvMotionInfoText[] =
    "The motion threshold sets how much a picture must change between fields before the de-interlacer treats it "
    "as motion.";

// Makes an empty box with the common spacing and no background of its own. The parent passed in is
// the owner, in the usual Qt way, so callers keep a plain pointer.
ToolBox* dveAdvMakeBox(QWidget* parent, int columns, int rows) {
    auto* box = new ToolBox(parent);
    box->setNoBackground(true);
    box->setColumns(columns);
    box->setRows(rows);
    box->setSpacingX(kDVEAdvBoxSpacingX);
    box->setSpacingY(kDVEAdvBoxSpacingY);
    return box;
}

// Builds one button from its table row and adds it to the box. The value may be null: toggles and
// unused cells do not read it, and a value button without one simply starts with no value set.
TouchButton* dveAdvMakeButton(ToolBox* box, const DVEAdvButtonRow& row, int tag, const EnumValue* value) {
    TouchButton* button = Utils::createStdButton(QString::fromLatin1(row.text), tag, nullptr);
    switch (row.kind) {
    case DVEAdvKind::Toggle:
        button->setAutoCheck(false);
        break;
    case DVEAdvKind::StepValue:
    case DVEAdvKind::ListValue: {
        // Both value kinds share the same set-up and differ in behaviour and colours: stepping
        // buttons use Toggle with black on cyan, list buttons use PopUp with white on blue.
        // createControlsAdvanced() later finds the list buttons by that PopUp behaviour.
        const bool step = row.kind == DVEAdvKind::StepValue;
        button->setCheckable(false);
        button->setAutoExclusive(false);
        button->setBehavior(step ? TouchButton::Toggle : TouchButton::PopUp);
        button->setIsValueButton(true);
        button->setValueBackColor(step ? QColor(Qt::cyan) : Colors::blue);
        button->setValueTextColor(step ? Colors::black : Colors::white);
        if (value != nullptr)
            button->setValue(QVariant(*value));
        break;
    }
    case DVEAdvKind::Unused:
        button->setCheckable(false);
        button->setAutoExclusive(false);
        button->setEnabled(false);
        break;
    }
    box->addButton(button, false);
    // An unused cell is added like the others and then hidden, which keeps its place and tag in
    // the box.
    button->setVisible(row.kind != DVEAdvKind::Unused);
    return button;
}

// The member a value button reports, when it is one of the named enumeration; -1 otherwise.
int dveAdvMember(const QVariant& value, const QString& enumeration) {
    if (!EnumValue::isValid(value))
        return -1;
    // The type pointer is tested before its name is read, and a member of another enumeration
    // gives -1. Callers treat a negative result as nothing to send, so an unexpected value never
    // reaches the link.
    const EnumValue member(value.toStringList());
    return member.type() != nullptr && member.type()->name() == enumeration ? member.value() : -1;
}

} // namespace

// ---- Building ----

void DVEScreen::createControlsAdvanced() {
    // The selector is created before the sub-menu boxes. setSubMenuAdvColorDisplayState() and
    // setSubMenuAdvExtraDisplayState() check their own box for null but use the selector
    // unchecked, which holds as long as it exists first.
    m_pAdvancedToolBox = new ToolBox(this);
    m_pAdvancedToolBox->setNoBackground(true);
    m_pAdvancedToolBox->setColumns(1);
    m_pAdvancedToolBox->setRows(static_cast<int>(std::size(kDVEAdvSelectorTexts)));
    m_pAdvancedToolBox->setSpacingX(kDVEAdvBoxSpacingX);
    m_pAdvancedToolBox->setSpacingY(kDVEAdvBoxSpacingY);
    for (int tag = 0; tag < static_cast<int>(std::size(kDVEAdvSelectorTexts)); ++tag) {
        TouchButton* button =
            Utils::createMutuallyExclusiveButton(QString::fromLatin1(kDVEAdvSelectorTexts[tag]), tag, nullptr);
        connect(button, &TouchButton::clicked, this, &DVEScreen::onAdvancedSubMenuButtonClicked);
        m_pAdvancedToolBox->addButton(button, false);
    }
    m_pAdvancedToolBox->hide();
    createControlsAdvColor();
    createControlsAdvExtra();
    // Runs after both creation methods because it walks the boxes they make. The lambda is
    // evaluated when a list button calls it, so it answers with the selection of that moment and
    // not the one in force while the page was being built.
    for (ToolBox* box : {m_pAdvColorToolBox, m_pAdvExtraToolBox, m_pAdvExtraProcToolBox}) {
        for (TouchButton* button : box->buttons()) {
            if (button->behavior() == TouchButton::PopUp)
                button->setListOpenedFor([this] { return openedForSelection(); });
        }
    }
}

void DVEScreen::createControlsAdvColor() {
    m_pAdvColorToolBox = dveAdvMakeBox(this, 5, 2);
    for (int tag = 0; tag < static_cast<int>(std::size(kDVEAdvColorRows)); ++tag) {
        const DVEAdvButtonRow& row = kDVEAdvColorRows[tag];
        // Mono and Invert are the two colour buttons with a value; the rest get null.
        const EnumValue* value = tag == ACB_Mono ? &m_vMono : (tag == ACB_Invert ? &m_vInvert : nullptr);
        TouchButton* button = dveAdvMakeButton(m_pAdvColorToolBox, row, tag, value);
        // Toggles report through clicked and stepping buttons through valueChanged. Unused cells
        // match neither branch and stay unconnected, so turning one into a live button takes no
        // more than a change of kind here, plus handling of its tag in the slot.
        if (row.kind == DVEAdvKind::Toggle)
            connect(button, &TouchButton::clicked, this, &DVEScreen::onSubMenuAdvColorButtonClicked);
        else if (row.kind == DVEAdvKind::StepValue)
            connect(button, qOverload<QVariant>(&TouchButton::valueChanged), this,
                    &DVEScreen::onSubMenuAdvColorButtonValueChanged);
    }
    m_pAdvColorToolBox->hide();
}

void DVEScreen::createControlsAdvExtra() {
    m_pAdvExtraToolBox = dveAdvMakeBox(this, 4, 1);
    // Indexed by tag, in the order of DVEAdvExtraButton.
    const EnumValue* extraValues[] = {&m_vImageFlip, &m_vKeyFrameFreeze, &m_vRunFreeze, &m_vStrobe};
    for (int tag = 0; tag < static_cast<int>(std::size(kDVEAdvExtraRows)); ++tag) {
        TouchButton* button = dveAdvMakeButton(m_pAdvExtraToolBox, kDVEAdvExtraRows[tag], tag, extraValues[tag]);
        connect(button, qOverload<QVariant>(&TouchButton::valueChanged), this,
                &DVEScreen::onSubMenuAdvExtraButtonValueChanged);
    }
    m_pAdvExtraToolBox->hide();

    m_pAdvExtraProcToolBox = dveAdvMakeBox(this, 5, 1);
    for (int tag = 0; tag < static_cast<int>(std::size(kDVEAdvProcRows)); ++tag) {
        const DVEAdvButtonRow& row = kDVEAdvProcRows[tag];
        TouchButton* button =
            dveAdvMakeButton(m_pAdvExtraProcToolBox, row, tag, tag == APB_DeInterlace ? &m_vDeInterlace : nullptr);
        // De-Intrlace is the one list button of this box and reports a value; the others, the
        // disabled Motion Info included, are connected to the click slot, which sorts them by tag.
        if (row.kind == DVEAdvKind::ListValue)
            connect(button, qOverload<QVariant>(&TouchButton::valueChanged), this,
                    &DVEScreen::onSubMenuAdvExtraProcButtonValueChanged);
        else
            connect(button, &TouchButton::clicked, this, &DVEScreen::onSubMenuAdvExtraProcButtonClicked);
    }
    m_pAdvExtraProcToolBox->hide();
}

// ---- Layout and display ----

void DVEScreen::doLayoutAdvanced() {
    if (m_pAdvancedToolBox == nullptr || m_pChannelTable == nullptr)
        return;
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A table at y 40 with
    // height 200 has bottom 239, so the selector starts at 239 + 1 + 168 = 408.
    m_pAdvancedToolBox->setGeometry(
        QRect(QPoint(kDVEAdvSelectorLeft, m_pChannelTable->geometry().bottom() + 1 + kDVEAdvSelectorBelowTable),
              kDVEAdvSelectorSize));
    doLayoutAdvColor();
    doLayoutAdvExtra();
}

void DVEScreen::doLayoutAdvColor() {
    if (m_pAdvColorToolBox == nullptr || m_pGroupPanel == nullptr)
        return;
    // Centres the box horizontally in the group panel: with the panel at x 100 and 500 wide, the
    // left edge is 100 + (500 - 380) / 2 = 160. The panel must have its geometry before this runs.
    const QRect group = m_pGroupPanel->geometry();
    m_pAdvColorToolBox->setGeometry(QRect(
        QPoint(group.x() + (group.width() - kDVEAdvColorBoxSize.width()) / 2, group.y() + kDVEAdvColorBoxBelowPanelTop),
        kDVEAdvColorBoxSize));
}

void DVEScreen::doLayoutAdvExtra() {
    if (m_pAdvExtraToolBox == nullptr || m_pGroupPanel == nullptr || m_pUpperPanel == nullptr ||
        m_pLowerPanel == nullptr)
        return;
    const QRect group = m_pGroupPanel->geometry();
    // Both boxes use the left edge that centres the wider processing box. The narrower extras box
    // is therefore not centred itself but starts in line with the buttons above it.
    const int left = group.x() + (group.width() - kDVEAdvProcBoxSize.width()) / 2;
    // Taken from the lower panel's height and applied to both panels, so the boxes sit equally far
    // below the panel tops. A panel 100 high gives (100 - 68) / 2 = 16.
    const int inset = (m_pLowerPanel->height() - kDVEAdvProcBoxSize.height()) / 2;
    m_pAdvExtraProcToolBox->setGeometry(QRect(QPoint(left, m_pUpperPanel->y() + inset), kDVEAdvProcBoxSize));
    m_pAdvExtraToolBox->setGeometry(QRect(QPoint(left, m_pLowerPanel->y() + inset), kDVEAdvExtraBoxSize));
}

void DVEScreen::setSubMenuAdvancedDisplayState(bool shown) {
    if (m_pAdvancedToolBox == nullptr)
        return;
    // The main sub-menu buttons and this selector replace each other: one is shown exactly when
    // the other is hidden.
    if (m_pMainSubMenuToolBox != nullptr)
        m_pMainSubMenuToolBox->setVisible(!shown);
    m_pAdvancedToolBox->setVisible(shown);
    // Leaving closes both sub-menus whichever was open, which also clears the panel titles.
    // m_iAdvancedSubMenu is kept, so coming back reopens the last choice.
    if (!shown) {
        setSubMenuAdvColorDisplayState(false);
        setSubMenuAdvExtraDisplayState(false);
        return;
    }
    m_pAdvancedToolBox->raise();
    // The check mark is set to match the remembered sub-menu, then the other sub-menu is closed
    // before the chosen one is shown. With any other value in m_iAdvancedSubMenu neither branch
    // runs and just the selector appears.
    if (m_iAdvancedSubMenu == SubMenuColorEffects) {
        boxButton(m_pAdvancedToolBox, 0)->setChecked(true, true);
        setSubMenuAdvExtraDisplayState(false);
        setSubMenuAdvColorDisplayState(true);
    } else if (m_iAdvancedSubMenu == SubMenuExtras) {
        boxButton(m_pAdvancedToolBox, 1)->setChecked(true, true);
        setSubMenuAdvColorDisplayState(false);
        setSubMenuAdvExtraDisplayState(true);
    }
}

void DVEScreen::setSubMenuAdvColorDisplayState(bool shown) {
    if (m_pAdvColorToolBox == nullptr || m_pGroupPanel == nullptr)
        return;
    // Showing also swaps the main buttons for the selector, so the result is the same when this is
    // called without setSubMenuAdvancedDisplayState().
    if (shown) {
        if (m_pMainSubMenuToolBox != nullptr)
            m_pMainSubMenuToolBox->hide();
        m_pAdvancedToolBox->show();
        m_pGroupPanel->setText(QStringLiteral("Brightness, Contrast, and Color"));
    } else {
        m_pGroupPanel->setText(QString());
    }
    m_pGroupPanel->setVisible(shown);
    m_pAdvColorToolBox->setVisible(shown);
    if (shown)
        m_pAdvColorToolBox->raise();
}

void DVEScreen::setSubMenuAdvExtraDisplayState(bool shown) {
    // The processing box is not tested here; createControlsAdvExtra() makes it together with the
    // extras box, so one existing implies the other.
    if (m_pAdvExtraToolBox == nullptr || m_pUpperPanel == nullptr || m_pLowerPanel == nullptr)
        return;
    if (shown) {
        if (m_pMainSubMenuToolBox != nullptr)
            m_pMainSubMenuToolBox->hide();
        m_pAdvancedToolBox->show();
        m_pLowerPanel->setText(QStringLiteral("Flip, Freeze, and Strobe"));
        m_pUpperPanel->setText(QStringLiteral("Processing"));
    } else {
        m_pLowerPanel->setText(QString());
        m_pUpperPanel->setText(QString());
    }
    for (QWidget* widget : {static_cast<QWidget*>(m_pUpperPanel), static_cast<QWidget*>(m_pLowerPanel),
                            static_cast<QWidget*>(m_pAdvExtraToolBox), static_cast<QWidget*>(m_pAdvExtraProcToolBox)})
        widget->setVisible(shown);
    // The boxes are siblings of the panels they lie on, so they are raised to be drawn above them.
    if (shown) {
        m_pAdvExtraToolBox->raise();
        m_pAdvExtraProcToolBox->raise();
    }
}

// ---- Presses ----

void DVEScreen::onAdvancedSubMenuButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    // The choice is stored before setSubMenuSelection() is called, because
    // setSubMenuAdvancedDisplayState() reads it to decide what to show.
    m_iAdvancedSubMenu = button->tag().toInt() == 0 ? SubMenuColorEffects : SubMenuExtras;
    setSubMenuSelection(m_iAdvancedSubMenu);
}

void DVEScreen::onSubMenuAdvColorButtonClicked(bool) {
    setSubMenuKnobState(SubMenuColorEffects);
}

void DVEScreen::onSubMenuAdvColorButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int tag = button->tag().toInt();
    if (tag != ACB_Mono && tag != ACB_Invert)
        return;
    // The button has already moved to its new value when this slot runs. If the channel may not be
    // adjusted, the stored mode is written back so the button does not show a change that was
    // never sent.
    if (!channelAdjustable(GetDVEMapPointer())) {
        button->setValue(QVariant(tag == ACB_Mono ? m_vMono : m_vInvert));
        return;
    }
    const int member = dveAdvMember(value, m_eOnOffEnum->name());
    if (member < 0)
        return;
    // The button changes for good when the frame reports the mode back.
    LinkManager::Instance()->UpdateGenericKFMode(
        m_eSlot, static_cast<unsigned short>(m_iChannel), static_cast<unsigned char>(m_iKeyFrame),
        QString::fromLatin1(tag == ACB_Mono ? prop::DVEV_MonoMode : prop::DVEV_InvertMode), QVariant(member), true);
}

void DVEScreen::onSubMenuAdvExtraButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button != nullptr && !channelAdjustable(GetDVEMapPointer()))
        button->setChecked(!button->isChecked(), true);
}

void DVEScreen::onSubMenuAdvExtraButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    // The tag indexes both stored[] and kDVEAdvExtraProperties below, so anything outside 0 to 3
    // has to be turned away first.
    const int tag = button->tag().toInt();
    if (tag < AXB_ImageFlip || tag > AXB_Strobe)
        return;
    const EnumValue* stored[] = {&m_vImageFlip, &m_vKeyFrameFreeze, &m_vRunFreeze, &m_vStrobe};
    if (!channelAdjustable(GetDVEMapPointer())) {
        button->setValue(QVariant(*stored[tag]));
        return;
    }
    // Image Flip is checked against its own enumeration and the three others against on/off; a
    // value of the wrong type gives -1 and is dropped.
    const int member = dveAdvMember(value, tag == AXB_ImageFlip ? m_eImageFlipEnum->name() : m_eOnOffEnum->name());
    if (member < 0)
        return;
    // m_vImageFlip and its neighbours are not updated here. They still hold the previous value
    // after sending, and that is what a refused press would restore.
    LinkManager::Instance()->UpdateGenericKFMode(
        m_eSlot, static_cast<unsigned short>(m_iChannel), static_cast<unsigned char>(m_iKeyFrame),
        QString::fromLatin1(kDVEAdvExtraProperties[tag]), QVariant(member), true);
}

void DVEScreen::onSubMenuAdvExtraProcButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    if (!channelAdjustable(GetDVEMapPointer())) {
        // A refused press has already flipped a checkable button, so it is flipped back. Buttons
        // that cannot be checked have nothing to undo.
        if (button->checkable())
            button->setChecked(!button->isChecked(), true);
        return;
    }
    switch (button->tag().toInt()) {
    case APB_Sharpness:
    case APB_Flicker:
    case APB_MotionThreshold:
        // The buttons are brought in line with the current knob binding first, then the knob bar
        // is rebuilt from their state.
        setStateKnobModifierButtons(m_eKnobsBarBinding);
        setUpKnobsToolBar();
        break;
    case APB_MotionInfo:
        putUpMessage(QString::fromLatin1(kDVEAdvMotionInfoText), QString::fromLatin1(kDVEAdvMotionInfoTitle),
                     eSeverityNote, true);
        break;
    default:
        break;
    }
}

void DVEScreen::onSubMenuAdvExtraProcButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || button->tag().toInt() != APB_DeInterlace)
        return;
    if (!channelAdjustable(GetDVEMapPointer())) {
        button->setValue(QVariant(m_vDeInterlace));
        return;
    }
    const int member = dveAdvMember(value, QString::fromLatin1(kDVEAdvDeInterlaceEnum));
    if (member < 0)
        return;
    // Sent as the bare member number for the selected slot, channel and key frame, like the other
    // mode buttons.
    LinkManager::Instance()->UpdateGenericKFMode(
        m_eSlot, static_cast<unsigned short>(m_iChannel), static_cast<unsigned char>(m_iKeyFrame),
        QString::fromLatin1(prop::DVEKF_AdvDeinterlace), QVariant(member), true);
}

// ---- Enable and visibility rules ----

void DVEScreen::setStateAdvanceExtraButtons() {
    TouchButton* sharpness = boxButton(m_pAdvExtraProcToolBox, APB_Sharpness);
    TouchButton* flicker = boxButton(m_pAdvExtraProcToolBox, APB_Flicker);
    TouchButton* deInterlace = boxButton(m_pAdvExtraProcToolBox, APB_DeInterlace);
    TouchButton* motion = boxButton(m_pAdvExtraProcToolBox, APB_MotionThreshold);
    TouchButton* runFreeze = boxButton(m_pAdvExtraToolBox, AXB_RunFreeze);
    // Run Freeze is left out of this test and checked where it is used, so its absence does not
    // stop the processing buttons from being updated.
    if (sharpness == nullptr || flicker == nullptr || deInterlace == nullptr || motion == nullptr)
        return;
    const bool keyFrame2 = m_iKeyFrame == 2;

    // De-interlacing and its motion threshold apply to interlaced native formats. The threshold
    // button is unchecked before it is hidden, because a hidden button left checked would still
    // claim its knob.
    if (!m_bNativeInterlaced) {
        deInterlace->setEnabled(false);
        forceUncheck(motion);
        motion->hide();
    } else {
        // Visibility follows the de-interlace mode and enabling follows the key frame,
        // independently. On key frame 1 with mode 1 the threshold is hidden while De-Intrlace
        // stays enabled; on key frame 2 with another mode it is visible but unchecked and
        // disabled.
        if (m_vDeInterlace.value() == kDVEAdvFieldFrame) {
            forceUncheck(motion);
            motion->hide();
        } else {
            motion->show();
        }
        if (!keyFrame2) {
            motion->setEnabled(true);
            deInterlace->setEnabled(true);
        } else {
            forceUncheck(motion);
            motion->setEnabled(false);
            deInterlace->setEnabled(false);
        }
    }

    // On key frame 2 the processing buttons cannot be used. They lose their check before being
    // disabled so that they no longer select a knob.
    if (keyFrame2) {
        for (TouchButton* button : {sharpness, flicker}) {
            forceUncheck(button);
            button->setEnabled(false);
        }
    } else {
        sharpness->setEnabled(true);
        flicker->setEnabled(true);
        if (runFreeze != nullptr)
            runFreeze->setEnabled(true);
    }

    // The unchecking above can change which knobs are wanted, so the bar is rebuilt last. It is
    // left alone while another sub-menu is selected, since the bar then belongs to that one.
    if (m_iSubMenu == SubMenuExtras) {
        setStateKnobModifierButtons(m_eKnobsBarBinding);
        setUpKnobsToolBar();
    }
}

void DVEScreen::setFlickerVisibleState() {
    TouchButton* flicker = boxButton(m_pAdvExtraProcToolBox, APB_Flicker);
    ISBCDataInterface* data = GetDUZData();
    const VideoFormatContainer* format = data != nullptr ? data->getNativeFormat() : nullptr;
    // Without a native format there is nothing to decide by, and the button keeps its present
    // visibility.
    if (flicker == nullptr || format == nullptr)
        return;
    const bool interlaced = format->IsInterlacedOrPsF();
    flicker->setVisible(interlaced);
    // If the knob bar is currently showing the extras knobs, hiding the button alone would leave
    // its knob behind, so the check is removed and the bar rebuilt. Under any other binding the
    // bar is not touched.
    if (!interlaced && m_eKnobsBarBinding == DVEKnobsExtras) {
        forceUncheck(flicker);
        setUpKnobsToolBar();
    }
}
