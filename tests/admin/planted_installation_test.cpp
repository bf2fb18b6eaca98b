#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "app/start_up.h"
#include "platform/files/files.h"
#include "support/installation.h"

// What another user who may write the installation's folders can put in the place of a table or of the settings: the
// start names it rather than send the user to init for a missing file, and init and the administrator's commands
// name it too, and make nothing where it leads.
namespace ezu {
namespace {

/// What can stand where the program reads and makes a file.
enum class Planted { DanglingLink, Folder, Pipe, Socket };

const char* nameOf(Planted planted) {
    return std::array{"a dangling link", "a folder", "a pipe", "a socket"}[int(planted)];
}

/// What the program says stands there.
QString troubleOf(Planted planted) {
    switch (planted) {
        case Planted::DanglingLink:
            return "на месте файла ссылка, которая может вести в чужой файл. Удалите ее и повторите.";
        case Planted::Folder: return "на месте файла папка. Удалите или переименуйте ее и повторите.";
        default: return "на месте файла канал, сокет или устройство. Удалите или переименуйте его и повторите.";
    }
}

struct Start {
    Start(Edition edition, const QString& root) : session(edition, root, ui, output), succeeded(startUp(session)) {}

    RecordingDialogs ui;
    RecordingOutput output;
    Session session;
    bool succeeded;
};

struct PlantedInstallation : testing::Test, TemporaryInstallation {
    /// Puts `planted` at `path` where this system can make it: Linux makes all, Wine the folder.
    bool plant(Planted planted, const QString& path) const {
        removeFile(path);
        switch (planted) {
            case Planted::DanglingLink: return plantAt(Plant::DanglingLink, path, {}, missing);
            case Planted::Folder: return plantAt(Plant::Folder, path, {}, missing);
            case Planted::Pipe: return plantAt(Plant::Pipe, path, {}, missing);
            case Planted::Socket: return makeSocket(path);
        }
        return false;
    }

    /// Runs `ezu-admin` with the installation's folder after the first word; its exit code, its errors in `errors`.
    int admin(const QString& line, const QByteArray& input = {}) {
        QStringList words = QProcess::splitCommand(line);
        words.insert(1, root());
        QProcess process;
        if (!startProgram(process, QCoreApplication::applicationDirPath() + "/ezu-admin", words)) return -1;
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(patienceMs) && process.exitStatus() == QProcess::NormalExit);
        errors = QString::fromUtf8(process.readAllStandardError()).trimmed();
        return process.exitCode();
    }

    /// Clears the plant away as an administrator would.
    static void clear(const QString& path) {
        QDir(path).removeRecursively();
        QFile::remove(path);
    }

    const QTemporaryDir outside;
    const QString missing = outside.filePath("missing.dbf");
    QString errors;
};

// A table whose place holds no file: the start names what stands there and what to do, and init, which would make
// the table, refuses the same and makes nothing where a link leads, also run as root.
TEST_F(PlantedInstallation, WhatStandsInATablesPlaceIsNamedByTheStartAndByInit) {
    const QString table = pathIn(root(), "bd_f14/f14_med.dbf");
    for (const Planted planted : {Planted::DanglingLink, Planted::Folder, Planted::Pipe, Planted::Socket}) {
        SCOPED_TRACE(nameOf(planted));
        if (!plant(planted, table)) {
            EXPECT_TRUE(QDir::separator() == '\\');
            continue;
        }
        const QString native = QDir::toNativeSeparators(table);
        {
            const Start start(Edition::Organisation, root());
            EXPECT_FALSE(start.succeeded);
            ASSERT_FALSE(start.ui.boxes.empty());
            EXPECT_EQ(start.ui.boxes.front().text, "Файл " + native + " не удалось открыть: " + troubleOf(planted));
        }
        EXPECT_NE(admin("init --region 99 --fund-code 99001"), 0);
        EXPECT_EQ(errors, "ezu-admin: Файл " + native + " не удалось записать: " + troubleOf(planted));
        EXPECT_FALSE(QFileInfo::exists(missing));
        EXPECT_FALSE(fileExists(table));
        clear(table);
    }
    // And once it is cleared away, init makes the table and the start goes on.
    EXPECT_EQ(admin("init --region 99 --fund-code 99001"), 0);
    EXPECT_TRUE(Start(Edition::Organisation, root()).succeeded);
}

// Settings whose place holds no file are no settings that lack the region: the start stops there and names it, in
// either edition, and the administrator's commands say so rather than that there is no ezu.ini.
TEST_F(PlantedInstallation, WhatStandsInTheSettingsPlaceIsNamedAndNothingSignsIn) {
    const QString settings = pathIn(root(), "ezu.ini");
    const QString native = QDir::toNativeSeparators(settings);
    const QByteArray kept = readFile(settings);
    for (const Planted planted : {Planted::DanglingLink, Planted::Folder, Planted::Pipe, Planted::Socket}) {
        SCOPED_TRACE(nameOf(planted));
        if (!plant(planted, settings)) continue;
        const QString refusal = "Файл " + native + " не удалось прочитать: " + troubleOf(planted);
        for (const Edition edition : {Edition::Organisation, Edition::Fund}) {
            const Start start(edition, root());
            EXPECT_FALSE(start.succeeded);
            EXPECT_THAT(start.ui.failures, testing::Contains(refusal));
        }
        EXPECT_NE(admin("secret exchange-password", "password\n"), 0);
        EXPECT_EQ(errors, "ezu-admin: " + refusal);
        EXPECT_NE(admin("init --region 99 --fund-code 99001"), 0);
        EXPECT_EQ(errors, "ezu-admin: " + refusal);
        EXPECT_FALSE(QFileInfo::exists(missing));
        clear(settings);
    }
    writeOwnersFile(settings, kept);
    EXPECT_EQ(admin("secret exchange-password", "password\n"), 0);
}

}  // namespace
}  // namespace ezu
