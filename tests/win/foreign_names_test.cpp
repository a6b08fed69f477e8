// The real main window over names the code page cannot spell: entries of the
// replay folder whose ANSI name is fitted ("à" read back as "a") or holds a
// "?", and an application-data folder under such a user name. A name is
// taken only as it converts exactly; else the same folder's short form, or
// the entry is passed over.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../tools/DragSupport.h"
#include "../tools/MainWindowFixture.h"
#include "../tools/ModalAnswerer.h"
#include "ui/Layout.h"

namespace {

using namespace mainwindow;
using ForeignNames = MainWindowFixture;

// A value under HKEY_CURRENT_USER, put back as it was when the object goes.
class SavedValue {
public:
    SavedValue(std::wstring key, std::wstring name) : key_(std::move(key)), name_(std::move(name))
    {
        DWORD disposition = 0;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                            handle_.Put(), &disposition) != ERROR_SUCCESS)
            throw std::runtime_error("cannot open a registry key");
        createdKey_ = disposition == REG_CREATED_NEW_KEY;
        DWORD size = 0;
        if (RegQueryValueExW(handle_.Get(), name_.c_str(), nullptr, &type_, nullptr, &size) == ERROR_SUCCESS) {
            saved_.emplace(size, '\0');
            RegQueryValueExW(handle_.Get(), name_.c_str(), nullptr, &type_, reinterpret_cast<BYTE*>(saved_->data()),
                             &size);
        }
    }
    ~SavedValue()
    {
        if (saved_)
            RegSetValueExW(handle_.Get(), name_.c_str(), 0, type_, reinterpret_cast<const BYTE*>(saved_->data()),
                           static_cast<DWORD>(saved_->size()));
        else
            RegDeleteValueW(handle_.Get(), name_.c_str());
        handle_.Reset();
        if (createdKey_)
            RegDeleteKeyW(HKEY_CURRENT_USER, key_.c_str());
    }
    SavedValue(const SavedValue&) = delete;
    SavedValue& operator=(const SavedValue&) = delete;
    void Set(const std::wstring& text)
    {
        RegSetValueExW(handle_.Get(), name_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }

private:
    std::wstring key_, name_;
    RegKey handle_;
    bool createdKey_ = false;
    DWORD type_ = 0;
    std::optional<std::string> saved_;
};

std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// The popup command "再読み込み" over folders of each kind. A replay's size
// tells in the total whether it was counted, and counted once.
TEST_F(ForeignNames, ScanTakesOnlyNamesThatConvertExactly)
{
    struct Case {
        const char* what;
        bool olderFamily;
        std::vector<std::pair<std::wstring, size_t>> files;
        std::vector<std::string> slots;
        const char* total;  // the first panel; null: left as it was
    } cases[] = {
        // 1.0.1 raised the open error for REPLAYa3.dat, which is not there.
        {"fitted entry alone", false, {{L"REPLAY\u00e03.dat", 5000}}, {}, nullptr},
        // The ANSI search names REPLAYa3.dat twice: two rows, 2 KByte.
        {"fitted entry beside its plain spelling", false, {{L"REPLAY\u00e03.dat", 5000}, {L"REPLAYa3.dat", 1024}},
         {"a3"}, "\t\tTotal 1 KByte"},
        {"entry with characters the code page lacks", false,
         {{L"REPLAY01.dat", 300}, {L"REPLAY\uD55C\uAE00.dat", 5000}, {L"REPLAY02.dat", 300}}, {"01", "02"},
         "\t\tTotal 1 KByte"},
        {"Japanese name", false, {{L"REPLAY\u3077\u3088.dat", 1024}}, {"ぷ"}, "\t\tTotal 1 KByte"},
        // Wide search refused: the ANSI search and its "?" rule.
        {"older family", true,
         {{L"REPLAY01.dat", 300}, {L"REPLAY\uD55C\uAE00.dat", 5000}, {L"REPLAY02.dat", 300}}, {"01", "02"},
         "\t\tTotal 1 KByte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        for (const auto& [name, size] : c.files)
            WriteFileBytes(dragtest::Widen(folder.Path()) + name, ReplayBytes("bytes", size));
        TfrMainTestPeer::SetFolder(*form, folder.Path());
        form->StatusBar1->SetPanelText(0, "before");
        const std::string before = StatusText(*form, 0);
        std::optional<WideCallsRefused> olderFamily;
        if (c.olderFamily)
            olderFamily.emplace();

        SendMessageA(form->Handle(), WM_COMMAND, layout::cmdN2, 0);

        EXPECT_EQ(Sorted(Rows(form->ListView1, 1)), c.slots);
        const std::vector<std::string> errors = TakeErrors();
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(StatusText(*form, 0), c.total ? std::string(c.total) : before);
        EXPECT_TRUE(Picture(*form).AllEnabled());
    }
}

// A player whose user name the code page cannot spell: the application-data
// folder (Wine reads it from the user shell folders) is reached through its
// short form, with no question, and the start-up's scan passes over a fitted
// entry as "再読み込み" does. The fitted spelling of the user name holds
// another replay folder, which must not be listed.
TEST_F(ForeignNames, StartUpUnderAUserNameTheCodePageCannotSpell)
{
    for (const ForeignName& c : kForeignNames) {
        SCOPED_TRACE(c.fitted ? c.fitted : "Korean");
        TempDir home;
        std::wstring appData = dragtest::Widen(home.Path()) + c.name;
        for (const wchar_t* part : {L"", L"\\AppData", L"\\Sega", L"\\PuyoF"}) {
            appData += part;
            ASSERT_TRUE(CreateDirectoryW(appData.c_str(), nullptr));
        }
        appData.resize(appData.size() - std::wstring(L"\\Sega\\PuyoF").size());
        const std::wstring replays = appData + L"\\Sega\\PuyoF\\";
        WriteFileBytes(replays + L"REPLAY01.dat", ReplayBytes("REPLAY01.dat", 1024));
        WriteFileBytes(replays + L"REPLAY\u00e03.dat", ReplayBytes("fitted", 5000));
        if (c.fitted) {
            std::string other = home.Path() + c.fitted;
            for (const char* part : {"", "\\AppData", "\\Sega", "\\PuyoF"}) {
                other += part;
                ASSERT_TRUE(CreateDirectoryA(other.c_str(), nullptr));
            }
            WriteFileBytes(other + "\\REPLAY09.dat", ReplayBytes("REPLAY09.dat", 1024));
        }
        SavedValue install(L"Software\\Sega\\PuyoF", L"Install Path");
        install.Set(L"C:\\Game");
        const wchar_t* folders = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";
        SavedValue userShellFolder(std::wstring(folders) + L"User Shell Folders", L"AppData");
        SavedValue shellFolder(std::wstring(folders) + L"Shell Folders", L"AppData");
        userShellFolder.Set(appData);
        ModalAnswerer noDialog;

        form->FormCreate();

        EXPECT_TRUE(noDialog.Seen().empty());
        EXPECT_EQ(Rows(form->ListView1, 1), std::vector<std::string>{"01"});
        const std::vector<std::string> errors = TakeErrors();
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(StatusText(*form, 0), "\t\tTotal 1 KByte");
    }
}

}  // namespace
