// The DVE menu's Border Shadow Opacity sub-menu on the page rig: what its buttons, border type list and colour
// picker send, the knob-group toggles, the enable states that follow the reported modes, the border width knob's
// units, the values loaded with a channel and the sub-menu following the keyer's picture-in-picture mode.
#include "foundation/ColorConversions.h"
#include "foundation/Property.h"
#include "gui/controls/CRectangle.h"
#include "gui/controls/PopUpTypeSelect.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/color/ColorPickerPopUp.h"
#include "gui/menus/color/ColorPickerWheel.h"

#include "gui_menus/DveRig.h"
#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QRgb>

#include <string>
#include <vector>

namespace {

const char kDveBoDevice[] = "6 9 1 1";
const char kDveBoKeyer[] = "M/E 1, Key 2";
// The crosspoint output of the keyer above, as "DVE_Assign" reports it.
const char kDveBoAssignment[] = "61";

SentTriple dveBoComm(int on) {
    return sent("", "COMM", on != 0 ? "1" : "0");
}

// Channel 1 fed to a keyer in picture-in-picture mode, border and shadow on, in the Border Shadow Opacity sub-menu.
DVEScreen* dveBoOpen(DveRig& rig) {
    DVEScreen* page = rig.show();
    rig.report(kDveBoDevice, QStringLiteral("DVE_Assign"), QString::fromLatin1(kDveBoAssignment));
    rig.report(kDveBoKeyer, QStringLiteral("KY_PIPMode"), QStringLiteral("1"));
    rig.report(kDveBoDevice, QStringLiteral("DVEB_BorderMode"), QStringLiteral("1"));
    rig.report(kDveBoDevice, QStringLiteral("DVEB_ShadowMode"), QStringLiteral("1"));
    PageRig::click(page->mainSubMenuToolBox()->buttons().at(DVEScreen::SubMenuBorderShadowOpacity));
    rig.takeSent();
    return page;
}

void dveBoRefuse(DveRig& rig) {
    rig.report(kDveBoDevice, QStringLiteral("DVEE_TBar_IgnoreME"), QStringLiteral("1 0"));
    rig.report(kDveBoDevice, QStringLiteral("DVEE_Arm"), QStringLiteral("1"));
    rig.takeSent();
}

// Border type rows and the shadow switch go out as member indexes, for the edited key frame, in a batch; the
// buttons wait for the frame's report.
TEST(DVEBorder, modesAreSentAndShownWhenReported) {
    DveRig rig;
    DVEScreen* page = dveBoOpen(rig);
    TouchButton* border = page->borderToolBox()->buttons().at(0);
    TouchButton* shadow = page->shadowToolBox()->buttons().at(0);

    PageRig::click(border);
    EXPECT_TRUE(page->borderTypeKeypad()->isVisible());
    emit page->borderTypeKeypad()->acceptButtonClicked(QVariant(3));
    emit page->borderTypeKeypad()->acceptButtonClicked(QVariant(6)); // names no mode
    EXPECT_EQ(rig.takeSent(), (std::vector<SentTriple>{dveBoComm(1), sent(kDveBoDevice, "DVEB_BorderMode", 3),
                                                        dveBoComm(0)}));
    EXPECT_EQ(border->valueBar()->text(), "Hard");
    rig.report(kDveBoDevice, QStringLiteral("DVEB_BorderMode"), QStringLiteral("4"));
    EXPECT_EQ(border->valueBar()->text(), "In Halo");

    PageRig::click(shadow);
    EXPECT_EQ(rig.takeSent(), (std::vector<SentTriple>{dveBoComm(1), sent(kDveBoDevice, "DVEB_ShadowMode", 0),
                                                        dveBoComm(0)}));

    // Refused while the effect runs: nothing goes out and the shadow switch steps back.
    dveBoRefuse(rig);
    emit page->borderTypeKeypad()->acceptButtonClicked(QVariant(2));
    PageRig::click(shadow);
    EXPECT_TRUE(rig.takeSent().empty());
    EXPECT_EQ(shadow->valueBar()->text(), "On");
}

// Started under the bench name there is no frame to report the modes back: the page shows them as it sends them,
// with the enable states that follow.
TEST(DVEBorder, benchProgramShowsTheModesAtOnce) {
    DveRig rig;
    DVEScreen* page = dveBoOpen(rig);
    TouchButton* border = page->borderToolBox()->buttons().at(0);
    TouchButton* widthColor = page->borderToolBox()->buttons().at(1);
    TouchButton* shadow = page->shadowToolBox()->buttons().at(0);
    TouchButton* shadowSize = page->shadowToolBox()->buttons().at(1);
    const ScopedProgramName bench("/opt/zrv/DUZ");

    emit page->borderTypeKeypad()->acceptButtonClicked(QVariant(3));
    EXPECT_EQ(rig.takeSent(),
              (std::vector<SentTriple>{dveBoComm(1), sent(kDveBoDevice, "DVEB_BorderMode", 3), dveBoComm(0)}));
    EXPECT_EQ(border->valueBar()->text(), "Halo");
    emit page->borderTypeKeypad()->acceptButtonClicked(QVariant(0));
    rig.takeSent();
    EXPECT_EQ(border->valueBar()->text(), "Off");
    EXPECT_FALSE(widthColor->isEnabled());

    PageRig::click(shadow);
    EXPECT_EQ(rig.takeSent(),
              (std::vector<SentTriple>{dveBoComm(1), sent(kDveBoDevice, "DVEB_ShadowMode", 0), dveBoComm(0)}));
    EXPECT_EQ(shadow->valueBar()->text(), "Off");
    EXPECT_FALSE(shadowSize->isEnabled());

    // Refused while the effect runs: nothing is sent and nothing is applied.
    dveBoRefuse(rig);
    emit page->borderTypeKeypad()->acceptButtonClicked(QVariant(2));
    EXPECT_TRUE(rig.takeSent().empty());
    EXPECT_EQ(border->valueBar()->text(), "Off");
}

// The colour picker's colour and the user colours go out as three levels to the edited key frame.
TEST(DVEBorder, colourPickerSendsLevels) {
    DveRig rig;
    DVEScreen* page = dveBoOpen(rig);
    ColorPickerPopUp* picker = page->colorPickerPopUp();
    ASSERT_NE(picker, nullptr);
    GetDUZData()->getUserColors()[2] = ColorComponents{16000, 20000, 45000};

    picker->SetCurrentColor(qRgb(0, 0, 0));
    emit picker->ColorPickerSelect(qRgb(0, 0, 0));
    emit picker->ColorPickerSelect(static_cast<unsigned char>(2), qRgb(1, 2, 3));
    emit picker->ColorPickerSelect(static_cast<unsigned char>(6), qRgb(1, 2, 3)); // no such user colour
    EXPECT_EQ(rig.takeSent(),
              (std::vector<SentTriple>{dveBoComm(1), sent(kDveBoDevice, "DVEB_BorderColor", "4096 32768 32768"),
                                       dveBoComm(0), dveBoComm(1),
                                       sent(kDveBoDevice, "DVEB_BorderColor", "16000 20000 45000"), dveBoComm(0)}));

    // Refused: nothing goes out and the wheel returns to the key frame's colour.
    DveRig::keyFrame(9, 1, 1).borderY = 60160;
    DveRig::keyFrame(9, 1, 1).borderCb = 32768;
    DveRig::keyFrame(9, 1, 1).borderCr = 32768;
    dveBoRefuse(rig);
    emit picker->ColorPickerSelect(qRgb(0, 0, 0));
    EXPECT_TRUE(rig.takeSent().empty());
    unsigned short y = 0;
    unsigned short cb = 0;
    unsigned short cr = 0;
    picker->getYCbCr(&y, &cb, &cr);
    EXPECT_NEAR(y, 60160, 256);
}

TEST(DVEBorder, wheelOpensThePickerOnTheKeyFramesColour) {
    DveRig rig;
    DVEScreen* page = dveBoOpen(rig);
    DveRig::keyFrame(9, 1, 1).borderY = 4096;
    DveRig::keyFrame(9, 1, 1).borderCb = 32768;
    DveRig::keyFrame(9, 1, 1).borderCr = 61440;
    PageRig::click(page->borderToolBox()->buttons().at(1));
    ASSERT_TRUE(page->colorWheelButton()->isVisible());
    PageRig::click(page->colorWheelButton());
    ColorPickerPopUp* picker = page->colorPickerPopUp();
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(page->colorPickerShown());
    unsigned short y = 0;
    unsigned short cb = 0;
    unsigned short cr = 0;
    picker->getYCbCr(&y, &cb, &cr);
    // A strong red: low luma, neutral blue difference, high red difference (to the wheel's rounding).
    EXPECT_LT(y, 20000);
    EXPECT_GT(cr, 50000);
    picker->hide();
    EXPECT_FALSE(page->colorPickerShown());
}

// The four knob groups exclude one another; the colour wheel belongs to the border group.
// The levels the colour pop-up shows, as "Y Cb Cr".
QString dveBoShownLevels(const ColorPickerPopUp* picker) {
    unsigned short y = 0;
    unsigned short cb = 0;
    unsigned short cr = 0;
    picker->getYCbCr(&y, &cb, &cr);
    return QString::asprintf("%d %d %d", y, cb, cr);
}

// Hue, saturation and lightness as the border knobs show them.
QStringList dveBoHSLKnobs(PageRig& rig) {
    QStringList values;
    for (int knob = 0; knob < 3; ++knob)
        values.append(rig.knobButton(knob)->value().toString());
    return values;
}

// A wheel pick the frame never took (picked as it began initialising, or as its link dropped): once the frame is
// ready or the link is back, the knobs, the open pop-up and its Learn have the controller's colour again, and the
// next hue turn steps from it.
TEST(DVEBorder, aWheelPickTheFrameNeverTookGivesWayToTheControllersColour) {
    const struct {
        const char* what;
        const char* reported; // nullptr: never reported
        bool linkLoss;
    } cases[] = {
        {"reported, the frame initialising", "30000 20000 40000", false},
        {"reported, the link lost and back", "30000 20000 40000", true},
        {"never reported, the frame initialising", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DveRig rig;
        if (c.reported != nullptr)
            rig.report(kDveBoDevice, QStringLiteral("DVEB_BorderColor"), QString::fromLatin1(c.reported));
        DVEScreen* page = rig.show();
        ASSERT_NE(page, nullptr);
        dveRigSetKnobPage(page, DVEScreen::DVEKnobsBorder);
        const QStringList knobs = dveBoHSLKnobs(rig);
        ColorPickerPopUp* picker = page->colorPickerPopUp();
        ASSERT_TRUE(PageRig::click(page->colorWheelButton()));
        const QString shown = dveBoShownLevels(picker);
        rig.takeSent();
        picker->SetCurrentColor(qRgb(255, 0, 0));
        emit picker->ColorPickerSelect(qRgb(255, 0, 0));
        ASSERT_EQ(dveRigRoute(rig.takeSent()), QStringList({"|COMM", "6 9 1 1|DVEB_BorderColor", "|COMM"}));
        EXPECT_EQ(dveBoHSLKnobs(rig), (QStringList{"0", "100", "50"})); // red, as the knobs turn from it

        if (c.linkLoss) {
            rig.setFrameLink(false);
            rig.setFrameLink(true);
        } else {
            rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("0"));
            rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("1"));
        }
        if (!picker->isVisible()) {
            rig.show();
            dveRigSetKnobPage(page, DVEScreen::DVEKnobsBorder);
            ASSERT_TRUE(PageRig::click(page->colorWheelButton()));
        }
        EXPECT_EQ(dveBoHSLKnobs(rig), knobs);
        EXPECT_EQ(dveBoShownLevels(picker), shown);
        rig.takeSent();
        ASSERT_TRUE(PageRig::click(picker->wheel()->learnButton()));
        ASSERT_TRUE(PageRig::click(picker->wheel()->userColorButton(0)));
        EXPECT_EQ(rig.takeSent(), (std::vector<SentTriple>{sent("1", "ColorLearn", shown.toLatin1().constData())}));

        ASSERT_TRUE(PageRig::click(picker->closeButton()));
        rig.turnKnob(0, 1);
        unsigned short y = 0;
        unsigned short cb = 0;
        unsigned short cr = 0;
        HSL_2_YCbCr(knobs.value(0).toInt() + 1, knobs.value(1).toInt(), knobs.value(2).toInt(), &cr, &y, &cb);
        EXPECT_EQ(rig.takeSent(), (std::vector<SentTriple>{dveBoComm(1),
                                                            sent(kDveBoDevice, "DVEB_BorderColor",
                                                                 QString::asprintf("%d %d %d", y, cb, cr)),
                                                            dveBoComm(0)}));
    }
}

// A wheel pick is where the next hue turn steps from, before the frame's echo, on every linked channel.
TEST(DVEBorder, aWheelPickIsWhereTheNextTurnStepsFromOnEveryLinkedChannel) {
    DveRig rig;
    rig.report(kDveBoDevice, QStringLiteral("DVEB_BorderColor"), QStringLiteral("30000 20000 40000"));
    DVEScreen* page = rig.show();
    ASSERT_NE(page, nullptr);
    rig.report(QString(), QStringLiteral("DVEL_LinkInfo"), QStringLiteral("3")); // channels 1 and 2
    dveRigSetKnobPage(page, DVEScreen::DVEKnobsBorder);
    ColorPickerPopUp* picker = page->colorPickerPopUp();
    ASSERT_TRUE(PageRig::click(page->colorWheelButton()));
    picker->SetCurrentColor(qRgb(255, 0, 0));
    emit picker->ColorPickerSelect(qRgb(255, 0, 0));
    ASSERT_TRUE(PageRig::click(picker->closeButton()));
    rig.takeSent();
    rig.turnKnob(0, 1);
    unsigned short y = 0;
    unsigned short cb = 0;
    unsigned short cr = 0;
    HSL_2_YCbCr(1, 100, 50, &cr, &y, &cb);
    const QString redTurned = QString::asprintf("%d %d %d", y, cb, cr);
    EXPECT_EQ(rig.takeSent(), (std::vector<SentTriple>{dveBoComm(1), sent(kDveBoDevice, "DVEB_BorderColor", redTurned),
                                                        sent("6 9 2 1", "DVEB_BorderColor", redTurned),
                                                        dveBoComm(0)}));
}

TEST(DVEBorder, knobGroupTogglesExcludeOneAnother) {
    // Toggles: border width/colour, shadow size/position, shadow effects, opacity.
    enum Press { WidthColor, SizePosition, Effects, Opacity };
    const struct {
        std::vector<Press> presses;
        std::string checked; // one letter per toggle: 'C' checked, '.' not
        bool wheel;
    } cases[] = {
        {{WidthColor}, "C...", true},
        {{WidthColor, WidthColor}, "....", false},
        {{WidthColor, Effects}, "..C.", false},
        {{Effects, Effects}, "....", false},
        {{SizePosition, Effects}, "..C.", false},
        {{Effects, SizePosition}, ".C..", false},
        {{Effects, Opacity}, "...C", false},
        {{Opacity, WidthColor}, "C...", true},
    };
    for (const auto& c : cases) {
        DveRig rig;
        DVEScreen* page = dveBoOpen(rig);
        TouchButton* toggles[] = {page->borderToolBox()->buttons().at(1), page->shadowToolBox()->buttons().at(1),
                                  page->shadowToolBox()->buttons().at(2), page->opacityButton()};
        for (Press p : c.presses)
            ASSERT_TRUE(PageRig::click(toggles[p]));
        std::string checked;
        for (TouchButton* t : toggles)
            checked += t->isChecked() ? 'C' : '.';
        EXPECT_EQ(checked, c.checked) << c.presses.size() << " " << c.checked;
        EXPECT_EQ(page->colorWheelButton()->isVisible(), c.wheel) << c.checked;
        EXPECT_TRUE(rig.takeSent().empty());
    }
}

// Border and shadow buttons follow the reported modes of the edited key frame.
TEST(DVEBorder, buttonsFollowTheReportedModes) {
    const struct {
        const char* device;
        const char* property;
        const char* value;
        std::string border; // "Border", width/colour, units
        std::string shadow; // "Shadow", size/position, effects
    } cases[] = {
        {kDveBoDevice, "DVEB_BorderMode", "0", "Edd", "EEE"},
        {kDveBoDevice, "DVEB_BorderMode", "5", "ECE", "EEE"},
        {"6 9 1 2", "DVEB_BorderMode", "0", "ECE", "EEE"}, // another key frame: its property only
        {kDveBoDevice, "DVEB_ShadowMode", "0", "ECE", "Edd"},
        {kDveBoDevice, "DVEB_ShadowMode", "7", "ECE", "EEE"}, // no such member
    };
    for (const auto& c : cases) {
        DveRig rig;
        DVEScreen* page = dveBoOpen(rig);
        PageRig::click(page->borderToolBox()->buttons().at(1));
        rig.report(QString::fromLatin1(c.device), QString::fromLatin1(c.property), QString::fromLatin1(c.value));
        EXPECT_EQ(PageRig::buttonStates(page->borderToolBox()->buttons()), c.border) << c.property << c.value;
        EXPECT_EQ(PageRig::buttonStates(page->shadowToolBox()->buttons()), c.shadow) << c.property << c.value;
        EXPECT_EQ(page->colorWheelButton()->isVisible(), c.border[1] == 'C') << c.property << c.value;
    }
}

TEST(DVEBorder, widthKnobFollowsTheUnits) {
    const struct {
        int units;
        int windowWidth;
        const char* label;
        QVariant minimum;
        QVariant maximum;
        QVariant defaultValue;
        QVariant value; // from a width of 7.6
    } cases[] = {
        {0, 1920, "Width", 0, 512, 38, 7},
        {0, 960, "Width", 0, 512, 19, 7},
        {1, 960, "Width\n(%)", 0.0f, 50.0f, 2.0f, 7.6f},
    };
    for (const auto& c : cases) {
        DveRig rig;
        DVEScreen* page = dveBoOpen(rig);
        rig.report(kDveBoDevice, QStringLiteral("DVEW_Window"), dveRigWindowText(0, 0, c.windowWidth, 540));
        Property* width = page->knobProperty(DVEScreen::PL_Border, 1, DVEScreen::BP_BorderWidth);
        width->setValue(7.6f);
        page->setSBOBorderWidthKnobProperties(c.units);
        EXPECT_EQ(width->label(), c.label) << c.units << " " << c.windowWidth;
        EXPECT_EQ(width->minimum(), c.minimum) << c.units << " " << c.windowWidth;
        EXPECT_EQ(width->maximum(), c.maximum) << c.units << " " << c.windowWidth;
        EXPECT_EQ(width->defaultValue(), c.defaultValue) << c.units << " " << c.windowWidth;
        EXPECT_EQ(width->value(), c.value) << c.units << " " << c.windowWidth;
        rig.report(kDveBoDevice, QStringLiteral("DVEB_BorderUnits"), QString::number(c.units));
        page->setSBOBorderWidthKnobPropertiesDefault();
        EXPECT_EQ(width->value(), c.defaultValue) << c.units << " " << c.windowWidth;
    }
}

// Each key frame's width is read in its own units: a per-cent width of key frame 2 reported while key frame 1 is
// edited in pixels keeps its fraction, shows on key frame 2's knob and a tick steps from it.
TEST(DVEBorder, otherKeyFrameWidthIsReadInItsOwnUnits) {
    DveRig rig;
    DVEScreen* page = dveBoOpen(rig);
    rig.report(kDveBoDevice, QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("2"));
    rig.report(kDveBoDevice, QStringLiteral("DVEB_BorderUnits"), QStringLiteral("0"));
    rig.report("6 9 1 2", QStringLiteral("DVEB_BorderUnits"), QStringLiteral("1"));
    rig.report("6 9 1 2", QStringLiteral("DVEB_BorderMode"), QStringLiteral("1"));
    ASSERT_TRUE(PageRig::click(page->keyFrameToolBox()->buttons().at(0)));
    ASSERT_EQ(page->keyFrame(), 1);
    rig.report("6 9 1 2", QStringLiteral("DVEB_BorderWidth"), QStringLiteral("2.5"));
    EXPECT_FLOAT_EQ(page->knobProperty(DVEScreen::PL_Border, 2, DVEScreen::BP_BorderWidth)->value().toFloat(), 2.5f);

    ASSERT_TRUE(PageRig::click(page->keyFrameToolBox()->buttons().at(1)));
    ASSERT_EQ(page->keyFrame(), 2);
    ASSERT_TRUE(PageRig::click(page->borderToolBox()->buttons().at(1))); // width and colour
    ASSERT_EQ(page->knobsBarBinding(), DVEScreen::DVEKnobsBorder);
    EXPECT_FLOAT_EQ(rig.knobButton(3)->value().toFloat(), 2.5f);
    rig.takeSent();
    rig.turnKnob(3, 1);
    const std::vector<SentTriple> sent = rig.takeSent();
    ASSERT_EQ(sent.size(), 3U);
    EXPECT_EQ(sent[1].device, "6 9 1 2");
    EXPECT_EQ(sent[1].property, "DVEB_BorderWidth");
    EXPECT_NEAR(sent[1].value.toDouble(), 2.51, 0.001);
}

// Reset on the border page sends the default width and the colour 0, 0, 80, and the knobs show those at once: the
// frame's echo of a colour the cache already holds brings no report, and a turn steps from what is shown.
TEST(DVEBorder, borderResetRebindsTheKnobs) {
    DveRig rig;
    DVEScreen* page = dveBoOpen(rig);
    rig.report(kDveBoDevice, QStringLiteral("DVEB_BorderWidth"), QStringLiteral("2"));
    ASSERT_TRUE(PageRig::click(page->borderToolBox()->buttons().at(1))); // width and colour
    ASSERT_EQ(page->knobsBarBinding(), DVEScreen::DVEKnobsBorder);
    const int colour[] = {240, 100, 50};
    for (int knob = 0; knob < 3; ++knob)
        rig.knobButton(knob)->sendValueAndType(colour[knob], false);
    for (int knob = 0; knob < 3; ++knob)
        ASSERT_EQ(rig.knobButton(knob)->value().toInt(), colour[knob]) << knob;
    rig.takeSent();

    ASSERT_TRUE(PageRig::click(page->resetButton()));
    std::vector<SentTriple> sent = rig.takeSent();
    ASSERT_FALSE(sent.empty());
    const int reset[] = {0, 0, 80};
    for (int knob = 0; knob < 3; ++knob)
        EXPECT_EQ(rig.knobButton(knob)->value().toInt(), reset[knob]) << knob;
    // The frame echoes what was sent.
    for (const SentTriple& t : sent)
        if (!t.device.isEmpty())
            rig.report(t.device, t.property, t.value.toString());
    for (int knob = 0; knob < 3; ++knob)
        EXPECT_EQ(rig.knobButton(knob)->value().toInt(), reset[knob]) << knob;
    EXPECT_FLOAT_EQ(rig.knobButton(3)->value().toFloat(), 2.0f);

    rig.turnKnob(2, 1);
    sent = rig.takeSent();
    ASSERT_EQ(sent.size(), 3U);
    EXPECT_EQ(rig.knobButton(2)->value().toInt(), 81);
    EXPECT_EQ(page->knobProperty(DVEScreen::PL_Border, 1, DVEScreen::BP_BorderHue)->value().toInt(), 0);
    EXPECT_EQ(DveRig::keyFrame(9, 1, 1).borderLightness, 81);
    EXPECT_EQ(DveRig::keyFrame(9, 1, 1).borderSaturation, 0);
}

// A locked shadow size keeps the ratio of the shadow as reported, also when it is reported after the page was
// first shown; the frame's echo of a step kept to the ratio keeps it too.
TEST(DVEBorder, lockedShadowSizeKeepsTheReportedRatio) {
    DveRig rig;
    DVEScreen* page = dveBoOpen(rig);
    rig.report(kDveBoDevice, QStringLiteral("DVEB_ShadowWindow"), QStringLiteral("0 0 150 100"));
    ASSERT_TRUE(PageRig::click(page->shadowToolBox()->buttons().at(1))); // size and position
    ASSERT_EQ(page->knobsBarBinding(), DVEScreen::DVEKnobsShadowSizePosition);
    EXPECT_EQ(page->aspectLockButton()->isVisible(), true);
    const auto step = [&rig](int knob) {
        rig.takeSent();
        rig.turnKnob(knob, 1);
        const std::vector<SentTriple> sent = rig.takeSent();
        if (sent.size() != 3U || sent[1].property != QLatin1String("DVEB_ShadowWindow"))
            return QStringList();
        rig.report(kDveBoDevice, QStringLiteral("DVEB_ShadowWindow"),
                   sent[1].value.toString().replace(QLatin1Char(','), QLatin1Char(' ')));
        return sent[1].value.toString().split(QLatin1Char(',')).mid(2);
    };
    EXPECT_EQ(step(0), QStringList({"152", "101"}));
    EXPECT_EQ(step(1), QStringList({"153", "102"}));
    EXPECT_EQ(step(0), QStringList({"155", "103"}));
}

// A channel brings its key frames' border and shadow values, the shadow in the GUI's units.
TEST(DVEBorder, channelChangeLoadsBorderAndShadow) {
    DveRig rig;
    DVEScreen* page = rig.show();
    DVEKeyFrameInfo& kf = DveRig::keyFrame(9, 2, 1);
    kf.iBorderMode = 2;
    kf.iBorderUnits = 0;
    kf.fBorderWidth = 12.7f;
    kf.borderY = 60160;
    kf.borderCb = 32768;
    kf.borderCr = 32768;
    kf.shadowWindow = CRectangle(10, 20, 120, 140);
    kf.fShadowOpacity = 30.5f;
    kf.uShadowEdgeWidth = 64;
    kf.iShadowMode = 1;
    kf.shadowY = 4096;
    kf.shadowCb = 32768;
    kf.shadowCr = 32768;

    rig.show({QStringLiteral("Channel2")});
    using S = DVEScreen;
    const struct {
        S::PropertyList list;
        int position;
        QVariant expected;
    } cases[] = {
        {S::PL_Border, S::BP_BorderUnits, 0},
        {S::PL_Border, S::BP_BorderMode, 2},
        {S::PL_Border, S::BP_BorderWidth, 12}, // pixels: whole
        {S::PL_Border, S::BP_BorderLuma, 100},
        {S::PL_Border, S::BP_BorderSat, 0},
        {S::PL_ShadowSizePos, S::SSP_HShadowSize, 120U},
        {S::PL_ShadowSizePos, S::SSP_VShadowSize, 140U},
        {S::PL_ShadowSizePos, S::SSP_HShadowPos, 20},  // 10 + (120 - 100) / 2
        {S::PL_ShadowSizePos, S::SSP_VShadowPos, -40}, // -20 + (100 - 140) / 2
        {S::PL_Shadow, S::SHP_ShadowOpacity, 30.5f},
        {S::PL_Shadow, S::SHP_ShadowEdgeWidth, 64U},
        {S::PL_Shadow, S::SHP_ShadowMode, 1},
        {S::PL_Shadow, S::SHP_ShadowY, 4096},
        {S::PL_Shadow, S::SHP_ShadowCb, 32768},
        {S::PL_Shadow, S::SHP_ShadowLuma, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(page->knobProperty(c.list, 1, c.position)->value(), c.expected) << c.list << " " << c.position;

    kf.iBorderUnits = 1;
    rig.show({QStringLiteral("Channel1")});
    rig.show({QStringLiteral("Channel2")});
    EXPECT_EQ(page->knobProperty(S::PL_Border, 1, S::BP_BorderWidth)->value(), QVariant(12.7f)) << "per cent: float";
}

// Key frame 2's knobs are loaded with the channel even while it has one key frame, so a key frame added there shows
// its own border and shadow rather than those of the channel shown before.
TEST(DVEBorder, anAddedKeyFrameShowsItsOwnChannelsBorder) {
    DveRig rig;
    DVEScreen* page = rig.show();
    rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("2"));
    rig.report(dveRigDevice(9, 1, 2), QStringLiteral("DVEB_BorderMode"), QStringLiteral("2"));
    rig.report(dveRigDevice(9, 1, 2), QStringLiteral("DVEB_BorderColor"), QStringLiteral("10496 61440 28672"));
    rig.report(dveRigDevice(9, 1, 2), QStringLiteral("DVEB_ShadowOpacity"), QStringLiteral("20"));
    rig.report(dveRigDevice(9, 2, 2), QStringLiteral("DVEB_BorderMode"), QStringLiteral("1"));
    rig.report(dveRigDevice(9, 2, 2), QStringLiteral("DVEB_BorderColor"), QStringLiteral("32768 32768 32768"));
    rig.report(dveRigDevice(9, 2, 2), QStringLiteral("DVEB_ShadowOpacity"), QStringLiteral("70"));
    ASSERT_NE(page->knobProperty(DVEScreen::PL_Border, 2, DVEScreen::BP_BorderSat)->value().toInt(), 0) << "blue";

    rig.show({QStringLiteral("Channel2")});
    ASSERT_EQ(DveRig::channel(9, 2).keyFrameTotal, 1);
    PageRig::click(page->mainSubMenuToolBox()->buttons().at(DVEScreen::SubMenuEffectSetup));
    rig.takeSent();
    PageRig::click(page->effectFunctionBox()->buttons().at(2)); // "Add\nKF"
    EXPECT_FALSE(rig.takeSent().empty());
    rig.report(dveRigDevice(9, 2), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("2"));
    ASSERT_EQ(page->keyFrame(), 2);

    using S = DVEScreen;
    EXPECT_EQ(page->knobProperty(S::PL_Border, 2, S::BP_BorderMode)->value().toInt(), 1);
    EXPECT_EQ(page->knobProperty(S::PL_Border, 2, S::BP_BorderSat)->value().toInt(), 0) << "grey";
    EXPECT_EQ(page->knobProperty(S::PL_Border, 2, S::BP_BorderLuma)->value().toInt(), 51); // mid grey
    EXPECT_EQ(page->knobProperty(S::PL_Shadow, 2, S::SHP_ShadowOpacity)->value(), QVariant(70.0f));
}

// The sub-menu is offered only while the channel's keyer shows a picture in picture.
TEST(DVEBorder, subMenuFollowsThePictureInPictureMode) {
    DveRig rig;
    DVEScreen* page = dveBoOpen(rig);
    TouchButton* subMenu = page->mainSubMenuToolBox()->buttons().at(DVEScreen::SubMenuBorderShadowOpacity);
    PageRig::click(page->opacityButton());
    ASSERT_EQ(page->subMenu(), DVEScreen::SubMenuBorderShadowOpacity);
    EXPECT_TRUE(subMenu->isChecked());

    rig.report(kDveBoKeyer, QStringLiteral("KY_PIPMode"), QStringLiteral("0"));
    EXPECT_EQ(page->subMenu(), DVEScreen::SubMenuSizePosition);
    EXPECT_FALSE(page->opacityButton()->isChecked());
    EXPECT_FALSE(subMenu->isEnabled());
    EXPECT_FALSE(subMenu->isChecked()) << "only the shown sub-menu's button is lit";
    EXPECT_TRUE(page->mainSubMenuToolBox()->buttons().at(DVEScreen::SubMenuSizePosition)->isChecked());
    EXPECT_FALSE(page->borderToolBox()->isVisible());

    rig.report(kDveBoKeyer, QStringLiteral("KY_PIPMode"), QStringLiteral("1"));
    EXPECT_TRUE(subMenu->isEnabled());
    EXPECT_TRUE(PageRig::click(subMenu));
    EXPECT_TRUE(page->borderToolBox()->isVisible());
}

// Moving the channel to another keyer checks that keyer's mode again: a keyer in KEY mode takes the sub-menu away
// (and its Opacity knobs), one in picture-in-picture offers it again.
TEST(DVEBorder, subMenuFollowsTheKeyerTheChannelIsAssignedTo) {
    DveRig rig;
    DVEScreen* page = dveBoOpen(rig);
    TouchButton* subMenu = page->mainSubMenuToolBox()->buttons().at(DVEScreen::SubMenuBorderShadowOpacity);
    rig.report(QStringLiteral("M/E 1, Key 1"), QStringLiteral("KY_PIPMode"), QStringLiteral("0"));
    PageRig::click(page->opacityButton());
    ASSERT_EQ(page->knobsBarBinding(), DVEScreen::DVEKnobsOpacity);

    rig.report(kDveBoDevice, QStringLiteral("DVE_Assign"), QStringLiteral("57")); // M/E 1 Key 1, in KEY mode
    EXPECT_FALSE(subMenu->isEnabled());
    EXPECT_FALSE(subMenu->isChecked());
    EXPECT_FALSE(page->opacityButton()->isChecked());
    EXPECT_EQ(page->subMenu(), DVEScreen::SubMenuSizePosition);
    EXPECT_EQ(page->knobsBarBinding(), DVEScreen::DVEKnobsSizePosition);
    EXPECT_EQ(rig.knobTexts().value(0), "H Size");

    rig.report(kDveBoDevice, QStringLiteral("DVE_Assign"), QString::fromLatin1(kDveBoAssignment));
    EXPECT_TRUE(subMenu->isEnabled());
    EXPECT_TRUE(PageRig::click(subMenu));
    EXPECT_TRUE(page->borderToolBox()->isVisible());
}

} // namespace

// The shadow-luma knob of the Shadow Effects knobs sends the grey of the level typed, as the frame counts it
// (black 4096, white 60159), with neutral colour differences, inside a bracket.
TEST(DVEBorder, shadowLumaKnobSendsTheGreyLevel) {
    const struct {
        int luma;
        const char* value;
    } cases[] = {
        {50, "30080 32768 32768"},
        {0, "4096 32768 32768"},
        {100, "60159 32768 32768"},
    };
    for (const auto& c : cases) {
        DveRig rig;
        DVEScreen* page = dveBoOpen(rig);
        ASSERT_TRUE(PageRig::click(page->shadowToolBox()->buttons().at(2))); // Shadow Effects
        ASSERT_EQ(page->knobsBarBinding(), DVEScreen::DVEKnobsShadow);
        rig.takeSent();
        rig.knobButton(2)->sendValueAndType(c.luma, false);
        EXPECT_EQ(rig.takeSent(), (std::vector<SentTriple>{
                                      dveBoComm(1), sent(kDveBoDevice, "DVEB_ShadowColor", c.value), dveBoComm(0)}))
            << c.luma;
    }
}
