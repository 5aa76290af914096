/*
 * Stores parts of the live settings into preset register files, recalls them, and checks what the
 * frame and the panel hub receive. A store or recall runs in two steps: a Preset is built for a
 * register and a mode, the wanted parts are switched on, and ProcessData then does the work. Frame
 * documents are checked by applying them to empty settings, so a field shows up there just when
 * the document carried it. Sent documents collect until TakeSent fetches them, so traffic of the
 * set up has to be drained before the step under test.
 */
#include "MemoryRig.h"

#include "frame/CtrlHandler.h"
#include "frame/FrameHandler.h"
#include "memory/Preset.h"
#include "model/Card.h"
#include "panel/CustomMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace memory_rig;
using frame_command_rig::N;
using frame_command_rig::Open;
using frame_command_rig::Sec;
using frame_command_rig::Value;
using Items = std::vector<std::string>;

// Two expectations below spell this number out, the default name "Reg-5" and the GUI change ending
// in "|5|Opener", so another register means changing those strings too.
constexpr int kPresetReg = 5;

// What a frame document sets, applied to empty settings the way the frame applies it.
std::unique_ptr<FrameSettings> Applied(const std::string& text) {
    auto settings = std::make_unique<FrameSettings>();
    // Without this the fresh settings would count as set from the start, and AnythingSet could not
    // tell what the document brought.
    settings->UnSetAll();
    tag_eSysErrors status = SYS_OK;
    FrameXMLData document(text.c_str(), &status);
    FrameXMLData reply(static_cast<const char*>(nullptr), &status);
    // Only the document, the reply and the target settings are given. The reply is there because
    // the call takes one, and it is dropped with the function.
    GetFrameHandler()->ProcessXML(nullptr, document, reply, settings.get(), nullptr, nullptr, nullptr, nullptr);
    return settings;
}

// Banks count from 0 and the tests use 0 and 1. The pointer for the bank is dereferenced
// unchecked, so the index must name a bank that exists.
MESettings& BankME(FrameSettings& s, int me) {
    return *s.GetMECardSettings().GetFMESettings(static_cast<unsigned char>(me))->GetMESettings();
}
// The settings hold a single half M/E, so there is no index to pass, while the preset's
// SetHMEEnables still takes one and gets 0.
MESettings& HalfME(FrameSettings& s) {
    return *s.GetMECardSettings().GetHMESettings().GetMESettings();
}
// Keys count from 0 here, so the part chosen with Preset::ME_KEY1 is key 0.
KeySettings& Key(FrameSettings& s, int me, int key) {
    return *s.GetMECardSettings().GetFMESettings(static_cast<unsigned char>(me))->GetKeySettings(key);
}
// Card and channel are two indexes from 0, while the preset numbers DVE channels in one run:
// SetDVEEnables(2) in the group cases covers card 1, channel 0.
DVEEffectSettings& Effect(FrameSettings& s, int card, int channel) {
    return *s.GetDVECardSettings(static_cast<unsigned char>(card))
                ->GetDVEChannelSettings(static_cast<unsigned char>(channel))
                ->GetDVEEffectSettings();
}

class PresetTest : public MemoryRig {
protected:
    // Aux outputs 3 and 4 on the M/E card's aux buses 3 and 4, the card ready and both mixers mixing: the panel
    // may store their sources and rates.
    void OfferAuxes() {
        GetFrameStatus()->GetMECardStatus().GetCardStatus().SetCardState(CardStatus::kCardReady);
        for (int aux : {3, 4}) {
            CtrlAuxOutElement output;
            output.InitUsingModuleSlotOutIndex(MODULE_ME, static_cast<SlotNumber>(8), static_cast<unsigned short>(aux),
                                               AUX_OUT_PGM);
            GetBusTranslator()->SetAuxOutInfo(aux, output, false);
            // Type 1 is one of the two types that MixerTypeNeedToUseFader accepts. A new mixer has
            // type 0, so the type has to be set before the store.
            GetBusTranslator()->GetAuxMixerSettingPointer(aux, &Live())->SetMixerType(eAuxMixerType{1});
        }
    }

    // Builds a new Preset for each call, so choices from an earlier store do not carry over. The
    // result is handed back unchecked because one test expects kPresetNothingSet.
    int Store(const std::function<void(Preset&)>& choose) {
        auto preset = Make(kPresetReg, kMemoryModeStore);
        choose(*preset);
        return preset->ProcessData();
    }

    // Recalls the register with what it holds; the documents the frame received.
    std::vector<std::string> Recall(const std::function<void(Preset&)>& choose = {}) {
        tag_eSysErrors built = SYS_OK;
        // The register's files are read while the Preset is built, so a missing or unreadable
        // register is reported through built and not by ProcessData.
        auto preset = Make(kPresetReg, kMemoryModeRecall, &built);
        EXPECT_EQ(built, SYS_OK);
        // Without a choice, the parts found in the register stay switched on and are recalled
        // together.
        if (choose)
            choose(*preset);
        // Drops what the frame was sent earlier, so the returned documents belong to this recall
        // alone.
        TakeSent();
        EXPECT_EQ(preset->ProcessData(), SYS_OK);
        recalled = preset->GetFrameSettingsCopy() != nullptr
                       ? std::make_unique<FrameSettings>(*preset->GetFrameSettingsCopy())
                       : nullptr;
        return TakeSent();
    }

    std::unique_ptr<FrameSettings> recalled;
};

// One part of the frame settings per group: stored, changed live, recalled; the frame receives the stored value.
struct GroupCase {
    const char* name;
    // Called on the live settings, whereas get is called on settings rebuilt from the sent
    // document.
    std::function<void(FrameSettings&, unsigned short)> set;
    std::function<unsigned short(FrameSettings&)> get;
    std::function<void(Preset&)> choose;
};

TEST_F(PresetTest, eachFramePartGroupGoesToTheFrameAsStored) {
    const GroupCase cases[] = {
        {"M/E 1 rate", [](FrameSettings& s, unsigned short v) { BankME(s, 1).SetTransTime(v); },
         [](FrameSettings& s) { return BankME(s, 1).GetTransTime(); },
         [](Preset& p) { p.SetFMEEnables(Preset::ME_RATE, 1, true); }},
        {"half M/E T-bar", [](FrameSettings& s, unsigned short v) { HalfME(s).SetTransPos(v); },
         [](FrameSettings& s) { return HalfME(s).GetTransPos(); },
         [](Preset& p) { p.SetHMEEnables(Preset::HME_TBAR, 0, true); }},
        {"DVE channel 3", [](FrameSettings& s, unsigned short v) { Effect(s, 1, 0).SetTransTime(v); },
         [](FrameSettings& s) { return Effect(s, 1, 0).GetTransTime(); },
         [](Preset& p) { p.SetDVEEnables(2, QString(), true); }},
        {"widescreens", [](FrameSettings& s, unsigned short v) { s.GetWidescreenSettings(0)->SetHOverlap(short(v)); },
         [](FrameSettings& s) { return static_cast<unsigned short>(s.GetWidescreenSettings(0)->GetHOverlap()); },
         [](Preset& p) { p.SetSYSEnables(Preset::SYS_WIDESCREEN, QString(), true); }},
        {"still buffer 2",
         [](FrameSettings& s, unsigned short v) {
             // Index 1 is the second buffer. SetStillEnables counts from 0 as well, hence the same
             // 1 in this case's choice.
             s.GetStillStoreMgrSettings().GetStillBufferSettings(1)->SetSourceSelect(v);
         },
         [](FrameSettings& s) { return s.GetStillStoreMgrSettings().GetStillBufferSettings(1)->GetSourceSelect(); },
         [](Preset& p) { p.SetStillEnables(1, true); }},
    };
    for (const GroupCase& c : cases) {
        c.set(Live(), 11);
        const int stored = Store(c.choose);
        ASSERT_EQ(stored, SYS_OK) << c.name;
        // At recall time the live value is 22, so an 11 in the sent document can have come only
        // from the register.
        c.set(Live(), 22);

        const auto sent = Recall();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        // A recall carries this command type. A backup restore must not, which the test for older
        // backups checks.
        EXPECT_PRED2(Contains, sent[0], Value(DL_CmdType, "6")) << c.name;
        // The settings that Applied returns live until the end of this statement, long enough for
        // get to read the number out of them.
        EXPECT_EQ(c.get(*Applied(sent[0])), 11) << c.name;
    }
}

TEST_F(PresetTest, thePanelPartReachesThePanelHubOnRecall) {
    OfferAuxes();
    const int stored = Store([](Preset& p) {
        p.SetHMEEnables(Preset::HME_PST, 0, true);
        p.SetFMEEnables(Preset::ME_KEY1, 0, true);
        p.SetAUXSrcEnables(3, true, false, true);
        p.SetAUXRateEnables(4, true, false, true);
    });
    ASSERT_EQ(stored, SYS_OK);
    const std::string ctrl = ReadText(CtrlFile(kPresetReg));
    // The closing "</" straight after the two values proves that the section for M/E 0 holds
    // nothing else, although the frame part of the key was chosen with the same call.
    EXPECT_PRED2(Contains, ctrl, Open(DL_ME, 0) + Value(DL_Key1F, "104") + Value(DL_Key1A, "103") + "</");

    // Changes what the hub would report from now on. Values such as 103 and 104 in the recall
    // below therefore come from the control file and not from the panel's present state.
    hub.offset = 50; // the panel moves on
    Recall();
    ASSERT_EQ(hub.recalled.size(), 1u);
    // The panel part arrives as one hub call. Aux 3 brings its source without a rate and aux 4 its
    // rate without a source, since just these were chosen.
    EXPECT_EQ(hub.recalled[0], (Items{"HME.2=2", "ME0.3=103", "ME0.4=104", "AUX3.src=43", "AUX4.rate=104"}));
}

TEST_F(PresetTest, aKeyBusStoresTheKeyerSetUpButNotItsOnAirStateNorAnyBusSource) {
    Key(Live(), 0, 0).SetClip(12.5f);
    // Gives the preset bus a source in the live settings, so that its absence after the recall
    // shows it was left out and not that there was none to store.
    Live().GetMECardSettings().GetFMESettings(0)->GetBGSettings()->GetPSTSrcSettings()->SetXPTInput(XPTInput{7});
    const int stored = Store([](Preset& p) { p.SetFMEEnables(Preset::ME_KEY1, 0, true); });
    ASSERT_EQ(stored, SYS_OK);

    const auto sent = Recall();
    ASSERT_EQ(sent.size(), 1u);
    const auto applied = Applied(sent[0]);
    // A reference into what applied owns, so applied has to stay in scope for the checks below.
    FrameSettings& got = *applied;
    EXPECT_FLOAT_EQ(Key(got, 0, 0).GetClip(), 12.5f);
    EXPECT_TRUE(Key(got, 0, 0).AnythingSet(KeySettings::KEY_ENABLES_KEYER));
    EXPECT_FALSE(Key(got, 0, 0).AnythingSet(KeySettings::KEY_ENABLES_BUS_MODES));
    // The key's sources travel through the control file to the panel hub, as "ME0.3" and "ME0.4"
    // in the test above show, so the frame document must leave them unset.
    EXPECT_FALSE(Key(got, 0, 0).GetAlphaSrcSettings()->AnythingSet());
    EXPECT_FALSE(Key(got, 0, 0).GetFillSrcSettings()->AnythingSet());
    EXPECT_FALSE(Key(got, 0, 1).AnythingSet());
    // Looks at M/E 1 too, which was not chosen, so a source leaking into the wrong bank would also
    // be caught.
    for (int me = 0; me < 2; ++me) {
        BGSettings& bg = *got.GetMECardSettings().GetFMESettings(static_cast<unsigned char>(me))->GetBGSettings();
        EXPECT_FALSE(bg.GetPSTSrcSettings()->AnythingSet() || bg.GetPGMSrcSettings()->AnythingSet()) << me;
    }
}

TEST_F(PresetTest, onlyMEOnePresetBusWritesOnlyThatItemInTheControlFile) {
    const int stored = Store([](Preset& p) { p.SetFMEEnables(Preset::ME_PST, 1, true); });
    ASSERT_EQ(stored, SYS_OK);
    const std::string ctrl = ReadText(CtrlFile(kPresetReg));
    EXPECT_PRED2(Contains, ctrl, Sec(DL_ME, 1, Value(DL_PSTSrc, "112")));
    // M/E 0 and the half M/E were not chosen and get no section at all, not even an empty one.
    EXPECT_FALSE(Contains(ctrl, Open(DL_ME, 0)));
    EXPECT_FALSE(Contains(ctrl, Open(DL_HME, 0)));
}

TEST_F(PresetTest, aRecallOffersOnlyWhatTheRegisterHolds) {
    const int stored = Store([](Preset& p) {
        // One part from each file: the rate is kept with the frame settings and the preset bus in
        // the control file. Both files have to be read for the enables below to be right.
        p.SetFMEEnables(Preset::ME_RATE, 0, true);
        p.SetHMEEnables(Preset::HME_PST, 0, true);
    });
    ASSERT_EQ(stored, SYS_OK);
    tag_eSysErrors built = SYS_OK;
    auto preset = Make(kPresetReg, kMemoryModeRecall, &built);
    ASSERT_EQ(built, SYS_OK);
    // An entry reads 2 when the register holds the part and it is switched on, and 0 when the
    // register does not hold it. The rate is the one held entry for M/E 0.
    for (int e = 0; e < Preset::kMEEntries; ++e)
        EXPECT_EQ(preset->GetFMEEnables(e, 0), e == Preset::ME_RATE ? 2 : 0) << e;
    EXPECT_EQ(preset->GetHMEEnables(Preset::HME_PST, 0), 2);
    EXPECT_EQ(preset->GetHMEEnables(Preset::HME_PGM, 0), 0);
    // The index one past the last entry asks about the M/E as a whole: true for M/E 0, which has
    // its rate, and false for M/E 1, which has nothing.
    EXPECT_TRUE(preset->GetFMEEnablesAvailFlag(Preset::kMEEntries, 0));
    EXPECT_FALSE(preset->GetFMEEnablesAvailFlag(Preset::kMEEntries, 1));

    // Turning on what the register does not hold changes nothing; turning a held part off leaves it out.
    EXPECT_EQ(preset->SetFMEEnables(Preset::ME_TBAR, 0, true), SYS_OK);
    EXPECT_EQ(preset->GetFMEEnables(Preset::ME_TBAR, 0), 0);
    EXPECT_EQ(preset->SetFMEEnables(Preset::ME_RATE, 0, false), SYS_OK);
    // A part that is merely not held answers SYS_OK and stays off, whereas a bank, entry or aux
    // number outside the range answers SYS_RANGE. M/E 2 is the first bank out of range.
    EXPECT_EQ(preset->SetFMEEnables(0, 2, true), SYS_RANGE);
    // The count itself is accepted as an index for the M/E flags above, so the half M/E is tried
    // one further.
    EXPECT_EQ(preset->SetHMEEnables(Preset::kHMEEntries + 1, 0, true), SYS_RANGE);
    EXPECT_EQ(preset->SetAUXSrcEnables(30, true, false, false), SYS_RANGE);
    TakeSent();
    ASSERT_EQ(preset->ProcessData(), SYS_OK);
    EXPECT_FALSE(BankME(*preset->GetFrameSettingsCopy(), 0).AnythingSet(MESettings::ME_ENABLES_TRANS_TIME));

    // The next recall through the same object starts from the files again.
    EXPECT_EQ(preset->SetFMEEnables(Preset::ME_RATE, 0, true), SYS_OK);
    // If the run before had cut the rate out of the loaded settings for good, switching it back on
    // would find nothing to recall here.
    ASSERT_EQ(preset->ProcessData(), SYS_OK);
    EXPECT_TRUE(BankME(*preset->GetFrameSettingsCopy(), 0).AnythingSet(MESettings::ME_ENABLES_TRANS_TIME));
}

TEST_F(PresetTest, theInputsEntryChoosesOneNativeInputByItsText) {
    const int stored = Store([](Preset& p) { p.SetSYSEnables(Preset::SYS_INPUTS, QStringLiteral("255"), true); });
    ASSERT_EQ(stored, SYS_OK);
    tag_eSysErrors built = SYS_OK;
    {
        // The block ends this Preset before Recall builds another one on the same register.
        auto preset = Make(kPresetReg, kMemoryModeRecall, &built);
        EXPECT_EQ(preset->GetSYSEnablesString(Preset::SYS_INPUTS).toStdString(), "255");
    }
    // The store held the inputs under the text "255", and this narrower text picks one of them. In
    // "1 2 5" the last two numbers are card 2 and input 5, both counted from 0.
    const auto sent = Recall([](Preset& p) { p.SetSYSEnables(Preset::SYS_INPUTS, QStringLiteral("1 2 5"), true); });
    ASSERT_EQ(sent.size(), 1u);
    const auto applied = Applied(sent[0]);
    FrameSettings& got = *applied;
    // Compares every input of every card with the one expected, so a missing input 5 on card 2
    // fails just as an extra one elsewhere does.
    for (unsigned char c = 0; c < kFrameNICards; ++c)
        for (unsigned char n = 0; n < NICardSettings::kInputs; ++n)
            EXPECT_EQ(got.GetNICardSettings(c)->GetNativeInputSettings(n)->AnythingSet(), c == 2 && n == 5)
                << int(c) << " " << int(n);
    for (unsigned char c = 0; c < kFrameUICards; ++c)
        EXPECT_FALSE(got.GetUICardSettings(c)->AnythingSet()) << int(c);
}

TEST_F(PresetTest, aLockedAuxSourceIsLeftAloneAndEverythingElseRecalled) {
    OfferAuxes();
    const int stored = Store([](Preset& p) {
        p.SetAUXSrcEnables(3, true, false, true);
        p.SetAUXSrcEnables(4, true, false, true);
        p.SetAUXRateEnables(3, true, false, true);
    });
    ASSERT_EQ(stored, SYS_OK);
    // The lock is set after the store, so the register does hold aux 3's source. It is the live
    // lock at recall time that keeps the source out, and the rate of the same aux still goes
    // through.
    GetBusTranslator()->GetSrcBucketSettingPointer(3, &Live(), nullptr)->SetLocked(1);
    Recall();
    ASSERT_EQ(hub.recalled.size(), 1u);
    EXPECT_EQ(hub.recalled[0], (Items{"AUX3.rate=103", "AUX4.src=44"}));
}

TEST_F(PresetTest, aStoreWithNothingChosenWritesNothing) {
    // The text is just a marker and no valid document. Finding it unchanged afterwards shows that
    // neither file was opened for writing.
    WriteText(FrameFile(kPresetReg), "frame");
    WriteText(CtrlFile(kPresetReg), "ctrl");
    EXPECT_EQ(Store([](Preset&) {}), kPresetNothingSet);
    EXPECT_EQ(ReadText(FrameFile(kPresetReg)), "frame");
    EXPECT_EQ(ReadText(CtrlFile(kPresetReg)), "ctrl");
}

TEST_F(PresetTest, aRegisterExistsOnlyWithBothFilesNonEmpty) {
    struct Case {
        const char* frame; // null: no file
        const char* ctrl;
        bool exists;
    };
    // An empty file counts the same as a missing one, on either side of the pair.
    const Case cases[] = {
        {"x", "x", true}, {"x", "", false}, {"", "x", false}, {"x", nullptr, false}, {nullptr, nullptr, false}};
    for (const Case& c : cases) {
        // Both files are removed first, or a file from the previous case would stand in for one
        // this case leaves out.
        QFile::remove(QString::fromStdString(FrameFile(kPresetReg)));
        QFile::remove(QString::fromStdString(CtrlFile(kPresetReg)));
        if (c.frame != nullptr)
            WriteText(FrameFile(kPresetReg), c.frame);
        if (c.ctrl != nullptr)
            WriteText(CtrlFile(kPresetReg), c.ctrl);
        auto store = Make(kPresetReg, kMemoryModeStore);
        EXPECT_EQ(store->Exist(), c.exists) << c.frame << "/" << c.ctrl;
        // The first case exists but holds "x", which is no document, so the recall is built for
        // the missing registers only. They must report kPresetNoData.
        if (!c.exists) {
            tag_eSysErrors built = SYS_OK;
            Make(kPresetReg, kMemoryModeRecall, &built);
            EXPECT_EQ(built, kPresetNoData);
        }
    }
}

TEST_F(PresetTest, anUnreadableRegisterFileIsSetAsideNotReplaced) {
    WriteText(FrameFile(kPresetReg), "<Frame Num=\"0\"><unclosed>");
    // A store onto a broken frame file succeeds and writes a new one. It also writes the control
    // file, which the recall below needs in order to get as far as parsing.
    const int stored = Store([](Preset& p) { p.SetFMEEnables(Preset::ME_RATE, 0, true); });
    ASSERT_EQ(stored, SYS_OK);
    const std::string good = ReadText(FrameFile(kPresetReg));
    WriteText(FrameFile(kPresetReg), "<Frame Num=\"0\"><unclosed>");

    tag_eSysErrors built = SYS_OK;
    // Both files are there and not empty, so the register exists and the result is a parse error
    // instead of kPresetNoData. The broken text must then be found under the same path with ".bad"
    // added.
    Make(kPresetReg, kMemoryModeRecall, &built);
    EXPECT_EQ(built, SYS_XML_PARSE);
    EXPECT_EQ(ReadText(FrameFile(kPresetReg) + ".bad"), "<Frame Num=\"0\"><unclosed>");
    EXPECT_NE(good, "");
}

TEST_F(PresetTest, aRepeatedStoreTakesTheSettingsAsTheyAreThen) {
    auto preset = Make(kPresetReg, kMemoryModeStore);
    // The choice is made once, before either value is set. It names the part and does not capture
    // its value, so each ProcessData reads the live settings anew.
    preset->SetFMEEnables(Preset::ME_RATE, 0, true);
    BankME(Live(), 0).SetTransTime(11);
    ASSERT_EQ(preset->ProcessData(), SYS_OK);
    BankME(Live(), 0).SetTransTime(22);
    ASSERT_EQ(preset->ProcessData(), SYS_OK);

    const auto sent = Recall();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(BankME(*Applied(sent[0]), 0).GetTransTime(), 22);
}

// A store without a given name takes the register's own name when it exists, even an empty one.
TEST_F(PresetTest, aStoreWithoutANameKeepsTheNameTheRegisterHas) {
    struct Case {
        const char* name;
        const char* before;  // null: no register yet
        const char* written; // null: no element
    };
    // With no register the name is made from the number, "Reg-5". An existing name is kept, and an
    // existing empty name stays empty, which shows as no name element in the file.
    const Case cases[] = {{"new register", nullptr, "Reg-5"}, {"named", "Opener", "Opener"}, {"nameless", "", nullptr}};
    const auto chooseRate = [](Preset& p) { p.SetFMEEnables(Preset::ME_RATE, 0, true); };
    for (const Case& c : cases) {
        QFile::remove(QString::fromStdString(FrameFile(kPresetReg)));
        QFile::remove(QString::fromStdString(CtrlFile(kPresetReg)));
        if (c.before != nullptr) {
            ASSERT_EQ(Store([&](Preset& p) {
                          p.setDescription(QString::fromLatin1(c.before), false);
                          chooseRate(p);
                      }),
                      SYS_OK)
                << c.name;
        }
        // Comes after the files were removed or rewritten and before the store without a name, so
        // that the preset manager knows the register's present state when the name is chosen.
        GetPresetMgr()->RefreshPresetInfoAfterStore(kPresetReg);

        ASSERT_EQ(Store(chooseRate), SYS_OK) << c.name;
        const std::string ctrl = ReadText(CtrlFile(kPresetReg));
        if (c.written != nullptr)
            EXPECT_PRED2(Contains, ctrl, Value(DL_Desc, c.written)) << c.name;
        else
            EXPECT_FALSE(Contains(ctrl, "<" + N(DL_Desc))) << c.name;
    }
}

// Sees, at each custom panel refresh, what custom bus 1 holds.
class CustomRefreshProbe : public FrameObserverInterface {
public:
    // Runs in the middle of the recall, so it reads the bus as it stands at that moment. An entry
    // joins the event, its text and the type of button 0 on bus 1.
    int ObserverUpdate(eFrameListenerEvent event, char* text) override {
        CustomMapBusData bus;
        CustomMapNameTables tables;
        getCustomMaps()->getBusRecord(1, &bus, &tables);
        seen.push_back(std::to_string(event) + " " + text + " bus1=" + std::to_string(bus.buttons.at(0).type));
        return 0;
    }
    std::vector<std::string> seen;
};

TEST_F(PresetTest, theCustomPanelsAreRefreshedOnlyOnceEveryBusHoldsItsMap) {
    CustomMap& maps = *getCustomMaps();
    ASSERT_EQ(maps.setCustomButtonData(0, 0, CUSTOM_MAP_TRANSITION, 2), SYS_OK);
    ASSERT_EQ(maps.setCustomButtonData(1, 0, CUSTOM_MAP_TRANSITION, 3), SYS_OK);
    const int stored = Store([](Preset& p) {
        p.SetCustEnables(PresetCust::kBus0, true);
        p.SetCustEnables(PresetCust::kBus1, true);
    });
    ASSERT_EQ(stored, SYS_OK);
    // Empties bus 1 after the store. If bus 0 were refreshed before bus 1 had its map back, the
    // first entry seen would show the cleared type.
    maps.clearCustomButtonData(1, 0);

    CustomRefreshProbe probe;
    auto handler = std::make_unique<CtrlHandler>();
    handler->GetCustomHandler().RegisterObserver(&probe);
    frame->SetCtrlHandler(std::move(handler));
    Recall();
    // The handler keeps a pointer to the probe, a local of this test, so it is taken off the frame
    // before the probe goes out of scope.
    frame->SetCtrlHandler(nullptr);
    maps.clearCustomButtonData(0, 0);
    maps.clearCustomButtonData(1, 0);

    const std::string held = " bus1=" + std::to_string(CUSTOM_MAP_TRANSITION);
    EXPECT_EQ(probe.seen, (Items{"345 0 -1" + held, "345 1 -1" + held}));
}

TEST_F(PresetTest, aDVEChannelRecallTellsTheGUIWhichRegisterItCameFrom) {
    MessageGui gui;
    const int stored = Store([](Preset& p) {
        p.setDescription(QStringLiteral("Opener"), false);
        p.SetDVEEnables(1, QString(), true);
    });
    ASSERT_EQ(stored, SYS_OK);
    // Forgets the changes that the set up and the store reported, leaving those of the recall.
    gui.changes.clear();
    Recall();
    // The last two fields are the register number and the name given at the store.
    EXPECT_EQ(gui.changes, (Items{"6 9 2 1|DVEM_LastMem|5|Opener"}));
}

// Backup register files written by older software lose the parts that software stored differently.
TEST_F(PresetTest, aBackupFromOlderSoftwareIsAdjustedBeforeItIsRestored) {
    struct Case {
        const char* version;
        bool adjusted;
    };
    // Of the three versions, "02.00.02" alone triggers the adjustment. The short form "2.0" is not
    // taken for the same version.
    for (const Case& c : {Case{"02.00.02", true}, Case{"2.0", false}, Case{FrameSettings::kCodeVersion, false}}) {
        FrameSettings file;
        // Leaves just the three parts set below in the file: multiviewer format and aux mixer
        // type, which the adjustment drops, and the transition time 33, which must survive in each
        // case.
        file.UnSetAll();
        file.SetCodeVersion(c.version);
        file.GetMVCardSettings().SetOutputFormat(eMVFormat{1});
        file.GetUOCardSettings(0)->GetUOChannelSettings(0)->GetAuxMixerSettings()->SetMixerType(eAuxMixerType{1});
        BankME(file, 0).SetTransTime(33);
        ASSERT_EQ(file.ToXMLFile(Preset::FramePath(Preset::kBackupRegister, true).c_str()), SYS_OK);
        // A register counts as existing only with both files filled, so a small control file is
        // written next to the frame file.
        CtrlMemSettings ctrl(GetBusTranslator(), GetTallyMgr());
        ctrl.SetHMESettings(HME_MEM_PST, true);
        ASSERT_EQ(ctrl.ToXMLFile(Preset::CtrlPath(Preset::kBackupRegister, true), false), SYS_OK);

        tag_eSysErrors built = SYS_OK;
        auto backup = Make(Preset::kBackupRegister, kMemoryModeRecall, &built, true);
        ASSERT_EQ(built, SYS_OK) << c.version;
        TakeSent();
        ASSERT_EQ(backup->ProcessDataBackupRestore(), SYS_OK) << c.version;
        const auto sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u) << c.version;
        EXPECT_FALSE(Contains(sent[0], "<CmdType>")) << "a restore goes unmarked: " << c.version;
        const auto applied = Applied(sent[0]);
        FrameSettings& got = *applied;
        EXPECT_EQ(BankME(got, 0).GetTransTime(), 33) << c.version;
        EXPECT_EQ(got.GetMVCardSettings().AnythingSet(), !c.adjusted) << c.version;
        EXPECT_EQ(got.GetUOCardSettings(0)->AnythingSet(), !c.adjusted) << c.version;
    }
}

TEST_F(PresetTest, aBackupStoresTheWholeSetUpButNotTheMachinesAddresses) {
    auto backup = Make(Preset::kBackupRegister, kMemoryModeStore, nullptr, true);
    backup->setDescription(QStringLiteral("Internal use only (Backup Restore Preset)"), false);
    ASSERT_EQ(backup->ProcessDataBackupRestore(), SYS_OK);
    EXPECT_TRUE(backup->Exist());
    // Spells out the file name and number 9999, so a change to the path or to the backup register
    // shows up here.
    EXPECT_EQ(ReadText(DataDir() + "/MEMFrame9999.txt"), ReadText(Preset::FramePath(9999, true)));
    const std::string frameFile = ReadText(Preset::FramePath(9999, true));
    // Searches for the start of the tag without its closing bracket, so an element with attributes
    // would be found too.
    EXPECT_FALSE(Contains(frameFile, "<" + N(DL_Enet)));
    EXPECT_PRED2(Contains, ReadText(Preset::CtrlPath(9999, true)),
                 Value(DL_Desc, "Internal use only (Backup Restore Preset)"));
}

} // namespace
