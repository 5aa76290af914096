/*
 * Holds a built-in table of 150 standard video formats and answers look-ups in it by format
 * number, by name, by active size with frame rate, or by a best guess from timing values.
 * VideoFormatsStd owns the records, one per table row; VideoFormatsMgr owns that table and is the
 * shared object that callers reach through GetVideoFormatMgr(). Look-ups write their answer to an
 * out parameter or return it directly. The free functions classify or compare formats given as
 * plain numbers, as a VideoFormatGetIF or as a name, so they can be called without a manager in
 * hand.
 */
#pragma once

#include "model/VideoFormat.h"

#include <array>
#include <memory>
#include <string>

// The count is part of the type of vidfDefaults, so it must change together with the rows: too
// many rows fail to compile, while too few leave value-initialised rows at the end without any
// error.
constexpr int VIDF_STD_FORMAT_COUNT = 150;
// Must not be smaller than VIDF_STD_FORMAT_COUNT. With 150 records in 170 slots, 20 slots stay
// null, so loops over the records have to stop at the entry count and not at the array size.
constexpr int VIDF_STD_TABLE_ROOM = 170;
constexpr int FRAME_FORMAT_COUNT = 34;
// Buffer size that the char* name-list operations need; the whole standard list fits with room to spare.
constexpr size_t VIDF_NAME_LIST_SIZE = 4096;

// The standard formats; row order decides every look-up (first match wins).
extern const std::array<tag_vidf, VIDF_STD_FORMAT_COUNT> vidfDefaults;

// One record per row of the standard table, built once and read-only afterwards.
class VideoFormatsStd : public Debug {
public:
    explicit VideoFormatsStd(tag_eSysErrors* out);
    // Each record has exactly one owner, the table. Deleting the copy operations also suppresses
    // the implicit moves, so the table stays where it was built.
    VideoFormatsStd(const VideoFormatsStd&) = delete;
    VideoFormatsStd& operator=(const VideoFormatsStd&) = delete;

    // A compile-time constant, 150 whatever has been built; GetEntryCount() is the number kept at
    // run time.
    int GetTableSize() const { return VIDF_STD_FORMAT_COUNT; }
    int GetEntryCount() const { return m_iCount; }
    // The record stays owned by the table: callers must not delete it or keep the pointer longer
    // than the table lives.
    const VideoFormatSettings* GetEntry(int index) const;

    bool IsFormatNumberInStdFormatTable(eVidFNumber number) const;
    // Matters because the first match wins: if rows 10 and 40 carried the same number, a look-up
    // by number would give row 10 and never reach row 40.
    bool IsFormatNumberUnique(eVidFNumber number) const;
    int GetVideoFormatByFormatNumber(eVidFNumber number, VideoFormatSettings* out) const;
    int GetVideoFormatByName(const char* name, VideoFormatSettings* out) const;
    bool StdFormatNameIsInFormatTable(const char* text, int* index) const;
    bool IsNameInStdFormatTable(const char* text) const;
    int MatchToFormatWithName(const char* text) const;
    int GetFormatIndexWithH_V_FRate(unsigned short hactive, unsigned short vactive, float rate, char scan,
                                    unsigned int* index) const;
    // This overload and the next differ only in the type of the last argument, so a literal
    // nullptr there is ambiguous and does not compile.
    int MatchToFormatWithH_V_FRate(unsigned short hactive, unsigned short vactive, float rate, char scan,
                                   eVidFNumber* out) const;
    // outName must hold VIDF_NAME_SIZE bytes.
    int MatchToFormatWithH_V_FRate(unsigned short hactive, unsigned short vactive, float rate, char scan,
                                   char* outName) const;
    bool IsValidNativeFormat(const char* text) const;
    // Appends to out, which must hold VIDF_NAME_LIST_SIZE bytes; SYS_TABLE_FULL when the list had to be cut short.
    int GetNameList(char* out, const char* separator) const;
    // The string grows as needed, so this overload is not bound to VIDF_NAME_LIST_SIZE as the
    // char* one is.
    int GetNameList(std::string* out, const char* separator) const;
    int GetEDIDNameList(std::string* out, const char* separator) const;

    int BestGuessToFormatTolerance(tag_eConnectorType connector, unsigned short htotal, unsigned short vtotal,
                                   unsigned int hfreq, char scan, VideoFormatSettings* out, bool* exact,
                                   unsigned short hactive, unsigned short vactive) const;
    // outName must hold VIDF_NAME_SIZE bytes.
    int BestGuessToFormatDelta(tag_eConnectorType connector, unsigned short htotal, unsigned short vtotal,
                               unsigned int hfreq, char scan, char* outName) const;

    // Static because it compares two texts and needs no table.
    static bool MatchFormatStrings(const char* a, const char* b);

private:
    // Slots start out null, and the records are freed with the table.
    std::array<std::unique_ptr<VideoFormatSettings>, VIDF_STD_TABLE_ROOM> m_apEntries;
    int m_iCount = 0;
};

// Answers every question about the standard formats; reached through GetVideoFormatMgr().
class VideoFormatsMgr : public Debug {
public:
    explicit VideoFormatsMgr(tag_eSysErrors* out);
    VideoFormatsMgr(const VideoFormatsMgr&) = delete;
    VideoFormatsMgr& operator=(const VideoFormatsMgr&) = delete;

    // Dereferences m_pStd without a test, so it may only be called once the table exists. The
    // reference is valid as long as the manager, which for the shared one means to the end of the
    // program.
    const VideoFormatsStd& GetStandardTable() const { return *m_pStd; }

    int GetVideoDataByFormatNumber(eVidFNumber number, VideoFormatSettings* out) const;
    int GetVideoDataByName(const char* name, VideoFormatSettings* out) const;
    bool IsNameInStdFormatTable(const char* text) const;
    bool IsValidNativeFormat(const char* text) const;
    int GetStandardFormatsSize(int* out) const;
    // Returns the number itself with no separate status, so a caller has to recognise a failed
    // look-up from the returned value.
    eVidFNumber GetVidFNumberWithName(const char* name) const;
    eVidFNumber GetVidFNumberWithH_V_FRate(unsigned short hactive, unsigned short vactive, float rate, char scan) const;
    int MatchToFormatWithName(const char* text) const;
    // outName must hold VIDF_NAME_SIZE bytes.
    int MatchToFormatWithH_V_FRate(unsigned short hactive, unsigned short vactive, float rate, char scan,
                                   char* outName) const;
    // out must hold VIDF_NAME_LIST_SIZE bytes.
    int GetCompleteFormatsList(char* out) const;
    int GetStdFormatsList(char* out) const;
    int GetStdFormatsList(std::string* out) const;
    int GetEDIDFormatsList(std::string* out) const;

    // Tells exact from approximate through the separate flag, where BestGuess puts the same
    // distinction into its return value.
    int BestGuessToFormatTolerance(tag_eConnectorType connector, unsigned short htotal, unsigned short vtotal,
                                   unsigned int hfreq, char scan, VideoFormatSettings* out, bool* exact,
                                   unsigned short hactive, unsigned short vactive) const;
    int BestGuessToFormatDelta(tag_eConnectorType connector, unsigned short htotal, unsigned short vtotal,
                               unsigned int hfreq, char scan, char* outName) const;
    // 4 exact match, 5 approximate match, SYS_VIDF_NO_GUESS none.
    int BestGuess(tag_eConnectorType connector, unsigned short htotal, unsigned short vtotal, unsigned int hfreq,
                  char scan, VideoFormatSettings& out, unsigned short hactive, unsigned short vactive) const;

private:
    std::unique_ptr<VideoFormatsStd> m_pStd;
};

// Built on the first call (during start-up, before other threads use formats) and kept to the end of the program.
VideoFormatsMgr* GetVideoFormatMgr();

const char* GetFrameFormatName(eFrameFormat format);
// The index is unsigned, so a negative int passed here arrives as a very large number.
eFormatType GetFrameFormatTypeByIndex(unsigned int index);
const char* GetFrameFormatNameByIndex(unsigned int index);

// Drops leading, then trailing blanks in place; works on a name of any length.
void TrimFormatName(char* name);

// The three sizes share one type, so swapped arguments compile silently: active pixels, active
// lines, then total lines. No horizontal total is taken.
bool FormatIsNTSC(unsigned short hactive, unsigned short vactive, unsigned short vtotal, char scan);
bool FormatIsNTSC(const VideoFormatGetIF& format);
bool FormatIsPAL(unsigned short hactive, unsigned short vactive, unsigned short vtotal, char scan);
bool FormatIsPAL(const VideoFormatGetIF& format);
bool Format_is_NTSC_or_PAL(const VideoFormatGetIF& format);
bool Format_is_HDLowRes(const VideoFormatGetIF& format);
bool Format_is_HDHighRes(const VideoFormatGetIF& format);
bool FormatIsSDI(const VideoFormatGetIF& format);
bool FormatIsSMPTE(const VideoFormatGetIF& format);
bool FormatSupportRP219(const VideoFormatGetIF& format);
bool FormatIsDVI(const VideoFormatGetIF& format);

bool vidinMatchInterlacedFlag(char asked, char row);
bool vidinMatchHFreq(unsigned int a, unsigned int b, bool wide);
bool vidinMatchBestGuessTimingVTotalOnly(unsigned short vtotal, char scan, unsigned short rowVtotal, char rowScan,
                                         float tolerance);
bool vidinMatchBestGuessTiming(unsigned short vtotal, unsigned int hfreq, char scan, unsigned short rowVtotal,
                               unsigned int rowHfreq, char rowScan, float toleranceV, float toleranceH);
// Each timing is passed as horizontal total, vertical total, horizontal frequency and scan. The
// totals share a type, so keep the same order on both sides.
bool TimingMatch(unsigned short htotal, unsigned short vtotal, unsigned int hfreq, char scan, unsigned short htotal2,
                 unsigned short vtotal2, unsigned int hfreq2, char scan2, tag_eConnectorType connector, bool wide);
// Same comparison input with the active sizes added after each scan, which makes the order of the
// second group differ from the overload above by two arguments.
bool TimingMatch(unsigned short htotal, unsigned short vtotal, unsigned int hfreq, char scan, unsigned short hactive,
                 unsigned short vactive, unsigned short htotal2, unsigned short vtotal2, unsigned int hfreq2,
                 char scan2, unsigned short hactive2, unsigned short vactive2, tag_eConnectorType connector, bool wide);
bool TimingMatch(const VideoFormatGetIF& a, const VideoFormatGetIF& b, tag_eConnectorType connector, bool wide);
bool CompareVideoFormatIfMatch(const VideoFormatGetIF* a, const VideoFormatGetIF* b);

// These tests take the format's name, not its timing. The fractional rates are whole rates divided
// by 1.001: 60 gives 59.94, 30 gives 29.97 and 24 gives 23.98.
bool FormatVertFreqIs85(const char* name);
bool FormatVertFreqIs75(const char* name);
bool FormatVertFreqIs72(const char* name);
bool FormatVertFreqIs71_93(const char* name);
bool FormatVertFreqIs70(const char* name);
bool FormatVertFreqIs60(const char* name);
bool FormatVertFreqIs59_94(const char* name);
bool FormatVertFreqIs56(const char* name);
bool FormatVertFreqIs50(const char* name);
bool FormatVertFreqIs48(const char* name);
bool FormatVertFreqIs47_95(const char* name);
bool FormatVertFreqIs30(const char* name);
bool FormatVertFreqIs29_97(const char* name);
bool FormatVertFreqIs25(const char* name);
bool FormatVertFreqIs24(const char* name);
bool FormatVertFreqIs23_98(const char* name);
bool FormatVertFreqIsInteger(const char* name);
bool FormatIsNTSC(const char* name);
bool FormatIsPAL(const char* name);
// Only the first 23 characters of the text are read.
float FormatRatioToFloat(const char* text);
float FormatGetVRateByName(const char* name);

// Full-range R, G, B in, limited-range Cr, Y, Cb out (BT.709), each in the place of its input.
void RGB2CrYCb_16bit(unsigned short* r, unsigned short* g, unsigned short* b);

int FormatCalcHPosLeft(int total, int active, int frontPorch);
int FormatCalcVPosTop(int total, int active, int frontPorch);
int FormatCalcRight(int a, int b);
int FormatCalcBottom(int a, int b);
