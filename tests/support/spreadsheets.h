#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QUrl>
#include <chrono>

#include "support/testing.h"

namespace ezu {

/// Has LibreOffice open `path` and save it into `folder` in the format of `extension`; gives the new file.
inline QString savedByLibreOffice(const QString& path, const QString& extension, const QString& folder) {
    // Several LibreOffices starting at once on a new machine fail now and then, and a profile used by two running
    // instances hands the job from one to the other. So the test programs take turns, and share one profile that the
    // first of them makes; a profile is whole only once its mark is written.
    QLockFile turn(QDir::temp().filePath("ezu-tests-libreoffice.lock"));
    turn.setStaleLockTime(std::chrono::minutes(10));
    turn.lock();
    const QDir profile(QDir::temp().filePath("ezu-tests-libreoffice-profile"));
    const QString profileOption = "-env:UserInstallation=" + QUrl::fromLocalFile(profile.path()).toString();
    if (!profile.exists("made")) {
        QDir(profile.path()).removeRecursively();
        runTool("soffice", {profileOption, "--headless", "--terminate_after_init"});
        QFile(profile.filePath("made")).open(QIODevice::WriteOnly);
    }
    runTool("soffice", {profileOption, "--headless", "--convert-to", extension, "--outdir", folder, path});
    return QDir(folder).filePath(QFileInfo(path).completeBaseName() + '.' + extension.section(':', 0, 0));
}

/// Runs Python lines with the workbook opened by xlrd as `book` and its first sheet as `sheet`; gives what they print.
inline QString readByXlrd(const QString& path, const QString& lines) {
    return runPython(
        "import sys, xlrd\n"
        "book = xlrd.open_workbook(sys.argv[1], formatting_info=True)\n"
        "sheet = book.sheet_by_index(0)\n" +
            lines,
        {path});
}

}  // namespace ezu
