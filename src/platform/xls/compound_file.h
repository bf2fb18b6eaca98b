#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The container of an .xls file: a small file system of streams and folders. Private to this folder.
namespace ezu::biff {

struct CompoundEntry {
    std::string name;
    QByteArray content;
    bool isFolder = false;
    std::array<std::uint8_t, 16> classId{};
    std::vector<CompoundEntry> children;
};

/// The root folder with all that it holds. Anything unreadable is a Fault.
CompoundEntry readCompoundFile(const QByteArray& bytes);

QByteArray compoundFileOf(const CompoundEntry& root);
/// A file of one stream.
QByteArray compoundFileOf(const std::string& streamName, const QByteArray& content);

}  // namespace ezu::biff
