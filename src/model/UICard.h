#pragma once

#include "model/Card.h"
#include "model/Entity.h"
#include "model/UIChannel.h"

#include <string>

class Command;

// A universal input card: the common card part and two channels. The card has no value of its own; it groups its
// children in section "UICard" with the card number, 0 to 4, and routes console lines to a channel.
class UICardXMLIF : public XMLIF {
public:
    virtual CardXMLIF* GetCardXMLIF() = 0;
    virtual UIChannelXMLIF* GetUIChannelXMLIF(unsigned char channel) = 0;
};

class UICardSetIF {
public:
    virtual ~UICardSetIF() = default;
    virtual bool NeedToSetIF() { return true; }
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    virtual CardSetIF* GetCardSetIF() = 0;
    virtual UIChannelSetIF* GetUIChannelSetIF(unsigned char channel) = 0;
};

class UICardGetIF {
public:
    virtual ~UICardGetIF() = default;
    virtual CardGetIF* GetCardGetIF() = 0;
    virtual UIChannelGetIF* GetUIChannelGetIF(unsigned char channel) = 0;
};

class UICardCmdIF {
public:
    virtual ~UICardCmdIF() = default;
    virtual CardCmdIF* GetCardCmdIF() = 0;
    virtual UIChannelCmdIF* GetUIChannelCmdIF(unsigned char channel) = 0;
};

class UICardSetStatusIF {
public:
    virtual ~UICardSetStatusIF() = default;
    virtual CardSetStatusIF* GetCardSetStatusIF() = 0;
    virtual UIChannelSetStatusIF* GetUIChannelSetStatusIF(unsigned char channel) = 0;
};

class UICardGetStatusIF {
public:
    virtual ~UICardGetStatusIF() = default;
    virtual CardGetStatusIF* GetCardGetStatusIF() = 0;
    virtual UIChannelGetStatusIF* GetUIChannelGetStatusIF(unsigned char channel) = 0;
};

// Channel getters of the records take 0 or 1; any other number gives null.
class UICardSettings : public CardRecord<UICardSettings, UICardXMLIF, UICardSetIF, UICardGetIF, RecordKind::Settings> {
public:
    static constexpr unsigned char kChannels = 2;

    UICardSettings() : CardRecord(0, DL_UICard) {}

    // Renumbers the card and gives both channels their defaults; the card part is left as it is.
    void Init(unsigned char index);

    // Nothing when the target declines; otherwise one batch around the card part and both channels. A comparing
    // copy opens no batch, and passes no child's refusal on.
    static constexpr CallPolicy kCallPolicy{.askFirst = true, .batch = true, .diffAnswer = CallAnswer::Zero};

    UIChannelXMLIF* GetUIChannelXMLIF(unsigned char channel) override { return Channel(channel); }
    UIChannelSetIF* GetUIChannelSetIF(unsigned char channel) override { return Channel(channel); }
    UIChannelGetIF* GetUIChannelGetIF(unsigned char channel) override { return Channel(channel); }

    // The child records themselves, for the live card built over them.
    UIChannelSettings* GetUIChannelSettings(unsigned char channel) { return Channel(channel); }

    // The card part follows with the flag; each channel takes only the level, for itself alone.
    void DebugMode(unsigned short level, std::string tag, bool flag);

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&UICardSettings::m_Card, &UICardSetIF::GetCardSetIF, &UICardGetIF::GetCardGetIF, "CARD:"));
        v(Children(&UICardSettings::m_channels, &UICardSetIF::GetUIChannelSetIF, &UICardGetIF::GetUIChannelGetIF,
                   "UICh"));
    }

private:
    UIChannelSettings* Channel(unsigned char channel) { return channel < kChannels ? &m_channels[channel] : nullptr; }

    UIChannelSettings m_channels[kChannels];
};

class UICardStatus
    : public CardRecord<UICardStatus, UICardXMLIF, UICardSetStatusIF, UICardGetStatusIF, RecordKind::Status> {
public:
    static constexpr unsigned char kChannels = 2;

    UICardStatus() : CardRecord(0, DL_UICard) {}

    void Init(unsigned char index);

    UIChannelXMLIF* GetUIChannelXMLIF(unsigned char channel) override { return Channel(channel); }
    UIChannelSetStatusIF* GetUIChannelSetStatusIF(unsigned char channel) override { return Channel(channel); }
    UIChannelGetStatusIF* GetUIChannelGetStatusIF(unsigned char channel) override { return Channel(channel); }

    UIChannelStatus* GetUIChannelStatus(unsigned char channel) { return Channel(channel); }

    // As the settings: the card part follows with the flag, each channel only the level.
    void DebugMode(unsigned short level, std::string tag, bool flag);

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&UICardStatus::m_Card, &UICardSetStatusIF::GetCardSetStatusIF, &UICardGetStatusIF::GetCardGetStatusIF,
                "CARD:"));
        v(Children(&UICardStatus::m_channels, &UICardSetStatusIF::GetUIChannelSetStatusIF,
                   &UICardGetStatusIF::GetUIChannelGetStatusIF, "UICh"));
    }

private:
    UIChannelStatus* Channel(unsigned char channel) { return channel < kChannels ? &m_channels[channel] : nullptr; }

    UIChannelStatus m_channels[kChannels];
};

class UICardHandler : public EntityHandler<UICardHandler, UICardSettings, UICardStatus, UICardXMLIF, UICardSetIF,
                                           UICardSetStatusIF, UICardCmdIF> {
public:
    explicit UICardHandler(unsigned char index = 0);

    void Init(unsigned char index);
    // The frame's native format, for the HD15 connectors' window test. Not owned.
    void SetNativeFormat(const VideoFormatGetIF* format);

    // As the settings: the card part follows with the flag, each channel only the level.
    void DebugMode(unsigned short level, std::string tag, bool flag);

    template <class V> static void ForEachChildHandler(V&& v) {
        v(ChildHandler(&UICardHandler::m_card, &UICardSetIF::GetCardSetIF, &UICardSetStatusIF::GetCardSetStatusIF,
                       &UICardXMLIF::GetCardXMLIF, &UICardCmdIF::GetCardCmdIF, "CARD:"));
        v(ChildHandlers(&UICardHandler::m_channels, &UICardSetIF::GetUIChannelSetIF,
                        &UICardSetStatusIF::GetUIChannelSetStatusIF, &UICardXMLIF::GetUIChannelXMLIF,
                        &UICardCmdIF::GetUIChannelCmdIF, "UICh"));
    }

    // "UICARD" answers queries only; "CARD" goes to the card part; the channel and connector words go to the channel
    // that "ch" (or "channel") names.
    int ProcessCmd(Command* command, UICardCmdIF* cmd, UICardSetIF* set, UICardGetIF* get, UICardXMLIF* settings,
                   UICardSetStatusIF* setStatus, UICardGetStatusIF* getStatus, UICardXMLIF* status);
    int HandleUICARD(Command* command, UICardXMLIF* settings, UICardXMLIF* status);
    int HandleUICHAN(Command* command, UICardCmdIF* cmd, UICardSetIF* set, UICardGetIF* get, UICardXMLIF* settings,
                     UICardSetStatusIF* setStatus, UICardGetStatusIF* getStatus, UICardXMLIF* status);

private:
    CardHandler m_card;
    UIChannelHandler m_channels[UICardSettings::kChannels];
};
