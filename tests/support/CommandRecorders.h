/*
 * Stands in for the live tree of command objects so that a test can check which commands some code
 * issued. The code under test walks down through the getters; a command on a logging recorder
 * becomes a line of text through CallLog::Add, and the answer set in the log travels back as the
 * command's result. All recorders of a tree hold a reference to the same log, so that log must
 * outlive them and keeps calls to different children in one sequence. The getters hand out
 * addresses of members, valid as long as the recorder stays alive and in place. Where children are
 * named after their parent, the parent's name is declared, and so initialised, before them.
 */
#pragma once

#include "model/AUX.h"
#include "model/AuxMixer.h"
#include "model/BG.h"
#include "model/Border.h"
#include "model/DSK.h"
#include "model/DSKInput.h"
#include "model/DVECard.h"
#include "model/DVEChannel.h"
#include "model/DVEEffect.h"
#include "model/Enet.h"
#include "model/FME.h"
#include "model/FTB.h"
#include "model/GPIO.h"
#include "model/HME.h"
#include "model/Key.h"
#include "model/KeyFrame.h"
#include "model/ME.h"
#include "model/MECard.h"
#include "model/NACard.h"
#include "model/Output.h"
#include "model/PIP.h"
#include "model/Shadow.h"
#include "model/SystemCard.h"
#include "model/Tally.h"
#include "model/TestPattern.h"
#include "model/VidRef.h"
#include "support/CallLog.h"

#include <string>
#include <utility>

// One recorder per command interface. A recorder logs the commands it takes into a shared CallLog under its name
// and hands out recorders for its children, named after their place ("fme0 key1"); a child of an interface without
// commands of its own hands out plain interfaces. Wrap the top of a tree in Logged<> to give it a log of its own.

class TestPatternCommands : public TestPatternCmdIF {
public:
    ColorCmdIF* GetColorCmdIF() override { return &color; }
    ColorCmdIF color;
};

// Holds no log reference: its children are two plain interfaces and a test pattern that only hands
// out a colour, so nothing done through an output shows up in the log.
class OutputCommands : public OutputCmdIF {
public:
    VideoColorCmdIF* GetVideoColorCmdIF() override { return &videoColor; }
    TestPatternCmdIF* GetTestPatternCmdIF() override { return &testPattern; }
    RasterBoxCmdIF* GetRasterBoxCmdIF() override { return &rasterBox; }
    VideoColorCmdIF videoColor;
    TestPatternCommands testPattern;
    RasterBoxCmdIF rasterBox;
};

// Both getters return the same source object, so a test cannot tell from the pointer which of the
// two was asked for.
class BGCommands : public BGCmdIF {
public:
    SrcCmdIF* GetPSTSrcCmdIF() override { return &source; }
    SrcCmdIF* GetPGMSrcCmdIF() override { return &source; }
    SrcCmdIF source;
};

// Returns whatever the log answers for a command, so a test can make a single key command fail
// with CallLog::Answer and watch how the caller reacts.
class KeyCommands : public KeyCmdIF {
public:
    KeyCommands(CallLog& log, std::string name) : m_log(log), name(std::move(name)) {}
    // The flag is read on each call, so a test may clear it between two commands. A pointer
    // fetched earlier stays usable.
    SrcCmdIF* GetAlphaSrcCmdIF() override { return handsOutSources ? &source : nullptr; }
    SrcCmdIF* GetFillSrcCmdIF() override { return handsOutSources ? &source : nullptr; }
    int AutoTrans() override { return m_log.Add(name, "auto"); }
    int Cut() override { return m_log.Add(name, "cut"); }
    // The mode is logged as its number, because std::to_string sees only the enumerator's value: a
    // mode with value 2 gives "autohue 2".
    int SetAutoHueModeCmd(Mode mode) override { return m_log.Add(name, "autohue " + std::to_string(mode)); }
    int SetCursorXLocation(unsigned short x) override { return m_log.Add(name, "x " + std::to_string(x)); }
    int SetCursorYLocation(unsigned short y) override { return m_log.Add(name, "y " + std::to_string(y)); }
    // One call with both coordinates gives one entry, such as "key0 xy 10 20", so a test can tell
    // it from separate "x 10" and "y 20" calls.
    int SetCursorLocation(unsigned short x, unsigned short y) override {
        return m_log.Add(name, "xy " + std::to_string(x) + " " + std::to_string(y));
    }
    int ReadColorAndApplyToChromaKeyer() override { return m_log.Add(name, "readcolor"); }

private:
    CallLog& m_log;

public:
    std::string name;
    // Cleared, the keyer hands out no source command interfaces: a command that reached a source would fail.
    bool handsOutSources = true;
    SrcCmdIF source;
};

// Used by the full banks and the half bank alike; only the name passed in tells their entries
// apart, as in "fme0 me cut" against "me cut".
class TransitionCommands : public MECmdIF {
public:
    TransitionCommands(CallLog& log, std::string name) : m_log(log), name(std::move(name)) {}
    int AutoTrans() override { return m_log.Add(name, "auto"); }
    // The position is part of the entry, so "me trans 100" and "me trans 200" count as different
    // calls. An answer set for "me trans" covers both, since answers match on leading whole words.
    int Trans(unsigned short position) override { return m_log.Add(name, "trans " + std::to_string(position)); }
    int Cut() override { return m_log.Add(name, "cut"); }
    // A bool goes through std::to_string as an integer, so the entry ends in "dead 1" or "dead 0",
    // not in true or false.
    int SetTBarDead(bool dead) override { return m_log.Add(name, "dead " + std::to_string(dead)); }
    ColorCmdIF* GetWipeEdgeColorCmdIF() override { return &wipeEdgeColor; }
    // The three output getters share one object; a caller that compares the pointers sees them as
    // equal.
    OutputCmdIF* GetPGMOutputCmdIF() override { return &output; }
    OutputCmdIF* GetPSTOutputCmdIF() override { return &output; }
    OutputCmdIF* GetCLNOutputCmdIF() override { return &output; }

private:
    CallLog& m_log;

public:
    std::string name;
    ColorCmdIF wipeEdgeColor;
    OutputCommands output;
};

class FullBankCommands : public FMECmdIF {
public:
    // The children take their names from this->name, since the parameter of the same name has
    // already been moved from at that point. This relies on name being declared above keys and
    // transition: members are initialised in declaration order, whatever the order of this list.
    FullBankCommands(CallLog& log, std::string name)
        : m_log(log), name(std::move(name)), keys{{log, CallLog::Join(this->name, "key0")},
                                                  {log, CallLog::Join(this->name, "key1")}},
          transition(log, CallLog::Join(this->name, "me")) {}
    int KeySwap() override { return m_log.Add(name, "keyswap"); }
    // The index is signed here, so both ends are checked: 0 and 1 give a key, while -1 or 2 gives
    // null.
    KeyCmdIF* GetKeyCmdIF(int index) override { return index >= 0 && index < 2 ? &keys[index] : nullptr; }
    BGCmdIF* GetBGCmdIF() override { return &bg; }
    MECmdIF* GetMECmdIF() override { return &transition; }

private:
    CallLog& m_log;

public:
    std::string name;
    // KeyCommands has no default constructor, so the constructor must list an initialiser for each
    // element; a larger array without a matching entry does not compile.
    KeyCommands keys[2];
    BGCommands bg;
    TransitionCommands transition;
};

class DSKInputCommands : public DSKInputCmdIF {
public:
    DSKInputCommands(CallLog& log, std::string name) : m_log(log), name(std::move(name)) {}
    int Lock() override { return m_log.Add(name, "lock"); }
    // Logs the mode as a number after the word, so an answer set for "input freeze" applies
    // whatever the mode.
    int Freeze(Mode mode) override { return m_log.Add(name, "freeze " + std::to_string(mode)); }

private:
    CallLog& m_log;

public:
    std::string name;
};

// The keyer and input log as "key …" and "input …" whatever the downstream key's name: a card has one of each. The
// saved input hands out no command interface, as on the live downstream key.
class DSKCommands : public DSKCmdIF {
public:
    // The name prefixes only the commands of this object itself, such as "dsk save". The key and
    // input get fixed names, so their entries read "key cut" or "input lock" even under a named
    // card.
    DSKCommands(CallLog& log, std::string name)
        : m_log(log), name(std::move(name)), key(log, "key"), input(log, "input") {}
    int Save() override { return m_log.Add(name, "save"); }
    int Recall() override { return m_log.Add(name, "recall"); }
    int Reset() override { return m_log.Add(name, "reset"); }
    KeyCmdIF* GetKeyCmdIF() override { return &key; }
    DSKInputCmdIF* GetDSKInputCmdIF() override { return &input; }
    DSKInputCmdIF* GetSavedDSKInputCmdIF() override { return nullptr; }
    VideoColorCmdIF* GetExtFillVideoColorCmdIF() override { return &extFillVideoColor; }
    // Hands out the same object as the unsaved getter, unlike the saved input above, which is
    // null.
    VideoColorCmdIF* GetSavedExtFillVideoColorCmdIF() override { return &extFillVideoColor; }

private:
    CallLog& m_log;

public:
    std::string name;
    KeyCommands key;
    DSKInputCommands input;
    VideoColorCmdIF extFillVideoColor;
};

class FTBCommands : public FTBCmdIF {
public:
    FTBCommands(CallLog& log, std::string name) : m_log(log), name(std::move(name)) {}
    int AutoTrans() override { return m_log.Add(name, "auto"); }

private:
    CallLog& m_log;

public:
    std::string name;
};

// Takes no commands itself and therefore keeps no log reference; it only passes the log on to its
// parts while it is built.
class HalfBankCommands : public HMECmdIF {
public:
    // An empty name adds no prefix, so the parts then log as "dsk save", "ftb auto" and "me cut";
    // with the name "card1" they become "card1 dsk save" and so on.
    HalfBankCommands(CallLog& log, std::string name)
        : name(std::move(name)), dsk(log, CallLog::Join(this->name, "dsk")), ftb(log, CallLog::Join(this->name, "ftb")),
          transition(log, CallLog::Join(this->name, "me")) {}
    DSKCmdIF* GetDSKCmdIF() override { return &dsk; }
    FTBCmdIF* GetFTBCmdIF() override { return &ftb; }
    BGCmdIF* GetBGCmdIF() override { return &bg; }
    MECmdIF* GetMECmdIF() override { return &transition; }

    // Must stay above the parts, whose names are built from it.
    std::string name;
    DSKCommands dsk;
    FTBCommands ftb;
    BGCommands bg;
    TransitionCommands transition;
};

// Logs the same words as TransitionCommands for these three commands; the "mixer" in the name
// keeps the entries distinct, as in "aux2 mixer cut".
class AuxMixerCommands : public AuxMixerCmdIF {
public:
    AuxMixerCommands(CallLog& log, std::string name) : m_log(log), name(std::move(name)) {}
    int AutoTrans() override { return m_log.Add(name, "auto"); }
    int Trans(unsigned short position) override { return m_log.Add(name, "trans " + std::to_string(position)); }
    int Cut() override { return m_log.Add(name, "cut"); }

private:
    CallLog& m_log;

public:
    std::string name;
};

// Only the mixer logs. The source and output are there so that callers get a non-null interface to
// work on.
class AuxBusCommands : public AUXCmdIF {
public:
    AuxBusCommands(CallLog& log, std::string name)
        : name(std::move(name)), mixer(log, CallLog::Join(this->name, "mixer")) {}
    // The two source getters return one shared object, so selecting through either looks the same
    // to a test.
    SrcCmdIF* GetAuxSrcCmdIF() override { return &source; }
    SrcCmdIF* GetPvwSrcCmdIF() override { return &source; }
    OutputCmdIF* GetOutputCmdIF() override { return &output; }
    AuxMixerCmdIF* GetAuxMixerCmdIF() override { return &mixer; }

    std::string name;
    SrcCmdIF source;
    OutputCommands output;
    AuxMixerCommands mixer;
};

// The buses are "aux0" to "aux5" and the full banks "fme0" and "fme1"; the half bank's parts log under the card's
// own name, as the console reaches them on the card.
class MECardCommands : public MECardCmdIF {
public:
    // Names nest as the tree is built: on a card named "card1", bus 2 gets "card1 aux2" and its
    // mixer "card1 aux2 mixer". The half bank receives the card's name unchanged, so its
    // transition logs as "card1 me cut", while that of the first full bank logs as "card1 fme0 me
    // cut".
    MECardCommands(CallLog& log, std::string name)
        : name(std::move(name)), buses{{log, Part("aux0")}, {log, Part("aux1")}, {log, Part("aux2")},
                                       {log, Part("aux3")}, {log, Part("aux4")}, {log, Part("aux5")}},
          banks{{log, Part("fme0")}, {log, Part("fme1")}}, half(log, this->name) {}
    CardCmdIF* GetCardCmdIF() override { return &card; }
    // The index is unsigned, so one upper check is enough: a caller's -1 arrives as 255 and gets
    // null.
    AUXCmdIF* GetAUXCmdIF(unsigned char index) override { return index < kMECardAuxBuses ? &buses[index] : nullptr; }
    FMECmdIF* GetFMECmdIF(unsigned char index) override { return index < 2 ? &banks[index] : nullptr; }
    HMECmdIF* GetHMECmdIF() override { return &half; }

    std::string name;
    CardCmdIF card;
    // The size comes from the model but the names are written out in the constructor. The two must
    // agree, because a surplus initialiser or an element left without one does not compile.
    AuxBusCommands buses[kMECardAuxBuses];
    FullBankCommands banks[2];
    HalfBankCommands half;

private:
    // Reads the member name, so it may be called in the constructor's initialiser list only for
    // members declared after name, as the buses and banks are.
    std::string Part(const char* part) const { return CallLog::Join(name, part); }
};

class NACardCommands : public NACardCmdIF {
public:
    // Eight initialisers have to match kNACardAuxCount; a change of that constant needs the same
    // change in this list.
    NACardCommands(CallLog& log, std::string name)
        : name(std::move(name)), buses{{log, Part("aux0")}, {log, Part("aux1")}, {log, Part("aux2")},
                                       {log, Part("aux3")}, {log, Part("aux4")}, {log, Part("aux5")},
                                       {log, Part("aux6")}, {log, Part("aux7")}} {}
    CardCmdIF* GetCardCmdIF() override { return &card; }
    // The choice of bus is left to NACardBusAt rather than checked here, so a test sees the same
    // numbering as other users of that helper.
    AUXCmdIF* GetAUXCmdIF(unsigned char bus) override { return NACardBusAt(buses, bus); }

    std::string name;
    CardCmdIF card;
    AuxBusCommands buses[kNACardAuxCount];

private:
    std::string Part(const char* part) const { return CallLog::Join(name, part); }
};

// The three rectangle getters return one object, and neither it nor the mask logs anything.
class PIPCommands : public PIPCmdIF {
public:
    RectCmdIF* GetIWINRectCmdIF() override { return &rect; }
    RectCmdIF* GetOWINRectCmdIF() override { return &rect; }
    RectCmdIF* GetUncroppedOWINRectCmdIF() override { return &rect; }
    MaskCmdIF* GetMaskCmdIF() override { return &mask; }
    RectCmdIF rect;
    MaskCmdIF mask;
};

class BorderCommands : public BorderCmdIF {
public:
    ColorCmdIF* GetBorderColorCmdIF() override { return &color; }
    ColorCmdIF color;
};

// Holds separate plain objects for the rectangle and the colour, neither of which is connected to
// a log.
class ShadowCommands : public ShadowCmdIF {
public:
    RectCmdIF* GetRectCmdIF() override { return &rect; }
    ColorCmdIF* GetShadowColorCmdIF() override { return &color; }
    RectCmdIF rect;
    ColorCmdIF color;
};

// The key frame's children take no commands.
class KeyFrameCommands : public KeyFrameCmdIF {
public:
    // Only a reset leaves a trace, for example "ch0 kf1 reset" for the second key frame of the
    // first channel.
    KeyFrameCommands(CallLog& log, std::string name) : m_log(log), name(std::move(name)) {}
    int Reset() override { return m_log.Add(name, "reset"); }
    PIPCmdIF* GetPIPCmdIF() override { return &pip; }
    SrcCmdIF* GetSrcCmdIF() override { return &src; }
    VideoColorCmdIF* GetVideoColorCmdIF() override { return &videoColor; }
    BorderCmdIF* GetBorderCmdIF() override { return &border; }
    ShadowCmdIF* GetShadowCmdIF() override { return &shadow; }

private:
    CallLog& m_log;

public:
    std::string name;
    PIPCommands pip;
    SrcCmdIF src;
    VideoColorCmdIF videoColor;
    BorderCommands border;
    ShadowCommands shadow;
};

// Sits directly below a channel and borrows its name, so a cut on the first channel's effect reads
// "ch0 cut".
class DVEEffectCommands : public DVEEffectCmdIF {
public:
    DVEEffectCommands(CallLog& log, std::string name)
        : m_log(log), name(std::move(name)), keyFrames{{log, CallLog::Join(this->name, "kf0")},
                                                       {log, CallLog::Join(this->name, "kf1")}} {}
    // The word is "atrn" here, whereas the other recorders log "auto"; an expectation copied from
    // a bank or mixer test has to be changed.
    int AutoTrans() override { return m_log.Add(name, "atrn"); }
    int Trans(unsigned short position) override { return m_log.Add(name, "trans " + std::to_string(position)); }
    int Cut() override { return m_log.Add(name, "cut"); }
    // Null for an index above 1, which lets a test drive the caller's handling of a key frame that
    // does not exist.
    KeyFrameCmdIF* GetKeyFrameCmdIF(unsigned char index) override { return index < 2 ? &keyFrames[index] : nullptr; }

private:
    CallLog& m_log;

public:
    std::string name;
    KeyFrameCommands keyFrames[2];
};

// A channel has no commands of its own: its effect logs under the channel's name.
class DVEChannelCommands : public DVEChannelCmdIF {
public:
    // The parameter can be moved straight into the effect because the channel keeps no name of its
    // own and has no other child to name.
    DVEChannelCommands(CallLog& log, std::string name) : effect(log, std::move(name)) {}
    DVEEffectCmdIF* GetDVEEffectCmdIF() override { return &effect; }
    DVEEffectCommands effect;
};

// The channels are "ch0" and "ch1".
class DVECardCommands : public DVECardCmdIF {
public:
    // Each channel's name is joined from the stored name, not from the moved-from parameter, so
    // name has to stay above channels.
    DVECardCommands(CallLog& log, std::string name)
        : name(std::move(name)), channels{{log, CallLog::Join(this->name, "ch0")},
                                          {log, CallLog::Join(this->name, "ch1")}} {}
    CardCmdIF* GetCardCmdIF() override { return &card; }
    // Channels 0 and 1 exist; 2 and above give null.
    DVEChannelCmdIF* GetDVEChannelCmdIF(unsigned char channel) override {
        return channel < 2 ? &channels[channel] : nullptr;
    }

    std::string name;
    CardCmdIF card;
    DVEChannelCommands channels[2];
};

class EnetCommands : public EnetCmdIF {
public:
    EnetCommands(CallLog& log, std::string name) : m_log(log), name(std::move(name)) {}
    int Reset() override { return m_log.Add(name, "reset"); }

private:
    CallLog& m_log;

public:
    std::string name;
};

// Only logs what it is told: setting and clearing do not combine into a state, so a test checks
// the sequence of calls.
class TallyCommands : public TallyCmdIF {
public:
    TallyCommands(CallLog& log, std::string name) : m_log(log), name(std::move(name)) {}
    // The whole mask is logged as one decimal number: outputs 0 and 2 together are binary 101 and
    // give "tally set 5".
    int Set(unsigned int outputs) override { return m_log.Add(name, "set " + std::to_string(outputs)); }
    int Clear(unsigned int outputs) override { return m_log.Add(name, "clear " + std::to_string(outputs)); }

private:
    CallLog& m_log;

public:
    std::string name;
};

class GPIOCommands : public GPIOCmdIF {
public:
    GPIOCommands(CallLog& log, std::string name) : m_log(log), name(std::move(name)) {}
    // Logged as "set", not under the method's name, so on the system card the entry for mask 3
    // reads "gpo set 3".
    int SetGPO(unsigned int outputs) override { return m_log.Add(name, "set " + std::to_string(outputs)); }
    int ClearGPO(unsigned int outputs) override { return m_log.Add(name, "clear " + std::to_string(outputs)); }

private:
    CallLog& m_log;

public:
    std::string name;
};

// The children are "enet", "tally" and "gpo"; the video reference takes no commands.
class SystemCardCommands : public SystemCardCmdIF {
public:
    // The three logging children are named from this->name and therefore have to be declared below
    // it. With an empty name a reset of the first one reads "enet reset".
    SystemCardCommands(CallLog& log, std::string name)
        : m_log(log), name(std::move(name)), enet(log, CallLog::Join(this->name, "enet")),
          tally(log, CallLog::Join(this->name, "tally")), gpio(log, CallLog::Join(this->name, "gpo")) {}
    // Logged under the card's own name: "clearlog" alone when the card has none.
    int ClearDebugLog() override { return m_log.Add(name, "clearlog"); }
    EnetCmdIF* GetEnetCmdIF() override { return &enet; }
    TallyCmdIF* GetTallyCmdIF() override { return &tally; }
    VidRefCmdIF* GetVidRefCmdIF() override { return &vidRef; }
    GPIOCmdIF* GetGPIOCmdIF() override { return &gpio; }

private:
    CallLog& m_log;

public:
    std::string name;
    EnetCommands enet;
    TallyCommands tally;
    GPIOCommands gpio;
    VidRefCmdIF vidRef;
};
