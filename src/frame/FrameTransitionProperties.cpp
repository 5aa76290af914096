// The transition and wipe menus' properties: rate, curve and wipe pattern of the banks, cut and auto transition
// buttons, and the selection of buses that take part in an "all" transition.
#include "foundation/AllTransVars.h"
#include "foundation/DataLabels.h"
#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "frame/Frame.h"
#include "frame/PropertyText.h"
#include "link/FrameComm.h"

#include <QStringList>

#include <cstdio>

namespace {

const QString kME1 = QStringLiteral("M/E 1");
const QString kME2 = QStringLiteral("M/E 2");
const QString kPGM = QStringLiteral("PGM");
const QString kFTB = QStringLiteral("FTB");
const QString kAll = QString(propword::ALL);

bool IsME(const QString& device) {
    return device == kME1 || device == kME2;
}

// Runs the work inside one batch of the main link, so that both M/Es change in one document; without a link the
// work runs unbatched (and its operations find no link either).
template <class Work> void InOneBatch(Frame& frame, Work&& work) {
    bool batched = false;
    frame.ViaFrameComm([&](FrameComm& link) {
        batched = true;
        link.StartNewXML();
        work();
        return link.StopNewXML();
    });
    if (!batched)
        work();
}

// Applies a bank operation to the bank a device names: an M/E (both while they are locked together) or the program
// bank. Any other device is left to the caller.
template <class Apply> bool ApplyToBank(Frame& frame, bool locked, const QString& device, Apply&& apply) {
    if (IsME(device)) {
        if (locked) {
            InOneBatch(frame, [&] {
                apply(MIXER_PANEL, 0);
                apply(MIXER_PANEL, 1);
            });
        } else {
            apply(MIXER_PANEL, device == kME1 ? 0 : 1);
        }
        return true;
    }
    if (device == kPGM) {
        apply(HALF_MIXER_PANEL, 0);
        return true;
    }
    return false;
}

unsigned short Low16(const QVariant& value) {
    return static_cast<unsigned short>(value.toUInt() & 0xFFFFU);
}

// The wipe edge colour of the bank a device names; -9994 for a device that names none.
int SendWipeEdgeColor(Frame& frame, const QString& device, unsigned short y, unsigned short cb, unsigned short cr) {
    ePanelType panel = MIXER_PANEL;
    int me = 0;
    if (device == kME1 || device == kME2) {
        me = device == kME1 ? 0 : 1;
    } else if (device == kPGM) {
        panel = HALF_MIXER_PANEL;
    } else {
        return SYS_RANGE;
    }
    return frame.ViaFrameComm([&](FrameComm& link) { return link.SetMEWipeEdgeColor(panel, me, y, cb, cr); });
}

// The custom transition button functions pressed for a cut or an auto transition of each device.
struct TransitionButtons {
    int autoTrans;
    int cut;
};
constexpr TransitionButtons kAllButtons{0, 1};
constexpr TransitionButtons kME1Buttons{2, 3};
constexpr TransitionButtons kME2Buttons{4, 5};
constexpr TransitionButtons kPGMButtons{6, 7};

void PressTransitionButton(Frame& frame, int function) {
    frame.SendCustomButton(CustomBusEnum::FIRST, 0, CUSTOM_MAP_TRANSITION, function, BUTTON_PRESSED);
}

// The panels' fader sections perform the cut or auto transition when they see the button pressed.
void PressTransition(Frame& frame, bool locked, const QString& device, bool cut) {
    const auto press = [&](const TransitionButtons& buttons) {
        PressTransitionButton(frame, cut ? buttons.cut : buttons.autoTrans);
    };
    if (device == kAll) {
        press(kAllButtons);
    } else if (IsME(device) && locked) {
        press(kME1Buttons);
        press(kME2Buttons);
    } else if (device == kME1) {
        press(kME1Buttons);
    } else if (device == kME2) {
        press(kME2Buttons);
    } else if (device == kPGM) {
        press(kPGMButtons);
    }
}

// Device numbers of the all-transition selection: aux outputs by number, 100 and 101 the M/Es, above that the
// program bank.
void SelectForAllTransition(tag_sAllTransData& selection, int number) {
    if (number <= 99) {
        if (number >= 0 && number < AllTransVars::kAuxCount)
            selection.aux[number] = 1;
    } else if (number <= 101) {
        selection.fme[number - 100] = 1;
    } else {
        selection.hme = 1;
    }
}

} // namespace

void Frame::HandleWipeSetValues(QString device, QString property, QVariant value) {
    const bool locked = m_Settings.GetMELockMode() == MODE_ON;
    const auto wipeUINT = [&](eDataLabel label) {
        const unsigned short number = Low16(value);
        ApplyToBank(*this, locked, device,
                    [&](ePanelType panel, int me) { SetMEWipeSettingUINT(label, panel, me, number); });
    };
    const auto wipeINT = [&](eDataLabel label) {
        const int number = value.toInt();
        ApplyToBank(*this, locked, device,
                    [&](ePanelType panel, int me) { SetMEWipeSettingINT(label, panel, me, number); });
    };

    if (property == QLatin1String(prop::WP_Type)) {
        wipeUINT(DL_WipeType);
    } else if (property == QLatin1String(prop::WP_EdgeType)) {
        wipeUINT(DL_WipeEdgeType);
    } else if (property == QLatin1String(prop::WP_EdgeWidth)) {
        wipeUINT(DL_WipeEdgeWidth);
    } else if (property == QLatin1String(prop::WP_Direction)) {
        wipeUINT(DL_WipeDir);
    } else if (property == QLatin1String(prop::WP_HPosition)) {
        wipeINT(DL_HPos_147);
    } else if (property == QLatin1String(prop::WP_VPosition)) {
        wipeINT(DL_Vpos);
    } else if (property == QLatin1String(prop::WP_AspectRatioType)) {
        wipeUINT(DL_AR_1);
    } else if (property == QLatin1String(prop::WP_CustomAspectRatio)) {
        if (MainBuilders() == nullptr)
            return;
        // The frame keeps the ratio to three decimals: send it as the menu shows it.
        const double ratio = QString::number(value.toDouble(), 'f', 3).toFloat();
        ApplyToBank(*this, locked, device, [&](ePanelType panel, int me) {
            ViaFrameComm([&](FrameComm& link) { return link.SetMEWipeCustomAspectRatio(panel, me, ratio); });
        });
    } else if (property == QLatin1String(prop::WP_EdgeColor)) {
        int y = 0;
        int cb = 0;
        int cr = 0;
        // A colour that is not three numbers would send made-up components: refuse it.
        if (!ReadColorLevels(value.toString(), &y, &cb, &cr))
            return;
        const auto send = [&](const QString& bank) {
            SendWipeEdgeColor(*this, bank, static_cast<unsigned short>(y), static_cast<unsigned short>(cb),
                              static_cast<unsigned short>(cr));
        };
        if (IsME(device) && locked) {
            InOneBatch(*this, [&] {
                send(kME1);
                send(kME2);
            });
        } else {
            send(device);
        }
    }
}

void Frame::HandleTransitionSetValues(QString device, QString property, QVariant value) {
    const bool locked = m_Settings.GetMELockMode() == MODE_ON;
    if (property == QLatin1String(prop::TransitionRate)) {
        const unsigned short time = Low16(value);
        if (!ApplyToBank(*this, locked, device, [&](ePanelType panel, int me) { SetMETransTime(panel, me, time); }) &&
            device == kFTB)
            SetFTBTransTime(HALF_MIXER_PANEL, 0, time);
    } else if (property == QLatin1String(prop::TransitionCurve)) {
        const auto curve = static_cast<TransCurve>(Low16(value));
        if (!ApplyToBank(*this, locked, device, [&](ePanelType panel, int me) { SetMETransCurve(panel, me, curve); }) &&
            device == kFTB)
            SetFTBTransCurve(HALF_MIXER_PANEL, 0, curve);
    } else if (property == QLatin1String(prop::TransitionAuto)) {
        PressTransition(*this, locked, device, false);
    } else if (property == QLatin1String(prop::TransitionCut)) {
        PressTransition(*this, locked, device, true);
    } else if (property == QLatin1String(prop::TransitionAllTrans_Learn)) {
        AllTransVars* store = GetAllTransVars();
        if (store == nullptr)
            return;
        store->SaveAllTrans(value.toInt());
        SendToGUI(device, property, value);
    } else if (property == QLatin1String(prop::TransitionAllTrans_Recall)) {
        if (AllTransVars* store = GetAllTransVars())
            store->RecallAllTrans(value.toInt(), true);
        SendToGUI(device, property, value);
    } else if (property == QLatin1String(prop::TransitionAllTrans_Sel)) {
        const int selected = value.toInt();
        if (selected != 1) {
            SysPrint::Printf(LOG_ERROR, "TRANS_ALL_SELECTED_PROPERTY with value = %d NOT handled", selected);
            return;
        }
        AllTransVars* store = GetAllTransVars();
        if (store == nullptr)
            return;
        const QStringList items = device.split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Built whole before it replaces the selection in force, so that a Save All on the panel's thread never
        // stores it cleared or half built.
        tag_sAllTransData selection{};
        for (const QString& item : items)
            SelectForAllTransition(selection, item.toInt());
        // Slot 0 keeps the last selection made in the menu, an empty one (All Off) too: a fresh start finds it.
        store->ChooseCurrent(selection, true);
        store->SendCurrentToGUI();
    }
}
