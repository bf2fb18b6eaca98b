#pragma once

#include <functional>
#include <memory>

#include "platform/table/table.h"

namespace ezu {

/// The open tables of one database. Changes stay in memory until a commit, which a journal makes whole across
/// tables even after a kill or a full disk.
class Storage {
public:
    Storage();
    ~Storage();

    /// Takes the folder's lock, so that one program owns the database, and takes back an interrupted commit. The lock
    /// shows no more than the files `readableAs` do: readable by nobody whom one of them is closed to.
    void acquire(const QString& folder, const QStringList& readableAs = {});
    /// The files that the last `acquire` found below the folder, left by writes of another installation that a link
    /// shares a folder with, maybe under way, or of an earlier version under the machine's former name: they stay.
    QStringList othersUnfinishedWrites() const;
    /// What the last `acquire` found in the place of the program's own files of the folder and removed, a link, a
    /// pipe or a device, or left, a folder, in words for the log: any member of a shared database's group may put
    /// one there.
    QStringList plantedFiles() const;
    /// Gives up the lock and whatever is not committed.
    void release();

    /// Asked for the code page of a file without a mark (default 1251).
    std::function<CodePage(const QString& path)> askCodePage;

    /// A file that is open already gives the same records. A table that is dropped before the commit is still
    /// written by it.
    Table open(const QString& path);
    /// An empty table that becomes the file, or replaces it, with the commit.
    Table create(const QString& path, const Schema& schema);
    /// Commits, then reads the table's file again. Handles on its records become absent.
    void reload(Table& table);
    /// Moves a file with the next commit: it is in its new place, in the database folder, if and only if the tables'
    /// changes are on the disk. One from elsewhere is removed just after, so that a kill in that moment leaves it
    /// in both places.
    void move(const QString& from, const QString& to);

    /// Writes all changes, or none and then throws. Inside `atomically` it does nothing.
    void commit();
    /// Undoes all changes since the last commit.
    void rollback();
    /// Commits what came before, then holds the changes of `work`, across any boxes that it shows, and commits them
    /// together; an exception undoes them. Nested scopes are one.
    void atomically(const std::function<void()>& work);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace ezu
