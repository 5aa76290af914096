/*
 * Holds a key's initial values, carries out its frame commands and console lines, and works out
 * where its cursor may move. Messages and console lines end in calls on the interfaces handed in,
 * so the handler does not care which object stands behind them. The cursor range depends on a
 * frame object shared by the whole program through one atomic pointer; until one is installed, a
 * fallback supplies the sizes. The KEYC console command asks for that range before it accepts a
 * cursor position.
 */
#include "model/Key.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <atomic>
#include <cstdio>
#include <type_traits>

namespace {

// The frame root's cursor range: installed on the thread that builds the model, read on the console's.
std::atomic<KeyCursorFrameIF*> g_pKeyCursorFrame{nullptr};

// Sends the command word and then the text, after the success answer.
void SendQueryLine(Command* command, const char* text) {
    command->SendCommandName();
    command->SendString(text);
}
} // namespace

KeySettings::KeySettings(unsigned char number) : EntityRecord(number, DL_Key) {
    // The last buttons are not part of the initial values; they start on no particular button.
    SetAlphaLastBtn(0);
    SetFillLastBtn(0);
    // Init leaves the two last buttons alone, which is why they are set above; a later Init on a
    // used record keeps whatever they hold by then.
    Init(number);
}

void KeySettings::Init(unsigned char number) {
    Renumber(number, DL_Key);
    SetClip(50.0f);
    SetGain(1.0f);
    SetOpacity(100.0f);
    SetType(KEY_LUMA);
    SetFillType(KEY_FILL_SELF);
    SetMatteY(1);
    SetMatteCr(1);
    SetMatteCb(1);
    SetPSTMode(0);
    SetPGMMode(0);
    SetPIPMode(MODE_OFF);
    SetDVEMode(MODE_ON);
    SetChromaKeyMode(MODE_OFF);
    SetHue(0);
    SetChromaRamp(90);
    SetChromaClip(10);
    SetChromaOpacity(100.0f);
    SetSatClip(5.0f);
    SetSatGain(5);
    SetSpillSuppression(0.0f);
    SetShadowSuppression(0.0f);
    SetHighlightSuppression(0.0f);
    SetLuma(37.5f);
    SetSaturation(100.0f);
    // Both sources carry the number 0; their labels tell them apart.
    m_AlphaSrc.Init(0, DL_AlphaSrc);
    m_FillSrc.Init(0, DL_FillSrc);
}

// Copies each listed field whole, its flag along with its value, and then both sources. Going past
// the setters matters: a field not flagged in the other record ends up not flagged here. The key
// number is not assigned, so a key can take over another key's settings and stay itself.
int KeySettings::SetKeySettings(const KeySettings* other) {
    if (other == nullptr)
        return SYS_NULL_ARGUMENT;
    if (other == this)
        return SYS_OK;
    ForEachField([&](const auto& f) { this->*(f.member) = other->*(f.member); });
    m_AlphaSrc = other->m_AlphaSrc;
    m_FillSrc = other->m_FillSrc;
    return SYS_OK;
}

// Hands the flag of each field in one group to the callback. Self is a template parameter so that
// the const AnythingSet and the two changing methods can share the walk; on a const record the
// callback receives a const flag.
template <class Self, class OnFlag>
void KeySettings::VisitGroup(Self& self, tag_eKeyEnables group, OnFlag&& onFlag) {
    // Any other group visits nothing, so SetEnables and UnSetEnables then change nothing and
    // AnythingSet answers false.
    if (group != KEY_ENABLES_BUS_MODES && group != KEY_ENABLES_KEYER)
        return;
    ForEachField([&](const auto& f) {
        const bool busMode = f.label == DL_PSTMode || f.label == DL_PGMMode;
        // The two bus modes form one group and all remaining fields the other. For DL_PSTMode
        // busMode is true, so it is visited for KEY_ENABLES_BUS_MODES and skipped for
        // KEY_ENABLES_KEYER; for the clip it is the reverse. A field newly added to the list falls
        // into the keyer group unless it is named here.
        if (busMode == (group == KEY_ENABLES_BUS_MODES))
            onFlag((self.*(f.member)).set);
    });
}

// Changes flags only; the values stay as they are.
void KeySettings::SetEnables(tag_eKeyEnables group) {
    VisitGroup(*this, group, [](bool& flag) { flag = true; });
}

void KeySettings::UnSetEnables(tag_eKeyEnables group) {
    VisitGroup(*this, group, [](bool& flag) { flag = false; });
}

bool KeySettings::AnythingSet(tag_eKeyEnables group) const {
    bool any = false;
    VisitGroup(*this, group, [&](const bool& flag) { any = any || flag; });
    return any;
}

KeyStatus::KeyStatus(unsigned char number) : EntityRecord(number, DL_Key) { Init(number); }

void KeyStatus::Init(unsigned char number) {
    Renumber(number, DL_Key);
    SetIgnoreMETrans(0);
    SetAutoTransInProgress(0);
    SetAutoHueMode(MODE_OFF);
    SetChromaY(32768);
    SetChromaCr(32768);
    SetChromaCb(32768);
    SetCursorX(960);
    SetCursorY(540);
}

KeyHandler::KeyHandler(unsigned char bank, unsigned char number) : EntityHandler(number, DL_Key), m_ucBank(bank) {}

int KeyHandler::ProcessXMLCommand(FrameDataStorage& store, KeyCmdIF* cmd) {
    if (cmd == nullptr)
        return SYS_NULL_ARGUMENT;
    // A message without this key's section is not a failure. Nothing was selected, so nothing is
    // unselected.
    if (store.SelectSection(DL_Key, GetInstance()) != SYS_OK)
        return SYS_OK;
    const int result = ApplyCommands(store, cmd);
    store.UnSelectSection(DL_Key, GetInstance());
    return result;
}

// The order is fixed here, whatever the order in the message: transitions, hue mode, colour read,
// cursor. A failing command does not stop those after it; each result is folded into the one
// returned.
int KeyHandler::ApplyCommands(FrameDataStorage& store, KeyCmdIF* cmd) {
    int result = SYS_OK;
    // For the transitions and the colour read the entry's presence is the whole command; its value
    // is not read. The hue mode and cursor commands need a value that can be read.
    if (store.Exist(DL_AutoTrans))
        entity_detail::Keep(result, cmd->AutoTrans());
    if (store.Exist(DL_Cut))
        entity_detail::Keep(result, cmd->Cut());
    unsigned char hueMode = 0;
    if (store.GetUINT8(DL_AutoHueCmd, &hueMode, false, 0, 0, 0) == SYS_OK)
        entity_detail::Keep(result, cmd->SetAutoHueModeCmd(static_cast<Mode>(hueMode)));
    if (store.Exist(DL_ReadColor))
        entity_detail::Keep(result, cmd->ReadColorAndApplyToChromaKeyer());
    // Shared by both axes. It is used only after a successful read, so an X position left in it is
    // not sent as Y when the message has no Y.
    unsigned short position = 0;
    if (store.GetUINT16(DL_CursorXCmd, &position, false, 0, 0, 0) == SYS_OK)
        entity_detail::Keep(result, cmd->SetCursorXLocation(position));
    if (store.GetUINT16(DL_CursorYCmd, &position, false, 0, 0, 0) == SYS_OK)
        entity_detail::Keep(result, cmd->SetCursorYLocation(position));
    return result;
}

int KeyHandler::ProcessCmd(Command* command, KeyCmdIF* cmd, KeySetIF* set, KeyGetIF* get, KeyXMLIF* settings,
                           KeySetStatusIF* setStatus, KeyGetStatusIF* getStatus, KeyXMLIF* status) {
    // Returns without a reply, since there may be no command to reply to.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "KeyHandler::ProcessCmd %s\n", command->GetCommandStr());
    switch (command->GetCommand()) {
    case kCmdKEYC:
        return HandleKEYC(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdKEYL:
        return HandleKEYL(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdKEYSRC:
        return HandleKEYSRC(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdKEY:
        return HandleKEY(command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int KeyHandler::HandleKEYSRC(Command* command, KeyCmdIF* cmd, KeySetIF* set, KeyGetIF* get, KeyXMLIF* settings,
                             KeySetStatusIF* setStatus, KeyGetStatusIF* getStatus, KeyXMLIF* status) {
    // Fill is tested first, so a line naming both "fill" and "alpha" reaches the fill source
    // alone. The chosen source handler also gives the reply; only a line naming neither is
    // answered here.
    if (command->OptionPresent(std::string("fill")))
        return m_FillSrc.ProcessCmd(command, cmd->GetFillSrcCmdIF(), set->GetFillSrcSetIF(), get->GetFillSrcGetIF(),
                                    settings->GetFillSrcXMLIF(), setStatus->GetFillSrcSetStatusIF(),
                                    getStatus->GetFillSrcGetStatusIF(), status->GetFillSrcXMLIF());
    if (command->OptionPresent(std::string("alpha")))
        return m_AlphaSrc.ProcessCmd(command, cmd->GetAlphaSrcCmdIF(), set->GetAlphaSrcSetIF(),
                                     get->GetAlphaSrcGetIF(), settings->GetAlphaSrcXMLIF(),
                                     setStatus->GetAlphaSrcSetStatusIF(), getStatus->GetAlphaSrcGetStatusIF(),
                                     status->GetAlphaSrcXMLIF());
    return Reply(command, SYS_CMD_UNKNOWN);
}

int KeyHandler::HandleKEY(Command* command, KeyCmdIF*, KeySetIF* set, KeyGetIF* get, KeyXMLIF* settings,
                          KeySetStatusIF*, KeyGetStatusIF*, KeyXMLIF* status) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    if (command->IsQuery()) {
        // Large enough for any 32-bit values: 17 characters of fixed text, four numbers of at most
        // 11 characters each and the terminator make 62.
        char text[64];
        std::snprintf(text, sizeof text, " -t %d -f %d -g %d -s %d\n", get->GetType(), get->GetFillType(),
                      get->GetPGMMode(), get->GetPSTMode());
        SendQueryLine(command, text);
        return Reply(command, SYS_OK);
    }
    // Starts at SYS_OK, so a line without options succeeds. Each option given is tried, even after
    // an earlier one has failed.
    int result = SYS_OK;
    auto apply = [&](int rc) { entity_detail::Keep(result, rc); };
    WithIntOption(command, 't', 0, 1, [&](int v) { apply(set->SetType(static_cast<KeyType>(v))); });
    WithIntOption(command, 'f', 0, 1, [&](int v) { apply(set->SetFillType(static_cast<KeyFillType>(v))); });
    WithIntOption(command, 'g', 0, 1, [&](int v) { apply(set->SetPGMMode(static_cast<unsigned char>(v))); });
    WithIntOption(command, 's', 0, 1, [&](int v) { apply(set->SetPSTMode(static_cast<unsigned char>(v))); });
    // "dve" and "pip" can be set here but are not part of the query line above.
    WithIntOption(command, "dve", 0, 1, [&](int v) { apply(set->SetDVEMode(static_cast<Mode>(v))); });
    WithIntOption(command, "pip", 0, 1, [&](int v) { apply(set->SetPIPMode(static_cast<Mode>(v))); });
    return Reply(command, result);
}

int KeyHandler::HandleKEYL(Command* command, KeyCmdIF*, KeySetIF* set, KeyGetIF* get, KeyXMLIF* settings,
                           KeySetStatusIF*, KeyGetStatusIF*, KeyXMLIF* status) {
    // ProcessCmd has already refused null interfaces; this covers a direct call.
    if (set == nullptr)
        return SYS_NULL_ARGUMENT;
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    if (command->IsQuery()) {
        char text[80];
        // Two decimals, padded to at least five characters: opacity 100, gain 1 and clip 50 give "
        // -o 100.00 -g  1.00 -c 50.00".
        std::snprintf(text, sizeof text, " -o %5.2f -g %5.2f -c %5.2f\n", static_cast<double>(get->GetOpacity()),
                      static_cast<double>(get->GetGain()), static_cast<double>(get->GetClip()));
        SendQueryLine(command, text);
        return SYS_OK;
    }
    // A failing opacity or gain ends the line at once.
    float value = 0;
    // Remains the answer when none of the three options is read. Otherwise the last one applied
    // decides: with "o" and "c" given and the opacity accepted, the clip's result is the answer.
    // If the opacity fails, the clip is not touched.
    int result = SYS_FAILURE;
    if (command->GetFloat('o', value, 0.0f, 100.0f)) {
        result = set->SetOpacity(value);
        if (result < 0)
            return Reply(command, result);
    }
    if (command->GetFloat('g', value, 0.0f, 100.0f)) {
        result = set->SetGain(value);
        if (result < 0)
            return Reply(command, result);
    }
    if (command->GetFloat('c', value, 0.0f, 100.0f))
        result = set->SetClip(value);
    return Reply(command, result);
}

int KeyHandler::HandleKEYC(Command* command, KeyCmdIF* cmd, KeySetIF* set, KeyGetIF* get, KeyXMLIF* settings,
                           KeySetStatusIF*, KeyGetStatusIF*, KeyXMLIF* status) {
    if (set == nullptr)
        return SYS_NULL_ARGUMENT;
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // "sat" begins "satclip" and "satgain": abbreviations are judged against the whole vocabulary.
    command->SetWordOptions({"qstatus", "qsettings", "qall", "norecurse", "mode", "hue", "luma", "sat", "ramp", "clip",
                             "opacity", "satclip", "satgain", "spill", "shadow", "hilight", "automode", "cursorX",
                             "cursorY", "readcolor"});
    // The two helpers pair an option word and its range with a setter, passed as a member pointer.
    // The setters' results are dropped, so past the query the line is answered with SYS_OK.
    auto real = [&](const char* word, float min, float max, int (KeySetIF::*setter)(float)) {
        float value = 0;
        if (command->GetFloat(std::string(word), value, min, max))
            (set->*setter)(value);
    };
    auto whole = [&](const char* word, int min, int max, int (KeySetIF::*setter)(unsigned short)) {
        // The narrowing loses nothing for values within the ranges used below, the largest of
        // which ends at 360.
        WithIntOption(command, word, min, max, [&](int v) { (set->*setter)(static_cast<unsigned short>(v)); });
    };
    WithIntOption(command, "mode", 0, 1, [&](int v) { set->SetChromaKeyMode(static_cast<Mode>(v)); });
    whole("hue", 0, 360, &KeySetIF::SetHue);
    real("luma", 0.0f, 100.0f, &KeySetIF::SetLuma);
    real("sat", 0.0f, 100.0f, &KeySetIF::SetSaturation);
    whole("ramp", 0, 180, &KeySetIF::SetChromaRamp);
    whole("clip", 0, 180, &KeySetIF::SetChromaClip);
    real("opacity", 0.0f, 100.0f, &KeySetIF::SetChromaOpacity);
    real("satclip", 0.0f, 100.0f, &KeySetIF::SetSatClip);
    whole("satgain", 1, 100, &KeySetIF::SetSatGain);
    real("spill", 0.0f, 100.0f, &KeySetIF::SetSpillSuppression);
    real("shadow", 0.0f, 100.0f, &KeySetIF::SetShadowSuppression);
    real("hilight", 0.0f, 100.0f, &KeySetIF::SetHighlightSuppression);
    WithIntOption(command, "automode", 0, 1, [&](int v) { cmd->SetAutoHueModeCmd(static_cast<Mode>(v)); });

    int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    // The limits follow the key's present DVE mode and alpha source, so they are fetched for each
    // line rather than kept.
    GetCursorMinMax(get, xMin, xMax, yMin, yMax);
    WithIntOption(command, "cursorX", xMin, xMax,
                  [&](int v) { cmd->SetCursorXLocation(static_cast<unsigned short>(v)); });
    WithIntOption(command, "cursorY", yMin, yMax,
                  [&](int v) { cmd->SetCursorYLocation(static_cast<unsigned short>(v)); });
    // Comes after the cursor options, so that a line giving a position and "readcolor" sends the
    // position first.
    if (command->OptionPresent(std::string("readcolor")))
        cmd->ReadColorAndApplyToChromaKeyer();
    return Reply(command, SYS_OK);
}

// Edits the stored message, not a key: where the key's section holds a type, the chroma key mode
// in that section is written as off. Unlike ProcessXMLCommand, it returns the failure when the
// section cannot be selected.
int HandleSpecialKeyTypeSettings(FrameDataStorage& store, unsigned char number) {
    const int selected = store.SelectSection(DL_Key, number);
    if (selected != SYS_OK)
        return selected;
    KeyType type = KEY_LUMA;
    // Which type was read makes no difference; that the read succeeded is enough.
    if (store.GetKeyType(DL_Type_193, &type, true, 0, 1, 0) == SYS_OK)
        store.SetMode(DL_ChrMode, MODE_OFF);
    store.UnSelectSection(DL_Key, number);
    return selected;
}

// Keeps the bare pointer without owning it, so the frame object must outlive its use by readers.
// Passing null brings the fallback back. The atomic covers the pointer alone, not the object
// behind it.
void SetKeyCursorFrame(KeyCursorFrameIF* frame) {
    g_pKeyCursorFrame.store(frame);
}

void GetFrameActiveSize(unsigned short& pixels, unsigned short& lines) {
    // Loaded once into a local, so the test and the call use the same pointer even if another
    // thread installs a new one in between.
    if (KeyCursorFrameIF* installed = g_pKeyCursorFrame.load()) {
        installed->GetOutputActiveSize(pixels, lines);
        return;
    }
    KeyCursorFrameFallback().GetOutputActiveSize(pixels, lines);
}

int GetCursorMinMax(KeyGetIF* key, int& xMin, int& xMax, int& yMin, int& yMax) {
    if (KeyCursorFrameIF* installed = g_pKeyCursorFrame.load())
        return GetCursorMinMax(key, *installed, xMin, xMax, yMin, yMax);
    // Needs a name here: the overload takes a non-const reference, which cannot bind to a
    // temporary.
    KeyCursorFrameFallback frame;
    return GetCursorMinMax(key, frame, xMin, xMax, yMin, yMax);
}

// Gives the window of the DVE channel feeding the key's alpha, or else the whole active output. A
// null key returns early and leaves the four limits unwritten.
int GetCursorMinMax(KeyGetIF* key, KeyCursorFrameIF& frame, int& xMin, int& xMax, int& yMin, int& yMax) {
    // The crosspoint inputs on which the four DVE channels enter the matrix.
    struct DVEInput {
        int input;
        unsigned char card;
        unsigned char channel;
    };
    // Read as input, card, channel: an alpha source on input 20 asks for the window of card 1,
    // channel 0.
    static constexpr DVEInput kDVEInputs[] = {{4, 0, 0}, {0, 0, 1}, {20, 1, 0}, {30, 1, 1}};

    if (key == nullptr)
        return SYS_NULL_ARGUMENT;
    SrcGetIF* alpha = key->GetAlphaSrcGetIF();
    if (key->GetDVEMode() == MODE_ON && alpha != nullptr) {
        for (const DVEInput& d : kDVEInputs) {
            RectSettings window;
            // The input is compared first, so the frame is asked only about the matching channel.
            // If it has no window to give, no other entry can match and the full output size below
            // applies.
            if (alpha->GetXPTInput() != d.input || !frame.GetDVEOutputWindow(d.card, d.channel, window))
                continue;
            // A window at horizontal position 100 with a width of 400 gives limits of 100 and 500;
            // the vertical pair is formed the same way.
            xMin = window.GetHPos();
            xMax = window.GetHPos() + static_cast<int>(window.GetHSize());
            yMin = window.GetVPos();
            yMax = window.GetVPos() + static_cast<int>(window.GetVSize());
            return SYS_OK;
        }
    }
    // Start at 0, so the range is empty rather than undefined should the frame leave them unset.
    unsigned short pixels = 0;
    unsigned short lines = 0;
    frame.GetOutputActiveSize(pixels, lines);
    xMin = 0;
    xMax = pixels;
    yMin = 0;
    yMax = lines;
    return SYS_OK;
}
