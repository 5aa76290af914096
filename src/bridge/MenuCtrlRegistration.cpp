// Which model objects the GUI follows: the observer adds itself to each of them once at start-up and stays there.
#include "bridge/MenuCtrlInterface.h"

#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "live/DSKInput.h"
#include "live/DVEChannel.h"
#include "live/DVEEffect.h"
#include "live/FME.h"
#include "live/FTB.h"
#include "live/HME.h"
#include "live/KeyFrame.h"
#include "live/NativeInput.h"
#include "live/UIChannel.h"
#include "live/UOChannel.h"

namespace {

// How many children of each kind the loops below ask for, by index from 0 to the count less one. A
// child that comes back null is skipped, so a partly fitted card needs no special case.
constexpr unsigned kFMECount = 2;
constexpr unsigned kMEAuxCount = 6;
constexpr unsigned kNativeInputsPerCard = 8;
constexpr unsigned kUIChannelsPerCard = 2;
constexpr unsigned kDVEChannelsPerCard = 2;
constexpr unsigned kKeyFramesPerEffect = 2;
constexpr unsigned kUOChannelsPerCard = 2;
constexpr unsigned kNACAuxCount = 8;

// Adds the observer to one subject after another; a missing subject is skipped. The subject's own registration
// refuses a duplicate or a full list with its message, and registration goes on with the next subject.
class SubjectRegistrar {
public:
    // Keeps a reference to the record, which must therefore outlive the registrar.
    explicit SubjectRegistrar(ObserverRegistrations& registrations) : m_registrations(registrations) {}

    void Add(FrameSubjectInterface* subject) const { m_registrations.Join(subject); }
    // Lets the walks below pass objects returned by reference and by pointer in the same way.
    void Add(FrameSubjectInterface& subject) const { Add(&subject); }

    // An output's test pattern and raster box.
    void AddPatterns(Output* output) const {
        if (output != nullptr) {
            Add(output->GetTestPattern());
            Add(output->GetRasterBox());
        }
    }

    // A transition's outputs are reached through their settings interfaces; each is the live output.
    static Output* OutputOf(OutputSetIF* output) { return static_cast<Output*>(output); }

    // Expects a transition that is not null. The two loops put all test patterns before all raster
    // boxes: with three outputs, the program, preset and clean patterns come first and then their
    // boxes in the same order. AddPatterns would pair them output by output instead.
    void AddTransitionOutputs(ME* me) const {
        // A static cast of a null pointer stays null, so the tests in the loops still catch a
        // missing output.
        Output* outputs[] = {OutputOf(me->GetPGMOutputSetIF()), OutputOf(me->GetPSTOutputSetIF()),
                             OutputOf(me->GetCLNOutputSetIF())};
        for (Output* output : outputs)
            if (output != nullptr)
                Add(output->GetTestPattern());
        for (Output* output : outputs)
            if (output != nullptr)
                Add(output->GetRasterBox());
    }

    // Five subjects for each input: the input itself, its PIP, its inner input, that one's colour
    // and its video format.
    void AddUniversalInput(UniversalInput& input) const {
        Add(input);
        Add(input.GetPIP());
        Add(input.GetInput());
        Add(input.GetInput().GetVideoColor());
        Add(input.GetVideoFormat());
    }

    // An aux bus: its program source, its output's test pattern and raster box, its mixer.
    void AddAuxBus(AUX* aux) const {
        if (aux == nullptr)
            return;
        Add(aux->GetAuxSrc());
        AddPatterns(aux->GetOutput());
        Add(aux->GetAuxMixer());
    }

    // For cards that register their own inner objects: they get the same record, so their subjects
    // are joined for the same observer.
    ObserverRegistrations& Registrations() const { return m_registrations; }

private:
    ObserverRegistrations& m_registrations;
};

// The half M/E: fade to black, transition, downstream keyer with its key, first video colour and external input, the
// transition's colour, then the test patterns and the raster boxes of its outputs.
void RegisterHalfMixEffect(const SubjectRegistrar& r, MECard& meCard) {
    if (HME* hme = meCard.GetHME()) {
        r.Add(hme->GetFTB());
        ME* me = hme->GetME();
        // Add skips a null transition by itself, but its colour and outputs are reached through
        // the pointer, which is why it is tested again further down.
        r.Add(me);
        if (DSK* dsk = hme->GetDSK()) {
            r.Add(dsk);
            r.Add(dsk->GetKey());
            r.Add(dsk->GetExtFillVideoColor());
            r.Add(dsk->GetDSKInput());
        }
        if (me != nullptr) {
            r.Add(me->GetWipeEdgeColor());
            r.AddTransitionOutputs(me);
        }
    }
}

// The keys belong to the mix effect and not to its transition, so they are added even when the
// transition is missing.
void RegisterFullMixEffects(const SubjectRegistrar& r, MECard& meCard) {
    for (unsigned index = 0; index < kFMECount; ++index) {
        FME* fme = meCard.GetFME(static_cast<unsigned char>(index));
        if (fme == nullptr)
            continue;
        ME* me = fme->GetME();
        r.Add(me);
        r.Add(fme->GetKey(0));
        r.Add(fme->GetKey(1));
        if (me != nullptr) {
            r.Add(me->GetWipeEdgeColor());
            r.AddTransitionOutputs(me);
        }
    }
}

// The card comes first, then the objects it registers itself, then its inputs. Each input gives
// four subjects, the input, its inner input, that one's colour and its crop, so a card with all
// eight inputs gives 32 here.
void RegisterNativeInputCards(const SubjectRegistrar& r, Frame& frame) {
    for (unsigned index = 0; index < kFrameNICards; ++index) {
        NICard* card = frame.GetNICard(index);
        if (card == nullptr)
            continue;
        r.Add(card);
        card->CardRegisterObserver(r.Registrations());
        for (unsigned n = 0; n < kNativeInputsPerCard; ++n) {
            NativeInput* input = card->GetNativeInput(static_cast<unsigned char>(n));
            if (input == nullptr)
                continue;
            r.Add(input);
            r.Add(input->GetInput());
            r.Add(input->GetInput()->GetVideoColor());
            r.Add(input->GetCrop());
        }
    }
}

// A channel gives 18 subjects: the channel, the DVI and HD15 connectors, and five for each of its
// three universal inputs. A card with both channels gives 36, besides the card and what it
// registers itself.
void RegisterUniversalInputCards(const SubjectRegistrar& r, Frame& frame) {
    for (unsigned index = 0; index < kFrameUICards; ++index) {
        UICard* card = frame.GetUICard(index);
        if (card == nullptr)
            continue;
        r.Add(card);
        card->CardRegisterObserver(r.Registrations());
        for (unsigned c = 0; c < kUIChannelsPerCard; ++c) {
            UIChannel* channel = card->GetUIChannel(static_cast<unsigned char>(c));
            if (channel == nullptr)
                continue;
            r.Add(channel);
            r.Add(channel->GetDVIInput());
            r.AddUniversalInput(channel->GetDVIInput().GetUniversalInput());
            // The SDI connector object itself reports nothing the GUI shows.
            r.AddUniversalInput(channel->GetSDIInput().GetUniversalInput());
            r.Add(channel->GetHD15Input());
            r.AddUniversalInput(channel->GetHD15Input().GetUniversalInput());
        }
    }
}

// The card object is not added directly here; only its own registration call is made, and then the
// walk goes down through channel, effect and key frames.
void RegisterDVECards(const SubjectRegistrar& r, Frame& frame) {
    for (unsigned index = 0; index < kFrameDVECards; ++index) {
        DVECard* card = frame.GetDVECard(index);
        if (card == nullptr)
            continue;
        card->CardRegisterObserver(r.Registrations());
        for (unsigned c = 0; c < kDVEChannelsPerCard; ++c) {
            DVEChannel* channel = card->GetDVEChannel(static_cast<unsigned char>(c));
            if (channel == nullptr)
                continue;
            r.Add(channel);
            DVEEffect* effect = channel->GetDVEEffect();
            r.Add(effect);
            // Each key frame gives eight subjects, with the border and the shadow each followed by
            // its colour. With both key frames, the channel and its effect, that makes 18 for a
            // channel.
            for (unsigned k = 0; k < kKeyFramesPerEffect; ++k) {
                KeyFrame* keyFrame = effect->GetKeyFrame(static_cast<unsigned char>(k));
                if (keyFrame == nullptr)
                    continue;
                r.Add(keyFrame);
                r.Add(keyFrame->GetVideoColor());
                r.Add(keyFrame->GetPIP());
                r.Add(keyFrame->GetSrc());
                r.Add(keyFrame->GetBorder());
                r.Add(keyFrame->GetBorder()->GetColor());
                r.Add(keyFrame->GetShadow());
                r.Add(keyFrame->GetShadow()->GetColor());
            }
        }
    }
}

// The subject is what GetCard returns, not the NACard itself. No registration call is made on the
// card, so its aux buses are walked here, and a missing one is skipped in AddAuxBus.
void RegisterNACards(const SubjectRegistrar& r, Frame& frame) {
    for (unsigned index = 0; index < kFrameNACards; ++index) {
        NACard* card = frame.GetNACard(index);
        if (card == nullptr)
            continue;
        r.Add(card->GetCard());
        for (unsigned n = 0; n < kNACAuxCount; ++n)
            r.AddAuxBus(card->GetAUX(static_cast<unsigned char>(n)));
    }
}

// A complete channel gives eight subjects: the channel, its format, source and PIP, the output's
// test pattern, raster box and colour, and the mixer.
void RegisterOutputCards(const SubjectRegistrar& r, Frame& frame) {
    for (unsigned index = 0; index < kFrameUOCards; ++index) {
        UOCard* card = frame.GetUOCard(index);
        if (card == nullptr)
            continue;
        r.Add(card);
        card->CardRegisterObserver(r.Registrations());
        for (unsigned c = 0; c < kUOChannelsPerCard; ++c) {
            UOChannel* channel = card->GetUOChannel(c);
            if (channel == nullptr)
                continue;
            r.Add(channel);
            r.Add(channel->GetVideoFormat());
            r.Add(channel->GetSrc());
            r.Add(channel->GetPIP());
            r.AddPatterns(channel->GetOutput());
            r.Add(channel->GetOutput()->GetVideoColor());
            r.Add(channel->GetAuxMixer());
        }
    }
}

// The frame hands out its handler through a more general type. The dynamic cast gives null both
// for a missing handler and for one of another class, and in either case none of the seven handler
// subjects is added.
void RegisterControllerHandlers(const SubjectRegistrar& r, Frame& frame) {
    auto* handler = dynamic_cast<CtrlHandler*>(frame.GetCtrlHandler());
    if (handler == nullptr)
        return;
    r.Add(handler);
    r.Add(handler->GetBusHandler());
    r.Add(handler->GetMemoryHandler());
    r.Add(handler->GetHMEHandler());
    r.Add(handler->GetCustomHandler());
    r.Add(handler->GetMEHandler(0));
    r.Add(handler->GetMEHandler(1));
}

} // namespace

// Walks the model from the M/E card through the other cards to the frame, the controller handlers
// and the still store. The helpers do the nested parts, and each of them passes over absent cards,
// so the same walk fits a frame with few or many cards.
void MenuCtrlInterface::RegisterObservers() {
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return;
    // Held until the function returns, so the destructor, which takes the same mutex, cannot
    // finish in the middle of the walk.
    GenericMutexLocker lock(*m_pMutex);
    // The bridge never leaves what it joins, so the record of this pass is not kept.
    ObserverRegistrations registrations(this);
    // Declared after the record it refers to, so it is destroyed first.
    const SubjectRegistrar r(registrations);
    MECard& meCard = frame->GetMECard();
    SystemCard& systemCard = frame->GetSystemCard();
    Buckets& buckets = frame->GetBuckets();

    r.Add(meCard);
    meCard.CardRegisterObserver(registrations);
    r.Add(systemCard);
    // The colour buckets are joined before the cards' inner objects; the source buckets follow
    // only after the output cards.
    for (unsigned char bucket = 0; bucket < kColorBuckets; ++bucket)
        r.Add(buckets.GetColorBuckets().GetColorBucket(bucket));
    RegisterHalfMixEffect(r, meCard);
    RegisterFullMixEffects(r, meCard);
    RegisterNativeInputCards(r, *frame);
    RegisterUniversalInputCards(r, *frame);
    // The M/E card's own aux buses come after both kinds of input card, apart from the rest of
    // that card.
    for (unsigned aux = 0; aux < kMEAuxCount; ++aux)
        r.AddAuxBus(meCard.GetAUX(static_cast<unsigned char>(aux)));
    RegisterDVECards(r, *frame);
    RegisterNACards(r, *frame);
    // The multiviewer, like the still store at the end, is handed the record and registers its own
    // objects, so this walk need not know its structure. Both are optional.
    if (MVCard* multiviewer = frame->GetMVCard())
        multiviewer->RegisterAllObserver(registrations);
    RegisterOutputCards(r, *frame);
    for (unsigned char bucket = 0; bucket < kSrcBuckets; ++bucket)
        r.Add(buckets.GetSrcBuckets().GetSrcBucket(bucket));
    // The frame itself joins only after its cards and buckets.
    r.Add(frame);
    r.Add(frame->GetVideoFormat());
    RegisterControllerHandlers(r, *frame);
    r.Add(systemCard.GetEnet());
    r.Add(systemCard.GetVidRef());
    for (unsigned index = 0; index < kFrameWidescreens; ++index)
        r.Add(frame->GetWidescreen(index));
    if (StillStoreMgr* stills = frame->GetStillStoreMgr())
        stills->RegisterAllObserver(registrations);
}
