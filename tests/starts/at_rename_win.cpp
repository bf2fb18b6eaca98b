// Windows only: as at_rename.cpp on Linux, with the same EZU_TEST_KILLED_AT_RENAME and EZU_TEST_PAUSED_AT_RENAME_TO,
// for the renames of this program's own code through either call of the system that renames a file: by its name, and by
// the open file. Those calls go through the program's table of imports, whose entries lead here from its start on.

#include <windows.h>

#include <QtGlobal>
#include <cstdlib>
#include <string_view>

#include "steps.h"

// The entries of the table of imports, as the linker names them.
extern "C" decltype(&MoveFileExW) __imp_MoveFileExW;
extern "C" decltype(&SetFileInformationByHandle) __imp_SetFileInformationByHandle;

namespace {

decltype(&MoveFileExW) systemMove = nullptr;
decltype(&SetFileInformationByHandle) systemSetInformation = nullptr;

void beforeRename(std::wstring_view to) {
    static int renamesBeforeKill = qEnvironmentVariableIntValue("EZU_TEST_KILLED_AT_RENAME");
    static const wchar_t* pausedAt = _wgetenv(L"EZU_TEST_PAUSED_AT_RENAME_TO");
    if (renamesBeforeKill > 0 && --renamesBeforeKill == 0) TerminateProcess(GetCurrentProcess(), 9);
    const size_t folderEnd = to.find_last_of(L"\\/");
    if (pausedAt != nullptr && to.substr(folderEnd == to.npos ? 0 : folderEnd + 1) == pausedAt) {
        pausedAt = nullptr;
        awaitNextStep("renaming\n");
    }
}

BOOL WINAPI move(LPCWSTR from, LPCWSTR to, DWORD flags) {
    beforeRename(to);
    return systemMove(from, to, flags);
}

BOOL WINAPI setInformation(HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, LPVOID information, DWORD size) {
    if (kind == FileRenameInfo) {
        const auto* rename = static_cast<const FILE_RENAME_INFO*>(information);
        beforeRename({rename->FileName, rename->FileNameLength / sizeof(wchar_t)});
    }
    return systemSetInformation(file, kind, information, size);
}

template <typename Call>
void lead(Call& entry, Call call, Call& system) {
    DWORD protection = 0;
    VirtualProtect(&entry, sizeof entry, PAGE_READWRITE, &protection);
    system = entry;
    entry = call;
    VirtualProtect(&entry, sizeof entry, protection, &protection);
}

const bool led = [] {
    lead(__imp_MoveFileExW, &move, systemMove);
    lead(__imp_SetFileInformationByHandle, &setInformation, systemSetInformation);
    return true;
}();

}  // namespace
