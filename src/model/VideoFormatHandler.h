/*
 * Declares the interfaces through which a video format entity is commanded and reports status, and
 * the handler that connects them to XML and the console. ProcessCmd hands its arguments to
 * ServeConsoleWord together with HandleVFS, while the three ProcessXML methods work on a
 * FrameDataStorage directly. The handler declares no data members, so what it changes lives behind
 * the interfaces passed to each call.
 */
#pragma once

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"
#include "model/VideoFormat.h"

class Command;

// The video format of the frame's output, a universal input or an output channel as an entity: the format record is
// its settings; it has no status fields and its commands do nothing in the controller.
class VideoFormatSetStatusIF {
public:
    virtual ~VideoFormatSetStatusIF() = default;
};

class VideoFormatGetStatusIF {
public:
    virtual ~VideoFormatGetStatusIF() = default;
};

// Changes that replace the whole format at once. HandleVFS passes the returned codes straight to
// Reply, so they must be SYS codes.
class VideoFormatCmdIF {
public:
    virtual ~VideoFormatCmdIF() = default;
    virtual int SetDefaultsWithSameVFS() = 0;
    virtual int SetFormatByName(const char* name) = 0;
    virtual int SetFormatByFormatNumber(eVidFNumber number) = 0;
};

class VideoFormatStatus : public VideoFormatSetStatusIF, public VideoFormatGetStatusIF, public VideoFormatXMLIF,
                          public Debug {
public:
    // With no fields to hand over, this and DiffAndCallIF only check their pointers.
    int CallIF(VideoFormatSetStatusIF* target) const { return target == nullptr ? SYS_NULL_ARGUMENT : SYS_OK; }
    int DiffAndCallIF(VideoFormatSetStatusIF* target, VideoFormatGetStatusIF* current) const {
        return target == nullptr || current == nullptr ? SYS_NULL_ARGUMENT : SYS_OK;
    }
    void SetAll() {}
    void UnSetAll() {}
    // Stays false even after SetAll, since there is no flag to set.
    bool AnythingSet() const { return false; }
    int ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) override;
};

class VideoFormatHandler : public Debug {
public:
    int ProcessXMLSettings(FrameDataStorage& store, VideoFormatSetIF* set, VideoFormatSetStatusIF* setStatus);
    int ProcessXMLCommand(FrameDataStorage& store, VideoFormatCmdIF* cmd);
    int ProcessXMLQuery(FrameDataStorage& in, FrameDataStorage& out, VideoFormatXMLIF* settings,
                        VideoFormatXMLIF* status, eXMLQueryType query);
    int ProcessCmd(Command* command, VideoFormatCmdIF* cmd, VideoFormatSetIF* set, VideoFormatGetIF* get,
                   VideoFormatXMLIF* settingsXML, VideoFormatSetStatusIF* setStatus, VideoFormatGetStatusIF* getStatus,
                   VideoFormatXMLIF* statusXML) {
        // The arguments after the member pointer must keep the parameter order of HandleVFS.
        return ServeConsoleWord(*this, {.word = kCmdVFS, .traceName = "VideoFormatHandler"},
                                &VideoFormatHandler::HandleVFS, command, cmd, set, get, settingsXML, setStatus,
                                getStatus, statusXML);
    }
    int HandleVFS(Command* command, VideoFormatCmdIF* cmd, VideoFormatSetIF* set, VideoFormatGetIF* get,
                  VideoFormatXMLIF* settingsXML, VideoFormatSetStatusIF* setStatus, VideoFormatGetStatusIF* getStatus,
                  VideoFormatXMLIF* statusXML);
};
