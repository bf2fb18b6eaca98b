/*
 * Turns what passes to and from ezu-print into bytes and back. The documents go as one message,
 * the greeting and then a `QDataStream`; the answers are the greeting once and then frames, each a
 * big-endian length of four bytes, a kind byte and the content of that kind. The `message`
 * overloads build one frame each and keep no state, while `hear` gathers bytes in `received_`,
 * however they were split on the way, and hands out the messages that are whole, in order. Writer
 * and reader hold the layout separately, so a change to one needs the same change in the other.
 */
#include "platform/report/windows/print_messages.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include "platform/report/windows/page_format.h"

namespace ezu::printing {
namespace {

/// Of the documents.
constexpr QDataStream::Version version = QDataStream::Qt_6_4;
constexpr char mark[] = "ezu-print words";
// Without the terminating zero, which is not sent: 15 bytes.
constexpr qsizetype markLength = sizeof(mark) - 1;
// The values are the bytes sent, so their order is part of the format. A new kind also needs a
// case in `mayBeOfLength`, which refuses those it does not know, and `hear` names `Font` as the
// last.
enum class Kind : quint8 { Begun, Alive, Image, Page, Counted, Font };

/// Whether a message may be as long as it says, once its kind has come: nothing that ezu-print sends is longer than
/// its memory holds, and its short messages have one length each. A length past this is garbage, not a large page.
bool mayBeOfLength(qsizetype length, std::optional<quint8> kind) {
    // Zero is refused because the kind byte counts in the length.
    if (length == 0 || length > memoryLimit) return false;
    if (!kind) return true;
    switch (Kind(*kind)) {
        case Kind::Begun:
        case Kind::Counted: return length == 1 + qsizetype(sizeof(quint32));
        case Kind::Alive: return length == 1;
        case Kind::Font: return length <= 1 + records::longestFont;
        case Kind::Image:
        case Kind::Page: return true;
    }
    return false;
}

/// Its length before it, so that the reader knows when a message has come whole.
QByteArray framed(const QByteArray& content) {
    QByteArray whole(sizeof(quint32), Qt::Uninitialized);
    qToBigEndian(quint32(content.size()), whole.data());
    return whole + content;
}

// The length covers the kind byte but not itself: `Alive` goes as 00 00 00 01 01, and `Begun` has
// length 5 and takes 9 bytes.
QByteArray framed(Kind kind, const QByteArray& content = {}) {
    return framed(char(kind) + content);
}

enum class Greeted { Not, Yes, OtherFormat, Garbled };

// Judges as early as the bytes allow: a wrong byte within the mark is garbage at once, ten right
// ones are `Not` yet, and only all 19 can tell another format number from ours.
Greeted greetedBy(const QByteArray& received) {
    const QByteArray ours = greeting();
    if (!ours.startsWith(received.first(std::min(received.size(), markLength)))) return Greeted::Garbled;
    if (received.size() < ours.size()) return Greeted::Not;
    return received.startsWith(ours) ? Greeted::Yes : Greeted::OtherFormat;
}

}  // namespace

QByteArray greeting() {
    QByteArray greeting(mark, markLength);
    greeting.resize(markLength + sizeof(quint32));
    qToBigEndian(formatNumber, greeting.data() + markLength);
    return greeting;
}

QByteArray documentsMessage(const std::vector<Document>& documents) {
    QByteArray content;
    QDataStream stream(&content, QIODevice::WriteOnly);
    stream.setVersion(version);
    stream << quint32(documents.size());
    for (const Document& document : documents)
        stream << document.layout << document.html << document.continuesPageNumbers;
    return greeting() + content;
}

std::optional<std::vector<Document>> readDocuments(const QByteArray& message) {
    if (!message.startsWith(greeting())) return std::nullopt;
    QDataStream stream(message.sliced(greeting().size()));
    stream.setVersion(version);
    quint32 count = 0;
    stream >> count;
    std::vector<Document> documents;
    // The count only bounds the loop and reserves nothing: input that ends before the documents it
    // promises stops the loop at the first failed read.
    while (stream.status() == QDataStream::Ok && documents.size() < count) {
        Document document;
        stream >> document.layout >> document.html >> document.continuesPageNumbers;
        documents.push_back(std::move(document));
    }
    if (stream.status() != QDataStream::Ok) return std::nullopt;
    return documents;
}

QByteArray message(const Begun& begun) {
    records::Writer out;
    out.put(begun.document);
    return framed(Kind::Begun, out.bytes);
}

QByteArray message(const Alive&) {
    return framed(Kind::Alive);
}

QByteArray message(const Counted& counted) {
    records::Writer out;
    out.put(counted.pages);
    return framed(Kind::Counted, out.bytes);
}

QByteArray message(const QImage& image) {
    records::Writer out;
    out.put(image);
    return framed(Kind::Image, out.bytes);
}

QByteArray message(const QFont& font) {
    records::Writer out;
    out.put(font);
    return framed(Kind::Font, out.bytes);
}

QByteArray message(const PaintedPage& page) {
    records::Writer out;
    out.put(quint8(page.orientation));
    return framed(Kind::Page, out.bytes + page.record);
}

// Of the message that `hear` left unfinished at the front of `received_`, without its four length
// bytes. Zero until the kind byte has come too.
qsizetype Words::pendingLength() const {
    if (!greeted_ || received_.size() <= qsizetype(sizeof(quint32))) return 0;
    return qFromBigEndian<quint32>(received_.constData());
}

// Messages read before a garbled one stay in `messages`, and `received_` is then not trimmed, so
// another call would read them again.
Words::Heard Words::hear(const QByteArray& more, std::vector<Message>& messages) {
    received_ += more;
    if (!greeted_) {
        switch (greetedBy(received_)) {
            case Greeted::Not: return Heard::Reading;
            case Greeted::OtherFormat: return Heard::OtherFormat;
            case Greeted::Garbled: return Heard::Garbled;
            case Greeted::Yes: break;
        }
        greeted_ = true;
        received_.remove(0, greeting().size());
    }
    qsizetype at = 0;
    while (received_.size() - at >= qsizetype(sizeof(quint32))) {
        const qsizetype length = qFromBigEndian<quint32>(received_.constData() + at);
        const qsizetype come = received_.size() - at - qsizetype(sizeof(quint32));
        const auto said = come > 0 ? std::optional(quint8(received_[at + qsizetype(sizeof(quint32))])) : std::nullopt;
        // Before waiting for the rest, so that a garbage length ends the reading now instead of
        // gathering bytes towards it.
        if (!mayBeOfLength(length, said)) return Heard::Garbled;
        if (come < length) break;
        // Read where it stands: a record is copied once, as the page's own.
        const QByteArray content = QByteArray::fromRawData(received_.constData() + at + sizeof(quint32), length);
        at += sizeof(quint32) + length;
        // Only the bytes of the content: what it costs is the pages' to count.
        records::Reader in(content, std::numeric_limits<qint64>::max());
        const auto kind = in.choice<Kind>(quint8(Kind::Font));
        if (kind == Kind::Begun) {
            messages.emplace_back(Begun{in.number<quint32>()});
        } else if (kind == Kind::Counted) {
            messages.emplace_back(Counted{in.number<quint32>()});
        } else if (kind == Kind::Alive) {
            messages.emplace_back(Alive{});
        } else if (kind == Kind::Image) {
            messages.emplace_back(in.take<QImage>());
        } else if (kind == Kind::Font) {
            messages.emplace_back(in.take<QFont>());
        } else {
            // The rest is the record, which is read as the page is added.
            const auto orientation = in.choice<QPageLayout::Orientation>(QPageLayout::Landscape);
            // Before the record is cut out: a page of length 1 has no orientation, and its size
            // less 2 would be -1, which `QByteArray` takes as "up to the terminating zero".
            if (!in.ok()) return Heard::Garbled;
            // Past the kind and orientation bytes. A copy, since `content` only points into
            // `received_`, which is trimmed below.
            messages.emplace_back(PaintedPage{orientation, QByteArray(content.constData() + 2, content.size() - 2)});
            continue;
        }
        // Each message read to its end, and no further.
        if (!in.ok() || !in.atEnd()) return Heard::Garbled;
    }
    // Once, after the loop: `content` points into these bytes while messages are read, and what
    // remains is moved to the front one time, not once per message.
    received_.remove(0, at);
    return Heard::Reading;
}

}  // namespace ezu::printing
