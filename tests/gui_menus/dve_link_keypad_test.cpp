// The DVE link keypad on the page rig's window: what each press and each closing sends as the link mask, and what
// a showing takes from the window's cache.
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/dve/DVELinkSettingsKeypad.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using DVELink = DVELinkSettingsKeypad;

// Holds a window and one open link keypad. In the link mask channel n is bit n-1, so "5" (1 + 4)
// links channels 1 and 3, and checks() then reads "C-C-".
class DVELinkRig {
public:
    // The mask is reported before the keypad is built and shown, because a showing takes its links
    // from the window's cache. Reported later, it would not be there when the keypad opens.
    explicit DVELinkRig(const char* mask, int channel = 1) {
        rig.report("", "DVEL_LinkInfo", QString::fromLatin1(mask));
        keypad = std::make_unique<DVELinkSettingsKeypad>(&rig.window());
        keypad->setDVELink(channel);
        keypad->show();
        QCoreApplication::processEvents();
        // Drops whatever was recorded up to here, so a test's next takeSent() holds only what its
        // own presses and closing caused. The events are processed first, so that queued work
        // cannot land in that record afterwards.
        rig.takeSent();
    }

    bool press(int channel) { return PageRig::click(keypad->channelButton(channel)); }
    bool allOff() { return PageRig::click(keypad->buttonById(DVELink::DVE_LINK_ALL_OFF)); }
    void close() {
        keypad->hide();
        QCoreApplication::processEvents();
    }
    // Checked channel buttons, "C-C-" style.
    std::string checks() const {
        std::string s;
        for (int channel = 1; channel <= DVELink::kChannels; ++channel)
            s += keypad->channelButton(channel)->isChecked() ? 'C' : '-';
        return s;
    }

    PageRig rig;
    // Declared after the rig, so it is destroyed first, while the window it was built on still
    // exists. Swapping the two members would reverse that.
    std::unique_ptr<DVELinkSettingsKeypad> keypad;
};

TEST(DVELinkSettingsKeypad, pressesAndClosingSendTheMask) {
    // A press flips one bit of the mask and sends the whole mask: 5 with channel 2 added is 5 + 2
    // = 7, and 5 with channel 3 taken out is 1. The channel field is the one the keypad is opened
    // for; the last case shows that 0 there does not alter the arithmetic.
    const struct {
        const char* what;
        const char* mask;
        int channel;
        std::function<bool(DVELinkRig&)> press;
        std::vector<SentTriple> sends;
        std::string checks;
    } cases[] = {
        {"channels 1 and 3 linked, channel 2 added",
         "5",
         1,
         [](DVELinkRig& r) { return r.press(2); },
         {sent("", "DVEL_LinkInfo", 7u)},
         "CCC-"},
        {"All Links Off", "13", 3, [](DVELinkRig& r) { return r.allOff(); }, {sent("", "DVEL_LinkInfo", 0u)}, "----"},
        {"a channel pressed twice comes back",
         "5",
         2,
         [](DVELinkRig& r) { return r.press(1) && r.press(1); },
         {sent("", "DVEL_LinkInfo", 4u), sent("", "DVEL_LinkInfo", 5u)},
         "C-C-"},
        {"one channel alone is cleared on closing",
         "0",
         2,
         [](DVELinkRig& r) {
             // The press result is kept, since the closing has to come before the return. The
             // press sends 2, and closing then sends 0, because a link needs at least two
             // channels.
             const bool pressed = r.press(2);
             r.close();
             return pressed;
         },
         {sent("", "DVEL_LinkInfo", 2u), sent("", "DVEL_LinkInfo", 0u)},
         "----"},
        {"two channels stay linked on closing",
         "0",
         4,
         [](DVELinkRig& r) {
             // The masks build up from 2 to 2 + 8 = 10. With two channels linked, closing adds no
             // third send, and the checks remain.
             const bool pressed = r.press(2) && r.press(4);
             r.close();
             return pressed;
         },
         {sent("", "DVEL_LinkInfo", 2u), sent("", "DVEL_LinkInfo", 10u)},
         "-C-C"},
        {"an invalid channel works on the same mask",
         "5",
         0,
         [](DVELinkRig& r) { return r.press(3); },
         {sent("", "DVEL_LinkInfo", 1u)},
         "C---"},
    };
    // Each case gets a fresh rig, since the mask in the cache carries over from one press to the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DVELinkRig r(c.mask, c.channel);
        EXPECT_TRUE(c.press(r));
        // Compares the full list in order, so an extra send fails the case as much as a missing
        // one.
        EXPECT_EQ(r.rig.takeSent(), c.sends);
        EXPECT_EQ(r.checks(), c.checks);
        // Reads the last expected send, so a new case must list at least one; back() on an empty
        // vector is undefined.
        EXPECT_EQ(r.rig.window().GetLinkInfo(), c.sends.back().value.toUInt()) << "the cache keeps the mask sent";
    }
}

// Opens the same keypad twice with changed reports in between, to show that links, names and title
// are taken afresh at the second showing.
TEST(DVELinkSettingsKeypad, showsTheCachedLinksAndTheChannelNames) {
    DVELinkRig r("5");
    EXPECT_EQ(r.checks(), "C-C-");
    EXPECT_EQ(r.keypad->title(), "Link DVE Channels");
    for (int channel = 1; channel <= DVELink::kChannels; ++channel)
        EXPECT_EQ(r.keypad->channelButton(channel)->text(), "Key?") << "no channel named yet";

    r.close();
    // Slot 9 carries buttons 1 and 2, slot 10 buttons 3 and 4. "6 9 2" therefore names button 2
    // and "6 10 1" button 3, while button 1 stays at "Key?".
    r.rig.report("6 9 2", "DVE_Name", "Spin");
    r.rig.report("6 10 1", "DVE_Name", "Cube");
    r.rig.report("", "DVEL_LinkInfo", "10");
    // 9 is outside the four channels, which changes the title but not the links: mask 10 is 2 + 8,
    // so channels 2 and 4 are checked.
    r.keypad->setDVELink(9);
    r.keypad->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(r.keypad->title(), "Invalid Key");
    EXPECT_EQ(r.checks(), "-C-C") << "a showing starts from the cache";
    EXPECT_TRUE(r.keypad->channelButton(2)->text().startsWith("Spin"));
    EXPECT_TRUE(r.keypad->channelButton(3)->text().startsWith("Cube"));
    EXPECT_EQ(r.keypad->channelButton(1)->text(), "Key?");

    // Only All Links Off and the four channels are there; row 2 carries the caption over the channel numbers.
    int shown = 0;
    // Counts after the showing, because isVisible() is false for a child of a hidden widget.
    for (TouchButton* b : r.keypad->gridButtons())
        shown += b->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(r.keypad->buttonById(DVELink::DVE_LINK_ALL_OFF)->text(), "All\nLinks\nOff");
    const QRect five = r.keypad->buttonById(5)->geometry();
    const QRect eight = r.keypad->buttonById(8)->geometry();
    EXPECT_EQ(r.keypad->currentLinksTitle()->text(), "Current DVE Links");
    // The caption runs from button 5 to button 8 over the upper half of the row. QRect::right() is
    // left + width - 1, hence the + 1 in the width.
    EXPECT_EQ(r.keypad->currentLinksTitle()->geometry(),
              QRect(five.left(), five.top(), eight.right() - five.left() + 1, five.height() / 2));
    for (int i = 0; i < DVELink::kChannels; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.keypad->channelTitle(i)->text(), QString::number(i + 1));
        EXPECT_EQ(r.keypad->channelTitle(i)->geometry().left(), r.keypad->channelButton(i + 1)->geometry().left());
        // The numbers end level with the bottom of button 5, below the caption, and each starts at
        // the left edge of its own channel button.
        EXPECT_EQ(r.keypad->channelTitle(i)->geometry().bottom(), five.bottom());
    }
}

} // namespace
