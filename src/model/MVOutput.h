/*
 * Models a multiviewer output as a pure container for a test pattern and a raster box. Settings,
 * status and handler mirror each other: each owns its version of the two parts and lists them for
 * the shared templates. A caller goes from the output's interface to a part's interface and works
 * on the part from there. Objects are built with number 0 and get their real number from Init, so
 * Init has to run before the second output is used.
 */
#pragma once

#include "model/Entity.h"
#include "model/RasterBox.h"
#include "model/TestPattern.h"

class Command;

// One of the multiviewer's two outputs: it has no field of its own and carries the output's test pattern and
// raster box. Section "MVOutput", numbered 0 or 1.
class MVOutputXMLIF : public XMLIF {
public:
    virtual TestPatternXMLIF* GetTestPatternXMLIF() = 0;
    virtual RasterBoxXMLIF* GetRasterBoxXMLIF() = 0;
};

// Without a setter of its own, this is a way to the parts: a change to an output is a change to
// one of them.
class MVOutputSetIF {
public:
    virtual ~MVOutputSetIF() = default;
    virtual TestPatternSetIF* GetTestPatternSetIF() = 0;
    virtual RasterBoxSetIF* GetRasterBoxSetIF() = 0;
};

// The getters are not const, as they return pointers to mutable parts, so a const MVOutputGetIF
// leads nowhere.
class MVOutputGetIF {
public:
    virtual ~MVOutputGetIF() = default;
    virtual TestPatternGetIF* GetTestPatternGetIF() = 0;
    virtual RasterBoxGetIF* GetRasterBoxGetIF() = 0;
};

// Neither record below implements this; the handler takes it as a separate argument beside the
// settings and status.
class MVOutputCmdIF {
public:
    virtual ~MVOutputCmdIF() = default;
    virtual TestPatternCmdIF* GetTestPatternCmdIF() = 0;
    virtual RasterBoxCmdIF* GetRasterBoxCmdIF() = 0;
};

class MVOutputSetStatusIF {
public:
    virtual ~MVOutputSetStatusIF() = default;
    virtual TestPatternSetStatusIF* GetTestPatternSetStatusIF() = 0;
    virtual RasterBoxSetStatusIF* GetRasterBoxSetStatusIF() = 0;
};

class MVOutputGetStatusIF {
public:
    virtual ~MVOutputGetStatusIF() = default;
    virtual TestPatternGetStatusIF* GetTestPatternGetStatusIF() = 0;
    virtual RasterBoxGetStatusIF* GetRasterBoxGetStatusIF() = 0;
};

// Each part is returned under its set, get and XML interfaces, and all three point to the same
// member, so a write through one is seen through the others.
class MVOutputSettings
    : public EntityRecord<MVOutputSettings, MVOutputXMLIF, MVOutputSetIF, MVOutputGetIF, RecordKind::Settings> {
public:
    MVOutputSettings() : EntityRecord(0, DL_MVOutput) {}
    // Init(1) turns a freshly built record into that of the second output. Status and handler have
    // their own Init and need the same index to refer to the same output.
    void Init(unsigned char index) { Renumber(index, DL_MVOutput); }

    TestPatternSetIF* GetTestPatternSetIF() override { return &m_testPattern; }
    RasterBoxSetIF* GetRasterBoxSetIF() override { return &m_rasterBox; }
    TestPatternGetIF* GetTestPatternGetIF() override { return &m_testPattern; }
    RasterBoxGetIF* GetRasterBoxGetIF() override { return &m_rasterBox; }
    TestPatternXMLIF* GetTestPatternXMLIF() override { return &m_testPattern; }
    RasterBoxXMLIF* GetRasterBoxXMLIF() override { return &m_rasterBox; }

    // The child records themselves, for the live output built over them.
    TestPatternSettings* GetTestPatternSettings() { return &m_testPattern; }
    RasterBoxSettings* GetRasterBoxSettings() { return &m_rasterBox; }

    // Here the set and get interfaces are paired with each member. The prefixes "TP:" and "RB:"
    // and the order are the same in the status and handler lists; keep the three in step when
    // adding a part.
    template <class V> static void ForEachChild(V&& v) {
        using S = MVOutputSettings;
        v(Child(&S::m_testPattern, &MVOutputSetIF::GetTestPatternSetIF, &MVOutputGetIF::GetTestPatternGetIF, "TP:"));
        v(Child(&S::m_rasterBox, &MVOutputSetIF::GetRasterBoxSetIF, &MVOutputGetIF::GetRasterBoxGetIF, "RB:"));
    }

private:
    TestPatternSettings m_testPattern;
    RasterBoxSettings m_rasterBox;
};

// Mirrors the settings record under the same section label, with the status interfaces in place of
// the set and get ones.
class MVOutputStatus
    : public EntityRecord<MVOutputStatus, MVOutputXMLIF, MVOutputSetStatusIF, MVOutputGetStatusIF, RecordKind::Status> {
public:
    MVOutputStatus() : EntityRecord(0, DL_MVOutput) {}
    void Init(unsigned char index) { Renumber(index, DL_MVOutput); }

    TestPatternSetStatusIF* GetTestPatternSetStatusIF() override { return &m_testPattern; }
    RasterBoxSetStatusIF* GetRasterBoxSetStatusIF() override { return &m_rasterBox; }
    TestPatternGetStatusIF* GetTestPatternGetStatusIF() override { return &m_testPattern; }
    RasterBoxGetStatusIF* GetRasterBoxGetStatusIF() override { return &m_rasterBox; }
    TestPatternXMLIF* GetTestPatternXMLIF() override { return &m_testPattern; }
    RasterBoxXMLIF* GetRasterBoxXMLIF() override { return &m_rasterBox; }

    // Gives the concrete status type, for code that needs more than the interfaces offer.
    TestPatternStatus* GetTestPatternStatus() { return &m_testPattern; }
    RasterBoxStatus* GetRasterBoxStatus() { return &m_rasterBox; }

    template <class V> static void ForEachChild(V&& v) {
        using S = MVOutputStatus;
        v(Child(&S::m_testPattern, &MVOutputSetStatusIF::GetTestPatternSetStatusIF,
                &MVOutputGetStatusIF::GetTestPatternGetStatusIF, "TP:"));
        v(Child(&S::m_rasterBox, &MVOutputSetStatusIF::GetRasterBoxSetStatusIF,
                &MVOutputGetStatusIF::GetRasterBoxGetStatusIF, "RB:"));
    }

private:
    TestPatternStatus m_testPattern;
    RasterBoxStatus m_rasterBox;
};

// Holds handlers for the parts but no values; the records are reached through the interfaces given
// to each call.
class MVOutputHandler : public EntityHandler<MVOutputHandler, MVOutputSettings, MVOutputStatus, MVOutputXMLIF,
                                             MVOutputSetIF, MVOutputSetStatusIF, MVOutputCmdIF> {
public:
    MVOutputHandler() : EntityHandler(0, DL_MVOutput) {}
    // Numbers the handler itself; the records it works with are numbered separately.
    void Init(unsigned char index) { Renumber(index, DL_MVOutput); }

    // Each entry names four getters, for settings, status, XML and commands, so that the shared
    // code can pass a part the matching interfaces of the output.
    template <class V> static void ForEachChildHandler(V&& v) {
        using H = MVOutputHandler;
        v(ChildHandler(&H::m_testPattern, &MVOutputSetIF::GetTestPatternSetIF,
                       &MVOutputSetStatusIF::GetTestPatternSetStatusIF, &MVOutputXMLIF::GetTestPatternXMLIF,
                       &MVOutputCmdIF::GetTestPatternCmdIF, "TP:"));
        v(ChildHandler(&H::m_rasterBox, &MVOutputSetIF::GetRasterBoxSetIF,
                       &MVOutputSetStatusIF::GetRasterBoxSetStatusIF, &MVOutputXMLIF::GetRasterBoxXMLIF,
                       &MVOutputCmdIF::GetRasterBoxCmdIF, "RB:"));
    }

    // "TP" and "COLOR" go to the test pattern, "RASTER" and "RASTERCOL" to the raster box, "MVOUTPUT" to
    // HandleMVOUTPUT.
    int ProcessCmd(Command* command, MVOutputCmdIF* cmd, MVOutputSetIF* set, MVOutputGetIF* get,
                   MVOutputXMLIF* settings, MVOutputSetStatusIF* setStatus, MVOutputGetStatusIF* getStatus,
                   MVOutputXMLIF* status);
    // Needs just the two XML interfaces, because a query is the one request it can satisfy.
    int HandleMVOUTPUT(Command* command, MVOutputXMLIF* settings, MVOutputXMLIF* status);

private:
    // ProcessCmd offers a command to these two before looking at the output's own word.
    TestPatternHandler m_testPattern;
    RasterBoxHandler m_rasterBox;
};
