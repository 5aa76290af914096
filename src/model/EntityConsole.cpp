/*
 * Answers a console query by having the requested records write themselves into a fresh XML store
 * and sending that store's text, status ahead of settings.
 */
#include "model/EntityConsole.h"

#include "foundation/Debug.h"
#include "foundation/FrameDataStorage.h"

#include <string>

int HandleXMLQuery(Command* command, XMLIF* settings, XMLIF* status) {
    tag_eSysErrors created = SYS_OK;
    FrameXMLData store(static_cast<const char*>(nullptr), &created);
    if (created < 0) {
        ErrorPrintf("HandleXMLQuery Failed to create FrameXMLData\n");
        return SYS_FAILURE;
    }
    const bool recursive = !command->OptionPresent(std::string("norecurse"));
    const bool all = command->OptionPresent(std::string("qall"));
    const bool wantStatus = all || command->OptionPresent(std::string("qstatus"));
    const bool wantSettings = all || command->OptionPresent(std::string("qsettings"));
    // Nothing has been sent at this point, so the caller can still answer the line in its own way.
    if (!wantStatus && !wantSettings)
        return SYS_NOT_FOUND;
    // A null record is skipped, not refused: the query still sends the store's text and gives
    // SYS_OK.
    if (wantStatus && status != nullptr)
        status->ToXML(store, XML_QUERY_STATUS, recursive);
    if (wantSettings && settings != nullptr)
        settings->ToXML(store, XML_QUERY_SETTINGS, recursive);
    std::string text;
    store.GetXMLString(text, true, true);
    command->SendString(text);
    return SYS_OK;
}
