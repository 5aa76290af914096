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

SrcBucketsSettings::SrcBucketsSettings() {
    for (const BankBucket& bank : kBankBuckets) {
        SrcSettings& src = GetBucket(bank.bucket);
        src.SetSrcType(SRC_TYPE_XPT);
        src.SetXPTInput(static_cast<XPTInput>(bank.cleanFeed));
        src.UnSetAll();
    }
}

int SrcBucketsHandler::HandleSRCBUCKETS(Command* command, SrcBucketsCmdIF* cmd, SrcBucketsSetIF* set,
                                        SrcBucketsGetIF* get, SrcBucketsXMLIF* settings,
                                        SrcBucketsSetStatusIF* setStatus, SrcBucketsGetStatusIF* getStatus,
                                        SrcBucketsXMLIF* status) {
    // A line naming a bucket belongs to that bucket's source handler, queries included; it answers itself.
    int bucket = 0;
    if (command->GetInt(std::string("bucket"), bucket, 0, kSrcBuckets - 1))
        return ToBucket(static_cast<unsigned char>(bucket), command, cmd, set, get, settings, setStatus, getStatus,
                        status);
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    return Reply(command, SYS_BAD_OPTION);
}
