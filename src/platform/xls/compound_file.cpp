#include "platform/xls/compound_file.h"

#include <gsf/gsf-infile-impl.h>
#include <gsf/gsf.h>

#include <QtEndian>
#include <algorithm>
#include <memory>

#include "platform/xls/biff.h"

namespace ezu::biff {
namespace {

constexpr int deepestFolder = 16;

template <typename Object>
using Owned = std::unique_ptr<Object, decltype([](void* object) { g_object_unref(object); })>;

/// libgsf would print its complaints about a damaged file; we report the damage ourselves.
void silenceLibrary() {
    [[maybe_unused]] static const bool silenced = [] {
        for (const char* domain : {"libgsf", "libgsf:msole"}) {
            g_log_set_handler(
                domain, G_LOG_LEVEL_MASK, [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
        }
        return true;
    }();
}

/// The format gives the root no siblings. libgsf would read those of a damaged file, attach them nowhere and never
/// free them, so they are cut off before it meets them.
QByteArray withoutRootSiblings(const QByteArray& bytes) {
    constexpr qsizetype headerSize = 512;
    constexpr qsizetype sectorShiftAt = 0x1E;
    constexpr qsizetype firstDirectorySectorAt = 0x30;
    constexpr qsizetype siblingsAt = 0x44;
    constexpr qsizetype siblingsSize = 8;
    constexpr char none = '\xFF';
    if (bytes.size() < headerSize) return bytes;
    const int shift = qFromLittleEndian<quint16>(bytes.constData() + sectorShiftAt);
    const qint64 sector = qFromLittleEndian<quint32>(bytes.constData() + firstDirectorySectorAt);
    // The header fills the first sector. A file of sectors smaller than its 512 bytes, which no writer makes, is left
    // as it is.
    const bool usual = shift >= 9 && shift < 31;
    const qint64 siblings = usual ? ((sector + 1) << shift) + siblingsAt : bytes.size();
    if (siblings + siblingsSize > bytes.size()) return bytes;
    const auto stored = QByteArrayView(bytes).sliced(siblings, siblingsSize);
    if (std::ranges::all_of(stored, [](char byte) { return byte == none; })) return bytes;
    QByteArray cut = bytes;
    std::fill_n(cut.data() + siblings, siblingsSize, none);
    return cut;
}

/// gsf_infile_child_by_index without the warning that it would print on glib's default domain.
GsfInput* childAt(GsfInfile* folder, int index) {
    GError* error = nullptr;
    GsfInput* child = GSF_INFILE_CLASS(G_OBJECT_GET_CLASS(folder))->child_by_index(folder, index, &error);
    if (error) g_error_free(error);
    return child;
}

/// `budget` is what is left of the file's size: streams that claim more share their sectors.
QByteArray readStream(GsfInput* stream, qint64& budget) {
    const qint64 size = gsf_input_size(stream);
    if (size < 0 || size > budget) damaged();
    budget -= size;
    QByteArray content(size, Qt::Uninitialized);
    if (size > 0 && !gsf_input_read(stream, size, reinterpret_cast<guint8*>(content.data()))) damaged();
    return content;
}

void readFolder(GsfInfile* source, CompoundEntry& folder, int depth, qint64& budget) {
    if (depth > deepestFolder) damaged();
    folder.isFolder = true;
    gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(source), folder.classId.data());
    const int count = gsf_infile_num_children(source);
    for (int i = 0; i < count; ++i) {
        const Owned<GsfInput> child(childAt(source, i));
        if (!child || !gsf_input_name(child.get())) damaged();
        CompoundEntry& entry = folder.children.emplace_back(CompoundEntry{gsf_input_name(child.get())});
        if (gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) {
            readFolder(GSF_INFILE(child.get()), entry, depth + 1, budget);
        } else {
            entry.content = readStream(child.get(), budget);
        }
    }
}

bool writeEntry(GsfOutput* target, const CompoundEntry& entry) {
    bool written = true;
    if (entry.isFolder) {
        gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(target), entry.classId.data());
    } else {
        written =
            gsf_output_write(target, entry.content.size(), reinterpret_cast<const guint8*>(entry.content.constData()));
    }
    for (const CompoundEntry& child : entry.children) {
        const Owned<GsfOutput> output(gsf_outfile_new_child(GSF_OUTFILE(target), child.name.c_str(), child.isFolder));
        written = output && writeEntry(output.get(), child) && written;
    }
    return gsf_output_close(target) && written;
}

}  // namespace

CompoundEntry readCompoundFile(const QByteArray& bytes) {
    silenceLibrary();
    const QByteArray sound = withoutRootSiblings(bytes);
    const Owned<GsfInput> memory(
        gsf_input_memory_new(reinterpret_cast<const guint8*>(sound.constData()), sound.size(), false));
    const Owned<GsfInfile> file(gsf_infile_msole_new(memory.get(), nullptr));
    if (!file) damaged();
    CompoundEntry root;
    qint64 budget = bytes.size();
    readFolder(file.get(), root, 0, budget);
    return root;
}

QByteArray compoundFileOf(const CompoundEntry& root) {
    const Owned<GsfOutput> memory(gsf_output_memory_new());
    const Owned<GsfOutfile> file(gsf_outfile_msole_new(memory.get()));
    if (!writeEntry(GSF_OUTPUT(file.get()), root)) damaged();
    return {reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()))),
            gsf_output_size(memory.get())};
}

QByteArray compoundFileOf(const std::string& streamName, const QByteArray& content) {
    return compoundFileOf({.isFolder = true, .children = {{streamName, content}}});
}

}  // namespace ezu::biff
