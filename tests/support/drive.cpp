/*
 * Runs ezu-drive on an installation and turns its output, one JSON object a line, into a
 * Transcript that tests can question. Questions about a form or a layout are answered from the
 * latest matching event, so the script must dump the form or print the layout first.
 */
#include "support/drive.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QRegularExpression>

namespace ezu {
namespace {

QJsonObject lastEvent(const Transcript& transcript, const QString& event, const QString& key, const QString& value) {
    for (auto found = transcript.events.rbegin(); found != transcript.events.rend(); ++found) {
        if ((*found)["event"] == event && (*found)[key] == value) return *found;
    }
    // Fails the test without stopping it. The empty object returned next makes the callers answer
    // with false, an empty string or an empty array.
    ADD_FAILURE() << "no " << event.toStdString() << " of " << value.toStdString();
    return {};
}

}  // namespace

QStringList Transcript::valuesOf(const QString& event, const QString& key) const {
    QStringList values;
    for (const QJsonObject& reported : events) {
        // The order of events is kept, and an event without the key adds an empty string.
        if (reported["event"] == event) values << reported[key].toString();
    }
    return values;
}

bool Transcript::isActive(const QString& form) const {
    return lastEvent(*this, "dump", "form", form)["active"].toBool();
}

bool Transcript::isKeptBeneath(const QString& form) const {
    return lastEvent(*this, "dump", "form", form)["beneath"].toBool();
}

QString Transcript::ownerOf(const QString& form) const {
    return lastEvent(*this, "dump", "form", form)["owner"].toString();
}

QJsonArray Transcript::controls(const QString& form) const {
    return lastEvent(*this, "dump", "form", form)["controls"].toArray();
}

QJsonObject Transcript::control(const QString& form, const QString& name) const {
    for (const QJsonValue control : controls(form)) {
        // The first match wins where several controls share a name or field.
        if (control["name"] == name || control["field"] == name) return control.toObject();
    }
    ADD_FAILURE() << "no control " << name.toStdString();
    return {};
}

QString Transcript::printed(const QString& layout) const {
    const QString pdf = lastEvent(*this, "report", "layout", layout)["pdf"].toString();
    // The dash sends the text to standard output, and simplified() then removes the column spacing
    // that -layout keeps.
    return runTool("pdftotext", {"-layout", pdf, "-"}).simplified();
}

Transcript driveFromStart(const QString& root, Edition edition, const QString& script) {
    // The multiline option lets ^ match at the start of each line and not only at the start of the
    // script.
    static const QRegularExpression indentation("^ +", QRegularExpression::MultilineOption);
    const QString output =
        runTool(QCoreApplication::applicationDirPath() + "/ezu-drive", {root, edition == Edition::Fund ? "fund" : "mo"},
                QString(script).remove(indentation).toUtf8());
    Transcript transcript;
    for (const QString& line : output.split('\n', Qt::SkipEmptyParts)) {
        // A line that is not a JSON object becomes an empty event, which no query matches.
        transcript.events.push_back(QJsonDocument::fromJson(line.toUtf8()).object());
    }
    return transcript;
}

QString signInLines(Edition edition, const QString& login, const QString& password) {
    // arg() with three arguments fills the places in one pass, so a percent sign in the login or
    // password is not taken for another place.
    return QString("type %1 Text1 %2\ntype %1 Text2 %3\nclick %1 Command1\n")
        .arg(edition == Edition::Fund ? "passin_f14_tfoms" : "passin_f14", login, password);
}

}  // namespace ezu
