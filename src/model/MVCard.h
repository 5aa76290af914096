/*
 * Declares the multiviewer card as a tree of children seen through separate interfaces for XML,
 * settings, status and commands. MVCardSettings and MVCardStatus each hold such a tree in memory
 * and implement the interfaces over it, while MVCardHandler holds a matching tree of handlers that
 * move data and commands through those interfaces. Generic code walks the trees through the
 * ForEach templates, which list fields and children once. Window and output indexes mean the same
 * child in the records, the handler and the interfaces, so the array sizes must agree.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/Card.h"
#include "model/Color.h"
#include "model/Entity.h"
#include "model/MVClock.h"
#include "model/MVLayout.h"
#include "model/MVOutput.h"
#include "model/MVPIP.h"

#include <string>

class Command;

// The multiviewer card: one output format and DVI sync polarity for both outputs, a layout, a clock, sixteen
// windows, two outputs, the card part and the border and widescreen-marker colours. Section "MVCard", numbered by
// the card (always 0). Window indexes are 0 to 15 and output indexes 0 or 1; the accessors do not check them.
class MVCardXMLIF : public XMLIF {
public:
    virtual MVLayoutXMLIF* GetMVLayoutXMLIF() = 0;
    virtual MVPIPXMLIF* GetMVPIPXMLIF(unsigned char window) = 0;
    virtual MVOutputXMLIF* GetMVOutputXMLIF(unsigned char output) = 0;
    virtual MVClockXMLIF* GetMVClockXMLIF() = 0;
    virtual CardXMLIF* GetCardXMLIF() = 0;
    virtual ColorXMLIF* GetBorderColorXMLIF() = 0;
    virtual ColorXMLIF* GetWidescreenMarkerColorXMLIF() = 0;
};

// The target that settings are written to: two values of the card's own, the way to the children's
// targets, and hooks around a batch of writes. Console commands write through this type, so the
// target may be a plain record such as MVCardSettings or an object that does more with each value.
class MVCardSetIF {
public:
    virtual ~MVCardSetIF() = default;
    // The default lets CallIF go ahead; a target overrides it when it wants to say that it needs
    // no writing.
    virtual bool NeedToSetIF() { return true; }
    // StartChunk and EndChunk mark the two ends of one batch. The defaults do nothing, so a target
    // without batching needs no code for them. As DiffAndCallIF does not use them, a target must
    // also cope with setters called outside a batch.
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    virtual int SetOutputFormat(eMVFormat value) = 0;
    virtual int SetDVISyncPolarity(eSyncPolarity value) = 0;
    virtual MVLayoutSetIF* GetMVLayoutSetIF() = 0;
    virtual MVPIPSetIF* GetMVPIPSetIF(unsigned char window) = 0;
    virtual MVOutputSetIF* GetMVOutputSetIF(unsigned char output) = 0;
    virtual MVClockSetIF* GetMVClockSetIF() = 0;
    virtual CardSetIF* GetCardSetIF() = 0;
    virtual ColorSetIF* GetBorderColorSetIF() = 0;
    virtual ColorSetIF* GetWidescreenMarkerColorSetIF() = 0;
};

// The read side of the settings. The two values can be read through a const pointer, but the child
// accessors are not const, so reaching a child takes a non-const one.
class MVCardGetIF {
public:
    virtual ~MVCardGetIF() = default;
    virtual eMVFormat GetOutputFormat() const = 0;
    virtual eSyncPolarity GetDVISyncPolarity() const = 0;
    virtual MVLayoutGetIF* GetMVLayoutGetIF() = 0;
    virtual MVPIPGetIF* GetMVPIPGetIF(unsigned char window) = 0;
    virtual MVOutputGetIF* GetMVOutputGetIF(unsigned char output) = 0;
    virtual MVClockGetIF* GetMVClockGetIF() = 0;
    virtual CardGetIF* GetCardGetIF() = 0;
    virtual ColorGetIF* GetBorderColorGetIF() = 0;
    virtual ColorGetIF* GetWidescreenMarkerColorGetIF() = 0;
};

// Has no operation of the card's own, only the way to those of the children, such as SetClockHour
// behind GetMVClockCmdIF. Neither record class implements it, so a command is not stored along
// with the settings or the status.
class MVCardCmdIF {
public:
    virtual ~MVCardCmdIF() = default;
    virtual MVLayoutCmdIF* GetMVLayoutCmdIF() = 0;
    virtual MVPIPCmdIF* GetMVPIPCmdIF(unsigned char window) = 0;
    virtual MVOutputCmdIF* GetMVOutputCmdIF(unsigned char output) = 0;
    virtual MVClockCmdIF* GetMVClockCmdIF() = 0;
    virtual CardCmdIF* GetCardCmdIF() = 0;
    virtual ColorCmdIF* GetBorderColorCmdIF() = 0;
    virtual ColorCmdIF* GetWidescreenMarkerColorCmdIF() = 0;
};

// Differs from MVCardSetIF in having neither values of the card's own nor batch hooks: status is
// reported child by child.
class MVCardSetStatusIF {
public:
    virtual ~MVCardSetStatusIF() = default;
    virtual MVLayoutSetStatusIF* GetMVLayoutSetStatusIF() = 0;
    virtual MVPIPSetStatusIF* GetMVPIPSetStatusIF(unsigned char window) = 0;
    virtual MVOutputSetStatusIF* GetMVOutputSetStatusIF(unsigned char output) = 0;
    virtual MVClockSetStatusIF* GetMVClockSetStatusIF() = 0;
    virtual CardSetStatusIF* GetCardSetStatusIF() = 0;
    virtual ColorSetStatusIF* GetBorderColorSetStatusIF() = 0;
    virtual ColorSetStatusIF* GetWidescreenMarkerColorSetStatusIF() = 0;
};

// The read side of the status. No accessor is const, so even a reader needs a non-const pointer.
class MVCardGetStatusIF {
public:
    virtual ~MVCardGetStatusIF() = default;
    virtual MVLayoutGetStatusIF* GetMVLayoutGetStatusIF() = 0;
    virtual MVPIPGetStatusIF* GetMVPIPGetStatusIF(unsigned char window) = 0;
    virtual MVOutputGetStatusIF* GetMVOutputGetStatusIF(unsigned char output) = 0;
    virtual MVClockGetStatusIF* GetMVClockGetStatusIF() = 0;
    virtual CardGetStatusIF* GetCardGetStatusIF() = 0;
    virtual ColorGetStatusIF* GetBorderColorGetStatusIF() = 0;
    virtual ColorGetStatusIF* GetWidescreenMarkerColorGetStatusIF() = 0;
};

// The card's settings held in memory, at once an XML section, a target for writes and a source for
// reads. One record can therefore be filled from, or copied to, another object through the same
// interfaces. A new setting needs a member, a setter, a getter and an entry in ForEachField;
// without that entry, code that walks the fields passes it by.
class MVCardSettings : public CardRecord<MVCardSettings, MVCardXMLIF, MVCardSetIF, MVCardGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "MVCardSettings";
    // Taken from the window record, so that the arrays, the numbering loops and the console limit
    // for "pip" all follow one number.
    static constexpr unsigned char kWindowCount = MVPIPSettings::kWindowCount;
    static constexpr unsigned char kOutputCount = 2;

    // 1280x720p @59.94, +H+V, a black border and a half-green marker; every window at its starting title and source.
    MVCardSettings();
    // Gives the record another section number after construction, which starts it at 0.
    void Init(unsigned char index) { Renumber(index, DL_MVCard); }

    // CallIF asks the target first (NeedToSetIF) and brackets it with its chunk; DiffAndCallIF does neither. Both
    // answer 0 whatever was refused.
    static constexpr CallPolicy kCallPolicy{
        .askFirst = true, .batch = true, .answer = CallAnswer::Zero, .diffAnswer = CallAnswer::Zero};

    // The setters hand the value to Store without a range check of their own. The limits stand in
    // ForEachField and in the console options of HandleMVCARD.
    int SetOutputFormat(eMVFormat value) override { return Store(m_OutputFormat, value); }
    int SetDVISyncPolarity(eSyncPolarity value) override { return Store(m_DVISyncPolarity, value); }
    eMVFormat GetOutputFormat() const override { return m_OutputFormat.value; }
    eSyncPolarity GetDVISyncPolarity() const override { return m_DVISyncPolarity.value; }

    // The set, get and XML accessors of a child all lead to the same object, so a value stored
    // through one is what the others see. The pointers lead into this record: the caller must not
    // delete them or keep them after the record is gone.
    MVLayoutSetIF* GetMVLayoutSetIF() override { return &m_layout; }
    // The index goes straight into the array, so 15 is the last valid window and 16 would lie past
    // the end.
    MVPIPSetIF* GetMVPIPSetIF(unsigned char window) override { return &m_windows[window]; }
    MVOutputSetIF* GetMVOutputSetIF(unsigned char output) override { return &m_outputs[output]; }
    MVClockSetIF* GetMVClockSetIF() override { return &m_clock; }
    ColorSetIF* GetBorderColorSetIF() override { return &m_borderColor; }
    ColorSetIF* GetWidescreenMarkerColorSetIF() override { return &m_markerColor; }
    MVLayoutGetIF* GetMVLayoutGetIF() override { return &m_layout; }
    MVPIPGetIF* GetMVPIPGetIF(unsigned char window) override { return &m_windows[window]; }
    MVOutputGetIF* GetMVOutputGetIF(unsigned char output) override { return &m_outputs[output]; }
    MVClockGetIF* GetMVClockGetIF() override { return &m_clock; }
    ColorGetIF* GetBorderColorGetIF() override { return &m_borderColor; }
    ColorGetIF* GetWidescreenMarkerColorGetIF() override { return &m_markerColor; }
    // Both record classes offer these, which lets ProcessCmd pass a child its section in the same
    // way for settings and for status.
    MVLayoutXMLIF* GetMVLayoutXMLIF() override { return &m_layout; }
    MVPIPXMLIF* GetMVPIPXMLIF(unsigned char window) override { return &m_windows[window]; }
    MVOutputXMLIF* GetMVOutputXMLIF(unsigned char output) override { return &m_outputs[output]; }
    MVClockXMLIF* GetMVClockXMLIF() override { return &m_clock; }
    ColorXMLIF* GetBorderColorXMLIF() override { return &m_borderColor; }
    ColorXMLIF* GetWidescreenMarkerColorXMLIF() override { return &m_markerColor; }

    // The child records themselves, for the live card built over them.
    MVLayoutSettings& GetMVLayoutSettings() { return m_layout; }
    MVPIPSettings& GetMVPIPSettings(unsigned char window) { return m_windows[window]; }
    // For callers that hold a const record; the other accessors for child records need a non-const
    // one.
    const MVPIPSettings& GetMVPIPSettings(unsigned char window) const { return m_windows[window]; }
    MVOutputSettings& GetMVOutputSettings(unsigned char output) { return m_outputs[output]; }
    MVClockSettings& GetMVClockSettings() { return m_clock; }
    ColorSettings& GetBorderColorSettings() { return m_borderColor; }
    ColorSettings& GetWidescreenMarkerColorSettings() { return m_markerColor; }

    // Describes each field once, with its label, codec, member, setter and getter, and calls v
    // with them in this order. Different operations can so run over one list and cannot disagree
    // about which fields exist.
    template <class V> static void ForEachField(V&& v) {
        using S = MVCardSettings;
        // The upper bound is MV_FORMAT_NONE here, whereas the console option "format" passes
        // MV_FORMAT_LAST. The third argument is not the constructor's starting format either.
        v(Field<codec::INT32>(DL_VideoFormat, &S::m_OutputFormat, &MVCardSetIF::SetOutputFormat,
                              &MVCardGetIF::GetOutputFormat)
              .Traced("SetOutputFormat")
              .Clamp(0, MV_FORMAT_NONE, MV_FORMAT_NONE));
        // These are the limits of the console option "dvisyncpol", and the third argument equals
        // the constructor's starting polarity.
        v(Field<codec::INT32>(DL_DVIPol, &S::m_DVISyncPolarity, &MVCardSetIF::SetDVISyncPolarity,
                              &MVCardGetIF::GetDVISyncPolarity)
              .Traced("SetDVISyncPolarity")
              .Clamp(SYNC_POL_PH_PV, SYNC_POL_NH_NV, SYNC_POL_PH_PV));
    }

    // Calls v for each child in the order written, layout before clock. An entry pairs the member
    // with the accessors that find its counterpart in another target or source, so a child left
    // out here would be skipped by whatever walks the list.
    template <class V> static void ForEachChild(V&& v) {
        using S = MVCardSettings;
        using Set = MVCardSetIF;
        using Get = MVCardGetIF;
        v(Child(&S::m_layout, &Set::GetMVLayoutSetIF, &Get::GetMVLayoutGetIF, "Lyt:"));
        v(Child(&S::m_clock, &Set::GetMVClockSetIF, &Get::GetMVClockGetIF, "Clk:"));
        // Children covers a whole array: its accessors take an index, and the text has a %d where
        // single children have a fixed word.
        v(Children(&S::m_windows, &Set::GetMVPIPSetIF, &Get::GetMVPIPGetIF, "PIP:%d"));
        v(Children(&S::m_outputs, &Set::GetMVOutputSetIF, &Get::GetMVOutputGetIF, "Out:%d"));
        // The member m_Card is not declared in this class but inherited from CardRecord.
        v(Child(&S::m_Card, &Set::GetCardSetIF, &Get::GetCardGetIF, "Card"));
        // Both colours are of one type, so swapping the accessors of these two entries would still
        // compile and would exchange border and marker.
        v(Child(&S::m_borderColor, &Set::GetBorderColorSetIF, &Get::GetBorderColorGetIF, nullptr));
        v(Child(&S::m_markerColor, &Set::GetWidescreenMarkerColorSetIF, &Get::GetWidescreenMarkerColorGetIF, nullptr));
    }

private:
    // Written through Store and read through .value; assigning .value directly would go round
    // Store.
    Flagged<eMVFormat> m_OutputFormat;
    Flagged<eSyncPolarity> m_DVISyncPolarity;

    MVLayoutSettings m_layout;
    // The position is the window number, because the constructor calls Init(i) on element i.
    MVPIPSettings m_windows[kWindowCount];
    MVOutputSettings m_outputs[kOutputCount];
    MVClockSettings m_clock;
    // Both colours are numbered 0, so the labels are what tells their sections apart.
    ColorSettings m_borderColor{0, DL_BrdrClr, COLOR_TYPE_CUSTOM};
    ColorSettings m_markerColor{0, DL_MkrClr, COLOR_TYPE_CUSTOM};
};

// No field of its own: it holds and writes the children's status.
class MVCardStatus
    : public CardRecord<MVCardStatus, MVCardXMLIF, MVCardSetStatusIF, MVCardGetStatusIF, RecordKind::Status> {
public:
    // Numbers the windows and outputs as the settings record does; the other children keep the
    // numbers from their own constructors or initialisers.
    MVCardStatus();
    void Init(unsigned char index) { Renumber(index, DL_MVCard); }

    // As in the settings record, one child object stands behind its set, get and XML accessors, so
    // what one caller reports the next one reads.
    MVLayoutSetStatusIF* GetMVLayoutSetStatusIF() override { return &m_layout; }
    MVPIPSetStatusIF* GetMVPIPSetStatusIF(unsigned char window) override { return &m_windows[window]; }
    MVOutputSetStatusIF* GetMVOutputSetStatusIF(unsigned char output) override { return &m_outputs[output]; }
    MVClockSetStatusIF* GetMVClockSetStatusIF() override { return &m_clock; }
    ColorSetStatusIF* GetBorderColorSetStatusIF() override { return &m_borderColor; }
    ColorSetStatusIF* GetWidescreenMarkerColorSetStatusIF() override { return &m_markerColor; }
    MVLayoutGetStatusIF* GetMVLayoutGetStatusIF() override { return &m_layout; }
    MVPIPGetStatusIF* GetMVPIPGetStatusIF(unsigned char window) override { return &m_windows[window]; }
    MVOutputGetStatusIF* GetMVOutputGetStatusIF(unsigned char output) override { return &m_outputs[output]; }
    MVClockGetStatusIF* GetMVClockGetStatusIF() override { return &m_clock; }
    ColorGetStatusIF* GetBorderColorGetStatusIF() override { return &m_borderColor; }
    ColorGetStatusIF* GetWidescreenMarkerColorGetStatusIF() override { return &m_markerColor; }
    MVLayoutXMLIF* GetMVLayoutXMLIF() override { return &m_layout; }
    MVPIPXMLIF* GetMVPIPXMLIF(unsigned char window) override { return &m_windows[window]; }
    MVOutputXMLIF* GetMVOutputXMLIF(unsigned char output) override { return &m_outputs[output]; }
    MVClockXMLIF* GetMVClockXMLIF() override { return &m_clock; }
    ColorXMLIF* GetBorderColorXMLIF() override { return &m_borderColor; }
    ColorXMLIF* GetWidescreenMarkerColorXMLIF() override { return &m_markerColor; }

    // The child records by their own types, for callers that need more than an interface offers.
    // The references are good only as long as this record lives.
    MVLayoutStatus& GetMVLayoutStatus() { return m_layout; }
    MVPIPStatus& GetMVPIPStatus(unsigned char window) { return m_windows[window]; }
    MVOutputStatus& GetMVOutputStatus(unsigned char output) { return m_outputs[output]; }
    MVClockStatus& GetMVClockStatus() { return m_clock; }
    ColorStatus& GetBorderColorStatus() { return m_borderColor; }
    ColorStatus& GetWidescreenMarkerColorStatus() { return m_markerColor; }

    // Keeps the order and the texts of MVCardSettings::ForEachChild, with the status accessors in
    // place of the settings ones.
    template <class V> static void ForEachChild(V&& v) {
        using S = MVCardStatus;
        using Set = MVCardSetStatusIF;
        using Get = MVCardGetStatusIF;
        v(Child(&S::m_layout, &Set::GetMVLayoutSetStatusIF, &Get::GetMVLayoutGetStatusIF, "Lyt:"));
        v(Child(&S::m_clock, &Set::GetMVClockSetStatusIF, &Get::GetMVClockGetStatusIF, "Clk:"));
        v(Children(&S::m_windows, &Set::GetMVPIPSetStatusIF, &Get::GetMVPIPGetStatusIF, "PIP:%d"));
        v(Children(&S::m_outputs, &Set::GetMVOutputSetStatusIF, &Get::GetMVOutputGetStatusIF, "Out:%d"));
        v(Child(&S::m_Card, &Set::GetCardSetStatusIF, &Get::GetCardGetStatusIF, "Card"));
        v(Child(&S::m_borderColor, &Set::GetBorderColorSetStatusIF, &Get::GetBorderColorGetStatusIF, nullptr));
        v(Child(&S::m_markerColor, &Set::GetWidescreenMarkerColorSetStatusIF, &Get::GetWidescreenMarkerColorGetStatusIF,
                nullptr));
    }

private:
    MVLayoutStatus m_layout;
    // Sized by the constants of the settings record, so an index that is valid there is valid
    // here.
    MVPIPStatus m_windows[MVCardSettings::kWindowCount];
    MVOutputStatus m_outputs[MVCardSettings::kOutputCount];
    MVClockStatus m_clock;
    ColorStatus m_borderColor{0, DL_BrdrClr};
    ColorStatus m_markerColor{0, DL_MkrClr};
};

// Serves the card's console commands and lists its child handlers for generic code. It declares no
// settings or status values: each call brings the interfaces to work on, and the handler picks the
// part that belongs to a child. One handler can so serve different targets.
class MVCardHandler : public EntityHandler<MVCardHandler, MVCardSettings, MVCardStatus, MVCardXMLIF, MVCardSetIF,
                                           MVCardSetStatusIF, MVCardCmdIF> {
public:
    // Being explicit, it keeps a plain number from turning into a handler unnoticed.
    explicit MVCardHandler(unsigned char index);

    // Only writes a trace line; no setting is read or changed.
    void TraceSettings() { DebugPrint(100, "MVCardHandler::ProcessXMLSettings\n"); }

    // The clock is applied before the layout, unlike the records' order.
    template <class V> static void ForEachChildHandler(V&& v) {
        using H = MVCardHandler;
        using Set = MVCardSetIF;
        using SetStatus = MVCardSetStatusIF;
        using XML = MVCardXMLIF;
        using Cmd = MVCardCmdIF;
        // An entry names the child handler and the accessors for its settings target, status
        // target, XML section and commands. Get interfaces are absent from the list; ProcessCmd
        // picks those itself for each command.
        v(ChildHandler(&H::m_clock, &Set::GetMVClockSetIF, &SetStatus::GetMVClockSetStatusIF, &XML::GetMVClockXMLIF,
                       &Cmd::GetMVClockCmdIF, "Clk:"));
        v(ChildHandler(&H::m_layout, &Set::GetMVLayoutSetIF, &SetStatus::GetMVLayoutSetStatusIF, &XML::GetMVLayoutXMLIF,
                       &Cmd::GetMVLayoutCmdIF, "Lyt:"));
        v(ChildHandlers(&H::m_windows, &Set::GetMVPIPSetIF, &SetStatus::GetMVPIPSetStatusIF, &XML::GetMVPIPXMLIF,
                        &Cmd::GetMVPIPCmdIF, "PIP:%d"));
        v(ChildHandlers(&H::m_outputs, &Set::GetMVOutputSetIF, &SetStatus::GetMVOutputSetStatusIF,
                        &XML::GetMVOutputXMLIF, &Cmd::GetMVOutputCmdIF, "Out:%d"));
        // This is the handler's own m_card, not the m_Card of the records, and its text is null
        // where the records give "Card".
        v(ChildHandler(&H::m_card, &Set::GetCardSetIF, &SetStatus::GetCardSetStatusIF, &XML::GetCardXMLIF,
                       &Cmd::GetCardCmdIF, nullptr));
        v(ChildHandler(&H::m_borderColor, &Set::GetBorderColorSetIF, &SetStatus::GetBorderColorSetStatusIF,
                       &XML::GetBorderColorXMLIF, &Cmd::GetBorderColorCmdIF, nullptr));
        v(ChildHandler(&H::m_markerColor, &Set::GetWidescreenMarkerColorSetIF,
                       &SetStatus::GetWidescreenMarkerColorSetStatusIF, &XML::GetWidescreenMarkerColorXMLIF,
                       &Cmd::GetWidescreenMarkerColorCmdIF, nullptr));
    }

    // Every multiviewer command: "MVCARD" here, the others to the child they name ("pip" picks the window for
    // "MVPIP" and "SRC", "output" the output for "MVOUTPUT", "TP", "COLOR", "RASTER" and "RASTERCOL").
    int ProcessCmd(Command* command, MVCardCmdIF* cmd, MVCardSetIF* set, MVCardGetIF* get, MVCardXMLIF* settings,
                   MVCardSetStatusIF* setStatus, MVCardGetStatusIF* getStatus, MVCardXMLIF* status);
    // ProcessCmd calls this after its null check, which is not repeated here, so a direct caller
    // must pass eight pointers that are not null.
    int HandleMVCARD(Command* command, MVCardCmdIF* cmd, MVCardSetIF* set, MVCardGetIF* get, MVCardXMLIF* settings,
                     MVCardSetStatusIF* setStatus, MVCardGetStatusIF* getStatus, MVCardXMLIF* status);

private:
    MVLayoutHandler m_layout;
    // The index from "pip" selects an element here and, with the same number, the window's part of
    // each interface.
    MVPIPHandler m_windows[MVCardSettings::kWindowCount];
    MVOutputHandler m_outputs[MVCardSettings::kOutputCount];
    MVClockHandler m_clock;
    CardHandler m_card;
    // The same labels as the colour members of both records; handler and records have to name the
    // same sections.
    ColorHandler m_borderColor{0, DL_BrdrClr};
    ColorHandler m_markerColor{0, DL_MkrClr};
};

// Whether the multiviewer outputs may run in a format while the frame runs in a native format; false for a native
// format outside 0 to 33 and for any format outside the set that the native format allows.
bool IsOutputFormatSupported(eFrameFormat native, eMVFormat format);
// The multiviewer format proposed for a native format; 1 where none is allowed and outside 0 to 33.
eMVFormat GetDefaultOutputFormatForNativeFormat(eFrameFormat native);
