#include "model/SrcBuckets.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

namespace {

// The bank buckets start on their bank's first clean feed and stay silent until something sets them.
struct BankBucket {
    unsigned char bucket;
    int cleanFeed;
};
constexpr BankBucket kBankBuckets[] = {{36, 17}, {37, 61}, {38, 41}};

constexpr unsigned char kLastAuxProgramBucket = 35;
constexpr unsigned char kFirstAuxPreviewBucket = 39;
} // namespace

bool IsAuxProgramBucket(unsigned char bucket) {
    return bucket <= kLastAuxProgramBucket;
}

bool IsAuxPreviewBucket(unsigned char bucket) {
    return bucket >= kFirstAuxPreviewBucket && bucket < kSrcBuckets;
}

SrcBucketsSettings::SrcBucketsSettings() : EntityRecord(0, DL_SrcBkt) {
    for (unsigned char i = 0; i < kSrcBuckets; ++i)
        m_buckets[i].Init(i, DL_Src);
    for (const BankBucket& bank : kBankBuckets) {
        SrcSettings& src = m_buckets[bank.bucket];
        src.SetSrcType(SRC_TYPE_XPT);
        src.SetXPTInput(static_cast<XPTInput>(bank.cleanFeed));
        src.UnSetAll();
    }
}

SrcBucketsStatus::SrcBucketsStatus() : EntityRecord(0, DL_SrcBkt) {
    for (unsigned char i = 0; i < kSrcBuckets; ++i)
        m_buckets[i].Init(i, DL_Src);
}

SrcBucketsHandler::SrcBucketsHandler() : EntityHandler(0, DL_SrcBkt) {
    for (unsigned char i = 0; i < kSrcBuckets; ++i)
        m_buckets[i] = SrcHandler(i, DL_Src);
}

int SrcBucketsHandler::ProcessCmd(Command* command, SrcBucketsCmdIF* cmd, SrcBucketsSetIF* set, SrcBucketsGetIF* get,
                                  SrcBucketsXMLIF* settings, SrcBucketsSetStatusIF* setStatus,
                                  SrcBucketsGetStatusIF* getStatus, SrcBucketsXMLIF* status) {
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    if (command->GetCommand() != kCmdSRCBUCKETS)
        return Reply(command, SYS_CMD_UNKNOWN);
    return HandleSRCBUCKETS(command, cmd, set, get, settings, setStatus, getStatus, status);
}

int SrcBucketsHandler::HandleSRCBUCKETS(Command* command, SrcBucketsCmdIF* cmd, SrcBucketsSetIF* set,
                                        SrcBucketsGetIF* get, SrcBucketsXMLIF* settings,
                                        SrcBucketsSetStatusIF* setStatus, SrcBucketsGetStatusIF* getStatus,
                                        SrcBucketsXMLIF* status) {
    // A line naming a bucket belongs to that bucket's source handler, queries included; it answers itself.
    int bucket = 0;
    if (command->GetInt(std::string("bucket"), bucket, 0, kSrcBuckets - 1)) {
        const auto b = static_cast<unsigned char>(bucket);
        return m_buckets[b].ProcessCmd(command, cmd->GetSrcCmdIF(b), set->GetSrcSetIF(b), get->GetSrcGetIF(b),
                                       settings->GetSrcXMLIF(b), setStatus->GetSrcSetStatusIF(b),
                                       getStatus->GetSrcGetStatusIF(b), status->GetSrcXMLIF(b));
    }
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    return Reply(command, SYS_BAD_OPTION);
}
