#pragma once

#include "model/Card.h"
#include "model/Entity.h"
#include "model/UOChannel.h"

#include <string>

class Command;

// A universal output card (slots 11 to 13): the card part, whether the frame reports its Yxo option, and two output
// channels. "UOCard" numbered with the card's index, 0 to 2.
class UOCardXMLIF : public XMLIF {
public:
    virtual CardXMLIF* GetCardXMLIF() = 0;
    virtual UOChannelXMLIF* GetUOChannelXMLIF(unsigned char channel) = 0;
};

class UOCardSetIF {
public:
    virtual ~UOCardSetIF() = default;
    virtual bool NeedToSetIF() { return true; }
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    virtual CardSetIF* GetCardSetIF() = 0;
    virtual UOChannelSetIF* GetUOChannelSetIF(unsigned char channel) = 0;
};

class UOCardGetIF {
public:
    virtual ~UOCardGetIF() = default;
    virtual CardGetIF* GetCardGetIF() = 0;
    virtual UOChannelGetIF* GetUOChannelGetIF(unsigned char channel) = 0;
};

class UOCardSetStatusIF {
public:
    virtual ~UOCardSetStatusIF() = default;
    virtual CardSetStatusIF* GetCardSetStatusIF() = 0;
    virtual UOChannelSetStatusIF* GetUOChannelSetStatusIF(unsigned char channel) = 0;
    virtual int SetHasYxo(bool value) = 0;
};

class UOCardGetStatusIF {
public:
    virtual ~UOCardGetStatusIF() = default;
    virtual CardGetStatusIF* GetCardGetStatusIF() = 0;
    virtual UOChannelGetStatusIF* GetUOChannelGetStatusIF(unsigned char channel) = 0;
    virtual bool GetHasYxo() const = 0;
};

class UOCardCmdIF {
public:
    virtual ~UOCardCmdIF() = default;
    virtual CardCmdIF* GetCardCmdIF() = 0;
    virtual UOChannelCmdIF* GetUOChannelCmdIF(unsigned char channel) = 0;
};

// The slot of output card `card`: the n-th output card sits in the n-th of slots 11 to 13.
SlotNumber UOCardSlot(unsigned char card);

class UOCardSettings : public CardRecord<UOCardSettings, UOCardXMLIF, UOCardSetIF, UOCardGetIF, RecordKind::Settings> {
public:
    static constexpr unsigned char kChannels = 2;

    // Memory groups; each is the same group of both channels.
    enum tag_eUOCardEnables : int {
        UO_CARD_ENABLES_OUTPUT = UOChannelSettings::UO_CHANNEL_ENABLES_OUTPUT,
        UO_CARD_ENABLES_CURVE = UOChannelSettings::UO_CHANNEL_ENABLES_CURVE,
        UO_CARD_ENABLES_TIME = UOChannelSettings::UO_CHANNEL_ENABLES_TIME,
    };

    // Card 0 with both channels at their defaults; Init numbers the card and points the channels at its buckets.
    UOCardSettings();
    // Channel j feeds from the card's program bucket j (30 to 35) and preview bucket j (69 to 74).
    void Init(unsigned char card);

    using EntityRecord::AnythingSet;
    void SetEnables(tag_eUOCardEnables group);
    void UnSetEnables(tag_eUOCardEnables group);
    bool AnythingSet(tag_eUOCardEnables group) const;

    // CallIF brackets the target, unless it needs no setting; the last failing part decides the result. A comparing
    // copy neither brackets nor asks NeedToSetIF, and answers 0 whatever the parts answered.
    static constexpr CallPolicy kCallPolicy{
        .askFirst = true, .batch = true, .answer = CallAnswer::BodyOnly, .diffAnswer = CallAnswer::Zero};

    // Channels 0 and 1; none for any other index.
    UOChannelXMLIF* GetUOChannelXMLIF(unsigned char channel) override { return GetUOChannelSettings(channel); }
    UOChannelSetIF* GetUOChannelSetIF(unsigned char channel) override { return GetUOChannelSettings(channel); }
    UOChannelGetIF* GetUOChannelGetIF(unsigned char channel) override { return GetUOChannelSettings(channel); }

    UOChannelSettings* GetUOChannelSettings(unsigned char channel) {
        return channel < kChannels ? &m_Channels[channel] : nullptr;
    }
    const UOChannelSettings* GetUOChannelSettings(unsigned char channel) const {
        return channel < kChannels ? &m_Channels[channel] : nullptr;
    }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&UOCardSettings::m_Card, &UOCardSetIF::GetCardSetIF, &UOCardGetIF::GetCardGetIF, "CARD:"));
        v(Children(&UOCardSettings::m_Channels, &UOCardSetIF::GetUOChannelSetIF, &UOCardGetIF::GetUOChannelGetIF,
                   "CH:"));
    }

private:
    UOChannelSettings m_Channels[kChannels];
};

class UOCardStatus
    : public CardRecord<UOCardStatus, UOCardXMLIF, UOCardSetStatusIF, UOCardGetStatusIF, RecordKind::Status> {
public:
    static constexpr unsigned char kChannels = UOCardSettings::kChannels;

    // No Yxo option, flagged, so that a first status query reports it.
    UOCardStatus();
    void Init(unsigned char card) { Renumber(card, DL_UOCard); }

    int SetHasYxo(bool value) override { return Store(m_HasYxo, value); }
    bool GetHasYxo() const override { return m_HasYxo.value; }

    UOChannelXMLIF* GetUOChannelXMLIF(unsigned char channel) override { return GetUOChannelStatus(channel); }
    UOChannelSetStatusIF* GetUOChannelSetStatusIF(unsigned char channel) override {
        return GetUOChannelStatus(channel);
    }
    UOChannelGetStatusIF* GetUOChannelGetStatusIF(unsigned char channel) override {
        return GetUOChannelStatus(channel);
    }

    UOChannelStatus* GetUOChannelStatus(unsigned char channel) {
        return channel < kChannels ? &m_Channels[channel] : nullptr;
    }

    // Any non-zero number means the option is there; written as 0 or 1. Its setter's answer is not counted: the
    // card part and the channels make the handler's result.
    template <class V> static void ForEachField(V&& v) {
        v(Field<codec::UINT8>(DL_HasYxo, &UOCardStatus::m_HasYxo, &UOCardSetStatusIF::SetHasYxo,
                              &UOCardGetStatusIF::GetHasYxo)
              .Uncounted());
    }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&UOCardStatus::m_Card, &UOCardSetStatusIF::GetCardSetStatusIF, &UOCardGetStatusIF::GetCardGetStatusIF,
                "CARD:"));
        v(Children(&UOCardStatus::m_Channels, &UOCardSetStatusIF::GetUOChannelSetStatusIF,
                   &UOCardGetStatusIF::GetUOChannelGetStatusIF, "CH:"));
    }

private:
    Flagged<bool> m_HasYxo;
    UOChannelStatus m_Channels[kChannels];
};

class UOCardHandler : public EntityHandler<UOCardHandler, UOCardSettings, UOCardStatus, UOCardXMLIF, UOCardSetIF,
                                           UOCardSetStatusIF, UOCardCmdIF> {
public:
    explicit UOCardHandler(unsigned char card = 0);

    // SYS_FAILURE without the command interface.
    int ProcessXMLCommand(FrameDataStorage& store, UOCardCmdIF* cmd);

    template <class V> static void ForEachChildHandler(V&& v) {
        v(ChildHandler(&UOCardHandler::m_Card, &UOCardSetIF::GetCardSetIF, &UOCardSetStatusIF::GetCardSetStatusIF,
                       &UOCardXMLIF::GetCardXMLIF, &UOCardCmdIF::GetCardCmdIF, "CARD:"));
        v(ChildHandlers(&UOCardHandler::m_Channels, &UOCardSetIF::GetUOChannelSetIF,
                        &UOCardSetStatusIF::GetUOChannelSetStatusIF, &UOCardXMLIF::GetUOChannelXMLIF,
                        &UOCardCmdIF::GetUOChannelCmdIF, "CH:"));
    }

    // "UOCARD" answers queries only; "CARD" goes to the card part; the channel's words go to the channel that "ch"
    // names, without which they are refused with SYS_CMD_UNKNOWN. SYS_NULL_ARGUMENT, without a reply, when any argument
    // is missing.
    int ProcessCmd(Command* command, UOCardCmdIF* cmd, UOCardSetIF* set, UOCardGetIF* get, UOCardXMLIF* settings,
                   UOCardSetStatusIF* setStatus, UOCardGetStatusIF* getStatus, UOCardXMLIF* status);
    int HandleUOCARD(Command* command, UOCardCmdIF* cmd, UOCardSetIF* set, UOCardGetIF* get, UOCardXMLIF* settings,
                     UOCardSetStatusIF* setStatus, UOCardGetStatusIF* getStatus, UOCardXMLIF* status);

private:
    CardHandler m_Card;
    UOChannelHandler m_Channels[UOCardSettings::kChannels];
};
