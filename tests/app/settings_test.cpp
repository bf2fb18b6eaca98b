#include "app/settings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <random>

#include "platform/files/files.h"
#include "platform/text/code_page.h"
#include "support/testing.h"

namespace ezu {
namespace {

struct SettingsFile : testing::Test {
    QTemporaryDir folder;
    const QString path = folder.filePath("ezu.ini");
    Settings settings{path};
};

TEST_F(SettingsFile, AHandWrittenValueIsReadAsWrittenAndNeverJoinsTheNextLine) {
    const QStringList lines{
        "; the diskette drive",
        "[exchange]",
        "diskette_folder=a:\\",
        "password = demo",
        "[paths]",
        "ending=c:\\Мои документы\\ezu\\",
        "doubled=c:\\\\ezu\\\\disk",
        "forward=c:/ezu/disk",
        "tab=c:\\temp\\new",
        "network=\\\\server\\share\\ezu\\",
        "quoted=\"  c:\\Program Files\\ezu\\ \"",
        "quoted_folder=\"a:\\\"",
        "[Organisations]",
        "22=Больница \"Центр\", №2",
    };
    const std::vector<std::pair<QString, QString>> expected{
        {"exchange/diskette_folder", "a:\\"},
        {"exchange/password", "demo"},
        {"paths/ending", "c:\\Мои документы\\ezu\\"},
        {"paths/doubled", "c:\\ezu\\disk"},
        {"paths/forward", "c:/ezu/disk"},
        {"paths/tab", "c:\\temp\\new"},
        {"paths/network", "\\\\server\\share\\ezu\\"},
        {"paths/quoted", "  c:\\Program Files\\ezu\\ "},
        {"paths/quoted_folder", "a:\\"},
        {"organisations/22", "Больница \"Центр\", №2"},
    };
    for (const QString lineEnd : {"\n", "\r\n"}) {
        for (const QString start : {"", "\uFEFF"}) {
            writeFile(path, (start + lines.join(lineEnd) + lineEnd).toUtf8());
            for (const auto& [key, value] : expected)
                EXPECT_EQ(settings.text(key), value) << key.toStdString() << lineEnd.size();
        }
    }
    EXPECT_FALSE(settings.has("exchange/ending"));
    EXPECT_EQ(settings.text("paths/missing", "a:\\"), "a:\\");
}

// A folder is read as a Windows user types it; any other value so only where it begins as a folder does and Qt's
// reading would give it a control character, which no folder holds.
TEST_F(SettingsFile, AFolderTypedWithBackslashesIsThatFolder) {
    struct Case {
        QString line;
        QString folder;
        QString text;
    };
    const Case cases[]{
        {"diskette\\new", "diskette\\new", "diskette\new"},
        {"..\\temp", "..\\temp", "..\temp"},
        {"a:\\temp\\new", "a:\\temp\\new", "a:\\temp\\new"},
        {"arx\\2015 ; архив", "arx\\2015", "arx\u040D"},
        {"arx\\101", "arx\\101", "arxA"},
        {"\\temp\\new", "\\temp\\new", "\\temp\\new"},
        {"c:temp\\new", "c:temp\\new", "c:temp\\new"},
        {"\\\\server\\new", "\\\\server\\new", "\\\\server\\new"},
        {"\"c:\\temp\\new folder\"", "c:\\temp\\new folder", "c:\\temp\\new folder"},
        // Every backslash doubled, as the programs and Qt's settings write a folder.
        {"c:\\\\temp\\\\new", "c:\\temp\\new", "c:\\temp\\new"},
        {"diskette\\\\new", "diskette\\new", "diskette\\new"},
        {"\\x41", "\\x41", "A"},
    };
    QString file = "[exchange]\r\n";
    for (qsizetype i = 0; i < std::ssize(cases); ++i) file += QString("f%1=%2\r\n").arg(i).arg(cases[i].line);
    writeFile(path, file.toUtf8());
    for (qsizetype i = 0; i < std::ssize(cases); ++i) {
        SCOPED_TRACE(cases[i].line.toStdString());
        EXPECT_EQ(settings.folder(QString("exchange/f%1").arg(i)), cases[i].folder);
        EXPECT_EQ(settings.text(QString("exchange/f%1").arg(i)), cases[i].text);
    }
    EXPECT_EQ(settings.folder("exchange/missing", "a:\\"), "a:\\");

    // What the programs and Qt's settings write for a folder reads back as it.
    const QStringList folders{
        "diskette\\new", "..\\temp", "a:\\", "a:\\temp\\new", "\\\\server\\share\\", "c:\\Мои документы\\ezu, 2"};
    for (const QString& folder : folders) {
        settings.set("exchange/diskette_folder", folder);
        EXPECT_EQ(settings.folder("exchange/diskette_folder"), folder);
    }
    QSettings(path, QSettings::IniFormat).setValue("exchange/diskette_folder", "..\\temp\\new");
    EXPECT_EQ(settings.folder("exchange/diskette_folder"), "..\\temp\\new");
}

TEST_F(SettingsFile, WhatTheEarlierProgramWroteReadsAsBefore) {
    // Backslashes and quotes doubled, a leading "@" doubled, punctuation and edge blanks in quotes; a ";" inside a
    // value without quotes, as they were only for edge blanks.
    writeFile(path,
              "[region]\r\ncode=45\r\n\r\n[exchange]\r\npassword=\"@@a,\\\"; \"\r\nsecond=a\\\\b\\\"c\\\\\r\n"
              "third=;Пароль;1\\\\;\r\n\r\n"
              "[access]\r\nfund-load=0a1b:2c3d\r\n\r\n[organisations]\r\nl1=МСЧ №1\r\n");
    EXPECT_EQ(settings.regionCode(), "45");
    EXPECT_EQ(settings.text("exchange/password"), "@a,\"; ");
    EXPECT_EQ(settings.text("exchange/second"), "a\\b\"c\\");
    EXPECT_EQ(settings.text("exchange/third"), ";Пароль;1\\;");
    EXPECT_EQ(settings.text("access/fund-load"), "0a1b:2c3d");
    EXPECT_EQ(settings.text("organisations/l1"), "МСЧ №1");
}

TEST_F(SettingsFile, AFileThatQtsSettingsWroteReadsTheSame) {
    // As the earlier program and administration tool wrote their file.
    const QStringList values{
        "a\\b",
        "a:\\",
        "\\\\server\\share\\",
        "c:\\temp\\new",
        "\"x\"",
        " spaced ",
        "@at",
        "Пароль;,=#\\",
        "0a1b:2c3d",
        "МСЧ \"№1\", корп. 2",
        // Qt escapes control characters, and a hexadecimal digit after a "\x" escape.
        "a\tb",
        "temp\\\tnew",
        QString("a\x01") + "2f",
        QString(1, QChar(0)) + "7",
        "x\a\b\f\v\x1f",
        "\u00A0\u2003Иванов\u00A0",
        "edges\t",
    };
    {
        QSettings written(path, QSettings::IniFormat);
        for (qsizetype i = 0; i < values.size(); ++i) written.setValue(QString("exchange/v%1").arg(i), values[i]);
        written.setValue("region/code", "45");
    }
    for (qsizetype i = 0; i < values.size(); ++i) {
        EXPECT_EQ(settings.text(QString("exchange/v%1").arg(i)), values[i]) << readFile(path).toStdString();
    }
    EXPECT_EQ(settings.regionCode(), "45");
}

TEST_F(SettingsFile, AHeadingMayHaveACommentAndAFileMayBeInTheWindowsCodePage) {
    const QString text =
        "; настройки\r\n[region] ; наш регион\r\ncode=45\r\n[ exchange ]\t# обмен\r\n"
        "password=Пароль №1\r\n[signatures]\r\nchief=Иванов И.И.\r\n"
        "qt5=\\x41c\\x421\\x427 \\x2116\\x31\r\n";
    for (const QByteArray& file : {text.toUtf8(), encode(text, CodePage::Windows1251)}) {
        writeFile(path, file);
        EXPECT_EQ(settings.regionCode(), "45");
        EXPECT_EQ(settings.text("exchange/password"), "Пароль №1");
        EXPECT_EQ(settings.text("signatures/chief"), "Иванов И.И.");
        EXPECT_EQ(settings.text("signatures/qt5"), "МСЧ №1");
    }
}

TEST_F(SettingsFile, AWrittenValueReadsBackAndLeavesEveryOtherLineAsItWas) {
    // The old password as an earlier version wrote it: its ";" is no comment to keep.
    const QByteArray handWritten = "; written by hand\r\n[exchange]\r\ndiskette_folder=a:\\\r\npassword=o;ld\r\n";
    writeFile(path, handWritten);
    for (const QString value : {"a\\b", "a:\\", "\\\\server\\share", "\"x\"", " spaced ", "@at", "Пароль;,=#", "",
                                "\tx\t", "a\tb\\t", "\u00A0x\u00A0", "c:\\temp\x01"}) {
        settings.set("exchange/password", value);
        EXPECT_EQ(settings.text("exchange/password", "(empty)"), value.isEmpty() ? "(empty)" : value);
        EXPECT_TRUE(settings.has("exchange/password"));
        EXPECT_EQ(readFile(path).count("password="), 1);
    }
    EXPECT_EQ(settings.text("exchange/diskette_folder"), "a:\\");

    settings.set("exchange/password", "new");
    settings.set("Exchange/Added", "1");
    settings.set("region/code", "45");
    EXPECT_EQ(readFile(path),
              "; written by hand\r\n[exchange]\r\ndiskette_folder=a:\\\r\npassword=new\r\nAdded=1\r\n\r\n"
              "[region]\r\ncode=45\r\n");
    EXPECT_EQ(settings.regionCode(), "45");
}

TEST_F(SettingsFile, ANewFileHoldsItsSettingsAndALineBreakIsEscapedAsQtWritesIt) {
    settings.set("region/code", "45");
    settings.set("exchange/password", "a:\\");
    EXPECT_EQ(readFile(path), asMadeHere("[region]\ncode=45\n\n[exchange]\npassword=a:\\\\\n"));
    settings.set("exchange/password", "demo\ncode=12");
    EXPECT_EQ(readFile(path), asMadeHere("[region]\ncode=45\n\n[exchange]\npassword=\"demo\\ncode=12\"\n"));
    EXPECT_EQ(settings.text("exchange/password"), "demo\ncode=12");
    EXPECT_EQ(settings.regionCode(), "45");
}

// Each line as Qt's settings read it, worked out from their rules: ";" outside double quotes begins a comment, a
// backslash begins an escape, "@ByteArray(…)" holds bytes. Where the file was written by hand as folders are, a
// backslash that begins no escape stays, and a line never goes on to the next; a ";" that follows no blank is part of
// the value, as earlier versions of the programs wrote it: there Qt reads otherwise.
TEST_F(SettingsFile, ALineReadsAsQtsSettingsReadItSaveFoldersWrittenByHand) {
    struct Case {
        QString line;
        QString value;
        bool asQt = true;
    };
    const Case cases[]{
        {"45 ; наш регион", "45"},
        {"45\t; наш регион", "45"},
        {"\"a; b\" ; note", "a; b"},
        {" \" padded \" ;c", " padded "},
        {"a=b", "a=b"},
        {"a#b", "a#b"},
        {"a\\nb", "a\nb"},
        {"\"a\\r\\nb, c\"", "a\r\nb, c"},
        {"\\?\\'\\101\\x42\\x4a", "?'ABJ"},
        {"@ByteArray(abc)", "abc"},
        {"@ByteArray(\\xd0\\x98\\xd0\\xb2\\xd0\\xb0) ; Ива", "Ива"},
        {"@ByteArray(a\\0b)", QString("a") + QChar(0) + "b"},
        {"@@ByteArray(x)", "@ByteArray(x)"},
        {"@String(a\\0)", QString("a") + QChar(0)},
        {"@Invalid()", ""},
        {"\"\\\"Центр\\\";\" ;x", "\"Центр\";"},
        {"c:\\temp\\new ; папка", "c:\\temp\\new", false},
        {"\"a:\\\" ; дисковод", "a:\\", false},
        {"Иванов, И.И.", "Иванов, И.И.", false},
        {"45;наш регион", "45;наш регион", false},
    };
    QString file = "[s]\n";
    for (qsizetype i = 0; i < std::ssize(cases); ++i) file += QString("v%1=%2\n").arg(i).arg(cases[i].line);
    writeFile(path, file.toUtf8());
    const QSettings qt(path, QSettings::IniFormat);
    for (qsizetype i = 0; i < std::ssize(cases); ++i) {
        const QString key = QString("s/v%1").arg(i);
        SCOPED_TRACE(cases[i].line.toStdString());
        EXPECT_EQ(settings.text(key), cases[i].value);
        if (cases[i].asQt) {
            EXPECT_EQ(qt.value(key).toString(), cases[i].value);
        }
    }
}

// Whatever the value, Qt's settings and the program read back what the program wrote.
TEST_F(SettingsFile, AnyValueIsWrittenSoThatQtsSettingsReadItBackUnchanged) {
    const std::pair<QString, QByteArray> values[]{
        {"a\nb", "a\\nb"},
        {"a\r\nb\tc", "a\\r\\nb\\tc"},
        {"x;y", "\"x;y\""},
        {"Иванов, И.И.", "\"Иванов, И.И.\""},
        {"a=b", "\"a=b\""},
        {" spaced ", "\" spaced \""},
        {"edges\t", "edges\\t"},
        {QString("a\x01") + "2f", "a\\x1\\x32\\x66"},
        // What Qt writes for these is a folder typed by hand: "\tedges\t", "c:\\temp\tnew".
        {"\tedges\t", "@String(\\tedges\\t)"},
        {"c:\\temp\tnew", "@String(c:\\\\temp\\tnew)"},
        {"\"x\"\n;", "\"@String(\\\"x\\\"\\n;)\""},
        {QString("a") + QChar(0) + "7", "@String(a\\0\\x37)"},
        {"@ByteArray(x)", "@@ByteArray(x)"},
        {"c:\\temp\\new", "c:\\\\temp\\\\new"},
        {"\\\\server\\share\\", "\\\\\\\\server\\\\share\\\\"},
        {"\"Центр\"", "\\\"Центр\\\""},
        {"\u00A0x\u00A0#", "\u00A0x\u00A0#"},
    };
    QByteArray file = "[exchange]\n", expected = file;
    for (qsizetype i = 0; i < std::ssize(values); ++i) {
        file += QString("v%1=old ; прежнее\n").arg(i).toUtf8();
        expected += QString("v%1=").arg(i).toUtf8() + values[i].second + " ; прежнее\n";
    }
    writeFile(path, file);
    for (qsizetype i = 0; i < std::ssize(values); ++i) settings.set(QString("exchange/v%1").arg(i), values[i].first);
    EXPECT_EQ(readFile(path), expected);
    const QSettings qt(path, QSettings::IniFormat);
    for (qsizetype i = 0; i < std::ssize(values); ++i) {
        SCOPED_TRACE(values[i].second.toStdString());
        EXPECT_EQ(settings.text(QString("exchange/v%1").arg(i)), values[i].first);
        EXPECT_EQ(qt.value(QString("exchange/v%1").arg(i)).toString(), values[i].first);
    }
}

// Random values of the characters that the format treats apart. Every one reads back unchanged as the programs wrote
// it, and as Qt's settings wrote it, save where Qt writes a value that holds a control character so that it begins as
// a folder is typed, from a drive or a backslash: the text is the same, and reads as the folder.
TEST_F(SettingsFile, RandomValuesReadBackUnchanged) {
    const QString characters =
        QStringView(u"\\\"';,=#@()[] \t\n\r\u0001\u001f\u007facx:07fЖё№\u00a0\u0085").toString() + QChar(0);
    std::mt19937 random(39);
    const auto randomValue = [&] {
        QString value;
        for (auto length = random() % 9; length > 0; --length)
            value += characters[qsizetype(random() % characters.size())];
        return value;
    };
    const auto isControl = [](QChar character) { return character.unicode() <= 0x1F; };
    const auto beginsAsTypedFolder = [&](const QString& value) {
        const bool fromDrive = value.size() >= 2 && value[1] == ':' && value[0] >= 'a' && value[0] <= 'z';
        const bool fromBackslash = !value.isEmpty() && (value[0] == '\\' || value[0] == '"' || isControl(value[0]));
        return !value.contains(QChar(0)) && std::ranges::any_of(value, isControl) && (fromDrive || fromBackslash);
    };
    const auto expected = [](const QString& value) { return value.isEmpty() ? "(none)" : value; };

    // A key of its own each, since Qt's settings keep what they read while the file's size and time stay the same.
    for (int i = 0; i < 150; ++i) {
        const QString value = randomValue(), key = QString("random/v%1").arg(i);
        SCOPED_TRACE(value.toStdString());
        settings.set(key, value);
        EXPECT_EQ(settings.text(key, "(none)"), expected(value));
        EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(key).toString(), value);
    }
    // In a file saved in code page 1251 whose only Cyrillic is on the line replaced, so that what is written decides
    // how the file reads: a value that the code page holds reads back unchanged, any other is refused.
    const QString inCodePage = folder.filePath("1251.ini");
    for (int i = 0; i < 150; ++i) {
        const QString value = randomValue();
        SCOPED_TRACE(value.toStdString());
        writeFile(inCodePage, encode(u"[exchange]\r\npassword=Пароль\r\n", CodePage::Windows1251));
        const QString failure = failureOf([&] { Settings(inCodePage).set("exchange/password", value); });
        EXPECT_EQ(failure.isEmpty(), !value.contains(QChar(0x85)));
        if (failure.isEmpty()) {
            EXPECT_EQ(Settings(inCodePage).text("exchange/password", "(none)"), expected(value));
        }
    }
    // Qt's settings write their file in one go, so in batches.
    const QString byQt = folder.filePath("qt.ini");
    int typedFolders = 0;
    for (int batch = 0; batch < 20; ++batch) {
        std::vector<QString> values(50);
        std::ranges::generate(values, randomValue);
        QSettings qt(byQt, QSettings::IniFormat);
        qt.clear();
        for (size_t i = 0; i < values.size(); ++i) qt.setValue(QString("random/v%1").arg(i), values[i]);
        qt.sync();
        const Settings written(byQt);
        for (size_t i = 0; i < values.size(); ++i) {
            SCOPED_TRACE(values[i].toStdString());
            if (beginsAsTypedFolder(values[i])) {
                ++typedFolders;
            } else {
                EXPECT_EQ(written.text(QString("random/v%1").arg(i), "(none)"), expected(values[i]));
            }
        }
    }
    EXPECT_LT(typedFolders, 200);
}

TEST_F(SettingsFile, ARegionOrFundCodeThatIsNotACodeIsRefusedInABox) {
    for (const QString code : {"4", "451", "4a", "45 x", "٤٥"}) {
        writeFile(path, ("[region]\ncode=" + code + "\nfund_code=" + code + "001\n").toUtf8());
        EXPECT_THAT(failureOf([&] { settings.regionCode(); }),
                    HasText("параметр region/code задан неверно: \"" + code + "\" — не код из 2 цифр"));
        EXPECT_THAT(failureOf([&] { settings.fundCode(); }),
                    HasText("параметр region/fund_code задан неверно: \"" + code + "001\" — не код из 5 цифр"));
    }
    writeFile(path, "[region]\ncode=45 ; наш регион\nfund_code=\"45001\"\n");
    EXPECT_EQ(settings.regionCode(), "45");
    EXPECT_EQ(settings.fundCode(), "45001");
}

TEST_F(SettingsFile, ANewSettingFollowsTheLastOfItsSectionAndNotTheCommentOfTheNextSection) {
    writeFile(path, "[insurers]\n56=СМО 56\n; 57=СМО 57\n\n; подписи\n[signatures]\nchief=Иванов\n; конец\n");
    settings.set("insurers/61", "СМО 61");
    settings.set("signatures/accountant", "Петрова");
    EXPECT_EQ(readFile(path),
              "[insurers]\n56=СМО 56\n61=СМО 61\n; 57=СМО 57\n\n; подписи\n[signatures]\nchief=Иванов\n"
              "accountant=Петрова\n; конец\n");
}

TEST_F(SettingsFile, AFileInUtf16IsRefusedAndNeverWrittenInto) {
    // As Notepad saves it under "Unicode" and "Unicode big endian".
    const QString text = "[region]\r\ncode=45\r\n";
    QByteArray littleEndian("\xFF\xFE", 2), bigEndian("\xFE\xFF", 2);
    for (const QChar character : text) {
        littleEndian += char(character.unicode() & 0xFF), littleEndian += char(character.unicode() >> 8);
        bigEndian += char(character.unicode() >> 8), bigEndian += char(character.unicode() & 0xFF);
    }
    for (const QByteArray& saved : {littleEndian, bigEndian}) {
        writeFile(path, saved);
        EXPECT_THAT(failureOf([&] { settings.regionCode(); }), HasText("UTF-16"));
        EXPECT_THAT(failureOf([&] { settings.set("exchange/password", "new"); }), HasText("UTF-8"));
        EXPECT_EQ(readFile(path), saved);
    }
}

TEST_F(SettingsFile, EveryOtherLineKeepsItsBytesAndItsEnd) {
    // A lone CR, a line end of each kind, and a last line without one.
    writeFile(path, "\xEF\xBB\xBF[region]\rcode=45\n\n[exchange]\r\npassword=old\r\n[signatures]\nchief=Иванов");
    settings.set("exchange/password", "new");
    settings.set("region/fund_code", "45001");
    settings.set("signatures/accountant", "Петрова");
    EXPECT_EQ(readFile(path),
              "\xEF\xBB\xBF[region]\rcode=45\nfund_code=45001\n\n[exchange]\r\npassword=new\r\n"
              "[signatures]\nchief=Иванов\naccountant=Петрова");

    const QByteArray windows = encode(u"[signatures]\r\nchief=Иванов\r\n", CodePage::Windows1251);
    writeFile(path, windows);
    settings.set("signatures/accountant", "Петрова №2");
    EXPECT_EQ(readFile(path), windows + encode(u"accountant=Петрова №2\r\n", CodePage::Windows1251));
    // A value that the code page cannot hold is refused, and the file stays as it was.
    EXPECT_THAT(failureOf([&] { settings.set("signatures/chief", "Іванов ✓"); }), HasText("UTF-8"));
    EXPECT_EQ(settings.text("signatures/chief"), "Иванов");
}

TEST_F(SettingsFile, AValueWrittenIntoAFileInTheWindowsCodePageReadsTheSameAtTheNextStart) {
    // Its only Cyrillic is on the line replaced: "Жё" in code page 1251 would make the whole file read as UTF-8, "Ƹ".
    writeFile(path, encode(u"[region]\r\ncode=45\r\n[exchange]\r\npassword=Пароль ; old\r\n", CodePage::Windows1251));
    settings.set("exchange/password", "Жё");
    EXPECT_EQ(readFile(path), "[region]\r\ncode=45\r\n[exchange]\r\npassword=\\x416\\x451 ; old\r\n");
    EXPECT_EQ(Settings(path).text("exchange/password"), "Жё");
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("exchange/password").toString(), "Жё");
    // The file shows no code page now, but what the same run writes later is in the one it had.
    settings.set("organisations/l1", "МСЧ №1");
    EXPECT_EQ(readFile(path), encode(u"[region]\r\ncode=45\r\n[exchange]\r\npassword=\\x416\\x451 ; old\r\n\r\n"
                                     u"[organisations]\r\nl1=МСЧ №1\r\n",
                                     CodePage::Windows1251));
    EXPECT_EQ(Settings(path).text("organisations/l1"), "МСЧ №1");

    // Where the file's code page shows, a value is written in it.
    writeFile(path, encode(u"[exchange]\r\npassword=Пароль\r\n", CodePage::Windows1251));
    settings.set("exchange/password", "Жёлтый №1");
    EXPECT_EQ(readFile(path), encode(u"[exchange]\r\npassword=Жёлтый №1\r\n", CodePage::Windows1251));
    EXPECT_EQ(Settings(path).text("exchange/password"), "Жёлтый №1");
}

}  // namespace
}  // namespace ezu
