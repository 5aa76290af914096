// The multiviewer commands of the frame link: layout, windows with their sources, modes, titles and title colours,
// the background, marker and border colours, the clock and the card's output. The link knows one multiviewer card.
#include "link/FrameComm.h"

#include "foundation/DataLabels.h"
#include "model/Src.h"

#include <functional>

namespace {
using Writer = std::function<void(FrameXMLData&)>;
using Rule = eFrameDocumentRule;
namespace Send = FrameCommSend;

// Opener and closer both take the card from here, so they cannot name different ones.
constexpr int kCard = 0;

// Frame / MVCard 0, the writer, closed back to the root and handed over.
int BuildOnCard(FrameComm& link, Rule rule, FrameXMLData* callers, FrameCommSendMode mode, eXMLDataType type,
                const Writer& write) {
    FrameCommandDocument document(link, rule, callers);
    OpenMVRCard(document.Get(), type, kCard);
    write(*document);
    // Writers must leave the document at the level where they found it, since this close undoes
    // only the card.
    CloseMVRCard(document.Get(), kCard);
    return document.Finish(mode);
}

// The writer inside one window of the card.
Writer InWindow(int window, const Writer& write) {
    // The inner writer is captured by copy, because only a reference to it comes in and the
    // returned function runs later, inside BuildOnCard. The window is closed again after it, which
    // restores the card level.
    return [window, write](FrameXMLData& d) {
        OpenMVR_PIP(&d, window);
        write(d);
        CloseMVR_PIP(&d, window);
    };
}

// The clock counterpart of InWindow, with the same copy of the inner writer.
Writer InClock(int clock, const Writer& write) {
    return [clock, write](FrameXMLData& d) {
        OpenMVClock(&d, clock);
        write(d);
        CloseMVClock(&d, clock);
    };
}

// A colour: its type, then the three components.
void WriteColor(FrameXMLData& document, int colourType, unsigned short y, unsigned short cb, unsigned short cr) {
    // Selects no section itself. The caller has to open one first, as the type and component
    // labels do not say which colour they describe.
    document.AddINT32(DL_Type_18, colourType, true);
    document.AddUINT16(DL_Y, y, true);
    document.AddUINT16(DL_Cb, cb, true);
    document.AddUINT16(DL_Cr, cr, true);
}

// Color 0 with a colour inside the current section.
void WriteColorSection(FrameXMLData& document, int colourType, unsigned short y, unsigned short cb, unsigned short cr) {
    // Meant for layouts and clocks, whose colour sits in a Color section. The marker and border
    // commands open sections of their own and call WriteColor directly.
    OpenColor(&document, 0);
    WriteColor(document, colourType, y, cb, cr);
    CloseColor(&document, 0);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Layout and windows

int FrameComm::SetMVRLayoutSetting(eXMLDataType type, int layout, unsigned char value) {
    // One change takes two documents: the first carries the value to the frame as DL_Reset, the
    // second records the same value locally as DL_Type_47. A value of 2 thus goes out as reset 2
    // and is kept as type 2.
    const int result = BuildOnCard(*this, Rule::Own, nullptr, Send::kSend, type, [=](FrameXMLData& d) {
        OpenMVRLayout(&d, layout);
        d.AddUINT8(DL_Reset, value, true);
        CloseMVRLayout(&d, layout);
    });
    // Stops before the echo, so that the model does not show a layout the frame was never told
    // about.
    if (result < 0)
        return result;
    // The frame performs the reset; only the local model records the new layout type.
    return BuildOnCard(*this, Rule::Own, nullptr, Send::kEchoOnly, XML_TYPE_SETTINGS, [=](FrameXMLData& d) {
        OpenMVRLayout(&d, layout);
        d.AddUINT8(DL_Type_47, value, true);
        CloseMVRLayout(&d, layout);
    });
}

int FrameComm::SetMVR_PIPSrcSetting(eXMLDataType type, int window, sFrameInputStruct source, FrameXMLData* callers) {
    return BuildOnCard(*this, Rule::Caller, callers, Send::kSendEcho, type,
                       InWindow(window, [&source](FrameXMLData& d) {
                           // The struct's source goes into source section 0 of the window. The
                           // sections close in reverse order: source, window, card.
                           OpenMVR_PIPSrc(&d, 0);
                           CreateSrcSettings(&d, source);
                           CloseMVR_PIPSrc(&d, 0);
                       }));
}

int FrameComm::SetMVR_PIPSrcSetting(eXMLDataType type, int window, SrcSettings& source) {
    // A SrcSettings source is written straight into the window, with no source section opened
    // here.
    return BuildOnCard(*this, Rule::Own, nullptr, Send::kSendEcho, type,
                       InWindow(window, [&source](FrameXMLData& d) { CreateSrcSettings(&d, source); }));
}

int FrameComm::SetMVR_PIPModeSetting(eXMLDataType type, int window, int mode) {
    return BuildOnCard(*this, Rule::Own, nullptr, Send::kSendEcho, type,
                       InWindow(window, [mode](FrameXMLData& d) { d.AddINT32(DL_Mode_144, mode, true); }));
}

int FrameComm::SetMVR_UMDTextSetting(eXMLDataType type, int window, const char* text, Mode mode,
                                     FrameXMLData* callers) {
    // Null and empty differ: null changes nothing, not even the custom mode, and reports success,
    // while an empty string goes on and clears the title.
    if (text == nullptr)
        return SYS_OK;
    // Only the pointer is captured, so the text must stay valid until the writer has run, which
    // happens inside this call.
    return BuildOnCard(*this, Rule::Caller, callers, Send::kSendEcho, type,
                       InWindow(window, [text, mode](FrameXMLData& d) {
                           // Comes before the title test, so the mode goes out whether the title
                           // is set or cleared.
                           d.AddINT32(DL_UMDCustom, static_cast<int>(mode), true);
                           // An empty title clears the window's title on the frame.
                           if (text[0] == '\0')
                               AddCommandElement(&d, DL_Title);
                           else
                               d.AddString(DL_Title, text, true);
                       }));
}

int FrameComm::SetMVR_UMD_UserBGColorSetting(eXMLDataType type, int window, int colourType) {
    // The opener takes the window number itself, so InWindow is not wrapped around it. Only the
    // colour type is written, without components.
    return BuildOnCard(*this, Rule::Own, nullptr, Send::kSendEcho, type, [=](FrameXMLData& d) {
        OpenMVR_UserUMDColor(&d, window, 0);
        d.AddINT32(DL_Type_18, colourType, true);
        CloseMVR_UserUMDColor(&d, window, 0);
    });
}

int FrameComm::SetMVR_UMD_ActualBGColorSetting(eXMLDataType type, int window, int colourType, FrameXMLData* callers) {
    // The displayed colour follows the tally; the frame's reply brings it into the model.
    return BuildOnCard(*this, Rule::Caller, callers, Send::kSend, type, [=](FrameXMLData& d) {
        OpenMVR_UMDColor(&d, window, 0);
        d.AddINT32(DL_Type_18, colourType, true);
        CloseMVR_UMDColor(&d, window, 0);
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Colours

int FrameComm::SetMVR_BGColorSetting(eXMLDataType type, int layout, unsigned short y, unsigned short cb,
                                     unsigned short cr, int colourType) {
    return BuildOnCard(*this, Rule::Own, nullptr, Send::kSendEcho, type, [=](FrameXMLData& d) {
        // The background colour belongs to a layout and not to the card, so the document names
        // just the layout that changes.
        OpenMVRLayout(&d, layout);
        WriteColorSection(d, colourType, y, cb, cr);
        CloseMVRLayout(&d, layout);
    });
}

int FrameComm::SetMVR_WSMarkerColorSetting(eXMLDataType type, int marker, unsigned short y, unsigned short cb,
                                           unsigned short cr, int colourType) {
    return BuildOnCard(*this, Rule::Own, nullptr, Send::kSendEcho, type, [=](FrameXMLData& d) {
        OpenMarkerColor(&d, marker);
        WriteColor(d, colourType, y, cb, cr);
        CloseMarkerColor(&d, marker);
    });
}

int FrameComm::SetMVRBorderColorSetting(eXMLDataType type, int border, unsigned short y, unsigned short cb,
                                        unsigned short cr, int colourType) {
    return BuildOnCard(*this, Rule::Own, nullptr, Send::kSendEcho, type, [=](FrameXMLData& d) {
        OpenBorderColor(&d, border);
        WriteColor(d, colourType, y, cb, cr);
        CloseBorderColor(&d, border);
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Clock

int FrameComm::SetMVRClockValueSetting(eXMLDataType type, int clock, int hour, int minute, int second) {
    // The clock runs on the frame; echoing a set time would only hold a stale value locally.
    return BuildOnCard(*this, Rule::Own, nullptr, Send::kSend, type, InClock(clock, [=](FrameXMLData& d) {
        // The parts are written as given, with no range check, so the caller must supply a valid
        // time. They go together because a running clock could roll over between separate
        // messages.
        d.AddINT32(DL_Hour, hour, true);
        d.AddINT32(DL_Minute, minute, true);
        d.AddINT32(DL_Second, second, true);
    }));
}

int FrameComm::SetMVRClockSourceSetting(eXMLDataType type, int clock, int source) {
    return BuildOnCard(*this, Rule::Own, nullptr, Send::kSendEcho, type,
                       InClock(clock, [source](FrameXMLData& d) { d.AddINT32(DL_ClckLTC, source, true); }));
}

int FrameComm::SetMVRClockFormatSetting(eXMLDataType type, int clock, int format) {
    return BuildOnCard(*this, Rule::Own, nullptr, Send::kSendEcho, type,
                       InClock(clock, [format](FrameXMLData& d) { d.AddINT32(DL_Clck24, format, true); }));
}

int FrameComm::SetMVRClockEnableAndPosSetting(eXMLDataType type, int clock, int enable, int position) {
    // Enable and position share one document, so the caller has to pass both even when only one
    // changes.
    return BuildOnCard(*this, Rule::Own, nullptr, Send::kSendEcho, type, InClock(clock, [=](FrameXMLData& d) {
        d.AddINT32(DL_ClckEn, enable, true);
        d.AddINT32(DL_ClckPos, position, true);
    }));
}

int FrameComm::SetMVRClockBGColorSetting(eXMLDataType type, int clock, unsigned short y, unsigned short cb,
                                         unsigned short cr, int colourType) {
    // The colour nests three levels deep: card, clock, Color 0. WriteColorSection closes only its
    // own level and InClock closes the clock.
    return BuildOnCard(*this, Rule::Own, nullptr, Send::kSendEcho, type,
                       InClock(clock, [=](FrameXMLData& d) { WriteColorSection(d, colourType, y, cb, cr); }));
}

// ---------------------------------------------------------------------------------------------------------------
// Output

int FrameComm::SetMVROutputFormatSetting(eXMLDataType type, int format) {
    // The output format belongs to the card itself, so neither a window nor a clock wrapper is
    // used; the same holds for the DVI polarity below.
    return BuildOnCard(*this, Rule::Own, nullptr, Send::kSendEcho, type,
                       [format](FrameXMLData& d) { d.AddINT32(DL_VideoFormat, format, true); });
}

int FrameComm::SetMVROutputDVISync(eXMLDataType type, int polarity) {
    return BuildOnCard(*this, Rule::Own, nullptr, Send::kSendEcho, type,
                       [polarity](FrameXMLData& d) { d.AddINT32(DL_DVIPol, polarity, true); });
}
