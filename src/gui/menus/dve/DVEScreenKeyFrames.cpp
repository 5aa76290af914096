// The DVE menu's key frames: the Effect Setup sub-menu, the key-frame selector, the run buttons and the key-frame
// header properties.
#include "gui/menus/dve/DVEScreen.h"

#include "foundation/Property.h"
#include "foundation/XPTTranslation.h"
#include "gui/controls/CMaskWrapperScaled.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/controls/DVEKeyFrameInfo.h"
#include "gui/controls/DVESettingAccess.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/dve/LinkManager.h"

#include <QColor>
#include <QDebug>

#include <iterator>

namespace {

// The tags run from 0 without gaps because they double as indexes into the caption table below. A
// function added here needs its caption at the same place there.
enum DVEEffectFunction : int { EF_NewEffect = 0, EF_ClearKF, EF_AddKF, EF_DeleteKF, EF_SaveSource };
const char* const kDVEEffectFunctionTexts[] = {"New\nEffect", "Clear\nKF", "Add\nKF", "Delete\nKF",
                                               "Save Src\nwith KF"};

constexpr QSize kDVEEffectBoxSize{380, 68};
constexpr int kDVEEffectBoxBelowPanelTop = 28;
constexpr int kDVEEffectBoxSpacingX = 10, kDVEEffectBoxSpacingY = 6;

// A new effect starts with the border colour of hue 0, saturation 0 and luma 80.
constexpr unsigned short kDVENewEffectBorderHue = 0, kDVENewEffectBorderSat = 0, kDVENewEffectBorderLuma = 80;

// The run buttons: armed, a run from this key frame is possible; disarmed, it is not.
constexpr int kDVERunArmedValue = 1, kDVERunDisarmedValue = 0;

// Style and text colour are compared first, so their setters run only on a change, while the value
// is written on each call. A null button is accepted, since the tool bar on show may not hold the
// run buttons.
void dveKfSetRunState(TouchButton* button, bool armed) {
    if (button == nullptr)
        return;
    const TouchButton::BorderStyle style = armed ? TouchButton::Raised3D : TouchButton::None;
    const QColor text = armed ? Colors::white : Colors::gray;
    if (button->borderStyle() != style)
        button->setBorderStyle(style);
    if (button->textColor() != text)
        button->setTextColor(text);
    button->setValue(armed ? kDVERunArmedValue : kDVERunDisarmedValue);
}

// Key frame 2 taking the place of key frame 1 in the cache: every setting, the window wrapper as a copy of its own
// (the two key frames must never share crop state).
void dveKfCopyKeyFrame(DVEKeyFrameInfo& to, const DVEKeyFrameInfo& from) {
    // The copy goes field by field, so a setting added to the key-frame record has to be added
    // here too. Otherwise key frame 1 keeps its own old value for that setting after it has been
    // deleted and key frame 2 has moved down.
    to.bFreezeMode = from.bFreezeMode;
    to.iStrobeMode = from.iStrobeMode;
    to.uStrobeRate = from.uStrobeRate;
    to.iFlipMode = from.iFlipMode;
    to.video = from.video;
    to.window.copyAllFrom(from.window);
    to.appliedWindow.copyAllFrom(from.appliedWindow);
    to.iBorderMode = from.iBorderMode;
    to.iBorderUnits = from.iBorderUnits;
    to.fBorderWidth = from.fBorderWidth;
    to.borderY = from.borderY;
    to.borderCb = from.borderCb;
    to.borderCr = from.borderCr;
    to.iShadowMode = from.iShadowMode;
    to.fShadowOpacity = from.fShadowOpacity;
    to.fOpacity = from.fOpacity;
    to.uShadowEdgeWidth = from.uShadowEdgeWidth;
    to.shadowY = from.shadowY;
    to.shadowCb = from.shadowCb;
    to.shadowCr = from.shadowCr;
    to.shadowWindow = from.shadowWindow;
    to.borderHue = from.borderHue;
    to.borderSaturation = from.borderSaturation;
    to.borderLightness = from.borderLightness;
    to.shadowLuma = from.shadowLuma;
    to.fShadowAspectRatio = from.fShadowAspectRatio;
    to.shotBoxButton = from.shotBoxButton;
}

} // namespace

// Each button's tag is its loop index, which the click handler later switches on. The box starts
// hidden and appears only through setSubMenuEffectDisplayState, while its place comes from
// doLayoutEffectSetup.
void DVEScreen::createControlsEffectSetup() {
    m_pEffectFunctionBox = new ToolBox(this);
    m_pEffectFunctionBox->setNoBackground(true);
    m_pEffectFunctionBox->setColumns(static_cast<int>(std::size(kDVEEffectFunctionTexts)));
    m_pEffectFunctionBox->setRows(1);
    m_pEffectFunctionBox->setSpacingX(kDVEEffectBoxSpacingX);
    m_pEffectFunctionBox->setSpacingY(kDVEEffectBoxSpacingY);
    for (int tag = 0; tag < static_cast<int>(std::size(kDVEEffectFunctionTexts)); ++tag) {
        // The box's standard buttons latch one at a time: the lit one is the command given last.
        TouchButton* button = Utils::createStdButton(QString::fromLatin1(kDVEEffectFunctionTexts[tag]), tag, nullptr);
        m_pEffectFunctionBox->addButton(button, false);
        // This button is hidden and the loop moves on before the connect below, so it is not wired
        // to the click handler.
        if (tag == EF_SaveSource) {
            button->setIsValueButton(true);
            button->setValueBackColor(QColor(Qt::cyan));
            button->setValueTextColor(Colors::black);
            button->hide();
            continue;
        }
        connect(button, &TouchButton::clicked, this, &DVEScreen::onSubMenuEffectFunctionButtonClicked);
    }
    m_pEffectFunctionBox->hide();
}

void DVEScreen::doLayoutEffectSetup() {
    if (m_pEffectFunctionBox == nullptr || m_pGroupPanel == nullptr)
        return;
    // The box is centred across the panel and set a fixed distance below its top. With a panel at
    // x 100, y 200 and 500 wide, the box goes to x = 100 + (500 - 380) / 2 = 160 and y = 228.
    const QRect group = m_pGroupPanel->geometry();
    m_pEffectFunctionBox->setGeometry(QRect(
        QPoint(group.x() + (group.width() - kDVEEffectBoxSize.width()) / 2, group.y() + kDVEEffectBoxBelowPanelTop),
        kDVEEffectBoxSize));
}

void DVEScreen::setSubMenuEffectDisplayState(bool shown) {
    if (m_pGroupPanel != nullptr) {
        m_pGroupPanel->setText(shown ? QStringLiteral("Setup Functions") : QString());
        m_pGroupPanel->setVisible(shown);
    }
    // The box lies over the group panel's area, so it is raised after being shown to stay in front
    // of its sibling widgets.
    if (m_pEffectFunctionBox != nullptr) {
        m_pEffectFunctionBox->setVisible(shown);
        if (shown)
            m_pEffectFunctionBox->raise();
    }
}

// The pressed button is found through sender(), so the slot works only when called by a signal; a
// direct call finds no button and returns. The checks come before the first change of state, so a
// refused press leaves the awaited deletions alone.
void DVEScreen::onSubMenuEffectFunctionButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    CardDVEChannelInfo* record = GetDVEMapPointer();
    if (button == nullptr || record == nullptr || !channelAdjustable(record))
        return;
    // A selection that does not translate to a name is dropped here, before anything is erased or
    // sent.
    if (TranslateDVESlotToString(m_eSlot, static_cast<unsigned short>(m_iChannel),
                                 static_cast<unsigned char>(m_iKeyFrame))
            .isEmpty())
        return;
    LinkManager* links = LinkManager::Instance();
    const auto channel = static_cast<unsigned short>(m_iChannel);
    const auto keyFrame = static_cast<unsigned char>(m_iKeyFrame);
    // The total is read once, so the later steps of a case work from the same count whatever the
    // commands do to the record meanwhile.
    const int total = record->keyFrameTotal;
    // A deletion the frame never confirmed is void once another effect command goes out on its channel; a command
    // goes out on every linked channel alike.
    LinkManager::forEachLinkedChannel(m_eSlot, static_cast<unsigned char>(channel), keyFrame,
                                      [this](SlotNumber s, unsigned char c, unsigned char) {
                                          // This has to run before the switch, because the delete
                                          // case enters new deletions in the same map. Erasing a
                                          // channel that has no entry does nothing.
                                          m_keyFrameDeletesAwaited.erase({s, c});
                                      });

    switch (button->tag().toInt()) {
    case EF_NewEffect:
        // With two key frames the total goes to 1 and both are cleared; with one, only key frame 1
        // is cleared. No deletion is noted in the map, so the drop to one key frame does not make
        // applyKeyFrameDelete copy key frame 2 over key frame 1.
        updateBorderColorProperty(kDVENewEffectBorderHue, kDVENewEffectBorderSat, kDVENewEffectBorderLuma);
        if (total > 1)
            links->SetKeyFrameTotal(m_eSlot, channel, keyFrame, static_cast<unsigned char>(total - 1));
        links->ClearKeyFrame(m_eSlot, channel, 1);
        if (total > 1)
            links->ClearKeyFrame(m_eSlot, channel, 2);
        break;
    case EF_ClearKF:
        links->ClearKeyFrame(m_eSlot, channel, keyFrame);
        break;
    case EF_AddKF:
        // Only a channel with exactly one key frame can gain one, so a press at a total of 2 sends
        // nothing.
        if (total == 1)
            links->SetKeyFrameTotal(m_eSlot, channel, 2, 2);
        break;
    case EF_DeleteKF:
        if (total >= 2) {
            m_iCheckKeyFrame2Channel = m_iDVEChannel;
            // The cache and the names follow once the frame reports the smaller total (setStateKeyframeButtons, or
            // answerKeyFrameDeleteOffScreen for the channel not on screen). The deletion goes to every linked channel
            // with two key frames, each of its own selected key frame, and each record follows its own answer.
            LinkManager::forEachLinkedChannel(
                m_eSlot, channel, keyFrame, [this](SlotNumber s, unsigned char c, unsigned char k) {
                    ISBCDataInterface* data = GetDUZData();
                    const CardDVEChannelInfo* linked = data != nullptr ? data->getDVEMapPointer(s, c) : nullptr;
                    // A linked channel with a single key frame gets no entry, as it has nothing to
                    // delete and a stale entry could be taken for a later change of its total.
                    if (linked != nullptr && linked->keyFrameTotal >= 2)
                        m_keyFrameDeletesAwaited[{s, c}] = k;
                });
            // The deletions are noted before this command goes out, so that the answer finds them.
            // With two key frames the total sent is 2 - 1 = 1.
            links->SetKeyFrameTotal(m_eSlot, channel, keyFrame, static_cast<unsigned char>(total - 1));
            // Key frame 2 is the one cleared whichever was deleted, because the surviving settings
            // end up in the place of key frame 1.
            links->ClearKeyFrame(m_eSlot, channel, 2);
        }
        break;
    default:
        break;
    }
}

// Zero stands for no deletion awaited; it cannot be mistaken for a key frame, since those are
// numbered from 1. The lookup adds no entry to the map.
int DVEScreen::awaitedKeyFrameDelete(SlotNumber slot, int channel) const {
    const auto found = m_keyFrameDeletesAwaited.find({slot, channel});
    return found != m_keyFrameDeletesAwaited.end() ? found->second : 0;
}

// Reading and erasing in one step lets a deletion be answered only once, even if the frame reports
// the total of 1 again.
int DVEScreen::takeAwaitedKeyFrameDelete(SlotNumber slot, int channel) {
    const int deleted = awaitedKeyFrameDelete(slot, channel);
    m_keyFrameDeletesAwaited.erase({slot, channel});
    return deleted;
}

// The awaited entry is taken before the record is checked, so it is used up even when there is no
// record to change.
void DVEScreen::applyKeyFrameDelete() {
    const int deleted = takeAwaitedKeyFrameDelete(m_eSlot, m_iChannel);
    CardDVEChannelInfo* record = GetDVEMapPointer();
    if (record == nullptr)
        return;
    // When key frame 1 was deleted, the survivor sits at index 1 and moves to index 0, and the
    // properties of row 0 are refreshed to match. When key frame 2 was deleted, key frame 1 is
    // already right and only the second name is blanked.
    if (deleted == 1) {
        dveKfCopyKeyFrame(record->keyFrames[0], record->keyFrames[1]);
        // The name has to be taken over before the line further down empties that of key frame 2.
        if (m_pShotBoxNameKF1 != nullptr && m_pShotBoxNameKF2 != nullptr)
            m_pShotBoxNameKF1->setText(m_pShotBoxNameKF2->text());
        updateBorderShadowProperties(&record->keyFrames[0], 0);
        updateKeyFrameHeaderProperties(record, &record->keyFrames[0], 0);
    }
    if (m_pShotBoxNameKF2 != nullptr)
        m_pShotBoxNameKF2->setText(QString());
}

void DVEScreen::answerKeyFrameDeleteOffScreen(SlotNumber slot, int channel) {
    // The entry is only looked at here and taken further down, so a report that does not yet show
    // one key frame leaves the deletion waiting for the next.
    if (awaitedKeyFrameDelete(slot, channel) == 0)
        return;
    ISBCDataInterface* data = GetDUZData();
    CardDVEChannelInfo* record =
        data != nullptr ? data->getDVEMapPointer(slot, static_cast<unsigned char>(channel)) : nullptr;
    if (record == nullptr || record->keyFrameTotal != 1)
        return;
    // The channel's cache moves as it would on screen; its knobs and names follow when it is shown again.
    if (takeAwaitedKeyFrameDelete(slot, channel) == 1)
        dveKfCopyKeyFrame(record->keyFrames[0], record->keyFrames[1]);
}

void DVEScreen::setStateEffectMenuButtonsEnabled(int keyFrameCount) {
    // Without a known count the buttons keep the state they had. With one key frame Add is enabled
    // and Delete is not; with two it is the other way round.
    if (keyFrameCount <= 0 || m_pEffectFunctionBox == nullptr)
        return;
    const bool two = keyFrameCount >= 2;
    for (int tag : {EF_NewEffect, EF_ClearKF})
        if (TouchButton* button = boxButton(m_pEffectFunctionBox, tag))
            button->setEnabled(true);
    if (TouchButton* add = boxButton(m_pEffectFunctionBox, EF_AddKF))
        add->setEnabled(!two);
    if (TouchButton* remove = boxButton(m_pEffectFunctionBox, EF_DeleteKF))
        remove->setEnabled(two);
}

void DVEScreen::setStateKeyframeButtons(int keyFrameCount) {
    TouchButton* one = boxButton(m_pKeyFrameToolBox, 0);
    TouchButton* two = boxButton(m_pKeyFrameToolBox, 1);
    if (one == nullptr || two == nullptr)
        return;
    if (keyFrameCount <= 0) {
        two->setEnabled(false);
    } else if (keyFrameCount == 1) {
        // The deletion is applied before the selection is forced to key frame 1, so the cache
        // already holds the surviving settings there when the selection turns to it.
        if (keyFrameDeletePending() != 0)
            applyKeyFrameDelete();
        forceChecked(two, false);
        forceChecked(one, true);
        two->setEnabled(false);
    } else {
        two->setEnabled(true);
        // This is a one-time request, left by the delete command, to select key frame 2 once the
        // channel has two again. It is cleared before the button is checked, so a nested call
        // cannot act on it twice.
        if (m_iCheckKeyFrame2Channel == m_iDVEChannel) {
            m_iCheckKeyFrame2Channel = 0;
            two->setChecked(true, true);
        }
    }
}

void DVEScreen::onKeyFrameButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    // Of two buttons changing over, only the one now checked counts. A press on the key frame
    // already selected ends below, without a reload or a closing of pop-ups.
    if (button == nullptr || !button->isChecked())
        return;
    const int keyFrame = button->tag().toInt();
    if (keyFrame == m_iKeyFrame || (keyFrame != 1 && keyFrame != 2))
        return;
    // Pressed or forced by a new key-frame total: what was opened for the other key frame would act on this one.
    closePopUpsForAnotherItem();
    LinkManager::Instance()->SetGUISelectedKeyFrame(m_eSlot, static_cast<unsigned short>(m_iChannel),
                                                    static_cast<unsigned char>(keyFrame));
    // The selection has to change before doKeyFrameChange, since the display methods it calls read
    // this member to decide which key frame to show.
    m_iKeyFrame = keyFrame;
    doKeyFrameChange();
    LinkManager::Instance()->CalcLinkRatios();
    updateShotBoxButtons(true);
}

void DVEScreen::doKeyFrameChange() {
    updateValueButtons(m_eSlot, m_iChannel);
    setRunButtonState();
    setStateAdvanceExtraButtons();
    setFlickerVisibleState();
    setSubMenuSelection(m_iSubMenu);
    setUpHorizontalToolBar();
}

void DVEScreen::setRunButtonState() {
    const CardDVEChannelInfo* record = GetDVEMapPointer();
    if (record == nullptr || m_iKeyFrame <= 0)
        return;
    TouchButton* toKeyFrame1 = boxButton(hToolBar(), TB_RunToKeyFrame1);
    TouchButton* toKeyFrame2 = boxButton(hToolBar(), TB_RunToKeyFrame2);
    const bool two = record->keyFrameTotal >= 2;
    // At most one run button is armed, the one leading away from the active key frame. With two
    // key frames and key frame 1 active, only the run to 2 is armed; with a single key frame
    // neither is.
    const bool atKeyFrame1 = record->activeKeyFrame == 1;
    dveKfSetRunState(toKeyFrame1, two && !atKeyFrame1);
    dveKfSetRunState(toKeyFrame2, two && atKeyFrame1);
}

void DVEScreen::updateKeyFrameHeaderProperties(CardDVEChannelInfo* record, DVEKeyFrameInfo* keyFrame, int row) {
    // The row counts from 0 and the key frame from 1, so row 1 fills the properties of key frame
    // 2. Other rows are refused.
    if (record == nullptr || keyFrame == nullptr || row < 0 || row > 1)
        return;
    const int kf = row + 1;
    const auto set = [this, kf](PropertyList list, int position, const QVariant& value) {
        if (Property* property = knobProperty(list, kf, position))
            property->setValue(value);
    };
    if (row == 0) {
        // The channel's own settings are kept with key frame 1.
        set(PL_AdvExtra, AE_ExtraSharpness, static_cast<int>(record->sharpness));
        set(PL_AdvExtra, AE_ExtraFlicker, static_cast<int>(record->flicker));
        set(PL_AdvExtra, AE_ExtraMotionThreshold, record->iMotionThreshold);
    }
    set(PL_AdvExtra, AE_ExtraStrobeRate, static_cast<int>(keyFrame->uStrobeRate));
    // A value that the on/off enumeration does not know is not written, so the property keeps its
    // earlier state. The strobe mode below is treated alike.
    const EnumValue freeze(m_eOnOffEnum, keyFrame->bFreezeMode ? 1 : 0);
    if (EnumValue::isValid(QStringList(freeze)))
        set(PL_AdvExtra, AE_ExtraFreeze, QVariant(freeze));
    const EnumValue strobe(m_eOnOffEnum, keyFrame->iStrobeMode);
    if (EnumValue::isValid(QStringList(strobe)))
        set(PL_AdvExtra, AE_ExtraStrobe, QVariant(strobe));
    set(PL_Shadow, SHP_OverallOpacity, keyFrame->fOpacity);
}
