#pragma once

#include <span>

// The console command numbers of the frame-model commands, as the frame's command table gives them; the model's
// console functions switch on them.
inline constexpr int kCmdDVECARD = 1;
inline constexpr int kCmdDVECHAN = 2;
inline constexpr int kCmdDVEEFFECT = 3;
inline constexpr int kCmdKEYFRAME = 4;
inline constexpr int kCmdUICARD = 5;
inline constexpr int kCmdUICHAN = 6;
inline constexpr int kCmdUINPUT = 7;
inline constexpr int kCmdPIP = 8;
inline constexpr int kCmdUICON = 9;
inline constexpr int kCmdGPIO = 10;
inline constexpr int kCmdTALLY = 11;
inline constexpr int kCmdENET = 12;
inline constexpr int kCmdSYNCGEN = 13;
inline constexpr int kCmdVIDREF = 14;
inline constexpr int kCmdSYSCARD = 15;
inline constexpr int kCmdNICARD = 16;
inline constexpr int kCmdNINPUT = 17;
inline constexpr int kCmdCROP = 18;
inline constexpr int kCmdINPUT = 19;
inline constexpr int kCmdVFS = 20;
inline constexpr int kCmdCLN = 24;
inline constexpr int kCmdTRN = 26;
inline constexpr int kCmdAUXOUT = 29;
inline constexpr int kCmdBGSRC = 31;
inline constexpr int kCmdKEYZ = 34;
inline constexpr int kCmdKEYC = 36;
inline constexpr int kCmdKEYL = 37;
inline constexpr int kCmdKEYSRC = 38;
inline constexpr int kCmdDSK = 43;
inline constexpr int kCmdFTB = 48;
inline constexpr int kCmdME = 52;
inline constexpr int kCmdBG = 53;
inline constexpr int kCmdKEY = 54;
inline constexpr int kCmdMECARD = 55;
inline constexpr int kCmdHME = 56;
inline constexpr int kCmdFME = 57;
inline constexpr int kCmdOUTPUT = 58;
inline constexpr int kCmdTP = 59;
inline constexpr int kCmdCOLOR = 60;
inline constexpr int kCmdVIDCOL = 61;
inline constexpr int kCmdCARD = 63;
inline constexpr int kCmdRASTER = 66;
inline constexpr int kCmdRASTERCOL = 67;
inline constexpr int kCmdCBUCKETS = 69;
inline constexpr int kCmdSRCBUCKETS = 70;
inline constexpr int kCmdSRC = 72;
inline constexpr int kCmdBORDER = 73;
inline constexpr int kCmdSHADOW = 74;
inline constexpr int kCmdRECT = 75;
inline constexpr int kCmdMVCARD = 76;
inline constexpr int kCmdMVPIP = 77;
inline constexpr int kCmdMVOUTPUT = 78;
inline constexpr int kCmdMVCLOCK = 79;
inline constexpr int kCmdMVLAYOUT = 80;
inline constexpr int kCmdUOCARD = 81;
inline constexpr int kCmdUOCHAN = 82;
inline constexpr int kCmdDSKINPUT = 83;
inline constexpr int kCmdAUXME = 84;
inline constexpr int kCmdWIDESCREEN = 85;
inline constexpr int kCmdSTMGR = 86;
inline constexpr int kCmdSTILL = 87;
inline constexpr int kCmdSTBUF = 88;
inline constexpr int kCmdSTSRC = 89;
inline constexpr int kCmdNACARD = 90;

// The highest transition position a console command may give.
inline constexpr int kMaxTransPosition = 1024;

// The lines a child answers, listed once for every owner that hands them on: the owner only names the group.
// An output's: its own, its test pattern's and colour's, its video colour's and its raster box's.
inline constexpr int kOutputCmds[] = {kCmdOUTPUT, kCmdTP, kCmdCOLOR, kCmdVIDCOL, kCmdRASTER, kCmdRASTERCOL};
// A full bank's, besides its output's.
inline constexpr int kFMECmds[] = {kCmdCLN,    kCmdTRN, kCmdBGSRC, kCmdKEYZ, kCmdKEYC, kCmdKEYL,
                                   kCmdKEYSRC, kCmdME,  kCmdBG,    kCmdKEY,  kCmdFME};
// A DVE key frame's: its own and its picture-in-picture, border, video colour, source and shadow parts'.
inline constexpr int kKeyFrameCmds[] = {kCmdKEYFRAME, kCmdPIP,    kCmdCOLOR,  kCmdVIDCOL,
                                        kCmdSRC,      kCmdBORDER, kCmdSHADOW, kCmdRECT};
// A universal input channel's connector's.
inline constexpr int kUIConnectorCmds[] = {kCmdUINPUT, kCmdPIP, kCmdUICON, kCmdINPUT, kCmdVFS, kCmdVIDCOL};

// Whether a command number is one of a group's.
constexpr bool IsCmdIn(int command, std::span<const int> group) {
    for (const int member : group)
        if (member == command)
            return true;
    return false;
}
