/*
 * Describes one input channel as a settings record, a status record and a live handler, joined by
 * abstract interfaces for XML, setting, getting and commands. Each of the three owns six connector
 * parts, a live and a saved one of each kind, and hands out pointers to them as interfaces. The
 * ForEachField and ForEachChild templates list the parts to a visitor, tying each member to the
 * getters that reach its counterpart on another object. The one value of the channel's own is the
 * active connector, held in the settings. Init must give the channel its number, as all three
 * classes start at 0.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/DVIInput.h"
#include "model/Entity.h"
#include "model/HD15Input.h"
#include "model/SDIInput.h"

#include <string>

class Command;

// One channel of a universal input card: its SDI, HD15 and DVI connectors, the frame's saved copy of each, and
// which connector feeds the channel. Section "UIChannel" with the channel number, 0 or 1.
class UIChannelXMLIF : public XMLIF {
public:
    // Live and saved getters of a kind return the same type, so the compiler does not notice when
    // one is used for the other.
    virtual DVIInputXMLIF* GetDVIInputXMLIF() = 0;
    virtual SDIInputXMLIF* GetSDIInputXMLIF() = 0;
    virtual HD15InputXMLIF* GetHD15InputXMLIF() = 0;
    virtual DVIInputXMLIF* GetSavedDVIInputXMLIF() = 0;
    virtual SDIInputXMLIF* GetSavedSDIInputXMLIF() = 0;
    virtual HD15InputXMLIF* GetSavedHD15InputXMLIF() = 0;
};

// Where channel settings are written to: a settings record, or another class that implements these
// getters and the one setter.
class UIChannelSetIF {
public:
    virtual ~UIChannelSetIF() = default;
    // The batch hooks do nothing and answer 0 by default, so a target without batches need not
    // override them.
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    virtual DVIInputSetIF* GetDVIInputSetIF() = 0;
    virtual SDIInputSetIF* GetSDIInputSetIF() = 0;
    virtual HD15InputSetIF* GetHD15InputSetIF() = 0;
    virtual DVIInputSetIF* GetSavedDVIInputSetIF() = 0;
    virtual SDIInputSetIF* GetSavedSDIInputSetIF() = 0;
    virtual HD15InputSetIF* GetSavedHD15InputSetIF() = 0;
    // The channel's one own value; everything else is set through the connector interfaces above.
    virtual int SetActiveConnector(tag_eConnectorType value) = 0;
};

// The reading side of UIChannelSetIF, with one getter for each thing that can be set there.
class UIChannelGetIF {
public:
    virtual ~UIChannelGetIF() = default;
    virtual DVIInputGetIF* GetDVIInputGetIF() = 0;
    virtual SDIInputGetIF* GetSDIInputGetIF() = 0;
    virtual HD15InputGetIF* GetHD15InputGetIF() = 0;
    virtual DVIInputGetIF* GetSavedDVIInputGetIF() = 0;
    virtual SDIInputGetIF* GetSavedSDIInputGetIF() = 0;
    virtual HD15InputGetIF* GetSavedHD15InputGetIF() = 0;
    // May lie outside 1 to 3, so callers must be ready for that; UIChannelHandler::ProcessCmd
    // answers such a value with SYS_FAILURE.
    virtual tag_eConnectorType GetActiveConnector() const = 0;
};

// Receives the commands meant for the connectors. There is no entry for the channel itself, whose
// UICHAN line writes to the settings instead.
class UIChannelCmdIF {
public:
    virtual ~UIChannelCmdIF() = default;
    virtual DVIInputCmdIF* GetDVIInputCmdIF() = 0;
    virtual SDIInputCmdIF* GetSDIInputCmdIF() = 0;
    virtual HD15InputCmdIF* GetHD15InputCmdIF() = 0;
    // Needed by UIChannelHandler::ForEachChildHandler, which names a command getter for each of
    // its six children; ProcessXMLCommand uses just the three above.
    virtual DVIInputCmdIF* GetSavedDVIInputCmdIF() = 0;
    virtual SDIInputCmdIF* GetSavedSDIInputCmdIF() = 0;
    virtual HD15InputCmdIF* GetSavedHD15InputCmdIF() = 0;
};

// Has neither batch hooks nor a connector setter: which connector is active is a setting and is
// not reported as status.
class UIChannelSetStatusIF {
public:
    virtual ~UIChannelSetStatusIF() = default;
    virtual DVIInputSetStatusIF* GetDVIInputSetStatusIF() = 0;
    virtual SDIInputSetStatusIF* GetSDIInputSetStatusIF() = 0;
    virtual HD15InputSetStatusIF* GetHD15InputSetStatusIF() = 0;
    virtual DVIInputSetStatusIF* GetSavedDVIInputSetStatusIF() = 0;
    virtual SDIInputSetStatusIF* GetSavedSDIInputSetStatusIF() = 0;
    virtual HD15InputSetStatusIF* GetSavedHD15InputSetStatusIF() = 0;
};

// Mirrors UIChannelSetStatusIF getter for getter, so each connector status that can be written can
// be read back.
class UIChannelGetStatusIF {
public:
    virtual ~UIChannelGetStatusIF() = default;
    virtual DVIInputGetStatusIF* GetDVIInputGetStatusIF() = 0;
    virtual SDIInputGetStatusIF* GetSDIInputGetStatusIF() = 0;
    virtual HD15InputGetStatusIF* GetHD15InputGetStatusIF() = 0;
    virtual DVIInputGetStatusIF* GetSavedDVIInputGetStatusIF() = 0;
    virtual SDIInputGetStatusIF* GetSavedSDIInputGetStatusIF() = 0;
    virtual HD15InputGetStatusIF* GetSavedHD15InputGetStatusIF() = 0;
};

// Implements the XML, set and get interfaces over the same members, so a value written through one
// is seen through the others. A new connector or value needs its member, its getters, its line in
// ForEachChild or ForEachField, and its part in Init.
class UIChannelSettings
    : public EntityRecord<UIChannelSettings, UIChannelXMLIF, UIChannelSetIF, UIChannelGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "UIChannelSettings";
    // Channel 0 fed by DVI, flagged.
    UIChannelSettings();

    // Renumbers the channel and gives every connector, saved ones included, its defaults.
    void Init(unsigned char index);

    // Makes no range test of its own; the console limits the value to 1 to 3 before calling it,
    // and the field entry below carries the same bounds.
    int SetActiveConnector(tag_eConnectorType value) override { return Store(m_ActiveConnector, value); }
    // Takes the bare value out of its flagged wrapper, so reading does not touch the flag.
    tag_eConnectorType GetActiveConnector() const override { return m_ActiveConnector.value; }

    // This and the getters below point into the record itself: they are not null, are not owned by
    // the caller, and end with the record.
    DVIInputXMLIF* GetDVIInputXMLIF() override { return &m_dvi; }
    SDIInputXMLIF* GetSDIInputXMLIF() override { return &m_sdi; }
    HD15InputXMLIF* GetHD15InputXMLIF() override { return &m_hd15; }
    DVIInputXMLIF* GetSavedDVIInputXMLIF() override { return &m_savedDVI; }
    SDIInputXMLIF* GetSavedSDIInputXMLIF() override { return &m_savedSDI; }
    HD15InputXMLIF* GetSavedHD15InputXMLIF() override { return &m_savedHD15; }
    // The same objects as the XML getters return, seen through their setting interface.
    DVIInputSetIF* GetDVIInputSetIF() override { return &m_dvi; }
    SDIInputSetIF* GetSDIInputSetIF() override { return &m_sdi; }
    HD15InputSetIF* GetHD15InputSetIF() override { return &m_hd15; }
    DVIInputSetIF* GetSavedDVIInputSetIF() override { return &m_savedDVI; }
    SDIInputSetIF* GetSavedSDIInputSetIF() override { return &m_savedSDI; }
    HD15InputSetIF* GetSavedHD15InputSetIF() override { return &m_savedHD15; }
    // Again the same objects, so a reader sees at once what was set through the getters above.
    DVIInputGetIF* GetDVIInputGetIF() override { return &m_dvi; }
    SDIInputGetIF* GetSDIInputGetIF() override { return &m_sdi; }
    HD15InputGetIF* GetHD15InputGetIF() override { return &m_hd15; }
    DVIInputGetIF* GetSavedDVIInputGetIF() override { return &m_savedDVI; }
    SDIInputGetIF* GetSavedSDIInputGetIF() override { return &m_savedSDI; }
    HD15InputGetIF* GetSavedHD15InputGetIF() override { return &m_savedHD15; }

    // The connector records themselves, for the live channel built over them.
    DVIInputSettings& GetDVIInputSettings() { return m_dvi; }
    SDIInputSettings& GetSDIInputSettings() { return m_sdi; }
    HD15InputSettings& GetHD15InputSettings() { return m_hd15; }
    // Same types as the live records above; code that mixes the two still compiles and would work
    // on the wrong copy.
    DVIInputSettings& GetSavedDVIInputSettings() { return m_savedDVI; }
    SDIInputSettings& GetSavedSDIInputSettings() { return m_savedSDI; }
    HD15InputSettings& GetSavedHD15InputSettings() { return m_savedHD15; }

    // The record's single field: its label, its member, and the setter and getter that move it
    // between objects. The bounds 1 and 3 repeat the console's "conn" range, so a new connector
    // number has to be added in both places.
    template <class V> static void ForEachField(V&& v) {
        v(Field<codec::INT32>(DL_ActiveConn, &UIChannelSettings::m_ActiveConnector, &UIChannelSetIF::SetActiveConnector,
                              &UIChannelGetIF::GetActiveConnector)
              .Traced("SetActiveConnector")
              .Clamp(1, 3, 1));
    }
    // Each entry ties a member to the getters for the same connector on the other side. The
    // compiler checks the kind of connector but not live against saved: m_dvi paired with
    // GetSavedDVIInputSetIF would compile and send live settings to the saved copy.
    template <class V> static void ForEachChild(V&& v) {
        using S = UIChannelSettings;
        using Set = UIChannelSetIF;
        using Get = UIChannelGetIF;
        v(Child(&S::m_dvi, &Set::GetDVIInputSetIF, &Get::GetDVIInputGetIF, "DVI:"));
        v(Child(&S::m_sdi, &Set::GetSDIInputSetIF, &Get::GetSDIInputGetIF, "SDI:"));
        v(Child(&S::m_hd15, &Set::GetHD15InputSetIF, &Get::GetHD15InputGetIF, "HD15:"));
        // The "Svd" in the tag keeps the saved copies apart from the live connectors, which
        // otherwise have the same type and number.
        v(Child(&S::m_savedDVI, &Set::GetSavedDVIInputSetIF, &Get::GetSavedDVIInputGetIF, "SvdDVI:"));
        v(Child(&S::m_savedSDI, &Set::GetSavedSDIInputSetIF, &Get::GetSavedSDIInputGetIF, "SvdSDI:"));
        v(Child(&S::m_savedHD15, &Set::GetSavedHD15InputSetIF, &Get::GetSavedHD15InputGetIF, "SvdHD15:"));
    }

private:
    // Starts at DVI through the constructor's call of the setter, not through an initializer here.
    Flagged<tag_eConnectorType> m_ActiveConnector;
    // The label is given to each member because a live connector and its saved copy are of one
    // class; it is what tells their sections apart.
    DVIInputSettings m_dvi{DL_DVIConn};
    SDIInputSettings m_sdi{DL_SDIConn};
    HD15InputSettings m_hd15{DL_HD15Conn};
    // The saved copies are full records of the same classes, and Init resets them together with
    // the live ones.
    DVIInputSettings m_savedDVI{DL_SvdDVIIn};
    SDIInputSettings m_savedSDI{DL_SvdSDIIn};
    HD15InputSettings m_savedHD15{DL_SvdHD15In};
};

// Mirrors the settings' six connectors but has no value of its own, hence no ForEachField. The
// labels and tags are the settings' ones, so both trees have the same shape.
class UIChannelStatus : public EntityRecord<UIChannelStatus, UIChannelXMLIF, UIChannelSetStatusIF, UIChannelGetStatusIF,
                                            RecordKind::Status> {
public:
    UIChannelStatus() : EntityRecord(0, DL_UIChannel) {}

    // Does not call the connectors' Init, whereas the settings' Init does.
    void Init(unsigned char index) { Renumber(index, DL_UIChannel); }

    // As in the settings, the XML, set and get getters for one connector all return the same
    // member.
    DVIInputXMLIF* GetDVIInputXMLIF() override { return &m_dvi; }
    SDIInputXMLIF* GetSDIInputXMLIF() override { return &m_sdi; }
    HD15InputXMLIF* GetHD15InputXMLIF() override { return &m_hd15; }
    DVIInputXMLIF* GetSavedDVIInputXMLIF() override { return &m_savedDVI; }
    SDIInputXMLIF* GetSavedSDIInputXMLIF() override { return &m_savedSDI; }
    HD15InputXMLIF* GetSavedHD15InputXMLIF() override { return &m_savedHD15; }
    DVIInputSetStatusIF* GetDVIInputSetStatusIF() override { return &m_dvi; }
    SDIInputSetStatusIF* GetSDIInputSetStatusIF() override { return &m_sdi; }
    HD15InputSetStatusIF* GetHD15InputSetStatusIF() override { return &m_hd15; }
    DVIInputSetStatusIF* GetSavedDVIInputSetStatusIF() override { return &m_savedDVI; }
    SDIInputSetStatusIF* GetSavedSDIInputSetStatusIF() override { return &m_savedSDI; }
    HD15InputSetStatusIF* GetSavedHD15InputSetStatusIF() override { return &m_savedHD15; }
    DVIInputGetStatusIF* GetDVIInputGetStatusIF() override { return &m_dvi; }
    SDIInputGetStatusIF* GetSDIInputGetStatusIF() override { return &m_sdi; }
    HD15InputGetStatusIF* GetHD15InputGetStatusIF() override { return &m_hd15; }
    DVIInputGetStatusIF* GetSavedDVIInputGetStatusIF() override { return &m_savedDVI; }
    SDIInputGetStatusIF* GetSavedSDIInputGetStatusIF() override { return &m_savedSDI; }
    HD15InputGetStatusIF* GetSavedHD15InputGetStatusIF() override { return &m_savedHD15; }

    // Typed access to the concrete status records, for callers that need more than the interfaces
    // offer.
    DVIInputStatus& GetDVIInputStatus() { return m_dvi; }
    SDIInputStatus& GetSDIInputStatus() { return m_sdi; }
    HD15InputStatus& GetHD15InputStatus() { return m_hd15; }
    DVIInputStatus& GetSavedDVIInputStatus() { return m_savedDVI; }
    SDIInputStatus& GetSavedSDIInputStatus() { return m_savedSDI; }
    HD15InputStatus& GetSavedHD15InputStatus() { return m_savedHD15; }

    // The settings' list with the status getters in place; the same care is needed to pair live
    // with live and saved with saved.
    template <class V> static void ForEachChild(V&& v) {
        using S = UIChannelStatus;
        using Set = UIChannelSetStatusIF;
        using Get = UIChannelGetStatusIF;
        v(Child(&S::m_dvi, &Set::GetDVIInputSetStatusIF, &Get::GetDVIInputGetStatusIF, "DVI:"));
        v(Child(&S::m_sdi, &Set::GetSDIInputSetStatusIF, &Get::GetSDIInputGetStatusIF, "SDI:"));
        v(Child(&S::m_hd15, &Set::GetHD15InputSetStatusIF, &Get::GetHD15InputGetStatusIF, "HD15:"));
        v(Child(&S::m_savedDVI, &Set::GetSavedDVIInputSetStatusIF, &Get::GetSavedDVIInputGetStatusIF, "SvdDVI:"));
        v(Child(&S::m_savedSDI, &Set::GetSavedSDIInputSetStatusIF, &Get::GetSavedSDIInputGetStatusIF, "SvdSDI:"));
        v(Child(&S::m_savedHD15, &Set::GetSavedHD15InputSetStatusIF, &Get::GetSavedHD15InputGetStatusIF, "SvdHD15:"));
    }

private:
    // Same labels as in UIChannelSettings: a connector's settings and its status go under one
    // section name.
    DVIInputStatus m_dvi{DL_DVIConn};
    SDIInputStatus m_sdi{DL_SDIConn};
    HD15InputStatus m_hd15{DL_HD15Conn};
    DVIInputStatus m_savedDVI{DL_SvdDVIIn};
    SDIInputStatus m_savedSDI{DL_SvdSDIIn};
    HD15InputStatus m_savedHD15{DL_SvdHD15In};
};

// The live channel: one handler for each connector part, with the settings and status passed in by
// the caller of its command methods. Its own work is choosing which connector a console line goes
// to.
class UIChannelHandler : public EntityHandler<UIChannelHandler, UIChannelSettings, UIChannelStatus, UIChannelXMLIF,
                                              UIChannelSetIF, UIChannelSetStatusIF, UIChannelCmdIF> {
public:
    // The active connector is stored without refusal; only the connectors' failures count.
    static constexpr SettingsResult kSettingsResult = SettingsResult::ChildrenOnly;

    // Number 0 is a placeholder until the card's Init calls Init with the channel's position.
    UIChannelHandler() : EntityHandler(0, DL_UIChannel) {}

    void Init(unsigned char index) { Renumber(index, DL_UIChannel); }
    // The frame's native format, for the HD15 connector's window test. Not owned.
    void SetNativeFormat(const VideoFormatGetIF* format) { m_hd15.SetNativeFormat(format); }

    // Each entry names five things for one connector: the handler member, then the getters for its
    // settings target, status target, XML form and command target. All five must mean the same
    // connector, live or saved.
    template <class V> static void ForEachChildHandler(V&& v) {
        using H = UIChannelHandler;
        using Set = UIChannelSetIF;
        using SetStatus = UIChannelSetStatusIF;
        using XML = UIChannelXMLIF;
        using Cmd = UIChannelCmdIF;
        v(ChildHandler(&H::m_dvi, &Set::GetDVIInputSetIF, &SetStatus::GetDVIInputSetStatusIF, &XML::GetDVIInputXMLIF,
                       &Cmd::GetDVIInputCmdIF, "DVI:"));
        v(ChildHandler(&H::m_sdi, &Set::GetSDIInputSetIF, &SetStatus::GetSDIInputSetStatusIF, &XML::GetSDIInputXMLIF,
                       &Cmd::GetSDIInputCmdIF, "SDI:"));
        v(ChildHandler(&H::m_hd15, &Set::GetHD15InputSetIF, &SetStatus::GetHD15InputSetStatusIF,
                       &XML::GetHD15InputXMLIF, &Cmd::GetHD15InputCmdIF, "HD15:"));
        // The saved copies are listed here like the live ones, although ProcessXMLCommand and
        // ProcessCmd pass them by.
        v(ChildHandler(&H::m_savedDVI, &Set::GetSavedDVIInputSetIF, &SetStatus::GetSavedDVIInputSetStatusIF,
                       &XML::GetSavedDVIInputXMLIF, &Cmd::GetSavedDVIInputCmdIF, "SvdDVI:"));
        v(ChildHandler(&H::m_savedSDI, &Set::GetSavedSDIInputSetIF, &SetStatus::GetSavedSDIInputSetStatusIF,
                       &XML::GetSavedSDIInputXMLIF, &Cmd::GetSavedSDIInputCmdIF, "SvdSDI:"));
        v(ChildHandler(&H::m_savedHD15, &Set::GetSavedHD15InputSetIF, &SetStatus::GetSavedHD15InputSetStatusIF,
                       &XML::GetSavedHD15InputXMLIF, &Cmd::GetSavedHD15InputCmdIF, "SvdHD15:"));
    }

    // Only the live connectors take commands: the saved copies are the frame's to change.
    int ProcessXMLCommand(FrameDataStorage& store, UIChannelCmdIF* cmd);

    // "UICHAN" sets the active connector; the connector words go to the connector that "conn" names (1 to 3), or
    // to the active one when the line names none of them; an active connector outside 1 to 3 is refused with
    // SYS_FAILURE.
    int ProcessCmd(Command* command, UIChannelCmdIF* cmd, UIChannelSetIF* set, UIChannelGetIF* get,
                   UIChannelXMLIF* settings, UIChannelSetStatusIF* setStatus, UIChannelGetStatusIF* getStatus,
                   UIChannelXMLIF* status);
    // Tries the line as a query first, then as a "conn" to set. It uses only the command, the
    // setter and the two XML interfaces; the other parameters match ProcessCmd, which passes its
    // arguments straight through.
    int HandleUICHAN(Command* command, UIChannelCmdIF* cmd, UIChannelSetIF* set, UIChannelGetIF* get,
                     UIChannelXMLIF* settings, UIChannelSetStatusIF* setStatus, UIChannelGetStatusIF* getStatus,
                     UIChannelXMLIF* status);

private:
    // The labels must match those in the settings and status records, as the handlers look for
    // their own sections by label.
    DVIInputHandler m_dvi{DL_DVIConn};
    SDIInputHandler m_sdi{DL_SDIConn};
    HD15InputHandler m_hd15{DL_HD15Conn};
    DVIInputHandler m_savedDVI{DL_SvdDVIIn};
    SDIInputHandler m_savedSDI{DL_SvdSDIIn};
    HD15InputHandler m_savedHD15{DL_SvdHD15In};
};
