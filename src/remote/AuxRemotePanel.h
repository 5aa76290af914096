#pragma once

#include "remote/RemotePanelBase.h"

class AuxUserDefined;
class RemotePanelEnv;

// The logic behind every aux remote panel (control type 0): buttons 1 to 10 show sources 1-10, or 11-20 while
// shifted, from the standard list or a user-defined list; 11 is SHIFT, 12 AUTO TRANS. It lights the aux output's
// current source, follows the model, and turns a press into a source change or an aux mixer transition.
//
// The translator calls it on its own thread and holds the remote-panel list's lock around every operation but
// doButtonPress, which takes it itself and lets go before it hands the press on.
class AuxRemotePanel : public RemotePanelBase {
    Q_OBJECT

public:
    static constexpr int kShiftButton = 11;
    static constexpr int kAutoTransButton = 12;
    static constexpr int kPageButtons = 10;

    AuxRemotePanel(RemotePanelVars* vars, RemotePanelEnv& env, QObject* parent = nullptr);

    void initializePanel(const QString& ip, bool force);
    void handleAuxAssigment(const QString& ip, int aux);
    void handleUserDefinedChange(const QString& ip, int list);
    void handleAuxStateChange();
    void doRemotePanelStatusChange(const QString& ip, bool online);
    // Buttons 1 to 12; any other number does nothing.
    void doButtonPress(const QString& ip, int button);
    int ProcessObserverUpdate(int event, const char* text);
    void handleUserDefinedMappingChanged(int list, int button);
    bool getAuxState(int aux);
    void dispatchStandardButtonPress(int aux, int source);
    void initializeStandardButtons();

    const IntStringMap& standardLabels() const { return m_oStdButtonLabels; }
    const IntStringMap& standardColors() const { return m_oStdButtonColors; }

private:
    static bool isStandardList(const sRemotePanelData& rec) { return rec.userDefinedIndex < 0; }
    static bool onShownPage(const sRemotePanelData& rec, int source);
    static int pageButton(int source) { return source > kPageButtons ? source - kPageButtons : source; }

    void lightShift(const sRemotePanelData& rec);
    void lightAutoTrans(const sRemotePanelData& rec);
    void lightCurrentButton(const sRemotePanelData& rec);
    void revertCurrentButton(const sRemotePanelData& rec);
    // The page follows a newly computed current source.
    void followCurrentPage(sRemotePanelData& rec, bool light);
    QStringList auxPanels(int aux);

    int ProcessBusInput(const char* text);
    int ProcessBucketAll(const char* text);
    int ProcessXptInputName(const char* text);
    int ProcessAuxOutputMap(const char* text);
    int ProcessAuxMixerType(const char* text);
    void ProcessSourceColours();

    RemotePanelVars* m_pRemotePanelVars;
    RemotePanelEnv& m_env;
    IntStringMap m_oStdButtonLabels;
    IntStringMap m_oStdButtonColors;
};
