#pragma once

// The frame model's root interfaces, defined by the frame model, which is built on top of this library.
class FrameCmdIF;
class FrameSetIF;
class FrameGetIF;
class FrameXMLIF;
class FrameSetStatusIF;
class FrameGetStatusIF;

// What the console hands to every command table; each pointer is null while its object does not exist.
struct FrameRootInterfaces {
    FrameCmdIF* command = nullptr;
    FrameSetIF* set = nullptr;
    FrameGetIF* get = nullptr;
    FrameXMLIF* settingsXML = nullptr;
    FrameSetStatusIF* setStatus = nullptr;
    FrameGetStatusIF* getStatus = nullptr;
    FrameXMLIF* statusXML = nullptr;
};

namespace frame_root_detail {
inline FrameRootInterfaces& Published() {
    static FrameRootInterfaces interfaces;
    return interfaces;
}
} // namespace frame_root_detail

// The frame root publishes its interfaces once, during start-up and before the console thread runs, and clears
// them (publishes an empty set) when it is destroyed; readers therefore take no lock.
inline void SetFrameRootInterfaces(const FrameRootInterfaces& interfaces) {
    frame_root_detail::Published() = interfaces;
}

inline const FrameRootInterfaces& GetFrameRootInterfaces() {
    return frame_root_detail::Published();
}
