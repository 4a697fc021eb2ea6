// The bit-level rounding of extended values to 6-byte reals against a plain reference
// that goes through frexp, the rounding mode and nearbyint.
#include "Errors.h"
#include "Real48.h"

#include <QtTest>

#include <cfenv>
#include <cmath>
#include <random>

namespace {
// Nearest value with 40 significant bits, halves to even; zero below 2^-128.
long double ReferenceRound(long double value)
{
    // Returning a positive zero here also removes the sign of -0.0, as the 6-byte real has no
    // negative zero.
    if (value == 0.0L || std::isnan(value))
        return 0.0L;
    int exponent = 0;
    // The fraction lies in [0.5, 1), so scaling it by 2^40 leaves exactly the 40 bits to keep
    // before the binary point.
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    // nearbyint follows the current rounding mode, so halves go to even only under FE_TONEAREST.
    // The caller's mode is put back afterwards.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double mantissa = std::nearbyint(std::ldexp(fraction, 40));
    std::fesetround(previous);
    const long double magnitude = std::ldexp(mantissa, exponent - 40);
    // The limit is tested after rounding, so a value just under 2^-128 that rounds up to it is
    // kept.
    if (magnitude < std::ldexp(1.0L, -128))
        return 0.0L;
    return value < 0 ? -magnitude : magnitude;
}
} // namespace

class TestReal48 final : public QObject {
    Q_OBJECT
private slots:
    void matchesReference_data();
    void matchesReference();
    void randomValuesMatchReference();
    void overflowRaises_data();
    void overflowRaises();
};

void TestReal48::matchesReference_data()
{
    const long double ulp = std::ldexp(1.0L, -39); // of a value in [1, 2)
    const long double half = ulp / 2;
    // The lowest bit of a 64-bit mantissa for values in [1, 2). The near-tie rows need a long
    // double that can hold it.
    const long double bit64 = std::ldexp(1.0L, -63);
    QTest::addColumn<long double>("value");
    QTest::addColumn<long double>("rounded");
    QTest::newRow("zero") << 0.0L << 0.0L;
    QTest::newRow("negative zero stores as zero") << -0.0L << 0.0L;
    QTest::newRow("already 40 bits") << 1.0L + ulp << 1.0L + ulp;
    QTest::newRow("tie to even, down") << 1.0L + half << 1.0L;
    // The value lies midway between 1 + ulp and 1 + 2 ulp; the second has the even last bit and
    // wins.
    QTest::newRow("tie to even, up") << 1.0L + 3 * half << 1.0L + 2 * ulp;
    QTest::newRow("one bit above a tie") << 1.0L + half + bit64 << 1.0L + ulp;
    QTest::newRow("one bit below a tie") << 1.0L + half - bit64 << 1.0L;
    QTest::newRow("negative tie to even") << -(1.0L + 3 * half) << -(1.0L + 2 * ulp);
    QTest::newRow("negative above a tie") << -(1.0L + half + bit64) << -(1.0L + ulp);
    QTest::newRow("carry into the exponent") << 2.0L - bit64 << 2.0L;
    QTest::newRow("negative carry into the exponent") << -(2.0L - half) << -2.0L;
    QTest::newRow("largest mantissa stays") << 2.0L - ulp << 2.0L - ulp;
    QTest::newRow("smallest") << std::ldexp(1.0L, -128) << std::ldexp(1.0L, -128);
    QTest::newRow("just below the smallest rounds up to it")
        << std::ldexp(2.0L - bit64, -129) << std::ldexp(1.0L, -128);
    QTest::newRow("half the smallest is zero") << std::ldexp(1.0L, -129) << 0.0L;
    QTest::newRow("negative tiny is zero") << -std::ldexp(1.0L, -140) << 0.0L;
    QTest::newRow("extended denormal is zero") << std::ldexp(1.0L, -16400) << 0.0L;
    QTest::newRow("largest") << std::ldexp(2.0L - ulp, 126) << std::ldexp(2.0L - ulp, 126);
    // One bit less than halfway to 2^127, so it still rounds down; the exact halfway value is in
    // the overflow table.
    QTest::newRow("just above the largest rounds down to it")
        << std::ldexp(2.0L - ulp + half - bit64, 126) << std::ldexp(2.0L - ulp, 126);
    QTest::newRow("negative huge") << -std::ldexp(1.5L + bit64, 120) << -std::ldexp(1.5L, 120);
    QTest::newRow("not a number stores as zero") << std::numeric_limits<long double>::quiet_NaN() << 0.0L;
}

void TestReal48::matchesReference()
{
    QFETCH(long double, value);
    QFETCH(long double, rounded);
    QCOMPARE(ReferenceRound(value), rounded); // the table itself is right
    const long double fast = RoundToReal48(value);
    QCOMPARE(fast, rounded);
    // Zero and negative zero compare equal, so the sign needs a check of its own.
    QCOMPARE(std::signbit(fast), std::signbit(rounded));
    QCOMPARE(Real48(value).toLongDouble(), rounded);
}

// Mantissas with their low 24 bits forced to ties and near-ties, over the whole exponent
// range of the 6-byte real and a little beyond it.
void TestReal48::randomValuesMatchReference()
{
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937_64 random(48);
    // Rounding 64 mantissa bits to 40 drops the low 24, and bit 23 alone is the exact tie.
    const uint64_t low24 = (uint64_t(1) << 24) - 1;
    const uint64_t tie = uint64_t(1) << 23;
    for (int i = 0; i < 200000; ++i) {
        // The top bit is forced on, so the mantissa is normalised and its magnitude is set by the
        // exponent alone.
        uint64_t bits = random() | (uint64_t(1) << 63);
        switch (i % 4) {
        case 1:
            bits = (bits & ~low24) | tie;
            break;
        case 2:
            // Lands one step above or below the tie; adding -1 wraps in unsigned arithmetic and
            // gives tie - 1.
            bits = (bits & ~low24) | (tie + (random() & 1 ? 1 : -1));
            break;
        case 3:
            // All dropped bits set means rounding up, with a carry that can run through the kept
            // bits.
            bits |= low24;
            break;
        default:
            break;
        }
        // Gives -140 to 129, so both results that vanish to zero and results that overflow occur.
        const int exponent = int(random() % 270) - 140;
        long double value = std::ldexp(static_cast<long double>(bits), exponent - 63);
        if (random() & 1)
            value = -value;
        long double expected = 0;
        try {
            expected = ReferenceRound(value);
            // The rounded magnitude decides, since a value below 2^127 can still round up to it.
            if (std::fabs(expected) >= std::ldexp(1.0L, 127)) {
                QVERIFY_THROWS_EXCEPTION(EOverflow, RoundToReal48(value));
                continue;
            }
        } catch (...) {
            QFAIL("reference raised");
        }
        const long double fast = RoundToReal48(value);
        if (fast != expected)
            QFAIL(qPrintable(QStringLiteral("%1 rounds to %2, expected %3")
                                 .arg(double(value), 0, 'a')
                                 .arg(double(fast), 0, 'a')
                                 .arg(double(expected), 0, 'a')));
    }
}

void TestReal48::overflowRaises_data()
{
    const long double ulp = std::ldexp(1.0L, -39);
    QTest::addColumn<long double>("value");
    QTest::newRow("2^127") << std::ldexp(1.0L, 127);
    // A tie between 2 - ulp, whose last bit is odd, and 2, so it goes up and 2 * 2^126 no longer
    // fits.
    QTest::newRow("rounds up to 2^127") << std::ldexp(2.0L - ulp / 2, 126);
    QTest::newRow("negative") << -std::ldexp(1.0L, 200);
    QTest::newRow("infinity") << HUGE_VALL;
    QTest::newRow("negative infinity") << -HUGE_VALL;
}

void TestReal48::overflowRaises()
{
    QFETCH(long double, value);
    QVERIFY_THROWS_EXCEPTION(EOverflow, RoundToReal48(value));
    // The braces matter: as a statement, Real48(value) would declare a new variable named value
    // instead of converting the existing one.
    QVERIFY_THROWS_EXCEPTION(EOverflow, Real48{value});
}

QTEST_GUILESS_MAIN(TestReal48)
#include "test_real48.moc"
