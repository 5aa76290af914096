#pragma once

#include "foundation/DataLabels.h"
#include "live/SourceLabels.h"

// What the links ask of the frame root, its crosspoint tables and its document handler, all of which are built on
// top of the links. The links declare what they need here and the frame folder answers each accessor; the links never
// include it.

class BusFrameSettingsIF;
class FrameCmdIF;
class FrameDataStorage;
class FrameSetIF;
class FrameSetStatusIF;
class FrameXMLData;
class FrameXMLIF;
class UserInterface;

// The program's frame root as the links use it.
class LinkFrameIF {
public:
    virtual ~LinkFrameIF() = default;
    // False inside a chunk: the command link then queues what it would send.
    virtual bool IsIdle() const = 0;
    // Writes the same aux command into the other screens of the widescreen that holds an output-card channel.
    virtual int AddWSAuxScreensToATRN_CUT(int slot, int channel, eDataLabel command, FrameXMLData* document) = 0;
};

// Applies one document received from the frame or the console.
class LinkDocumentHandlerIF {
public:
    virtual ~LinkDocumentHandlerIF() = default;
    virtual int ProcessXML(UserInterface* ui, FrameDataStorage& in, FrameDataStorage& reply, FrameSetIF* set,
                           FrameSetStatusIF* setStatus, FrameXMLIF* settingsXML, FrameXMLIF* statusXML,
                           FrameCmdIF* cmd) = 0;
};

// The program's frame root; null, with the root's own warning, while there is none.
LinkFrameIF* GetLinkFrame();
// The live frame settings as the bus translator reads them; null, with the root's own warning, without a frame.
BusFrameSettingsIF* GetLinkFrameSettings();
// The crosspoint tables over the live frame status; without a frame they answer as the frame's translations do.
XPTSourceTranslationIF& GetLinkXPTTables();
// The frame handler, created on first use.
LinkDocumentHandlerIF* GetLinkDocumentHandler();
