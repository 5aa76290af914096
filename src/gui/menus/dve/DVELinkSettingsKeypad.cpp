/*
 * Runs a pop-up of toggle buttons that link DVE channels to the channel on screen. A showing loads
 * names and link states from the cache into the buttons; from then on the buttons hold the state,
 * and a press changes them and calls SendState, which writes them to the cache and sends the
 * resulting mask. setDVELink has to name the channel before a showing, since links are read and
 * written relative to it. Closing with fewer than two channels checked clears the links, unless
 * closeUnsent does the closing.
 */
#include "gui/menus/dve/DVELinkSettingsKeypad.h"

#include "foundation/GuiSlotTranslation.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/TextUtilities.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"

namespace {

using DVELinkPad = DVELinkSettingsKeypad;

// The buttons in use and their captions; a channel's caption is its name, filled in at each showing.
struct DVELinkButtonRow {
    DVELinkPad::tag_eDVELinkButton code;
    const char* caption;
};
const DVELinkButtonRow kDVELinkButtons[] = {
    {DVELinkPad::DVE_LINK_ALL_OFF, "All\nLinks\nOff"},
    {DVELinkPad::DVE_LINK_CHANNEL_1, ""},
    {DVELinkPad::DVE_LINK_CHANNEL_2, ""},
    {DVELinkPad::DVE_LINK_CHANNEL_3, ""},
    {DVELinkPad::DVE_LINK_CHANNEL_4, ""},
};

// Row 2's hidden buttons carry the caption and the channel numbers.
constexpr int kDVELinkRowTwoFirst = 4;
constexpr int kDVELinkRowTwoLast = 7;

bool dveLinkUsedButton(int code) {
    for (const DVELinkButtonRow& row : kDVELinkButtons) {
        if (row.code == code)
            return true;
    }
    return false;
}

const char* dveLinkCaption(int code) {
    for (const DVELinkButtonRow& row : kDVELinkButtons) {
        if (row.code == code)
            return row.caption;
    }
    return "";
}

// Channel 1 to 4 as the cache's slot and card channel.
struct DVELinkChannel {
    // These start values, slot 9 and channel 1, are what a caller gets if the translation leaves
    // its outputs alone for a number outside 1 to 4.
    SlotNumber slot = SlotNumber{9};
    unsigned char channel = 1;
};
DVELinkChannel dveLinkChannel(int number) {
    DVELinkChannel c;
    TranslateDVEChnlNumToSlotnumAndChnl(static_cast<unsigned char>(number), &c.slot, &c.channel);
    return c;
}

} // namespace

DVELinkSettingsKeypad::DVELinkSettingsKeypad(QWidget* parent) : VirtualButtonKeypad(parent, true, false) {
    createControls();
}

DVELinkSettingsKeypad::~DVELinkSettingsKeypad() {
    delete m_pCurrentLinksTitle;
    for (TitleBar* label : m_pChannelTitles)
        delete label;
}

void DVELinkSettingsKeypad::createControls() {
    // A second call stops here because the title exists by then, so the labels are not built
    // twice. The size test protects the fixed cell indexes 4 to 7 used further down.
    if (gridButtons().size() != kButtonCount || m_pCurrentLinksTitle)
        return;
    for (TouchButton* button : gridButtons()) {
        const int code = button->tag().toInt();
        if (dveLinkUsedButton(code)) {
            button->setText(QString::fromLatin1(dveLinkCaption(code)));
            button->setEnabled(true);
            button->setCheckable(true);
            initButtonProp(button);
        } else {
            button->setEnabled(false);
            disconnect(button, nullptr, nullptr, nullptr);
            button->setText(QString());
            button->hide();
        }
        connect(button, &TouchButton::clicked, this, &DVELinkSettingsKeypad::onKeypadButtonClicked);
    }

    const QFont titleFont = AppSettings::fontValue(QStringLiteral("KeyPad/SingleTitleFont"));
    const QRect first = gridButton(kDVELinkRowTwoFirst)->geometry();
    const QRect last = gridButton(kDVELinkRowTwoLast)->geometry();
    // The title takes the upper half of the row and the numbers the lower. With a cell 61 high the
    // title gets 30 and the numbers 31, so the odd pixel is not lost.
    const int half = first.height() / 2;
    m_pCurrentLinksTitle = new TitleBar(this);
    m_pCurrentLinksTitle->setFont(titleFont);
    m_pCurrentLinksTitle->setAlignment(Qt::AlignCenter);
    m_pCurrentLinksTitle->setBackgroundBrush(QBrush(Colors::black));
    m_pCurrentLinksTitle->setTextColor(Colors::white);
    m_pCurrentLinksTitle->setText(QStringLiteral("Current DVE Links"));
    // QRect::right() is the last pixel inside the cell, so the + 1 makes the title reach the full
    // width of the four cells.
    m_pCurrentLinksTitle->setGeometry(first.left(), first.top(), last.right() - first.left() + 1, half);
    for (int i = 0; i < kChannels; ++i) {
        const QRect cell = gridButton(kDVELinkRowTwoFirst + i)->geometry();
        auto* label = new TitleBar(this);
        label->setFont(titleFont);
        label->setAlignment(Qt::AlignCenter);
        label->setBackgroundBrush(Qt::NoBrush);
        label->setTextColor(Colors::black);
        label->setText(QString::number(i + 1));
        label->setGeometry(cell.left(), cell.top() + half, cell.width(), cell.height() - half);
        m_pChannelTitles[static_cast<std::size_t>(i)] = label;
    }
}

void DVELinkSettingsKeypad::initButtonProp(TouchButton* button) {
    QFont font = AppSettings::fontValue(QStringLiteral("KeyPad/TextButtonFont"));
    font.setBold(true);
    button->titleBar()->setFont(font);
    button->setBackColor(Colors::Keypad::action);
    button->setTextColor(Colors::white);
    setButtonLinked(button, false);
    button->setBehavior(TouchButton::Click);
    button->setAutoExclusive(false);
    // Every release reports the check state; the handler decides the new state from the value.
    button->setClickSendsCheckState(true);
}

// The value and the check state must move together: onKeypadButtonClicked decides from the value,
// while SendState and onHide read the check state.
void DVELinkSettingsKeypad::setButtonLinked(TouchButton* button, bool linked) {
    button->setValue(linked ? 1 : 0);
    button->setChecked(linked, true);
}

TouchButton* DVELinkSettingsKeypad::channelButton(int channel) const {
    return channel >= 1 && channel <= kChannels ? buttonById(DVE_LINK_CHANNEL_1 + channel - 1) : nullptr;
}

TitleBar* DVELinkSettingsKeypad::channelTitle(int i) const {
    return i >= 0 && i < kChannels ? m_pChannelTitles[static_cast<std::size_t>(i)] : nullptr;
}

void DVELinkSettingsKeypad::setDVELink(int channel) {
    if (channel >= 1 && channel <= kChannels) {
        setTitle(QStringLiteral("Link DVE Channels"));
        m_iDVEChannel = channel;
    } else {
        setTitle(QStringLiteral("Invalid Key"));
        m_iDVEChannel = -1;
    }
}

QString DVELinkSettingsKeypad::channelCaption(int channel) {
    ISBCDataInterface* data = GetDUZData();
    // The cache index counts from zero for both card and channel: channel 3 is the first channel
    // of slot 10 and is looked up as (1, 0).
    const DVELinkChannel c = dveLinkChannel(channel);
    const CardDVEChannelInfo* record = data ? data->getDVEMapPointerUseIndex(static_cast<signed char>(c.slot - 9),
                                                                             static_cast<unsigned char>(c.channel - 1))
                                            : nullptr;
    // A channel the frame has not named is one the cache does not know yet.
    if (!record || record->sName.trimmed().isEmpty())
        return QStringLiteral("Key?");
    return createWrappedTextFromEightCharString(record->sName);
}

void DVELinkSettingsKeypad::onShow() {
    // The names are read again at each showing, so a channel renamed since the last one shows its
    // new name. The link states come last and overwrite any checks left from the previous showing.
    VirtualButtonKeypad::onShow();
    for (int channel = 1; channel <= kChannels; ++channel) {
        TouchButton* button = channelButton(channel);
        button->setText(channelCaption(channel));
        button->setEnabled(true);
        button->setCheckable(true);
    }
    setUpButtonState();
}

void DVELinkSettingsKeypad::setUpButtonState() {
    ISBCDataInterface* data = GetDUZData();
    const DVELinkChannel first = dveLinkChannel(m_iDVEChannel);
    for (int channel = 1; channel <= kChannels; ++channel) {
        const DVELinkChannel c = dveLinkChannel(channel);
        // Without a data interface the four buttons come up unlinked.
        const bool linked = data && data->AreDVEChnlLinked(first.slot, first.channel, c.slot, c.channel);
        setButtonLinked(channelButton(channel), linked);
    }
}

void DVELinkSettingsKeypad::onKeypadButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (!button)
        return;
    const int code = button->tag().toInt();
    if (code == DVE_LINK_ALL_OFF) {
        resetAllButtons();
    } else if (code >= DVE_LINK_CHANNEL_1 && code <= DVE_LINK_CHANNEL_4) {
        // The value still holds the state from before the press, whatever the click did to the
        // check state: a button at 0 becomes linked and one at 1 unlinked.
        setButtonLinked(button, button->value().toInt() != 1);
    }
    SendState();
}

void DVELinkSettingsKeypad::SendState() {
    ISBCDataInterface* data = GetDUZData();
    if (!data)
        return;
    const DVELinkChannel first = dveLinkChannel(m_iDVEChannel);
    // The cache is updated for the four channels before the mask is read from it. With channel 2
    // on screen and 2 and 3 checked, the calls unlink 1, link 2, link 3 and unlink 4, and
    // GetLinkInfo then gives the one value that is sent.
    for (int channel = 1; channel <= kChannels; ++channel) {
        const DVELinkChannel c = dveLinkChannel(channel);
        if (channelButton(channel)->isChecked())
            data->LinkDVEChnls(first.slot, first.channel, c.slot, c.channel);
        else
            data->UnlinkDVEChnls(first.slot, first.channel, c.slot, c.channel);
    }
    DUZUtilities::FrameSetValue(QString(), QString::fromLatin1(prop::DVEL_LinkInfo), QVariant(data->GetLinkInfo()));
}

void DVELinkSettingsKeypad::resetAllButtons() {
    for (TouchButton* button : gridButtons()) {
        if (button->isEnabled())
            setButtonLinked(button, false);
    }
}

void DVELinkSettingsKeypad::enableKeyButton(tag_eDVELinkButton code) {
    for (TouchButton* button : gridButtons()) {
        if (button->tag().toInt() == code)
            button->setEnabled(true);
    }
}

// For a channel button this lasts until the next showing, as onShow enables the four again. While
// disabled, the button is passed over by resetAllButtons, but its check state still counts in
// SendState.
void DVELinkSettingsKeypad::disableKeyButton(tag_eDVELinkButton code) {
    for (TouchButton* button : gridButtons()) {
        if (button->tag().toInt() == code)
            button->setEnabled(false);
    }
}

int DVELinkSettingsKeypad::parseLinkKeyType(QString, tag_eDVELinkButton*) {
    return 0;
}

QString DVELinkSettingsKeypad::getKeyDevStr(tag_eDVELinkButton) {
    return QStringLiteral("Not implemented yet");
}

void DVELinkSettingsKeypad::closeUnsent() {
    if (!isVisible())
        return;
    // The flag is up only around hide(), where onHide looks at it. It is lowered straight after,
    // so a later close by the operator clears a lone link again.
    m_bClosingUnsent = true;
    hide();
    m_bClosingUnsent = false;
}

void DVELinkSettingsKeypad::followOpenedItem(const std::optional<QVariant>& shown) {
    // An empty optional closes the pop-up; one that holds a value, even an invalid QVariant,
    // leaves it open.
    if (!shown)
        closeUnsent();
}

void DVELinkSettingsKeypad::onHide() {
    int linked = 0;
    for (int channel = 1; channel <= kChannels; ++channel)
        linked += channelButton(channel)->isChecked() ? 1 : 0;
    // One channel alone links nothing.
    if (linked <= 1 && !m_bClosingUnsent) {
        // The buttons are cleared first because SendState takes the links from them. With just
        // channel 3 checked, this unlinks the four channels in the cache and sends the mask.
        resetAllButtons();
        SendState();
    }
    VirtualButtonKeypad::onHide();
}
