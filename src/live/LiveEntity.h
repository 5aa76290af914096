#pragma once

// The shape shared by every live object of the frame model (the family guide, docs/entity-families.md, section 4):
// the numbers its events start with, stored once, and the two ways a setter passes a value on to the records it
// drives: store and notify now, or store and mark, to notify when the batch closes.

#include "foundation/FrameSubject.h"
#include "foundation/SysErrors.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

// A fractional value written with its own printf format instead of its address's.
struct Fraction {
    double value;
    const char* format;
};

// What every event text of a live object starts with: its identification numbers ("%d" each), the separator
// between the fields of a text, and the printf format of fractional values. A text that carries a name separates
// all its fields with '|' instead, since a name may hold blanks.
class EventAddress {
public:
    static constexpr std::size_t kMaxNumbers = 6;

    EventAddress() = default;
    constexpr EventAddress(std::initializer_list<int> numbers)
        : m_count(numbers.size() < kMaxNumbers ? numbers.size() : kMaxNumbers) {
        for (std::size_t i = 0; i < m_count; ++i)
            m_numbers[i] = numbers.begin()[i];
    }

    // EventAddress{card, channel}.Separated('|'), EventAddress{panel, bank}.Fractions("%5.2f").
    constexpr EventAddress Separated(char separator) const {
        EventAddress copy = *this;
        copy.m_separator = separator;
        return copy;
    }
    constexpr EventAddress Fractions(const char* format) const {
        EventAddress copy = *this;
        copy.m_fraction = format;
        return copy;
    }

    char Separator() const { return m_separator; }
    const char* FractionFormat() const { return m_fraction; }
    std::size_t Count() const { return m_count; }
    int operator[](std::size_t i) const { return m_numbers[i]; }

private:
    std::array<int, kMaxNumbers> m_numbers{};
    std::size_t m_count = 0;
    char m_separator = ' ';
    const char* m_fraction = "%f";
};

namespace live_detail {

// One event text, formatted on the stack field by field exactly as one UpdateObserversF call would format it, cut
// to the observer payload.
class EventText {
public:
    EventText(char separator, const char* fraction) : m_separator(separator), m_fraction(fraction) {}

    void Number(int value);
    void Fractional(double value, const char* format);
    void Fractional(double value) { Fractional(value, m_fraction); }
    void Text(const char* value);
    const char* c_str() const { return m_text; }

private:
    void Separate();
    void Advance(int written);

    char m_text[FrameSubjectInterface::kPayloadSize] = {};
    std::size_t m_used = 0;
    char m_separator;
    const char* m_fraction;
    bool m_first = true;
};

template <class V>
constexpr bool kIsText = std::is_same_v<std::remove_cvref_t<V>, std::string> ||
                         std::is_convertible_v<const std::remove_cvref_t<V>&, const char*>;

// Numbers (integers, enumerations, bools) as "%d", fractions in the address's format, names as "%s".
template <class V> void Put(EventText& text, const V& value) {
    if constexpr (std::is_same_v<V, Fraction>)
        text.Fractional(value.value, value.format);
    else if constexpr (std::is_floating_point_v<V>)
        text.Fractional(static_cast<double>(value));
    else if constexpr (std::is_same_v<V, std::string>)
        text.Text(value.c_str());
    else if constexpr (kIsText<V>)
        text.Text(value);
    else
        text.Number(static_cast<int>(value));
}

} // namespace live_detail

// When a setter's value is reported or marked.
enum class LiveReport {
    WhenTaken, // only when the record took it (answered SYS_OK)
    Always,    // whatever the record answered, also without a record; the setter then answers SYS_OK
};

// What a setter answers.
enum class LiveAnswer {
    Record, // what the record answered (the missing-record code without one)
    Ok,     // SYS_OK whatever the record answered
};

// A family's rules, given once at construction: LiveRules().PostCheck(eChunkME).Notify(notify).
struct LiveRules {
    // The post-check flag that a change raises; none raises no flag.
    std::optional<tag_eChunkSignalType> postCheck;
    // A silent object stores and marks alike, but sends no event and raises no post-check flag.
    bool notify = true;
    // What a store answers without a record; SYS_OK has the value count as taken.
    int missingRecord = SYS_MISSING_IF;
    LiveAnswer answer = LiveAnswer::Record;

    LiveRules PostCheck(tag_eChunkSignalType kind) const { return With(&LiveRules::postCheck, kind); }
    LiveRules Notify(bool on) const { return With(&LiveRules::notify, on); }
    LiveRules MissingRecord(int code) const { return With(&LiveRules::missingRecord, code); }
    LiveRules AnswerOk() const { return With(&LiveRules::answer, LiveAnswer::Ok); }

private:
    template <class M, class V> LiveRules With(M LiveRules::*member, V value) const {
        LiveRules copy = *this;
        copy.*member = value;
        return copy;
    }
};

// Base of every live object X: the subject its observers register with, its event address and its rules. The
// family's setters are one call each to StoreAndNotify or StoreAndMark; its batch end sends the marked values with
// TakeMark and Notify. Records answer SYS_OK or a negative code, so "taken" is an answer that is not negative.
class LiveEntity : public FrameSubjectInterface {
public:
    ~LiveEntity() override = default;

    // Marks the batch changed and, unless silent, raises the family's post-check flag. A family with another rule
    // overrides it.
    virtual void SignalChange();

    // The batch mark that SignalChange raises.
    bool IsChanged() const { return m_bChanged; }
    void ClearChanged() { m_bChanged = false; }
    bool IsNotifying() const { return m_rules.notify; }

protected:
    explicit LiveEntity(const EventAddress& address = {}, const LiveRules& rules = {});

    void SetAddress(const EventAddress& address) { m_address = address; }
    void SetPostCheckKind(std::optional<tag_eChunkSignalType> kind) { m_rules.postCheck = kind; }
    void SetNotify(bool notify) { m_rules.notify = notify; }

    static bool Taken(int answer) { return answer >= 0; }

    // Passes the values to the record's setter; without a record the answer is the family's missing-record code.
    template <class Rec, class IF, class... P>
    int Store(Rec* record, int (IF::*setter)(P...), std::type_identity_t<P>... values) {
        if (record == nullptr)
            return m_rules.missingRecord;
        return (static_cast<IF*>(record)->*setter)(std::move(values)...);
    }

    // Store and notify now: the event carries the address and the value.
    template <class Rec, class IF, class T>
    int StoreAndNotify(Rec* record, int (IF::*setter)(T), std::type_identity_t<T> value, eFrameListenerEvent event,
                       LiveReport report = LiveReport::WhenTaken) {
        const int answer = Store(record, setter, value);
        if (report == LiveReport::Always || Taken(answer))
            Notify(event, value);
        return Answer(answer, report);
    }

    // Store and mark: raises the field's mark and signals the change; the batch end notifies.
    template <class Rec, class IF, class T>
    int StoreAndMark(Rec* record, int (IF::*setter)(T), std::type_identity_t<T> value, bool& mark,
                     LiveReport report = LiveReport::WhenTaken) {
        const int answer = Store(record, setter, std::move(value));
        if (report == LiveReport::Always || Taken(answer)) {
            mark = true;
            SignalChange();
        }
        return Answer(answer, report);
    }

    // The same with the batch mark alone, for families that report the whole object or nothing.
    template <class Rec, class IF, class T>
    int StoreAndMark(Rec* record, int (IF::*setter)(T), std::type_identity_t<T> value,
                     LiveReport report = LiveReport::WhenTaken) {
        bool batchOnly = false;
        return StoreAndMark(record, setter, std::move(value), batchOnly, report);
    }

    // Notify now where nothing is stored, or the store's answer does not count; answers SYS_OK.
    template <class... V> int PassOn(eFrameListenerEvent event, const V&... values) {
        Notify(event, values...);
        return SYS_OK;
    }

    // At the batch end: true once for a raised mark, which it clears.
    static bool TakeMark(bool& mark) { return std::exchange(mark, false); }
    bool TakeChanged() { return TakeMark(m_bChanged); }

    // The address, then the values; nothing from a silent object.
    template <class... V> void Notify(eFrameListenerEvent event, const V&... values) {
        NotifyAt(m_address, event, values...);
    }

    // The same under another address, for the events an object sends in another's name.
    template <class... V> void NotifyAt(const EventAddress& address, eFrameListenerEvent event, const V&... values) {
        if (!m_rules.notify)
            return;
        constexpr bool named = (live_detail::kIsText<V> || ...);
        live_detail::EventText text(named ? '|' : address.Separator(), address.FractionFormat());
        for (std::size_t i = 0; i < address.Count(); ++i)
            text.Number(address[i]);
        (live_detail::Put(text, values), ...);
        UpdateObservers(event, text.c_str());
    }

private:
    int Answer(int answer, LiveReport report) const {
        return report == LiveReport::Always || m_rules.answer == LiveAnswer::Ok ? SYS_OK : answer;
    }

    EventAddress m_address;
    LiveRules m_rules;
    bool m_bChanged = false;
};
