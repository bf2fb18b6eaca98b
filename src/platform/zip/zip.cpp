/*
 * Packs files into an encrypted ZIP archive in memory and unpacks wanted files from one, by way of
 * libzip. Both directions open an archive over a memory source; packing then closes it to write
 * the result, while unpacking checks all names before it reads any content. The unique_ptr aliases
 * free what libzip hands out, and are released where the library takes ownership itself. Errors
 * become Failures through requirePacked or requireReadable, according to the direction.
 */
#include "platform/zip/zip.h"

#include <zip.h>

#include <array>
#include <memory>
#include <tuple>

#include "platform/text/failure.h"

namespace ezu::zip {
namespace {

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using OpenMember = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

void requirePacked(bool succeeded) {
    if (!succeeded) throw Failure("Не удалось создать архив ZIP. Повторите выгрузку.");
}

void requireReadable(bool succeeded) {
    if (!succeeded) throw Failure("Архив ZIP повреждён или закрыт другим паролем. Запросите его заново.");
}

/// The bytes are borrowed, not copied.
Source sourceOver(const QByteArray& bytes) {
    // The 0 tells libzip not to free the bytes, so they must outlive the source and any archive
    // that reads from it.
    return {zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, nullptr),
            zip_source_free};
}

/// Null when the source holds no archive. The source stays the caller's as well.
Archive openArchive(const Source& source, int flags) {
    Archive archive(source ? zip_open_from_source(source.get(), flags, nullptr) : nullptr, zip_discard);
    // An opened archive takes over one reference to the source and drops it when closed or
    // discarded. This second one is for the caller's Source, which frees its own.
    if (archive) zip_source_keep(source.get());
    return archive;
}

void addMember(const Archive& archive, const Member& member, const QByteArray& password) {
    Source content = sourceOver(member.content);
    // Until this succeeds the source is still ours, and is freed if requirePacked throws. The
    // content is read when the archive is closed, so the member must live until then.
    const zip_int64_t index = zip_file_add(archive.get(), member.name.toUtf8(), content.get(), ZIP_FL_ENC_UTF_8);
    requirePacked(index >= 0);
    std::ignore = content.release();  // now the archive's
    requirePacked(
        zip_file_set_encryption(archive.get(), static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE, password) == 0);
}

QByteArray contentOf(const Source& source) {
    zip_stat_t status;
    requirePacked(zip_source_stat(source.get(), &status) == 0 && zip_source_open(source.get()) == 0);
    QByteArray content(static_cast<qsizetype>(status.size), Qt::Uninitialized);
    const zip_int64_t length = zip_source_read(source.get(), content.data(), status.size);
    zip_source_close(source.get());
    // A read error gives -1 and so fails here as well as a short read does.
    requirePacked(length == content.size());
    return content;
}

/// With its folders, which must stay inside the archive.
QString pathOf(const Archive& archive, zip_uint64_t index) {
    const char* stored = zip_get_name(archive.get(), index, 0);
    requireReadable(stored != nullptr);
    // Backslashes are turned first, so that the checks below see one kind of separator: "a\..\b"
    // becomes "a/../b" and is refused. Parts are compared whole, so a name such as "a..b" passes.
    const QString path = QString::fromUtf8(stored).replace('\\', '/');
    if (path.startsWith('/') || path.contains(':') || path.split('/').contains("..")) {
        throw Failure("В архиве ZIP есть файл с недопустимым именем " + path + ". Запросите архив заново.");
    }
    return path;
}

QString bareName(const QString& path) {
    return path.section('/', -1);
}

OpenMember openMember(const Archive& archive, zip_uint64_t index, const QString& password) {
    // Asked first, because the library leaks when it meets an unknown encryption by itself.
    zip_stat_t status;
    requireReadable(zip_stat_index(archive.get(), index, 0, &status) == 0 &&
                    zip_encryption_method_supported(status.encryption_method, 0) != 0);
    OpenMember member(zip_fopen_index_encrypted(archive.get(), index, 0, password.toUtf8()), zip_fclose);
    requireReadable(member != nullptr);
    return member;
}

/// Counts the bytes as they come: the size that an archive declares may be a lie.
QByteArray readMember(const OpenMember& member, const QString& name, qint64 sizeLimit) {
    QByteArray content;
    std::array<char, 16384> block;
    // A length of 0 is the end of the member, a negative one an error. The limit is tested after
    // each block, so at most one block of 16384 bytes is held beyond it.
    while (const zip_int64_t length = zip_fread(member.get(), block.data(), block.size())) {
        requireReadable(length > 0);
        content.append(block.data(), length);
        if (content.size() > sizeLimit) {
            throw Failure("Файл " + name + " в архиве ZIP слишком велик. Запросите архив заново.");
        }
    }
    return content;
}

}  // namespace

bool canEncrypt() {
    // The 1 asks about encrypting; openMember passes 0 to ask about decrypting.
    return zip_encryption_method_supported(ZIP_EM_TRAD_PKWARE, 1) != 0;
}

QByteArray pack(const std::vector<Member>& members, const QString& password) {
    const Source target = sourceOver({});
    // The target starts empty, and the archive is written into it on closing. It must outlive the
    // archive, because contentOf reads the result from it.
    Archive archive = openArchive(target, ZIP_TRUNCATE);
    requirePacked(archive && !password.isEmpty());
    for (const Member& member : members) addMember(archive, member, password.toUtf8());
    // If closing fails, libzip leaves the archive allocated, and the Archive pointer discards it
    // as the exception passes.
    requirePacked(zip_close(archive.get()) == 0);
    std::ignore = archive.release();  // closing has freed it
    return contentOf(target);
}

std::map<QString, QByteArray> unpack(const QByteArray& archive, const QStringList& wanted, const QString& password,
                                     qint64 memberSizeLimit) {
    // The temporary Source is gone after this line; the archive's own reference keeps the
    // underlying source alive.
    const Archive opened = openArchive(sourceOver(archive), ZIP_RDONLY);
    requireReadable(opened && !archive.isEmpty());

    std::map<QString, zip_uint64_t> places;
    const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(opened.get(), 0));
    for (zip_uint64_t index = 0; index < count; ++index) {
        // Names are checked for all entries, wanted or not, so one bad path refuses the whole
        // archive.
        const QString path = pathOf(opened, index);
        for (const QString& wantedName : wanted) {
            // Folders are ignored and so is case: "Data/LIST.csv" matches a wanted "list.csv".
            if (bareName(path).compare(wantedName, Qt::CaseInsensitive) != 0) continue;
            // Either of two could be the one that was meant: taking one would load the wrong table.
            if (const auto other = places.find(wantedName); other != places.end() && other->second != index) {
                throw DoubledMember("В архиве ZIP два файла " + wantedName + ": " + pathOf(opened, other->second) +
                                    " и " + path + ". Запросите архив заново.");
            }
            places[wantedName] = index;
        }
    }

    std::map<QString, QByteArray> members;
    // The result is keyed by the wanted spelling, not the archive's. A wanted file that the
    // archive lacks is simply absent, and the caller has to look for that.
    for (const auto& [name, index] : places) {
        members[name] = readMember(openMember(opened, index, password), name, memberSizeLimit);
    }
    return members;
}

}  // namespace ezu::zip
