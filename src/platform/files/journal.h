#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace ezu {

struct Patch {
    qint64 offset = 0;
    QByteArray bytes;
};

/// A file's whole new content, or else patches to a file that must still be `knownSize` bytes long; or its removal.
struct FileChange {
    QString path;
    std::optional<QByteArray> content;
    std::vector<Patch> patches;
    qint64 knownSize = 0;
    bool removes = false;
    /// The file whose bytes `content` is, where it is a copy: then the file shows them to nobody whom that one is
    /// closed to.
    QString copyOf;
};

/// Whether a journal may name a file of this kind: a table (`.dbf`), or an archive (`.zip`) that moves with a commit.
/// A commit of another file is refused, and a journal that names one is damaged.
bool isJournaledKind(const QString& path);

/// Changes several files as one.
///
/// The journal file says how to take the changes back. It is on the disk before the first of them is made, and its
/// renaming is the moment at which they count. Taking them back needs no free space: patched bytes are overwritten
/// where they stand, and a replaced file waits under another name until the renamed journal is gone.
class Journal {
public:
    /// Without a journal file a failed write is still taken back, but a kill is not.
    Journal() = default;
    explicit Journal(const QString& path) : path_(path) {}

    /// Makes all of the changes, or none and then throws.
    void apply(const std::vector<FileChange>& changes) const;
    /// Takes back the changes of an `apply` that was cut short, and removes what a finished one left.
    void recover() const;

private:
    QString path_;
};

}  // namespace ezu
