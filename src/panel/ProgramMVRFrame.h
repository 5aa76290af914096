#pragma once

#include "live/MVRSetup.h"

class FrameSettings;

// A frame settings record as the multiviewer title colours read it: the windows, the backgrounds and keys of the
// half M/E and both M/Es, and what a key source really shows. The record is not owned.
class MVRFrameSettingsView : public MVRFrameSettingsIF {
public:
    explicit MVRFrameSettingsView(FrameSettings& settings) : m_rSettings(settings) {}

    MVCardSettings& GetMVCardSettings() override;
    BGSettings* GetBGSettings(eMVRBank bank) override;
    KeySettings* GetKeySettings(eMVRBank bank, unsigned char key) override;
    SrcSettings GetActualKeySource(const SrcSettings& source, unsigned char index) override;

private:
    FrameSettings& m_rSettings;
};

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
    // The program's frame settings record, read through a view at each call.
    MVCardSettings& GetMVCardSettings() override;
    BGSettings* GetBGSettings(eMVRBank bank) override;
    KeySettings* GetKeySettings(eMVRBank bank, unsigned char key) override;
    SrcSettings GetActualKeySource(const SrcSettings& source, unsigned char index) override;
};

// The program's frame root for the title colours; null while there is no frame root.
MVRFrameIF* GetProgramMVRFrame();
