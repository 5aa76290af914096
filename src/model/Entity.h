#pragma once

// The shape shared by every entity family of the frame model. A family declares its fields and children once, as
// tables of descriptors (see the family guide in docs/entity-families.md); flag bookkeeping, copying between
// interfaces, writing XML and applying, commanding and querying sections are written here once for all of them.

#include "foundation/Debug.h"
#include "foundation/FrameDataStorage.h"
#include "foundation/SysErrors.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

// Base of every XXMLIF: a record writes its section into a store.
class XMLIF {
public:
    virtual ~XMLIF() = default;
    virtual int ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) = 0;
};

// A record field: its value and whether it holds something to write or apply.
template <class T>
struct Flagged {
    T value{};
    bool set = false;
};

// How an element is read from a message: with clamp, a value outside min..max becomes def (with the store's report).
struct ReadSpec {
    bool clamp = false;
    double min = 0;
    double max = 0;
    double def = 0;
};

// Codecs: how one field type is written to and read from a store.
namespace codec {

template <class Native, class T>
constexpr Native ToNative(const T& v) {
    return static_cast<Native>(v);
}

#define ZRV_INTEGER_CODEC(Name, Native, AddOp, GetOp)                                                                 \
    struct Name {                                                                                                     \
        template <class T>                                                                                            \
        int Add(FrameDataStorage& s, eDataLabel l, const T& v) const {                                                \
            return s.AddOp(l, ToNative<Native>(v), true);                                                             \
        }                                                                                                             \
        template <class T>                                                                                            \
        int Get(const FrameDataStorage& s, eDataLabel l, T& out, const ReadSpec& r) const {                           \
            Native v{};                                                                                               \
            const int rc = s.GetOp(l, &v, r.clamp, static_cast<Native>(r.min), static_cast<Native>(r.max),           \
                                   static_cast<Native>(r.def));                                                       \
            if (rc == SYS_OK)                                                                                         \
                out = static_cast<T>(v);                                                                              \
            return rc;                                                                                                \
        }                                                                                                             \
    }

ZRV_INTEGER_CODEC(UINT8, unsigned char, AddUINT8, GetUINT8);
ZRV_INTEGER_CODEC(INT8, signed char, AddINT8, GetINT8);
ZRV_INTEGER_CODEC(UINT16, unsigned short, AddUINT16, GetUINT16);
ZRV_INTEGER_CODEC(INT16, short, AddINT16, GetINT16);
ZRV_INTEGER_CODEC(UINT32, unsigned int, AddUINT32, GetUINT32);
ZRV_INTEGER_CODEC(UINT32HEX, unsigned int, AddUINT32, GetUINT32HEX);
// Enumerations travel as signed 32-bit numbers, exactly as the store's typed enumeration accessors write them.
ZRV_INTEGER_CODEC(INT32, int, AddINT32, GetINT32);
#undef ZRV_INTEGER_CODEC

struct Float {
    unsigned char width = 0;
    unsigned char precision = 0;
    int Add(FrameDataStorage& s, eDataLabel l, float v) const { return s.AddFloat(l, v, width, precision, true); }
    int Get(const FrameDataStorage& s, eDataLabel l, float& out, const ReadSpec& r) const {
        float v = 0;
        const int rc = s.GetFloat(l, &v, r.clamp, static_cast<float>(r.min), static_cast<float>(r.max),
                                  static_cast<float>(r.def));
        if (rc == SYS_OK)
            out = v;
        return rc;
    }
};

// Text through the store's text accessors: by default those that trim it; a family whose texts keep their spaces
// names the accessors that do.
template <auto AddOp = &FrameDataStorage::AddString, auto GetOp = &FrameDataStorage::GetString>
struct Text {
    int Add(FrameDataStorage& s, eDataLabel l, const std::string& v) const { return (s.*AddOp)(l, v.c_str(), true); }
    int Get(const FrameDataStorage& s, eDataLabel l, std::string& out, const ReadSpec&) const {
        tag_eSysErrors rc = SYS_OK;
        const char* text = (s.*GetOp)(l, &rc);
        if (rc == SYS_OK && text != nullptr)
            out = text;
        return rc;
    }
};
using String = Text<>;

// A field written by one codec and read by another: an enumeration kept in a narrower number on the wire is still
// read through the store's enumeration reader, whose range report names the element.
template <class Write, class Read>
struct WriteAndRead {
    template <class T>
    int Add(FrameDataStorage& s, eDataLabel l, const T& v) const {
        return Write{}.Add(s, l, v);
    }
    template <class T>
    int Get(const FrameDataStorage& s, eDataLabel l, T& out, const ReadSpec& r) const {
        return Read{}.Get(s, l, out, r);
    }
};

} // namespace codec

namespace entity_detail {
// What a setter receives for a stored value.
template <class T>
const T& Arg(const T& v) {
    return v;
}
inline const char* Arg(const std::string& v) { return v.c_str(); }

template <class T, class U>
bool Same(const T& a, const U& b) {
    return a == b;
}
inline bool Same(const std::string& a, const char* b) { return b != nullptr && a == b; }

// The debug tag of child i: the parent's tag extended by the child's declared suffix, where "%d" in the suffix of
// a numbered child stands for its index.
inline std::string ChildTag(const std::string& tag, const char* suffix, std::size_t index, bool numbered) {
    std::string child = tag + suffix;
    if (!numbered)
        return child;
    const std::size_t at = child.find("%d", tag.size());
    if (at != std::string::npos)
        child.replace(at, 2, std::to_string(index));
    return child;
}

// Keeps the negative result of the last call that failed.
inline void Keep(int& result, int rc) {
    if (rc < 0)
        result = rc;
}

// The value type of a record field, from the pointer to its member.
template <class M>
struct FieldValue;
template <class Rec, class T>
struct FieldValue<Flagged<T> Rec::*> {
    using type = T;
};
} // namespace entity_detail

// Whether a field's setter answer counts toward what a handler's ProcessXMLSettings answers: as the handler's
// SettingsResult says for its fields, or as the field's entry marks it.
enum class Counting : unsigned char { ByPolicy, Counted, Uncounted };

// One field of a record: its element, its storage, the interface setter and getter that reach it, its codec, how
// it is read, the name its stores are traced under (none: not traced) and whether its setter's answer counts.
template <class Rec, class T, class Setter, class Getter, class Codec>
struct FieldSpec {
    eDataLabel label;
    Flagged<T> Rec::*member;
    Setter setter;
    Getter getter;
    Codec codec;
    ReadSpec read;
    const char* trace = nullptr;
    Counting counting = Counting::ByPolicy;

    constexpr FieldSpec Clamp(double min, double max, double def) const {
        FieldSpec copy = *this;
        copy.read = ReadSpec{true, min, max, def};
        return copy;
    }
    constexpr FieldSpec Traced(const char* name) const {
        FieldSpec copy = *this;
        copy.trace = name;
        return copy;
    }
    constexpr FieldSpec Counted() const { return WithCounting(Counting::Counted); }
    constexpr FieldSpec Uncounted() const { return WithCounting(Counting::Uncounted); }

private:
    constexpr FieldSpec WithCounting(Counting c) const {
        FieldSpec copy = *this;
        copy.counting = c;
        return copy;
    }
};

template <class Codec, class Rec, class T, class Setter, class Getter>
constexpr auto Field(eDataLabel label, Flagged<T> Rec::*member, Setter setter, Getter getter, Codec codec = {}) {
    return FieldSpec<Rec, T, Setter, Getter, Codec>{label, member, setter, getter, codec, {}, nullptr,
                                                    Counting::ByPolicy};
}

// How a record traces a store of a traced field: "Record::Name(value)", or "Record::Name" without the value.
enum class TraceForm { Call, NameOnly };

// Calls an interface's child accessor, with the index for numbered children; null stays null.
template <class IF, class Acc>
auto ChildVia(IF* iface, Acc accessor, std::size_t index) {
    using Result = decltype((std::declval<IF*>()->*accessor)(0));
    return iface == nullptr ? static_cast<Result>(nullptr) : (iface->*accessor)(static_cast<int>(index));
}

template <class IF, class Acc>
auto ChildVia(IF* iface, Acc accessor) {
    using Result = decltype((std::declval<IF*>()->*accessor)());
    return iface == nullptr ? static_cast<Result>(nullptr) : (iface->*accessor)();
}

// Reads a field's element from the selected section and hands it to the field's setter: the setter's answer, or
// none when the element is absent. `read`, if given, receives the read's own result. An element the section's
// label filter rules out is absent without a read (every codec answers a missing element with SYS_NOT_FOUND).
template <class IF, class F>
std::optional<int> ApplyField(const FrameDataStorage& store, IF* target, const F& f, int* read = nullptr,
                              LabelFilter labels = LabelFilter::Any()) {
    if (!labels.MayHave(f.label)) {
        if (read != nullptr)
            *read = SYS_NOT_FOUND;
        return std::nullopt;
    }
    typename entity_detail::FieldValue<std::remove_cvref_t<decltype(f.member)>>::type value{};
    const int rc = f.codec.Get(store, f.label, value, f.read);
    if (read != nullptr)
        *read = rc;
    if (rc != SYS_OK)
        return std::nullopt;
    return (target->*(f.setter))(entity_detail::Arg(value));
}

// Where a child lives in its owner (single, or an array of N numbered children) and how the owner's interfaces
// hand out the child's.
template <class Owner, class Member, std::size_t N>
struct ChildSlot {
    Member Owner::*member;

    static constexpr std::size_t count = N == 0 ? 1 : N;
    static constexpr bool numbered = N != 0;

    auto& At(Owner& o, std::size_t i) const {
        if constexpr (N == 0)
            return o.*member;
        else
            return (o.*member)[i];
    }
    const auto& At(const Owner& o, std::size_t i) const {
        if constexpr (N == 0)
            return o.*member;
        else
            return (o.*member)[i];
    }
    template <class IF, class Acc>
    static auto Via(IF* iface, Acc accessor, std::size_t i) {
        if constexpr (N == 0)
            return ChildVia(iface, accessor);
        else
            return ChildVia(iface, accessor, i);
    }
};

// Passes a parent's debug settings to a declared child (every one of a numbered child), under the child's tag.
template <class Owner, class Spec>
void FollowDebugMode(Owner& owner, const Spec& c, unsigned short level, const std::string& tag, bool flag) {
    if (c.tagSuffix == nullptr)
        return;
    for (std::size_t i = 0; i < c.count; ++i)
        c.At(owner, i).DebugMode(level, entity_detail::ChildTag(tag, c.tagSuffix, i, Spec::numbered), flag);
}

// A child record with the accessors of the parent's set and get interfaces that hand out the child's.
template <class Rec, class Member, class SetAcc, class GetAcc, std::size_t N>
struct RecordChildSpec : ChildSlot<Rec, Member, N> {
    SetAcc set;
    GetAcc get;
    const char* tagSuffix;
};

template <class Rec, class C, class SetAcc, class GetAcc>
constexpr auto Child(C Rec::*member, SetAcc set, GetAcc get, const char* tagSuffix) {
    return RecordChildSpec<Rec, C, SetAcc, GetAcc, 0>{{member}, set, get, tagSuffix};
}

template <class Rec, class C, std::size_t N, class SetAcc, class GetAcc>
constexpr auto Children(C (Rec::*member)[N], SetAcc set, GetAcc get, const char* tagSuffix) {
    return RecordChildSpec<Rec, C[N], SetAcc, GetAcc, N>{{member}, set, get, tagSuffix};
}

enum class RecordKind { Settings, Status };

// What a record's CallIF or DiffAndCallIF answers: the last failing call's result (the batch's own calls included),
// the fields' and children's alone, or 0 whatever was refused (SYS_NULL_ARGUMENT still without the interfaces).
enum class CallAnswer : unsigned char { LastFailure, BodyOnly, Zero };

// How a record's copies treat their target beyond the calls themselves. CallIF may ask the target first (a target
// whose NeedToSetIF says no gets nothing, and 0) and may open a batch around its calls (StartChunk, EndChunk);
// DiffAndCallIF does neither.
struct CallPolicy {
    bool askFirst = false;
    bool batch = false;
    CallAnswer answer = CallAnswer::LastFailure;
    CallAnswer diffAnswer = CallAnswer::LastFailure;
};

// Base of XSettings (with XXMLIF, XSetIF, XGetIF) and XStatus (with XXMLIF, XSetStatusIF, XGetStatusIF).
//
// Derived may declare:
//   template <class V> static void ForEachField(V&& v);   // v(Field<codec>(...)) per field, in field order
//   template <class V> static void ForEachChild(V&& v);   // v(Child(...)) per child record, in child order
//   static constexpr bool kBrackets;                       // CallIF and DiffAndCallIF bracket the target with
//                                                          // StartChunk/EndChunk, counting their answers
//   static constexpr CallPolicy kCallPolicy;               // or: what CallIF asks and opens, and what both answer
//   void TraceToXML();                                     // the family's trace at the start of ToXML
//   void TraceCallIF() const;                              // the family's trace once CallIF has a target
//   void TraceOperation(const char* name) const;           // the family's trace of SetAll, UnSetAll, AnythingSet
//                                                          // and (once it has its interfaces) DiffAndCallIF
//   static constexpr const char* kTraceName;               // the record's name in the traces of its stores
//   static constexpr TraceForm kTraceForm;
template <class Derived, class XMLIFT, class SetIFT, class GetIFT, RecordKind Kind>
class EntityRecord : public XMLIFT, public SetIFT, public GetIFT, public Debug {
public:
    using SetIF = SetIFT;
    using GetIF = GetIFT;

    static constexpr bool kBrackets = false;
    static constexpr CallPolicy kCallPolicy{};
    static constexpr const char* kTraceName = nullptr;
    static constexpr TraceForm kTraceForm = TraceForm::Call;
    template <class V>
    static void ForEachField(V&&) {}
    template <class V>
    static void ForEachChild(V&&) {}
    void TraceToXML() {}
    void TraceCallIF() const {}
    void TraceOperation(const char*) const {}

    EntityRecord(unsigned char instance, eDataLabel label) : m_ucInstance(instance), m_eLabel(label) {}

    unsigned char GetInstance() const { return m_ucInstance; }
    eDataLabel GetDataLabel() const { return m_eLabel; }
    // Numbers the record again under a section; a family whose Init does more declares its own.
    void Init(unsigned char instance, eDataLabel label) { Renumber(instance, label); }
    int SetDataLabel(eDataLabel label) {
        m_eLabel = label;
        return SYS_OK;
    }

    void SetAll() {
        self().TraceOperation("SetAll");
        SetFlags(true);
    }
    void UnSetAll() {
        self().TraceOperation("UnSetAll");
        SetFlags(false);
    }

    bool AnythingSet() const {
        self().TraceOperation("AnythingSet");
        bool any = false;
        Derived::ForEachField([&](const auto& f) { any = any || (self().*(f.member)).set; });
        Derived::ForEachChild([&](const auto& c) {
            for (std::size_t i = 0; i < c.count; ++i)
                any = any || c.At(self(), i).AnythingSet();
        });
        return any;
    }

    int CallIF(SetIFT* target) const {
        constexpr CallPolicy policy = Derived::kCallPolicy;
        if (target == nullptr)
            return SYS_NULL_ARGUMENT;
        self().TraceCallIF();
        if constexpr (!policy.askFirst && !policy.batch && policy.answer == CallAnswer::LastFailure) {
            return Apply(target, nullptr);
        } else {
            if constexpr (policy.askFirst) {
                if (!target->NeedToSetIF())
                    return SYS_OK;
            }
            int opened = SYS_OK;
            if constexpr (policy.batch)
                opened = target->StartChunk();
            const int body = Apply(target, nullptr);
            int closed = SYS_OK;
            if constexpr (policy.batch)
                closed = target->EndChunk();
            return CopyAnswer(policy.answer, {opened, body, closed});
        }
    }

    int DiffAndCallIF(SetIFT* target, GetIFT* current) const {
        if (current == nullptr || target == nullptr)
            return SYS_NULL_ARGUMENT;
        self().TraceOperation("DiffAndCallIF");
        return CopyAnswer(Derived::kCallPolicy.diffAnswer, {SYS_OK, Apply(target, current), SYS_OK});
    }

    int ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) override {
        self().TraceToXML();
        int result = store.CreateAndSelectSection(m_eLabel, m_ucInstance, true);
        if (result != SYS_OK)
            return result;
        if (Writes(query)) {
            Derived::ForEachField([&](const auto& f) {
                const auto& field = self().*(f.member);
                if (field.set)
                    entity_detail::Keep(result, f.codec.Add(store, f.label, field.value));
            });
        }
        if (recursive && (Writes(query) || ChildrenWriteForEveryType())) {
            Derived::ForEachChild([&](const auto& c) {
                for (std::size_t i = 0; i < c.count; ++i)
                    entity_detail::Keep(result, c.At(self(), i).ToXML(store, query, true));
            });
        }
        if (store.IsCurrentSectionEmpty())
            store.DeleteCurrentSection();
        else
            store.UnSelectSection(m_eLabel, m_ucInstance);
        return result;
    }

    // Children follow with the tag extended by their suffix; a child declared without one does not follow.
    void DebugMode(unsigned short level, std::string tag, bool flag) {
        Debug::DebugMode(level, tag, flag);
        Derived::ForEachChild([&](const auto& c) { FollowDebugMode(self(), c, level, tag, flag); });
    }

protected:
    // Stores a value and flags it; every setter of a record ends here. A field the table names is traced.
    template <class T, class A>
    int Store(Flagged<T>& field, A&& value) {
        field.value = std::forward<A>(value);
        field.set = true;
        TraceStore(field);
        return SYS_OK;
    }

    // The same for a float that takes any number as it comes: a report's "nan" or "inf" is no value, so it is
    // refused and the field keeps its value and flag.
    int StoreFinite(Flagged<float>& field, float value) {
        if (!std::isfinite(value))
            return SYS_RANGE;
        return Store(field, value);
    }

    void Renumber(unsigned char instance, eDataLabel label) {
        m_ucInstance = instance;
        m_eLabel = label;
    }

private:
    // The answer of a copy from the results of opening the batch, of the calls and of closing it.
    static int CopyAnswer(CallAnswer answer, const int (&results)[3]) {
        switch (answer) {
        case CallAnswer::BodyOnly:
            return results[1];
        case CallAnswer::Zero:
            return SYS_OK;
        case CallAnswer::LastFailure:
            break;
        }
        int result = SYS_OK;
        for (const int rc : results)
            entity_detail::Keep(result, rc);
        return result;
    }

    // Most records hand a query to their children only for their own query types; a record that declares
    // kChildrenWriteForEveryType lets the children decide for every type (a colour writes for any type).
    static constexpr bool ChildrenWriteForEveryType() {
        if constexpr (requires { Derived::kChildrenWriteForEveryType; })
            return Derived::kChildrenWriteForEveryType;
        else
            return false;
    }

    static constexpr bool Writes(eXMLQueryType query) {
        if constexpr (Kind == RecordKind::Settings)
            return query == XML_QUERY_SETTINGS || query == XML_QUERY_ALL;
        else
            return query == XML_QUERY_STATUS || query == XML_QUERY_ALL;
    }

    template <class T>
    void TraceStore(const Flagged<T>& field) {
        if constexpr (Derived::kTraceName != nullptr) {
            if (GetDebugLevel() != 0)
                Derived::ForEachField([&](const auto& f) { TraceField(f, field); });
        }
    }

    template <class F, class T>
    void TraceField(const F& f, const Flagged<T>& field) {
        if (f.trace == nullptr || static_cast<const void*>(&(self().*(f.member))) != &field)
            return;
        const char* name = Derived::kTraceName;
        if constexpr (Derived::kTraceForm == TraceForm::NameOnly)
            DebugPrint("%s::%s\n", name, f.trace);
        else if constexpr (std::is_same_v<T, std::string>)
            DebugPrint("%s::%s(%s)\n", name, f.trace, field.value.c_str());
        else if constexpr (std::is_floating_point_v<T>)
            DebugPrint("%s::%s(%f)\n", name, f.trace, static_cast<double>(field.value));
        else
            DebugPrint("%s::%s(%d)\n", name, f.trace, static_cast<int>(field.value));
    }

    void SetFlags(bool on) {
        Derived::ForEachField([&](const auto& f) { (self().*(f.member)).set = on; });
        Derived::ForEachChild([&](const auto& c) {
            for (std::size_t i = 0; i < c.count; ++i) {
                if (on)
                    c.At(self(), i).SetAll();
                else
                    c.At(self(), i).UnSetAll();
            }
        });
    }

    int Apply(SetIFT* target, GetIFT* current) const {
        if (target == nullptr)
            return SYS_NULL_ARGUMENT;
        int result = SYS_OK;
        if constexpr (Derived::kBrackets)
            entity_detail::Keep(result, target->StartChunk());
        Derived::ForEachField([&](const auto& f) {
            const auto& field = self().*(f.member);
            if (!field.set)
                return;
            if (current != nullptr && entity_detail::Same(field.value, (current->*(f.getter))()))
                return;
            entity_detail::Keep(result, (target->*(f.setter))(entity_detail::Arg(field.value)));
        });
        Derived::ForEachChild([&](const auto& c) {
            for (std::size_t i = 0; i < c.count; ++i) {
                auto* childTarget = c.Via(target, c.set, i);
                if (current == nullptr)
                    entity_detail::Keep(result, c.At(self(), i).CallIF(childTarget));
                else
                    entity_detail::Keep(result, c.At(self(), i).DiffAndCallIF(childTarget, c.Via(current, c.get, i)));
            }
        });
        if constexpr (Derived::kBrackets)
            entity_detail::Keep(result, target->EndChunk());
        return result;
    }

    const Derived& self() const { return static_cast<const Derived&>(*this); }
    Derived& self() { return static_cast<Derived&>(*this); }

    unsigned char m_ucInstance;
    eDataLabel m_eLabel;
};

// A child handler (single, or an array of N numbered children) with the parent interfaces' accessors that hand out
// the child's set, set-status, XML and command interfaces (null where the parent has no such accessor).
template <class H, class Member, class SetAcc, class SetStatusAcc, class XMLAcc, class CmdAcc, std::size_t N>
struct HandlerChildSpec : ChildSlot<H, Member, N> {
    SetAcc set;
    SetStatusAcc setStatus;
    XMLAcc xml;
    CmdAcc cmd;
    const char* tagSuffix;
};

template <class H, class C, class SetAcc, class SetStatusAcc, class XMLAcc, class CmdAcc>
constexpr auto ChildHandler(C H::*member, SetAcc set, SetStatusAcc setStatus, XMLAcc xml, CmdAcc cmd,
                            const char* tagSuffix = "") {
    return HandlerChildSpec<H, C, SetAcc, SetStatusAcc, XMLAcc, CmdAcc, 0>{{member}, set, setStatus, xml, cmd,
                                                                           tagSuffix};
}

template <class H, class C, std::size_t N, class SetAcc, class SetStatusAcc, class XMLAcc, class CmdAcc>
constexpr auto ChildHandlers(C (H::*member)[N], SetAcc set, SetStatusAcc setStatus, XMLAcc xml, CmdAcc cmd,
                             const char* tagSuffix = "") {
    return HandlerChildSpec<H, C[N], SetAcc, SetStatusAcc, XMLAcc, CmdAcc, N>{{member}, set, setStatus, xml, cmd,
                                                                              tagSuffix};
}

// How ProcessXMLSettings forms its result. A field marked `.Uncounted()` never counts; one marked `.Counted()`
// counts under LastFailure, ChildrenOnly and CountedFieldsOnly. The children come after the fields, so where both
// count a failing child outranks a failing field.
enum class SettingsResult {
    LastFailure,       // the last failing setter or child
    LastMissingRead,   // the read result of the last element that was absent; the setters do not count
    ChildrenOnly,      // the last failing child; the family's own setters do not count
    CountedFieldsOnly, // the last failing setter marked `.Counted()`; the other setters and the children do not count
    None,              // 0 once the interfaces are given, whatever the setters and children answer
    Always,            // 0 whatever: no interface is required (without any the section is only entered and left),
                       // and the setters and children do not count
};

// Base of XHandler: applies, commands and answers queries on the family's section.
//
// Derived may declare:
//   template <class V> static void ForEachSettingsElement(V&& v);  // application order, if not the field order
//   template <class V> static void ForEachStatusElement(V&& v);
//   template <class V> static void ForEachChildHandler(V&& v);     // v(ChildHandler(...)) in child order
//   int ApplyCommands(FrameDataStorage&, CmdIF*);                  // the family's own commands
//   static constexpr bool kBrackets;                               // StartChunk/EndChunk around a message
//   static constexpr SettingsResult kSettingsResult;
//   static constexpr int kNoCommandIF;                             // the answer without a command interface
//   void TraceSettings(), TraceCommand(), TraceQuery();            // the family's traces
template <class Derived, class Settings, class Status, class XMLIFT, class SetIFT, class SetStatusIFT, class CmdIFT>
class EntityHandler : public Debug {
public:
    static constexpr bool kBrackets = false;
    static constexpr SettingsResult kSettingsResult = SettingsResult::LastFailure;
    // What ProcessXMLCommand answers without a command interface.
    static constexpr int kNoCommandIF = SYS_NULL_ARGUMENT;

    template <class V>
    static void ForEachSettingsElement(V&& v) {
        Settings::ForEachField(v);
    }
    template <class V>
    static void ForEachStatusElement(V&& v) {
        Status::ForEachField(v);
    }
    template <class V>
    static void ForEachChildHandler(V&&) {}
    int ApplyCommands(FrameDataStorage&, CmdIFT*) { return SYS_OK; }
    void TraceSettings() {}
    void TraceCommand() {}
    void TraceQuery() {}

    EntityHandler(unsigned char instance, eDataLabel label) : m_ucInstance(instance), m_eLabel(label) {}

    unsigned char GetInstance() const { return m_ucInstance; }
    eDataLabel GetDataLabel() const { return m_eLabel; }
    // Numbers the handler again under a section; its debug settings stay.
    void Init(unsigned char instance, eDataLabel label) { Renumber(instance, label); }

    int ProcessXMLSettings(FrameDataStorage& store, SetIFT* set, SetStatusIFT* setStatus) {
        if constexpr (Derived::kSettingsResult != SettingsResult::Always)
            if (set == nullptr && setStatus == nullptr)
                return SYS_NULL_ARGUMENT;
        if (store.SelectSection(m_eLabel, m_ucInstance) != SYS_OK)
            return SYS_OK;
        self().TraceSettings();
        int result = SYS_OK;
        if constexpr (Derived::kBrackets)
            if (set != nullptr)
                KeepIfOthersCount(result, set->StartChunk());
        const LabelFilter labels = store.ChildLabels();
        if (set != nullptr)
            Derived::ForEachSettingsElement([&](const auto& f) { ApplyElement(store, labels, set, f, result); });
        if (setStatus != nullptr)
            Derived::ForEachStatusElement([&](const auto& f) { ApplyElement(store, labels, setStatus, f, result); });
        Derived::ForEachChildHandler([&](const auto& c) {
            for (std::size_t i = 0; i < c.count; ++i)
                KeepIfOthersCount(result, c.At(self(), i).ProcessXMLSettings(store, c.Via(set, c.set, i),
                                                                             c.Via(setStatus, c.setStatus, i)));
        });
        if constexpr (Derived::kBrackets)
            if (set != nullptr)
                KeepIfOthersCount(result, set->EndChunk());
        store.UnSelectSection(m_eLabel, m_ucInstance);
        if constexpr (Derived::kSettingsResult == SettingsResult::None ||
                      Derived::kSettingsResult == SettingsResult::Always)
            return SYS_OK;
        return result;
    }

    int ProcessXMLCommand(FrameDataStorage& store, CmdIFT* cmd) {
        self().TraceCommand();
        if (cmd == nullptr)
            return Derived::kNoCommandIF;
        if (store.SelectSection(m_eLabel, m_ucInstance) != SYS_OK)
            return SYS_OK;
        int result = SYS_OK;
        entity_detail::Keep(result, self().ApplyCommands(store, cmd));
        Derived::ForEachChildHandler([&](const auto& c) {
            for (std::size_t i = 0; i < c.count; ++i)
                entity_detail::Keep(result, c.At(self(), i).ProcessXMLCommand(store, c.Via(cmd, c.cmd, i)));
        });
        store.UnSelectSection(m_eLabel, m_ucInstance);
        return result;
    }

    int ProcessXMLQuery(FrameDataStorage& in, FrameDataStorage& out, XMLIFT* settings, XMLIFT* status,
                        eXMLQueryType query) {
        if (settings == nullptr && status == nullptr)
            return SYS_NULL_ARGUMENT;
        eXMLQueryType type = query;
        eXMLQueryType childType = query;
        if (query == XML_QUERY_AS_ASKED) {
            if (in.SelectSection(m_eLabel, m_ucInstance) != SYS_OK)
                return SYS_OK;
            ReadQueryType(in, XML_QUERY_AS_ASKED, &type, &childType);
        }
        // Traced only once there is a query to answer.
        self().TraceQuery();
        // Own records answer without recursion; children answer through their own handlers.
        if ((type == XML_QUERY_STATUS || type == XML_QUERY_ALL) && status != nullptr)
            status->ToXML(out, type, false);
        if ((type == XML_QUERY_SETTINGS || type == XML_QUERY_ALL) && settings != nullptr)
            settings->ToXML(out, type, false);

        int result = SYS_OK;
        out.CreateAndSelectSection(m_eLabel, m_ucInstance, true);
        Derived::ForEachChildHandler([&](const auto& c) {
            for (std::size_t i = 0; i < c.count; ++i)
                entity_detail::Keep(result, c.At(self(), i).ProcessXMLQuery(in, out, c.Via(settings, c.xml, i),
                                                                             c.Via(status, c.xml, i), childType));
        });
        if (out.IsCurrentSectionEmpty())
            out.DeleteCurrentSection();
        else
            out.UnSelectSection(m_eLabel, m_ucInstance);
        if (query == XML_QUERY_AS_ASKED)
            in.UnSelectSection(m_eLabel, m_ucInstance);
        return result;
    }

    // Children follow with the tag extended by their suffix; a child declared without one does not follow.
    void DebugMode(unsigned short level, std::string tag, bool flag) {
        Debug::DebugMode(level, tag, flag);
        Derived::ForEachChildHandler([&](const auto& c) { FollowDebugMode(self(), c, level, tag, flag); });
    }

protected:
    void Renumber(unsigned char instance, eDataLabel label) {
        m_ucInstance = instance;
        m_eLabel = label;
    }

private:
    // Keeps a child's answer, or StartChunk's or EndChunk's where the family brackets, where the policy counts them.
    static void KeepIfOthersCount([[maybe_unused]] int& result, [[maybe_unused]] int rc) {
        constexpr SettingsResult policy = Derived::kSettingsResult;
        if constexpr (policy == SettingsResult::LastFailure || policy == SettingsResult::LastMissingRead ||
                      policy == SettingsResult::ChildrenOnly)
            entity_detail::Keep(result, rc);
    }

    template <class F>
    static constexpr bool SetterCounts(const F& f) {
        constexpr SettingsResult policy = Derived::kSettingsResult;
        switch (f.counting) {
        case Counting::Uncounted:
            return false;
        case Counting::Counted:
            return policy == SettingsResult::LastFailure || policy == SettingsResult::ChildrenOnly ||
                   policy == SettingsResult::CountedFieldsOnly;
        case Counting::ByPolicy:
            break;
        }
        return policy == SettingsResult::LastFailure;
    }

    template <class IF, class F>
    void ApplyElement(FrameDataStorage& store, LabelFilter labels, IF* target, const F& f, int& result) {
        int read = SYS_OK;
        const std::optional<int> applied = ApplyField(store, target, f, &read, labels);
        if (!applied) {
            if constexpr (Derived::kSettingsResult == SettingsResult::LastMissingRead)
                result = read;
            return;
        }
        if (SetterCounts(f))
            entity_detail::Keep(result, *applied);
    }

    Derived& self() { return static_cast<Derived&>(*this); }

    unsigned char m_ucInstance;
    eDataLabel m_eLabel;
};
