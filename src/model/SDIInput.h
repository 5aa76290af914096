/*
 * Wraps a universal input as the SDI connector of a channel, for settings, status and commands
 * alike. Each interface here leads to the matching interface of the universal input, so a caller
 * walks from the connector to the child and works there. The records hold that child by value and
 * list it in ForEachChild, which is how generic record code gets to it. The handler takes its
 * behaviour from ConnectorInputHandler and adds just a default label and one option.
 */
#pragma once

#include "model/ConnectorInput.h"
#include "model/UniversalInput.h"

// The serial-digital (BNC) connector of a universal input channel: its universal input and nothing of its own.
// Always number 0 inside its channel, as "SDIConn" or, for the saved copy, "SvdSDIIn".
class SDIInputXMLIF : public XMLIF {
public:
    virtual UniversalInputXMLIF* GetUniversalInputXMLIF() = 0;
};

class SDIInputSetIF {
public:
    virtual ~SDIInputSetIF() = default;
    virtual UniversalInputSetIF* GetUniversalInputSetIF() = 0;
};

class SDIInputGetIF {
public:
    virtual ~SDIInputGetIF() = default;
    virtual UniversalInputGetIF* GetUniversalInputGetIF() = 0;
};

// Builds on ConfigFileCmdIF, so whoever implements the connector's commands must also provide what
// that base asks for.
class SDIInputCmdIF : public ConfigFileCmdIF {
public:
    virtual UniversalInputCmdIF* GetUniversalInputCmdIF() = 0;
};

class SDIInputSetStatusIF {
public:
    virtual ~SDIInputSetStatusIF() = default;
    virtual UniversalInputSetStatusIF* GetUniversalInputSetStatusIF() = 0;
};

class SDIInputGetStatusIF {
public:
    virtual ~SDIInputGetStatusIF() = default;
    virtual UniversalInputGetStatusIF* GetUniversalInputGetStatusIF() = 0;
};

class SDIInputSettings
    : public EntityRecord<SDIInputSettings, SDIInputXMLIF, SDIInputSetIF, SDIInputGetIF, RecordKind::Settings> {
public:
    explicit SDIInputSettings(eDataLabel label = DL_SDIConn) : EntityRecord(0, label) {}

    // The channel number goes to the universal input alone; this record stays number 0.
    void Init(unsigned char channel) { m_universal.Init(channel); }
    // The first format is passed on as a writable reference, so the universal input may change the
    // caller's object; the output format is read-only.
    void SetDefaults(VideoFormatSettings& format, const VideoFormatSettings& outputFormat) {
        m_universal.SetDefaults(format, outputFormat);
    }
    // Takes every value and flag of `other` but keeps this record's section.
    void Copy(const SDIInputSettings& other);

    // These getters return one member seen through different interfaces. The record owns it, so
    // the pointers last as long as the record, and after Copy they still point at this record's
    // own child, now with the new values.
    UniversalInputXMLIF* GetUniversalInputXMLIF() override { return &m_universal; }
    UniversalInputSetIF* GetUniversalInputSetIF() override { return &m_universal; }
    UniversalInputGetIF* GetUniversalInputGetIF() override { return &m_universal; }
    UniversalInputSettings* GetUniversalInputSettings() { return &m_universal; }

    // Pairs the child with the accessors that find it through the set and get interfaces, so a
    // visitor can reach it from a record or from interface pointers.
    template <class V> static void ForEachChild(V&& v) {
        v(Child(&SDIInputSettings::m_universal, &SDIInputSetIF::GetUniversalInputSetIF,
                &SDIInputGetIF::GetUniversalInputGetIF, "UI:"));
    }

private:
    UniversalInputSettings m_universal;
};

// Mirrors the settings record on the status side: the same single child and section label, reached
// through the status interfaces.
class SDIInputStatus
    : public EntityRecord<SDIInputStatus, SDIInputXMLIF, SDIInputSetStatusIF, SDIInputGetStatusIF, RecordKind::Status> {
public:
    explicit SDIInputStatus(eDataLabel label = DL_SDIConn) : EntityRecord(0, label) {}

    UniversalInputXMLIF* GetUniversalInputXMLIF() override { return &m_universal; }
    UniversalInputSetStatusIF* GetUniversalInputSetStatusIF() override { return &m_universal; }
    UniversalInputGetStatusIF* GetUniversalInputGetStatusIF() override { return &m_universal; }
    UniversalInputStatus* GetUniversalInputStatus() { return &m_universal; }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&SDIInputStatus::m_universal, &SDIInputSetStatusIF::GetUniversalInputSetStatusIF,
                &SDIInputGetStatusIF::GetUniversalInputGetStatusIF, "UI:"));
    }

private:
    UniversalInputStatus m_universal;
};

class SDIInputHandler
    : public ConnectorInputHandler<SDIInputHandler, SDIInputSettings, SDIInputStatus, SDIInputXMLIF, SDIInputSetIF,
                                   SDIInputGetIF, SDIInputSetStatusIF, SDIInputGetStatusIF, SDIInputCmdIF> {
public:
    // Nothing of its own to set: a status-only message reaches the universal input unrefused.
    static constexpr bool kNeedsSet = false;

    // The label chooses the section served, so a handler for the saved copy has to be given that
    // copy's label.
    explicit SDIInputHandler(eDataLabel label = DL_SDIConn) : ConnectorInputHandler(label) {}
};
