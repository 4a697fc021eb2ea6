/*
 * Switches three locale settings together and puts them back on destruction.
 */
#include "TestLocales.h"

#include <clocale>

QStringList TestLocaleNames()
{
    return {QStringLiteral("C"), QStringLiteral("de_DE.UTF-8"), QStringLiteral("en_US.UTF-8")};
}

// setlocale's returned string may be overwritten by the next call, so previousC keeps a copy of
// it.
UnderLocale::UnderLocale(const QString& name)
    : previousC(std::setlocale(LC_ALL, nullptr)), previousSettings(LocaleSettings::current())
{
    if (!std::setlocale(LC_ALL, name.toLatin1().constData()))
        return;
    // An early return leaves Qt's locale unchanged.
    set = true;
    QLocale::setDefault(name == QLatin1String("C") ? QLocale::c() : QLocale(name));
    LocaleSettings::current().loadFromSystem();
}

UnderLocale::~UnderLocale()
{
    std::setlocale(LC_ALL, previousC.constData());
    QLocale::setDefault(previousQt);
    LocaleSettings::current() = previousSettings;
}
