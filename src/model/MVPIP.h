/*
 * Models a multiviewer window: its on/off switch, title, source and two title colours. The
 * settings record owns the values and the status record the children's reports, while the handler
 * works on both through abstract interfaces. The ForEach lists connect labels, members and
 * accessors for the shared templates. Objects start with number 0, and Init gives them their
 * window number; for the settings it also loads the starting title and source, so it belongs
 * before any values that are meant to last.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/Color.h"
#include "model/Entity.h"
#include "model/Src.h"

#include <string>

class Command;

// A window title: an element without text stands for the empty title.
struct TitleCodec : codec::String {
    // When the plain read fails, Exist tells two cases apart. If the element is missing, the
    // original error is returned, so the caller can see that no title was sent. If it is there but
    // yields no text, the title is cleared and the read succeeds, which lets a sender blank a
    // title.
    int Get(const FrameDataStorage& s, eDataLabel l, std::string& out, const ReadSpec& r) const {
        const int rc = codec::String::Get(s, l, out, r);
        if (rc == SYS_OK || !s.Exist(l))
            return rc;
        out.clear();
        return SYS_OK;
    }
};

// One of the sixteen multiviewer windows: whether it is shown, its source, and the title strip under the picture
// (its text, whether the operator typed that text, the colour the operator chose and the colour the frame shows).
// Section "MVPIP", numbered by the window.
class MVPIPXMLIF : public XMLIF {
public:
    // The colour getters differ by one word: GetUserUMDColor leads to m_userColor and GetUMDColor
    // to m_actualColor. The same pairing runs through the other interfaces.
    virtual SrcXMLIF* GetPIPSrcXMLIF() = 0;
    virtual ColorXMLIF* GetUserUMDColorXMLIF() = 0;
    virtual ColorXMLIF* GetUMDColorXMLIF() = 0;
};

// Switch, custom flag and title are written directly; source and colours are changed through their
// own interfaces.
class MVPIPSetIF {
public:
    virtual ~MVPIPSetIF() = default;
    virtual int SetPIPEnable(Mode value) = 0;
    virtual int SetUMDTextCustom(Mode value) = 0;
    virtual int SetUMDTitle(std::string value) = 0;
    virtual SrcSetIF* GetPIPSrcSetIF() = 0;
    virtual ColorSetIF* GetUserUMDColorSetIF() = 0;
    virtual ColorSetIF* GetUMDColorSetIF() = 0;
};

// The title is returned by value, so the caller's copy is unaffected by later changes. The child
// getters are not const because they expose mutable children.
class MVPIPGetIF {
public:
    virtual ~MVPIPGetIF() = default;
    virtual Mode GetPIPEnable() const = 0;
    virtual Mode GetUMDTextCustom() const = 0;
    virtual std::string GetUMDTitle() const = 0;
    virtual SrcGetIF* GetPIPSrcGetIF() = 0;
    virtual ColorGetIF* GetUserUMDColorGetIF() = 0;
    virtual ColorGetIF* GetUMDColorGetIF() = 0;
};

// Holds nothing but ways to the children's commands, since the window has no command of its own.
class MVPIPCmdIF {
public:
    virtual ~MVPIPCmdIF() = default;
    virtual SrcCmdIF* GetPIPSrcCmdIF() = 0;
    virtual ColorCmdIF* GetUserUMDColorCmdIF() = 0;
    virtual ColorCmdIF* GetUMDColorCmdIF() = 0;
};

// Switch, custom flag and title are absent here, as they exist as settings only.
class MVPIPSetStatusIF {
public:
    virtual ~MVPIPSetStatusIF() = default;
    virtual SrcSetStatusIF* GetPIPSrcSetStatusIF() = 0;
    virtual ColorSetStatusIF* GetUserUMDColorSetStatusIF() = 0;
    virtual ColorSetStatusIF* GetUMDColorSetStatusIF() = 0;
};

class MVPIPGetStatusIF {
public:
    virtual ~MVPIPGetStatusIF() = default;
    virtual SrcGetStatusIF* GetPIPSrcGetStatusIF() = 0;
    virtual ColorGetStatusIF* GetUserUMDColorGetStatusIF() = 0;
    virtual ColorGetStatusIF* GetUMDColorGetStatusIF() = 0;
};

class MVPIPSettings : public EntityRecord<MVPIPSettings, MVPIPXMLIF, MVPIPSetIF, MVPIPGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "MVPIPSettings";
    // Also sizes the table of starting windows and bounds its lookup in Init, so changing it means
    // changing the table's rows too.
    static constexpr unsigned char kWindowCount = 16;

    MVPIPSettings();

    // Numbers the window and gives windows 0 to 15 their starting title and source; a larger index is only stored.
    void Init(unsigned char index);

    int SetPIPEnable(Mode value) override { return Store(m_PIPEnable, value); }
    int SetUMDTextCustom(Mode value) override { return Store(m_UMDTextCustom, value); }
    // Taken by value and moved into Store to avoid a second copy. The custom flag is left as it
    // was; a caller that wants the text marked as typed by the operator has to set
    // SetUMDTextCustom as well.
    int SetUMDTitle(std::string value) override { return Store(m_UMDTitle, std::move(value)); }
    Mode GetPIPEnable() const override { return m_PIPEnable.value; }
    Mode GetUMDTextCustom() const override { return m_UMDTextCustom.value; }
    std::string GetUMDTitle() const override { return m_UMDTitle.value; }

    SrcSetIF* GetPIPSrcSetIF() override { return &m_source; }
    ColorSetIF* GetUserUMDColorSetIF() override { return &m_userColor; }
    ColorSetIF* GetUMDColorSetIF() override { return &m_actualColor; }
    SrcGetIF* GetPIPSrcGetIF() override { return &m_source; }
    ColorGetIF* GetUserUMDColorGetIF() override { return &m_userColor; }
    ColorGetIF* GetUMDColorGetIF() override { return &m_actualColor; }
    // The XML getters return the same members as the set and get ones, so a query writes out what
    // the setters last stored.
    SrcXMLIF* GetPIPSrcXMLIF() override { return &m_source; }
    ColorXMLIF* GetUserUMDColorXMLIF() override { return &m_userColor; }
    ColorXMLIF* GetUMDColorXMLIF() override { return &m_actualColor; }

    // The child records themselves, for the live window built over them.
    SrcSettings* GetPIPSrcSettings() { return &m_source; }
    ColorSettings* GetUserUMDColorSettings() { return &m_userColor; }
    ColorSettings* GetUMDColorSettings() { return &m_actualColor; }

    // A new field needs an entry here as well as a member and accessors, or code that walks the
    // record will miss it.
    template <class V> static void ForEachField(V&& v) {
        using S = MVPIPSettings;
        // The third Clamp value is MODE_OFF, although the constructor switches a new window on;
        // the two serve different moments.
        v(Field<codec::INT32>(DL_Mode_144, &S::m_PIPEnable, &MVPIPSetIF::SetPIPEnable, &MVPIPGetIF::GetPIPEnable)
              .Traced("SetPIPEnable")
              .Clamp(MODE_OFF, MODE_ON, MODE_OFF));
        v(Field<codec::INT32>(DL_UMDCustom, &S::m_UMDTextCustom, &MVPIPSetIF::SetUMDTextCustom,
                              &MVPIPGetIF::GetUMDTextCustom)
              .Traced("SetUMDTextCustom")
              .Clamp(MODE_OFF, MODE_ON, MODE_OFF));
        // Uses TitleCodec and not the plain string codec, so that an empty title element is
        // accepted.
        v(Field<TitleCodec>(DL_Title, &S::m_UMDTitle, &MVPIPSetIF::SetUMDTitle, &MVPIPGetIF::GetUMDTitle)
              .Traced("SetUMDTitle"));
    }

    // The texts "Src", "UsrClr" and "Clr" recur in the status and handler lists, which name the
    // children in the same order.
    template <class V> static void ForEachChild(V&& v) {
        using S = MVPIPSettings;
        v(Child(&S::m_source, &MVPIPSetIF::GetPIPSrcSetIF, &MVPIPGetIF::GetPIPSrcGetIF, "Src"));
        v(Child(&S::m_userColor, &MVPIPSetIF::GetUserUMDColorSetIF, &MVPIPGetIF::GetUserUMDColorGetIF, "UsrClr"));
        v(Child(&S::m_actualColor, &MVPIPSetIF::GetUMDColorSetIF, &MVPIPGetIF::GetUMDColorGetIF, "Clr"));
    }

private:
    Flagged<Mode> m_PIPEnable;
    Flagged<Mode> m_UMDTextCustom;
    Flagged<std::string> m_UMDTitle;

    SrcSettings m_source{0, DL_PIPSrc};
    // Both colours are built with the same type value, so the label is what tells them apart.
    ColorSettings m_userColor{0, DL_UsrUMDClr, eColorType{4}};
    ColorSettings m_actualColor{0, DL_UMDClr, eColorType{4}};
};

// No field of its own: it holds and writes the children's status.
class MVPIPStatus
    : public EntityRecord<MVPIPStatus, MVPIPXMLIF, MVPIPSetStatusIF, MVPIPGetStatusIF, RecordKind::Status> {
public:
    MVPIPStatus() : EntityRecord(0, DL_MVPIP) {}
    // Numbers the record and nothing more; unlike the settings, the status has no starting values
    // to load.
    void Init(unsigned char index) { Renumber(index, DL_MVPIP); }

    SrcSetStatusIF* GetPIPSrcSetStatusIF() override { return &m_source; }
    ColorSetStatusIF* GetUserUMDColorSetStatusIF() override { return &m_userColor; }
    ColorSetStatusIF* GetUMDColorSetStatusIF() override { return &m_actualColor; }
    SrcGetStatusIF* GetPIPSrcGetStatusIF() override { return &m_source; }
    ColorGetStatusIF* GetUserUMDColorGetStatusIF() override { return &m_userColor; }
    ColorGetStatusIF* GetUMDColorGetStatusIF() override { return &m_actualColor; }
    SrcXMLIF* GetPIPSrcXMLIF() override { return &m_source; }
    ColorXMLIF* GetUserUMDColorXMLIF() override { return &m_userColor; }
    ColorXMLIF* GetUMDColorXMLIF() override { return &m_actualColor; }

    // Concrete child types, for code that works on the status objects themselves and not through
    // the interfaces.
    SrcStatus* GetPIPSrcStatus() { return &m_source; }
    ColorStatus* GetUserUMDColorStatus() { return &m_userColor; }
    ColorStatus* GetUMDColorStatus() { return &m_actualColor; }

    // Follows the settings' list but takes the getters from the status interfaces; a pointer from
    // the settings side would not fit the status member.
    template <class V> static void ForEachChild(V&& v) {
        using S = MVPIPStatus;
        v(Child(&S::m_source, &MVPIPSetStatusIF::GetPIPSrcSetStatusIF, &MVPIPGetStatusIF::GetPIPSrcGetStatusIF, "Src"));
        v(Child(&S::m_userColor, &MVPIPSetStatusIF::GetUserUMDColorSetStatusIF,
                &MVPIPGetStatusIF::GetUserUMDColorGetStatusIF, "UsrClr"));
        v(Child(&S::m_actualColor, &MVPIPSetStatusIF::GetUMDColorSetStatusIF, &MVPIPGetStatusIF::GetUMDColorGetStatusIF,
                "Clr"));
    }

private:
    // Built with the same labels as the settings' children, so each child has one name on both
    // sides.
    SrcStatus m_source{0, DL_PIPSrc};
    ColorStatus m_userColor{0, DL_UsrUMDClr};
    ColorStatus m_actualColor{0, DL_UMDClr};
};

class MVPIPHandler : public EntityHandler<MVPIPHandler, MVPIPSettings, MVPIPStatus, MVPIPXMLIF, MVPIPSetIF,
                                          MVPIPSetStatusIF, MVPIPCmdIF> {
public:
    MVPIPHandler() : EntityHandler(0, DL_MVPIP) {}
    // The handler's number is separate from those of the records, so the three need the same index
    // to describe one window.
    void Init(unsigned char index) { Renumber(index, DL_MVPIP); }

    // The window's own setters do not make the result.
    static constexpr SettingsResult kSettingsResult = SettingsResult::ChildrenOnly;

    // Links each child handler to the getters for its settings, status, XML and command
    // interfaces. The two colours have the same types, so the compiler would not notice if their
    // getters were swapped.
    template <class V> static void ForEachChildHandler(V&& v) {
        using H = MVPIPHandler;
        v(ChildHandler(&H::m_source, &MVPIPSetIF::GetPIPSrcSetIF, &MVPIPSetStatusIF::GetPIPSrcSetStatusIF,
                       &MVPIPXMLIF::GetPIPSrcXMLIF, &MVPIPCmdIF::GetPIPSrcCmdIF, "Src"));
        v(ChildHandler(&H::m_userColor, &MVPIPSetIF::GetUserUMDColorSetIF,
                       &MVPIPSetStatusIF::GetUserUMDColorSetStatusIF, &MVPIPXMLIF::GetUserUMDColorXMLIF,
                       &MVPIPCmdIF::GetUserUMDColorCmdIF, "UsrClr"));
        v(ChildHandler(&H::m_actualColor, &MVPIPSetIF::GetUMDColorSetIF, &MVPIPSetStatusIF::GetUMDColorSetStatusIF,
                       &MVPIPXMLIF::GetUMDColorXMLIF, &MVPIPCmdIF::GetUMDColorCmdIF, "Clr"));
    }

    // "SRC" goes to the window's source; "MVPIP" to HandleMVPIP.
    int ProcessCmd(Command* command, MVPIPCmdIF* cmd, MVPIPSetIF* set, MVPIPGetIF* get, MVPIPXMLIF* settings,
                   MVPIPSetStatusIF* setStatus, MVPIPGetStatusIF* getStatus, MVPIPXMLIF* status);
    // Options cover the switch, the title and the two colours; the custom flag has no console
    // option.
    int HandleMVPIP(Command* command, MVPIPCmdIF* cmd, MVPIPSetIF* set, MVPIPGetIF* get, MVPIPXMLIF* settings,
                    MVPIPSetStatusIF* setStatus, MVPIPGetStatusIF* getStatus, MVPIPXMLIF* status);

private:
    // These hold no window values: on each call they are given the interfaces of the child they
    // serve.
    SrcHandler m_source{0, DL_PIPSrc};
    ColorHandler m_userColor{0, DL_UsrUMDClr};
    ColorHandler m_actualColor{0, DL_UMDClr};
};
