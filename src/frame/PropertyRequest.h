#pragma once

#include "foundation/SysErrors.h"
#include "frame/Frame.h"
#include "link/FrameComm.h"

#include <QString>
#include <QVariant>

// One property request as the small property families see it: the root and the three arguments as received.
struct PropertyRequest {
    Frame& frame;
    // The root's own mirror of the frame.
    FrameSettings& settings;
    FrameStatus& status;
    const QString& device;
    const QString& property;
    const QVariant& value;

    // The main link's command builders; null without a link.
    FrameComm* Link() const {
        FrameComm* builders = nullptr;
        frame.ViaFrameComm([&builders](FrameComm& link) {
            builders = &link;
            return SYS_OK;
        });
        return builders;
    }
};

using PropertyMember = void (*)(const PropertyRequest&);

// A family's members by exact name; a name that is none of them does nothing.
struct PropertyMemberRow {
    const char* property;
    PropertyMember member;
};

template <std::size_t N> void RunPropertyMember(const PropertyMemberRow (&members)[N], const PropertyRequest& request) {
    for (const PropertyMemberRow& row : members) {
        if (request.property == QLatin1String(row.property)) {
            row.member(request);
            return;
        }
    }
}
