// Remote panels and remote control.
