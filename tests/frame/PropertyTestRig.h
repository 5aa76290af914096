#pragma once

// The ground of the property-setter tests: the frame root connected to a fake frame, and the documents the fake
// receives while a property is set, to compare with what the link's builders send for the same change.
#include "frame/Frame.h"
#include "support/FrameCommandRig.h"

#include <functional>
#include <string>
#include <vector>

class PropertyRig : public frame_command_rig::FrameCommandRig {
protected:
    void SetUp() override {
        FrameCommandRig::SetUp();
        // A format reset is followed by a query; an empty report leaves the frame as it is.
        fake->SetFullState(FakeFrame::kAcknowledgement);
        ConnectFrame();
    }

    std::vector<std::string> Received(const std::function<void()>& work) {
        fake->ClearReceived();
        work();
        return CommandDocs();
    }
    std::vector<std::string> Set(const QString& device, const QString& property, const QVariant& value) {
        return Received([&] { frame->SetValue(device, property, value); });
    }
    // What the builders send on their own.
    std::vector<std::string> Built(const std::function<void(FrameComm&)>& build) {
        return Received([&] { build(command); });
    }
    // What the builders write into one document, sent as the setter sends its collected changes.
    std::vector<std::string> OneDocument(const std::function<void(FrameComm&, FrameXMLData*)>& fill) {
        return Received([&] {
            tag_eSysErrors status = SYS_OK;
            FrameXMLData document(static_cast<const char*>(nullptr), &status);
            fill(command, &document);
            frame->SendXMLData(&document, true, 5500);
        });
    }
};
