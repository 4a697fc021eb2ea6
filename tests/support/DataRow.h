#pragma once

#include <QTest>

// One QTest data row, written on one line: DataRow("name", a, b) is
// QTest::newRow("name") << a << b. The code style would break a chain of << between two
// string literals into one value a line.
template <typename... Values> void DataRow(const char* name, const Values&... values)
{
    (QTest::newRow(name) << ... << values);
}
