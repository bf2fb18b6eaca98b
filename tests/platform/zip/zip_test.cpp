/*
 * Checks the packing and unpacking of password-protected ZIP archives in both directions: unzip
 * and Python open what pack() writes, and unpack() reads what the zip tool writes. The remaining
 * tests give unpack() archives with a wrong password, damage, unsuitable names, excessive size or
 * duplicate members, and look for the reason in the failure's text. Files for the outside tools go
 * to a temporary folder; the refusals work in memory.
 */
#include "platform/zip/zip.h"

#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "platform/text/failure.h"
#include "support/testing.h"

namespace ezu {
namespace {

using testing::ElementsAre;
using testing::Pair;

constexpr qint64 sizeLimit = 100'000;

// Comes to 76,374 bytes, which must stay below sizeLimit for the tests that unpack it. The largest
// square, 8999 * 8999 = 80,982,001, fits an int.
QByteArray figures() {
    QByteArray text;
    for (int i = 0; i < 9000; ++i) text += QByteArray::number(i * i) + ';';
    return text;
}

class Zip : public testing::Test {
protected:
    QString put(const QString& name, const QByteArray& content) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    QTemporaryDir folder;
};

TEST_F(Zip, OtherProgramsOpenOurArchiveOnlyWithThePassword) {
    ASSERT_TRUE(zip::canEncrypt());
    const QString path = put("a.zip", zip::pack({{"b.dbf", figures()}, {"a.dbf", "first"}, {"empty.dbf", ""}}, "k3y!"));

    // The names come back in the order given to pack(), not sorted. With -p the contents are
    // printed one after another, so the empty member adds nothing. Bit 0 of a member's flags marks
    // it as encrypted, the empty one too.
    EXPECT_EQ(runTool("unzip", {"-Z1", path}), "b.dbf\na.dbf\nempty.dbf\n");
    EXPECT_EQ(runTool("unzip", {"-p", "-P", "k3y!", path}), figures() + "first");
    EXPECT_EQ(runPython("import sys, zipfile\n"
                        "z = zipfile.ZipFile(sys.argv[1])\n"
                        "print([m.flag_bits & 1 for m in z.infolist()], z.read('a.dbf', b'k3y!'))",
                        {path}),
              "[1, 1, 1] b'first'\n");
}

TEST_F(Zip, TakesOnlyTheWantedMembersOfAnotherProgramsArchiveWhateverTheirFolderAndCase) {
    const QByteArray hugeAndUnwanted(sizeLimit + 1, 'x');
    const QString path = folder.filePath("a.zip");
    // zip stores the paths of the files with their folders, so the wanted member is neither at the
    // top nor in lower case. The result still bears the name that was asked for, the missing b.dbf
    // is no failure, and the member over the limit does no harm because nobody asks for it.
    runTool("zip", {"-P", "k3y!", path, put("A.DBF", figures()), put("other.exe", hugeAndUnwanted)});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));

    EXPECT_THAT(zip::unpack(file.readAll(), {"a.dbf", "b.dbf"}, "k3y!", sizeLimit),
                ElementsAre(Pair("a.dbf", figures())));
}

TEST_F(Zip, RefusesWhatCannotBeTrusted) {
    const QByteArray sound = zip::pack({{"a.dbf", figures()}}, "k3y!");
    // A name that leads out of the folder is refused even on a member that was not asked for, as
    // with ../b.dbf. The last case is one byte over the limit.
    const std::pair<QByteArray, const char*> cases[] = {
        {zip::pack({{"a.dbf", figures()}}, "else"), "другим паролем"},
        {sound.left(sound.size() / 2), "повреждён"},
        {"", "повреждён"},
        {zip::pack({{"a.dbf", "x"}, {"../b.dbf", "x"}}, "k3y!"), "../b.dbf"},
        {zip::pack({{"in\\..\\..\\a.dbf", "x"}}, "k3y!"), "недопустимым именем"},
        {zip::pack({{"c:a.dbf", "x"}}, "k3y!"), "недопустимым именем"},
        {zip::pack({{"a.dbf", QByteArray(sizeLimit + 1, 0)}}, "k3y!"), "слишком велик"},
    };
    for (const auto& refused : cases) {
        EXPECT_THAT(failureOf([&] { zip::unpack(refused.first, {"a.dbf"}, "k3y!", sizeLimit); }),
                    HasText(refused.second));
    }
}

TEST_F(Zip, TwoMembersOfTheWantedNameAreRefusedAndNamed) {
    // A renamed member stands where libzip itself would not add a second one of the same spelling.
    const QByteArray sameSpelling = zip::pack({{"a.dbf", "one"}, {"b.dbf", "two"}}, "k3y!").replace("b.dbf", "a.dbf");
    // The refusal names both members as the archive spells them and in its order. The renamed
    // archive stays well formed because the two names are equally long.
    const std::pair<QByteArray, const char*> cases[] = {
        {zip::pack({{"a.dbf", "one"}, {"in/A.DBF", "two"}}, "k3y!"), "два файла a.dbf: a.dbf и in/A.DBF."},
        {zip::pack({{"x/a.dbf", "one"}, {"A.dbf", "two"}}, "k3y!"), "два файла a.dbf: x/a.dbf и A.dbf."},
        {sameSpelling, "два файла a.dbf: a.dbf и a.dbf."},
    };
    for (const auto& [archive, refusal] : cases) {
        EXPECT_THAT(failureOf([&] { zip::unpack(archive, {"a.dbf"}, "k3y!", sizeLimit); }), HasText(refusal));
    }
    // Two members of the same name matter only if that name is wanted.
    EXPECT_THAT(zip::unpack(cases[0].first, {"b.dbf"}, "k3y!", sizeLimit), testing::IsEmpty());
}

TEST_F(Zip, ADamagedArchiveNeverGivesWrongContent) {
    const QByteArray content = figures().left(300);
    const QByteArray sound = zip::pack({{"a.dbf", content}, {"b.dbf", content}}, "k3y!");
    std::mt19937 random(14);
    const auto anywhere = [&] { return static_cast<qsizetype>(random() % static_cast<size_t>(sound.size())); };
    // One to three bytes are changed, and every fifth round also cuts the end off. The cut comes
    // last, since anywhere() picks positions within the full length.
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = sound;
        for (int change = 0; change <= round % 3; ++change) damaged[anywhere()] = static_cast<char>(random());
        if (round % 5 == 0) damaged.truncate(anywhere());
        try {
            for (const auto& member : zip::unpack(damaged, {"a.dbf", "b.dbf"}, "k3y!", sizeLimit)) {
                // Both members hold the same content, so a damaged name cannot make a correct
                // result look wrong. A member that is missing is accepted; altered content is not.
                ASSERT_EQ(member.second, content) << "round " << round;
            }
        } catch (const Failure&) {
            // The expected end of most rounds.
        }
    }
}

}  // namespace
}  // namespace ezu
