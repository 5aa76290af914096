#pragma once

#include "live/MVRSetup.h"

// The frame root and its settings record as the multiviewer title colours use them: the program's frame root, its
// bus translator, the subjects in the order the colours follow them, and the frame root's title commands.
class ProgramMVRFrame : public MVRFrameIF, private MVRFrameSettingsIF {
public:
    MVRFrameSettingsIF* GetFrameSettings() override;
    BusTranslator* GetBusTranslator() override;
    std::vector<FrameSubjectInterface*> GetTallySubjects() override;
    int SetMVR_UMD_ActualBGColorSetting(eXMLDataType type, int window, int colourType, FrameXMLData* document) override;
    int SetMVR_UMDTextSetting(eXMLDataType type, int window, const char* text, Mode mode,
                              FrameXMLData* document) override;
    int SendXMLData(FrameXMLData* document, bool echo, int timeout) override;

private:
    MVCardSettings& GetMVCardSettings() override;
    BGSettings* GetBGSettings(eMVRBank bank) override;
    KeySettings* GetKeySettings(eMVRBank bank, unsigned char key) override;
    SrcSettings GetActualKeySource(const SrcSettings& source, unsigned char index) override;
};

// The program's frame root for the title colours; null while there is no frame root.
MVRFrameIF* GetProgramMVRFrame();
