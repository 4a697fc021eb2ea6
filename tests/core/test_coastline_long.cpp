// Long databases, which are read in stretches on other threads while they are drawn: the
// picture must not depend on where the stretches begin, and a failure or an end mark deep
// in the text must leave exactly the lines before it drawn.
#include "Coastline.h"
#include "Errors.h"
#include "MapState.h"
#include "TestPictures.h"

#include <QTemporaryDir>
#include <QtTest>

#include <random>

namespace {
const QColor Background(0, 0, 48);

// Lines of every layer and of codes that keep the pen, wandering over the whole world and
// across the 180th meridian, some written with tabs, signs or more words.
QByteArray Coastlines(int lineCount)
{
    std::mt19937 random(1116);
    const int codes[] = {1001, 2001, 3001, 4001, 5001, 6001, 7001, 8001, 501, 9000};
    QByteArray text;
    double latitude = 0, longitude = 0;
    for (int i = 0; i < lineCount; ++i) {
        int code = 0;
        if (i % 40 == 0) {
            code = codes[random() % 10];
            latitude = int(random() % 1600) / 10.0 - 80;
            longitude = int(random() % 3600) / 10.0 - 180;
        } else {
            latitude = std::clamp(latitude + int(random() % 41 - 20) / 100.0, -89.0, 89.0);
            longitude += int(random() % 61 - 20) / 100.0;
            if (longitude > 180)
                longitude -= 360;
        }
        const QByteArray lat = QByteArray::number(latitude, 'f', 4);
        const QByteArray lon = QByteArray::number(longitude, 'f', 4);
        switch (random() % 8) {
        case 0:
            text += "\t " + QByteArray::number(code) + "\t" + lat + "  " + lon + " rest\r\n";
            break;
        case 1:
            text += QByteArray::number(code) + " " + lat + " " + lon + "\n";
            break;
        default:
            text += QByteArray::number(code) + " " + lat + " " + lon + "\r\n";
            break;
        }
    }
    return text;
}

struct Run {
    QImage picture;
    long lines = 0;
    QList<int> gauge;
    QString failure;
};

// Drawn from text in memory, or from a file of that text when fileName is given.
Run Draw(const QByteArray& text, int width = 1280, int height = 640, double scale = 1280.0 / 360,
         double centerLong = 0, const QString& fileName = {})
{
    Run run;
    run.picture = QImage(width, height, QImage::Format_RGB32);
    run.picture.fill(Background);
    MapScale = scale;
    MapCenterLat = 0.0L;
    MapCenterLong = centerLong;
    TWdbDrawing drawing(run.picture, Layers(), Qt::white);
    drawing.gaugeChanged = [&run](int value) { run.gauge.append(value); };
    try {
        if (fileName.isEmpty())
            drawing.DrawWdbText(std::string_view(text.constData(), size_t(text.size())));
        else
            drawing.DrawWdbFile(fileName);
    } catch (const KestroError& error) {
        run.failure = error.message();
    }
    run.lines = drawing.linesRead();
    return run;
}
} // namespace

class TestCoastlineLong final : public QObject {
    Q_OBJECT
private slots:
    void sameWhereverTheStretchesBegin_data();
    void sameWhereverTheStretchesBegin();
    void failureDeepInside();
    void endMarkDeepInside();
    void continuationsBeforeTheFirstStartOverManyStretches();
    void fileDrawsAsItsText_data();
    void fileDrawsAsItsText();
};

void TestCoastlineLong::sameWhereverTheStretchesBegin_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("centerLong");
    QTest::newRow("whole world") << 1280 << 1280.0 / 360 << 0.0;
    QTest::newRow("whole world centred at 150 W") << 720 << 2.0 << -150.0;
    QTest::newRow("regional") << 800 << 12.0 << 170.0;
}

// Blanks before the first word move every later line to other places in the text, and so
// to other stretches.
void TestCoastlineLong::sameWhereverTheStretchesBegin()
{
    QFETCH(int, width);
    QFETCH(double, scale);
    QFETCH(double, centerLong);
    const QByteArray text = Coastlines(30000);
    const Run reference = Draw(text, width, width / 2, scale, centerLong);
    QVERIFY(reference.failure.isEmpty());
    QCOMPARE(reference.lines, 30000L);
    QVERIFY(reference.picture.pixelColor(0, 0) == Background);
    for (int shift : {1, 7, 100, 230}) { // the first line stays within its 255 characters
        const Run shifted = Draw(QByteArray(shift, ' ') + text, width, width / 2, scale, centerLong);
        QCOMPARE(shifted.failure, QString());
        QCOMPARE(shifted.lines, reference.lines);
        QCOMPARE(shifted.gauge, reference.gauge);
        QVERIFY2(shifted.picture == reference.picture,
                 qPrintable(QStringLiteral("shifted by %1").arg(shift)));
    }
}

void TestCoastlineLong::failureDeepInside()
{
    const QByteArray before = Coastlines(20000);
    const Run reference = Draw(before);
    const Run failed = Draw(before + "0 12.5 north\r\n" + Coastlines(5000));
    QCOMPARE(failed.failure, QStringLiteral("'north' is not a valid floating point value"));
    QCOMPARE(failed.lines, 20001L);
    QCOMPARE(failed.gauge, reference.gauge);
    QVERIFY(failed.picture == reference.picture);
}

void TestCoastlineLong::endMarkDeepInside()
{
    const QByteArray before = Coastlines(20000);
    const Run reference = Draw(before);
    const Run ended = Draw(before + '\x1a' + "no number here\r\n" + Coastlines(5000));
    QVERIFY(ended.failure.isEmpty());
    QCOMPARE(ended.lines, 20000L);
    QVERIFY(ended.picture == reference.picture);
}

void TestCoastlineLong::continuationsBeforeTheFirstStartOverManyStretches()
{
    QByteArray loose;
    for (int i = 0; i < 8000; ++i)
        loose += "0 " + QByteArray::number(i % 170 - 85) + ".5 " + QByteArray::number(i % 350 - 175) + "\r\n";
    const QByteArray text = Coastlines(5000);
    const Run reference = Draw(text);
    const Run run = Draw(loose + text);
    QCOMPARE(run.lines, 13000L);
    QVERIFY(run.picture == reference.picture);
}

void TestCoastlineLong::fileDrawsAsItsText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("many stretches") << Coastlines(40000);
    // Far longer than a stretch: only its first 255 characters count.
    QTest::newRow("a line of 300000 characters")
        << Coastlines(20000) + "1001 10.5 20.5" + QByteArray(300000, ' ') + "ignored\r\n" + Coastlines(20000);
    QTest::newRow("last line without its end") << Coastlines(20000) + "0 11.5 21.5";
    QTest::newRow("failure deep inside") << Coastlines(30000) + "0 12.5 north\r\n" + Coastlines(3000);
    QTest::newRow("end mark deep inside") << Coastlines(30000) + "\x1a" + "no number here\r\n";
}

// A file is read a block at a time, and its stretches end where the blocks do.
void TestCoastlineLong::fileDrawsAsItsText()
{
    QFETCH(QByteArray, text);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("WORLD.wdb"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), text.size());
    file.close();
    const Run fromMemory = Draw(text);
    const Run fromFile = Draw(text, 1280, 640, 1280.0 / 360, 0, path);
    QCOMPARE(fromFile.failure, fromMemory.failure);
    QCOMPARE(fromFile.lines, fromMemory.lines);
    QCOMPARE(fromFile.gauge, fromMemory.gauge);
    QVERIFY(fromFile.picture == fromMemory.picture);
}

QTEST_GUILESS_MAIN(TestCoastlineLong)
#include "test_coastline_long.moc"
