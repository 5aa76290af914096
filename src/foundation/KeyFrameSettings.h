#pragma once

// Stand-in for the DVE key-frame record, which the DVE model will provide: enough for the shot box to copy, flag,
// write and read one key frame. It keeps the key frame's own values and, as its one child, the key frame's source,
// in the section form the full record uses: "KyFrm" numbered with the key frame, the source as "DVESrc" Num 0.

#include "foundation/FrameDataStorage.h"
#include "foundation/FrameEnums.h"

class KeyFrameSettings {
public:
    template <class T> struct Field {
        T value{};
        bool set = false;
    };

    // The key frame's source; a recall that leaves these unflagged keeps the target channel's source.
    struct Source {
        Field<SrcType> srcType;
        Field<XPTInput> xptInput;

        int SetSrcType(SrcType value);
        int SetXPTInput(XPTInput value);
        void SetAll();
        void UnSetAll();
        bool AnythingSet() const { return srcType.set || xptInput.set; }
    };

    KeyFrameSettings();

    void SetInstance(unsigned char index) { m_ucInstance = index; }
    unsigned char GetInstance() const { return m_ucInstance; }

    int SetOpacity(float value);
    int SetDVEFlipMode(eDVEFlipMode value);
    int SetStrobeMode(Mode value);
    int SetStrobeInterval(unsigned short value);
    int SetFreezeMode(Mode value);
    float GetOpacity() const { return m_Opacity.value; }
    eDVEFlipMode GetDVEFlipMode() const { return m_DVEFlipMode.value; }
    Mode GetStrobeMode() const { return m_StrobeMode.value; }
    unsigned short GetStrobeInterval() const { return m_StrobeInterval.value; }
    Mode GetFreezeMode() const { return m_FreezeMode.value; }
    Source& GetSrcSettings() { return m_src; }
    const Source& GetSrcSettings() const { return m_src; }

    void SetAll();
    void UnSetAll();
    bool AnythingSet() const;

    // Writes section "KyFrm" with the instance number under the current section: the flagged own values for a
    // settings query (2 or 3), then the source when recursive. An empty section is removed.
    int ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) const;

private:
    unsigned char m_ucInstance = 0;
    Field<float> m_Opacity;
    Field<eDVEFlipMode> m_DVEFlipMode;
    Field<Mode> m_StrobeMode;
    Field<unsigned short> m_StrobeInterval;
    Field<Mode> m_FreezeMode;
    Source m_src;
};

// The record applies an incoming section directly.
using KeyFrameSetIF = KeyFrameSettings;
class KeyFrameSetStatusIF;

class KeyFrameHandler {
public:
    void Init(unsigned char index) { m_ucInstance = index; }

    // Applies section "KyFrm" with the handler's number, found under the current section, to set: the values it
    // carries, clamped where the record clamps them. A missing section changes nothing and gives 0; -9984 with
    // neither interface.
    int ProcessXMLSettings(FrameDataStorage& store, KeyFrameSetIF* set, KeyFrameSetStatusIF* setStatus) const;

private:
    unsigned char m_ucInstance = 0;
};
