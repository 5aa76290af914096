#pragma once

// One frame link as the frame root uses it. The root sits above the links and reaches them through this; the program
// hands the root its links at start-up (FrameServices).

class FrameComm;

// One frame link, as far as the root itself uses it.
class FrameLinkIF {
public:
    virtual ~FrameLinkIF() = default;
    // The command builders behind this link, through which the root's typed operations send; null for a link that
    // carries only the root's own calls below.
    virtual FrameComm* Commands() { return nullptr; }
    // True while a full-state query runs on any link.
    virtual bool GetQueryStateInProgress() = 0;
    // Queries the frame's full state and applies the reply.
    virtual int PerformQueryState() = 0;
    // Compares the frame's setup with the Dalvex configuration and tells the GUI.
    virtual int CheckDalvexSetup() = 0;
    // Sends the eight general-purpose output states.
    virtual int SetGPO(bool* outputs) = 0;
};
