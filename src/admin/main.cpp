#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <iostream>

#include "admin/credentials.h"
#include "admin/installation.h"
#include "admin/sample/sample.h"
#include "app/secrets.h"
#include "platform/files/files.h"
#include "platform/process/process.h"
#include "platform/text/qt_russian.h"

namespace ezu::admin {
namespace {

constexpr int wrongUsage = 2;

constexpr auto usage = R"(Использование:
  ezu-admin init ROOT --region 99 --fund-code 99001
      Новая установка обеих редакций в папке ROOT: код региона (две цифры) и код фонда (пять цифр).
      Добавляет недостающее и ничего не заменяет; ее можно повторить.
  ezu-admin account ROOT --edition mo|fund --login L --code C --name N --address A
      Добавляет или заменяет учетную запись: mo - медицинской организации, fund - фонда; L - имя для входа,
      C - код организации (в фонде - код фонда), N - наименование, A - адрес. Фонд входит только под именем TFOMSV.
  ezu-admin secret ROOT NAME
      Задает пароль архивов обмена или код доступа NAME.
  ezu-admin sample ROOT --edition mo|fund [--organisations N] [--periods N]
      Пробная установка в новой папке: вымышленный регион и опубликованные пробные пароли.

Пароль и код читаются из первой строки стандартного ввода; набранные в окне команд, они не видны.
Имена паролей и кодов доступа (NAME):
)";

void printUsage(std::ostream& stream) {
    QString text = usage;
    const auto describe = [&](const QString& name, const QString& what) {
        text += "  " + name.leftJustified(20) + what + '\n';
    };
    describe(exchangePasswordName, "пароль архивов обмена, один у фонда и у всех организаций");
    for (const NamedAccessCode& code : accessCodes()) describe(code.name, code.guards);
    writeText(stream, text);
}

struct WrongUsage {
    QString text;
};

/// What follows the command's name.
class Arguments {
public:
    /// Takes exactly these positional arguments, and no options but these.
    Arguments(const QStringList& words, const QStringList& positional, const QStringList& options) {
        for (const QString& name : options) parser_.addOption({name, {}, name});
        if (!parser_.parse(words)) throw WrongUsage{parser_.errorText()};
        const QStringList given = parser_.positionalArguments();
        if (given.size() != positional.size() || given.contains(QString())) {
            throw WrongUsage{"после команды нужно: " + positional.join(' ')};
        }
    }

    QString root() const { return at(0); }
    QString at(int position) const { return parser_.positionalArguments().at(position); }

    QString text(const QString& option) const {
        if (!parser_.isSet(option)) throw WrongUsage{"не задан параметр --" + option};
        return parser_.value(option).trimmed();
    }

    int count(const QString& option, int byDefault) const {
        return parser_.isSet(option) ? text(option).toInt() : byDefault;
    }

    Edition edition() const {
        if (const auto edition = editionNamed(text("edition"))) return *edition;
        throw WrongUsage{"--edition - mo или fund"};
    }

private:
    QCommandLineParser parser_;
};

/// Without the blanks around it, which the sign-in drops too. `what` is asked for at a console.
QString readSecret(const QString& what) {
    return readInputLine("Наберите " + what + " и нажмите Enter (набранное не видно на экране): ").trimmed();
}

/// What a command did, on standard output.
void report(const QString& text) {
    writeText(std::cout, text + '\n');
}

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString editionText(Edition edition) {
    return edition == Edition::Fund ? "фонда" : "медицинской организации";
}

void runCommand(const QStringList& words) {
    const QString command = words.value(0);
    if (command == "init") {
        const Arguments given(words, {"ROOT"}, {"region", "fund-code"});
        initInstallation(given.root(), given.text("region"), given.text("fund-code"));
        report(QString("Установка обеих редакций в папке %1 готова.").arg(shownPath(given.root())));
    } else if (command == "account") {
        const Arguments given(words, {"ROOT"}, {"edition", "login", "code", "name", "address"});
        const Account account{given.edition(), given.text("login"), given.text("code"), given.text("name"),
                              given.text("address")};
        setAccount(given.root(), account, readSecret("пароль учетной записи " + account.login));
        report(QString("Учетная запись %1 редакции %2 с кодом %3 записана в установку %4.")
                   .arg(account.login, editionText(account.edition), account.code, shownPath(given.root())));
    } else if (command == "secret") {
        const Arguments given(words, {"ROOT", "NAME"}, {});
        const QString name = given.at(1);
        const QString settingsFile = shownPath(pathIn(given.root(), Settings::fileName));
        if (name == exchangePasswordName) {
            setSecret(given.root(), name, readSecret("пароль архивов обмена"));
            report("Пароль архивов обмена записан в " + settingsFile + '.');
        } else {
            setSecret(given.root(), name, readSecret("код доступа " + name));
            report("Код доступа " + name + " записан в " + settingsFile + '.');
        }
    } else if (command == "sample") {
        const Arguments given(words, {"ROOT"}, {"edition", "organisations", "periods"});
        const SampleSize usual;
        createSample(given.root(), given.edition(),
                     {given.count("organisations", usual.organisations), given.count("periods", usual.periods)});
        report(QString("Пробная установка редакции %1 в папке %2 готова.")
                   .arg(editionText(given.edition()), shownPath(given.root())));
    } else {
        throw WrongUsage{"команда - init, account, secret или sample"};
    }
}

int run(const QStringList& words) {
    if (words.contains("--help") || words.contains("-h")) {
        printUsage(std::cout);
        return EXIT_SUCCESS;
    }
    try {
        runCommand(words);
        return EXIT_SUCCESS;
    } catch (const WrongUsage& fault) {
        writeText(std::cerr, "ezu-admin: " + fault.text + "\n\n");
        printUsage(std::cerr);
        return wrongUsage;
    } catch (const std::exception& error) {
        writeText(std::cerr, "ezu-admin: " + QString::fromUtf8(error.what()) + '\n');
        return EXIT_FAILURE;
    }
}

}  // namespace
}  // namespace ezu::admin

int main(int argc, char** argv) {
    int status = 0;
    {
        const QCoreApplication application(argc, argv);
        ezu::speakRussianInQtsTexts();
        status = ezu::admin::run(ezu::programArguments(argc, argv));
    }
    ezu::endProgram(status);
}
