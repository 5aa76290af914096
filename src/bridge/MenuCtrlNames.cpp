// Name refresh: the GUI shows the source names on every keyer's cut and fill buses and on every aux output; these
// send them again when a name or a source changes.
#include "bridge/MenuCtrlInterface.h"

#include "bridge/events/EventHelpers.h"
#include "foundation/CtrlBusElement.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "live/BusTranslator.h"
#include "panel/CtrlMain.h"

#include <string>

namespace {

constexpr int kAuxOutputs = 30;

// A key's two buses as the panel hub reads them.
struct KeyBuses {
    // The device name under which the GUI knows the key; it must match the text
    // UpdateGUI_FMEKeyName and UpdateGUI_HMEKeyName build for the same key.
    const char* device;
    // Plain function pointers, so the table's lambdas must stay without captures. They read the
    // hub at the time of the call, which gives the source shown now.
    CtrlBusElement (*cut)(CtrlMain&);
    CtrlBusElement (*fill)(CtrlMain&);
};

// clang-format off
const KeyBuses kKeyBuses[] = {
    {"DSK", [](CtrlMain& p) { return p.GetHME_DSKAlphaBusInfo(0); }, [](CtrlMain& p) { return p.GetHME_DSKFillBusInfo(0); }},
    {"M/E 1, Key 1", [](CtrlMain& p) { return p.GetME_KeyAlphaBusInfo(0, 0); }, [](CtrlMain& p) { return p.GetME_KeyFillBusInfo(0, 0); }},
    {"M/E 1, Key 2", [](CtrlMain& p) { return p.GetME_KeyAlphaBusInfo(0, 1); }, [](CtrlMain& p) { return p.GetME_KeyFillBusInfo(0, 1); }},
    {"M/E 2, Key 1", [](CtrlMain& p) { return p.GetME_KeyAlphaBusInfo(1, 0); }, [](CtrlMain& p) { return p.GetME_KeyFillBusInfo(1, 0); }},
    {"M/E 2, Key 2", [](CtrlMain& p) { return p.GetME_KeyAlphaBusInfo(1, 1); }, [](CtrlMain& p) { return p.GetME_KeyFillBusInfo(1, 1); }},
};
// clang-format on

// The objects a refresh needs; a refresh without any of them sends nothing.
struct NameRefreshContext {
    // Both pointers are fetched when the context is created and serve for that one refresh. The
    // context checks nothing itself, so each refresh tests them before its first use.
    IGuiControlInterface* gui = GetGUIControl();
    BusTranslator* translator = GetBusTranslator();
};

// The bus translator's label of a source; false when it cannot give one.
bool LabelOf(BusTranslator& translator, const CtrlBusElement& source, QString* label) {
    std::string text;
    // On failure the caller's label keeps its earlier text, so it may be sent only after a true
    // result.
    if (translator.GetLogicalButtonLabel(source, text) < 0)
        return false;
    *label = QString::fromStdString(text);
    return true;
}

// "0|label": the receiver splits at the bar, so a label holding one arrives cut there.
void SendKeyName(IGuiControlInterface& gui, const QString& device, const char* property, const QString& label) {
    gui.FrameValueChanged(device, QString::fromLatin1(property), QVariant(QStringLiteral("0|") + label));
}

// The two buses are independent: when the cut has no label, the fill's name is still sent, and the
// other way round.
void SendKeyNames(IGuiControlInterface& gui, BusTranslator& translator, const QString& device,
                  const CtrlBusElement& cut, const CtrlBusElement& fill) {
    QString label;
    if (LabelOf(translator, cut, &label))
        SendKeyName(gui, device, prop::KY_NameCut, label);
    if (LabelOf(translator, fill, &label))
        SendKeyName(gui, device, prop::KY_NameFill, label);
}

// The crosspoint input is compared only for an assigned source of crosspoint type; a source of
// another type never matches, whatever input number it holds.
bool ShowsInput(const CtrlBusElement& source, XPTInput input) {
    return source.IsAssigned() && source.GetSrcType() == SRC_TYPE_XPT && source.GetXPTInput() == input;
}

} // namespace

// Goes through the five keys and then the aux outputs, and sends only where the input is shown
// now. A key with the input on both cut and fill gets two changes, one for each property.
void MenuCtrlInterface::RefreshGUIKeyName(XPTInput input) {
    const NameRefreshContext c;
    CtrlMain* panel = GetCtrlMainMgr();
    if (c.gui == nullptr || c.translator == nullptr || panel == nullptr)
        return;
    QString label;
    for (const KeyBuses& key : kKeyBuses) {
        const QString device = QString::fromLatin1(key.device);
        const CtrlBusElement cut = key.cut(*panel);
        if (ShowsInput(cut, input) && LabelOf(*c.translator, cut, &label))
            SendKeyName(*c.gui, device, prop::KY_NameCut, label);
        const CtrlBusElement fill = key.fill(*panel);
        if (ShowsInput(fill, input) && LabelOf(*c.translator, fill, &label))
            SendKeyName(*c.gui, device, prop::KY_NameFill, label);
    }
    // The GUI counts aux outputs from 1 and the hub from 0, so device "1" reads output 0 and
    // device "30" reads output 29. The name goes out bare, without the "0|" that key names carry.
    for (int aux = 1; aux <= kAuxOutputs; ++aux) {
        const CtrlBusElement source = panel->GetAUXOutputInfo(aux - 1);
        if (ShowsInput(source, input) && LabelOf(*c.translator, source, &label))
            c.gui->FrameValueChanged(QString::number(aux), QString(prop::AUX_InName), QVariant(label));
    }
}

// Both numbers count from 0: me 1 and key 0 address "M/E 2, Key 1". Adding 1 also turns the signed
// char into an int, so the text gets a number and not a character.
void UpdateGUI_FMEKeyName(signed char me, signed char key) {
    const NameRefreshContext c;
    CtrlMain* panel = GetCtrlMainMgr();
    if (c.gui == nullptr || c.translator == nullptr || panel == nullptr)
        return;
    SendKeyNames(*c.gui, *c.translator, QStringLiteral("M/E %1, Key %2").arg(me + 1).arg(key + 1),
                 panel->GetME_KeyAlphaBusInfo(me, key), panel->GetME_KeyFillBusInfo(me, key));
}

// Sends both names whatever the source type, where RefreshGUIKeyName sends only those that show
// one crosspoint input.
void UpdateGUI_HMEKeyName() {
    const NameRefreshContext c;
    CtrlMain* panel = GetCtrlMainMgr();
    if (c.gui == nullptr || c.translator == nullptr || panel == nullptr)
        return;
    SendKeyNames(*c.gui, *c.translator, QStringLiteral("DSK"), panel->GetHME_DSKAlphaBusInfo(0),
                 panel->GetHME_DSKFillBusInfo(0));
}

// Works backwards from the output: it builds the destination to look for, then tries each aux
// output for a match. Several aux outputs may match, and each of them is refreshed.
void UpdateGUI_AUXName(ModuleType module, SlotNumber slot, int index, bool preview) {
    const NameRefreshContext c;
    FrameSettings* settings = GetFrameSettings();
    if (c.gui == nullptr || c.translator == nullptr || settings == nullptr)
        return;
    CtrlAuxOutElement target;
    target.SetOutType(preview ? AUX_OUT_PVW : AUX_OUT_PGM);
    target.SetSlotNumber(slot);
    target.SetModuleType(module);
    target.SetIndex(static_cast<unsigned short>(index));
    for (int aux = 1; aux <= kAuxOutputs; ++aux) {
        // A new element for each pass, so nothing from the previous aux output is left in it. The
        // lookup status is tested first, since the element counts only after a successful lookup.
        CtrlAuxOutElement destination;
        if (c.translator->GetAuxOutInfo(aux - 1, &destination) < 0 || !destination.IsAssigned() ||
            !(destination == target))
            continue;
        int bucket = 0;
        SrcSettings* source = c.translator->GetSrcBucketSettingPointer(aux - 1, settings, &bucket);
        if (source == nullptr)
            continue;
        const QString device = QString::number(aux);
        QString label;
        // The name depends on a label, but the lock state below is sent for every match that has a
        // source, so a missing label does not hold it back.
        if (LabelOf(*c.translator, CtrlBusElement(*source), &label))
            c.gui->FrameValueChanged(device, QString(prop::AUX_InName), QVariant(label));
        c.gui->FrameValueChanged(device, QString(prop::AUX_OutStatusChange), QVariant(source->GetLocked() ? 1 : 0));
    }
}

// Compares module, slot and index but not the output type, which is why program and preview
// destinations both match. If aux outputs 3 and 12 match, the result is "3,12"; with no match or
// no translator it is empty.
QString MenuCtrlInterface::GetAuxOutListMatchingAuxInfo(ModuleType module, SlotNumber slot, unsigned int index) {
    QString list;
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return list;
    for (int aux = 1; aux <= kAuxOutputs; ++aux) {
        CtrlAuxOutElement destination;
        if (translator->GetAuxOutInfo(aux - 1, &destination) < 0)
            continue;
        if (destination.GetModuleType() == module && destination.GetSlotNumber() == slot &&
            destination.GetIndex() == static_cast<unsigned short>(index)) {
            if (!list.isEmpty())
                list += QLatin1Char(',');
            list += QString::number(aux);
        }
    }
    return list;
}
