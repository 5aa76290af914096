/*
 * Keeps the frame-wide values and the card records, copies them as a whole, and writes them as an
 * XML document. Each setter stores a value together with a flag, and ToXML writes a frame field
 * only when its flag is set, so the flags decide what a document contains. SetAll, UnSetAll and
 * AnythingSet work on those flags for the frame and, through ForEachCard, for the cards. ToXMLFile
 * runs ToXML over a new document and saves it. No method here takes the lock, so an owner sharing
 * the object between threads must hold it around these calls. A separate function turns a version
 * text into a number that can be compared.
 */
#include "frame/FrameSettings.h"

#include "foundation/Debug.h"
#include "foundation/FrameDataStorage.h"

#include <cstdio>
#include <utility>

using entity_detail::Keep;

// Starts with the frame-wide values stored and flagged, so AnythingSet is true for a new object.
// Code that wants an empty change set has to call UnSetAll first.
FrameSettings::FrameSettings() {
    // The setters are virtual, but inside a constructor the calls reach this class's own versions,
    // not those of a class derived from it.
    SetCodeVersion(kCodeVersion);
    SetDVELinks(0);
    SetBlackingMode(MODE_ON);
    SetMEOrderType(eMEOrderType{0});
    SetMELockMode(MODE_OFF);
    // Each card is given its position in its array, counted from 0.
    for (unsigned char i = 0; i < kFrameUICards; ++i)
        m_UICard[i].Init(i);
    for (unsigned char i = 0; i < kFrameUOCards; ++i)
        m_UOCard[i].Init(i);
    for (unsigned char i = 0; i < kFrameNICards; ++i)
        m_NICard[i].Init(i);
    for (unsigned char i = 0; i < kFrameDVECards; ++i)
        m_DVECard[i].Init(i);
    for (unsigned char i = 0; i < kFrameNACards; ++i)
        m_NACard[i].Init(i);
    m_MVCard.Init(0);
    m_VideoFormat.SetFormatByName(kNativeFormat);
    for (unsigned char i = 0; i < kFrameWidescreens; ++i)
        m_Widescreen[i].Init(i);
}

// The lock is the only part not copied: each object keeps its own.
FrameSettings::FrameSettings(const FrameSettings& other)
    : FrameXMLIF(other), FrameSetIF(other), FrameGetIF(other), Debug(other), Mutex(), WidescreenFrameIF(other),
      m_SystemCard(other.m_SystemCard), m_MECard(other.m_MECard), m_MVCard(other.m_MVCard),
      m_VideoFormat(other.m_VideoFormat), m_Buckets(other.m_Buckets), m_StillStoreMgr(other.m_StillStoreMgr),
      m_CodeVersion(other.m_CodeVersion), m_DVELinks(other.m_DVELinks), m_BlackingMode(other.m_BlackingMode),
      m_MEOrder(other.m_MEOrder), m_MELock(other.m_MELock) {
    CopyCards(other);
}

// A member held singly must be listed both here and in the copy constructor; one held as an array
// belongs in CopyCards, which serves both.
FrameSettings& FrameSettings::operator=(const FrameSettings& other) {
    if (this == &other)
        return *this;
    // Debug is the only base assigned. The target's Mutex is left alone, so a lock its owner holds
    // during the assignment stays as it was.
    Debug::operator=(other);
    m_SystemCard = other.m_SystemCard;
    m_MECard = other.m_MECard;
    m_MVCard = other.m_MVCard;
    m_VideoFormat = other.m_VideoFormat;
    m_Buckets = other.m_Buckets;
    m_StillStoreMgr = other.m_StillStoreMgr;
    m_CodeVersion = other.m_CodeVersion;
    m_DVELinks = other.m_DVELinks;
    m_BlackingMode = other.m_BlackingMode;
    m_MEOrder = other.m_MEOrder;
    m_MELock = other.m_MELock;
    CopyCards(other);
    return *this;
}

// In the copy constructor the arrays have already been default-constructed when this runs, and the
// assignments then replace their contents.
void FrameSettings::CopyCards(const FrameSettings& other) {
    for (unsigned char i = 0; i < kFrameNICards; ++i)
        m_NICard[i] = other.m_NICard[i];
    for (unsigned char i = 0; i < kFrameUICards; ++i)
        m_UICard[i] = other.m_UICard[i];
    for (unsigned char i = 0; i < kFrameUOCards; ++i)
        m_UOCard[i] = other.m_UOCard[i];
    for (unsigned char i = 0; i < kFrameDVECards; ++i)
        m_DVECard[i] = other.m_DVECard[i];
    for (unsigned char i = 0; i < kFrameNACards; ++i)
        m_NACard[i] = other.m_NACard[i];
    for (unsigned char i = 0; i < kFrameWidescreens; ++i)
        m_Widescreen[i] = other.m_Widescreen[i];
}

// The text is printed before it is moved into the field, since a moved-from string no longer has a
// dependable value.
int FrameSettings::SetCodeVersion(std::string version) {
    DebugPrint("FrameSettings::SetCodeVersion(%s)\n", version.c_str());
    m_CodeVersion.value = std::move(version);
    m_CodeVersion.set = true;
    return SYS_OK;
}

int FrameSettings::SetDVELinks(unsigned int links) {
    DebugPrint("FrameSettings::SetDVELinks(%u)\n", links);
    m_DVELinks = {links, true};
    return SYS_OK;
}

int FrameSettings::SetBlackingMode(Mode mode) {
    DebugPrint("FrameSettings::SetBlackingMode(%d)\n", static_cast<int>(mode));
    m_BlackingMode = {mode, true};
    return SYS_OK;
}

int FrameSettings::SetMEOrderType(eMEOrderType order) {
    DebugPrint("FrameSettings::SetMEOrderType(%d)\n", static_cast<int>(order));
    m_MEOrder = {order, true};
    return SYS_OK;
}

int FrameSettings::SetMELockMode(Mode mode) {
    DebugPrint("FrameSettings::SetMELockMode(%d)\n", static_cast<int>(mode));
    m_MELock = {mode, true};
    return SYS_OK;
}

// Self is deduced as const or not from the caller, so one walk serves both the methods that change
// flags and AnythingSet, which only reads them. A new card member has to be added here and in
// ToXML, which keeps its own list.
template <class Self, class F> void FrameSettings::ForEachCard(Self& self, F&& f) {
    f(self.m_SystemCard);
    f(self.m_MECard);
    for (auto& card : self.m_NICard)
        f(card);
    for (auto& card : self.m_UICard)
        f(card);
    for (auto& card : self.m_UOCard)
        f(card);
    for (auto& card : self.m_DVECard)
        f(card);
    for (auto& card : self.m_NACard)
        f(card);
    f(self.m_MVCard);
    f(self.m_VideoFormat);
    f(self.m_Buckets);
    for (auto& widescreen : self.m_Widescreen)
        f(widescreen);
    f(self.m_StillStoreMgr);
}

void FrameSettings::SetAll() {
    m_DVELinks.set = m_BlackingMode.set = m_MEOrder.set = m_MELock.set = true;
    ForEachCard(*this, [](auto& card) { card.SetAll(); });
}

// Clears the flags of the four frame fields but leaves their values, so the getters still answer
// with the last ones stored.
void FrameSettings::UnSetAll() {
    m_DVELinks.set = m_BlackingMode.set = m_MEOrder.set = m_MELock.set = false;
    ForEachCard(*this, [](auto& card) { card.UnSetAll(); });
}

bool FrameSettings::AnythingSet() const {
    bool any = m_DVELinks.set || m_BlackingMode.set || m_MEOrder.set || m_MELock.set;
    // The walk cannot stop early, but once something is found the short circuit keeps the
    // remaining cards from being asked.
    ForEachCard(*this, [&](const auto& card) { any = any || card.AnythingSet(); });
    return any;
}

// The section is opened before the query is tested and closed after it, so selecting and
// unselecting stay paired for every query type.
int FrameSettings::ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) {
    store.CreateAndSelectSection(DL_Frame, 0, true);
    // Only the four optional fields after the version can change this; neither the version text
    // nor the cards do.
    int result = SYS_OK;
    if (query == XML_QUERY_SETTINGS || query == XML_QUERY_ALL) {
        if (m_CodeVersion.set)
            store.AddString(DL_StgVrsn, m_CodeVersion.value.c_str(), true);
        if (m_DVELinks.set)
            Keep(result, store.AddUINT32(DL_DVELnks, m_DVELinks.value, true));
        if (m_BlackingMode.set)
            Keep(result, store.SetMode(DL_BlackOnInvalidVideo, m_BlackingMode.value));
        if (m_MEOrder.set)
            Keep(result, store.SetMEOrderType(DL_MEOrder, m_MEOrder.value));
        if (m_MELock.set)
            Keep(result, store.SetMode(DL_MELock, m_MELock.value));
        // The cards' own results do not count: each removes what it could not write.
        if (recursive) {
            // The cards are written while the Frame section is still selected.
            m_SystemCard.ToXML(store, query, true);
            m_MECard.ToXML(store, query, true);
            m_MVCard.ToXML(store, query, true);
            for (auto& card : m_UICard)
                card.ToXML(store, query, true);
            for (auto& card : m_UOCard)
                card.ToXML(store, query, true);
            for (auto& card : m_NICard)
                card.ToXML(store, query, true);
            for (auto& card : m_DVECard)
                card.ToXML(store, query, true);
            for (auto& card : m_NACard)
                card.ToXML(store, query, true);
            m_VideoFormat.ToXML(store, query, true);
            m_Buckets.ToXML(store, query, true);
            for (auto& widescreen : m_Widescreen)
                widescreen.ToXML(store, query, true);
            m_StillStoreMgr.ToXML(store, query, true);
        }
    }
    store.UnSelectSection(DL_Frame, 0);
    return result;
}

int FrameSettings::ToXMLFile(const char* path) {
    tag_eSysErrors created = SYS_OK;
    FrameXMLData document(static_cast<const char*>(nullptr), &created);
    if (created != SYS_OK) {
        ErrorPrintf("FrameSettings::ToXMLFile failed to create FrameXMLData\n");
        return created;
    }
    // An error here does not stop the save: the file is still written, and the error is returned
    // afterwards unless saving fails too.
    const int result = ToXML(document, XML_QUERY_ALL, true);
    // A file that was not written must not pass for saved settings.
    const int saved = document.SaveFile(path);
    if (saved < 0) {
        // A null path is replaced by a text because passing null for %s is undefined.
        ErrorPrintf("FrameSettings::ToXMLFile could not save %s\n", path == nullptr ? "(null)" : path);
        return saved;
    }
    return result;
}

// The text is parsed before the pointer is tested, so a malformed text gives SYS_FAILURE even when
// number is null.
int ConvertVersionStringToNumber(const std::string& text, unsigned int* number) {
    int parts[3] = {0, 0, 0};
    // What follows the third number (a build suffix, a fourth number) does not count.
    if (std::sscanf(text.c_str(), "%d.%d.%d", &parts[0], &parts[1], &parts[2]) != 3)
        return SYS_FAILURE;
    if (number == nullptr)
        return SYS_NULL_ARGUMENT;
    unsigned int value = 0;
    // "07.50.03" gives 7, then 7 * 100 + 50 = 750, then 750 * 100 + 3 = 75003. The cast keeps the
    // low eight bits, so a part of 300 would count as 44.
    for (int part : parts)
        value = value * 100 + static_cast<unsigned char>(part);
    *number = value;
    return SYS_OK;
}
