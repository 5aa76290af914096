#pragma once

#include "foundation/Debug.h"
#include "foundation/SysErrors.h"

#include <ios>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

class UserInterface;

// Reads one value of T from the text in the given base; the target is written only when the read succeeds.
// Leading white space is skipped, trailing characters are ignored, and hexadecimal may carry a "0x" prefix.
template <typename T> bool from_string(T& target, const std::string& text, std::ios_base& (*base)(std::ios_base&)) {
    std::istringstream stream(text);
    T value{};
    stream >> base >> value;
    if (stream.fail())
        return false;
    target = value;
    return true;
}

// Splits a console line into at most Command::kMaxWords words. Blanks separate words (tabs do not); a word that
// starts with a double quote runs to the next quote and may hold blanks; a quote inside an unquoted word starts a
// quoted word without ending the unquoted one, which then reads on to the end of the quoted word. The first word
// is upper-cased. The line needs no terminator and is not changed.
std::vector<std::string> SplitCommandLine(const char* line, int length);

// One parsed console line: the command word, its number, the words that follow and the endpoint that sent it.
// Option lookups are pure scans of the words, so they may be repeated in any order and from any thread.
class Command : public CommandIF {
public:
    static constexpr int kMaxWords = 15;
    // A command word of this length or longer is left out of its answer.
    static constexpr size_t kMaxAnswerWordLength = 30;

    // Copies the words, so the caller's buffer may be reused once the Command exists.
    Command(int number, int argc, char** argv, UserInterface* endpoint, tag_eSysErrors* result);
    Command(int number, std::vector<std::string> words, UserInterface* endpoint);

    int GetCommand() const { return m_iNumber; }
    const char* GetCommandStr() const;
    UserInterface* GetUI() const { return m_pEndpoint; }
    int GetArgc() const { return static_cast<int>(m_words.size()); }
    // The word at that position, or null outside 0 to argc - 1.
    const char* GetArgv(int index) const;
    bool IsAnswered() const { return m_bAnswered; }

    static void PrintArgs(int argc, char** argv);

    // The word options the handler knows: an abbreviation then stands for the one option it begins, and a word that
    // is itself an option never stands for a longer one ("--sat" is not "--satclip"). Without it, any beginning of
    // the option looked up matches.
    void SetWordOptions(std::vector<std::string> words) { m_wordOptions = std::move(words); }

    bool OptionPresent(char letter) const;
    bool GetOptionString(char letter, std::string& value) const;
    bool GetString(char letter, std::string& value) const { return GetOptionString(letter, value); }
    bool OptionPresent(const std::string& word) const;
    bool GetOptionString(const std::string& word, std::string& value) const;
    bool IsQuery() const;
    bool IsHelpRequest() const { return OptionPresent(std::string("help")); }
    bool IsListRequest() const { return OptionPresent(std::string("list")); }

    bool GetInt(char letter, int& value) const;
    bool GetInt(char letter, int& value, int min, int max) const;
    bool GetInt(char letter, int& value, int min, int max, int defaultValue) const;
    bool GetInt(const std::string& word, int& value, int min, int max) const;
    bool GetHex(char letter, int& value) const;
    bool GetHex(char letter, int& value, int min, int max) const;
    bool GetHex(char letter, int& value, int min, int max, int defaultValue) const;
    bool GetHex(char letter, unsigned int& value) const;
    bool GetHex(const std::string& word, unsigned int& value) const;
    bool GetFloat(char letter, float& value) const;
    bool GetFloat(char letter, float& value, float min, float max) const;
    bool GetFloat(char letter, float& value, float min, float max, float defaultValue) const;
    bool GetFloat(const std::string& word, float& value, float min, float max) const;

    static int CreateErrorCode(std::string& text, const char* word, tag_eSysErrors code);
    bool AddErrorCodeToResponse(tag_eSysErrors code);
    int SendGenericResponse(tag_eSysErrors code);
    int SendBinary(const char* data, unsigned short length) override;
    int SendString(const std::string& text);
    int SendErrorCode(tag_eSysErrors code);
    int SendCommandName();
    int SendFile(const std::string& path);

private:
    // What a lookup found: the option was present, and its value when it has one.
    struct OptionHit {
        bool present = false;
        std::optional<std::string> value;
    };
    OptionHit FindLetter(char letter) const;
    OptionHit FindWord(const std::string& word) const;
    bool WordMatches(const std::string& typed, const std::string& wanted) const;
    int Transmit(const char* data, unsigned int length);
    int Transmit(const std::string& text);

    int m_iNumber;
    std::vector<std::string> m_words;
    UserInterface* m_pEndpoint;
    bool m_bAnswered = false;
    std::vector<std::string> m_wordOptions;
};
