#pragma once

#include "foundation/PanelTypes.h"
#include "live/DSKInput.h"
#include "live/Key.h"
#include "live/LiveEntity.h"
#include "live/VideoColor.h"
#include "model/DSK.h"

#include <memory>

// The live downstream key over records it does not own. It builds and owns its keyer, its external cut/fill input
// and the live video colours of the external fill and of its saved copy; the saved input exists only as records, so
// its interfaces are none. The external cut/fill mode is reported at once (event 423, "%d": the mode). The fill
// colours report as the downstream key's fill: type 2, parent 8, sub 2, channel 1.
class DSK : public DSKSetIF, public LiveEntity, public DSKCmdIF, public DSKSetStatusIF {
public:
    static constexpr eFrameListenerEvent kEventExtCutFillMode = 423;

    // The keyer reports under the given panel kind and bank, as key 0.
    DSK(ePanelType panel, unsigned char me, DSKSettings* settings, DSKStatus* status);
    ~DSK() override;
    DSK(const DSK&) = delete;
    DSK& operator=(const DSK&) = delete;

    // The keyer's batch, then the input's.
    int StartChunk();
    int FinishChunk();

    // The live children, for the observers that follow them.
    Key* GetKey() { return m_pKey.get(); }
    DSKInput* GetDSKInput() { return m_pDSKInput.get(); }
    VideoColor* GetExtFillVideoColor() { return m_pExtFillVideoColor.get(); }
    VideoColor* GetSavedExtFillVideoColor() { return m_pSavedExtFillVideoColor.get(); }

    // Answers SYS_OK whatever the record answered.
    int SetExtCutFillMode(Mode value) override {
        return StoreAndNotify(m_pSettings, &DSKSetIF::SetExtCutFillMode, value, kEventExtCutFillMode);
    }
    KeySetIF* GetKeySetIF() override { return m_pKey.get(); }
    DSKInputSetIF* GetDSKInputSetIF() override { return m_pDSKInput.get(); }
    DSKInputSetIF* GetSavedDSKInputSetIF() override { return nullptr; }
    VideoColorSetIF* GetExtFillVideoColorSetIF() override { return m_pExtFillVideoColor.get(); }
    VideoColorSetIF* GetSavedExtFillVideoColorSetIF() override { return m_pSavedExtFillVideoColor.get(); }

    // The frame saves, recalls and resets the downstream key.
    int Save() override { return 0; }
    int Recall() override { return 0; }
    int Reset() override { return 0; }
    KeyCmdIF* GetKeyCmdIF() override { return m_pKey.get(); }
    DSKInputCmdIF* GetDSKInputCmdIF() override { return m_pDSKInput.get(); }
    DSKInputCmdIF* GetSavedDSKInputCmdIF() override { return nullptr; }
    VideoColorCmdIF* GetExtFillVideoColorCmdIF() override { return m_pExtFillVideoColor.get(); }
    VideoColorCmdIF* GetSavedExtFillVideoColorCmdIF() override { return m_pSavedExtFillVideoColor.get(); }

    KeySetStatusIF* GetKeySetStatusIF() override { return m_pKey.get(); }
    DSKInputSetStatusIF* GetDSKInputSetStatusIF() override { return m_pDSKInput.get(); }
    DSKInputSetStatusIF* GetSavedDSKInputSetStatusIF() override { return nullptr; }
    VideoColorSetStatusIF* GetExtFillVideoColorSetStatusIF() override { return m_pExtFillVideoColor.get(); }
    VideoColorSetStatusIF* GetSavedExtFillVideoColorSetStatusIF() override { return m_pSavedExtFillVideoColor.get(); }

private:
    DSKSettings* m_pSettings;
    // Held like every live object's records; nothing reads it yet.
    [[maybe_unused]] DSKStatus* m_pStatus;
    std::unique_ptr<Key> m_pKey;
    std::unique_ptr<DSKInput> m_pDSKInput;
    std::unique_ptr<VideoColor> m_pExtFillVideoColor;
    std::unique_ptr<VideoColor> m_pSavedExtFillVideoColor;
};
