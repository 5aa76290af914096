#pragma once

#include "gui/controls/VirtualButtonKeypad.h"

#include <QString>
#include <QVariant>

#include <array>
#include <optional>

class TitleBar;
class TouchButton;

// The pop-up on which the operator chooses which of the four DVE channels move together: one toggle button per
// channel, named after it, and "All Links Off". Every press sends the whole set of links at once as the 4-bit mask
// "DVEL_LinkInfo" (bit 0 channel 1 to bit 3 channel 4), keeping the window's cached mask in step; a showing starts
// from the cached mask, and closing with fewer than two channels linked clears it, as one channel alone links
// nothing (not when the page closes it for another channel or key frame: closeUnsent). The DVE page builds it and
// names the channel on screen before each showing.
class DVELinkSettingsKeypad : public VirtualButtonKeypad {
    Q_OBJECT
    Q_PROPERTY(QVariant tag READ tag WRITE setTag)

public:
    // The grid numbers of the buttons the keypad uses; the others stay hidden.
    enum tag_eDVELinkButton {
        DVE_LINK_NONE = 0,
        DVE_LINK_ALL_OFF = 1,
        DVE_LINK_CHANNEL_1 = 9,
        DVE_LINK_CHANNEL_2 = 10,
        DVE_LINK_CHANNEL_3 = 11,
        DVE_LINK_CHANNEL_4 = 12,
    };
    static constexpr int kChannels = 4;

    explicit DVELinkSettingsKeypad(QWidget* parent);
    ~DVELinkSettingsKeypad() override;

    // The channel on screen, 1 to 4; any other gives the title "Invalid Key" and works on the same mask.
    void setDVELink(int channel);
    int dveChannel() const { return m_iDVEChannel; }
    // The channel buttons from the cached mask.
    void setUpButtonState();
    // The channel buttons' check states into the cached mask, which is sent.
    void SendState();
    // Closes it with nothing sent: the page moved to another channel or key frame, which the operator did not ask
    // it to, so a link half made is not cleared on the frame.
    void closeUnsent();

    QVariant tag() const { return m_tag; }
    void setTag(QVariant tag) { m_tag = tag; }

    // Channel 1 to 4's button, or null.
    TouchButton* channelButton(int channel) const;
    TitleBar* currentLinksTitle() const { return m_pCurrentLinksTitle; }
    TitleBar* channelTitle(int i) const;

    void createControls() override;
    void onShow() override;
    virtual void initButtonProp(TouchButton* button);
    virtual void disableKeyButton(tag_eDVELinkButton code);
    virtual void enableKeyButton(tag_eDVELinkButton code);
    virtual void resetAllButtons();
    virtual int parseLinkKeyType(QString name, tag_eDVELinkButton* code);
    virtual QString getKeyDevStr(tag_eDVELinkButton code);

public slots:
    void onKeypadButtonClicked(bool bChecked);

protected:
    void onHide() override;
    void followOpenedItem(const std::optional<QVariant>& shown) override;

private:
    // The name of channel 1 to 4 for its button.
    static QString channelCaption(int channel);
    static void setButtonLinked(TouchButton* button, bool linked);

    TitleBar* m_pCurrentLinksTitle = nullptr;
    std::array<TitleBar*, kChannels> m_pChannelTitles{};
    QVariant m_tag;
    int m_iDVEChannel = -1;
    bool m_bClosingUnsent = false;
};
