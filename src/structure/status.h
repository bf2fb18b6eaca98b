#pragma once

#include <QString>
#include <array>
#include <vector>

#include "app/session.h"

// The three codes by which the fund classifies an organisation: status, type and ownership.
namespace ezu::structure {

struct StatusOption {
    QString caption;
    int code = 0;
    /// What the directory stores beside the code; its spelling is that of the rows already there.
    QString text;
};

struct Classifier {
    QString title;
    FieldName codeField;
    FieldName textField;
    std::vector<StatusOption> options;
    /// The option that stands for code 0; options count from 1, and 0 is none.
    int optionWhenUnset = 0;
};

const std::array<Classifier, 3>& classifiers();

/// An organisation with the option chosen for each classifier.
struct Status {
    QString code;
    QString name;
    std::array<int, 3> options{};
};

Status statusOf(const Record& directoryRow);
/// Writes the codes and texts of the chosen options.
void setStatus(const Record& directoryRow, const std::array<int, 3>& options);
/// The same for the organisation's directory row, telling the user the outcome.
void storeStatus(Session& session, const Status& status);

}  // namespace ezu::structure
