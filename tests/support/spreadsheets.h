#pragma once

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include "support/testing.h"

namespace ezu {

/// Has LibreOffice open `path` and save it into `folder` in the format of `extension`; gives the new file.
inline QString savedByLibreOffice(const QString& path, const QString& extension, const QString& folder) {
    // A shared profile would hand the job to another running instance.
    const QTemporaryDir profile;
    runTool("soffice", {"-env:UserInstallation=" + QUrl::fromLocalFile(profile.path()).toString(), "--headless",
                        "--convert-to", extension, "--outdir", folder, path});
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
