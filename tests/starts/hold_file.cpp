// ezu-hold-file PATH read|write, Windows only: holds a file open as another program would, until its input ends,
// and prints "held" or the system's error code. "read" reads it and lets others only read, as a backup, an indexer or
// an antivirus may; "write" reads and writes it and lets others only read, as an earlier version held its lock.

#include <windows.h>

#include <QString>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ezu-hold-file PATH read|write\n";
        return 2;
    }
    const bool writes = std::string(argv[2]) == "write";
    const std::wstring path = QString::fromLocal8Bit(argv[1]).toStdWString();
    const HANDLE file = CreateFileW(path.c_str(), writes ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::cout << "error " << GetLastError() << std::endl;
    } else {
        std::cout << "held" << std::endl;
    }
    for (std::string line; std::getline(std::cin, line);) {
    }
}
