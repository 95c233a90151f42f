#include "Presets.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vexlctl {

namespace {

constexpr std::string_view Extension = ".preset";
constexpr int PresetMaxCards = 4;

std::string Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// "[card N]" with N from 1 to 4: the CardIndex, or -1 when the line is no such header.
int CardHeader(const std::string& line) {
    if (line.size() != 8 || !line.starts_with("[card ") || line.back() != ']')
        return -1;
    const int number = line[6] - '0';
    return number >= 1 && number <= PresetMaxCards ? number - 1 : -1;
}

[[noreturn]] void Fail(const std::string& what, const fs::path& file) {
    throw std::runtime_error(what + " " + file.string() + ": " + std::strerror(errno));
}

} // namespace

fs::path PresetFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/')
        return fs::path(config) / "vexlor" / "presets";
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : "") / ".config" / "vexlor" / "presets";
}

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
    if (name.size() > 200)
        return "a preset name is at most 200 characters long";
    return std::nullopt;
}

fs::path PresetFile(std::string_view name) {
    if (PresetNameProblem(name))
        throw std::invalid_argument("bad preset name");
    return PresetFolder() / (std::string(name) + std::string(Extension));
}

std::vector<std::string> PresetNames() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(PresetFolder(), error)) {
        const std::string file = entry.path().filename().string();
        if (entry.is_regular_file() && file.ends_with(Extension)) {
            std::string name = file.substr(0, file.size() - Extension.size());
            if (!PresetNameProblem(name))
                names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string FormatPreset(std::span<const TCardSettings> cards) {
    std::string text = "# vexlctl preset: the mixer of " + std::to_string(cards.size()) +
                       (cards.size() == 1 ? " card\n" : " cards\n");
    for (std::size_t card = 0; card < cards.size(); ++card) {
        text += "\n[card " + std::to_string(card + 1) + "]\n";
        for (const TSettingKey& key : SettingKeys()) {
            if (key.Put == nullptr)
                continue;
            const int value = key.Get(cards[card]);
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

std::variant<TPreset, std::string> ParsePreset(std::string_view text) {
    TPreset preset;
    int card = -1;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string line = Trim(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        auto wrong = [&](const std::string& why) {
            return "line " + std::to_string(lineNumber) + " \"" + line + "\": " + why;
        };
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            card = CardHeader(line);
            if (card < 0)
                return wrong("not a card section ([card 1] to [card 4])");
            if (preset.Cards.contains(card))
                return wrong("the card's section appears twice");
            preset.Cards[card];
            continue;
        }
        if (card < 0)
            return wrong("a setting before the first [card N] section");
        auto assignment = ParseAssignment(line);
        if (auto* message = std::get_if<std::string>(&assignment))
            return wrong(*message);
        auto& assignments = preset.Cards[card];
        const TAssignment& parsed = std::get<TAssignment>(assignment);
        if (std::any_of(assignments.begin(), assignments.end(),
                        [&](const TAssignment& a) { return a.Key == parsed.Key; }))
            return wrong("the key appears twice in the card's section");
        assignments.push_back(parsed);
    }
    return preset;
}

void WriteFileAtomically(const fs::path& file, const std::string& text) {
    const fs::path folder = file.parent_path();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw std::runtime_error("cannot create " + folder.string() + ": " + error.message());
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        Fail("cannot create a file in", folder);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    const bool complete = written == text.size() && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!complete || ::rename(temporary.c_str(), file.c_str()) != 0) {
        const int failure = complete ? errno : savedErrno;
        ::unlink(temporary.c_str());
        errno = failure;
        Fail("cannot write", file);
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace vexlctl
