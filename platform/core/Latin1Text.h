#pragma once

#include <QChar>
#include <QString>

// Latin-1 is the single-byte character set of the slots, the log files, the data texts and
// the dBASE tables.
bool IsLatin1(QChar c);
bool IsLatin1(const QString& text);

// Letter case within Latin-1. A letter whose other case lies outside it (ÿ and µ have their
// capitals outside) stays as it is, no letter becomes two (ß), and a character outside
// Latin-1 is left alone, so a text keeps its length and its code page.
QChar Latin1UpperCase(QChar c);
QChar Latin1LowerCase(QChar c);
QString Latin1UpperCase(const QString& text);
