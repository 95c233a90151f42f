/*
 * Keeps named presets as text files in a per-user folder. PresetFolder and HomeFolder find the
 * folder, PresetNameProblem and PresetFile turn a name into a file there, and PresetNames lists
 * the valid ones. FormatPreset turns the cards' settings into [card N] sections of KEY=VALUE
 * lines, and ParsePreset reads such text back into a TPreset, stopping at the first bad line.
 * ReadPresetText loads a file after checking its kind and size. WriteFileAtomically replaces a
 * file through a temporary file and a rename, holding a lock on the folder so that writers take
 * turns.
 */
#include "Presets.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vexlctl {

namespace {

constexpr std::string_view Extension = ".preset";
// The same limit as the [card 1] to [card 4] headers CardHeader accepts; the header has room for
// one digit only.
constexpr int PresetMaxCards = 4;

// Only spaces, tabs and carriage returns count as blanks, and a line of nothing else becomes
// empty. Example: " \t[card 2]\r" gives "[card 2]".
std::string Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// "[card N]" with N from 1 to 4: the CardIndex, or -1 when the line is no such header.
int CardHeader(const std::string& line) {
    // Exactly eight characters, so the number is the single character at index 6. "[card 3]" gives
    // 2, while "[card 0]", "[card 5]", "[card 12]" and "[card x]" all give -1.
    if (line.size() != 8 || !line.starts_with("[card ") || line.back() != ']')
        return -1;
    const int number = line[6] - '0';
    return number >= 1 && number <= PresetMaxCards ? number - 1 : -1;
}

// Larger than any preset vexlctl writes (about 4 KiB a card) by far.
constexpr off_t MaxPresetBytes = 1 << 20;

// An exclusive lock on a folder while it lives (none when the folder cannot be opened).
class TFolderTurn {
public:
    // The lock belongs to the open descriptor and is released by the close in the destructor. A
    // failed open leaves FFd negative, and the holder carries on without a lock.
    explicit TFolderTurn(const fs::path& folder)
        : FFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // flock waits while another process holds the lock. A wait cut short by a signal (EINTR)
        // is retried; any other failure leaves the descriptor open but unlocked.
        while (FFd >= 0 && ::flock(FFd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~TFolderTurn() {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFolderTurn(const TFolderTurn&) = delete;
    TFolderTurn& operator=(const TFolderTurn&) = delete;

private:
    int FFd;
};

// Removes ".NAME.preset.XXXXXX" files: temporary presets of a writer killed before its rename.
void RemoveLeftTemporaries(const fs::path& folder) {
    // Errors are collected in `error` and not acted on: a folder that cannot be read or a file
    // that cannot be removed is left as it is.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The last 7 characters are "." and the six characters of the mkstemp template. Names
        // shorter than 7 get suffix 0 and fail the length test anyway.
        const std::size_t suffix = name.size() < 7 ? 0 : name.size() - 7;
        // Example: ".live.preset.a1B2c3" has 19 characters, more than the 15 required. It starts
        // with ".", has "." at index 12, the ".live.preset" before that ends with ".preset", and
        // "a1B2c3" is all letters and digits.
        const bool temporary =
            name.size() > 1 + Extension.size() + 7 && name.front() == '.' && name[suffix] == '.' &&
            std::string_view(name).substr(0, suffix).ends_with(Extension) &&
            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(suffix) + 1, name.end(),
                        [](unsigned char c) { return std::isalnum(c) != 0; });
        // Only regular files are removed; anything else carrying such a name stays.
        if (temporary && entry.is_regular_file(error))
            fs::remove(entry.path(), error);
    }
}

// Reads errno at the moment of the throw, so callers that close a file first restore errno to the
// failure they met.
[[noreturn]] void Fail(const std::string& what, const fs::path& file) {
    throw std::runtime_error(what + " " + file.string() + ": " + std::strerror(errno));
}

} // namespace

// XDG_CONFIG_HOME is used only when it is set to an absolute path; an empty or relative value
// falls back to the home folder.
fs::path PresetFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/')
        return fs::path(config) / "vexlor" / "presets";
    return HomeFolder() / ".config" / "vexlor" / "presets";
}

fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    // An empty or relative HOME is passed over in the same way.
    if (home != nullptr && home[0] == '/')
        return home;
    // Without HOME the user's entry in the password database names it, never the current folder.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r fills `entry` with strings stored inside `buffer`, and `found` stays null when
    // the user has no entry. Only an absolute home folder is accepted.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return found->pw_dir;
    // Thrown when neither HOME nor the password entry gives an absolute folder.
    throw std::runtime_error("the home folder is unknown: HOME is not set and the user has no "
                             "home folder; set XDG_CONFIG_HOME to a folder for the presets");
}

// Returns the first rule the name breaks, in this order, or nothing. PresetNames filters with the
// same rules, so every listed name can be passed to PresetFile.
std::optional<std::string> PresetNameProblem(std::string_view name) {
    if (name.empty())
        return "a preset needs a name";
    if (name.find('/') != std::string_view::npos)
        return "a preset name cannot contain \"/\"";
    if (name.front() == '.')
        return "a preset name cannot start with \".\"";
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return "a preset name cannot contain control characters";
    // size() counts bytes, so a multibyte name reaches the limit with fewer characters.
    if (name.size() > 200)
        return "a preset name is at most 200 characters long";
    return std::nullopt;
}

fs::path PresetFile(std::string_view name) {
    // No reason is returned from here; callers that want the reason call PresetNameProblem first.
    if (PresetNameProblem(name))
        throw std::invalid_argument("bad preset name");
    return PresetFolder() / (std::string(name) + std::string(Extension));
}

std::vector<std::string> PresetNames() {
    std::vector<std::string> names;
    std::error_code error;
    // A missing or unreadable folder sets `error` and yields no entries, so the result is an empty
    // list rather than an exception.
    for (const auto& entry : fs::directory_iterator(PresetFolder(), error)) {
        const std::string file = entry.path().filename().string();
        // A stem that fails PresetNameProblem is dropped: ".x.preset" gives ".x", which starts
        // with ".", so it is not listed.
        if (entry.is_regular_file() && file.ends_with(Extension)) {
            std::string name = file.substr(0, file.size() - Extension.size());
            if (!PresetNameProblem(name))
                names.push_back(std::move(name));
        }
    }
    // Sorted by byte value, so upper-case names come before lower-case ones.
    std::sort(names.begin(), names.end());
    return names;
}

std::string FormatPreset(std::span<const TCardSettings> cards) {
    // The first line is a comment that ParsePreset skips; the count picks between "1 card" and "2
    // cards".
    std::string text = "# vexlctl preset: the mixer of " + std::to_string(cards.size()) +
                       (cards.size() == 1 ? " card\n" : " cards\n");
    for (std::size_t card = 0; card < cards.size(); ++card) {
        // Sections are numbered from 1 by position in `cards`, the numbering CardHeader reads back
        // as index 0 onward.
        text += "\n[card " + std::to_string(card + 1) + "]\n";
        for (const TSettingKey& key : SettingKeys()) {
            // Keys without a Put cannot be set, so a preset leaves them out.
            if (key.Put == nullptr)
                continue;
            const int value = key.Get(cards[card]);
            // Each value is formatted and then parsed back. Only text that parses to a number is
            // written as a setting; anything else becomes a "#" line, which ParsePreset skips.
            const std::string shown = key.Format(value);
            // A value the driver holds but that has no name cannot be set again; it stays out.
            if (std::holds_alternative<int>(ParseValue(key, shown)))
                text += std::string(key.Name) + "=" + shown + "\n";
            else
                text += "# " + std::string(key.Name) + " is " + shown +
                        ", a value it cannot be set to\n";
        }
    }
    return text;
}

// Reads line by line, keeping the current section in `card` (-1 before the first header). The
// first problem ends the parse with a message naming the line number and the trimmed line.
std::variant<TPreset, std::string> ParsePreset(std::string_view text) {
    TPreset preset;
    int card = -1;
    int lineNumber = 0;
    while (!text.empty()) {
        // A last line without "\n" ends at the end of the text: "a\nb" gives lines "a" and "b",
        // and "a\n" gives only "a".
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view raw = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        // Text only: a NUL or another control character (tabs and line ends aside) says the
        // file is something else, and would garble the message that shows the line.
        if (std::any_of(raw.begin(), raw.end(), [](char c) {
                const auto u = static_cast<unsigned char>(c);
                // Tab and carriage return are let through because Trim removes them; 0x7F is DEL.
                return (u < 0x20 && c != '\t' && c != '\r') || u == 0x7F;
            }))
            return "line " + std::to_string(lineNumber) +
                   ": a control character; a preset is a text file";
        const std::string line = Trim(raw);
        auto wrong = [&](const std::string& why) {
            return "line " + std::to_string(lineNumber) + " \"" + line + "\": " + why;
        };
        // Blank lines and "#" comments are skipped after trimming, so an indented "#" line is a
        // comment too.
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            card = CardHeader(line);
            if (card < 0)
                return wrong("not a card section ([card 1] to [card 4])");
            // A second header for the same card is refused even when the first section was empty,
            // because the header alone creates the entry.
            if (preset.Cards.contains(card))
                return wrong("the card's section appears twice");
            // operator[] creates an empty list, so a "[card 2]" section with no settings still
            // names card 2 in the preset.
            preset.Cards[card];
            continue;
        }
        if (card < 0)
            return wrong("a setting before the first [card N] section");
        // ParseAssignment checks the KEY=VALUE line, and its message is shown together with the
        // line number.
        auto assignment = ParseAssignment(line);
        if (auto* message = std::get_if<std::string>(&assignment))
            return wrong(*message);
        auto& assignments = preset.Cards[card];
        const TAssignment& parsed = std::get<TAssignment>(assignment);
        // Duplicate keys are checked per section, so the same key may appear once under each card.
        if (Assigns(assignments, parsed.Key))
            return wrong("the key appears twice in the card's section");
        assignments.push_back(parsed);
    }
    // Text made only of comments and blank lines is refused here.
    if (preset.Cards.empty())
        return std::string("no [card N] section: the file holds no preset");
    return preset;
}

std::string ReadPresetText(const fs::path& file) {
    // Without blocking: a FIFO or a device is refused below instead of waited for.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A missing file gets its own message; every other open error goes through Fail with
        // errno.
        if (errno == ENOENT)
            throw std::runtime_error("there is no preset (" + file.string() + ")");
        Fail("cannot read", file);
    }
    struct stat st {};
    std::string text;
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // Nothing is read from a file that is not regular or that fstat already shows as too large.
    if (regular && st.st_size <= MaxPresetBytes) {
        // One byte more than the limit is requested, so a file that grew past the limit after
        // fstat still shows as too large below.
        text.resize(static_cast<std::size_t>(MaxPresetBytes) + 1);
        std::size_t got = 0;
        // The loop stops at end of file (n == 0) or when the buffer is full. A read interrupted by
        // EINTR adds nothing and is retried.
        for (ssize_t n = 1; n != 0 && got<text.size(); got += n> 0 ? std::size_t(n) : 0) {
            n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno != EINTR) {
                // errno is saved across close, which may change it, so that Fail reports the read
                // error.
                const int failure = errno;
                ::close(fd);
                errno = failure;
                Fail("cannot read", file);
            }
        }
        text.resize(got);
    }
    ::close(fd);
    // These checks run after the close, so none of these throws leaves a descriptor open.
    if (!regular)
        throw std::runtime_error(file.string() + " is not a regular file");
    if (text.empty())
        throw std::runtime_error(file.string() + " is empty");
    if (text.size() > static_cast<std::size_t>(MaxPresetBytes))
        throw std::runtime_error(file.string() + " is larger than a preset can be");
    return text;
}

void WriteFileAtomically(const fs::path& file, const std::string& text) {
    // The temporary file is made in the target's own folder, so the rename stays within one file
    // system.
    const fs::path folder = file.parent_path();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw std::runtime_error("cannot create " + folder.string() + ": " + error.message());
    // Writers take turns on the folder, so a temporary file found while holding it was left by
    // a writer killed before its rename.
    const TFolderTurn turn(folder);
    // Runs while the lock is held, when no other writer can be between its mkstemp and its rename.
    RemoveLeftTemporaries(folder);
    // The name is "." + file name + ".XXXXXX", the shape RemoveLeftTemporaries looks for. mkstemp
    // replaces the X's and creates the file with mode 0600.
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        Fail("cannot create a file in", folder);
    std::size_t written = 0;
    // A partial write continues from where it stopped, and EINTR is retried. A zero or failed
    // write ends the loop with `written` short, which counts as failure below.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    // The 0600 from mkstemp is widened to 0644, and fsync puts the data on disk before the rename
    // makes it visible under the preset's name. The && stops at the first step that fails.
    const bool complete = written == text.size() && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    // The failing step's errno is saved before close can change it.
    const int savedErrno = errno;
    ::close(fd);
    // rename replaces an existing preset of that name in one step. On any failure the temporary
    // file is removed and errno is set to the failure: the saved one for a failed write, fchmod or
    // fsync, otherwise the rename's own.
    if (!complete || ::rename(temporary.c_str(), file.c_str()) != 0) {
        const int failure = complete ? errno : savedErrno;
        ::unlink(temporary.c_str());
        errno = failure;
        Fail("cannot write", file);
    }
    // The folder is synced so that the rename itself reaches the disk. The lock held by `turn`
    // ends when the function returns.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace vexlctl
