#pragma once

#include "LocaleSettings.h"

#include <QByteArray>
#include <QLocale>
#include <QStringList>
#include <QtTest>

// The locales the locale-sensitive tests run under: C, and the two that scripts/setup
// generates, one with a decimal comma and one with a 12-hour clock.
QStringList TestLocaleNames();

// A locale set as the program finds it at start-up: the C library's (every category), Qt's
// default locale, and the program's locale settings filled from it. What was there before
// comes back when it goes.
class UnderLocale final {
public:
    explicit UnderLocale(const QString& name);
    ~UnderLocale();
    UnderLocale(const UnderLocale&) = delete;
    UnderLocale& operator=(const UnderLocale&) = delete;

    // False when the C library has no such locale (it is not generated on this machine).
    bool isSet() const { return set; }

private:
    bool set = false;
    QByteArray previousC;
    QLocale previousQt;
    LocaleSettings previousSettings;
};

// Sets the locale for the rest of the test function, or fails the test: a locale of the
// table that cannot be set is a fault of the machine, never a reason to skip.
#define KESTRO_UNDER_LOCALE(name)                                                                            \
    UnderLocale underLocale(name);                                                                           \
    QVERIFY2(underLocale.isSet(),                                                                            \
             qPrintable(                                                                                     \
                 QStringLiteral("the locale %1 cannot be set; bash scripts/setup generates it").arg(name)))
