/*
 * Describes a native input card as a set of interfaces, two records and a handler. The records
 * implement the interfaces by returning their own children, so a caller asks the card for an input
 * and then works on that input directly. Live inputs and saved copies lie in parallel arrays under
 * the same index. The ForEachChild and ForEachChildHandler lists name the children together with
 * the accessors that find their counterparts, which is what generic code needs to walk a card
 * without knowing its members.
 */
#pragma once

#include "model/Card.h"
#include "model/Entity.h"
#include "model/NativeInput.h"

class Command;

// A native input card: the card part, eight native inputs and the eight saved copies the frame keeps of them. The
// card has no value of its own; the frame holds four, "NICard" 0 to 3.
class NICardXMLIF : public XMLIF {
public:
    // Both the settings and the status record implement these accessors, so the handler takes two
    // pointers of this one type, one for each record.
    virtual CardXMLIF* GetCardXMLIF() = 0;
    virtual NativeInputXMLIF* GetNativeInputXMLIF(unsigned char index) = 0;
    virtual NativeInputXMLIF* GetSavedNativeInputXMLIF(unsigned char index) = 0;
};

class NICardSetIF {
public:
    virtual ~NICardSetIF() = default;
    // By default a target wants the settings and its chunk calls do nothing but answer 0. An
    // implementer overrides these three only to decline a call or to bracket it, but must supply
    // the child accessors below.
    virtual bool NeedToSetIF() { return true; }
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    virtual CardSetIF* GetCardSetIF() = 0;
    virtual NativeInputSetIF* GetNativeInputSetIF(unsigned char index) = 0;
    virtual NativeInputSetIF* GetSavedNativeInputSetIF(unsigned char index) = 0;
};

class NICardGetIF {
public:
    virtual ~NICardGetIF() = default;
    virtual CardGetIF* GetCardGetIF() = 0;
    virtual NativeInputGetIF* GetNativeInputGetIF(unsigned char index) = 0;
    virtual NativeInputGetIF* GetSavedNativeInputGetIF(unsigned char index) = 0;
};

// The accessor for saved copies is named in ForEachChildHandler, so it has to exist even though
// NICardHandler's own command methods do not call it.
class NICardCmdIF {
public:
    virtual ~NICardCmdIF() = default;
    virtual CardCmdIF* GetCardCmdIF() = 0;
    virtual NativeInputCmdIF* GetNativeInputCmdIF(unsigned char index) = 0;
    virtual NativeInputCmdIF* GetSavedNativeInputCmdIF(unsigned char index) = 0;
};

// Unlike NICardSetIF, it has no NeedToSetIF and no chunk calls: a status target can neither
// decline nor be bracketed.
class NICardSetStatusIF {
public:
    virtual ~NICardSetStatusIF() = default;
    virtual CardSetStatusIF* GetCardSetStatusIF() = 0;
    virtual NativeInputSetStatusIF* GetNativeInputSetStatusIF(unsigned char index) = 0;
    virtual NativeInputSetStatusIF* GetSavedNativeInputSetStatusIF(unsigned char index) = 0;
};

class NICardGetStatusIF {
public:
    virtual ~NICardGetStatusIF() = default;
    virtual CardGetStatusIF* GetCardGetStatusIF() = 0;
    virtual NativeInputGetStatusIF* GetNativeInputGetStatusIF(unsigned char index) = 0;
    virtual NativeInputGetStatusIF* GetSavedNativeInputGetStatusIF(unsigned char index) = 0;
};

// The accessors answer null for an input index above 7.
class NICardSettings : public CardRecord<NICardSettings, NICardXMLIF, NICardSetIF, NICardGetIF, RecordKind::Settings> {
public:
    // The one place that sets the number of inputs. The status record and the handler take theirs
    // from here, which keeps array sizes, bounds checks and loops in step.
    static constexpr unsigned char kInputs = 8;

    NICardSettings();

    // The inputs keep the numbers 0 to 7 they got in the constructor; those are places on the card
    // and do not depend on which card it is.
    void Init(unsigned char index) { Renumber(index, DL_NICard); }

    // Nothing when the target declines; otherwise the card part, the inputs and the saved inputs in one batch,
    // whose own answers do not count. DiffAndCallIF neither asks the target nor opens a batch.
    static constexpr CallPolicy kCallPolicy{.askFirst = true, .batch = true, .answer = CallAnswer::BodyOnly};
    // The card has nothing of its own to fail on.
    int ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) override;

    // The XML, set and get accessors return the same child record, each seen through a different
    // interface. A change made through the set interface therefore shows up through the get
    // interface.
    NativeInputXMLIF* GetNativeInputXMLIF(unsigned char index) override { return At(m_nativeInput, index); }
    NativeInputXMLIF* GetSavedNativeInputXMLIF(unsigned char index) override { return At(m_savedNativeInput, index); }
    NativeInputSetIF* GetNativeInputSetIF(unsigned char index) override { return At(m_nativeInput, index); }
    NativeInputSetIF* GetSavedNativeInputSetIF(unsigned char index) override { return At(m_savedNativeInput, index); }
    NativeInputGetIF* GetNativeInputGetIF(unsigned char index) override { return At(m_nativeInput, index); }
    NativeInputGetIF* GetSavedNativeInputGetIF(unsigned char index) override { return At(m_savedNativeInput, index); }

    // The child records themselves, for the live card built over them.
    NativeInputSettings* GetNativeInputSettings(unsigned char index) { return At(m_nativeInput, index); }
    NativeInputSettings* GetSavedNativeInputSettings(unsigned char index) { return At(m_savedNativeInput, index); }

    // The order is card part, live inputs, saved copies. Each entry joins a member to the
    // accessors for the same child on the set and get interfaces; mixing a live member with a
    // saved accessor would still compile, as the types are equal, but would send values to the
    // wrong input.
    template <class V> static void ForEachChild(V&& v) {
        using S = NICardSettings;
        // m_Card is inherited from CardRecord; this class declares just the two arrays.
        v(Child(&S::m_Card, &NICardSetIF::GetCardSetIF, &NICardGetIF::GetCardGetIF, "CARD:"));
        v(Children(&S::m_nativeInput, &NICardSetIF::GetNativeInputSetIF, &NICardGetIF::GetNativeInputGetIF, "NI:"));
        v(Children(&S::m_savedNativeInput, &NICardSetIF::GetSavedNativeInputSetIF,
                   &NICardGetIF::GetSavedNativeInputGetIF, "SNI:"));
    }

private:
    // Index 7 gives the last input, 8 to 255 give null. The index is unsigned, so one comparison
    // covers the whole range. Taking the array by reference makes the compiler check its length
    // against kInputs.
    static NativeInputSettings* At(NativeInputSettings (&inputs)[kInputs], unsigned char index) {
        return index < kInputs ? &inputs[index] : nullptr;
    }

    NativeInputSettings m_nativeInput[kInputs];
    NativeInputSettings m_savedNativeInput[kInputs];
};

// Declares no kCallPolicy, so the asking and batching chosen for the settings do not carry over to
// the status.
class NICardStatus
    : public CardRecord<NICardStatus, NICardXMLIF, NICardSetStatusIF, NICardGetStatusIF, RecordKind::Status> {
public:
    static constexpr unsigned char kInputs = NICardSettings::kInputs;

    NICardStatus();

    // Renumbers the card and numbers both input arrays again, more than the settings record's Init
    // does.
    void Init(unsigned char index);

    NativeInputXMLIF* GetNativeInputXMLIF(unsigned char index) override { return At(m_nativeInput, index); }
    NativeInputXMLIF* GetSavedNativeInputXMLIF(unsigned char index) override { return At(m_savedNativeInput, index); }
    NativeInputSetStatusIF* GetNativeInputSetStatusIF(unsigned char index) override { return At(m_nativeInput, index); }
    NativeInputSetStatusIF* GetSavedNativeInputSetStatusIF(unsigned char index) override {
        return At(m_savedNativeInput, index);
    }
    NativeInputGetStatusIF* GetNativeInputGetStatusIF(unsigned char index) override { return At(m_nativeInput, index); }
    NativeInputGetStatusIF* GetSavedNativeInputGetStatusIF(unsigned char index) override {
        return At(m_savedNativeInput, index);
    }

    // These return the record itself, not one of its interfaces, and give null above index 7 like
    // the other accessors.
    NativeInputStatus* GetNativeInputStatus(unsigned char index) { return At(m_nativeInput, index); }
    NativeInputStatus* GetSavedNativeInputStatus(unsigned char index) { return At(m_savedNativeInput, index); }

    // Follows the order and the tags of the settings list, with the set-status and get-status
    // accessors in place of set and get.
    template <class V> static void ForEachChild(V&& v) {
        using S = NICardStatus;
        v(Child(&S::m_Card, &NICardSetStatusIF::GetCardSetStatusIF, &NICardGetStatusIF::GetCardGetStatusIF, "CARD:"));
        v(Children(&S::m_nativeInput, &NICardSetStatusIF::GetNativeInputSetStatusIF,
                   &NICardGetStatusIF::GetNativeInputGetStatusIF, "NI:"));
        v(Children(&S::m_savedNativeInput, &NICardSetStatusIF::GetSavedNativeInputSetStatusIF,
                   &NICardGetStatusIF::GetSavedNativeInputGetStatusIF, "SNI:"));
    }

private:
    // The same bounds rule as in NICardSettings, repeated because the element type differs.
    static NativeInputStatus* At(NativeInputStatus (&inputs)[kInputs], unsigned char index) {
        return index < kInputs ? &inputs[index] : nullptr;
    }

    NativeInputStatus m_nativeInput[kInputs];
    NativeInputStatus m_savedNativeInput[kInputs];
};

class NICardHandler : public EntityHandler<NICardHandler, NICardSettings, NICardStatus, NICardXMLIF, NICardSetIF,
                                           NICardSetStatusIF, NICardCmdIF> {
public:
    // Bounds both the loop over inputs in ProcessXMLCommand and the "ch" option, whose highest
    // value is kInputs - 1 = 7.
    static constexpr unsigned char kInputs = NICardSettings::kInputs;

    explicit NICardHandler(unsigned char index);

    // The children are reached through the set interface, so a status-only call is refused with SYS_NULL_ARGUMENT.
    int ProcessXMLSettings(FrameDataStorage& store, NICardSetIF* set, NICardSetStatusIF* setStatus);
    // The card part and the eight inputs; the saved copies take no commands. SYS_FAILURE without a command interface.
    int ProcessXMLCommand(FrameDataStorage& store, NICardCmdIF* cmd);

    // Each entry joins a child handler to its four accessors: set, set status, XML and command.
    // The saved copies are included here, so a walk over this list reaches them; ProcessXMLCommand
    // does not use the list and leaves them out.
    template <class V> static void ForEachChildHandler(V&& v) {
        using H = NICardHandler;
        v(ChildHandler(&H::m_card, &NICardSetIF::GetCardSetIF, &NICardSetStatusIF::GetCardSetStatusIF,
                       &NICardXMLIF::GetCardXMLIF, &NICardCmdIF::GetCardCmdIF, "CARD:"));
        v(ChildHandlers(&H::m_nativeInput, &NICardSetIF::GetNativeInputSetIF,
                        &NICardSetStatusIF::GetNativeInputSetStatusIF, &NICardXMLIF::GetNativeInputXMLIF,
                        &NICardCmdIF::GetNativeInputCmdIF, "NI:"));
        v(ChildHandlers(&H::m_savedNativeInput, &NICardSetIF::GetSavedNativeInputSetIF,
                        &NICardSetStatusIF::GetSavedNativeInputSetStatusIF, &NICardXMLIF::GetSavedNativeInputXMLIF,
                        &NICardCmdIF::GetSavedNativeInputCmdIF, "SNI:"));
    }

    // "NICARD" answers queries only; the input words go to the native input that "ch" names, "CARD" to the card
    // part.
    int ProcessCmd(Command* command, NICardCmdIF* cmd, NICardSetIF* set, NICardGetIF* get, NICardXMLIF* settings,
                   NICardSetStatusIF* setStatus, NICardGetStatusIF* getStatus, NICardXMLIF* status);
    int HandleNICARD(Command* command, NICardXMLIF* settings, NICardXMLIF* status);
    // Expects every pointer to be non-null, as it uses them untested; ProcessCmd makes that check
    // before calling. The bus of calls ends in the chosen input's own ProcessCmd, whose answer is
    // returned unchanged.
    int ProcessNICmd(Command* command, NICardCmdIF* cmd, NICardSetIF* set, NICardGetIF* get, NICardXMLIF* settings,
                     NICardSetStatusIF* setStatus, NICardGetStatusIF* getStatus, NICardXMLIF* status);

private:
    // The handler's own member, spelled with a small c, unlike the inherited m_Card of the two
    // records.
    CardHandler m_card;
    // Default-built, then numbered in the constructor body; a new constructor would have to do the
    // same for both arrays.
    NativeInputHandler m_nativeInput[kInputs];
    NativeInputHandler m_savedNativeInput[kInputs];
};
