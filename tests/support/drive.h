#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <vector>

#include "app/session.h"
#include "support/testing.h"

namespace ezu {

/// What a run of `ezu-drive` has reported.
struct Transcript {
    std::vector<QJsonObject> events;

    QStringList boxes() const { return valuesOf("box", "text"); }
    QStringList failures() const { return valuesOf("failure", "text"); }
    QStringList openedForms() const { return valuesOf("open", "form"); }
    QStringList layouts() const { return valuesOf("report", "layout"); }
    QStringList valuesOf(const QString& event, const QString& key) const;

    /// Whether the form's last `dump` found it taking the keyboard.
    bool isActive(const QString& form) const;
    /// Whether the form's last `dump` found it asking to be kept beneath the other windows.
    bool isKeptBeneath(const QString& form) const;
    /// The window that the form belonged to at its last `dump`, kept above it by the window system.
    QString ownerOf(const QString& form) const;
    /// The controls of the form's last `dump`.
    QJsonArray controls(const QString& form) const;
    /// One of them, by its name or field.
    QJsonObject control(const QString& form, const QString& name) const;
    QString text(const QString& form, const QString& name) const { return control(form, name)["text"].toString(); }
    /// What the last print of the layout says, its words separated by single blanks.
    QString printed(const QString& layout) const;
};

/// Runs the script, one command a line, from the sign-in window on. Indentation is ignored. Most tests use
/// `RunningEdition::drive`.
Transcript driveFromStart(const QString& root, Edition edition, const QString& script);

/// The script lines that sign in.
QString signInLines(Edition edition, const QString& login, const QString& password);

}  // namespace ezu
