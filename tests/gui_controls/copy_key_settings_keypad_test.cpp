/*
 * Opens the copy-key keypad over a recording screen, clicks its keys as an operator would, and
 * checks the title, the enabled and checked keys and the property that Paste sends. The fixture's
 * helpers take key codes, which count from 1 across the grid. The fake cache supplies a DVE
 * assignment on request, and that assignment decides whether a selection may be pasted. State
 * carries over between openings within one test, so the lock, the source and the hide call have to
 * come in the order shown.
 */
#include "gui/controls/VirtualCopyKeySettingsKeypad.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"

#include "foundation/XPTTranslation.h"
#include "support/FakeGuiData.h"
#include "support/GuiApplication.h"
#include "support/RecordingTouchScreen.h"

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

using CopyKey = VirtualCopyKeySettingsKeypad;

// The GUI cache with DVE channel 1 (slot 9) feeding the cut of one keyer.
class DVEAssignments : public FakeGuiData {
public:
    // With `assigned` empty each query fails and `output` is left untouched, so a test that sets
    // nothing runs with no DVE assignment at all. A set value is answered for slot 9, channel 1
    // alone.
    bool GetDVEChannelXPTOutput(SlotNumber slot, int channel, XPTOutput* output) override {
        if (!assigned || slot != static_cast<SlotNumber>(9) || channel != 1)
            return false;
        *output = TranslateBankKeyInfoToXPTOutput(assigned->first, assigned->second, 0);
        return true;
    }
    // Bank and key index handed to the translation. The index counts from 0, so {BANK_ME2, 1}
    // means M/E 2 Key 2.
    std::optional<std::pair<BankEnum, signed char>> assigned;
};

class CopyKeySettingsKeypadTest : public ::testing::Test {
protected:
    // The application object has to exist before the first widget is built, because Qt aborts on a
    // QWidget created without one.
    CopyKeySettingsKeypadTest() {
        ensureGuiApplication();
        screen = std::make_unique<RecordingTouchScreen>();
        screen->show();
        keypad = new CopyKey(screen.get());
    }

    // The lock goes in before the source because naming a source disables keys according to the
    // lock: M/E 1 Key 1 takes out code 2 alone when unlocked, and codes 2 and 6 when locked.
    void open(const char* source, bool meLock) {
        keypad->setMELockProperty(meLock);
        keypad->restoreAllButtonState();
        keypad->setCopyFromKey(QString::fromLatin1(source));
        keypad->show();
    }

    // Codes start at 1 and grid positions at 0, so code 2 (M/E 1 Key 1) is grid position 1.
    TouchButton* key(int code) const { return keypad->gridButton(code - 1); }
    void click(int code) { QTest::mouseClick(key(code), Qt::LeftButton); }
    bool pasteEnabled() const { return key(CopyKey::COPY_KEY_PASTE)->isEnabled(); }

    // Declared first so that it is destroyed last: members go in reverse order, and the cache
    // therefore outlives the screen.
    DVEAssignments cache;
    std::unique_ptr<RecordingTouchScreen> screen;
    CopyKey* keypad = nullptr;
};

TEST_F(CopyKeySettingsKeypadTest, gridShowsTheFiveKeysAndPaste) {
    // The list index is the key code minus 1, which puts the five keys at codes 2, 3, 6, 7 and 10.
    // An empty caption marks a grid position that stays hidden, disabled and uncheckable.
    const QStringList captions = {"",
                                  "M/E 1\nKey 1",
                                  "M/E 1\nKey 2",
                                  "",
                                  "",
                                  "M/E 2\nKey 1",
                                  "M/E 2\nKey 2",
                                  "",
                                  "",
                                  "DSK",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "Paste"};
    // isVisible() is false for a child of a hidden window, so the keypad must be shown before the
    // buttons are examined.
    keypad->show();
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        TouchButton* button = keypad->gridButton(i);
        EXPECT_EQ(button->text(), captions[i]);
        EXPECT_EQ(button->isVisible(), !captions[i].isEmpty());
        // Position 19 is Paste. It starts disabled because nothing is selected yet, and it is not
        // checkable because it triggers an action and holds no selection.
        EXPECT_EQ(button->isEnabled(), !captions[i].isEmpty() && i != 19);
        EXPECT_EQ(button->checkable(), !captions[i].isEmpty() && i != 19);
    }
    EXPECT_TRUE(keypad->singleTitle());
    EXPECT_TRUE(keypad->isWindow());
}

TEST_F(CopyKeySettingsKeypadTest, sourceNamesAndTheirKeys) {
    struct Case {
        const char* name;
        int code; // 0: refused
    };
    // Matching is case-sensitive and needs both the M/E and the key number; the DSK is accepted
    // with or without its number.
    const Case cases[] = {
        {"M/E 1, Key 1", 2}, {"M/E 1, Key 2", 3}, {"M/E 2, Key 1", 6}, {"M/E 2, Key 2", 7}, {"DSK", 10},
        {"DSK 1", 10},       {"M/E 1, Key 3", 0}, {"M/E 1", 0},        {"m/e 1, Key 1", 0}, {"Key 1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CopyKey::tag_eCopyKeyButton code = CopyKey::COPY_KEY_NONE;
        EXPECT_EQ(keypad->parseCopyKeyType(QString::fromLatin1(c.name), &code), c.code != 0);
        EXPECT_EQ(int(code), c.code);
    }
    // A refused source still opens the keypad, but with no source key set, so none of the five
    // keys is disabled as being the source.
    open("M/E 1, Key 3", false);
    EXPECT_EQ(keypad->title(), "Invalid Key");
    EXPECT_EQ(keypad->sourceKey(), CopyKey::COPY_KEY_NONE);
    for (int code : {2, 3, 6, 7, 10})
        EXPECT_TRUE(key(code)->isEnabled()) << code;
    EXPECT_EQ(keypad->getKeyDevStr(CopyKey::COPY_KEY_NONE), "None");
}

TEST_F(CopyKeySettingsKeypadTest, lockedCounterpartFollowsAndPasteSendsBoth) {
    // Under the lock a key and its counterpart on the other M/E act as one; their codes differ by
    // 4. The source therefore disables 2 and 6, and clicking 3 also checks 7.
    open("M/E 1, Key 1", true);
    EXPECT_EQ(keypad->title(), "Copy M/E 1, Key 1 to:");
    EXPECT_FALSE(key(2)->isEnabled());
    EXPECT_FALSE(key(6)->isEnabled());
    click(3);
    EXPECT_TRUE(key(7)->isChecked());
    EXPECT_TRUE(pasteEnabled());
    click(CopyKey::COPY_KEY_PASTE);
    // Both destinations travel in one property set on the source device, joined by a comma, so a
    // second set would fail here.
    ASSERT_EQ(screen->sets.size(), 1u);
    EXPECT_EQ(screen->sets[0].device, "CK_M1K1");
    EXPECT_EQ(screen->sets[0].property, "KY_CopySettings");
    EXPECT_EQ(screen->sets[0].value.toString(), "CK_M1K2,CK_M2K2");
    // After Paste nothing is selected and Paste waits for a new selection.
    for (int code : {3, 7, 10})
        EXPECT_FALSE(key(code)->isChecked()) << code;
    EXPECT_FALSE(pasteEnabled());
    EXPECT_TRUE(keypad->isVisible());
}

// The M/E lock changes while the keypad is open: closing it enables exactly the keys it disabled, so the next use
// disables only what its own lock and sources call for.
TEST_F(CopyKeySettingsKeypadTest, lockChangedWhileOpenLeavesNoKeyDisabled) {
    const struct {
        bool lockAtOpen;
        bool lockAfter;
        const char* nextSource;
        std::vector<int> nextDisabled;
    } cases[] = {
        {true, false, "M/E 1, Key 2", {3}},
        {false, true, "M/E 1, Key 2", {3, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lockAtOpen ? "lock turned off" : "lock turned on");
        open("M/E 1, Key 1", c.lockAtOpen);
        // The lock flips with no new source named. Opened locked, the keypad has disabled 2 and 6;
        // if hiding worked from the current lock, it would enable 2 and leave 6 dead for the next
        // source.
        keypad->setMELockProperty(c.lockAfter);
        keypad->hide();
        open(c.nextSource, c.lockAfter);
        for (int code : {2, 3, 6, 7, 10}) {
            // A key left over from the first opening, such as 2 or 6, is not in `nextDisabled` and
            // fails the comparison below.
            const bool disabled = std::find(c.nextDisabled.begin(), c.nextDisabled.end(), code) != c.nextDisabled.end();
            EXPECT_EQ(key(code)->isEnabled(), !disabled) << code;
        }
        keypad->hide();
    }
}

TEST_F(CopyKeySettingsKeypadTest, pasteCheckSeesTheCounterpartOfTheSameClick) {
    cache.assigned = {{BANK_ME2, 1}}; // M/E 2 Key 2's cut goes through a DVE, the others' do not
    open("M/E 1, Key 1", true);
    click(3); // selects M/E 2 Key 2 as well, whose assignment differs
    EXPECT_TRUE(key(7)->isChecked());
    EXPECT_FALSE(pasteEnabled());
    EXPECT_EQ(keypad->title(), "Copy M/E 1, Key 1 to:" + CopyKey::sksMismatchText);
    click(3); // both deselected: nothing to paste, and no mismatch either
    EXPECT_FALSE(key(7)->isChecked());
    EXPECT_FALSE(pasteEnabled());
    EXPECT_EQ(keypad->title(), "Copy M/E 1, Key 1 to:");
}

TEST_F(CopyKeySettingsKeypadTest, mismatchedDveAssignmentBlocksPasteUntilDeselected) {
    cache.assigned = {{BANK_ME2, 1}};
    open("M/E 1, Key 1", false);
    // The DSK has no DVE assignment, and neither has the source, so the two match and Paste is
    // allowed.
    click(10);
    EXPECT_TRUE(pasteEnabled());
    // One mismatched destination blocks Paste for the whole selection, although the DSK is still
    // checked and would match by itself.
    click(7);
    EXPECT_FALSE(pasteEnabled());
    EXPECT_EQ(keypad->title(), "Copy M/E 1, Key 1 to:\nPaste disabled due to mis-\nmatched DVE assignments");
    click(7);
    EXPECT_TRUE(pasteEnabled());
    EXPECT_EQ(keypad->title(), "Copy M/E 1, Key 1 to:");
    click(10); // the last selected key deselected
    EXPECT_FALSE(pasteEnabled());
}

TEST_F(CopyKeySettingsKeypadTest, programSourcesBlockTheirMEUntilHidden) {
    open("DSK", false);
    // Naming an M/E program as the first argument disables both keys of that M/E. The calls add
    // up: M/E 2 stays blocked after the next call blocks M/E 1.
    keypad->setCutFillSource("M/E2 PGM", "Input 1");
    keypad->setCutFillSource("M/E1 PGM", "");
    keypad->setCutFillSource("M/E1", "M/E1 PG"); // too short to name a program
    for (int code : {2, 3, 6, 7})
        EXPECT_FALSE(key(code)->isEnabled()) << code;
    EXPECT_FALSE(key(10)->isEnabled()); // the source
    keypad->hide();
    for (int code : {2, 3, 6, 7, 10})
        EXPECT_TRUE(key(code)->isEnabled()) << code;
    EXPECT_EQ(keypad->title(), "");
}

} // namespace
