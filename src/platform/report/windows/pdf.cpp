#include "platform/report/windows/pdf.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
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

/// Into a folder of the user's, where a print that was killed in its write may have left its unfinished copy: the
/// next print there takes it away.
void writeInto(const QString& path, const QByteArray& content) {
    // Not through a link that another user put in the way: the folder it leads to is not the user's.
    requireNoObstacle(path);
    removeAbandonedWritesIn(QFileInfo(path).absolutePath());
    writeFile(path, content);
}

}  // namespace

bool writePdf(const PaintedPages& pages, const QString& path, const QPrinter& settings, const QString& layout) {
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    QPdfWriter writer(&content);
    writer.setPageLayout(pages.pageLayout());
    writer.setPageRanges(settings.pageRanges());
    writer.setTitle(settings.docName());
    const std::optional<bool> played = playPages(pages, writer, layout, Playing::Print);
    if (!played) return false;
    if (!*played) throw unwritten(path);
    writeInto(path, content.data());
    return true;
}

bool writePdf(const std::vector<Document>& documents, const QString& path, const ProgressWatch& watch,
              const Patience& patience) {
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    QPdfWriter writer(&content);
    // Without margins: the pages bring their own. Each page sets its orientation.
    writer.setPageLayout(a4(QPageLayout::Portrait));
    std::function<bool()> goOn;
    PagePainter painter(writer, [&] { return goOn(); });
    const auto paint = [&](const PaintedPages& pages, const std::function<bool()>& answering) {
        goOn = answering;
        painter.paint(pages[pages.count() - 1], pages.resources());
        return !painter.overran();
    };
    if (!makePages(documents, watch, paint, patience)) return false;
    if (!painter.end()) throw unwritten(path);
    writeInto(path, content.data());
    return true;
}

}  // namespace ezu
