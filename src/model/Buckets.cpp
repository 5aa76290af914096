/*
 * Routes a console line for the bucket section to the colour or the source array by its command
 * number, passing the chosen array's handler its own interfaces, fetched from the section's.
 */
#include "model/Buckets.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

int BucketsHandler::ProcessCmd(Command* command, BucketsCmdIF* cmd, BucketsSetIF* set, BucketsGetIF* get,
                               BucketsXMLIF* settings, BucketsSetStatusIF* setStatus, BucketsGetStatusIF* getStatus,
                               BucketsXMLIF* status) {
    // Either branch fetches from all seven interfaces, so they must all be there; without a
    // command there is nothing to reply to.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    switch (command->GetCommand()) {
    case kCmdCBUCKETS:
        return m_color.ProcessCmd(command, cmd->GetColorBucketsCmdIF(), set->GetColorBucketsSetIF(),
                                  get->GetColorBucketsGetIF(), settings->GetColorBucketsXMLIF(),
                                  setStatus->GetColorBucketsSetStatusIF(), getStatus->GetColorBucketsGetStatusIF(),
                                  status->GetColorBucketsXMLIF());
    case kCmdSRCBUCKETS:
        return m_src.ProcessCmd(command, cmd->GetSrcBucketsCmdIF(), set->GetSrcBucketsSetIF(),
                                get->GetSrcBucketsGetIF(), settings->GetSrcBucketsXMLIF(),
                                setStatus->GetSrcBucketsSetStatusIF(), getStatus->GetSrcBucketsGetStatusIF(),
                                status->GetSrcBucketsXMLIF());
    // Only here does this level reply itself; the branches above return the array handler's result
    // unchanged.
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}
