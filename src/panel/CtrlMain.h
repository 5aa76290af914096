#pragma once

// The panel hub: it owns the panel sections (half M/E, M/E rows, aux, custom and memory panels) and passes what the
// frame root tells the panels on to the section concerned. Only the lock-outs are routed through it so far; each
// member does nothing here and the hub's sections take them over as they are built.
class CtrlMain {
public:
    CtrlMain() = default;
    virtual ~CtrlMain() = default;
    CtrlMain(const CtrlMain&) = delete;
    CtrlMain& operator=(const CtrlMain&) = delete;

    // Locks an M/E's panel section (0 or 1) out of, or back into, control of its bank.
    virtual int SetMELockedOut(int /*me*/, bool /*locked*/) { return 0; }
    // The same for the half M/E (program bank).
    virtual int SetPGMLockedOut(bool /*locked*/) { return 0; }
};
