/*
 * Splits a console line into words, looks up options in them and sends the answer and any data to
 * the endpoint. A Command keeps its words unchanged after construction; each option getter scans
 * them afresh through FindLetter or FindWord, and the numeric ones then convert the text found.
 * The Send methods first put out the command word with an error code through
 * AddErrorCodeToResponse, and m_bAnswered keeps a delivered answer from going out twice. A handler
 * that wants to answer with a failure therefore has to send its code before any data.
 */
#include "foundation/Command.h"

#include "foundation/UserInterface.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>

std::vector<std::string> SplitCommandLine(const char* line, int length) {
    if (line == nullptr || length <= 0)
        return {};

    // Words are cut by writing terminators into a private copy, so a word that runs on through a quote ends
    // where the quoted word inside it ends, just as with C strings sharing one buffer.
    std::string buffer(line, static_cast<size_t>(length));
    // Ends a last word that the line itself leaves open, such as one with no closing quote.
    buffer.push_back('\0');
    std::vector<size_t> starts;
    enum class State { Between, Plain, Quoted } state = State::Between;
    const auto full = [&starts] { return starts.size() >= static_cast<size_t>(Command::kMaxWords); };

    for (size_t i = 0; i + 1 < buffer.size() && line[i] != '\0'; ++i) {
        const char c = line[i];
        if (state == State::Between) {
            if (c == ' ')
                continue;
            if (full())
                break;
            if (c == '"') {
                starts.push_back(i + 1);
                state = State::Quoted;
            } else {
                starts.push_back(i);
                state = State::Plain;
            }
        } else if (state == State::Plain) {
            if (c == ' ') {
                buffer[i] = '\0';
                state = State::Between;
                if (full())
                    break;
            } else if (c == '"' && !full()) {
                // Only a new start is noted and no terminator is written, so the outer word runs
                // on: set -n"a b" x gives SET, -n"a b, a b and x. Once the word limit is reached,
                // a quote is an ordinary character of the last word.
                starts.push_back(i + 1);
                state = State::Quoted;
            }
        } else if (c == '"') {
            buffer[i] = '\0';
            state = State::Between;
            if (full())
                break;
        }
    }
    if (starts.empty())
        return {};

    // The cast matters because toupper does not accept the negative values that bytes above 127
    // may have as plain char. A quoted word nested in the command word shares this stretch of the
    // buffer and is upper-cased with it.
    for (size_t i = starts.front(); buffer[i] != '\0'; ++i)
        buffer[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(buffer[i])));

    std::vector<std::string> words;
    words.reserve(starts.size());
    for (size_t start : starts)
        words.emplace_back(buffer.c_str() + start);
    return words;
}

namespace {

template <typename T>
bool ReadValue(const std::optional<std::string>& text, T& value, std::ios_base& (*base)(std::ios_base&)) {
    return text && from_string(value, *text, base);
}

template <typename T>
bool ReadInRange(const std::optional<std::string>& text, T& value, T min, T max,
                 std::ios_base& (*base)(std::ios_base&)) {
    // Both bounds are inclusive. The value is written as soon as the text parses, so a number out
    // of range is left in it although the answer is false.
    return ReadValue(text, value, base) && value >= min && value <= max;
}

template <typename T>
bool ReadOrDefault(const std::optional<std::string>& text, T& value, T min, T max, T defaultValue,
                   std::ios_base& (*base)(std::ios_base&)) {
    // Reads into a copy, so a number out of range does not reach the caller's value. The default
    // is not checked against the range, and the result is true even when the option is missing.
    T read = value;
    value = ReadInRange(text, read, min, max, base) ? read : defaultValue;
    return true;
}

} // namespace

Command::Command(int number, int argc, char** argv, UserInterface* endpoint, tag_eSysErrors* result)
    : m_iNumber(number), m_pEndpoint(endpoint) {
    // Stops at the first null pointer, even when argc promises more words.
    for (int i = 0; argv != nullptr && i < argc && argv[i] != nullptr; ++i)
        m_words.emplace_back(argv[i]);
    if (result != nullptr)
        *result = SYS_OK;
}

Command::Command(int number, std::vector<std::string> words, UserInterface* endpoint)
    : m_iNumber(number), m_words(std::move(words)), m_pEndpoint(endpoint) {}

// The pointer refers to the stored word and is valid only as long as this Command.
const char* Command::GetCommandStr() const {
    return m_words.empty() ? "" : m_words.front().c_str();
}

const char* Command::GetArgv(int index) const {
    if (index < 0 || index >= GetArgc())
        return nullptr;
    return m_words[static_cast<size_t>(index)].c_str();
}

void Command::PrintArgs(int argc, char** argv) {
    for (int i = 0; argv != nullptr && i < argc; ++i)
        std::printf(" argv[%d](%s)", i, argv[i] != nullptr ? argv[i] : "");
    std::printf("\n");
    std::fflush(stdout);
}

// Letter options follow getopt with only the wanted letter known: other letters of a cluster (-ab) are passed
// over, words not starting with one dash are values or operands, and a bare "--" ends the options.
Command::OptionHit Command::FindLetter(char letter) const {
    // These characters have a meaning of their own in getopt and cannot be looked up as options.
    if (letter == '\0' || letter == '-' || letter == '?' || letter == ':')
        return {};
    for (size_t i = 1; i < m_words.size(); ++i) {
        const std::string& word = m_words[i];
        if (word == "--")
            break;
        if (word.size() < 2 || word[0] != '-' || word[1] == '-')
            continue;
        const size_t at = word.find(letter, 1);
        if (at == std::string::npos)
            continue;
        // The rest of the word is the value, or else the next word, whatever it looks like: -s12
        // and -s 12 both give 12, and -s -5 gives -5. An option that ends the line is present
        // without a value. The first hit decides, and later repeats are ignored.
        OptionHit hit{true, std::nullopt};
        if (at + 1 < word.size())
            hit.value = word.substr(at + 1);
        else if (i + 1 < m_words.size())
            hit.value = m_words[i + 1];
        return hit;
    }
    return {};
}

// Word options follow getopt_long with the wanted word as the only long option, so every non-empty prefix of it
// is an unambiguous abbreviation. "-?" is accepted as the word option "?".
bool Command::WordMatches(const std::string& typed, const std::string& wanted) const {
    auto begins = [&typed](const std::string& option) {
        return typed.size() <= option.size() && option.compare(0, typed.size(), typed) == 0;
    };
    if (m_wordOptions.empty())
        return begins(wanted);
    // With sat and satclip known, satc stands for satclip, while sa begins both and matches
    // neither.
    const std::string* found = nullptr;
    for (const std::string& option : m_wordOptions) {
        if (option == typed)
            return option == wanted;
        if (begins(option)) {
            if (found != nullptr)
                return false; // the abbreviation begins two options
            found = &option;
        }
    }
    // Once a list is set, a wanted word that is missing from it cannot match. The list therefore
    // has to hold "?", "help" and "list" if IsQuery, IsHelpRequest and IsListRequest are to work.
    return found != nullptr && *found == wanted;
}

Command::OptionHit Command::FindWord(const std::string& wanted) const {
    if (wanted.empty())
        return {};
    for (size_t i = 1; i < m_words.size(); ++i) {
        const std::string& word = m_words[i];
        if (word == "--")
            break;
        std::string name;
        std::optional<std::string> inlineValue;
        if (word == "-?") {
            name = "?";
        } else if (word.size() > 2 && word.compare(0, 2, "--") == 0) {
            const size_t equals = word.find('=', 2);
            name = word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            if (equals != std::string::npos)
                inlineValue = word.substr(equals + 1);
        }
        if (name.empty() || !WordMatches(name, wanted))
            continue;
        // An inline value wins over the next word, even when it is empty: --sat=5 gives 5, --sat 5
        // gives 5 as well, and --sat= gives an empty text.
        OptionHit hit{true, inlineValue};
        if (!hit.value && i + 1 < m_words.size())
            hit.value = m_words[i + 1];
        return hit;
    }
    return {};
}

bool Command::OptionPresent(char letter) const {
    return FindLetter(letter).present;
}

bool Command::GetOptionString(char letter, std::string& value) const {
    const OptionHit hit = FindLetter(letter);
    if (!hit.value)
        return false;
    value = *hit.value;
    return true;
}

bool Command::OptionPresent(const std::string& word) const {
    return FindWord(word).present;
}

bool Command::GetOptionString(const std::string& word, std::string& value) const {
    const OptionHit hit = FindWord(word);
    if (!hit.value)
        return false;
    value = *hit.value;
    return true;
}

bool Command::IsQuery() const {
    // FindLetter refuses '?', so the query goes through the word lookup, which takes both -? and
    // --?.
    return OptionPresent(std::string("?"));
}

bool Command::GetInt(char letter, int& value) const {
    return ReadValue(FindLetter(letter).value, value, std::dec);
}

bool Command::GetInt(char letter, int& value, int min, int max) const {
    return ReadInRange(FindLetter(letter).value, value, min, max, std::dec);
}

bool Command::GetInt(char letter, int& value, int min, int max, int defaultValue) const {
    return ReadOrDefault(FindLetter(letter).value, value, min, max, defaultValue, std::dec);
}

bool Command::GetInt(const std::string& word, int& value, int min, int max) const {
    return ReadInRange(FindWord(word).value, value, min, max, std::dec);
}

bool Command::GetHex(char letter, int& value) const {
    return ReadValue(FindLetter(letter).value, value, std::hex);
}

// The bounds are compared with the converted number: the text 1F is tested as 31.
bool Command::GetHex(char letter, int& value, int min, int max) const {
    return ReadInRange(FindLetter(letter).value, value, min, max, std::hex);
}

bool Command::GetHex(char letter, int& value, int min, int max, int defaultValue) const {
    return ReadOrDefault(FindLetter(letter).value, value, min, max, defaultValue, std::hex);
}

// Takes the full unsigned range; a text such as FFFFFFFF overflows a 32-bit int and fails in the
// int overloads.
bool Command::GetHex(char letter, unsigned int& value) const {
    return ReadValue(FindLetter(letter).value, value, std::hex);
}

bool Command::GetHex(const std::string& word, unsigned int& value) const {
    return ReadValue(FindWord(word).value, value, std::hex);
}

// The base has no effect on reading a float; std::dec only fills the helper's parameter.
bool Command::GetFloat(char letter, float& value) const {
    return ReadValue(FindLetter(letter).value, value, std::dec);
}

bool Command::GetFloat(char letter, float& value, float min, float max) const {
    return ReadInRange(FindLetter(letter).value, value, min, max, std::dec);
}

bool Command::GetFloat(char letter, float& value, float min, float max, float defaultValue) const {
    return ReadOrDefault(FindLetter(letter).value, value, min, max, defaultValue, std::dec);
}

bool Command::GetFloat(const std::string& word, float& value, float min, float max) const {
    return ReadInRange(FindWord(word).value, value, min, max, std::dec);
}

int Command::CreateErrorCode(std::string& text, const char* word, tag_eSysErrors code) {
    char buffer[64];
    // The code is padded to a sign and at least four digits, so code 0 for the word STATUS gives
    // "STATUS -e +0000" and -5 ends in "-0005". The length limit on the word keeps the whole text
    // within the buffer.
    if (word != nullptr && word[0] != '\0' && std::strlen(word) < kMaxAnswerWordLength)
        std::snprintf(buffer, sizeof buffer, "%s -e %+05d", word, static_cast<int>(code));
    else
        std::snprintf(buffer, sizeof buffer, "-e %+05d", static_cast<int>(code));
    text = buffer;
    return SYS_OK;
}

int Command::Transmit(const char* data, unsigned int length) {
    return m_pEndpoint != nullptr ? m_pEndpoint->TxData(data, length) : SYS_FAILURE;
}

int Command::Transmit(const std::string& text) {
    return m_pEndpoint != nullptr ? m_pEndpoint->TxData(text) : SYS_FAILURE;
}

// Only an answer that went out counts: after a failed send the registry's answer is tried again.
bool Command::AddErrorCodeToResponse(tag_eSysErrors code) {
    // The first code delivered stands: a later one is dropped, and the caller still gets true.
    if (m_bAnswered)
        return true;
    std::string text;
    CreateErrorCode(text, GetCommandStr(), code);
    m_bAnswered = Transmit(text) >= 0;
    return m_bAnswered;
}

int Command::SendGenericResponse(tag_eSysErrors code) {
    return AddErrorCodeToResponse(code) ? SYS_OK : SYS_FAILURE;
}

int Command::SendBinary(const char* data, unsigned short length) {
    // Data implies success, so the answer goes out first with SYS_OK unless one was already
    // delivered. Its own send status is not returned; the result is that of the data.
    AddErrorCodeToResponse(SYS_OK);
    if (data == nullptr && length > 0)
        return SYS_NULL_ARGUMENT;
    return Transmit(data, length);
}

int Command::SendString(const std::string& text) {
    AddErrorCodeToResponse(SYS_OK);
    return Transmit(text);
}

// Sends the code as data, not as the answer: if nothing was answered before, the client first gets
// the answer with SYS_OK and then, for code -5, the text " -e -5".
int Command::SendErrorCode(tag_eSysErrors code) {
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, " -e %d\n", static_cast<int>(code));
    return SendBinary(buffer, static_cast<unsigned short>(length));
}

int Command::SendCommandName() {
    const char* word = GetCommandStr();
    return SendBinary(word, static_cast<unsigned short>(std::strlen(word)));
}

// Lines go out as strings so that no line is cut at the 16-bit length of SendBinary; a failed send ends the
// listing, since the client is gone.
int Command::SendFile(const std::string& path) {
    std::ifstream file(path);
    if (!file.is_open()) {
        // This text also follows an answer with SYS_OK, unless another was delivered earlier, so
        // only the return value tells the caller of the failure.
        SendString("File not found (" + path + ")\n");
        return SYS_FAILURE;
    }
    std::string line;
    // An empty file sends nothing here, not even the answer. getline drops the line end, so it is
    // added again, also to a last line that had none.
    while (std::getline(file, line)) {
        const int status = SendString(line + "\n");
        if (status < 0)
            return status;
    }
    return SYS_OK;
}
