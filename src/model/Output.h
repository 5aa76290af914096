/*
 * Declares the records, interfaces and handler that group a colour corrector, a test pattern and a
 * raster box into one output. Settings and status records own their three children as members and
 * hand out pointers to them, so such a pointer lives no longer than its record. The handler
 * mirrors this with one child handler per part. The three child lists keep the same order: colour,
 * test pattern, raster box.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/Entity.h"
#include "model/RasterBox.h"
#include "model/TestPattern.h"
#include "model/VideoColor.h"

class Command;
// Needed ahead of its definition because OutputSetIF::EndChunk takes a pointer to it.
class OutputSettings;

// The processing of one video output: its colour corrector, test pattern and raster box. The output has no field of
// its own; it groups and routes the three. Its section is named by the parent that embeds it, always number 0.
class OutputXMLIF : public XMLIF {
public:
    // Both record kinds implement this interface, so a settings and a status record can be passed
    // side by side, as ProcessCmd does.
    virtual VideoColorXMLIF* GetVideoColorXMLIF() = 0;
    virtual TestPatternXMLIF* GetTestPatternXMLIF() = 0;
    virtual RasterBoxXMLIF* GetRasterBoxXMLIF() = 0;
};

// Write side of an output. OutputSettings implements it too, so one settings record can be the
// target of another's CallIF. EndChunk has an empty body for targets that need no closing signal;
// the three accessors must be supplied.
class OutputSetIF {
public:
    virtual ~OutputSetIF() = default;
    // Given the record that was just copied in, after its children.
    virtual void EndChunk(const OutputSettings*) {}
    virtual VideoColorSetIF* GetVideoColorSetIF() = 0;
    virtual TestPatternSetIF* GetTestPatternSetIF() = 0;
    virtual RasterBoxSetIF* GetRasterBoxSetIF() = 0;
};

// Read side, which DiffAndCallIF takes as the current state. The accessors are not const, so a
// const record cannot serve as the current one.
class OutputGetIF {
public:
    virtual ~OutputGetIF() = default;
    virtual VideoColorGetIF* GetVideoColorGetIF() = 0;
    virtual TestPatternGetIF* GetTestPatternGetIF() = 0;
    virtual RasterBoxGetIF* GetRasterBoxGetIF() = 0;
};

// Carries no operation of its own, unlike NativeInputCmdIF, which builds on the configuration file
// commands.
class OutputCmdIF {
public:
    virtual ~OutputCmdIF() = default;
    virtual VideoColorCmdIF* GetVideoColorCmdIF() = 0;
    virtual TestPatternCmdIF* GetTestPatternCmdIF() = 0;
    virtual RasterBoxCmdIF* GetRasterBoxCmdIF() = 0;
};

// Has no counterpart to EndChunk, so a status target gets no signal through this interface after
// its children.
class OutputSetStatusIF {
public:
    virtual ~OutputSetStatusIF() = default;
    virtual VideoColorSetStatusIF* GetVideoColorSetStatusIF() = 0;
    virtual TestPatternSetStatusIF* GetTestPatternSetStatusIF() = 0;
    virtual RasterBoxSetStatusIF* GetRasterBoxSetStatusIF() = 0;
};

class OutputGetStatusIF {
public:
    virtual ~OutputGetStatusIF() = default;
    virtual VideoColorGetStatusIF* GetVideoColorGetStatusIF() = 0;
    virtual TestPatternGetStatusIF* GetTestPatternGetStatusIF() = 0;
    virtual RasterBoxGetStatusIF* GetRasterBoxGetStatusIF() = 0;
};

// Holds the children by value and is its own set and get interface, so what is stored through a
// set accessor is what the get accessor then reads.
class OutputSettings
    : public EntityRecord<OutputSettings, OutputXMLIF, OutputSetIF, OutputGetIF, RecordKind::Settings> {
public:
    // Every parent writes its output as number 0, whatever number it passes here.
    OutputSettings(unsigned char number, eDataLabel label);

    // Resets the colour correction only; a test pattern or raster box that is on stays on.
    void SetDefaults() { m_videoColor.SetDefaults(); }

    // The children in child order, then the target's EndChunk with this record.
    int CallIF(OutputSetIF* target) const;
    // EndChunk is left out unless both pointers are given; CallIF needs the target alone.
    int DiffAndCallIF(OutputSetIF* target, OutputGetIF* current) const;

    VideoColorXMLIF* GetVideoColorXMLIF() override { return &m_videoColor; }
    TestPatternXMLIF* GetTestPatternXMLIF() override { return &m_testPattern; }
    RasterBoxXMLIF* GetRasterBoxXMLIF() override { return &m_rasterBox; }
    VideoColorSetIF* GetVideoColorSetIF() override { return &m_videoColor; }
    TestPatternSetIF* GetTestPatternSetIF() override { return &m_testPattern; }
    RasterBoxSetIF* GetRasterBoxSetIF() override { return &m_rasterBox; }
    VideoColorGetIF* GetVideoColorGetIF() override { return &m_videoColor; }
    TestPatternGetIF* GetTestPatternGetIF() override { return &m_testPattern; }
    RasterBoxGetIF* GetRasterBoxGetIF() override { return &m_rasterBox; }

    // The child records themselves, for the live output built over them.
    VideoColorSettings* GetVideoColorSettings() { return &m_videoColor; }
    TestPatternSettings* GetTestPatternSettings() { return &m_testPattern; }
    RasterBoxSettings* GetRasterBoxSettings() { return &m_rasterBox; }

    // Pairs each member with the accessors that find its counterpart in a target and in a current
    // record. The visiting order is the copying order, and a new child must be listed here or
    // visitors will not see it.
    template <class V> static void ForEachChild(V&& v) {
        using S = OutputSettings;
        v(Child(&S::m_videoColor, &OutputSetIF::GetVideoColorSetIF, &OutputGetIF::GetVideoColorGetIF, "VC:"));
        v(Child(&S::m_testPattern, &OutputSetIF::GetTestPatternSetIF, &OutputGetIF::GetTestPatternGetIF, "TP:"));
        v(Child(&S::m_rasterBox, &OutputSetIF::GetRasterBoxSetIF, &OutputGetIF::GetRasterBoxGetIF, "RB:"));
    }

private:
    // Outputs correct within the output ranges (brightness 25 to 150 and so on).
    VideoColorSettings m_videoColor{DL_VideoColor, VIDCOL_SETTING_OUTPUT};
    // Built by its default constructor, as is the raster box, so label and number come from there
    // and not from the output.
    TestPatternSettings m_testPattern;
    RasterBoxSettings m_rasterBox;
};

class OutputStatus
    : public EntityRecord<OutputStatus, OutputXMLIF, OutputSetStatusIF, OutputGetStatusIF, RecordKind::Status> {
public:
    // Passes the number on, unlike the settings record: given 2, this record starts as 2 and
    // OutputSettings as 0.
    OutputStatus(unsigned char number, eDataLabel label) : EntityRecord(number, label) {}

    VideoColorXMLIF* GetVideoColorXMLIF() override { return &m_videoColor; }
    TestPatternXMLIF* GetTestPatternXMLIF() override { return &m_testPattern; }
    RasterBoxXMLIF* GetRasterBoxXMLIF() override { return &m_rasterBox; }
    VideoColorSetStatusIF* GetVideoColorSetStatusIF() override { return &m_videoColor; }
    TestPatternSetStatusIF* GetTestPatternSetStatusIF() override { return &m_testPattern; }
    RasterBoxSetStatusIF* GetRasterBoxSetStatusIF() override { return &m_rasterBox; }
    VideoColorGetStatusIF* GetVideoColorGetStatusIF() override { return &m_videoColor; }
    TestPatternGetStatusIF* GetTestPatternGetStatusIF() override { return &m_testPattern; }
    RasterBoxGetStatusIF* GetRasterBoxGetStatusIF() override { return &m_rasterBox; }

    VideoColorStatus* GetVideoColorStatus() { return &m_videoColor; }
    TestPatternStatus* GetTestPatternStatus() { return &m_testPattern; }
    RasterBoxStatus* GetRasterBoxStatus() { return &m_rasterBox; }

    // Keeps the order and tags of the settings list; the accessors differ, as they come from the
    // status interfaces.
    template <class V> static void ForEachChild(V&& v) {
        using S = OutputStatus;
        v(Child(&S::m_videoColor, &OutputSetStatusIF::GetVideoColorSetStatusIF,
                &OutputGetStatusIF::GetVideoColorGetStatusIF, "VC:"));
        v(Child(&S::m_testPattern, &OutputSetStatusIF::GetTestPatternSetStatusIF,
                &OutputGetStatusIF::GetTestPatternGetStatusIF, "TP:"));
        v(Child(&S::m_rasterBox, &OutputSetStatusIF::GetRasterBoxSetStatusIF,
                &OutputGetStatusIF::GetRasterBoxGetStatusIF, "RB:"));
    }

private:
    VideoColorStatus m_videoColor{DL_VideoColor};
    TestPatternStatus m_testPattern;
    RasterBoxStatus m_rasterBox;
};

class OutputHandler : public EntityHandler<OutputHandler, OutputSettings, OutputStatus, OutputXMLIF, OutputSetIF,
                                           OutputSetStatusIF, OutputCmdIF> {
public:
    // The number reaches both the output's section and its colour handler, so 2 makes both number
    // 2; the test pattern and raster box handlers are default-built.
    OutputHandler(unsigned char number, eDataLabel label)
        : EntityHandler(number, label), m_videoColor(number, DL_VideoColor) {}

    // Traces before it checks anything, unlike the common form.
    int ProcessXMLSettings(FrameDataStorage& store, OutputSetIF* set, OutputSetStatusIF* setStatus);
    void TraceCommand() { DebugPrint(100, "OutputHandler::ProcessXMLCommand\n"); }
    void TraceQuery() { DebugPrint(100, "OutputHandler::ProcessXMLQuery\n"); }

    // Each entry names a child handler and how to get its set, set-status, XML and command
    // interface from the output's. A handler left out here would be passed over by visitors.
    template <class V> static void ForEachChildHandler(V&& v) {
        using H = OutputHandler;
        v(ChildHandler(&H::m_videoColor, &OutputSetIF::GetVideoColorSetIF, &OutputSetStatusIF::GetVideoColorSetStatusIF,
                       &OutputXMLIF::GetVideoColorXMLIF, &OutputCmdIF::GetVideoColorCmdIF, "VC:"));
        v(ChildHandler(&H::m_testPattern, &OutputSetIF::GetTestPatternSetIF,
                       &OutputSetStatusIF::GetTestPatternSetStatusIF, &OutputXMLIF::GetTestPatternXMLIF,
                       &OutputCmdIF::GetTestPatternCmdIF, "TP:"));
        v(ChildHandler(&H::m_rasterBox, &OutputSetIF::GetRasterBoxSetIF, &OutputSetStatusIF::GetRasterBoxSetStatusIF,
                       &OutputXMLIF::GetRasterBoxXMLIF, &OutputCmdIF::GetRasterBoxCmdIF, "RB:"));
    }

    // "OUTPUT" answers queries only; "TP", "COLOR", "VIDCOL", "RASTER" and "RASTERCOL" go to the child that serves
    // them, with the child's interfaces.
    int ProcessCmd(Command* command, OutputCmdIF* cmd, OutputSetIF* set, OutputGetIF* get, OutputXMLIF* settings,
                   OutputSetStatusIF* setStatus, OutputGetStatusIF* getStatus, OutputXMLIF* status);
    // Relies on ProcessCmd for the null checks. Only command, settings and status are used; the
    // rest keep the signature the same as ProcessCmd's.
    int HandleOUTPUT(Command* command, OutputCmdIF* cmd, OutputSetIF* set, OutputGetIF* get, OutputXMLIF* settings,
                     OutputSetStatusIF* setStatus, OutputGetStatusIF* getStatus, OutputXMLIF* status);

private:
    VideoColorHandler m_videoColor;
    TestPatternHandler m_testPattern;
    RasterBoxHandler m_rasterBox;
};
