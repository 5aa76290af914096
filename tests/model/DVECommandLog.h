/*
 * Stands in for a DVE card in tests and turns the commands sent to it into a list of strings. A
 * caller walks from the card to a channel, its effect and a key frame through the getters. The
 * command called there puts its own name in front and passes the text to Log, which appends it to
 * calls and answers with result. The objects below a key frame exist so that the getters have
 * something to return.
 */
#pragma once

#include "model/DVECard.h"

#include <string>
#include <vector>

// The command side of a DVE card, down to the key frames' children: every command is logged, in order, with the
// channel and key frame it reached ("ch1 kf0 reset", "ch0 cut"). The children below a key frame take no commands.
class DVECommandLog : public DVECardCmdIF {
public:
    class KeyFrameCommands : public KeyFrameCmdIF {
    public:
        class PIPCommands : public PIPCmdIF {
        public:
            // The three window getters hand out the same object, so callers cannot tell the
            // windows apart by pointer.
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
        class ShadowCommands : public ShadowCmdIF {
        public:
            RectCmdIF* GetRectCmdIF() override { return &rect; }
            ColorCmdIF* GetShadowColorCmdIF() override { return &color; }
            RectCmdIF rect;
            ColorCmdIF color;
        };

        int Reset() override { return log->Log(name + " reset"); }
        PIPCmdIF* GetPIPCmdIF() override { return &pip; }
        SrcCmdIF* GetSrcCmdIF() override { return &src; }
        VideoColorCmdIF* GetVideoColorCmdIF() override { return &videoColor; }
        BorderCmdIF* GetBorderCmdIF() override { return &border; }
        ShadowCmdIF* GetShadowCmdIF() override { return &shadow; }

        DVECommandLog* log = nullptr;
        std::string name;
        PIPCommands pip;
        SrcCmdIF src;
        VideoColorCmdIF videoColor;
        BorderCommands border;
        ShadowCommands shadow;
    };

    class EffectCommands : public DVEEffectCmdIF {
    public:
        int AutoTrans() override { return log->Log(name + " atrn"); }
        int Trans(unsigned short position) override { return log->Log(name + " trans " + std::to_string(position)); }
        int Cut() override { return log->Log(name + " cut"); }
        // There are two key frames, 0 and 1. A higher index gives null, as a channel above 1 does.
        KeyFrameCmdIF* GetKeyFrameCmdIF(unsigned char index) override {
            return index < 2 ? &keyFrames[index] : nullptr;
        }
        DVECommandLog* log = nullptr;
        std::string name;
        KeyFrameCommands keyFrames[2];
    };

    class ChannelCommands : public DVEChannelCmdIF {
    public:
        DVEEffectCmdIF* GetDVEEffectCmdIF() override { return &effect; }
        EffectCommands effect;
    };

    // Sets the log pointers and names, without which a command would go through a null log. For
    // channel 1 and key frame 0 the name becomes "ch1 kf0", and a reset then logs "ch1 kf0 reset".
    DVECommandLog() {
        for (int c = 0; c < 2; ++c) {
            EffectCommands& effect = channels[c].effect;
            effect.log = this;
            effect.name = "ch" + std::to_string(c);
            for (int k = 0; k < 2; ++k) {
                effect.keyFrames[k].log = this;
                effect.keyFrames[k].name = effect.name + " kf" + std::to_string(k);
            }
        }
    }
    // The effects and key frames point back to this object, so a copy's commands would end up in
    // the original's list.
    DVECommandLog(const DVECommandLog&) = delete;
    DVECommandLog& operator=(const DVECommandLog&) = delete;

    CardCmdIF* GetCardCmdIF() override { return &card; }
    DVEChannelCmdIF* GetDVEChannelCmdIF(unsigned char channel) override {
        return channel < 2 ? &channels[channel] : nullptr;
    }

    // Records the call before answering, so a command shows in the list even when result is an
    // error.
    int Log(std::string call) {
        calls.push_back(std::move(call));
        return result;
    }

    std::vector<std::string> calls;
    // What every command answers.
    int result = SYS_OK;
    CardCmdIF card;
    ChannelCommands channels[2];
};
