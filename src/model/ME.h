/*
 * Keeps the controller's picture of a bank's transition: settings that callers write, status that
 * the frame reports, and a handler that applies messages and console lines to them. MESettings
 * describes each value once and lists the descriptions in two tables, one for general record work
 * and one for the order in which a message is applied. MEHandler uses the second table and passes
 * child sections on to its child handlers. Actions such as a cut go through MECmdIF, which neither
 * record implements. The limit on the wipe edge is separate state that changes only when
 * ResetMaxWipeEdgeWidth is called.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/Color.h"
#include "model/Entity.h"
#include "model/Output.h"

// Only pointers to it appear here, so the header can do without the full class.
class Command;

// The transition stage of one mix/effect bank: how the bank goes from program to preset, which feed its clean-feed
// output carries, its wipe-edge colour and its program, preset and clean-feed outputs. The transition itself runs in
// the frame; the controller mirrors it.
class MEXMLIF : public XMLIF {
public:
    // Both records implement this interface, so a query can take settings and status as the same
    // type and find the child sections of either.
    virtual ColorXMLIF* GetWipeEdgeColorXMLIF() = 0;
    virtual OutputXMLIF* GetPGMOutputXMLIF() = 0;
    virtual OutputXMLIF* GetPSTOutputXMLIF() = 0;
    virtual OutputXMLIF* GetCLNOutputXMLIF() = 0;
};

// Write side of the settings. HandleME and HandleCLN pass the results straight to Reply, so an
// implementation has to return a SYS_ code that makes sense as an answer.
class MESetIF {
public:
    virtual ~MESetIF() = default;
    // Sets the position as a value. Asking for the transition to be moved is MECmdIF::Trans, which
    // a "TRN" line uses.
    virtual int SetTransPos(unsigned short value) = 0;
    virtual int SetCLNOut(eCLNOut value) = 0;
    virtual int SetTransCurve(TransCurve value) = 0;
    virtual int SetTransTime(unsigned short value) = 0;
    virtual int SetTransType(TransType value) = 0;
    virtual int SetWipeType(WipeType value) = 0;
    virtual int SetWipeEdgeType(WipeEdgeType value) = 0;
    // An implementation may store less than it is given, as MESettings does; read the width back
    // if the exact number matters.
    virtual int SetWipeEdgeWidth(unsigned short value) = 0;
    virtual int SetWipeDirection(WipeDirection value) = 0;
    virtual int SetWipeHPos(int value) = 0;
    virtual int SetWipeVPos(int value) = 0;
    virtual int SetWipeAspectRatioType(eAspectRatio value) = 0;
    virtual int SetWipeCustomAspectRatio(float value) = 0;
    virtual ColorSetIF* GetWipeEdgeColorSetIF() = 0;
    virtual OutputSetIF* GetPGMOutputSetIF() = 0;
    virtual OutputSetIF* GetPSTOutputSetIF() = 0;
    virtual OutputSetIF* GetCLNOutputSetIF() = 0;
};

// Read side of the settings. The values can be read from a const object, but the child accessors
// are not const, because they give out non-const pointers.
class MEGetIF {
public:
    virtual ~MEGetIF() = default;
    virtual unsigned short GetTransPos() const = 0;
    virtual eCLNOut GetCLNOut() const = 0;
    virtual TransCurve GetTransCurve() const = 0;
    virtual unsigned short GetTransTime() const = 0;
    virtual TransType GetTransType() const = 0;
    virtual WipeType GetWipeType() const = 0;
    virtual WipeEdgeType GetWipeEdgeType() const = 0;
    virtual unsigned short GetWipeEdgeWidth() const = 0;
    virtual WipeDirection GetWipeDirection() const = 0;
    virtual int GetWipeHPos() const = 0;
    virtual int GetWipeVPos() const = 0;
    virtual eAspectRatio GetWipeAspectRatioType() const = 0;
    virtual float GetWipeCustomAspectRatio() const = 0;
    virtual ColorGetIF* GetWipeEdgeColorGetIF() = 0;
    virtual OutputGetIF* GetPGMOutputGetIF() = 0;
    virtual OutputGetIF* GetPSTOutputGetIF() = 0;
    virtual OutputGetIF* GetCLNOutputGetIF() = 0;
};

// Actions that are carried out when called, as opposed to values that are kept. HandleME uses it
// for a cut or an automatic transition, and a "TRN" line uses it for the fader.
class MECmdIF {
public:
    virtual ~MECmdIF() = default;
    virtual int AutoTrans() = 0;
    // ApplyTRNLine passes positions from 0 to kMaxTransPosition.
    virtual int Trans(unsigned short position) = 0;
    virtual int Cut() = 0;
    // Asks for the fader to be made dead or live. MESetStatusIF has a method of the same name that
    // only records the state, so take care which of the two interfaces is at hand.
    virtual int SetTBarDead(bool dead) = 0;
    virtual ColorCmdIF* GetWipeEdgeColorCmdIF() = 0;
    virtual OutputCmdIF* GetPGMOutputCmdIF() = 0;
    virtual OutputCmdIF* GetPSTOutputCmdIF() = 0;
    virtual OutputCmdIF* GetCLNOutputCmdIF() = 0;
};

// Write side of the status. The values are bytes rather than bool, in line with the UINT8 codec of
// the status table.
class MESetStatusIF {
public:
    virtual ~MESetStatusIF() = default;
    virtual int SetTransInProgress(unsigned char value) = 0;
    virtual int SetAutoTransInProgress(unsigned char value) = 0;
    virtual int SetTBarDead(unsigned char value) = 0;
    virtual ColorSetStatusIF* GetWipeEdgeColorSetStatusIF() = 0;
    virtual OutputSetStatusIF* GetPGMOutputSetStatusIF() = 0;
    virtual OutputSetStatusIF* GetPSTOutputSetStatusIF() = 0;
    virtual OutputSetStatusIF* GetCLNOutputSetStatusIF() = 0;
};

// Read side of the status. As with the settings, the children cannot be reached through a const
// object.
class MEGetStatusIF {
public:
    virtual ~MEGetStatusIF() = default;
    virtual unsigned char GetTransInProgress() const = 0;
    virtual unsigned char GetAutoTransInProgress() const = 0;
    virtual unsigned char GetTBarDead() const = 0;
    virtual ColorGetStatusIF* GetWipeEdgeColorGetStatusIF() = 0;
    virtual OutputGetStatusIF* GetPGMOutputGetStatusIF() = 0;
    virtual OutputGetStatusIF* GetPSTOutputGetStatusIF() = 0;
    virtual OutputGetStatusIF* GetCLNOutputGetStatusIF() = 0;
};

// The write, read and XML accessors work on the same members, so there is one copy of each value.
// The limit on the edge width has no entry in the tables and so is no part of the record's data: a
// record filled from a message keeps the limit it had until ResetMaxWipeEdgeWidth runs.
class MESettings : public EntityRecord<MESettings, MEXMLIF, MESetIF, MEGetIF, RecordKind::Settings> {
public:
    // The hand-written trace in SetWipeEdgeWidth spells out the same name; change both together.
    static constexpr const char* kTraceName = "MESettings";
    // The groups of flags that memory registers store and recall separately. The clean-feed selection belongs to
    // none of them.
    enum tag_eMEEnables : int {
        ME_ENABLES_TRANSITION = 0, // type, curve, the whole wipe and its edge colour
        // Time and position stay out of the transition group, so that a wipe can be recalled
        // without changing how long the transition takes or where it stands.
        ME_ENABLES_TRANS_TIME = 1,
        ME_ENABLES_TRANS_POS = 2,
        ME_ENABLES_PGM_OUTPUT = 3,
        ME_ENABLES_PST_OUTPUT = 4,
        ME_ENABLES_CLN_OUTPUT = 5,
    };

    // The limit until ResetMaxWipeEdgeWidth first runs, and the upper bound of the "wewidth"
    // console option. It lies above 1920, so it does not cut a width that spans a 1920-pixel line.
    static constexpr unsigned short kDefaultMaxWipeEdgeWidth = 2048;

    MESettings();
    void SetDefaults();

    // Apart from the edge width, the setters pass the value to Store as given. Ranges are stated
    // in the Clamp entries below and in the console options, so a direct caller has to keep to
    // them itself.
    int SetTransPos(unsigned short value) override { return Store(m_TransPos, value); }
    int SetCLNOut(eCLNOut value) override { return Store(m_CLNOut, value); }
    int SetTransCurve(TransCurve value) override { return Store(m_TransCurve, value); }
    int SetTransTime(unsigned short value) override { return Store(m_TransTime, value); }
    int SetTransType(TransType value) override { return Store(m_TransType, value); }
    // Stores the pattern and nothing else. The edge limit still belongs to the previous pattern
    // until ResetMaxWipeEdgeWidth is called.
    int SetWipeType(WipeType value) override { return Store(m_WipeType, value); }
    int SetWipeEdgeType(WipeEdgeType value) override { return Store(m_WipeEdgeType, value); }
    // Stores at most the maximum edge width.
    int SetWipeEdgeWidth(unsigned short value) override;
    int SetWipeDirection(WipeDirection value) override { return Store(m_WipeDirection, value); }
    int SetWipeHPos(int value) override { return Store(m_WipeHPos, value); }
    int SetWipeVPos(int value) override { return Store(m_WipeVPos, value); }
    int SetWipeAspectRatioType(eAspectRatio value) override { return Store(m_WipeAspectRatioType, value); }
    int SetWipeCustomAspectRatio(float value) override { return Store(m_WipeCustomAspectRatio, value); }
    // The children are members, so these pointers are never null and stay valid as long as the
    // record. They are lent, not handed over.
    ColorSetIF* GetWipeEdgeColorSetIF() override { return &m_wipeEdgeColor; }
    OutputSetIF* GetPGMOutputSetIF() override { return &m_pgmOutput; }
    OutputSetIF* GetPSTOutputSetIF() override { return &m_pstOutput; }
    OutputSetIF* GetCLNOutputSetIF() override { return &m_clnOutput; }

    // The getters return the value whether or not its flag is set; ask AnythingSet when that
    // matters.
    unsigned short GetTransPos() const override { return m_TransPos.value; }
    eCLNOut GetCLNOut() const override { return m_CLNOut.value; }
    TransCurve GetTransCurve() const override { return m_TransCurve.value; }
    unsigned short GetTransTime() const override { return m_TransTime.value; }
    TransType GetTransType() const override { return m_TransType.value; }
    WipeType GetWipeType() const override { return m_WipeType.value; }
    WipeEdgeType GetWipeEdgeType() const override { return m_WipeEdgeType.value; }
    // The width after the limit was applied, which can be less than the width last asked for.
    unsigned short GetWipeEdgeWidth() const override { return m_WipeEdgeWidth.value; }
    WipeDirection GetWipeDirection() const override { return m_WipeDirection.value; }
    int GetWipeHPos() const override { return m_WipeHPos.value; }
    int GetWipeVPos() const override { return m_WipeVPos.value; }
    eAspectRatio GetWipeAspectRatioType() const override { return m_WipeAspectRatioType.value; }
    float GetWipeCustomAspectRatio() const override { return m_WipeCustomAspectRatio.value; }
    // The same child objects as the set accessors give, seen through their read interfaces.
    ColorGetIF* GetWipeEdgeColorGetIF() override { return &m_wipeEdgeColor; }
    OutputGetIF* GetPGMOutputGetIF() override { return &m_pgmOutput; }
    OutputGetIF* GetPSTOutputGetIF() override { return &m_pstOutput; }
    OutputGetIF* GetCLNOutputGetIF() override { return &m_clnOutput; }

    ColorXMLIF* GetWipeEdgeColorXMLIF() override { return &m_wipeEdgeColor; }
    OutputXMLIF* GetPGMOutputXMLIF() override { return &m_pgmOutput; }
    OutputXMLIF* GetPSTOutputXMLIF() override { return &m_pstOutput; }
    OutputXMLIF* GetCLNOutputXMLIF() override { return &m_clnOutput; }

    // The child records themselves, for the live object that is built over them.
    ColorSettings* GetWipeEdgeColorSettings() { return &m_wipeEdgeColor; }
    OutputSettings* GetPGMOutputSettings() { return &m_pgmOutput; }
    OutputSettings* GetPSTOutputSettings() { return &m_pstOutput; }
    OutputSettings* GetCLNOutputSettings() { return &m_clnOutput; }

    using EntityRecord::AnythingSet;
    // Marks the group's fields as set without changing this record's own values. The edge colour
    // and the outputs are marked whole, through their SetAll.
    void SetEnables(tag_eMEEnables group);
    void UnSetEnables(tag_eMEEnables group);
    // Without the using-declaration above, this overload would hide the base class's AnythingSet,
    // and callers could no longer ask about the whole record.
    bool AnythingSet(tag_eMEEnables group) const;

    unsigned short GetMaxWipeEdgeWidth() const { return m_usMaxWipeEdgeWidth; }
    // Fits the maximum edge width to the pattern and the frame's native raster (its output format, as the frame root
    // gives it), then cuts the stored width to it.
    void ResetMaxWipeEdgeWidth();

private:
    // Before the tables that call them: a deduced return type must be known where it is first used.
    static constexpr auto TransPosField() {
        return Field<codec::UINT16>(DL_TransPos, &MESettings::m_TransPos, &MESetIF::SetTransPos, &MEGetIF::GetTransPos)
            .Traced("SetTransPos");
    }
    // The range 0 to 6 is also the one HandleCLN accepts, and 2 is the selection SetDefaults
    // stores.
    static constexpr auto CLNOutField() {
        return Field<codec::INT32>(DL_CleanOut, &MESettings::m_CLNOut, &MESetIF::SetCLNOut, &MEGetIF::GetCLNOut)
            .Traced("SetCLNOut")
            .Clamp(0, 6, 2);
    }
    // Enums travel as 32-bit integers, which can hold numbers without a meaning, hence the Clamp.
    // The range 0 to 3 is also that of the "tcurve" option.
    static constexpr auto TransCurveField() {
        return Field<codec::INT32>(DL_TransCurve, &MESettings::m_TransCurve, &MESetIF::SetTransCurve,
                                   &MEGetIF::GetTransCurve)
            .Traced("SetTransCurve")
            .Clamp(0, 3, 0);
    }
    static constexpr auto TransTimeField() {
        return Field<codec::UINT16>(DL_TransTime, &MESettings::m_TransTime, &MESetIF::SetTransTime,
                                    &MEGetIF::GetTransTime)
            .Traced("SetTransTime");
    }
    static constexpr auto TransTypeField() {
        return Field<codec::INT32>(DL_TransType, &MESettings::m_TransType, &MESetIF::SetTransType,
                                   &MEGetIF::GetTransType)
            .Traced("SetTransType")
            .Clamp(0, 1, 0);
    }
    // Patterns 0 to 12 appear in three places: here, in the "wtype" option and in
    // ResetMaxWipeEdgeWidth, which sorts them by the raster dimension that bounds their edge. A
    // new pattern has to be added to all three, or its edge limit stays that of the pattern before
    // it.
    static constexpr auto WipeTypeField() {
        return Field<codec::INT32>(DL_WipeType, &MESettings::m_WipeType, &MESetIF::SetWipeType, &MEGetIF::GetWipeType)
            .Traced("SetWipeType")
            .Clamp(0, 12, 0);
    }
    static constexpr auto WipeDirectionField() {
        return Field<codec::INT32>(DL_WipeDir, &MESettings::m_WipeDirection, &MESetIF::SetWipeDirection,
                                   &MEGetIF::GetWipeDirection)
            .Traced("SetWipeDirection")
            .Clamp(0, 2, 0);
    }
    // The last argument is 1 because that is the edge type SetDefaults stores; the other wipe
    // enums use 0.
    static constexpr auto WipeEdgeTypeField() {
        return Field<codec::INT32>(DL_WipeEdgeType, &MESettings::m_WipeEdgeType, &MESetIF::SetWipeEdgeType,
                                   &MEGetIF::GetWipeEdgeType)
            .Traced("SetWipeEdgeType")
            .Clamp(0, 5, 1);
    }
    // The only entry without Traced: SetWipeEdgeWidth writes its own trace, which shows the width
    // asked for before it is cut.
    static constexpr auto WipeEdgeWidthField() {
        return Field<codec::UINT16>(DL_WipeEdgeWidth, &MESettings::m_WipeEdgeWidth, &MESetIF::SetWipeEdgeWidth,
                                    &MEGetIF::GetWipeEdgeWidth);
    }
    // Signed, as is the vertical position, so a wipe can be centred left of the picture or above
    // it. The console accepts -1000000 to 1000000 for both.
    static constexpr auto WipeHPosField() {
        return Field<codec::INT32>(DL_HPos_147, &MESettings::m_WipeHPos, &MESetIF::SetWipeHPos, &MEGetIF::GetWipeHPos)
            .Traced("SetWipeHPos");
    }
    static constexpr auto WipeVPosField() {
        return Field<codec::INT32>(DL_Vpos, &MESettings::m_WipeVPos, &MESetIF::SetWipeVPos, &MEGetIF::GetWipeVPos)
            .Traced("SetWipeVPos");
    }
    static constexpr auto AspectRatioTypeField() {
        return Field<codec::INT32>(DL_AR_1, &MESettings::m_WipeAspectRatioType, &MESetIF::SetWipeAspectRatioType,
                                   &MEGetIF::GetWipeAspectRatioType)
            .Traced("SetWipeAspectRatioType");
    }
    // Goes with ASPECT_RATIO_CUSTOM, which SetDefaults selects together with a ratio of 1.778.
    static constexpr auto CustomAspectRatioField() {
        return Field<codec::Float>(DL_CstmAR, &MESettings::m_WipeCustomAspectRatio, &MESetIF::SetWipeCustomAspectRatio,
                                   &MEGetIF::GetWipeCustomAspectRatio)
            .Traced("SetWipeCustomAspectRatio");
    }

public:
    // Field order: setters, getters, CallIF, DiffAndCallIF and ToXML.
    template <class V> static void ForEachField(V&& v) {
        // The descriptions come from functions so that this table and ForEachAppliedField share
        // one definition of each field and differ only in order. Both list the same 13 fields; a
        // new one has to be added to both.
        v(TransPosField());
        v(CLNOutField());
        v(TransCurveField());
        v(TransTimeField());
        v(TransTypeField());
        v(WipeTypeField());
        v(WipeDirectionField());
        v(WipeEdgeTypeField());
        v(WipeEdgeWidthField());
        v(WipeHPosField());
        v(WipeVPosField());
        v(AspectRatioTypeField());
        v(CustomAspectRatioField());
    }

    // The order in which an incoming message is applied.
    template <class V> static void ForEachAppliedField(V&& v) {
        v(TransPosField());
        v(TransCurveField());
        v(TransTimeField());
        v(TransTypeField());
        // Unlike in ForEachField, edge type and width come before the pattern, so a width is
        // limited before the pattern of the same message is set. The clean-feed selection comes
        // later here too, after the wipe direction.
        v(WipeEdgeTypeField());
        v(WipeEdgeWidthField());
        v(WipeTypeField());
        v(WipeDirectionField());
        v(CLNOutField());
        v(WipeHPosField());
        v(WipeVPosField());
        v(AspectRatioTypeField());
        v(CustomAspectRatioField());
    }

    // Lists the child sections of the settings: the edge colour first, then the three outputs.
    // MEStatus and the handler's table keep the same order.
    template <class V> static void ForEachChild(V&& v) {
        // The records keep their colour out of their debug settings; only the handler passes them on to its colour.
        v(Child(&MESettings::m_wipeEdgeColor, &MESetIF::GetWipeEdgeColorSetIF, &MEGetIF::GetWipeEdgeColorGetIF,
                nullptr));
        // The three outputs share one type, so the compiler accepts a row that mixes them up. Keep
        // the member, both accessors and the prefix of a row on the same output.
        v(Child(&MESettings::m_pgmOutput, &MESetIF::GetPGMOutputSetIF, &MEGetIF::GetPGMOutputGetIF, "PGM:"));
        v(Child(&MESettings::m_pstOutput, &MESetIF::GetPSTOutputSetIF, &MEGetIF::GetPSTOutputGetIF, "PST:"));
        v(Child(&MESettings::m_clnOutput, &MESetIF::GetCLNOutputSetIF, &MEGetIF::GetCLNOutputGetIF, "CLN:"));
    }

private:
    // Calls onFlag with every own flag of the group and onChild with every child record the group covers whole.
    template <class Self, class OnFlag, class OnChild>
    static void VisitGroup(Self& self, tag_eMEEnables group, OnFlag&& onFlag, OnChild&& onChild);

    // The declaration order differs from both tables and has no bearing on messages. Only the
    // tables decide what is written or applied, and when.
    Flagged<TransCurve> m_TransCurve;
    Flagged<unsigned short> m_TransTime;
    Flagged<TransType> m_TransType;
    Flagged<WipeDirection> m_WipeDirection;
    Flagged<WipeType> m_WipeType;
    Flagged<WipeEdgeType> m_WipeEdgeType;
    Flagged<unsigned short> m_WipeEdgeWidth;
    Flagged<eCLNOut> m_CLNOut;
    Flagged<unsigned short> m_TransPos;
    Flagged<int> m_WipeHPos;
    Flagged<int> m_WipeVPos;
    Flagged<eAspectRatio> m_WipeAspectRatioType;
    Flagged<float> m_WipeCustomAspectRatio;
    // Needs its initialiser: the constructor calls SetDefaults, which already cuts the default
    // edge width to this number.
    unsigned short m_usMaxWipeEdgeWidth = kDefaultMaxWipeEdgeWidth;

    // The child records get their labels in the constructor's initialiser list. For the outputs,
    // the label is what tells three records of the same type apart.
    ColorSettings m_wipeEdgeColor;
    OutputSettings m_pgmOutput;
    OutputSettings m_pstOutput;
    OutputSettings m_clnOutput;
};

// What the frame has last reported about the transition. The setters only record; they start or
// stop nothing.
class MEStatus : public EntityRecord<MEStatus, MEXMLIF, MESetStatusIF, MEGetStatusIF, RecordKind::Status> {
public:
    static constexpr const char* kTraceName = "MEStatus";
    // Unlike other records, the status starts with its own flags clear: nothing is reported until the frame says so.
    MEStatus();

    int SetTransInProgress(unsigned char value) override { return Store(m_TransInProgress, value); }
    int SetAutoTransInProgress(unsigned char value) override { return Store(m_AutoTransInProgress, value); }
    int SetTBarDead(unsigned char value) override { return Store(m_TBarDead, value); }
    ColorSetStatusIF* GetWipeEdgeColorSetStatusIF() override { return &m_wipeEdgeColor; }
    OutputSetStatusIF* GetPGMOutputSetStatusIF() override { return &m_pgmOutput; }
    OutputSetStatusIF* GetPSTOutputSetStatusIF() override { return &m_pstOutput; }
    OutputSetStatusIF* GetCLNOutputSetStatusIF() override { return &m_clnOutput; }

    unsigned char GetTransInProgress() const override { return m_TransInProgress.value; }
    unsigned char GetAutoTransInProgress() const override { return m_AutoTransInProgress.value; }
    // Reads 1 until something else is stored, because the constructor starts with a dead fader.
    // That first value is not marked as set.
    unsigned char GetTBarDead() const override { return m_TBarDead.value; }
    ColorGetStatusIF* GetWipeEdgeColorGetStatusIF() override { return &m_wipeEdgeColor; }
    OutputGetStatusIF* GetPGMOutputGetStatusIF() override { return &m_pgmOutput; }
    OutputGetStatusIF* GetPSTOutputGetStatusIF() override { return &m_pstOutput; }
    OutputGetStatusIF* GetCLNOutputGetStatusIF() override { return &m_clnOutput; }

    ColorXMLIF* GetWipeEdgeColorXMLIF() override { return &m_wipeEdgeColor; }
    OutputXMLIF* GetPGMOutputXMLIF() override { return &m_pgmOutput; }
    OutputXMLIF* GetPSTOutputXMLIF() override { return &m_pstOutput; }
    OutputXMLIF* GetCLNOutputXMLIF() override { return &m_clnOutput; }

    // Concrete child records, for code that needs more of them than the interfaces offer.
    ColorStatus* GetWipeEdgeColorStatus() { return &m_wipeEdgeColor; }
    OutputStatus* GetPGMOutputStatus() { return &m_pgmOutput; }
    OutputStatus* GetPSTOutputStatus() { return &m_pstOutput; }
    OutputStatus* GetCLNOutputStatus() { return &m_clnOutput; }

    // The status has just this one field table; the separate order for incoming messages concerns
    // the settings. The entries use an unsigned byte, as the members do, and carry no Clamp.
    template <class V> static void ForEachField(V&& v) {
        v(Field<codec::UINT8>(DL_TransIP, &MEStatus::m_TransInProgress, &MESetStatusIF::SetTransInProgress,
                              &MEGetStatusIF::GetTransInProgress)
              .Traced("SetTransInProgress"));
        v(Field<codec::UINT8>(DL_AutoTransIP, &MEStatus::m_AutoTransInProgress, &MESetStatusIF::SetAutoTransInProgress,
                              &MEGetStatusIF::GetAutoTransInProgress)
              .Traced("SetAutoTransInProgress"));
        v(Field<codec::UINT8>(DL_TBarDead, &MEStatus::m_TBarDead, &MESetStatusIF::SetTBarDead,
                              &MEGetStatusIF::GetTBarDead)
              .Traced("SetTBarDead"));
    }

    template <class V> static void ForEachChild(V&& v) {
        // A null prefix keeps the colour out of the record's debug settings, as in MESettings.
        v(Child(&MEStatus::m_wipeEdgeColor, &MESetStatusIF::GetWipeEdgeColorSetStatusIF,
                &MEGetStatusIF::GetWipeEdgeColorGetStatusIF, nullptr));
        // As in the settings, the outputs have one type, so a mixed-up row would compile
        // unnoticed.
        v(Child(&MEStatus::m_pgmOutput, &MESetStatusIF::GetPGMOutputSetStatusIF,
                &MEGetStatusIF::GetPGMOutputGetStatusIF, "PGM:"));
        v(Child(&MEStatus::m_pstOutput, &MESetStatusIF::GetPSTOutputSetStatusIF,
                &MEGetStatusIF::GetPSTOutputGetStatusIF, "PST:"));
        v(Child(&MEStatus::m_clnOutput, &MESetStatusIF::GetCLNOutputSetStatusIF,
                &MEGetStatusIF::GetCLNOutputGetStatusIF, "CLN:"));
    }

private:
    Flagged<unsigned char> m_TransInProgress;
    Flagged<unsigned char> m_AutoTransInProgress;
    Flagged<unsigned char> m_TBarDead;

    ColorStatus m_wipeEdgeColor;
    OutputStatus m_pgmOutput;
    OutputStatus m_pstOutput;
    OutputStatus m_clnOutput;
};

// Holds child handlers and a bank number but no transition values; each call brings the interfaces
// to work on. The class passes itself to EntityHandler, so the tables and constants below are
// found by their names and must keep them.
class MEHandler : public EntityHandler<MEHandler, MESettings, MEStatus, MEXMLIF, MESetIF, MESetStatusIF, MECmdIF> {
public:
    // The section is always "ME" 0 inside its bank's section; the bank number is only kept.
    explicit MEHandler(unsigned char bank = 0);

    unsigned char GetBank() const { return m_ucBank; }

    // Gives message processing the applied order instead of that of ForEachField. As a named
    // parameter, v is passed on as an lvalue, so the table can call the same visitor once for each
    // field.
    template <class V> static void ForEachSettingsElement(V&& v) { MESettings::ForEachAppliedField(v); }

    // Each row joins a child handler to the accessors for its set, status, XML and command
    // interfaces. A child section missing here would not be reached by a walk over the handlers,
    // even if both records list it.
    template <class V> static void ForEachChildHandler(V&& v) {
        v(ChildHandler(&MEHandler::m_wipeEdgeColor, &MESetIF::GetWipeEdgeColorSetIF,
                       &MESetStatusIF::GetWipeEdgeColorSetStatusIF, &MEXMLIF::GetWipeEdgeColorXMLIF,
                       &MECmdIF::GetWipeEdgeColorCmdIF, "WEC"));
        // The three output rows are interchangeable to the compiler, so check a changed row by
        // eye: handler, accessors and prefix must all name the same output.
        v(ChildHandler(&MEHandler::m_pgmOutput, &MESetIF::GetPGMOutputSetIF, &MESetStatusIF::GetPGMOutputSetStatusIF,
                       &MEXMLIF::GetPGMOutputXMLIF, &MECmdIF::GetPGMOutputCmdIF, "PGM:"));
        v(ChildHandler(&MEHandler::m_pstOutput, &MESetIF::GetPSTOutputSetIF, &MESetStatusIF::GetPSTOutputSetStatusIF,
                       &MEXMLIF::GetPSTOutputXMLIF, &MECmdIF::GetPSTOutputCmdIF, "PST:"));
        v(ChildHandler(&MEHandler::m_clnOutput, &MESetIF::GetCLNOutputSetIF, &MESetStatusIF::GetCLNOutputSetStatusIF,
                       &MEXMLIF::GetCLNOutputXMLIF, &MECmdIF::GetCLNOutputCmdIF, "CLN:"));
    }

    // Without a command interface the transition stage answers SYS_FAILURE, not SYS_NULL_ARGUMENT.
    static constexpr int kNoCommandIF = SYS_FAILURE;
    // Only the outputs and the wipe-edge colour form the result of a message.
    static constexpr SettingsResult kSettingsResult = SettingsResult::ChildrenOnly;
    // Applies the shared transition commands first and then makes the fader dead if the message
    // contains that label.
    int ApplyCommands(FrameDataStorage& store, MECmdIF* cmd);

    // Entry point for a console line. Lines for an output are picked out first, then the command
    // number chooses between HandleCLN and HandleME; other numbers are answered with
    // SYS_CMD_UNKNOWN.
    int ProcessCmd(Command* command, MECmdIF* cmd, MESetIF* set, MEGetIF* get, MEXMLIF* settings,
                   MESetStatusIF* setStatus, MEGetStatusIF* getStatus, MEXMLIF* status);
    // HandleME, HandleCLN and ProcessOutputCmd rely on the null tests in ProcessCmd. Anyone who
    // calls them directly has to pass valid pointers.
    int HandleME(Command* command, MECmdIF* cmd, MESetIF* set, MEGetIF* get, MEXMLIF* settings,
                 MESetStatusIF* setStatus, MEGetStatusIF* getStatus, MEXMLIF* status);
    // A query sends the command name and the current selection, for example " -c 2", in the form
    // of the option that would set it. Otherwise option c takes a selection from 0 to 6, and a
    // line without it is answered with SYS_BAD_OPTION.
    int HandleCLN(Command* command, MECmdIF* cmd, MESetIF* set, MEGetIF* get, MEXMLIF* settings,
                  MESetStatusIF* setStatus, MEGetStatusIF* getStatus, MEXMLIF* status);
    // The "output" option picks the handler: 0 for program, 1 for preset, 2 for clean feed. The
    // whole line then goes to it with that output's interfaces in place of the bank's.
    int ProcessOutputCmd(Command* command, MECmdIF* cmd, MESetIF* set, MEGetIF* get, MEXMLIF* settings,
                         MESetStatusIF* setStatus, MEGetStatusIF* getStatus, MEXMLIF* status);

    // A "TRN" line that a bank hands to its transition: "dead" makes the fader dead, anything else moves the
    // transition to "t" (0 without a valid one) and answers 0. SYS_NULL_ARGUMENT without a line or a transition.
    static int ApplyTRNLine(Command* command, MECmdIF* transition);

private:
    unsigned char m_ucBank;
    // The constructor gives these the same numbers and labels as the child records, so that
    // handler and record agree on the section.
    ColorHandler m_wipeEdgeColor;
    OutputHandler m_pgmOutput;
    OutputHandler m_pstOutput;
    OutputHandler m_clnOutput;
};
