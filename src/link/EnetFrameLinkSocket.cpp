/*
 * Supplies the frame link's default socket maker: each call connects an EnetSocket at once,
 * reports the connect status and returns the wrapped socket even when that connection failed.
 */
#include "link/EnetFrameLinkSocket.h"

FrameLinkSocketFactory DefaultFrameLinkSocketFactory() {
    return [](unsigned address, unsigned port, const std::string& name, tag_eSysErrors* status) {
        tag_eSysErrors created = SYS_OK;
        // Polling mode: the link drives all reads itself.
        auto socket = std::make_unique<EnetSocket>(address, port, true, EnetSocket::kReadBufferSize, &created);
        socket->SetName(name.c_str());
        if (status != nullptr)
            *status = created;
        return std::unique_ptr<FrameLinkSocket>(std::make_unique<EnetFrameLinkSocket>(std::move(socket)));
    };
}
