/*
 * Models the downstream key's section as a family of interfaces with a settings record, a status
 * record and a handler behind them. Both records and the handler hold the same five children, and
 * the interfaces hand out pointers to them, so a caller reaches a child through its parent. The
 * static ForEach tables describe the members and their accessors to the generic entity code. The
 * handler keeps no settings or status of its own: it works on the interfaces passed into each call
 * and forwards the child interfaces to its child handlers.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/DSKInput.h"
#include "model/Entity.h"
#include "model/Key.h"
#include "model/VideoColor.h"

class Command;

// The downstream key of the half bank: a keyer, the external cut/fill input that can key it, the video colour of
// that external fill, saved copies of the input and the colour, and whether the external input keys it.
class DSKXMLIF : public XMLIF {
public:
    // DSKSettings and DSKStatus both implement these accessors, so the same call gives a settings
    // child or a status child, depending on the record behind the pointer. HandleDSK relies on
    // this when it passes both to the query.
    virtual KeyXMLIF* GetKeyXMLIF() = 0;
    virtual DSKInputXMLIF* GetDSKInputXMLIF() = 0;
    virtual DSKInputXMLIF* GetSavedDSKInputXMLIF() = 0;
    virtual VideoColorXMLIF* GetExtFillVideoColorXMLIF() = 0;
    virtual VideoColorXMLIF* GetSavedExtFillVideoColorXMLIF() = 0;
};

// The mode is the one value written at this level; everything else is written through the child
// interfaces.
class DSKSetIF {
public:
    virtual ~DSKSetIF() = default;
    virtual int SetExtCutFillMode(Mode value) = 0;
    virtual KeySetIF* GetKeySetIF() = 0;
    virtual DSKInputSetIF* GetDSKInputSetIF() = 0;
    virtual DSKInputSetIF* GetSavedDSKInputSetIF() = 0;
    virtual VideoColorSetIF* GetExtFillVideoColorSetIF() = 0;
    virtual VideoColorSetIF* GetSavedExtFillVideoColorSetIF() = 0;
};

// The mode can be read through a const pointer, but the child accessors are not const, so reaching
// a child needs a mutable DSKGetIF.
class DSKGetIF {
public:
    virtual ~DSKGetIF() = default;
    virtual Mode GetExtCutFillMode() const = 0;
    virtual KeyGetIF* GetKeyGetIF() = 0;
    virtual DSKInputGetIF* GetDSKInputGetIF() = 0;
    virtual DSKInputGetIF* GetSavedDSKInputGetIF() = 0;
    virtual VideoColorGetIF* GetExtFillVideoColorGetIF() = 0;
    virtual VideoColorGetIF* GetSavedExtFillVideoColorGetIF() = 0;
};

// Save, recall and reset are performed by the frame, which then reports the saved sections.
class DSKCmdIF {
public:
    virtual ~DSKCmdIF() = default;
    virtual int Save() = 0;
    virtual int Recall() = 0;
    virtual int Reset() = 0;
    // ProcessXMLCommand asks for the key, input and external fill colour interfaces. The saved
    // input's interface is used by the console path, when DSKINPUT carries the saved option.
    virtual KeyCmdIF* GetKeyCmdIF() = 0;
    virtual DSKInputCmdIF* GetDSKInputCmdIF() = 0;
    virtual DSKInputCmdIF* GetSavedDSKInputCmdIF() = 0;
    virtual VideoColorCmdIF* GetExtFillVideoColorCmdIF() = 0;
    virtual VideoColorCmdIF* GetSavedExtFillVideoColorCmdIF() = 0;
};

// The section has no status value of its own, so this interface only leads to the children's
// setters.
class DSKSetStatusIF {
public:
    virtual ~DSKSetStatusIF() = default;
    virtual KeySetStatusIF* GetKeySetStatusIF() = 0;
    virtual DSKInputSetStatusIF* GetDSKInputSetStatusIF() = 0;
    virtual DSKInputSetStatusIF* GetSavedDSKInputSetStatusIF() = 0;
    virtual VideoColorSetStatusIF* GetExtFillVideoColorSetStatusIF() = 0;
    virtual VideoColorSetStatusIF* GetSavedExtFillVideoColorSetStatusIF() = 0;
};

class DSKGetStatusIF {
public:
    virtual ~DSKGetStatusIF() = default;
    virtual KeyGetStatusIF* GetKeyGetStatusIF() = 0;
    virtual DSKInputGetStatusIF* GetDSKInputGetStatusIF() = 0;
    virtual DSKInputGetStatusIF* GetSavedDSKInputGetStatusIF() = 0;
    virtual VideoColorGetStatusIF* GetExtFillVideoColorGetStatusIF() = 0;
    virtual VideoColorGetStatusIF* GetSavedExtFillVideoColorGetStatusIF() = 0;
};

class DSKSettings : public EntityRecord<DSKSettings, DSKXMLIF, DSKSetIF, DSKGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "DSKSettings";
    DSKSettings();

    // Writes what is flagged and answers 0 whatever the store or the children answered.
    int ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) override;
    void TraceToXML() { DebugPrint("DSKSettings::ToXML\n"); }

    // Returns whatever Store answers. The range 0 to 1 is stated in the field table and at the
    // console option, and this setter adds no check of its own.
    int SetExtCutFillMode(Mode value) override { return Store(m_ExtCutFillMode, value); }
    // Gives the bare value without its flag, so a caller cannot tell from it whether the mode is
    // flagged for writing.
    Mode GetExtCutFillMode() const override { return m_ExtCutFillMode.value; }

    // The set, get and XML accessors of a child return the same member under different base types,
    // so a change made through one is seen through the others. The record owns its children by
    // value: the pointers are never null, and they must not outlive the record.
    KeySetIF* GetKeySetIF() override { return &m_Key; }
    DSKInputSetIF* GetDSKInputSetIF() override { return &m_DSKInput; }
    DSKInputSetIF* GetSavedDSKInputSetIF() override { return &m_SavedDSKInput; }
    VideoColorSetIF* GetExtFillVideoColorSetIF() override { return &m_ExtFillVideoColor; }
    VideoColorSetIF* GetSavedExtFillVideoColorSetIF() override { return &m_SavedExtFillVideoColor; }
    KeyGetIF* GetKeyGetIF() override { return &m_Key; }
    DSKInputGetIF* GetDSKInputGetIF() override { return &m_DSKInput; }
    DSKInputGetIF* GetSavedDSKInputGetIF() override { return &m_SavedDSKInput; }
    VideoColorGetIF* GetExtFillVideoColorGetIF() override { return &m_ExtFillVideoColor; }
    VideoColorGetIF* GetSavedExtFillVideoColorGetIF() override { return &m_SavedExtFillVideoColor; }
    KeyXMLIF* GetKeyXMLIF() override { return &m_Key; }
    DSKInputXMLIF* GetDSKInputXMLIF() override { return &m_DSKInput; }
    DSKInputXMLIF* GetSavedDSKInputXMLIF() override { return &m_SavedDSKInput; }
    VideoColorXMLIF* GetExtFillVideoColorXMLIF() override { return &m_ExtFillVideoColor; }
    VideoColorXMLIF* GetSavedExtFillVideoColorXMLIF() override { return &m_SavedExtFillVideoColor; }

    // The child records themselves, for the live downstream key built over them.
    KeySettings* GetKeySettings() { return &m_Key; }
    // The saved input has no accessor of this kind; it is reached through its interfaces.
    DSKInputSettings* GetDSKInputSettings() { return &m_DSKInput; }
    VideoColorSettings* GetExtFillVideoColorSettings() { return &m_ExtFillVideoColor; }
    VideoColorSettings* GetSavedExtFillVideoColorSettings() { return &m_SavedExtFillVideoColor; }

    // Static because it hands out pointers to members, not values: the visitor applies them to
    // whichever record or interface it is working on. The limits 0 and 1 are the same pair that
    // HandleDSK gives for option m.
    template <class V> static void ForEachField(V&& v) {
        // Written as a byte, read as the mode it is.
        v(Field<codec::WriteAndRead<codec::UINT8, codec::INT32>>(
              DL_ExtCutFill, &DSKSettings::m_ExtCutFillMode, &DSKSetIF::SetExtCutFillMode, &DSKGetIF::GetExtCutFillMode)
              .Traced("SetExtCutFillMode")
              .Clamp(0, 1, 0));
    }

    // Each entry ties a child member to the accessors that lead to the same child through the set
    // and get interfaces. The two sides must name the same child, because the working and saved
    // copies share their types and the compiler would accept a mix-up. A child left out of this
    // table is not seen by code that walks it.
    template <class V> static void ForEachChild(V&& v) {
        v(Child(&DSKSettings::m_Key, &DSKSetIF::GetKeySetIF, &DSKGetIF::GetKeyGetIF, "Key"));
        // The short names are not the ones in the handler's table: the input is "IPT" here and
        // "IN" there, and the fill colour is "vidcol" here and "VC" there.
        v(Child(&DSKSettings::m_DSKInput, &DSKSetIF::GetDSKInputSetIF, &DSKGetIF::GetDSKInputGetIF, "IPT"));
        v(Child(&DSKSettings::m_SavedDSKInput, &DSKSetIF::GetSavedDSKInputSetIF, &DSKGetIF::GetSavedDSKInputGetIF,
                "SVDIPT"));
        v(Child(&DSKSettings::m_ExtFillVideoColor, &DSKSetIF::GetExtFillVideoColorSetIF,
                &DSKGetIF::GetExtFillVideoColorGetIF, "vidcol"));
        v(Child(&DSKSettings::m_SavedExtFillVideoColor, &DSKSetIF::GetSavedExtFillVideoColorSetIF,
                &DSKGetIF::GetSavedExtFillVideoColorGetIF, "svidcol"));
    }

private:
    // Keeps the value together with the flag that ToXML goes by.
    Flagged<Mode> m_ExtCutFillMode;

    KeySettings m_Key{0};
    // The working and saved inputs have the same type and the same instance number 0, so the label
    // alone tells their sections apart. DSKStatus and DSKHandler use the same label for the same
    // child; a change has to be made in all three.
    DSKInputSettings m_DSKInput{0, DL_DSKInpt};
    DSKInputSettings m_SavedDSKInput{0, DL_SvdDSKInpt};
    // Both colour settings are built as VIDCOL_SETTING_INPUT, while their status counterparts take
    // only the section label.
    VideoColorSettings m_ExtFillVideoColor{DL_VideoColor, VIDCOL_SETTING_INPUT};
    VideoColorSettings m_SavedExtFillVideoColor{DL_SvdVidCol, VIDCOL_SETTING_INPUT};
};

// No field of its own: it holds and writes the children's status.
class DSKStatus : public EntityRecord<DSKStatus, DSKXMLIF, DSKSetStatusIF, DSKGetStatusIF, RecordKind::Status> {
public:
    // Uses the same index and label as DSKSettings. The two are told apart by the RecordKind in
    // the base, not by section.
    DSKStatus() : EntityRecord(0, DL_DSK) {}

    void TraceToXML() { DebugPrint("DSKStatus::ToXML\n"); }

    KeySetStatusIF* GetKeySetStatusIF() override { return &m_Key; }
    DSKInputSetStatusIF* GetDSKInputSetStatusIF() override { return &m_DSKInput; }
    DSKInputSetStatusIF* GetSavedDSKInputSetStatusIF() override { return &m_SavedDSKInput; }
    VideoColorSetStatusIF* GetExtFillVideoColorSetStatusIF() override { return &m_ExtFillVideoColor; }
    VideoColorSetStatusIF* GetSavedExtFillVideoColorSetStatusIF() override { return &m_SavedExtFillVideoColor; }
    KeyGetStatusIF* GetKeyGetStatusIF() override { return &m_Key; }
    DSKInputGetStatusIF* GetDSKInputGetStatusIF() override { return &m_DSKInput; }
    DSKInputGetStatusIF* GetSavedDSKInputGetStatusIF() override { return &m_SavedDSKInput; }
    VideoColorGetStatusIF* GetExtFillVideoColorGetStatusIF() override { return &m_ExtFillVideoColor; }
    VideoColorGetStatusIF* GetSavedExtFillVideoColorGetStatusIF() override { return &m_SavedExtFillVideoColor; }
    KeyXMLIF* GetKeyXMLIF() override { return &m_Key; }
    DSKInputXMLIF* GetDSKInputXMLIF() override { return &m_DSKInput; }
    DSKInputXMLIF* GetSavedDSKInputXMLIF() override { return &m_SavedDSKInput; }
    VideoColorXMLIF* GetExtFillVideoColorXMLIF() override { return &m_ExtFillVideoColor; }
    VideoColorXMLIF* GetSavedExtFillVideoColorXMLIF() override { return &m_SavedExtFillVideoColor; }

    // Only the keyer's and the input's status are given out as records; the other three children
    // are reached through the interfaces.
    KeyStatus* GetKeyStatus() { return &m_Key; }
    DSKInputStatus* GetDSKInputStatus() { return &m_DSKInput; }

    // Lists the children in the same order and under the same names as DSKSettings, with accessors
    // from the status interfaces. There is no ForEachField beside it, as the section has no status
    // value to describe.
    template <class V> static void ForEachChild(V&& v) {
        using S = DSKStatus;
        v(Child(&S::m_Key, &DSKSetStatusIF::GetKeySetStatusIF, &DSKGetStatusIF::GetKeyGetStatusIF, "Key"));
        v(Child(&S::m_DSKInput, &DSKSetStatusIF::GetDSKInputSetStatusIF, &DSKGetStatusIF::GetDSKInputGetStatusIF,
                "IPT"));
        v(Child(&S::m_SavedDSKInput, &DSKSetStatusIF::GetSavedDSKInputSetStatusIF,
                &DSKGetStatusIF::GetSavedDSKInputGetStatusIF, "SVDIPT"));
        v(Child(&S::m_ExtFillVideoColor, &DSKSetStatusIF::GetExtFillVideoColorSetStatusIF,
                &DSKGetStatusIF::GetExtFillVideoColorGetStatusIF, "vidcol"));
        v(Child(&S::m_SavedExtFillVideoColor, &DSKSetStatusIF::GetSavedExtFillVideoColorSetStatusIF,
                &DSKGetStatusIF::GetSavedExtFillVideoColorGetStatusIF, "svidcol"));
    }

private:
    // The children stand in the same order as in DSKSettings and carry the same labels, so each
    // status child belongs to the section of its settings child.
    KeyStatus m_Key{0};
    DSKInputStatus m_DSKInput{0, DL_DSKInpt};
    DSKInputStatus m_SavedDSKInput{0, DL_SvdDSKInpt};
    VideoColorStatus m_ExtFillVideoColor{DL_VideoColor};
    VideoColorStatus m_SavedExtFillVideoColor{DL_SvdVidCol};
};

class DSKHandler
    : public EntityHandler<DSKHandler, DSKSettings, DSKStatus, DSKXMLIF, DSKSetIF, DSKSetStatusIF, DSKCmdIF> {
public:
    // Index 0 and DL_DSK name the same section that ProcessXMLCommand selects and unselects by
    // hand.
    DSKHandler() : EntityHandler(0, DL_DSK) {}

    // Only the children's failures make the result; the mode's setter does not count.
    static constexpr SettingsResult kSettingsResult = SettingsResult::ChildrenOnly;
    // Traces before the interfaces and the section are looked at.
    int ProcessXMLSettings(FrameDataStorage& store, DSKSetIF* set, DSKSetStatusIF* setStatus) {
        DebugPrint(100, "DSKHandler::ProcessXMLSettings\n");
        // The qualified name is needed: a plain call would find this method again and recurse
        // without end.
        return EntityHandler::ProcessXMLSettings(store, set, setStatus);
    }
    // The saved children take no commands.
    int ProcessXMLCommand(FrameDataStorage& store, DSKCmdIF* cmd);
    void TraceQuery() { DebugPrint(100, "DSKHandler::ProcessXMLQuery\n"); }

    // Each entry gives a child handler its set, set status, XML and command accessors. The get
    // interfaces are not part of the table; ProcessCmd passes those on itself. The saved children
    // are listed here too, although ProcessXMLCommand, which names its children one by one, leaves
    // them out.
    template <class V> static void ForEachChildHandler(V&& v) {
        using H = DSKHandler;
        v(ChildHandler(&H::m_Key, &DSKSetIF::GetKeySetIF, &DSKSetStatusIF::GetKeySetStatusIF, &DSKXMLIF::GetKeyXMLIF,
                       &DSKCmdIF::GetKeyCmdIF, "Key"));
        v(ChildHandler(&H::m_DSKInput, &DSKSetIF::GetDSKInputSetIF, &DSKSetStatusIF::GetDSKInputSetStatusIF,
                       &DSKXMLIF::GetDSKInputXMLIF, &DSKCmdIF::GetDSKInputCmdIF, "IN"));
        v(ChildHandler(&H::m_SavedDSKInput, &DSKSetIF::GetSavedDSKInputSetIF,
                       &DSKSetStatusIF::GetSavedDSKInputSetStatusIF, &DSKXMLIF::GetSavedDSKInputXMLIF,
                       &DSKCmdIF::GetSavedDSKInputCmdIF, "SVDIN"));
        v(ChildHandler(&H::m_ExtFillVideoColor, &DSKSetIF::GetExtFillVideoColorSetIF,
                       &DSKSetStatusIF::GetExtFillVideoColorSetStatusIF, &DSKXMLIF::GetExtFillVideoColorXMLIF,
                       &DSKCmdIF::GetExtFillVideoColorCmdIF, "VC"));
        v(ChildHandler(&H::m_SavedExtFillVideoColor, &DSKSetIF::GetSavedExtFillVideoColorSetIF,
                       &DSKSetStatusIF::GetSavedExtFillVideoColorSetStatusIF, &DSKXMLIF::GetSavedExtFillVideoColorXMLIF,
                       &DSKCmdIF::GetSavedExtFillVideoColorCmdIF, "SVC"));
    }

    // "KEYC", "KEYL", "KEYSRC" and "KEY" go to the keyer, "VIDCOL" to the external fill's colour and "DSKINPUT" to
    // the input ("--saved": the saved copy).
    int ProcessCmd(Command* command, DSKCmdIF* cmd, DSKSetIF* set, DSKGetIF* get, DSKXMLIF* settings,
                   DSKSetStatusIF* setStatus, DSKGetStatusIF* getStatus, DSKXMLIF* status);
    // Serves the word "DSK" itself. It uses set without a null test, relying on the check
    // ProcessCmd makes before calling it, so a direct caller must make sure of that pointer first.
    // The get, set status and get status arguments are accepted but not used.
    int HandleDSK(Command* command, DSKCmdIF* cmd, DSKSetIF* set, DSKGetIF* get, DSKXMLIF* settings,
                  DSKSetStatusIF* setStatus, DSKGetStatusIF* getStatus, DSKXMLIF* status);

private:
    // These handlers mirror the records' children and are owned by value. Apart from the keyer's,
    // each is built with the label of its record, which keeps handler and record on the same
    // section.
    KeyHandler m_Key{0, 0};
    DSKInputHandler m_DSKInput{0, DL_DSKInpt};
    DSKInputHandler m_SavedDSKInput{0, DL_SvdDSKInpt};
    VideoColorHandler m_ExtFillVideoColor{0, DL_VideoColor};
    // ProcessCmd sends VIDCOL to the working colour's handler whatever the options; this one is
    // reached through ForEachChildHandler.
    VideoColorHandler m_SavedExtFillVideoColor{0, DL_SvdVidCol};
};
