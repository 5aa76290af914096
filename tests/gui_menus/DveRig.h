#pragma once

// The DVE menu on the page rig: the program's GUI with the DVE cards of slots 9 and 10 reported ready (or not), a
// 1080i output format, and every channel's key-frame windows reported (a full-raster source shown in a window of
// 960 x 540, 16:9), so the cache holds initialised windows. show() opens the page as the main menu does. Helpers
// name DVE devices ("6 9 1 1") and the cached records. GUI thread only; one rig at a time.
#include "foundation/FrameEnums.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/controls/DVEKeyFrameInfo.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/menus/dve/DVEScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/PageRig.h"
#include "support/ReportedFormat.h"
#include "support/SentTriple.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// A "DVEW_Window" value: a full-raster 1920 x 1080 source shown in the given output window, no mask, 16:9.
inline QString dveRigWindowText(int hpos, int vpos, int hsize, int vsize) {
    return QString::asprintf("%d,%d,%d,%d,0,0,1920,1080,%d,%d,%d,%d,0,0,0,0,1778,1.778", hpos, vpos, hsize, vsize, hpos,
                             vpos, hsize, vsize);
}

// The DVE device of a channel's key frame: module 6, slot, card channel, key frame.
inline QString dveRigDevice(int slot, int channel, int keyFrame = 1) {
    return QStringLiteral("6 %1 %2 %3").arg(slot).arg(channel).arg(keyFrame);
}

class DveRig : public PageRig {
public:
    static constexpr const char* kTitle = "DVE Menu";
    static constexpr int kCardReady = 2;

    explicit DveRig(bool slot9Ready = true, bool slot10Ready = true) {
        setCardReady(9, slot9Ready);
        setCardReady(10, slot10Ready);
        report(QString(), QStringLiteral("OS_Format"), reportedFormatText("1920x1080i @59.94"));
        for (int slot = 9; slot <= 10; ++slot)
            for (int ch = 1; ch <= 2; ++ch)
                for (int kf = 1; kf <= 2; ++kf)
                    report(dveRigDevice(slot, ch, kf), QStringLiteral("DVEW_Window"), dveRigWindowText(0, 0, 960, 540));
        takeSent();
    }

    // The front-card state of the DVE card in slot 9 or 10: 2 (ready) or 0 (not installed).
    void setCardReady(int slot, bool ready) {
        window().cardStateRecord(MODULE_DVE, slot - 9)->iCardState = ready ? kCardReady : 0;
    }

    // Opens the DVE menu as the main menu does (with a channel name for another menu's request) and answers it.
    DVEScreen* show(const QStringList& parameters = {}) {
        showPage(QString::fromLatin1(kTitle), parameters);
        return pageAs<DVEScreen>();
    }
    DVEScreen* dve() const { return pageAs<DVEScreen>(); }

    static CardDVEChannelInfo& channel(int slot, int number) {
        return *GetDUZData()->getDVEMapPointer(static_cast<SlotNumber>(slot), static_cast<unsigned char>(number));
    }
    static DVEKeyFrameInfo& keyFrame(int slot, int number, int frameNumber) {
        return channel(slot, number).keyFrames[frameNumber - 1];
    }
    static KeyInfo& keyer(int index) { return *GetDUZData()->getKeyInfoPointer(static_cast<unsigned int>(index)); }
};

// Chooses entry `index` of a list value button's pop-up, as an operator does.
inline bool dveRigChoose(TouchButton* button, int index) {
    if (!PageRig::click(button) || button->popup() == nullptr)
        return false;
    return PageRig::click(button->popup()->buttons().value(index));
}

// ---- Knobs and windows ----

// The knob page, set directly for the pages whose deciding buttons belong to the other sub-menus' tests.
struct DveRigKnobAccess : DVEScreen {
    using DVEScreen::m_eKnobsBarBinding;
};
inline void dveRigSetKnobPage(DVEScreen* page, DVEScreen::KnobsBarBinding binding) {
    page->*(&DveRigKnobAccess::m_eKnobsBarBinding) = binding;
    page->setUpKnobsToolBar();
}

// The fields of a "DVEW_Window" value as numbers: 0-3 the output window, 4-7 the input window, 8-11 the uncropped
// output window, 12-15 the mask, 16 the aspect.
inline QList<double> dveRigWindowFields(const QVariant& value) {
    QList<double> fields;
    for (const QString& field : value.toString().split(QLatin1Char(',')))
        fields.append(field.toDouble());
    return fields;
}

// The (device, property) pairs of a run of sent triples, as "device|property" texts.
inline QStringList dveRigRoute(const std::vector<SentTriple>& sent) {
    QStringList route;
    for (const SentTriple& t : sent)
        route.append(t.device + QLatin1Char('|') + t.property);
    return route;
}

// The output window of a "DVEW_Window" value, centre-based on a 1920 x 1080 raster as the page's knobs and presets
// count (the message counts from the top-left corner, lines downward): horizontal and vertical centre, width, height.
inline QList<double> dveRigOwinCentre(const QVariant& value) {
    const QList<double> f = dveRigWindowFields(value);
    if (f.size() < 4)
        return {};
    return {f[0] + f[2] / 2 - 960, 540 - f[1] - f[3] / 2, f[2], f[3]};
}

// ---- Shot boxes ----

// The controller's report of shot box n: "used|name" ("0|" for an empty one).
inline void dveRigReportShot(DveRig& rig, int shotBox, const char* value) {
    rig.report(QString::number(shotBox), QStringLiteral("DVES_ShotGetInfo"), QString::fromLatin1(value));
}

// The shot-box sub-menu on screen, entered from the DVE tool bar as an operator does.
inline bool dveRigOpenShotBoxes(DveRig& rig) {
    return rig.pressToolBar(DVEScreen::TB_ShotBox) && rig.dve()->subMenu() == DVEScreen::SubMenuShotBox;
}
