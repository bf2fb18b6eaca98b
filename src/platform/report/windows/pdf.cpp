#include "platform/report/windows/pdf.h"

#include <QBuffer>
#include <QDir>
#include <QPdfWriter>

#include "platform/files/files.h"
#include "platform/report/windows/page_making.h"
#include "platform/report/windows/pages.h"
#include "platform/text/failure.h"

namespace ezu {

namespace {

Failure unwritten(const QString& path) {
    return Failure("Не удалось сформировать файл " + QDir::toNativeSeparators(path) + ".");
}

}  // namespace

void writePdf(const PaintedPages& pages, const QString& path) {
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    QPdfWriter writer(&content);
    writer.setPageLayout(pages.pageLayout());
    if (!pages.paintOn(writer)) throw unwritten(path);
    writeFile(path, content.data());
}

bool writePdf(const std::vector<Document>& documents, const QString& path, const ProgressWatch& watch) {
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    QPdfWriter writer(&content);
    // Without margins: the pages bring their own. Each page sets its orientation.
    writer.setPageLayout(a4(QPageLayout::Portrait));
    PagePainter painter(writer);
    if (!makePages(documents, watch, [&](const PaintedPage& page) { painter.paint(page); })) return false;
    if (!painter.end()) throw unwritten(path);
    writeFile(path, content.data());
    return true;
}

}  // namespace ezu
