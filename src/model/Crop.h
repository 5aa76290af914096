#pragma once

#include "model/Entity.h"
#include "model/Rect.h"

class Command;
class VideoFormatSettings;

// The part of an input's picture that the frame uses: one rectangle within the active picture. The crop has no
// field of its own; its parent names its section, and the rectangle is always "Rect" 0 inside it.
class CropXMLIF : public XMLIF {
public:
    virtual RectXMLIF* GetRectXMLIF() = 0;
};

class CropSetIF {
public:
    virtual ~CropSetIF() = default;
    virtual RectSetIF* GetRectSetIF() = 0;
};

class CropGetIF {
public:
    virtual ~CropGetIF() = default;
    virtual RectGetIF* GetRectGetIF() = 0;
};

class CropCmdIF {
public:
    virtual ~CropCmdIF() = default;
    virtual RectCmdIF* GetRectCmdIF() = 0;
};

class CropSetStatusIF {
public:
    virtual ~CropSetStatusIF() = default;
    virtual RectSetStatusIF* GetRectSetStatusIF() = 0;
};

class CropGetStatusIF {
public:
    virtual ~CropGetStatusIF() = default;
    virtual RectGetStatusIF* GetRectGetStatusIF() = 0;
};

class CropSettings : public EntityRecord<CropSettings, CropXMLIF, CropSetIF, CropGetIF, RecordKind::Settings> {
public:
    CropSettings(unsigned char index, eDataLabel section) : EntityRecord(index, section) {}

    // The whole active picture of the format, all four values flagged.
    void SetDefaults(const VideoFormatSettings& format);

    RectXMLIF* GetRectXMLIF() override { return &m_rect; }
    RectSetIF* GetRectSetIF() override { return &m_rect; }
    RectGetIF* GetRectGetIF() override { return &m_rect; }
    // The child record itself, for the live crop built over it.
    RectSettings* GetRectSettings() { return &m_rect; }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&CropSettings::m_rect, &CropSetIF::GetRectSetIF, &CropGetIF::GetRectGetIF, ""));
    }

private:
    RectSettings m_rect{0, DL_Rect};
};

class CropStatus : public EntityRecord<CropStatus, CropXMLIF, CropSetStatusIF, CropGetStatusIF, RecordKind::Status> {
public:
    CropStatus(unsigned char index, eDataLabel section) : EntityRecord(index, section) {}

    RectXMLIF* GetRectXMLIF() override { return &m_rect; }
    RectSetStatusIF* GetRectSetStatusIF() override { return &m_rect; }
    RectGetStatusIF* GetRectGetStatusIF() override { return &m_rect; }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&CropStatus::m_rect, &CropSetStatusIF::GetRectSetStatusIF, &CropGetStatusIF::GetRectGetStatusIF, ""));
    }

private:
    RectStatus m_rect{0, DL_Rect};
};

class CropHandler
    : public EntityHandler<CropHandler, CropSettings, CropStatus, CropXMLIF, CropSetIF, CropSetStatusIF, CropCmdIF> {
public:
    CropHandler(unsigned char index, eDataLabel section) : EntityHandler(index, section) {}

    // Only a missing command interface is reported; what the rectangle answers is not passed on.
    int ProcessXMLCommand(FrameDataStorage& store, CropCmdIF* cmd);

    template <class V> static void ForEachChildHandler(V&& v) {
        v(ChildHandler(&CropHandler::m_rect, &CropSetIF::GetRectSetIF, &CropSetStatusIF::GetRectSetStatusIF,
                       &CropXMLIF::GetRectXMLIF, &CropCmdIF::GetRectCmdIF));
    }

    // "CROP" is served by the rectangle, with the rectangle's options.
    int ProcessCmd(Command* command, CropCmdIF* cmd, CropSetIF* set, CropGetIF* get, CropXMLIF* settings,
                   CropSetStatusIF* setStatus, CropGetStatusIF* getStatus, CropXMLIF* status);

private:
    RectHandler m_rect{0, DL_Rect};
};
