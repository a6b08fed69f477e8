/*
 * Installs a BrowseHook on a TFolderDialog that, at the browser's initialisation, copies its
 * instruction text, status text and owner window into a View and, given a Target, asks the browser
 * to select it. Each selection change the browser reports is checked by IsTarget, and a match sets
 * view.selected, which ends the selection retries. A shared MyComputerItem, captured by the hook,
 * holds the "My Computer" item list together with the allocator that frees it.
 */
#include "FolderBrowser.h"

#include <shlobj.h>

#include <memory>

#include "ModalAnswerer.h"
#include "common/win/Handles.h"

namespace browser {

namespace {

ComPtr<IMalloc> ShellAllocator()
{
    ComPtr<IMalloc> allocator;
    SHGetMalloc(allocator.Put());
    return allocator;
}

// Null when the location cannot be had; IsTarget then never matches "My Computer".
LPITEMIDLIST MyComputerList()
{
    LPITEMIDLIST list = nullptr;
    SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &list);
    return list;
}

// "My Computer" as an item list, freed with the shell's allocator.
struct MyComputerItem {
    // Declared before `list` so the allocator exists when `list` is built and is destroyed only
    // after it.
    ComPtr<IMalloc> allocator = ShellAllocator();
    ShellMemory<ITEMIDLIST> list{allocator.Get(), MyComputerList()};
};

// A wide path is checked first, then an ANSI one, then item identity; paths compare exactly, so
// "C:\A" does not match "c:\a", and an item without a file-system path never matches a path.
bool IsTarget(const Target& target, LPCITEMIDLIST item, const MyComputerItem& myComputer)
{
    if (target.widePath) {
        wchar_t path[MAX_PATH] = {};
        return SHGetPathFromIDListW(item, path) && *target.widePath == path;
    }
    if (!target.path)
        return myComputer.list && ILIsEqual(item, myComputer.list.Get());
    char path[MAX_PATH] = {};
    return SHGetPathFromIDListA(item, path) && *target.path == path;
}

}  // namespace

void OnOpen(TFolderDialog& dialog, View& view, std::optional<Target> target)
{
    // Shared so each copy of the hook uses the one item list, freed when the last copy goes.
    auto myComputer = std::make_shared<MyComputerItem>();
    dialog.BrowseHook = [&view, target, myComputer](HWND browser, UINT message, LPARAM param) {
        // The browser tells each change of selection, inside the request
        // that made it.
        if (message == BFFM_SELCHANGED && target && IsTarget(*target, reinterpret_cast<LPCITEMIDLIST>(param), *myComputer))
            view.selected = true;
        // Everything after this runs only once, at initialisation.
        if (message != BFFM_INITIALIZED)
            return;
        view.opened = true;
        view.instruction = DialogItemText(browser, kInstruction);
        view.status = DialogItemText(browser, kStatus);
        view.owner = GetWindow(browser, GW_OWNER);
        if (!target)
            return;
        // Wine's browser sometimes ignores the first selection request of a
        // process; asked again at once, it takes it.
        for (int attempt = 0; attempt < 3 && !view.selected; ++attempt) {
            // "My Computer" is sent as an item list (wParam FALSE), not as a path.
            if (target->widePath)
                SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(target->widePath->c_str()));
            else if (target->path)
                SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(target->path->c_str()));
            else
                SendMessageA(browser, BFFM_SETSELECTIONA, FALSE, reinterpret_cast<LPARAM>(myComputer->list.Get()));
        }
    };
}

}  // namespace browser
