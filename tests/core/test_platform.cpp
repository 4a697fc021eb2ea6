#include "Real48.h"

#include <QtTest>

class TestPlatform final : public QObject {
    Q_OBJECT
private slots:
    void real48Layout();
};

void TestPlatform::real48Layout()
{
    const Real48 sixty(60.0L);
    const std::array<uint8_t, 6> expected{0x86, 0, 0, 0, 0, 0x70};
    QCOMPARE(sixty.bytes(), expected);
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "test_platform.moc"
