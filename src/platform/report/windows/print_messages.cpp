#include "platform/report/windows/print_messages.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace ezu::printing {
namespace {

constexpr QDataStream::Version version = QDataStream::Qt_6_4;
enum class Kind : quint8 { Begun, Page };

/// Its length before it, so that the reader knows when a message has come whole.
QByteArray framed(const QByteArray& content) {
    QByteArray whole(sizeof(quint32), Qt::Uninitialized);
    qToBigEndian(quint32(content.size()), whole.data());
    return whole + content;
}

}  // namespace

QByteArray documentsMessage(const std::vector<Document>& documents) {
    QByteArray content;
    QDataStream stream(&content, QIODevice::WriteOnly);
    stream.setVersion(version);
    stream << quint32(documents.size());
    for (const Document& document : documents)
        stream << document.layout << document.html << document.continuesPageNumbers;
    return content;
}

std::optional<std::vector<Document>> readDocuments(const QByteArray& message) {
    QDataStream stream(message);
    stream.setVersion(version);
    quint32 count = 0;
    stream >> count;
    std::vector<Document> documents;
    while (stream.status() == QDataStream::Ok && documents.size() < count) {
        Document document;
        stream >> document.layout >> document.html >> document.continuesPageNumbers;
        documents.push_back(std::move(document));
    }
    if (stream.status() != QDataStream::Ok) return std::nullopt;
    return documents;
}

QByteArray message(const Begun& begun) {
    QByteArray content;
    QDataStream stream(&content, QIODevice::WriteOnly);
    stream.setVersion(version);
    stream << Kind::Begun << begun.document;
    return framed(content);
}

QByteArray message(const PaintedPage& page) {
    QByteArray content;
    QDataStream stream(&content, QIODevice::WriteOnly);
    stream.setVersion(version);
    stream << Kind::Page << qint32(page.orientation) << page.record;
    return framed(content);
}

std::optional<std::vector<std::variant<Begun, PaintedPage>>> takeMessages(QByteArray& received) {
    std::vector<std::variant<Begun, PaintedPage>> messages;
    qsizetype at = 0;
    while (received.size() - at >= qsizetype(sizeof(quint32))) {
        const qsizetype length = qFromBigEndian<quint32>(received.constData() + at);
        if (received.size() - at - qsizetype(sizeof(quint32)) < length) break;
        QDataStream stream(received.sliced(at + sizeof(quint32), length));
        stream.setVersion(version);
        at += sizeof(quint32) + length;
        Kind kind{};
        stream >> kind;
        if (kind == Kind::Begun) {
            Begun begun;
            stream >> begun.document;
            messages.emplace_back(begun);
        } else if (kind == Kind::Page) {
            PaintedPage page;
            qint32 orientation = 0;
            stream >> orientation >> page.record;
            page.orientation = orientation == QPageLayout::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
            if (!page.reads()) return std::nullopt;
            messages.emplace_back(std::move(page));
        } else {
            return std::nullopt;
        }
        // Each message read to its end, and no further.
        if (stream.status() != QDataStream::Ok || !stream.atEnd()) return std::nullopt;
    }
    received.remove(0, at);
    return messages;
}

}  // namespace ezu::printing
