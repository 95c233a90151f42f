// Starting programs as real processes, and the process handles the programs wait on.
#include "platform/win/shell.h"
#include "platform/win/internal.h"
#include "platform/win/paths.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace win {
namespace {
namespace fs = std::filesystem;

// The value ShellExecute gives for a started program (any value above 32 means success).
constexpr std::uintptr_t StartedInstance = 42;

struct TProcess {
    pid_t FPid = 0;
    bool FExited = false;
    DWORD FExitCode = STILL_ACTIVE;
    bool FHandleOpen = false;
    bool FTerminated = false; // the exit code is the one TerminateProcess asked for
};

// Every child the stand-in started. A watcher thread per child waits for it to end and reaps
// it, so no zombie stays behind whether or not a handle was given out; a process record lives
// until the child has ended and its handle (if any) is closed.
class TProcessTable {
public:
    HANDLE Add(pid_t pid, bool withHandle) {
        std::lock_guard lock(FLock);
        const std::uintptr_t key = ++FNextKey;
        FProcesses[key] = TProcess{pid, false, STILL_ACTIVE, withHandle, false};
        std::thread([this, key, pid] { Watch(key, pid); }).detach();
        return withHandle ? reinterpret_cast<HANDLE>(key) : nullptr;
    }

    DWORD Wait(HANDLE handle, DWORD ms) {
        std::unique_lock lock(FLock);
        TProcess* p = Find(handle);
        if (!p)
            return WAIT_FAILED;
        const std::uintptr_t key = Key(handle);
        // (a handle closed by another thread meanwhile ends the wait too)
        auto ended = [&] {
            auto it = FProcesses.find(key);
            return it == FProcesses.end() || it->second.FExited;
        };
        if (ms == INFINITE)
            FEnded.wait(lock, ended);
        else if (!FEnded.wait_for(lock, std::chrono::milliseconds(ms), ended))
            return WAIT_TIMEOUT;
        return WAIT_OBJECT_0;
    }

    bool ExitCode(HANDLE handle, DWORD* code) {
        std::lock_guard lock(FLock);
        TProcess* p = Find(handle);
        if (!p || !code)
            return false;
        *code = p->FExitCode;
        return true;
    }

    bool Terminate(HANDLE handle, UINT exitCode) {
        std::lock_guard lock(FLock);
        TProcess* p = Find(handle);
        if (!p)
            return false;
        // The watcher reaps only under the lock, so the pid cannot belong to another process.
        if (!p->FExited && !p->FTerminated) {
            p->FTerminated = true;
            p->FExitCode = exitCode;
            kill(p->FPid, SIGKILL);
        }
        return true;
    }

    bool Close(HANDLE handle) {
        std::lock_guard lock(FLock);
        TProcess* p = Find(handle);
        if (!p)
            return false;
        p->FHandleOpen = false;
        if (p->FExited)
            FProcesses.erase(Key(handle));
        return true;
    }

private:
    static std::uintptr_t Key(HANDLE handle) { return reinterpret_cast<std::uintptr_t>(handle); }

    TProcess* Find(HANDLE handle) {
        auto it = FProcesses.find(Key(handle));
        return it != FProcesses.end() && it->second.FHandleOpen ? &it->second : nullptr;
    }

    void Watch(std::uintptr_t key, pid_t pid) {
        // Wait without reaping, then reap under the lock: see Terminate.
        siginfo_t info{};
        while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 &&
               errno == EINTR) {
        }
        std::lock_guard lock(FLock);
        int status = 0;
        waitpid(pid, &status, 0);
        TProcess& p = FProcesses.at(key);
        p.FExited = true;
        if (!p.FTerminated)
            p.FExitCode = ExitCodeOf(status);
        if (!p.FHandleOpen)
            FProcesses.erase(key);
        FEnded.notify_all();
    }

    // A program killed by a signal reports 128 + the signal, as shells show it.
    static DWORD ExitCodeOf(int status) {
        if (WIFEXITED(status))
            return static_cast<DWORD>(WEXITSTATUS(status));
        if (WIFSIGNALED(status))
            return static_cast<DWORD>(128 + WTERMSIG(status));
        return 0;
    }

    std::mutex FLock;
    std::condition_variable FEnded;
    std::map<std::uintptr_t, TProcess> FProcesses;
    std::uintptr_t FNextKey = 0x1000;
};

// Never destroyed: watcher threads may still report while the process ends.
TProcessTable& Processes() {
    static TProcessTable* table = new TProcessTable;
    return *table;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// The program's host path: a name with a path goes through the path mapping, a bare name is
// looked up in the Windows directory, then in the system directory; a name without an
// extension also finds the name with ".exe", as Windows does.
std::string FindProgram(const std::string& file) {
    std::vector<std::string> names{file};
    if (fs::path(file).extension().empty())
        names.push_back(file + ".exe");
    for (const std::string& name : names) {
        if (name.find_first_of("\\/") != std::string::npos) {
            if (std::string path = HostPath(name); IsFile(path))
                return path;
            continue;
        }
        for (const std::string& dir : {WindowsDir(), SystemDir()})
            if (std::string path = HostPath(dir + "/" + name); IsFile(path))
                return path;
    }
    return {};
}

bool IsOpenVerb(LPCSTR verb) {
    return verb == nullptr || *verb == '\0' || detail::EqualsNoCase(verb, "open");
}

UINT SpawnError(int error) {
    switch (error) {
    case ENOENT:
        return SE_ERR_FNF;
    case EACCES:
    case EPERM:
        return SE_ERR_ACCESSDENIED;
    case ENOEXEC:
        return ERROR_BAD_FORMAT;
    default:
        return SE_ERR_OOM;
    }
}

// The parent's environment with VEXLOR_WINDOWS set to the Windows directory in use, so that
// the child sees the same Windows directory even where the parent used the default.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "VEXLOR_WINDOWS=", 15) != 0)
            env.emplace_back(*e);
    env.push_back("VEXLOR_WINDOWS=" + WindowsDir());
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// What the child starts with: like a Windows program it inherits no open files (a lock held
// through one would outlive its holder), and it starts with default signal handling.
class TSpawnSettings {
public:
    TSpawnSettings() {
        posix_spawn_file_actions_init(&FActions);
        posix_spawn_file_actions_addclosefrom_np(&FActions, 3);
        posix_spawnattr_init(&FAttributes);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&FAttributes, &signals);
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&FAttributes, &signals);
        posix_spawnattr_setflags(&FAttributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~TSpawnSettings() {
        posix_spawnattr_destroy(&FAttributes);
        posix_spawn_file_actions_destroy(&FActions);
    }
    TSpawnSettings(const TSpawnSettings&) = delete;
    TSpawnSettings& operator=(const TSpawnSettings&) = delete;

    void ChangeDirectory(const std::string& dir) {
        posix_spawn_file_actions_addchdir_np(&FActions, dir.c_str());
    }
    const posix_spawn_file_actions_t* Actions() const { return &FActions; }
    const posix_spawnattr_t* Attributes() const { return &FAttributes; }

private:
    posix_spawn_file_actions_t FActions;
    posix_spawnattr_t FAttributes;
};

// Starts the program; returns a Windows error code (0 on success) and the process id.
UINT Spawn(const std::string& program, LPCSTR parameters, LPCSTR directory, pid_t& pid) {
    TSpawnSettings settings;
    if (directory != nullptr && *directory != '\0') {
        const std::string dir = HostPath(directory);
        std::error_code ec;
        if (!fs::is_directory(dir, ec))
            return SE_ERR_PNF;
        settings.ChangeDirectory(dir);
    }
    // The parameter text is the program's command line: one argument, passed whole.
    std::vector<std::string> args{program};
    if (parameters != nullptr && *parameters != '\0')
        args.emplace_back(parameters);
    std::vector<std::string> env = ChildEnvironment();
    const int error = posix_spawn(&pid, program.c_str(), settings.Actions(), settings.Attributes(),
                                  Pointers(args).data(), Pointers(env).data());
    return error == 0 ? 0 : SpawnError(error);
}

} // namespace

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info) {
    if (info == nullptr || info->lpFile == nullptr) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    UINT error = 0;
    pid_t pid = 0;
    const std::string program = FindProgram(info->lpFile);
    if (!IsOpenVerb(info->lpVerb))
        error = SE_ERR_NOASSOC;
    else if (program.empty())
        error = SE_ERR_FNF;
    else
        error = Spawn(program, info->lpParameters, info->lpDirectory, pid);
    if (error != 0) {
        info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(error));
        info->hProcess = nullptr;
        SetLastError(error);
        return FALSE;
    }
    const bool withHandle = (info->fMask & SEE_MASK_NOCLOSEPROCESS) != 0;
    info->hProcess = Processes().Add(pid, withHandle);
    info->hInstApp = reinterpret_cast<HINSTANCE>(StartedInstance);
    return TRUE;
}

HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                        LPCSTR directory, int showCmd) {
    SHELLEXECUTEINFOA info;
    info.hwnd = hwnd;
    info.lpVerb = operation;
    info.lpFile = file;
    info.lpParameters = parameters;
    info.lpDirectory = directory;
    info.nShow = showCmd;
    ShellExecuteExA(&info);
    return info.hInstApp;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD ms) {
    const DWORD result = Processes().Wait(handle, ms);
    if (result == WAIT_FAILED)
        SetLastError(ERROR_INVALID_HANDLE);
    return result;
}

BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode) {
    if (Processes().ExitCode(process, exitCode))
        return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
    if (Processes().Terminate(process, exitCode))
        return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

BOOL CloseHandle(HANDLE handle) {
    if (Processes().Close(handle))
        return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

} // namespace win
