#pragma once

#include "gui/controls/CMaskWrapperNIC.h"
#include "gui/controls/CMaskWrapperUIC.h"
#include "gui/controls/ColorInfo.h"
#include "model/VideoFormat.h"

#include <QString>

#include <cstdint>

// The number of the input setting that changed (1 "Name" to 33 "INC_UIC_Window"); the members have no names.
enum tag_eCardInputElement : int {};
using eCardInputElement = tag_eCardInputElement;

// The GUI's copy of one connector of an input: colour correction, processing, formats and its window.
class CardConnectorInfo {
public:
    CardConnectorInfo() = default;
    virtual ~CardConnectorInfo() = default;
    CardConnectorInfo(const CardConnectorInfo&) = delete;
    CardConnectorInfo& operator=(const CardConnectorInfo&) = delete;

    virtual MaskWrapper* GetMaskWrapper() = 0;
    virtual MaskWrapper& GetMaskWrapperRef() = 0;

    ColorInfo colorInfo;              // "INV_..."
    int iSyncStatus = 0;              // "INC_SyncStatus"
    uint16_t sharpness = 0;           // "INC_Sharpness", low 16 bits
    uint16_t flicker = 0;             // "INC_FLicker", low 16 bits
    int iMotionThreshold = 0;         // "INC_MotionThreshold"
    int iSamplingPhase = 0;           // "INC_SamplingPhase"
    int iOne2OneSampling = 0;         // "INC_One2OneSampling"
    int iPulldownComp = 0;            // "INC_PulldownComp"
    int iAutoAcq = 1;                 // "INC_AutoAcq"
    int iErrorReporting = 1;          // "INC_ErrorReporting"
    int iDeInterlace = 0;             // "INC_DeInterlace"
    VideoFormatContainer videoFormat; // "INC_Format"
    QString sEDIDFormat = "Empty";    // "INC_EDIDFormat"
};

// A connector of a native input card: its window is a native crop.
class CardConnectorInfoNIC : public CardConnectorInfo {
public:
    MaskWrapper* GetMaskWrapper() override { return &maskWrapper; }
    MaskWrapper& GetMaskWrapperRef() override { return maskWrapper; }
    CMaskWrapperNIC maskWrapper;
};

// A connector of a universal input card: its window is a scaled crop.
class CardConnectorInfoUIC : public CardConnectorInfo {
public:
    MaskWrapper* GetMaskWrapper() override { return &maskWrapper; }
    MaskWrapper& GetMaskWrapperRef() override { return maskWrapper; }
    CMaskWrapperUIC maskWrapper;
};

// The GUI's copy of one input of an input card, with its connectors indexed by tag_eConnectorType (0 unused).
class CardInputInfo {
public:
    static constexpr int kConnectors = 4;

    CardInputInfo() = default;
    virtual ~CardInputInfo() = default;
    CardInputInfo(const CardInputInfo&) = delete;
    CardInputInfo& operator=(const CardInputInfo&) = delete;

    // Connector 0-3; null for any other number.
    virtual CardConnectorInfo* GetCardConnectorInfo(int connector) = 0;

    QString sName;                        // "Name"
    bool bFreezeMode = false;             // "ING_FreezeMode"
    int iFreezeType = 0;                  // "ING_FreezeType"
    int iFrameSyncMode = 0;               // "ING_FrameSyncMode"
    int iHwFrameSyncMode = 0;             // "ING_HwFrameSyncMode"
    int iActiveConnector = CONNECTOR_BNC; // "ING_ActiveConn"
};

// An input of either kind with its own connector records.
template <class Connector> class CardInputInfoOf : public CardInputInfo {
public:
    Connector* GetCardConnectorInfo(int connector) override {
        return connector >= 0 && connector < kConnectors ? &connectors[connector] : nullptr;
    }
    Connector connectors[kConnectors];
};

// A native input has only a BNC connector; the other records exist and are addressed alike.
class CardInputInfoNIC : public CardInputInfoOf<CardConnectorInfoNIC> {};
class CardInputInfoUIC : public CardInputInfoOf<CardConnectorInfoUIC> {};

// One external DSK input of the M/E card (cut or fill).
struct CardDSKExtInfo {
    int iEnable = 0;          // "DSK_EnableProperty"
    int iFrameSyncMode = 1;   // "ING_FrameSyncMode"
    int iHwFrameSyncMode = 1; // "ING_HwFrameSyncMode"
    bool bFreezeMode = false; // "ING_FreezeMode"
    int iFreezeType = 0;      // "ING_FreezeType"
    CardConnectorInfoNIC connector;
};
