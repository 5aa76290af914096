#pragma once

#include "model/Card.h"
#include "model/DVEChannel.h"
#include "model/Entity.h"
#include "model/Key.h"
#include "model/VideoFormat.h"

#include <string>

class Command;

// A DVE card (slots 9 and 10): the card part and two channels, no value of its own. "DVECard" numbered with the
// card's index, 0 or 1.
class DVECardXMLIF : public XMLIF {
public:
    virtual CardXMLIF* GetCardXMLIF() = 0;
    virtual DVEChannelXMLIF* GetDVEChannelXMLIF(unsigned char channel) = 0;
};

class DVECardSetIF {
public:
    virtual ~DVECardSetIF() = default;
    virtual bool NeedToSetIF() { return true; }
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    virtual CardSetIF* GetCardSetIF() = 0;
    virtual DVEChannelSetIF* GetDVEChannelSetIF(unsigned char channel) = 0;
};

class DVECardGetIF {
public:
    virtual ~DVECardGetIF() = default;
    virtual CardGetIF* GetCardGetIF() = 0;
    virtual DVEChannelGetIF* GetDVEChannelGetIF(unsigned char channel) = 0;
};

class DVECardCmdIF {
public:
    virtual ~DVECardCmdIF() = default;
    virtual CardCmdIF* GetCardCmdIF() = 0;
    virtual DVEChannelCmdIF* GetDVEChannelCmdIF(unsigned char channel) = 0;
};

class DVECardSetStatusIF {
public:
    virtual ~DVECardSetStatusIF() = default;
    virtual CardSetStatusIF* GetCardSetStatusIF() = 0;
    virtual DVEChannelSetStatusIF* GetDVEChannelSetStatusIF(unsigned char channel) = 0;
};

class DVECardGetStatusIF {
public:
    virtual ~DVECardGetStatusIF() = default;
    virtual CardGetStatusIF* GetCardGetStatusIF() = 0;
    virtual DVEChannelGetStatusIF* GetDVEChannelGetStatusIF(unsigned char channel) = 0;
};

class DVECardSettings
    : public CardRecord<DVECardSettings, DVECardXMLIF, DVECardSetIF, DVECardGetIF, RecordKind::Settings> {
public:
    static constexpr unsigned char kChannels = 2;

    explicit DVECardSettings(unsigned char card = 0);
    // Numbers the card and initialises, and so names, both channels.
    void Init(unsigned char card);

    // CallIF brackets the target, and a target that needs no setting gets nothing; DiffAndCallIF neither brackets
    // nor asks NeedToSetIF. Both answer 0 whatever the children answered.
    static constexpr CallPolicy kCallPolicy{
        .askFirst = true, .batch = true, .answer = CallAnswer::Zero, .diffAnswer = CallAnswer::Zero};
    void TraceCallIF() const { DebugPrint(100, "DVECardSettings::CallIF\n"); }
    // Answers 0 whatever the store answered.
    int ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) override;

    // Channels 0 and 1; none for any other index.
    DVEChannelSetIF* GetDVEChannelSetIF(unsigned char channel) override { return ChannelAt(channel); }
    DVEChannelGetIF* GetDVEChannelGetIF(unsigned char channel) override { return ChannelAt(channel); }
    DVEChannelXMLIF* GetDVEChannelXMLIF(unsigned char channel) override { return ChannelAt(channel); }
    DVEChannelSettings* GetDVEChannelSettings(unsigned char channel) { return ChannelAt(channel); }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&DVECardSettings::m_Card, &DVECardSetIF::GetCardSetIF, &DVECardGetIF::GetCardGetIF, "CARD:"));
        v(Children(&DVECardSettings::m_Channels, &DVECardSetIF::GetDVEChannelSetIF, &DVECardGetIF::GetDVEChannelGetIF,
                   "CH%d:"));
    }

private:
    DVEChannelSettings* ChannelAt(unsigned char channel) {
        return channel < kChannels ? &m_Channels[channel] : nullptr;
    }

    DVEChannelSettings m_Channels[kChannels];
};

class DVECardStatus
    : public CardRecord<DVECardStatus, DVECardXMLIF, DVECardSetStatusIF, DVECardGetStatusIF, RecordKind::Status> {
public:
    static constexpr unsigned char kChannels = DVECardSettings::kChannels;

    explicit DVECardStatus(unsigned char card = 0);
    // Numbers the card and initialises both channels' status.
    void Init(unsigned char card);

    DVEChannelSetStatusIF* GetDVEChannelSetStatusIF(unsigned char channel) override { return ChannelAt(channel); }
    DVEChannelGetStatusIF* GetDVEChannelGetStatusIF(unsigned char channel) override { return ChannelAt(channel); }
    DVEChannelXMLIF* GetDVEChannelXMLIF(unsigned char channel) override { return ChannelAt(channel); }
    DVEChannelStatus* GetDVEChannelStatus(unsigned char channel) { return ChannelAt(channel); }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&DVECardStatus::m_Card, &DVECardSetStatusIF::GetCardSetStatusIF,
                &DVECardGetStatusIF::GetCardGetStatusIF, "CARD:"));
        v(Children(&DVECardStatus::m_Channels, &DVECardSetStatusIF::GetDVEChannelSetStatusIF,
                   &DVECardGetStatusIF::GetDVEChannelGetStatusIF, "CH%d:"));
    }

private:
    DVEChannelStatus* ChannelAt(unsigned char channel) { return channel < kChannels ? &m_Channels[channel] : nullptr; }

    DVEChannelStatus m_Channels[kChannels];
};

class DVECardHandler : public EntityHandler<DVECardHandler, DVECardSettings, DVECardStatus, DVECardXMLIF, DVECardSetIF,
                                            DVECardSetStatusIF, DVECardCmdIF> {
public:
    explicit DVECardHandler(unsigned char card = 0) : EntityHandler(card, DL_DVECard) {}

    template <class V> static void ForEachChildHandler(V&& v) {
        v(ChildHandler(&DVECardHandler::m_Card, &DVECardSetIF::GetCardSetIF, &DVECardSetStatusIF::GetCardSetStatusIF,
                       &DVECardXMLIF::GetCardXMLIF, &DVECardCmdIF::GetCardCmdIF, "CARD:"));
        v(ChildHandlers(&DVECardHandler::m_Channels, &DVECardSetIF::GetDVEChannelSetIF,
                        &DVECardSetStatusIF::GetDVEChannelSetStatusIF, &DVECardXMLIF::GetDVEChannelXMLIF,
                        &DVECardCmdIF::GetDVEChannelCmdIF, "CH%d:"));
    }

    // "DVECARD" answers queries; "CARD" goes to the card part; the channel's, effect's and key frames' commands go
    // to the channel that "ch" or "channel" names. SYS_NULL_ARGUMENT, without a reply, when any argument is missing.
    int ProcessCmd(Command* command, DVECardCmdIF* cmd, DVECardSetIF* set, DVECardGetIF* get, DVECardXMLIF* settings,
                   DVECardSetStatusIF* setStatus, DVECardGetStatusIF* getStatus, DVECardXMLIF* status);
    int HandleDVECARD(Command* command, DVECardCmdIF* cmd, DVECardSetIF* set, DVECardGetIF* get, DVECardXMLIF* settings,
                      DVECardSetStatusIF* setStatus, DVECardGetStatusIF* getStatus, DVECardXMLIF* status);
    int ProcessChannelCmd(Command* command, DVECardCmdIF* cmd, DVECardSetIF* set, DVECardGetIF* get,
                          DVECardXMLIF* settings, DVECardSetStatusIF* setStatus, DVECardGetStatusIF* getStatus,
                          DVECardXMLIF* status);

private:
    CardHandler m_Card;
    DVEChannelHandler m_Channels[DVECardSettings::kChannels]{DVEChannelHandler(0), DVEChannelHandler(1)};
};

// The keyer's cursor range over the frame's DVE card records: the output window of a DVE channel where its move
// stands, and the active size of the output format. The frame root, which owns the records, plugs it in.
class DVECardCursorFrame : public KeyCursorFrameIF {
public:
    // Neither the cards nor the format are owned. Without a format, the 1920 by 1080 picture of the fallback.
    DVECardCursorFrame(DVECardSettings* cards, unsigned char cardCount, const VideoFormatSettings* outputFormat);

    bool GetDVEOutputWindow(unsigned char card, unsigned char channel, RectSettings& window) override;
    void GetOutputActiveSize(unsigned short& pixels, unsigned short& lines) override;

private:
    DVECardSettings* m_pCards;
    unsigned char m_ucCardCount;
    const VideoFormatSettings* m_pOutputFormat;
};
