// Drives the running program from another process, as a user would, for the
// end-to-end scripts: finds windows by caption, reads lists and the status
// bar, clicks, chooses menu commands, answers dialogs and picks a folder in
// the folder browser. Output is CP932, written in binary mode (no CR added).
#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>
#include <fcntl.h>
#include <io.h>
#include <shlobj.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/win/Handles.h"
#include "ui/Layout.h"

namespace {

// Exit codes. A script tells a definite "no" (1) from a program that is not
// there (2) and from a driver that could not find out (3 and up); only the
// driver's own 1 and 2 carry their line on stderr ("not found", "no
// window"), so a 1 or 2 from Wine itself is not taken for one.
enum Exit : int {
    kAnswer = 0,
    kNotFound = 1,    // none: no such window or dialog, no such child, the window is still there
    kNoWindow = 2,    // the program's main window is not there (not started, or ended)
    kNoControl = 3,   // the window has no such control
    kApiFailed = 4,   // a system call failed (the target's memory, a message)
    kTimedOut = 5,    // the driver's own time limit
    kUnexpected = 6,  // something showed that must not (press-end, command-end)
    kUsage = 7,
};

int NotFound(const char* what, const std::string& caption)
{
    std::fprintf(stderr, "driver: not found: %s \"%s\"\n", what, caption.c_str());
    return kNotFound;
}

int NoWindow(const char* what, const std::string& caption)
{
    std::fprintf(stderr, "driver: no window: %s \"%s\"\n", what, caption.c_str());
    return kNoWindow;
}

// The program is there while its main window exists, shown or not: it is made
// before the start-up questions and stays hidden until they are answered.
bool ProgramThere() { return FindWindowA("TfrMain", nullptr) != nullptr; }

// Nothing captioned `caption` showed: a definite "none" while the program is
// there, else the program is missing.
int NoneOrNoWindow(const char* what, const std::string& caption)
{
    return ProgramThere() ? NotFound(what, caption) : NoWindow("the program's main window is not there, nor", caption);
}

struct Found {
    std::string caption;
    std::string cls;
    HWND hwnd = nullptr;
};

BOOL CALLBACK FindVisible(HWND h, LPARAM lp)
{
    auto* f = reinterpret_cast<Found*>(lp);
    char text[512] = {}, cls[64] = {};
    GetWindowTextA(h, text, sizeof text);
    GetClassNameA(h, cls, sizeof cls);
    if (IsWindowVisible(h) && f->caption == text && (f->cls.empty() || f->cls == cls)) {
        f->hwnd = h;
        return FALSE;
    }
    return TRUE;
}

HWND FindTop(const std::string& caption, const std::string& cls = {})
{
    Found f{caption, cls, nullptr};
    EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&f));
    return f.hwnd;
}

HWND WaitTop(const std::string& caption, double seconds, const std::string& cls = {})
{
    DWORD end = GetTickCount() + static_cast<DWORD>(seconds * 1000);
    for (;;) {
        if (HWND h = FindTop(caption, cls))
            return h;
        if (static_cast<LONG>(GetTickCount() - end) > 0)
            return nullptr;
        Sleep(50);
    }
}

// The window a command works on; a program that starts up gets 10 s to show
// it. Without it no command can answer.
HWND Need(const std::string& caption)
{
    HWND h = WaitTop(caption, 10);
    if (!h)
        std::exit(NoWindow("no window", caption));
    return h;
}

}  // namespace

// --- Benchmark (scripts/bench.sh) --------------------------------------------
// Each command times one piece of work of the program, or of the bare
// reference that answers to the same commands, with the performance counter:
// from the moment the work is asked for until the window holds all its rows,
// has left the busy state and its message loop answers again. The figure is
// printed in milliseconds; the driver's own start-up stays out of it.
namespace bench {

int Usage()
{
    std::fprintf(stderr,
                 "driver bench-start EXE CAPTION ROWS STATUS [SECONDS]\n"
                 "           starts EXE, times until its window shows ROWS rows in the left list\n"
                 "           and STATUS in the status bar\n"
                 "       bench-rescan CAPTION ROWS STATUS [SECONDS]\n"
                 "           times the rescan command until ROWS rows and STATUS\n"
                 "       bench-drop CAPTION ROWS LISTFILE [SECONDS]\n"
                 "           empties the right list, drops the files of LISTFILE on it (dragsource.exe\n"
                 "           of this folder) and times from the drop until ROWS rows\n"
                 "       bench-memory CAPTION   the peak working set of the window's process, in bytes\n");
    return kUsage;
}

constexpr DWORD kPollMs = 5;

int64_t Ticks()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double Ms(int64_t ticks)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

int RowCount(HWND form, int listId)
{
    return static_cast<int>(SendMessageA(GetDlgItem(form, listId), LVM_GETITEMCOUNT, 0, 0));
}

// The first panel, without its alignment tabs.
std::string StatusText(HWND form)
{
    char text[512] = {};
    SendMessageA(GetDlgItem(form, layout::idStatusBar1), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    std::string s = text;
    return s.substr(std::min(s.find_first_not_of('\t'), s.size()));
}

// The work is done: the busy state is left, the list holds `rows` rows, the
// status bar shows `status` (when given) and the message loop answers. The
// cheap tests come first: while the program is busy the driver asks nothing
// of its thread.
bool Settled(HWND form, int listId, int rows, const char* status)
{
    if (!IsWindowVisible(form) || !IsWindowEnabled(GetDlgItem(form, layout::idButton1)))
        return false;
    if (RowCount(form, listId) != rows || (status && StatusText(form) != status))
        return false;
    DWORD_PTR ignored;
    return SendMessageTimeoutA(form, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored) != 0;
}

class Deadline {
public:
    explicit Deadline(double seconds) : end_(GetTickCount() + static_cast<DWORD>(seconds * 1000)) {}
    bool Passed() const { return static_cast<LONG>(GetTickCount() - end_) > 0; }

private:
    DWORD end_;
};

// Polls until the window captioned `caption` is settled; the counter then, or
// -1 when the time is up or the process `watched` ends first (with any code
// when `endFails`, else with a failure code: the drag source ends once it
// has dropped).
int64_t WaitSettled(const std::string& caption, int listId, int rows, const char* status, double seconds,
                    HANDLE watched = nullptr, bool endFails = false)
{
    Deadline deadline(seconds);
    HWND form = nullptr;
    for (;;) {
        if (!form || !IsWindow(form))
            form = FindTop(caption);
        if (form && Settled(form, listId, rows, status))
            return Ticks();
        if (watched && WaitForSingleObject(watched, 0) == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(watched, &code);
            if (endFails || code != 0) {
                std::fprintf(stderr, "driver: the watched process ended with %lu\n", static_cast<unsigned long>(code));
                return -1;
            }
            watched = nullptr;
        }
        if (deadline.Passed()) {
            std::fprintf(stderr, "driver: \"%s\" did not settle (%d rows, status \"%s\")\n", caption.c_str(),
                         form ? RowCount(form, listId) : -1, form ? StatusText(form).c_str() : "");
            return -1;
        }
        Sleep(kPollMs);
    }
}

int Report(int64_t begin, int64_t end)
{
    if (end < 0)
        return 1;
    std::printf("%.1f\n", Ms(end - begin));
    return 0;
}

// Starts a program with NUL as its standard input and output (and error,
// unless `keepErrors`). Wine hands a child the parent's standard handles
// unless told others, and a child that outlives the driver would then hold
// the pipe its caller reads the figure from.
bool Launch(const std::string& commandLine, bool keepErrors, PROCESS_INFORMATION& pi)
{
    FileHandle nul(CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr));
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nul.Get();
    startup.hStdOutput = nul.Get();
    startup.hStdError = keepErrors ? GetStdHandle(STD_ERROR_HANDLE) : nul.Get();
    std::string line = commandLine;
    if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &pi))
        return true;
    std::fprintf(stderr, "driver: cannot start %s (%lu)\n", commandLine.c_str(), GetLastError());
    return false;
}

int Start(const std::string& exe, const std::string& caption, int rows, const std::string& status, double seconds)
{
    PROCESS_INFORMATION pi = {};
    int64_t begin = Ticks();
    if (!Launch("\"" + exe + "\"", false, pi))
        return 1;
    KernelHandle process(pi.hProcess), thread(pi.hThread);
    int64_t end = WaitSettled(caption, layout::idListView1, rows, status.c_str(), seconds, process.Get(), true);
    return Report(begin, end);
}

int Rescan(const std::string& caption, int rows, const std::string& status, double seconds)
{
    HWND form = Need(caption);
    if (RowCount(form, layout::idListView1) == rows) {
        std::fprintf(stderr, "driver: the list holds %d rows before the rescan\n", rows);
        return 1;
    }
    int64_t begin = Ticks();
    PostMessageA(form, WM_COMMAND, MAKEWPARAM(layout::cmdN2, 0), 0);
    return Report(begin, WaitSettled(caption, layout::idListView1, rows, status.c_str(), seconds));
}

std::string ToolPath(const char* name)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string path = self;
    return path.substr(0, path.find_last_of('\\') + 1) + name;
}

int Drop(const std::string& caption, int rows, const std::string& listFile, double seconds)
{
    HWND form = Need(caption);
    if (RowCount(form, layout::idListView2) != 0) {  // "クリア" first
        PostMessageA(GetDlgItem(form, layout::idButton2), BM_CLICK, 0, 0);
        Deadline cleared(60);
        while (RowCount(form, layout::idListView2) != 0) {
            if (cleared.Passed()) {
                std::fprintf(stderr, "driver: the right list was not emptied\n");
                return 1;
            }
            Sleep(kPollMs);
        }
    }
    char folder[MAX_PATH] = {}, stamp[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    GetTempFileNameA(folder, "drp", 0, stamp);
    const layout::ControlRow& target = layout::kControls[1];  // ListView2
    std::string commandLine = "\"" + ToolPath("dragsource.exe") + "\" --stamp \"" + stamp + "\" --list \"" +
                              listFile + "\" \"" + caption + "\" " + std::to_string(target.left + target.width / 2) +
                              " " + std::to_string(target.top + target.height / 2);
    PROCESS_INFORMATION pi = {};
    if (!Launch(commandLine, true, pi))
        return 1;
    KernelHandle source(pi.hProcess), thread(pi.hThread);
    int64_t end = WaitSettled(caption, layout::idListView2, rows, nullptr, seconds, source.Get());
    if (end < 0 || WaitForSingleObject(source.Get(), 30000) != WAIT_OBJECT_0)
        return 1;
    long long dropped = 0;
    if (FILE* f = std::fopen(stamp, "r")) {
        if (std::fscanf(f, "%lld", &dropped) != 1)
            dropped = 0;
        std::fclose(f);
    }
    DeleteFileA(stamp);
    if (dropped <= 0) {
        std::fprintf(stderr, "driver: the drag source noted no drop\n");
        return 1;
    }
    return Report(dropped, end);
}

int PeakWorkingSet(const std::string& caption)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(Need(caption), &pid);
    KernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!process || !GetProcessMemoryInfo(process.Get(), &counters, sizeof counters)) {
        std::fprintf(stderr, "driver: no memory figures of process %lu\n", static_cast<unsigned long>(pid));
        return 1;
    }
    std::printf("%llu\n", static_cast<unsigned long long>(counters.PeakWorkingSetSize));
    return 0;
}

int Run(int argc, char** argv)
{
    std::string cmd = argv[1];
    auto seconds = [&](int i, double fallback) { return argc > i ? std::atof(argv[i]) : fallback; };
    if (cmd == "bench-start" && argc >= 6)
        return Start(argv[2], argv[3], std::atoi(argv[4]), argv[5], seconds(6, 120));
    if (cmd == "bench-rescan" && argc >= 5)
        return Rescan(argv[2], std::atoi(argv[3]), argv[4], seconds(5, 120));
    if (cmd == "bench-drop" && argc >= 5)
        return Drop(argv[2], std::atoi(argv[3]), argv[4], seconds(5, 600));
    if (cmd == "bench-memory" && argc >= 3)
        return PeakWorkingSet(argv[2]);
    return Usage();
}

}  // namespace bench

// --- The end-to-end scripts' commands ----------------------------------------
namespace {

int Usage()
{
    std::fprintf(stderr,
                 "driver windows (lists the visible top-level windows) | workarea (the desktop's work area)\n"
                 "       wait CAPTION [SECONDS] | gone CAPTION [SECONDS] | rect CAPTION | control-rect CAPTION CTRLID\n"
                 "       settle CAPTION [SECONDS] (until the program has done what it was asked and idles)\n"
                 "       focus CAPTION (the active and the focus window of its thread)\n"
                 "       items CAPTION CTRLID | status CAPTION PART | enabled CAPTION CTRLID | checked CAPTION CTRLID\n"
                 "       child CAPTION CTRLID CLASS (whether the control has a child window of CLASS)\n"
                 "       command CAPTION ID | click CAPTION CTRLID | close CAPTION | taskbar-close CAPTION\n"
                 "       command-end CAPTION ID [SECONDS] (and waits until its process ends; fails when\n"
                 "                 a dialog of that process shows meanwhile)\n"
                 "       dialog CAPTION [SECONDS] (prints the text) | dialog-item CAPTION CTRLID [SECONDS]\n"
                 "       press CAPTION ID (and waits until the dialog is gone)\n"
                 "       press-end CAPTION ID UNSEEN [SECONDS] (and waits until its process ends;\n"
                 "                 fails when a window captioned UNSEEN shows meanwhile)\n"
                 "       browse-select CAPTION PATH (selects PATH in a folder browser)\n"
                 "       bench-start | bench-rescan | bench-drop | bench-memory ... (the benchmark's\n"
                 "                 timings; `driver bench` tells their arguments)\n"
                 "       text CAPTION [CTRLID] | count CAPTION CTRLID | client CAPTION | wow64 CAPTION\n"
                 "       threads CAPTION [AT_MOST [SECONDS]] (the count, or waits until it is at most AT_MOST)\n"
                 "       dialog-icon CAPTION [SECONDS] (whether the message box shows an icon)\n"
                 "                 (none of these uses the target's memory: they also read an emulated 32-bit\n"
                 "                 program, as do wait, settle, dialog, press and click)\n"
                 "exit: 0 answer, 1 none (no such window, dialog or child; still there), 2 the program's\n"
                 "      main window is not there, 3 no such control, 4 a system call failed, 5 the driver's\n"
                 "      own time limit, 6 an unexpected window, 7 usage\n");
    return kUsage;
}

// A command that cannot answer stops with its exit code; the objects it
// holds are released on the way out.
struct Stop {
    int code;
};

[[noreturn]] void Fail(int code, const std::string& what)
{
    DWORD error = GetLastError();
    if (error)
        std::fprintf(stderr, "driver: %s (error %lu)\n", what.c_str(), static_cast<unsigned long>(error));
    else
        std::fprintf(stderr, "driver: %s\n", what.c_str());
    throw Stop{code};
}

// Below the scripts' own limit for one driver run (30 s).
constexpr UINT kAnswerMs = 20000;

// A message the target has to answer.
LRESULT Ask(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0)
{
    DWORD_PTR answer = 0;
    SetLastError(0);
    if (!SendMessageTimeoutA(h, msg, wp, lp, SMTO_NORMAL, kAnswerMs, &answer)) {
        DWORD error = GetLastError();
        Fail(error == ERROR_TIMEOUT || error == 0 ? kTimedOut : kApiFailed,
             "message " + std::to_string(msg) + " not answered");
    }
    return static_cast<LRESULT>(answer);
}

// What a user does reaches the program's queue as a sent notification: the
// driver does not wait for it, and whatever a later command asks the program
// is answered only after it has been taken.
void Tell(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0)
{
    if (!SendNotifyMessageA(h, msg, wp, lp))
        Fail(kApiFailed, "message " + std::to_string(msg) + " not delivered");
}

std::string ClassOf(HWND h)
{
    char cls[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    return cls;
}

// Control and command ids, decimal or 0x-hex.
int Id(const char* text) { return static_cast<int>(std::strtol(text, nullptr, 0)); }

// The control `id` of `parent`, of class `cls` when one is given.
HWND Control(HWND parent, int id, const char* cls = nullptr)
{
    HWND h = GetDlgItem(parent, id);
    if (!h)
        Fail(kNoControl, "no control " + std::to_string(id));
    if (cls && ClassOf(h) != cls)
        Fail(kNoControl, "control " + std::to_string(id) + " is a " + ClassOf(h) + ", not a " + cls);
    return h;
}

std::string WindowText(HWND h)
{
    char text[2048] = {};
    Ask(h, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// Memory in the target process for messages that carry pointers.
class Remote {
public:
    Remote(HWND h, size_t size)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        process_.Reset(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid));
        if (!process_)
            Fail(kApiFailed, "cannot open process " + std::to_string(pid));
        mem_ = VirtualAllocEx(process_.Get(), nullptr, size, MEM_COMMIT, PAGE_READWRITE);
        if (!mem_)
            Fail(kApiFailed, "no memory in process " + std::to_string(pid));
    }
    ~Remote() { VirtualFreeEx(process_.Get(), mem_, 0, MEM_RELEASE); }
    Remote(const Remote&) = delete;
    Remote& operator=(const Remote&) = delete;

    void* Addr() const { return mem_; }
    void Write(const void* data, size_t n, size_t offset = 0)
    {
        SIZE_T done = 0;
        if (!WriteProcessMemory(process_.Get(), static_cast<char*>(mem_) + offset, data, n, &done) || done != n)
            Fail(kApiFailed, "cannot write the target's memory");
    }
    std::string ReadText(size_t offset, size_t n)
    {
        std::string s(n, '\0');
        SIZE_T done = 0;
        if (!ReadProcessMemory(process_.Get(), static_cast<char*>(mem_) + offset, s.data(), n, &done) || done != n)
            Fail(kApiFailed, "cannot read the target's memory");
        return s.c_str();
    }

private:
    KernelHandle process_;
    void* mem_ = nullptr;
};

HWND NeedDialog(const std::string& caption, double seconds = 10)
{
    HWND box = WaitTop(caption, seconds, "#32770");
    if (!box)
        throw Stop{NoneOrNoWindow("no dialog", caption)};
    return box;
}

class Deadline {
public:
    explicit Deadline(double seconds) : end_(GetTickCount() + static_cast<DWORD>(seconds * 1000)) {}
    bool Passed() const { return static_cast<LONG>(GetTickCount() - end_) > 0; }

private:
    DWORD end_;
};

// The next dialog of a row of them may carry the same caption: a press returns
// only once the answered one is gone.
int Press(HWND box, int id)
{
    Control(box, id);
    Tell(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    Deadline deadline(10);
    while (IsWindow(box) && IsWindowVisible(box)) {
        if (deadline.Passed())
            Fail(kTimedOut, "the dialog stays open");
        Sleep(20);
    }
    return kAnswer;
}

// A visible dialog of process `pid`, or null.
HWND DialogOf(DWORD pid)
{
    struct Search {
        DWORD pid;
        HWND found;
    } search{pid, nullptr};
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            DWORD owner = 0;
            GetWindowThreadProcessId(h, &owner);
            if (owner == s->pid && IsWindowVisible(h) && ClassOf(h) == "#32770") {
                s->found = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Delivers `act` to window `h`, then waits until the window's process has
// ended. `shown` names a window that must not show meanwhile (empty: none).
template <class Act, class Shown>
int UntilEnd(HWND h, Act act, Shown shown, double seconds)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    KernelHandle process(OpenProcess(SYNCHRONIZE, FALSE, pid));
    if (!process)
        Fail(kApiFailed, "cannot watch process " + std::to_string(pid));
    act();
    Deadline deadline(seconds);
    for (;;) {
        std::string unexpected = shown(pid);
        if (!unexpected.empty())
            Fail(kUnexpected, "\"" + unexpected + "\" showed before the process ended");
        DWORD wait = WaitForSingleObject(process.Get(), 20);
        if (wait == WAIT_OBJECT_0)
            return kAnswer;
        if (wait != WAIT_TIMEOUT)
            Fail(kApiFailed, "cannot wait for process " + std::to_string(pid));
        if (deadline.Passed())
            Fail(kTimedOut, "the process did not end");
    }
}

// The folder browser's status line shows the selected folder's path. A
// selection sent to a browser that has just opened is now and then ignored
// under Wine, so it is sent again until the status line shows it.
int BrowseSelect(HWND box, const std::string& path)
{
    HWND status = Control(box, 0x3743);
    Remote remote(box, path.size() + 1);
    remote.Write(path.c_str(), path.size() + 1);
    std::string shown;
    for (int attempt = 0; attempt < 5; ++attempt) {
        Ask(box, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(remote.Addr()));
        for (int poll = 0; poll < 10; ++poll) {
            shown = WindowText(status);
            if (lstrcmpiA(shown.c_str(), path.c_str()) == 0)
                return kAnswer;
            Sleep(50);
        }
    }
    Fail(kTimedOut, "the browser shows \"" + shown + "\" instead");
}

void PrintItems(HWND list)
{
    int count = static_cast<int>(Ask(list, LVM_GETITEMCOUNT));
    HWND header = reinterpret_cast<HWND>(Ask(list, LVM_GETHEADER));
    int columns = header ? static_cast<int>(Ask(header, HDM_GETITEMCOUNT)) : 1;
    if (columns < 0)
        Fail(kApiFailed, "the list's header tells no column count");
    // Rows of the incoming list carry one sub-item more than it shows.
    int subItems = columns + 1;
    Remote remote(list, sizeof(LVITEMA) + 1024);
    std::string out;
    for (int row = 0; row < count; ++row) {
        std::string line;
        for (int sub = 0; sub < subItems; ++sub) {
            LVITEMA item = {};
            item.iSubItem = sub;
            item.cchTextMax = 1000;
            item.pszText = static_cast<char*>(remote.Addr()) + sizeof(LVITEMA);
            char zero = 0;
            remote.Write(&zero, 1, sizeof(LVITEMA));
            remote.Write(&item, sizeof item);
            Ask(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(remote.Addr()));
            if (sub)
                line += '\t';
            line += remote.ReadText(sizeof(LVITEMA), 1000);
        }
        out += line + '\n';
    }
    std::fputs(out.c_str(), stdout);  // all rows or, on a failure, none
}

std::string StatusPart(HWND form, int part)
{
    HWND bar = FindWindowExA(form, nullptr, STATUSCLASSNAMEA, nullptr);
    if (!bar)
        Fail(kNoControl, "no status bar");
    int parts = static_cast<int>(Ask(bar, SB_GETPARTS, 0, 0));
    if (part < 0 || part >= parts)
        Fail(kNoControl, "the status bar has no panel " + std::to_string(part));
    Remote remote(bar, 1024);
    char zero = 0;
    remote.Write(&zero, 1);
    Ask(bar, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(remote.Addr()));
    std::string text = remote.ReadText(0, 1000);
    return text.substr(std::min(text.find_first_not_of('\t'), text.size()));  // the alignment tabs
}

// `main`, `none`, the control id of a child of `form`, else the class name.
std::string Describe(HWND h, HWND form, bool childIds)
{
    if (!h)
        return "none";
    if (h == form)
        return "main";
    if (childIds && IsChild(form, h) && GetDlgCtrlID(h) != 0)
        return std::to_string(GetDlgCtrlID(h));
    return ClassOf(h);
}

int Focus(const std::string& caption)
{
    HWND form = Need(caption);
    DWORD thread = GetWindowThreadProcessId(form, nullptr);
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!thread || !GetGUIThreadInfo(thread, &info))
        Fail(kApiFailed, "no thread information");
    std::printf("%s %s\n", Describe(info.hwndActive, form, false).c_str(),
                Describe(info.hwndFocus, form, true).c_str());
    return kAnswer;
}

// What settle compares before and after a round trip through the program's
// queue.
struct Idle {
    bool idle;
    int current, incoming;
    std::string status;
    bool operator==(const Idle& o) const
    {
        return idle == o.idle && current == o.current && incoming == o.incoming && status == o.status;
    }
};

Idle ReadIdle(HWND form)
{
    Idle s;
    // A modal box disables the main window; the busy state disables Start.
    s.idle = IsWindowVisible(form) && IsWindowEnabled(form) &&
             IsWindowEnabled(Control(form, layout::idButton1));
    s.current = static_cast<int>(Ask(Control(form, layout::idListView1), LVM_GETITEMCOUNT));
    s.incoming = static_cast<int>(Ask(Control(form, layout::idListView2), LVM_GETITEMCOUNT));
    Control(form, layout::idStatusBar1);
    s.status = bench::StatusText(form);
    return s;
}

// Until the program has done what it was asked before this command and has
// come to rest: a notification told earlier is taken before the first round
// trip below, so the work it starts (which enters the busy state or opens a
// box) is under way by then; settled is the benchmark's test (busy state
// left, the rows and the status text as read, the message loop answering),
// with the same reading once more after it.
int Settle(const std::string& caption, double seconds)
{
    Deadline deadline(seconds);
    HWND form = WaitTop(caption, seconds);
    if (!form)
        return NoWindow("no window", caption);
    for (;;) {
        if (!IsWindow(form))
            return NoWindow("the window is gone:", caption);
        Ask(form, WM_NULL);
        Idle before = ReadIdle(form);
        if (before.idle && bench::Settled(form, layout::idListView1, before.current, before.status.c_str()) &&
            ReadIdle(form) == before)
            return kAnswer;
        if (deadline.Passed())
            Fail(kTimedOut, "\"" + caption + "\" did not settle (" + (before.idle ? "idle" : "busy or a box open") +
                                ", " + std::to_string(before.current) + " and " + std::to_string(before.incoming) +
                                " rows, status \"" + before.status + "\")");
        Sleep(20);
    }
}

BOOL CALLBACK PrintVisible(HWND h, LPARAM)
{
    char text[512] = {};
    GetWindowTextA(h, text, sizeof text);
    if (IsWindowVisible(h))
        std::printf("%s\t%s\n", ClassOf(h).c_str(), text);
    return TRUE;
}

// The threads of process `pid` at this moment; none (the process has ended) is a failure.
int ThreadCount(DWORD pid)
{
    FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));  // invalid: INVALID_HANDLE_VALUE
    if (!snapshot)
        Fail(kApiFailed, "no thread snapshot");
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot.Get(), &entry); more; more = Thread32Next(snapshot.Get(), &entry))
        count += entry.th32OwnerProcessID == pid;
    if (count == 0)
        Fail(kApiFailed, "no thread of process " + std::to_string(pid) + " in the snapshot");
    return count;
}

// Commands that pass nothing through the target's memory: the system copies
// WM_GETTEXT's text and the other answers are plain values. So they also read
// a 32-bit program run under user-mode emulation, whose addresses are not ours.
// Returns -1 for a command that is none of them.
int ValueCommand(const std::string& cmd, const std::string& caption, int argc, char** argv)
{
    if (cmd == "text") {
        HWND h = Need(caption);
        if (argc > 3)
            h = Control(h, Id(argv[3]));
        std::printf("%s\n", WindowText(h).c_str());
        return kAnswer;
    }
    if (cmd == "count" && argc > 3) {
        HWND list = Control(Need(caption), Id(argv[3]), WC_LISTVIEWA);
        std::printf("%d\n", static_cast<int>(Ask(list, LVM_GETITEMCOUNT)));
        return kAnswer;
    }
    if (cmd == "client") {
        RECT r;
        if (!GetClientRect(Need(caption), &r))
            Fail(kApiFailed, "no client rectangle");
        std::printf("%ld %ld\n", r.right - r.left, r.bottom - r.top);
        return kAnswer;
    }
    if (cmd == "wow64") {  // 1: the window's process is a 32-bit one
        DWORD pid = 0;
        GetWindowThreadProcessId(Need(caption), &pid);
        KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
        BOOL wow64 = FALSE;
        if (!process || !IsWow64Process(process.Get(), &wow64))
            Fail(kApiFailed, "cannot tell the process's kind");
        std::printf("%d\n", wow64 ? 1 : 0);
        return kAnswer;
    }
    if (cmd == "threads") {  // how many threads the window's process runs, or waits until at most AT_MOST
        DWORD pid = 0;
        GetWindowThreadProcessId(Need(caption), &pid);
        int count = ThreadCount(pid);
        if (argc > 3) {
            int atMost = std::atoi(argv[3]);
            Deadline deadline(argc > 4 ? std::atof(argv[4]) : 30);
            while (count > atMost) {
                if (deadline.Passed()) {
                    SetLastError(0);  // the snapshot's end of list is no error of this wait
                    Fail(kTimedOut, "the process still runs " + std::to_string(count) + " threads");
                }
                Sleep(50);
                count = ThreadCount(pid);
            }
        }
        std::printf("%d\n", count);
        return kAnswer;
    }
    if (cmd == "dialog-icon") {
        HWND box = NeedDialog(caption, argc > 3 ? std::atof(argv[3]) : 20);
        // A message box's icon is a static of its own: id 0x14 on Windows,
        // stc1 under Wine. A box without an icon leaves it out (Windows) or
        // hidden (Wine).
        HWND icon = GetDlgItem(box, 0x14);
        if (!icon)
            icon = GetDlgItem(box, stc1);
        if (!icon || !IsWindowVisible(icon) || (GetWindowLongA(icon, GWL_STYLE) & SS_TYPEMASK) != SS_ICON ||
            !Ask(icon, STM_GETICON))
            return NotFound("no icon shown in the dialog", caption);
        std::printf("icon\n");
        return kAnswer;
    }
    return -1;
}

int Command(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "windows") {
        EnumWindows(PrintVisible, 0);
        return kAnswer;
    }
    if (argc == 2 && std::string(argv[1]) == "workarea") {
        RECT r;
        if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0))
            Fail(kApiFailed, "no work area");
        std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
        return kAnswer;
    }
    if (argc < 3)
        return Usage();
    std::string cmd = argv[1], caption = argv[2];
    auto arg = [&](int i, double fallback) { return argc > i ? std::atof(argv[i]) : fallback; };
    if (int rc = ValueCommand(cmd, caption, argc, argv); rc >= 0)
        return rc;

    if (cmd == "wait")
        return WaitTop(caption, arg(3, 20)) ? kAnswer : NoneOrNoWindow("no window within the time", caption);
    if (cmd == "gone") {
        Deadline deadline(arg(3, 20));
        while (FindWindowA(nullptr, caption.c_str())) {
            if (deadline.Passed())
                return NotFound("an end of the window", caption);
            Sleep(50);
        }
        return kAnswer;
    }
    if (cmd == "settle")
        return Settle(caption, arg(3, 20));
    if (cmd == "focus")
        return Focus(caption);
    if (cmd == "rect") {
        RECT r;
        if (!GetWindowRect(Need(caption), &r))
            Fail(kApiFailed, "no window rectangle");
        std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
        return kAnswer;
    }
    if (cmd == "close") {
        Tell(Need(caption), WM_CLOSE);
        return kAnswer;
    }
    if (cmd == "taskbar-close") {  // what the taskbar button's Close sends
        Tell(Need(caption), WM_SYSCOMMAND, SC_CLOSE);
        return kAnswer;
    }
    if (cmd == "dialog") {
        HWND box = NeedDialog(caption, arg(3, 20));
        std::printf("%s\n", WindowText(Control(box, 0xFFFF)).c_str());
        return kAnswer;
    }
    if (argc < 4)
        return Usage();
    if (cmd == "items") {
        PrintItems(Control(Need(caption), Id(argv[3]), WC_LISTVIEWA));
        return kAnswer;
    }
    if (cmd == "status") {
        std::printf("%s\n", StatusPart(Need(caption), Id(argv[3])).c_str());
        return kAnswer;
    }
    if (cmd == "control-rect") {  // on the screen: where a native program's pointer is aimed
        RECT r;
        if (!GetWindowRect(Control(Need(caption), Id(argv[3])), &r))
            Fail(kApiFailed, "no control rectangle");
        std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
        return kAnswer;
    }
    if (cmd == "enabled") {
        std::printf("%d\n", IsWindowEnabled(Control(Need(caption), Id(argv[3]))) ? 1 : 0);
        return kAnswer;
    }
    if (cmd == "checked") {
        HWND button = Control(Need(caption), Id(argv[3]), WC_BUTTONA);
        std::printf("%d\n", Ask(button, BM_GETCHECK) == BST_CHECKED ? 1 : 0);
        return kAnswer;
    }
    if (cmd == "child" && argc >= 5) {
        HWND child = FindWindowExA(Control(Need(caption), Id(argv[3])), nullptr, argv[4], nullptr);
        if (!child)
            return NotFound("no child window of that class in", caption);
        RECT r;
        GetWindowRect(child, &r);
        std::printf("%s %ld %ld %ld %ld\n", argv[4], r.left, r.top, r.right - r.left, r.bottom - r.top);
        return kAnswer;
    }
    if (cmd == "command") {
        Tell(Need(caption), WM_COMMAND, MAKEWPARAM(Id(argv[3]), 0), 0);
        return kAnswer;
    }
    if (cmd == "command-end") {
        HWND form = Need(caption);
        int id = Id(argv[3]);
        return UntilEnd(
            form, [&] { Tell(form, WM_COMMAND, MAKEWPARAM(id, 0), 0); },
            [](DWORD pid) {
                HWND box = DialogOf(pid);
                char text[512] = {};
                if (box)
                    GetWindowTextA(box, text, sizeof text);
                return box ? "a dialog " + std::string(text) : std::string();
            },
            arg(4, 20));
    }
    if (cmd == "click") {
        Tell(Control(Need(caption), Id(argv[3]), WC_BUTTONA), BM_CLICK);
        return kAnswer;
    }
    if (cmd == "dialog-item") {
        std::printf("%s\n", WindowText(Control(NeedDialog(caption, arg(4, 10)), Id(argv[3]))).c_str());
        return kAnswer;
    }
    if (cmd == "press")
        return Press(NeedDialog(caption), Id(argv[3]));
    if (cmd == "press-end" && argc >= 5) {
        HWND box = NeedDialog(caption);
        int id = Id(argv[3]);
        Control(box, id);
        std::string unseen = argv[4];
        return UntilEnd(
            box, [&] { Tell(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); },
            [&](DWORD) { return FindTop(unseen) ? unseen : std::string(); }, arg(5, 20));
    }
    if (cmd == "browse-select")
        return BrowseSelect(NeedDialog(caption), argv[3]);
    return Usage();
}

}  // namespace

int main(int argc, char** argv)
{
    // Texts go out as they are: a CR is one the window's text holds.
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc >= 2 && std::string(argv[1]).rfind("bench", 0) == 0)
        return bench::Run(argc, argv);
    try {
        return Command(argc, argv);
    } catch (const Stop& stop) {
        return stop.code;
    }
}
