/*
 * Lets tests drive the GUI frame state with no window behind it. Each notification the state sends
 * is turned into one line of text, and tests compare the whole list, so wording, order and number
 * of calls all matter. Questions about screens are answered from fields that a test fills in
 * beforehand. Errors go to a separate recorder, which the state uses only once a test has passed
 * it to setErrorList.
 */
#pragma once

// The frame-state cache with its window hooks recorded: what it would emit, which pages it would reach, and the
// errors it raises and ends.
#include "gui/state/GuiFrameState.h"
#include "gui/state/IFrameErrorList.h"

#include <set>
#include <string>
#include <vector>

// Records every post and removal as "post 900 3||" / "remove 903 3||".
class RecordingErrorList : public IFrameErrorList {
public:
    void postError(int error, const QString& p1, const QString& p2, const QString& p3) override {
        record("post", error, p1, p2, p3);
    }
    void removeError(int error, const QString& p1, const QString& p2, const QString& p3) override {
        record("remove", error, p1, p2, p3);
    }
    std::vector<std::string> calls;

private:
    // Empty parameters keep their bars, so a call with only p1 set to 9 reads "post 700 9||".
    void record(const char* what, int error, const QString& p1, const QString& p2, const QString& p3) {
        calls.push_back(std::string(what) + " " + std::to_string(error) + " " +
                        (p1 + "|" + p2 + "|" + p3).toStdString());
    }
};

// The using declarations make these inherited members public, so a test can set a mode or the
// output format directly instead of sending the report for it.
class FrameStateRig : public GuiFrameState {
public:
    using GuiFrameState::m_bFineAdjustMode;
    using GuiFrameState::m_bLTCClockMode;
    using GuiFrameState::m_outputFormat;

    // Screens that exist, by menu title; the active one (-1 none).
    std::set<int> screens;
    int activeScreen = -1;
    // Everything the hooks were told, in order, as text.
    std::vector<std::string> told;

protected:
    bool isActiveScreen(int menuLabel) const override { return menuLabel == activeScreen; }
    bool screenExists(int menuLabel) const override { return screens.count(menuLabel) != 0; }
    // Records nothing for a screen that is not in screens, so a test must insert the menu label
    // first. The notifications below are recorded whether or not a screen exists.
    void passToScreen(int menuLabel, const QString& d, const QString& p, const QString& v) override {
        if (screenExists(menuLabel))
            told.push_back("screen " + std::to_string(menuLabel) + " " + (d + "|" + p + "|" + v).toStdString());
    }
    // std::to_string widens the unsigned chars to int, so they appear as digits and not as
    // characters.
    void voidShotBoxAssociation(unsigned char slot, unsigned char channel, unsigned char keyFrame) override {
        told.push_back("void " + std::to_string(slot) + " " + std::to_string(channel) + " " + std::to_string(keyFrame));
    }
    void setMainMenuButtonEnabled(int menuLabel, bool enabled) override {
        told.push_back("button " + std::to_string(menuLabel) + (enabled ? " on" : " off"));
    }
    void notifyInputSlotChanged(SlotNumber slot, int input, eCardInputElement element) override {
        told.push_back("inputSlot " + std::to_string(slot) + " " + std::to_string(input) + " " +
                       std::to_string(element));
    }
    void notifySlotFrameValueChanged(const QString& d, const QString& p, const QString& v) override {
        told.push_back("frameValue " + (d + "|" + p + "|" + v).toStdString());
    }
    // Only the row and the label are written out. An empty label leaves a trailing space, as in
    // "inputRow 6 ", which expectations have to include.
    void notifyBusInputMappingChanged(bool keyFill, int row, const CtrlBusElement& e) override {
        told.push_back(std::string(keyFill ? "keyFillRow " : "inputRow ") + std::to_string(row) + " " + e.GetLabel());
    }
    void notifyBusInputMappingRightChanged(bool keyFill) override {
        told.push_back(std::string("rightRow ") + (keyFill ? "keyFill" : "input"));
    }
    void notifyColorBucketChanged(unsigned int bucket) override { told.push_back("bucket " + std::to_string(bucket)); }
    void notifyFileFinderUpdate(const QString& path, int state) override {
        told.push_back("fileFinder " + path.toStdString() + " " + std::to_string(state));
    }
    void notifyStillsCFState(bool present) override { told.push_back(present ? "stillsCF on" : "stillsCF off"); }
    void notifyAuxOutElementChanged(int aux) override { told.push_back("aux " + std::to_string(aux)); }
};
