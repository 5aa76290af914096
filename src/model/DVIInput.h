#pragma once

#include "model/ConnectorInput.h"
#include "model/UniversalInput.h"

#include <cstddef>
#include <string>
#include <vector>

class Command;

// The DVI connector of a universal input channel: its universal input, the format its EDID offers to the source
// and its cable equalisation. Always number 0 inside its channel, as "DVIConn" or, for the saved copy, "SvdDVIIn".
class DVIInputXMLIF : public XMLIF {
public:
    virtual UniversalInputXMLIF* GetUniversalInputXMLIF() = 0;
};

class DVIInputSetIF {
public:
    virtual ~DVIInputSetIF() = default;
    // A name longer than 19 characters is cut to 19.
    virtual int SetEdidName(const char* name) = 0;
    virtual int SetCableEqualization(unsigned char value) = 0;
    virtual UniversalInputSetIF* GetUniversalInputSetIF() = 0;
};

class DVIInputGetIF {
public:
    virtual ~DVIInputGetIF() = default;
    // Copies the name into `out`, which holds `size` bytes, cut to fit and terminated.
    virtual int GetEdidName(char* out, std::size_t size) const = 0;
    virtual unsigned char GetCableEqualization() const = 0;
    virtual UniversalInputGetIF* GetUniversalInputGetIF() = 0;

    // The name as GetEdidName gives it.
    std::string EdidName() const {
        char name[kEdidNameSize] = {};
        GetEdidName(name, sizeof name);
        return name;
    }
};

class DVIInputCmdIF : public ConfigFileCmdIF {
public:
    virtual UniversalInputCmdIF* GetUniversalInputCmdIF() = 0;
};

class DVIInputSetStatusIF {
public:
    virtual ~DVIInputSetStatusIF() = default;
    virtual UniversalInputSetStatusIF* GetUniversalInputSetStatusIF() = 0;
};

class DVIInputGetStatusIF {
public:
    virtual ~DVIInputGetStatusIF() = default;
    virtual UniversalInputGetStatusIF* GetUniversalInputGetStatusIF() = 0;
};

class DVIInputSettings
    : public EntityRecord<DVIInputSettings, DVIInputXMLIF, DVIInputSetIF, DVIInputGetIF, RecordKind::Settings> {
public:
    // EDID "1920x1080p @59.94" and cable equalisation 2, both flagged; the universal part waits for Init.
    explicit DVIInputSettings(eDataLabel label = DL_DVIConn);

    // The universal part's defaults, with the DVI's RGB colour space.
    void Init(unsigned char channel);
    void SetDefaults(VideoFormatSettings& format, const VideoFormatSettings& outputFormat);
    // Takes every value and flag of `other` but keeps this record's section.
    void Copy(const DVIInputSettings& other);

    int SetEdidName(const char* name) override;
    int SetCableEqualization(unsigned char value) override { return Store(m_CableEqualization, value); }
    int GetEdidName(char* out, std::size_t size) const override { return CopyEdidName(m_EdidName.value, out, size); }
    unsigned char GetCableEqualization() const override { return m_CableEqualization.value; }

    UniversalInputXMLIF* GetUniversalInputXMLIF() override { return &m_universal; }
    UniversalInputSetIF* GetUniversalInputSetIF() override { return &m_universal; }
    UniversalInputGetIF* GetUniversalInputGetIF() override { return &m_universal; }
    UniversalInputSettings* GetUniversalInputSettings() { return &m_universal; }

    template <class V> static void ForEachField(V&& v) {
        using S = DVIInputSettings;
        v(Field<codec::String>(DL_Name_247, &S::m_EdidName, &DVIInputSetIF::SetEdidName, &DVIInputGetIF::EdidName));
        v(Field<codec::UINT8>(DL_CblEq, &S::m_CableEqualization, &DVIInputSetIF::SetCableEqualization,
                              &DVIInputGetIF::GetCableEqualization));
    }
    template <class V> static void ForEachChild(V&& v) {
        v(Child(&DVIInputSettings::m_universal, &DVIInputSetIF::GetUniversalInputSetIF,
                &DVIInputGetIF::GetUniversalInputGetIF, "UI:"));
    }

private:
    void UseRGB();

    Flagged<std::string> m_EdidName;
    Flagged<unsigned char> m_CableEqualization;
    UniversalInputSettings m_universal;
};

class DVIInputStatus
    : public EntityRecord<DVIInputStatus, DVIInputXMLIF, DVIInputSetStatusIF, DVIInputGetStatusIF, RecordKind::Status> {
public:
    explicit DVIInputStatus(eDataLabel label = DL_DVIConn) : EntityRecord(0, label) {}

    UniversalInputXMLIF* GetUniversalInputXMLIF() override { return &m_universal; }
    UniversalInputSetStatusIF* GetUniversalInputSetStatusIF() override { return &m_universal; }
    UniversalInputGetStatusIF* GetUniversalInputGetStatusIF() override { return &m_universal; }
    UniversalInputStatus* GetUniversalInputStatus() { return &m_universal; }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&DVIInputStatus::m_universal, &DVIInputSetStatusIF::GetUniversalInputSetStatusIF,
                &DVIInputGetStatusIF::GetUniversalInputGetStatusIF, "UI:"));
    }

private:
    UniversalInputStatus m_universal;
};

class DVIInputHandler
    : public ConnectorInputHandler<DVIInputHandler, DVIInputSettings, DVIInputStatus, DVIInputXMLIF, DVIInputSetIF,
                                   DVIInputGetIF, DVIInputSetStatusIF, DVIInputGetStatusIF, DVIInputCmdIF> {
public:
    explicit DVIInputHandler(eDataLabel label = DL_DVIConn) : ConnectorInputHandler(label) {}

    // "cbleq" 0 to 15, "edid" with a text.
    int HandleOwnOptions(Command* command, DVIInputCmdIF* cmd, DVIInputSetIF* set, int result);
    static std::vector<std::string> OwnWordsOfUICON() { return {"cbleq", "edid"}; }
};
