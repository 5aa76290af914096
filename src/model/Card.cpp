/*
 * Sets the card status record's starting values, answers card console lines and gathers timing
 * statistics. A card line can only be an XML query. The timing class stands apart from the card:
 * AddTime feeds its counters and ring, and a full interval prints and restarts them.
 */
#include "model/Card.h"

#include "model/EntityConsole.h"

#include <algorithm>
#include <limits>
#include <utility>

CardStatus::CardStatus() : CardStatusValues(0, DL_Card) {
    SetCardState(CardState{0});
    SetRearCardState(RearCardState{0});
    SetCodeState(CodeState{2});
    SetHWCardID(0);
    SetHWCardFab(0);
    SetHWCardAssembly(0);
    SetHWRearCardID(0);
}

int CardHandler::ProcessCmd(Command* command, CardCmdIF* cmd, CardSetIF* set, CardGetIF* get, CardXMLIF* settings,
                            CardSetStatusIF* setStatus, CardGetStatusIF* getStatus, CardXMLIF* status) {
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "CardHandler::ProcessCmd %s\n", command->GetCommandStr());
    // The command number is not looked at: whatever arrives is taken as a card line.
    return HandleCARD(command, settings, status);
}

int CardHandler::HandleCARD(Command* command, CardXMLIF* settings, CardXMLIF* status) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    return Reply(command, SYS_CMD_UNKNOWN);
}

Time::Time(std::string name, unsigned interval) : m_sName(std::move(name)), m_uInterval(interval) {
    Reset();
}

void Time::AddTime(unsigned t) {
    m_uLast = t;
    m_uMax = std::max(m_uMax, t);
    m_uMin = std::min(m_uMin, t);
    // The 1025th sample finds the count at 1024 and so overwrites slot 0.
    m_auRing[m_uCount % kRingSize] = t;
    ++m_uCount;
    // Prints before the reset clears the figures. With interval 3, samples 10, 20 and 60 print min
    // 10, max 60 and avg 30.
    if (m_uInterval != 0 && m_uCount >= m_uInterval) {
        Print();
        Reset();
    }
}

void Time::Reset() {
    m_uCount = 0;
    m_uLast = 0;
    m_uMax = 0;
    // The largest value, so that the first sample becomes the minimum.
    m_uMin = std::numeric_limits<unsigned>::max();
}

unsigned Time::GetAverage() const {
    // After a reset new samples fill the ring from slot 0, so this many slots hold no older ones.
    const unsigned samples = std::min(m_uCount, kRingSize);
    if (samples == 0)
        return 0;
    unsigned sum = 0; // wraps like the 32-bit sum it stands for
    for (unsigned i = 0; i < samples; ++i)
        sum += m_auRing[i];
    return sum / samples;
}

void Time::Print() const {
    DebugPrintf("Time::%s count(%u) min(%u) max(%u) last(%u) avg(%u)\n", m_sName.c_str(), m_uCount, m_uMin, m_uMax,
                m_uLast, GetAverage());
}
