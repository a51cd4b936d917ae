/*
 * Checks that FontFile::registerFile accepts the shipped glyph font under the family it asks for
 * and, for each bad path, returns an empty family with an error naming the path and the reason.
 * The bad files are written into the TestHome folder, a FIFO is made with mkfifo, and a system
 * font of another family stands for a wrong file.
 */
#include "FontFile.h"
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(FontFile, TheGlyphFontRegistersAndBadFilesAreToldByName)
{
    TestHome home;
    // The helper uses EXPECT rather than ASSERT because gtest's fatal assertions compile only in
    // functions returning void, and it returns the path so each call can sit inside the case
    // table.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(home.file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return home.file(name);
    };
    QFile shipped(QStringLiteral(ORBISCA_SOURCE_DATA "/Astro.ttf"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray font = shipped.readAll();
    ASSERT_EQ(::mkfifo(QFile::encodeName(home.file("fifo.ttf")).constData(), 0600), 0);

    struct Case {
        const char* name;
        QString path;
        const char* message;
    };
    const Case cases[] = {
        {"missing", home.file("none.ttf"), "не найден"},
        {"empty", write("empty.ttf", {}), "пуст"},
        {"damaged", write("damaged.ttf", font.left(200) + QByteArray(3000, '\0')), "повреждён или не является шрифтом"},
        {"text", write("text.ttf", "not a font at all"), "повреждён или не является шрифтом"},
        {"a FIFO", home.file("fifo.ttf"), "не является обычным файлом"},
        {"another family", QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), "содержит шрифт «DejaVu Sans», а не «Astro»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FontFile::Registration r = FontFile::registerFile(c.path, QStringLiteral("Astro"));
        EXPECT_TRUE(r.family.isEmpty());
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.message)) && r.error.contains(c.path)) << r.error.toStdString();
    }
    const FontFile::Registration ok = FontFile::registerFile(write("Astro.ttf", font), QStringLiteral("Astro"));
    EXPECT_EQ(ok.family, QStringLiteral("Astro"));
    EXPECT_TRUE(ok.error.isEmpty());
}
