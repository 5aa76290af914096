#include "link/ReceiveParser.h"

#include "foundation/Debug.h"
#include "foundation/FrameDataStorage.h"
#include "foundation/UserInterface.h"
#include "link/LinkFrameIF.h"

int ApplyFrameDocument(UserInterface* endpoint, std::string_view text) {
    // Fetched first: the first document, whether it parses or not, makes the handler and so its console table.
    LinkDocumentHandlerIF* handler = GetLinkDocumentHandler();
    tag_eSysErrors status = SYS_OK;
    FrameXMLData document(text.data(), &status);
    if (status < 0) {
        ErrorPrintf("CmdParser:ProcessXMLData(2): Error creating FrameXMLData %d\r\n", static_cast<int>(status));
        return status;
    }
    FrameXMLData reply(nullptr, &status);
    if (status < 0) {
        ErrorPrintf("CmdParser:ProcessXMLData(1): Error creating FrameXMLData %d\r\n", static_cast<int>(status));
        return status;
    }
    // The reply is not used: the frame answers its own queries, and replies to what the controller sends are
    // handled by the link.
    if (endpoint == nullptr)
        return handler->ProcessXML(nullptr, document, reply, nullptr, nullptr, nullptr, nullptr, nullptr);
    return handler->ProcessXML(endpoint, document, reply, endpoint->GetSetIF(), endpoint->GetSetStatusIF(),
                               endpoint->GetXMLIF(), endpoint->GetXMLStatusIF(), endpoint->GetCmdIF());
}
