#pragma once

#include "foundation/Enum.h"
#include "foundation/FrameEnums.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/messages/MessageSeverity.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <cstddef>

class CardUOCChannelInfo;
class CMaskWrapperScaled;
class CustomQTable;
class Property;

class TitleBar;
class ToolBox;
class TouchButton;
class UCOutput;

// A standard button in box that toggles on each press, reports the state it was left in and unchecks the other
// toggles of its box; an empty caption is hidden. The output pages' toggles are all made so.
TouchButton* uocBaseToggle(ToolBox* box, const char* caption, int tag);

// The base of the pages that adjust one output of a universal output card (the output converter page and the
// widescreen adjustment page): the status table, the three sub-menu buttons, the Output, Processing and Output
// Status panels with the two output drawings, the sizing panel (which carries the colour buttons) and the panel
// below it, the Reset button beside the knob bar, the output-format picker, the three bottom tool-bar tables, and
// the rules that show, hide and enable buttons and pop-up members for the output's format. It reacts to no button
// itself: its button slots are empty and the page that derives from it fills them. GUI thread only.
class UOCSetupBase : public MenuScreen {
    Q_OBJECT

public:
    // One knob property: name, label, value, minimum, maximum and default; an invalid default is "none".
    struct KnobRow {
        const char* name;
        const char* label;
        QVariant value, minimum, maximum, defaultValue;
    };
    static void appendKnobs(QList<Property*>& list, const KnobRow* rows, std::size_t count);
    template <std::size_t N> static void appendKnobs(QList<Property*>& list, const KnobRow (&rows)[N]) {
        appendKnobs(list, rows, N);
    }
    // The colour-correction and processing knobs that every output-card page shows alike.
    static void appendColorKnobs(QList<Property*>& list);
    static void appendProcessKnobs(QList<Property*>& list);
    // The slot holds a universal output card that runs. A card pulled leaves its slot empty while its last state still
    // reads running, so both are asked.
    static bool outputCardRuns(SlotNumber slot);

    enum SubMenu { SubMenuOutputProcess = 0, SubMenuSizingScaling = 1, SubMenuColorCorrect = 2 };
    enum OutputButton { OutputFormatButton = 0, OutputAdvancedButton = 1 };
    enum ProcessButton {
        ProcessSharpnessButton = 0,
        ProcessFlickerButton = 1,
        ProcessDeInterlaceButton = 2,
        ProcessMotionButton = 3
    };
    // Bottom tool-bar positions; 2 is "DVI\nSync" in sub-menu 0 and "Aspect\nRatio" in sub-menu 1.
    enum ToolBarButton {
        ToolBarDVISync = 2,
        ToolBarAspectRatio = 2,
        ToolBarCustomAspect = 3,
        ToolBarAnalogType = 4,
        ToolBarAnalogSync = 5,
        ToolBarCopy = 7,
        ToolBarRestore = 8,
        ToolBarBack = 9,
    };
    static constexpr int kToolBarButtons = 10;
    // The "AnalogType" member whose sync polarity can be chosen.
    static constexpr int kAnalogTypeHVSync = 4;

    explicit UOCSetupBase(QWidget* parent);
    ~UOCSetupBase() override;

    // "AnalogType", the signal of an HD-15 output: 0 "CVBS", 1 "YC", 2 "SOGY", 3 "CSYNC", 4 "HVSYNC"; registered by
    // name when the program starts, for the program's life.
    static Enum* const m_eAnalogTypeEnum;

    // Registers the other enumerations the page names ("DeInterlace", "DVISync" and "AspectRatio") when no other
    // page has yet; safe to call again.
    static void registerEnumerations();

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* size) override;

    // Marks each connector of both drawings usable (3) or not (4) for the output's format; none: nothing changes.
    virtual void updateUOCConnectorStateForFormat(CardUOCChannelInfo* output);
    virtual void setMotionThresholdVisibleState();
    virtual void updateUOCBtnStateForFormat();
    // Shows "Flicker\nFilter" for interlaced or segmented formats, else withdraws it (withdrawProcessButton).
    virtual void setupFlickerStateForFormat(bool interlacedOrPsF);
    virtual void setupAnalogStateForFormat(bool standardDefinition);
    virtual void setupOutputFormats();
    // The row of the output's format among the compatible formats; -1 for none.
    virtual int getCurrentOutputIndex(CardUOCChannelInfo* output);
    virtual void updateAnalogSyncEnumDisplayValue();

    int currentSubMenu() const { return m_iCurrentSubMenu; }
    bool isOutputFormatInterlaced() const { return m_bOutputFormatInterlaced; }
    const QStringList& compatibleFormats() const { return m_compatibleFormats; }
    CustomQTable* statusTable() const { return m_pTable; }
    PopUpOutputFormat* formatPopup() const { return m_pFormatPopup; }
    ToolBox* subMenuBox() const { return m_pSubMenuBox; }
    ToolBox* outputBox() const { return m_pOutputBox; }
    ToolBox* processBox() const { return m_pProcessBox; }
    ToolBox* colorBox() const { return m_pColorBox; }
    TitleBar* outputPanel() const { return m_pOutputPanel; }
    TitleBar* processPanel() const { return m_pProcessPanel; }
    TitleBar* outputStatusPanel() const { return m_pOutputStatusPanel; }
    TitleBar* sizingPanel() const { return m_pSizingPanel; }
    TitleBar* quickAdjustPanel() const { return m_pQuickAdjustPanel; }
    TouchButton* resetButton() const { return m_pResetButton; }
    const QVector<UCOutput*>& outputDrawings() const { return m_outputDrawings; }
    const EnumValue& deInterlaceValue() const { return m_evDeInterlace; }
    const EnumValue& analogTypeValue() const { return m_evAnalogType; }
    const EnumValue& aspectRatioValue() const { return m_evAspectRatio; }

    // Sends the window message (through the DVE link manager, which owns its form); nothing for a null window, an
    // empty device or an unreadable window.
    static void sendWindowPropertyMessage(CMaskWrapperScaled* window, const QString& device, const char* property);

public slots:
    virtual void onSubMenuButtonClicked(bool checked);
    virtual void onProcessButtonClicked(bool checked);
    virtual void onProcessButtonValueChanged(QVariant value);
    virtual void onOutputButtonClicked(bool checked);
    virtual void onColorButtonClicked(bool checked);
    virtual void onKnobModifierButtonClicked(bool checked);

protected:
    // Enables "De-\nIntrlace" and shows "Motion\nThres-\nhold" (then applies the motion-threshold rule), or
    // disables the one and withdraws the other.
    void setDeInterlaceButtonsAllowed(bool allowed);
    // Hides a processing toggle the format leaves no use for, unchecked (reporting the change), and tells the page,
    // so that no knob stays bound to a value whose button has gone.
    void withdrawProcessButton(int index);
    // The page closes the knob page of processing toggle `index` when it is the page shown; the base has none.
    virtual void processButtonWithdrawn(int index);
    void setConnectorStatesForFormat(UCOutput* drawing, int hd15, int dvi, int sdi, CardUOCChannelInfo* output);
    // Takes the output's de-interlace, DVI sync, analog type and analog sync in every group, so that the output
    // group shows this output's when it is chosen, and shows them at once when it is the group shown. Answers whether
    // it is: the other groups' tool bars have other buttons in these places.
    bool takeOutputValues(const CardUOCChannelInfo& output);
    TouchButton* toolBarButton(int index) const;
    TouchButton* processButton(int index) const;

    EnumValue m_evAspectRatio;
    EnumValue m_evDeInterlace;
    EnumValue m_evDVISync;
    EnumValue m_evAnalogType;
    EnumValue m_evAnalogSync;
    TouchButton* m_pResetButton = nullptr;
    CustomQTable* m_pTable = nullptr;
    int m_iCurrentSubMenu = SubMenuOutputProcess;
    // Lives on the page's parent, which may delete it first.
    QPointer<PopUpOutputFormat> m_pFormatPopup;
    ToolBox* m_pSubMenuBox = nullptr;
    TitleBar* m_pOutputPanel = nullptr;
    TitleBar* m_pProcessPanel = nullptr;
    TitleBar* m_pOutputStatusPanel = nullptr;
    ToolBox* m_pOutputBox = nullptr;
    ToolBox* m_pProcessBox = nullptr;
    TitleBar* m_pSizingPanel = nullptr;
    TitleBar* m_pQuickAdjustPanel = nullptr;
    ToolBox* m_pColorBox = nullptr;
    QStringList m_compatibleFormats;
    QVector<UCOutput*> m_outputDrawings;
    bool m_bOutputFormatInterlaced = false;
};
