#include "platform/report/windows/pdf.h"

#include <QBuffer>
#include <QDir>
#include <QPdfWriter>

#include "platform/files/files.h"
#include "platform/report/windows/pages.h"
#include "platform/text/failure.h"

namespace ezu {

void writePdf(const std::vector<Document>& documents, const QString& path) {
    const PrintedPages pages(documents);
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    QPdfWriter writer(&content);
    writer.setPageLayout(pages.pageLayout());
    if (!pages.paintOn(writer)) throw Failure("Не удалось сформировать файл " + QDir::toNativeSeparators(path) + ".");
    writeFile(path, content.data());
}

}  // namespace ezu
