/*
 * Builds the live parts of a card, each over its own pair of settings and status records, and
 * treats them as one unit. StartChunk and EndChunk walk the parts in the same order, so a part
 * added to one needs its place in the other. RegisterAllObserver signs one observer up with the
 * card and its parts, while CardRegisterObserver reaches the card part alone.
 */
#include "live/MVCard.h"

MVCard::MVCard(MVCardSettings& settings, MVCardStatus& status)
    : m_pSettings(&settings), m_pStatus(&status),
      m_card(0, kEventCard, settings.GetCardSettings(), status.GetCardStatus()),
      m_borderColor(COLOR_PARENT_MVR, &settings.GetBorderColorSettings(), &status.GetBorderColorStatus(),
                    COLOR_CALLER_MV_CARD_BORDER, 0, 0, 0, true),
      m_markerColor(COLOR_PARENT_MVR, &settings.GetWidescreenMarkerColorSettings(),
                    &status.GetWidescreenMarkerColorStatus(), COLOR_CALLER_MV_CARD_MARKER, 0, 0, 0, true) {
    m_pLayout = std::make_unique<MVLayout>(settings.GetMVLayoutSettings(), status.GetMVLayoutStatus());
    m_pClock = std::make_unique<MVClock>(settings.GetMVClockSettings(), status.GetMVClockStatus());
    // The index is both the slot in the array and the number handed to the part, so slot i holds
    // the part built with number i over record i.
    for (unsigned char i = 0; i < MVCardSettings::kOutputCount; ++i)
        m_outputs[i] = std::make_unique<MVOutput>(i, settings.GetMVOutputSettings(i), status.GetMVOutputStatus(i));
    for (unsigned char i = 0; i < MVCardSettings::kWindowCount; ++i)
        m_windows[i] = std::make_unique<MVPIP>(i, settings.GetMVPIPSettings(i), status.GetMVPIPStatus(i));
}

// Deleted in the order they were built.
MVCard::~MVCard() {
    // Without these resets the pointers would be destroyed in reverse order of declaration. The
    // card part and the two colours are held by value and go only after this body has run.
    m_pLayout.reset();
    m_pClock.reset();
    for (auto& output : m_outputs)
        output.reset();
    for (auto& window : m_windows)
        window.reset();
}

int MVCard::StartChunk() {
    m_card.StartChunk();
    for (auto& window : m_windows)
        window->StartChunk();
    for (auto& output : m_outputs)
        output->StartChunk();
    m_pLayout->StartChunk();
    m_borderColor.CtrlStartChunk();
    m_markerColor.CtrlStartChunk();
    m_pClock->StartChunk();
    return 0;
}

// The windows close before the outputs, although the outputs are built first.
int MVCard::EndChunk() {
    m_card.FinishChunk();
    for (auto& window : m_windows)
        window->FinishChunk();
    for (auto& output : m_outputs)
        output->EndChunk();
    m_pLayout->FinishChunk();
    m_borderColor.CtrlFinishChunk();
    m_markerColor.CtrlFinishChunk();
    m_pClock->FinishChunk();
    return 0;
}

void MVCard::RegisterAllObserver(FrameObserverInterface* observer) {
    if (observer == nullptr)
        return;
    ObserverRegistrations registrations(observer);
    RegisterAllObserver(registrations);
}

void MVCard::RegisterAllObserver(ObserverRegistrations& registrations) {
    // The card joins first because it is a subject of its own, beside m_card.
    registrations.Join(this);
    registrations.Join(m_card);
    m_pLayout->RegisterAllObserver(registrations);
    registrations.Join(m_borderColor);
    registrations.Join(m_markerColor);
    m_pClock->RegisterAllObserver(registrations);
    for (auto& output : m_outputs) {
        registrations.Join(output.get());
        // An output's test pattern and raster box are joined here one by one, whereas the layout,
        // the clock and the windows take the registrations and sign up by themselves.
        registrations.Join(output->GetTestPattern());
        registrations.Join(output->GetRasterBox());
    }
    for (auto& window : m_windows)
        window->RegisterAllObserver(registrations);
}

void MVCard::CardRegisterObserver(FrameObserverInterface* observer) {
    // Registers directly, without an ObserverRegistrations to record it; a null observer is
    // ignored.
    if (observer != nullptr)
        m_card.RegisterObserver(observer);
}
