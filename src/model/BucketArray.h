#pragma once

// What the two bucket arrays (the colour buckets and the source buckets) share: a section of their own that holds a
// fixed number of numbered records of one family, every number outside the array addressing bucket 0, and one
// console command whose lines the family's handler answers, handing a bucket's line to that bucket. A family
// describes itself once (Desc below); its own classes keep only what carries the family's names.
//
// Desc declares:
//   using XMLIF, SetIF, GetIF, CmdIF, SetStatusIF, GetStatusIF;   // the array's interfaces
//   using SettingsRecord, StatusRecord;                            // the array's own records
//   using BucketSettings, BucketStatus, BucketHandler;             // the family of one bucket
//   static constexpr unsigned char kCount;                         // how many buckets
//   static constexpr eDataLabel kLabel, kBucketLabel;              // the array's section and each bucket's
//   static constexpr auto kXML, kSet, kGet, kCmd, kSetStatus, kGetStatus;  // the accessors that hand out a bucket's
//   static constexpr int kCommand;                                 // the array's console command
//
// The handler names its line handler as `static constexpr auto kHandleLine = &Handler::HandleXXX;`.

#include "foundation/Command.h"
#include "foundation/SysErrors.h"
#include "model/Entity.h"
#include "model/EntityConsole.h"

#include <type_traits>

template <class Derived, class Desc, RecordKind Kind>
class BucketArrayRecord
    : public EntityRecord<
          Derived, typename Desc::XMLIF,
          std::conditional_t<Kind == RecordKind::Settings, typename Desc::SetIF, typename Desc::SetStatusIF>,
          std::conditional_t<Kind == RecordKind::Settings, typename Desc::GetIF, typename Desc::GetStatusIF>, Kind> {
    using Base =
        EntityRecord<Derived, typename Desc::XMLIF,
                     std::conditional_t<Kind == RecordKind::Settings, typename Desc::SetIF, typename Desc::SetStatusIF>,
                     std::conditional_t<Kind == RecordKind::Settings, typename Desc::GetIF, typename Desc::GetStatusIF>,
                     Kind>;

public:
    using Bucket =
        std::conditional_t<Kind == RecordKind::Settings, typename Desc::BucketSettings, typename Desc::BucketStatus>;

    BucketArrayRecord() : Base(0, Desc::kLabel) {
        for (unsigned char i = 0; i < Desc::kCount; ++i)
            m_buckets[i].Init(i, Desc::kBucketLabel);
    }

    // The live buckets are built over these records.
    Bucket& GetBucket(unsigned char bucket) { return m_buckets[bucket < Desc::kCount ? bucket : 0]; }

    template <class V> static void ForEachChild(V&& v) {
        if constexpr (Kind == RecordKind::Settings)
            v(Children(&BucketArrayRecord::m_buckets, Desc::kSet, Desc::kGet, "COL"));
        else
            v(Children(&BucketArrayRecord::m_buckets, Desc::kSetStatus, Desc::kGetStatus, "COL"));
    }

private:
    Bucket m_buckets[Desc::kCount];
};

template <class Derived, class Desc>
class BucketArrayHandler
    : public EntityHandler<Derived, typename Desc::SettingsRecord, typename Desc::StatusRecord, typename Desc::XMLIF,
                           typename Desc::SetIF, typename Desc::SetStatusIF, typename Desc::CmdIF> {
    using Base =
        EntityHandler<Derived, typename Desc::SettingsRecord, typename Desc::StatusRecord, typename Desc::XMLIF,
                      typename Desc::SetIF, typename Desc::SetStatusIF, typename Desc::CmdIF>;
    using XMLIF = typename Desc::XMLIF;
    using SetIF = typename Desc::SetIF;
    using GetIF = typename Desc::GetIF;
    using CmdIF = typename Desc::CmdIF;
    using SetStatusIF = typename Desc::SetStatusIF;
    using GetStatusIF = typename Desc::GetStatusIF;

public:
    BucketArrayHandler() : Base(0, Desc::kLabel) {
        for (unsigned char i = 0; i < Desc::kCount; ++i)
            m_buckets[i] = typename Desc::BucketHandler(i, Desc::kBucketLabel);
    }

    template <class V> static void ForEachChildHandler(V&& v) {
        v(ChildHandlers(&BucketArrayHandler::m_buckets, Desc::kSet, Desc::kSetStatus, Desc::kXML, Desc::kCmd, "CBS:"));
    }

    // Only the array's own command is answered, by the family's line handler.
    int ProcessCmd(Command* command, CmdIF* cmd, SetIF* set, GetIF* get, XMLIF* settings, SetStatusIF* setStatus,
                   GetStatusIF* getStatus, XMLIF* status) {
        if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
            return SYS_NULL_ARGUMENT;
        if (command->GetCommand() != Desc::kCommand)
            return Reply(command, SYS_CMD_UNKNOWN);
        return (static_cast<Derived&>(*this).*Derived::kHandleLine)(command, cmd, set, get, settings, setStatus,
                                                                    getStatus, status);
    }

protected:
    // Hands a line to a bucket (a number within the array) with the bucket's interfaces; its handler answers it.
    int ToBucket(unsigned char b, Command* command, CmdIF* cmd, SetIF* set, GetIF* get, XMLIF* settings,
                 SetStatusIF* setStatus, GetStatusIF* getStatus, XMLIF* status) {
        return m_buckets[b].ProcessCmd(command, (cmd->*Desc::kCmd)(b), (set->*Desc::kSet)(b), (get->*Desc::kGet)(b),
                                       (settings->*Desc::kXML)(b), (setStatus->*Desc::kSetStatus)(b),
                                       (getStatus->*Desc::kGetStatus)(b), (status->*Desc::kXML)(b));
    }

private:
    typename Desc::BucketHandler m_buckets[Desc::kCount];
};
