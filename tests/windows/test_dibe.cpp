#include "DataRow.h"
#include "MapToolsFixture.h"

#include "ClickModes.h"
#include "InfoLine.h"
#include "MaskEdit.h"
#include "MessageBox.h"
#include "Unitdibe.h"
#include "Unitmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

class TestDibe final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void coordinates_data();
    void coordinates();
    void untouchedEditsStopAtTheFirst();
    void positionNames_data();
    void positionNames();
    void unknownPositionKeepsTheResult();
    void pointWithMouseHidesAndArms();

private:
    std::unique_ptr<MapToolsFolder> folder;
    std::unique_ptr<ScriptedAnswerer> answerer;
};

void TestDibe::init()
{
    folder = std::make_unique<MapToolsFolder>(QList<PositionRow>{{"GANDR", "OCEANIC ENTRY", -30, 57},
                                                                 {"TWIN", "SAME PLACE", -20, 55},
                                                                 {"OTHER", "SAME PLACE", -20, 55}});
    answerer = std::make_unique<ScriptedAnswerer>();
    MapToolsFolder::ShowMainWindow();
    dibeForm = new TdibeForm;
    answerer->clear();
}

void TestDibe::cleanup()
{
    delete dibeForm;
    dibeForm = nullptr;
    delete mainform;
    answerer.reset();
    folder.reset();
}

void TestDibe::coordinates_data()
{
    QTest::addColumn<QString>("originLat");
    QTest::addColumn<QString>("originLong");
    QTest::addColumn<QString>("destLat");
    QTest::addColumn<QString>("destLong");
    QTest::addColumn<bool>("km");
    QTest::addColumn<QString>("result");
    DataRow("due south in NM", "N50 00.0", "W030 00.0", "N40 00.0", "W030 00.0", false,
            "Distance: 600NM / Bearing: 180degrees");
    DataRow("due south in Km", "N50 00.0", "W030 00.0", "N40 00.0", "W030 00.0", true,
            "Distance: 1111Km / Bearing: 180degrees");
    DataRow("one point, Km too", "N50 00.0", "W030 00.0", "N50 00.0", "W030 00.0", true,
            "Distance: 0 / Bearing: 0");
    DataRow("short way over the date line", "N50 00.0", "W170 00.0", "N50 00.0", "E170 00.0", false,
            "Distance: 769NM / Bearing: 278degrees");
    DataRow("bearing just under 360", "N00 00.0", "E000 00.0", "N50 00.0", "W000 00.1", false,
            "Distance: 3000NM / Bearing: 360degrees");
}

void TestDibe::coordinates()
{
    QFETCH(QString, originLat);
    QFETCH(QString, originLong);
    QFETCH(QString, destLat);
    QFETCH(QString, destLong);
    QFETCH(bool, km);
    dibeForm->edit1->setText(originLat);
    dibeForm->edit6->setText(originLong);
    dibeForm->edit2->setText(destLat);
    dibeForm->edit7->setText(destLong);
    (km ? dibeForm->RadioButton2 : dibeForm->RadioButton1)->setChecked(true);
    QTest::mouseClick(dibeForm->BitBtn1, Qt::LeftButton);
    QTEST(dibeForm->Edit3->text(), "result");
    QVERIFY(answerer->records().isEmpty());
}

void TestDibe::untouchedEditsStopAtTheFirst()
{
    QCOMPARE(dibeForm->Edit3->text(), QStringLiteral("Distance:          / Bearing:"));
    dibeForm->edit6->setText(QStringLiteral("X030 00.0"));
    dibeForm->BitBtn1Click();
    // Only the first edit's box: the others are not read.
    QCOMPARE(answerer->records().size(), 1);
    QCOMPARE(answerer->lastText(),
             QStringLiteral("Bad Latitude specifying: it most have a N or a S in the first character"));
    QCOMPARE(dibeForm->Edit3->text(), QStringLiteral("Distance:          / Bearing:"));
}

void TestDibe::positionNames_data()
{
    QTest::addColumn<QString>("typedOrigin");
    QTest::addColumn<QString>("typedDestination");
    QTest::addColumn<QString>("result");
    DataRow("two names, one place", "twin", "other", "Distance: 0 / Bearing: 0");
    DataRow("name to coordinates", "gandr", "47n30w", "Distance: 600NM / Bearing: 180degrees");
}

void TestDibe::positionNames()
{
    QFETCH(QString, typedOrigin);
    QFETCH(QString, typedDestination);
    QTest::keyClicks(dibeForm->Edit8, typedOrigin);
    QTest::keyClicks(dibeForm->Edit9, typedDestination);
    QCOMPARE(dibeForm->Edit8->text(), typedOrigin.toUpper());
    QTest::mouseClick(dibeForm->BitBtn4, Qt::LeftButton);
    QTEST(dibeForm->Edit3->text(), "result");
}

void TestDibe::unknownPositionKeepsTheResult()
{
    dibeForm->Edit8->setText(QStringLiteral("GANDR"));
    dibeForm->Edit9->setText(QStringLiteral("NOWHERE"));
    dibeForm->BitBtn4Click();
    QCOMPARE(dibeForm->Edit3->text(), QStringLiteral("Distance:          / Bearing:"));
    QVERIFY(mainform->infolabel->text().contains(QStringLiteral("NOWHERE")));
}

void TestDibe::pointWithMouseHidesAndArms()
{
    dibeForm->show();
    QTest::mouseClick(dibeForm->Button1, Qt::LeftButton);
    QVERIFY(dibeForm->isHidden());
    QCOMPARE(DistanceClickStage, int16_t(1));
    QCOMPARE(answerer->lastText(), QStringLiteral("Click on the map location where the origin location is."));
}

QTEST_MAIN(TestDibe)
#include "test_dibe.moc"
