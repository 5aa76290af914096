#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/PanelEnums.h"

#include <string>

class BasicButton;

// Lamp colours and the button displays above the bus buttons, as the panel sections send them through the panel
// manager. A full-colour lamp goes out as an opaque colour, a single-colour lamp as a brightness (its largest
// component) in the first byte of the word. A button display's background warns of an input fault behind it: red
// when a source of either of its two buttons reports one, else yellow on M/E 2 and green everywhere else.
//
// No lock: the calling section holds its own around every call. Without a panel manager nothing is sent.

// Button-display colours, as opacity, red, green, blue.
inline constexpr tagRGBA kLCDGreen{255, 0, 255, 0};
inline constexpr tagRGBA kLCDRed{255, 255, 0, 0};
inline constexpr tagRGBA kLCDYellow{255, 255, 255, 0};

// Both stand for every display of a row.
inline constexpr int kAllLCDButtons = -1000;
inline constexpr int kAllLCDButtonsToo = -1001;

// Lamps. Each answers the panel manager's answer, 0 without one.
int SetPanelButtonColorsRGB(int instance, eAUXObj object, sRGBColor color, int index);
int SetPanelButtonColorsRGB(int instance, eMixerObj object, sRGBColor color, int index);
int SetPanelButtonColorsRGB(int instance, eHalfMixerObj object, sRGBColor color, int index);
// The M/E and half-M/E forms pass the mode on; the memory keypad and aux forms send mode 0.
int SetPanelButtonColorsSingle(int instance, eMixerObj object, sRGBColor color, int index, unsigned mode);
int SetPanelButtonColorsSingle(int instance, eHalfMixerObj object, sRGBColor color, int index, unsigned mode);
int SetPanelButtonColorsSingle(int instance, eEMEMObj object, sRGBColor color, int index, unsigned mode);
int SetPanelButtonColorsSingle(int instance, eAUXObj object, sRGBColor color, int index, unsigned mode);
int SetPanelButtonColorsSingle(int instance, eCustomObj object, sRGBColor color, int index);
// Sends the button's colour for the value (0 to 5), then stores the value as its logic value. -9989 for a null
// button.
int SetButtonColorSingleAndPanel(BasicButton* button, int instance, eMixerObj object, int index, eLEDValue value,
                                 unsigned mode);
int SetButtonColorSingleAndPanel(BasicButton* button, int instance, eHalfMixerObj object, int index, eLEDValue value,
                                 unsigned mode);
int SetButtonColorSingleAndPanel(BasicButton* button, int instance, eEMEMObj object, int index, eLEDValue value,
                                 unsigned mode);

// Display geometry: 10 displays a row (32 on the ZRV-560 panel). Display k shows buttons k+1 (top line) and k+11
// (bottom line), the two views of one key; the other button of 1 to 2n is found, anything else answers false and
// leaves the output alone.
int GetNumLCDButtons();
bool GetTheOtherButtonIdx(int index, int* other);

// The colour for one source: red for a crosspoint input whose input card reports a fault (sync lost, native format
// mismatch, or a card missing or other than the source names) while error reporting is on. Green otherwise; the
// status says why no input was looked at (-9989 no source or frame model, -9998 not a crosspoint input, -9994 no
// input card behind it).
int GetButtonLCDColorFromBusMap(const CtrlBusElement* source, tagRGBA* color);
// The colour of a bus button's display, from up to four sources (input and linear-key fill of both of its
// buttons). -9989, green, without a bus translator.
int GetButtonLCDColorFromBtnIdx(ePanelType type, int instance, int index, tagRGBA* color);
// The same rule for a remote panel's button display: red or green.
int GetRemotePanelButtonLCDColorFromBtnIdx(int index, eBacklightColors* color);
// Amber when the button's source is on the program of the aux output (counted from 0), the output is assigned and
// its card available; else as above. -9989 without a bus translator or hub.
int GetRemotePanelButtonLCDColorFromBtnIndxAndAuxOut(int auxOut, int index, eBacklightColors* color);

// Background colours of one display (the display of button 1-10 or 11-20), or of every display for -1000/-1001;
// the colour argument is not used, each display takes its own. The font form also sends the font and divider of a
// single display.
int RefreshOneButtonLCDColor(ePanelType type, int instance, int index, tagRGBA color, bool update);
int RefreshOneButtonLCDFontLineColor(ePanelType type, int instance, int index, int divider, bool font, tagRGBA color,
                                     bool update);

// One bus button's name on its display line: the label of its source, four spaces without one.
int RefreshOneButtonLCDName(ePanelType type, int instance, int index, bool now);
// Every display of a bus row: colours, fonts and names, then one update.
int RefreshAllMixerLCDWithInputInfo(ePanelType type, int instance, tagRGBA color);
// A name of up to eight characters over the two four-character lines; a longer one leaves both as they were.
int GetPaddedTopAndBottomLCDStrings(const std::string& text, std::string* top, std::string* bottom);

// The displays of an M/E row that serves as a custom bus (M/E 1 shows custom bus 1, M/E 2 bus 2): the custom
// button's label split over both lines.
int RefreshOneButtonLCDCustomBusName(ePanelType type, int instance, int index, bool flag);
// Every display takes the given colour and the custom font; then the names of buttons 11-20 with shift on (2),
// else 1-10.
int RefreshAllMixerLCDWithCustomBusInfo(ePanelType type, int instance, tagRGBA color, eLEDValue shift);
