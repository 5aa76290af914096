// The DVE commands of the frame link: a DVE channel, its effect, the effect's key frames with their window, source,
// colour, border and shadow, and the frame's DVE link mask.
#include "link/FrameComm.h"

#include "foundation/DataLabels.h"
#include "link/FrameCommWindowRecord.h"
#include "model/KeyFrame.h"
#include "model/Src.h"

#include <functional>

namespace {
using Writer = std::function<void(FrameXMLData&)>;
using Rule = eFrameDocumentRule;
namespace Send = FrameCommSend;

// Where below the channel a command writes.
enum class Level { Channel, Effect, KeyFrame, Border, Shadow };

// Each case creates and selects the whole path from the frame down, so the writer that follows
// adds its values to the innermost section. The key frame number matters only for KeyFrame, Border
// and Shadow; the other two levels ignore it.
void OpenLevel(FrameXMLData* document, Level level, eXMLDataType type, int card, int channel, int keyFrame) {
    switch (level) {
    case Level::Channel:
        OpenDVEChnlSetting(document, type, card, channel);
        break;
    case Level::Effect:
        OpenDVEEffectSetting(document, type, card, channel);
        break;
    case Level::KeyFrame:
        OpenDVEKeyFrameSetting(document, type, card, channel, keyFrame);
        break;
    case Level::Border:
        OpenDVEKFBorderSetting(document, type, card, channel, keyFrame);
        break;
    case Level::Shadow:
        OpenDVEKFShadowSetting(document, type, card, channel, keyFrame);
        break;
    }
}

// Sections are unselected by label and instance, innermost first, so this needs the same level,
// card, channel and key frame that OpenLevel was given. A new level has to be added to both
// switches.
void CloseLevel(FrameXMLData* document, Level level, int card, int channel, int keyFrame) {
    switch (level) {
    case Level::Channel:
        CloseDVEChnlSetting(document, card, channel);
        break;
    case Level::Effect:
        CloseDVEEffectSetting(document, card, channel);
        break;
    case Level::KeyFrame:
        CloseDVEKeyFrameSetting(document, card, channel, keyFrame);
        break;
    case Level::Border:
        CloseDVEKFBorderSetting(document, card, channel, keyFrame);
        break;
    case Level::Shadow:
        CloseDVEKFShadowSetting(document, card, channel, keyFrame);
        break;
    }
}

// The address of one command. The setters fill it with a braced list in this member order, so
// reordering the members would silently swap card, channel and key frame, which are all plain
// ints.
struct Target {
    Level level;
    eXMLDataType type;
    int card;
    int channel;
    // Defaulted so that channel and effect commands can leave it out of their list.
    int keyFrame = 0;
};

// One command at one level: the document by its rule, the path opened, the writer, the path closed, handed over.
int Build(FrameComm& link, Rule rule, FrameXMLData* callers, FrameCommSendMode mode, const Target& at,
          const Writer& write) {
    // With Rule::Own the callers pointer is not looked at; the other rules may borrow a document
    // that already holds earlier commands.
    FrameCommandDocument document(link, rule, callers);
    OpenLevel(document.Get(), at.level, at.type, at.card, at.channel, at.keyFrame);
    // The writer runs here, before Build returns, so the setters' lambdas may hold pointers and
    // references to their arguments.
    write(*document);
    CloseLevel(document.Get(), at.level, at.card, at.channel, at.keyFrame);
    // Only a document made for this command is dispatched. For a borrowed one the result is SYS_OK
    // and the command stays in it until that document is sent.
    return document.Finish(mode);
}

// Adds a colour section with instance 0 below whatever is selected, which lets the border and the
// shadow share it.
void WriteColor(FrameXMLData& document, unsigned short y, unsigned short cb, unsigned short cr) {
    InSection(document, DL_Color, 0, [=](FrameXMLData& c) {
        c.AddUINT16(DL_Y, y, true);
        c.AddUINT16(DL_Cb, cb, true);
        c.AddUINT16(DL_Cr, cr, true);
    });
}

// The caller chooses the section label; the four values go in as signed numbers, unchecked.
void WriteRect(FrameXMLData& document, eDataLabel section, int hPos, int vPos, int hSize, int vSize) {
    InSection(document, section, 0, [=](FrameXMLData& r) {
        r.AddINT32(DL_HPos_147, hPos, true);
        r.AddINT32(DL_Vpos, vPos, true);
        r.AddINT32(DL_HSize, hSize, true);
        r.AddINT32(DL_VSize, vSize, true);
    });
}

// Key frame -1 stands for both key frames of the effect.
int FirstKeyFrame(int keyFrame) {
    // With LastKeyFrame this gives an inclusive range: -1 becomes 0 to 1, while 1 becomes 1 to 1,
    // a single pass.
    return keyFrame == -1 ? 0 : keyFrame;
}
int LastKeyFrame(int keyFrame) {
    return keyFrame == -1 ? 1 : keyFrame;
}

// Every selected key frame into one effect section of one own document, sent once.
int BuildKeyFrames(FrameComm& link, int card, int channel, int keyFrame,
                   const std::function<void(FrameXMLData&, int)>& write) {
    // An own document is used even while the thread has a batch open, so these settings are
    // dispatched at once and do not wait for the batch.
    FrameCommandDocument document(link, Rule::Own);
    OpenDVEEffectSetting(document.Get(), XML_TYPE_SETTINGS, card, channel);
    // The effect section stays selected through the loop, so the writer must open and close its
    // own key frame section. For -1 it runs with k = 0 and then k = 1, giving two sibling key
    // frames in one message.
    for (int k = FirstKeyFrame(keyFrame); k <= LastKeyFrame(keyFrame); ++k)
        write(*document, k);
    CloseDVEEffectSetting(document.Get(), card, channel);
    return document.Finish(Send::kSendEcho);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Channel and effect

int FrameComm::SetDVEChnlSettingINT32(eXMLDataType type, eDataLabel label, int card, int channel, int value) {
    // Rule::Own keeps this out of an open batch; the result is what Dispatch returns.
    return Build(*this, Rule::Own, nullptr, Send::kSendEcho, {Level::Channel, type, card, channel},
                 [=](FrameXMLData& d) { d.AddINT32(label, value, true); });
}

int FrameComm::SetDVEChnlName(int card, int channel, const char* name) {
    return Build(*this, Rule::Own, nullptr, Send::kSendEcho, {Level::Channel, XML_TYPE_SETTINGS, card, channel},
                 [name](FrameXMLData& d) {
                     // A null name skips the value only. The channel path has been opened by then,
                     // and the document is still closed and dispatched.
                     if (name != nullptr)
                         d.AddString(DL_DVEName, name, true); // a blank name writes nothing
                 });
}

int FrameComm::SetDVEEffectSettingINT32(eXMLDataType type, eDataLabel label, int card, int channel, int value,
                                        FrameXMLData* callers) {
    // Caller2 looks for a document in a fixed order: the caller's, then the thread's open batch,
    // then the link's internal batch. A new one is made and dispatched only when none of these
    // exists.
    return Build(*this, Rule::Caller2, callers, Send::kSendEcho, {Level::Effect, type, card, channel},
                 [=](FrameXMLData& d) { d.AddINT32(label, value, true); });
}

// The label becomes an element in the effect section, with no value added to it. It joins the
// thread's batch if one is open.
int FrameComm::SetDVEEffectSection(eXMLDataType type, eDataLabel label, int card, int channel) {
    // The frame runs the effect; the model follows from its reply, so no local echo.
    return Build(*this, Rule::Batch, nullptr, Send::kSend, {Level::Effect, type, card, channel},
                 [label](FrameXMLData& d) { AddCommandElement(&d, label); });
}

// ---------------------------------------------------------------------------------------------------------------
// Key frames

int FrameComm::SetDVEKeyFrameSetting(int card, int channel, int keyFrame, KeyFrameSettings& settings) {
    // The same settings object is written for each selected key frame, so with -1 both key frames
    // get equal values.
    return BuildKeyFrames(*this, card, channel, keyFrame, [&settings](FrameXMLData& d, int k) {
        // The instance must be set before ToXML so that the settings are written for key frame k.
        // This changes the caller's object, which afterwards holds the last key frame's number,
        // for example 1 after a call with -1.
        settings.SetInstance(static_cast<unsigned char>(k));
        settings.ToXML(d, XML_QUERY_ALL, true);
    });
}

// Build hands the key frame number on as it is, so name one key frame here; -1 is spread over both
// only by BuildKeyFrames.
int FrameComm::SetDVEKeyFrameSettingINT32(eXMLDataType type, eDataLabel label, int card, int channel, int keyFrame,
                                          int value) {
    return Build(*this, Rule::Batch, nullptr, Send::kSendEcho, {Level::KeyFrame, type, card, channel, keyFrame},
                 [=](FrameXMLData& d) { d.AddINT32(label, value, true); });
}

// Same path and batch rule as the INT32 setter, for labels whose value is a double.
int FrameComm::SetDVEKeyFrameSettingDouble(eXMLDataType type, eDataLabel label, int card, int channel, int keyFrame,
                                           double value) {
    return Build(*this, Rule::Batch, nullptr, Send::kSendEcho, {Level::KeyFrame, type, card, channel, keyFrame},
                 [=](FrameXMLData& d) { d.AddDouble(label, value, true); });
}

// The reset is an element without a value, in a document of command type. It uses kSend, as the
// effect commands do, not the kSendEcho of the value setters.
int FrameComm::SetKeyFrameReset(int card, int channel, int keyFrame) {
    return Build(*this, Rule::Batch, nullptr, Send::kSend, {Level::KeyFrame, XML_TYPE_COMMAND, card, channel, keyFrame},
                 [](FrameXMLData& d) { AddCommandElement(&d, DL_Reset); });
}

// The struct overload of CreateSrcSettings writes its fields straight into the selected section,
// so the key frame and its DVESrc section are both opened here first.
int FrameComm::SetDVESource(int card, int channel, sFrameInputStruct source, int keyFrame) {
    return BuildKeyFrames(*this, card, channel, keyFrame, [&source](FrameXMLData& d, int k) {
        InSection(d, DL_KyFrm, static_cast<unsigned>(k), [&source](FrameXMLData& f) {
            InSection(f, DL_DVESrc, 0, [&source](FrameXMLData& s) { CreateSrcSettings(&s, source); });
        });
    });
}

// Here only the key frame section is opened; what goes below it is left to the ToXML of the source
// object. Adding a DVESrc section as in the struct overload would nest the output one level
// deeper.
int FrameComm::SetDVESource(int card, int channel, SrcSettings& source, int keyFrame) {
    return BuildKeyFrames(*this, card, channel, keyFrame, [&source](FrameXMLData& d, int k) {
        InSection(d, DL_KyFrm, static_cast<unsigned>(k), [&source](FrameXMLData& f) { CreateSrcSettings(&f, source); });
    });
}

// Colour values sit one section below the key frame, in VideoColor, so the label must be one that
// belongs there and not to the key frame itself.
int FrameComm::SetDVEColorSettingINT32(eXMLDataType type, eDataLabel label, int card, int channel, int keyFrame,
                                       int value) {
    return Build(*this, Rule::Batch, nullptr, Send::kSendEcho, {Level::KeyFrame, type, card, channel, keyFrame},
                 [=](FrameXMLData& d) {
                     InSection(d, DL_VideoColor, 0, [=](FrameXMLData& c) { c.AddINT32(label, value, true); });
                 });
}

// The double counterpart, with the same VideoColor nesting and batch rule.
int FrameComm::SetDVEColorSettingDouble(eXMLDataType type, eDataLabel label, int card, int channel, int keyFrame,
                                        double value) {
    return Build(*this, Rule::Batch, nullptr, Send::kSendEcho, {Level::KeyFrame, type, card, channel, keyFrame},
                 [=](FrameXMLData& d) {
                     InSection(d, DL_VideoColor, 0, [=](FrameXMLData& c) { c.AddDouble(label, value, true); });
                 });
}

// All three windows, the mask edges and the aspect are written by one call into one key frame
// section, so they travel in the same document. The arguments are passed on in the order
// WriteWindowRecord takes them.
int FrameComm::UpdateDVEWindow(int card, int channel, int keyFrame, DVEWindow output, DVEWindow input,
                               DVEWindow uncropped, double maskTop, double maskBottom, double maskLeft,
                               double maskRight, int aspectMode, double customAspect) {
    return Build(*this, Rule::Batch, nullptr, Send::kSendEcho,
                 {Level::KeyFrame, XML_TYPE_SETTINGS, card, channel, keyFrame}, [=](FrameXMLData& d) {
                     WriteWindowRecord(d, output, input, uncropped, maskTop, maskBottom, maskLeft, maskRight,
                                       aspectMode, customAspect);
                 });
}

// ---------------------------------------------------------------------------------------------------------------
// Border and shadow

int FrameComm::SetDVEBorderColorSetting(eXMLDataType type, int card, int channel, int keyFrame, unsigned short y,
                                        unsigned short cb, unsigned short cr) {
    // The colour uses Rule::Own although the other border setters use Rule::Batch. With a batch
    // open, the colour is dispatched at once while a width or similar value waits in the batch.
    return Build(*this, Rule::Own, nullptr, Send::kSendEcho, {Level::Border, type, card, channel, keyFrame},
                 [=](FrameXMLData& d) { WriteColor(d, y, cb, cr); });
}

// Joins an open batch, so several border values can be collected into one message.
int FrameComm::SetDVEBorderSettingINT32(eXMLDataType type, eDataLabel label, int card, int channel, int keyFrame,
                                        int value) {
    return Build(*this, Rule::Batch, nullptr, Send::kSendEcho, {Level::Border, type, card, channel, keyFrame},
                 [=](FrameXMLData& d) { d.AddINT32(label, value, true); });
}

int FrameComm::SetDVEBorderSettingDouble(eXMLDataType type, eDataLabel label, int card, int channel, int keyFrame,
                                         double value) {
    return Build(*this, Rule::Batch, nullptr, Send::kSendEcho, {Level::Border, type, card, channel, keyFrame},
                 [=](FrameXMLData& d) { d.AddDouble(label, value, true); });
}

int FrameComm::SetDVEShadowColorSetting(eXMLDataType type, int card, int channel, int keyFrame, unsigned short y,
                                        unsigned short cb, unsigned short cr) {
    // The four shadow setters use Rule::Own, so each call is a message of its own even while a
    // batch is open.
    return Build(*this, Rule::Own, nullptr, Send::kSendEcho, {Level::Shadow, type, card, channel, keyFrame},
                 [=](FrameXMLData& d) { WriteColor(d, y, cb, cr); });
}

int FrameComm::SetDVEShadowRect(eXMLDataType type, int card, int channel, int keyFrame, int hPos, int vPos, int hSize,
                                int vSize) {
    // The rectangle gets a section of its own below the shadow, and its four values go out
    // together.
    return Build(*this, Rule::Own, nullptr, Send::kSendEcho, {Level::Shadow, type, card, channel, keyFrame},
                 [=](FrameXMLData& d) { WriteRect(d, DL_Rect, hPos, vPos, hSize, vSize); });
}

int FrameComm::SetDVEShadowSettingINT32(eXMLDataType type, eDataLabel label, int card, int channel, int keyFrame,
                                        int value) {
    return Build(*this, Rule::Own, nullptr, Send::kSendEcho, {Level::Shadow, type, card, channel, keyFrame},
                 [=](FrameXMLData& d) { d.AddINT32(label, value, true); });
}

int FrameComm::SetDVEShadowSettingDouble(eXMLDataType type, eDataLabel label, int card, int channel, int keyFrame,
                                         double value) {
    return Build(*this, Rule::Own, nullptr, Send::kSendEcho, {Level::Shadow, type, card, channel, keyFrame},
                 [=](FrameXMLData& d) { d.AddDouble(label, value, true); });
}

// ---------------------------------------------------------------------------------------------------------------
// Frame-wide

int FrameComm::SetLinkInfo(unsigned mask) {
    // There is no card or channel in this path, so Build and its levels do not fit; the document
    // is opened and closed by hand.
    FrameCommandDocument document(*this, Rule::Own);
    CreateFrameCommand(XML_TYPE_SETTINGS, document.Get());
    document->AddUINT32(DL_DVELnks, mask, true);
    // Undoes the selection of the frame section, the same last step that the Close functions end
    // with.
    document->UnSelectSection(DL_Frame, 0);
    return document.Finish(Send::kSendEcho);
}
