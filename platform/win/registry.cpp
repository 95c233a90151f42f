/*
 * Keeps a registry in one REGEDIT4-style text file in the Windows directory and implements the
 * Reg* calls on it. Each call turns its handle into a path of key names, loads and parses the
 * whole file into a TRegDocument tree, and works on that tree. Reading calls throw the tree away
 * afterwards. Changing calls go through Change, which holds a folder lock across load, edit and
 * save and replaces the file by renaming a temporary over it. Handles are small numbers mapped to
 * key paths in OpenKeys. Comment and unreadable lines inside keys are written back where they
 * stood.
 */
#include "registry.h"

#include "internal.h"
#include "paths.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win {
namespace {

// ---- names ----------------------------------------------------------------------------------

char Fold(char c) {
    // Folds only ASCII capitals, so other bytes must match exactly; for example, Software and
    // SOFTWARE match.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i]))
            return false;
    return true;
}

bool StartsWithName(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

// Blanks are only spaces and tabs; an all-blank string gives an empty view instead of arithmetic
// on npos.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

using TKeyPath = std::vector<std::string>;

// Splits "a\b\c"; false when a name in it is empty.
bool SplitPath(std::string_view path, TKeyPath& names) {
    std::size_t start = 0;
    while (true) {
        const auto end = path.find('\\', start);
        const auto name = path.substr(start, end == std::string_view::npos ? end : end - start);
        // A leading, trailing or doubled backslash gives an empty name. Names read before it stay
        // in `names`, so after a false result the vector must not be used; for example, "a\\b"
        // leaves {"a"}.
        if (name.empty())
            return false;
        names.emplace_back(name);
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
    }
}

// ---- the registry as held in the file -------------------------------------------------------

struct TRegValue {
    std::string Name; // empty: the key's default value
    // The data as written: the text after '=' and any continuation lines.
    std::vector<std::string> Data;
};

// One line of a key in file order: a value, or a line kept as it stands (a comment, something
// unreadable).
struct TRegLine {
    // Either IsValue holds and Value is set, or the line is kept as it stands in Text.
    bool IsValue = false;
    TRegValue Value;
    std::string Text;
};

struct TRegKey {
    std::string Name;
    bool Listed = false; // has its own [key] line (keys on the way to it need none)
    std::vector<TRegLine> Lines;
    // Kept in the order first met in the file or created; RegEnumKeyA indexes this order.
    std::vector<std::unique_ptr<TRegKey>> Subkeys;

    // A linear search that ignores case; it returns the first match.
    TRegKey* Find(std::string_view name) {
        for (auto& key : Subkeys)
            if (SameName(key->Name, name))
                return key.get();
        return nullptr;
    }
    // Returns an existing subkey whatever its spelling; a new subkey keeps the caller's spelling.
    TRegKey& Obtain(const std::string& name) {
        if (TRegKey* key = Find(name))
            return *key;
        Subkeys.push_back(std::make_unique<TRegKey>());
        Subkeys.back()->Name = name;
        return *Subkeys.back();
    }
    // Erases every subkey of that name, together with its whole subtree.
    void Remove(std::string_view name) {
        std::erase_if(Subkeys, [&](const auto& key) { return SameName(key->Name, name); });
    }
    TRegValue* FindValue(std::string_view name) {
        for (auto& line : Lines)
            if (line.IsValue && SameName(line.Value.Name, name))
                return &line.Value;
        return nullptr;
    }
    // An existing value of the same name keeps its place among the lines but takes the new
    // spelling and data; otherwise the value goes after the key's last line. So a name repeated in
    // the file keeps its first position and its last data.
    void SetValue(TRegValue value) {
        if (TRegValue* existing = FindValue(value.Name))
            *existing = std::move(value);
        else
            Lines.push_back({true, std::move(value), {}});
    }
    // True when at least one line was erased; every value line of that name goes.
    bool RemoveValue(std::string_view name) {
        return std::erase_if(Lines, [&](const TRegLine& line) {
                   return line.IsValue && SameName(line.Value.Name, name);
               }) != 0;
    }
};

struct TRegDocument {
    std::vector<std::string> Preamble; // lines between the header and the first key
    TRegKey Top;                       // its subkeys are the roots

    // The key at `path` (starting with a root), or nullptr. Roots always exist.
    TRegKey* Find(const TKeyPath& path) {
        // Top.Obtain creates a missing first name, which is why roots always exist. This changes
        // the document, and `path` must not be empty. A root made this way holds nothing, so
        // WriteKey leaves it out of the file.
        TRegKey* key = &Top.Obtain(path.front());
        for (std::size_t i = 1; i < path.size() && key != nullptr; ++i)
            key = key->Find(path[i]);
        return key;
    }
    // Creates every missing key along the path; the caller decides which of them is Listed.
    TRegKey& Obtain(const TKeyPath& path) {
        TRegKey* key = &Top;
        for (const auto& name : path)
            key = &key->Obtain(name);
        return *key;
    }
    // A one-name path removes a root from Top; a missing parent makes this do nothing.
    void Remove(const TKeyPath& path) {
        TKeyPath parentPath(path.begin(), path.end() - 1);
        if (TRegKey* parent = parentPath.empty() ? &Top : Find(parentPath))
            parent->Remove(path.back());
    }
};

// Load compares the trimmed first line with this, case included.
constexpr std::string_view Header = "REGEDIT4";

// Reads a quoted name or string starting at text[pos] == '"'; `pos` ends after the closing quote.
bool ReadQuoted(std::string_view text, std::size_t& pos, std::string& result) {
    // A backslash makes the next character literal, so "a\"b" reads as a"b. An unclosed string
    // returns false with `pos` at the end of the text.
    result.clear();
    for (++pos; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c == '\\' && pos + 1 < text.size())
            c = text[++pos];
        result.push_back(c);
    }
    return false;
}

// The inverse of ReadQuoted: only a backslash or a quote gets a backslash in front of it.
std::string Quoted(std::string_view text) {
    std::string result = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            result.push_back('\\');
        result.push_back(c);
    }
    return result + "\"";
}

// Parses the `"name"=` or `@=` start of a value line; `dataStart` is where the data begins.
bool ReadValueName(std::string_view line, std::string& name, std::size_t& dataStart) {
    // Leading blanks are allowed; '@' names the default value, which is stored with an empty name.
    std::size_t pos = line.find_first_not_of(" \t");
    if (pos == std::string_view::npos)
        return false;
    if (line[pos] == '@') {
        name.clear();
        ++pos;
    } else if (line[pos] != '"' || !ReadQuoted(line, pos, name)) {
        return false;
    }
    // Blanks may stand between the name and '='. The data starts right after '=' with its own
    // blanks kept, so the line is written back unchanged.
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string_view::npos || line[pos] != '=')
        return false;
    dataStart = pos + 1;
    return true;
}

// Whether a hex list goes on in the next line (only hex lists are continued).
bool Continues(const TRegValue& value) {
    // Matches both hex: and hex(n): data, ignoring case. A first part "hex:01,02,\" continues and
    // "hex:01,02" does not. Only the newest part is tested, so the chain ends at the first line
    // that does not end in a backslash.
    const auto trimmed = Trim(value.Data.back());
    return StartsWithName(Trim(value.Data.front()), "hex") && !trimmed.empty() &&
           trimmed.back() == '\\';
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline splits on LF and the CR is then dropped, so CR LF and LF files read alike. A final
    // line end makes no empty last line.
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// Reads the file's text into `doc`, applying `[-key]` and `"name"=-` lines as an import does.
void Parse(const std::vector<std::string>& lines, TRegDocument& doc) {
    TRegKey* current = nullptr;
    bool deleted = false; // after a [-key] line: its value lines belong to no key
    // Starts at index 1 because Load has already checked the header. Blank lines are dropped,
    // since Serialize writes its own blank line after each key.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const auto trimmed = Trim(line);
        if (trimmed.empty())
            continue;
        TKeyPath path;
        // A bracket line whose path cannot be split, such as [] or [a\\b], falls through. Without
        // a minus it is kept as a text line; with a minus it is dropped, along with the lines
        // after it up to the next bracket line.
        if (trimmed.front() == '[' && trimmed.back() == ']') {
            auto inner = trimmed.substr(1, trimmed.size() - 2);
            deleted = !inner.empty() && inner.front() == '-';
            // The key and its subtree go at once, as an import does; `deleted` stays set so the
            // lines that follow are dropped.
            if (deleted && SplitPath(inner.substr(1), path)) {
                doc.Remove(path);
                current = nullptr;
                continue;
            }
            if (!deleted && SplitPath(inner, path)) {
                // Keys on the way are created unlisted; a key named twice in the file merges into
                // one.
                current = &doc.Obtain(path);
                current->Listed = true;
                continue;
            }
        }
        if (deleted)
            continue;
        TRegValue value;
        std::size_t dataStart = 0;
        if (current != nullptr && ReadValueName(line, value.Name, dataStart)) {
            value.Data.push_back(line.substr(dataStart));
            // `"name"=-` removes a value read earlier in this same key. The line itself is not
            // stored, so the deletion no longer appears in the file after the next save.
            if (Trim(value.Data.front()) == "-") {
                current->RemoveValue(value.Name);
                continue;
            }
            // Continuation lines are taken raw, blank ones included; a blank part ends the chain.
            while (Continues(value) && i + 1 < lines.size())
                value.Data.push_back(lines[++i]);
            current->SetValue(std::move(value));
        } else if (current != nullptr) {
            // Any other line inside a key is kept in place; before the first key it joins the
            // preamble.
            current->Lines.push_back({false, {}, line});
        } else {
            doc.Preamble.push_back(line);
        }
    }
}

// Writes depth-first, each key before its subkeys, under full backslash paths. An empty root needs
// no line because Find recreates it. A key with subkeys but nothing of its own needs none either,
// because Obtain rebuilds it from its child's path on reload.
void WriteKey(std::string& out, const TRegKey& key, const std::string& path, bool isRoot) {
    // A key needs its own line when it was listed, holds lines, or would vanish without one.
    if (key.Listed || !key.Lines.empty() || (!isRoot && key.Subkeys.empty())) {
        out += "[" + path + "]\r\n";
        for (const auto& line : key.Lines) {
            if (!line.IsValue) {
                out += line.Text + "\r\n";
                continue;
            }
            out += line.Value.Name.empty() ? "@" : Quoted(line.Value.Name);
            out += "=";
            // Continuation parts go on lines of their own, so a hex list read over several lines
            // is written back the same way.
            for (std::size_t i = 0; i < line.Value.Data.size(); ++i)
                out += (i > 0 ? "\r\n" : "") + line.Value.Data[i];
            out += "\r\n";
        }
        out += "\r\n";
    }
    for (const auto& sub : key.Subkeys)
        WriteKey(out, *sub, path + "\\" + sub->Name, false);
}

// The header, a blank line, the preamble plus one blank line when there is one, then every root in
// order.
std::string Serialize(const TRegDocument& doc) {
    std::string out = std::string(Header) + "\r\n\r\n";
    for (const auto& line : doc.Preamble)
        out += line + "\r\n";
    if (!doc.Preamble.empty())
        out += "\r\n";
    for (const auto& root : doc.Top.Subkeys)
        WriteKey(out, *root, root->Name, true);
    return out;
}

// ---- value data -----------------------------------------------------------------------------

bool ReadHexBytes(std::string_view text, std::vector<BYTE>& bytes) {
    std::string digits;
    for (char c : text) {
        if (c == ',' || c == '\\' || c == ' ' || c == '\t') {
            if (!digits.empty() && digits.size() <= 2)
                bytes.push_back(static_cast<BYTE>(std::strtoul(digits.c_str(), nullptr, 16)));
            else if (!digits.empty())
                return false;
            digits.clear();
        } else if (std::isxdigit(static_cast<unsigned char>(c))) {
            digits.push_back(c);
        } else {
            return false;
        }
    }
    if (digits.size() > 2)
        return false;
    if (!digits.empty())
        bytes.push_back(static_cast<BYTE>(std::strtoul(digits.c_str(), nullptr, 16)));
    return true;
}

bool Decode(const TRegValue& value, DWORD& type, std::vector<BYTE>& bytes) {
    std::string data;
    // Parts are joined with nothing between them; the backslash that ended a continued part still
    // separates its hex bytes.
    for (const auto& part : value.Data)
        data += part;
    const std::string_view text = Trim(data);
    bytes.clear();
    // Text after the closing quote must be blank. The bytes carry a closing NUL, so "ab" decodes
    // to 3 bytes.
    if (!text.empty() && text.front() == '"') {
        std::string str;
        std::size_t pos = 0;
        if (!ReadQuoted(text, pos, str) || !Trim(text.substr(pos)).empty())
            return false;
        type = REG_SZ;
        bytes.assign(str.begin(), str.end());
        bytes.push_back(0);
        return true;
    }
    // The prefix is matched without case. One to eight hex digits with nothing after them are
    // accepted and stored little-endian: dword:00000102 gives 02 01 00 00.
    if (StartsWithName(text, "dword:")) {
        const std::string digits(text.substr(6));
        char* end = nullptr;
        const unsigned long number = std::strtoul(digits.c_str(), &end, 16);
        if (digits.empty() || digits.size() > 8 || *end != '\0')
            return false;
        type = REG_DWORD;
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<BYTE>(number >> shift));
        return true;
    }
    if (StartsWithName(text, "hex:")) {
        type = REG_BINARY;
        return ReadHexBytes(text.substr(4), bytes);
    }
    // The number inside hex(...) is read as hex and becomes the type without any check:
    // hex(7):61,00 gives type 7 and the bytes 61 00.
    if (StartsWithName(text, "hex(")) {
        const auto close = text.find("):");
        if (close == std::string_view::npos)
            return false;
        type = static_cast<DWORD>(
            std::strtoul(std::string(text.substr(4, close - 4)).c_str(), nullptr, 16));
        return ReadHexBytes(text.substr(close + 2), bytes);
    }
    // Any other form, such as a bare number, makes RegQueryValueExA report ERROR_INVALID_DATA.
    return false;
}

std::string Encode(DWORD type, const BYTE* data, DWORD size) {
    char buffer[16];
    // The text ends at its first NUL or at `size`, whichever comes first, so a stored closing NUL
    // is not written.
    if (type == REG_SZ) {
        const auto* text = reinterpret_cast<const char*>(data);
        return Quoted(std::string_view(text, std::find(text, text + size, '\0') - text));
    }
    if (type == REG_DWORD) {
        // Reads four bytes little-endian; RegSetValueExA has required a size of 4. The bytes 78 56
        // 34 12 give dword:12345678.
        const DWORD number = data[0] | data[1] << 8 | data[2] << 16 | DWORD{data[3]} << 24;
        std::snprintf(buffer, sizeof buffer, "dword:%08x", number);
        return buffer;
    }
    // Every other type becomes a one-line hex list, hex: for REG_BINARY and hex(type): otherwise;
    // type 7 with 61 00 gives hex(7):61,00. The 16-byte buffer holds the longest prefix,
    // hex(ffffffff):.
    std::string out = "hex:";
    if (type != REG_BINARY) {
        std::snprintf(buffer, sizeof buffer, "hex(%x):", type);
        out = buffer;
    }
    for (DWORD i = 0; i < size; ++i) {
        std::snprintf(buffer, sizeof buffer, i > 0 ? ",%02x" : "%02x", data[i]);
        out += buffer;
    }
    return out;
}

// ---- the file -------------------------------------------------------------------------------

LONG Load(TRegDocument& doc) {
    // A missing or empty file leaves `doc` empty; roots then appear only when Find asks for them.
    std::ifstream in(RegistryFileName(), std::ios::binary);
    if (!in)
        return ERROR_SUCCESS; // no file yet: an empty registry
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return ERROR_REGISTRY_IO_FAILED;
    const auto lines = SplitLines(text.str());
    if (lines.empty())
        return ERROR_SUCCESS;
    // Only the first line is checked, after trimming blanks, and it must match exactly.
    if (Trim(lines.front()) != Header)
        return ERROR_REGISTRY_CORRUPT;
    Parse(lines, doc);
    return ERROR_SUCCESS;
}

// Writes the text to a temporary file beside the registry file and renames it over it, keeping
// the file's permissions.
LONG Save(const TRegDocument& doc, mode_t mode) {
    const std::string fileName = RegistryFileName();
    // mkstemp replaces the X's with a unique suffix and creates the file in the registry's own
    // directory, so rename can put it in place in one step.
    std::string temp = fileName + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return ERROR_REGISTRY_IO_FAILED;
    const std::string text = Serialize(doc);
    // Permissions are set before any data is written; if fchmod fails, the writes are skipped but
    // the file is still closed.
    bool ok = ::fchmod(fd, mode) == 0;
    // write may take fewer bytes than asked; the loop goes on from where it stopped, and a result
    // of 0 or -1 ends it as a failure.
    for (std::size_t done = 0; ok && done < text.size();) {
        const auto written = ::write(fd, text.data() + done, text.size() - done);
        ok = written > 0;
        done += ok ? static_cast<std::size_t>(written) : 0;
    }
    // The call comes before `&& ok`, so fsync and close run even after a failed write.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // On any failure the temporary is removed and the registry file stays as it was.
    if (!ok || ::rename(temp.c_str(), fileName.c_str()) != 0) {
        ::unlink(temp.c_str());
        return ERROR_REGISTRY_IO_FAILED;
    }
    return ERROR_SUCCESS;
}

// Runs `change` on the registry as the file holds it now and writes the result back when the
// change succeeds. The permission bits are judged here rather than left to the system: a
// privileged process could otherwise replace a read-only registry.
LONG Change(const std::function<LONG(TRegDocument&)>& change) {
    // Changes from several processes come one after the other.
    const detail::TFolderLock lock(WindowsDir());
    if (!lock.Held())
        return ERROR_REGISTRY_IO_FAILED;
    lock.RemoveLeftTemporaries(RegistryFileName());
    TRegDocument doc;
    if (const LONG error = Load(doc); error != ERROR_SUCCESS)
        return error;
    // A failing change returns its own error and nothing is written, because `doc` is local.
    if (const LONG error = change(doc); error != ERROR_SUCCESS)
        return error;
    struct stat st {};
    mode_t mode = 0644;
    // Checked after the change, so a change's own error, such as a missing value, comes before
    // ERROR_ACCESS_DENIED. A file with no write bit for anyone is refused. A missing file is
    // created with 0644; an existing one keeps its bits, special bits included.
    if (::stat(RegistryFileName().c_str(), &st) == 0) {
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return ERROR_ACCESS_DENIED;
        mode = st.st_mode & 07777;
    }
    return Save(doc, mode);
}

// ---- handles --------------------------------------------------------------------------------

std::recursive_mutex CallLock; // one registry call at a time within the process
// Maps a handle number to the key path it was opened on. A handle names a path, so if its key is
// deleted and created again, the handle works again.
std::map<std::uintptr_t, TKeyPath> OpenKeys;
// Only grows, so RegCloseKey never makes a number available again.
std::uintptr_t NextHandle = 1;

// Gives the name each predefined root uses as the first path element in the file; any other handle
// gives nullptr and is looked up in OpenKeys.
const char* RootName(HKEY key) {
    static const std::pair<HKEY, const char*> roots[] = {
        {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},     {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
        {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},   {HKEY_USERS, "HKEY_USERS"},
        {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG"}, {HKEY_DYN_DATA, "HKEY_DYN_DATA"},
    };
    for (const auto& [root, name] : roots)
        if (root == key)
            return name;
    return nullptr;
}

// The key named by a handle and a relative path.
struct TTarget {
    TKeyPath Base; // the handle's key
    TKeyPath Full; // the handle's key followed by the relative path
};

// A null or empty subKey names the handle's own key. A handle on HKEY_CURRENT_USER\Software with
// subKey "A\B" gives Base {HKEY_CURRENT_USER, Software} and Full {HKEY_CURRENT_USER, Software, A,
// B}.
LONG Resolve(HKEY key, LPCSTR subKey, TTarget& target) {
    if (const char* root = RootName(key)) {
        target.Base = {root};
    } else {
        const auto open = OpenKeys.find(reinterpret_cast<std::uintptr_t>(key));
        if (open == OpenKeys.end())
            return ERROR_INVALID_HANDLE;
        target.Base = open->second;
    }
    target.Full = target.Base;
    if (subKey != nullptr && *subKey != '\0' && !SplitPath(subKey, target.Full))
        return ERROR_BADKEY;
    return ERROR_SUCCESS;
}

// Finds the target key in `doc`: ERROR_KEY_DELETED when the handle's own key is gone.
LONG Locate(TRegDocument& doc, const TTarget& target, TRegKey*& key) {
    // A root Base is always found, because Find creates roots; for an opened handle, a missing
    // Base means its key has been removed.
    if (doc.Find(target.Base) == nullptr)
        return ERROR_KEY_DELETED;
    key = doc.Find(target.Full);
    return key != nullptr ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

HKEY NewHandle(const TKeyPath& path) {
    const std::uintptr_t id = NextHandle++;
    OpenKeys[id] = path;
    return reinterpret_cast<HKEY>(id);
}

// Resolves the handle and runs `action` on the key in the registry as it is now (read only).
LONG WithKey(HKEY key, LPCSTR subKey, const std::function<LONG(TRegKey&, const TTarget&)>& action) {
    // Reads without the folder lock; because Save renames a whole file into place, the read sees
    // either the old file or the new one.
    TTarget target;
    if (const LONG error = Resolve(key, subKey, target); error != ERROR_SUCCESS)
        return error;
    TRegDocument doc;
    TRegKey* found = nullptr;
    // `error` is reused so that Locate's result is the one returned.
    if (LONG error = Load(doc);
        error != ERROR_SUCCESS || (error = Locate(doc, target, found)) != ERROR_SUCCESS)
        return error;
    return action(*found, target);
}

// As WithKey, and writes the changed registry back.
LONG ChangeKey(HKEY key, LPCSTR subKey,
               const std::function<LONG(TRegDocument&, TRegKey&, const TTarget&)>& action) {
    TTarget target;
    if (const LONG error = Resolve(key, subKey, target); error != ERROR_SUCCESS)
        return error;
    // Resolve runs before the folder lock, since it reads only OpenKeys; Locate runs under the
    // lock against the freshly loaded file.
    return Change([&](TRegDocument& doc) -> LONG {
        TRegKey* found = nullptr;
        if (const LONG error = Locate(doc, target, found); error != ERROR_SUCCESS)
            return error;
        return action(doc, *found, target);
    });
}

} // namespace

std::string RegistryFileName() {
    return HostPath(WindowsDir() + "\\registry.reg");
}

// Opens only keys that exist, giving ERROR_FILE_NOT_FOUND otherwise. Each call makes a new handle,
// even for a path already open, and *result is set only on success.
LONG RegOpenKeyA(HKEY key, LPCSTR subKey, HKEY* result) {
    std::lock_guard lock(CallLock);
    return WithKey(key, subKey, [&](TRegKey&, const TTarget& target) -> LONG {
        *result = NewHandle(target.Full);
        return ERROR_SUCCESS;
    });
}

LONG RegCreateKeyA(HKEY key, LPCSTR subKey, HKEY* result) {
    std::lock_guard lock(CallLock);
    // CallLock is recursive because this nested call takes it again. Any result except a missing
    // key, success included, is returned as it is.
    if (const LONG opened = RegOpenKeyA(key, subKey, result); opened != ERROR_FILE_NOT_FOUND)
        return opened;
    TTarget target;
    Resolve(key, subKey, target); // cannot fail: RegOpenKeyA resolved it
    // The file may have changed since the open read it, so the base is checked again under the
    // folder lock, and Obtain reuses a key created in the meantime. Only the last key of the path
    // is Listed; the keys on the way to it get their place from it.
    const LONG error = Change([&](TRegDocument& doc) -> LONG {
        if (doc.Find(target.Base) == nullptr)
            return ERROR_KEY_DELETED;
        doc.Obtain(target.Full).Listed = true;
        return ERROR_SUCCESS;
    });
    if (error == ERROR_SUCCESS)
        *result = NewHandle(target.Full);
    return error;
}

LONG RegCloseKey(HKEY key) {
    std::lock_guard lock(CallLock);
    // Root handles are not in OpenKeys, so closing one does nothing.
    if (RootName(key) != nullptr)
        return ERROR_SUCCESS;
    return OpenKeys.erase(reinterpret_cast<std::uintptr_t>(key)) != 0 ? ERROR_SUCCESS
                                                                      : ERROR_INVALID_HANDLE;
}

LONG RegDeleteKeyA(HKEY key, LPCSTR subKey) {
    std::lock_guard lock(CallLock);
    return ChangeKey(key, subKey, [](TRegDocument& doc, TRegKey&, const TTarget& target) -> LONG {
        // A one-name path is a root, which cannot be deleted. A missing key has already given
        // ERROR_FILE_NOT_FOUND from Locate. The key goes with all its subkeys, and handles opened
        // on it then get ERROR_KEY_DELETED.
        if (target.Full.size() < 2)
            return ERROR_ACCESS_DENIED;
        doc.Remove(target.Full);
        return ERROR_SUCCESS;
    });
}

LONG RegEnumKeyA(HKEY key, DWORD index, LPSTR name, DWORD size) {
    std::lock_guard lock(CallLock);
    return WithKey(key, nullptr, [&](TRegKey& found, const TTarget&) -> LONG {
        // The index counts subkeys from 0 in file order; the file is read again for each index.
        if (index >= found.Subkeys.size())
            return ERROR_NO_MORE_ITEMS;
        const std::string& subName = found.Subkeys[index]->Name;
        // `size` counts the NUL, so Software needs 9; when it is too small, nothing is copied.
        if (name == nullptr || subName.size() + 1 > size)
            return ERROR_MORE_DATA;
        std::copy(subName.begin(), subName.end(), name);
        name[subName.size()] = '\0';
        return ERROR_SUCCESS;
    });
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    std::lock_guard lock(CallLock);
    return WithKey(key, nullptr, [&](TRegKey& found, const TTarget&) -> LONG {
        // A null name asks for the default value, which the file writes as @.
        const TRegValue* value = found.FindValue(valueName != nullptr ? valueName : "");
        if (value == nullptr)
            return ERROR_FILE_NOT_FOUND;
        DWORD valueType = REG_NONE;
        std::vector<BYTE> bytes;
        if (!Decode(*value, valueType, bytes))
            return ERROR_INVALID_DATA;
        if (type != nullptr)
            *type = valueType;
        LONG error = ERROR_SUCCESS;
        // With `data` null only the size is reported. When `data` is too small, nothing is copied
        // and ERROR_MORE_DATA is returned, but *type and *size are still set; REG_SZ "ab" needs a
        // *size of 3.
        if (data != nullptr && (size == nullptr || *size < bytes.size()))
            error = ERROR_MORE_DATA;
        else if (data != nullptr)
            std::copy(bytes.begin(), bytes.end(), data);
        if (size != nullptr)
            *size = static_cast<DWORD>(bytes.size());
        return error;
    });
}

LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
    std::lock_guard lock(CallLock);
    // Checked before any file work; REG_DWORD must be exactly 4 bytes because Encode reads four.
    if ((data == nullptr && size > 0) || (type == REG_DWORD && size != 4))
        return ERROR_INVALID_DATA;
    // Encoded before the folder lock is taken; the value is always written on a single line.
    const std::string encoded = Encode(type, data, size);
    return ChangeKey(key, nullptr, [&](TRegDocument&, TRegKey& found, const TTarget&) -> LONG {
        // Replaces all of the value's data. The value keeps its place in the key but takes this
        // call's spelling of the name.
        found.SetValue({valueName != nullptr ? valueName : "", {encoded}});
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValueA(HKEY key, LPCSTR valueName) {
    std::lock_guard lock(CallLock);
    return ChangeKey(key, nullptr, [&](TRegDocument&, TRegKey& found, const TTarget&) -> LONG {
        // Removes every value line of that name; if there is none, the result is
        // ERROR_FILE_NOT_FOUND and Change writes nothing.
        return found.RemoveValue(valueName != nullptr ? valueName : "") ? ERROR_SUCCESS
                                                                        : ERROR_FILE_NOT_FOUND;
    });
}

} // namespace win
