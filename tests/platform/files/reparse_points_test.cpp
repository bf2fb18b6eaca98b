// Windows keeps many things as reparse points: only a symbolic link and a junction lead to another name, and every
// other one is the file itself, which a driver serves (a cloud file's placeholder, a deduplicated file).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <utility>

#include "platform/files/files.h"
#include "platform/files/system_calls.h"
#include "support/testing.h"

#ifdef Q_OS_WIN
#include <windows.h>
#include <winioctl.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>
#endif

namespace ezu {
namespace {

#ifdef Q_OS_WIN

// The tags as the system's documentation numbers them. Wine makes none but links, so the kind of the others is held
// here as the tag alone.
TEST(ReparsePoints, OnlyTheTagsOfASymbolicLinkAndOfAJunctionAreLinks) {
    const std::pair<unsigned long, bool> tags[]{
        {0xA000000C, true},   // a symbolic link
        {0xA0000003, true},   // a junction (a mount point)
        {0x9000001A, false},  // a cloud file's placeholder
        {0x9000601A, false},  // the same, of one cloud provider's sixth kind
        {0x80000013, false},  // a deduplicated file
        {0xC0000004, false},  // a file that a storage manager moved
        {0x80000006, false},  // the same, of its second kind
        {0x80000017, false},  // a compressed system file
        {0x8000001B, false},  // an alias that starts an application
        {0x80000021, false},  // a folder of a cloud provider
        {0, false},
    };
    for (const auto& [tag, link] : tags) EXPECT_EQ(isLinkTag(tag), link) << std::hex << tag;
}

/// Makes `link` a junction to the folder `target`, as `mklink /j` does; whether the system did.
bool makeJunction(const QString& target, const QString& link) {
    if (!QDir().mkpath(link)) return false;
    const HANDLE folder =
        CreateFileW(QDir::toNativeSeparators(link).toStdWString().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return false;
    // The substitute name, with the prefix that the system reads, and the name to print, each ending with a null.
    const std::wstring substitute = L"\\??\\" + QDir::toNativeSeparators(target).toStdWString();
    const std::wstring printed = QDir::toNativeSeparators(target).toStdWString();
    const auto bytes = [](const std::wstring& name) { return WORD(name.size() * sizeof(wchar_t)); };
    const WORD pathBytes = bytes(substitute) + bytes(printed) + 2 * sizeof(wchar_t);
    // The header of a reparse point: its tag, the length of what follows, and a reserved word.
    constexpr WORD headerBytes = 8;
    // The offsets and lengths of both names.
    constexpr WORD namesBytes = 8;
    std::vector<std::byte> buffer(headerBytes + namesBytes + pathBytes);
    const auto put = [&](size_t at, const void* data, size_t size) { std::memcpy(buffer.data() + at, data, size); };
    const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    const WORD dataBytes = namesBytes + pathBytes;
    put(0, &tag, sizeof tag);
    put(4, &dataBytes, sizeof dataBytes);
    const WORD offsets[]{0, bytes(substitute), WORD(bytes(substitute) + sizeof(wchar_t)), bytes(printed)};
    put(headerBytes, offsets, sizeof offsets);
    put(headerBytes + namesBytes, substitute.c_str(), bytes(substitute) + sizeof(wchar_t));
    put(headerBytes + namesBytes + offsets[2], printed.c_str(), bytes(printed) + sizeof(wchar_t));
    DWORD returned = 0;
    const bool made = DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, buffer.data(), DWORD(buffer.size()), nullptr, 0,
                                      &returned, nullptr);
    CloseHandle(folder);
    return made;
}

/// Whether a reparse point stands at the path: Wine says it made a link where it made none.
bool isReparsePoint(const QString& path) {
    const DWORD attributes = GetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

Entry openedAs(const QString& path, LinkInPlace links) {
    QFile file(path);
    return openPlainFile(file, QIODevice::ReadOnly, links);
}

// A plain file is opened as one; a symbolic link or a junction in the file's place is a link, which is followed only
// where the caller says so.
TEST(ReparsePoints, ASymbolicLinkAndAJunctionAreLinksAndAPlainFileIsAFile) {
    const QTemporaryDir folder;
    const QString plain = folder.filePath("plain.dbf"), target = folder.filePath("target");
    writeFile(plain, "plain");
    makeFolder(target);
    EXPECT_EQ(openedAs(plain, LinkInPlace::Refused), Entry::File);
    EXPECT_EQ(openedAs(target, LinkInPlace::Refused), Entry::Folder);

    const QString fileLink = folder.filePath("link.dbf"), junction = folder.filePath("junction");
    const bool linked = CreateSymbolicLinkW(QDir::toNativeSeparators(fileLink).toStdWString().c_str(),
                                            QDir::toNativeSeparators(plain).toStdWString().c_str(),
                                            SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
                        isReparsePoint(fileLink);
    const bool joined = makeJunction(target, junction) && isReparsePoint(junction);
    if (linked) {
        EXPECT_EQ(openedAs(fileLink, LinkInPlace::Refused), Entry::Link);
        EXPECT_EQ(openedAs(fileLink, LinkInPlace::Followed), Entry::File);
    }
    if (joined) {
        EXPECT_EQ(openedAs(junction, LinkInPlace::Refused), Entry::Link);
    }
    if (!linked || !joined) GTEST_SKIP() << "this system makes no symbolic link or no junction, as Wine 8 makes none";
}

// Qt forgets the name of a file that it was handed open, and some disks cannot tell it either: the narrowing goes
// through the open file, whatever name it is given.
TEST(ReparsePoints, AFileThatQtWasHandedOpenIsNarrowedAllTheSame) {
    const QTemporaryDir folder;
    const QString source = folder.filePath("accounts.dbf"), made = folder.filePath("made.dbf");
    writeFile(source, "secret");
    ASSERT_TRUE(makeOwnerOnly(source));
    if (!isOwnerOnly(source)) GTEST_SKIP() << "Wine keeps no access list of its own to read back";
    const WriteFolder into(folder.path());
    QFile file;
    ASSERT_FALSE(into.openNew(file, "made.dbf"));
    ASSERT_TRUE(file.fileName().isEmpty());
    EXPECT_TRUE(narrowReadingTo(file, folder.filePath("absent.dbf"), {source}));
    EXPECT_TRUE(isOwnerOnly(made));
    into.removeHeld(file, "made.dbf");
}

#endif

}  // namespace
}  // namespace ezu
